// print_server_child: asks the print server CUPS_SERVER names for its printers through the
// program's spooler, prints "listed" or "unknown", and ends as the programs end, while the
// question may still wait for the server.
#include "platform/print/PrintSpooler.h"

#include "ChildSide.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testing_support::say(print::spooler().printers() ? QStringLiteral("listed") : QStringLiteral("unknown"));
}
