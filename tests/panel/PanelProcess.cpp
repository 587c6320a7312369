// Zephlorin started as the executable starts it, with the signals that end it watched, driven
// from its standard input: "move <x> <y>" moves the panel there in pixels, as a drag does.
// Prints "ready" once the panel runs, "moved" after a move and "ended" when the program ends
// the ordinary way.
#include "panel/ZephlorinProgram.h"
#include "panel/frmZephlorin.h"
#include "platform/ui/Road.h"
#include "platform/ui/TerminationSignals.h"

#include "ChildSide.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    modPanelMain::setUpProgram({});
    QPointer<frmZephlorin> panel = modPanelMain::Main(false);
    if (!panel)
        return 1;
    const ui::TerminationSignals ending(*panel);
    testing_support::watchInputLines([&panel](const QByteArray& line) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3 && words[0] == "move" && panel) {
            panel->move(words[1].toInt(), words[2].toInt());
            testing_support::say(QStringLiteral("moved"));
        }
    });
    testing_support::say(QStringLiteral("ready"));
    const int result = ui::Road::exec();
    testing_support::say(QStringLiteral("ended"));
    return result;
}
