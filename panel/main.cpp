// Zephlorin, the launcher panel.
#include "panel/ZephlorinProgram.h"
#include "panel/frmZephlorin.h"
#include "platform/ipc/SingleInstance.h"
#include "platform/ui/Road.h"
#include "platform/ui/TerminationSignals.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // X11 when there is a display and nothing else was asked for: the panel places itself.
    if (qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    modPanelMain::setUpProgram(QApplication::arguments().mid(1));

    // Held for the program's life: a later start finds this copy running.
    const ipc::SingleInstance instance(QCoreApplication::applicationName());
    if (!instance.errorString().isEmpty())
        std::fprintf(stderr, "zephlorin: %s\n", qPrintable(instance.errorString()));
    frmZephlorin* panel = modPanelMain::Main(instance.prevInstance());
    if (!panel)
        return 0;
    // A logout or a service manager ends the program through the panel's own exit.
    const ui::TerminationSignals ending(*panel);
    return ui::Road::exec();
}
