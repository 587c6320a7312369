// print_server_child <server>: asks the print server at <server> for its printers through the
// program's spooler, prints "unknown", "none" or "listed", and ends as the programs end, while
// the question may still wait for the server.
#include "platform/print/PrintSpooler.h"

#include "ChildSide.h"

#include <QCoreApplication>

#include <cups/cups.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    cupsSetServer(argv[1]);
    const std::optional<print::Printers> printers = print::spooler().printers();
    testing_support::say(!printers ? QStringLiteral("unknown")
                                   : (printers->names.isEmpty() ? QStringLiteral("none") : QStringLiteral("listed")));
    return 0;
}
