// Brindlemark, the sample-card program.
#include "platform/ipc/SingleInstance.h"
#include "platform/ui/ProgramFont.h"
#include "platform/ui/Road.h"
#include "platform/ui/TerminationSignals.h"
#include "reader/frmMDIMain.h"
#include "reader/modMain.h"
#include "sampler/BrindlemarkProgram.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    modMain::choosePlatform();
    QApplication app(argc, argv);
    ui::useProgramFont();
    modSampleMain::setUpProgram();
    // Held for the program's life: a later start finds this copy running.
    const ipc::SingleInstance instance(QString::fromLatin1(modSampleMain::ProgramTitle));
    if (!instance.errorString().isEmpty())
        std::fprintf(stderr, "brindlemark: %s\n", qPrintable(instance.errorString()));
    if (!modSampleMain::Main(instance.prevInstance()))
        return 0;
    frmMDIMain* frame = ui::findForm<frmMDIMain>();
    if (!frame)
        return 0;
    // A logout or a service manager ends the program through the frame's own exit sequence.
    const ui::TerminationSignals ending(*frame);
    return ui::Road::exec();
}
