// Zephlorin started as the executable starts it, with the signals that end it watched, and its
// panel moved to the pixels <x> <y> its arguments give, as a drag moves it. Prints "ready" once
// the panel runs and "ended" when the program ends the ordinary way.
#include "panel/ZephlorinProgram.h"
#include "panel/frmZephlorin.h"
#include "platform/ui/Road.h"
#include "platform/ui/TerminationSignals.h"

#include "ChildSide.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    modPanelMain::setUpProgram({});
    frmZephlorin* panel = modPanelMain::Main(false);
    if (!panel || argc != 3)
        return 1;
    const ui::TerminationSignals ending(*panel);
    panel->move(QByteArray(argv[1]).toInt(), QByteArray(argv[2]).toInt());
    testing_support::say(QStringLiteral("ready"));
    const int result = ui::Road::exec();
    testing_support::say(QStringLiteral("ended"));
    return result;
}
