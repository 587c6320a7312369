#include "panel/ZephlorinProgram.h"

#include "common/ProgramEdition.h"
#include "icons/PanelPictures.h"
#include "panel/ZephlorinEdition.h"
#include "panel/frmZephlorin.h"
#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ProgramFont.h"
#include "platform/vb/Command.h"

#include <QApplication>
#include <QPointer>

namespace modPanelMain {

void setUpProgram(const QStringList& arguments)
{
    ui::useProgramFont();
    // The panel ends when it unloads, not when a dialog closes while the panel is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    const QString title = QStringLiteral("Zephlorin");
    ui::setProgramTitle(title);
    QCoreApplication::setApplicationName(title);
    modMainHelper::setProgramEdition(modMainHelper::zephlorinEdition());
    QApplication::setWindowIcon(icons::zephlorinIcon());
    vb::setCommand(vb::commandFromArguments(arguments));
}

frmZephlorin* Main(bool bPrevInstance)
{
    QPointer<frmZephlorin> panel = new frmZephlorin(bPrevInstance);
    QObject::connect(panel, &QObject::destroyed, qApp, &QCoreApplication::quit);
    ui::runGuarded([&panel] { ui::load(*panel); });
    if (!panel || !ui::isLoaded(*panel) || panel->hasEnded())
        return nullptr;
    return panel;
}

} // namespace modPanelMain
