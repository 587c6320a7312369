#include "platform/print/PrinterDialog.h"

#include "platform/print/Printer.h"
#include "platform/print/RecordingTarget.h"
#include "platform/ui/MessageService.h"

namespace print {

namespace {

// Without a printer the dialog would open empty: the user is told instead.
[[noreturn]] void noPrinter(const vb::Error& error)
{
    tellNoPrinter(error);
    throw error;
}

} // namespace

void tellNoPrinter(const vb::Error& error)
{
    if (error.description().endsWith(ServerNotAnswering)) {
        ui::msgBox(QStringLiteral("The print server is not answering, so the printers cannot be used now. The printer "
                                  "you chose stays chosen.\r\rTry again in a moment; if the server still does not "
                                  "answer, check that the CUPS service is running."),
                   ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    // Shown a printer anyone can add.
    ui::msgBox(QStringLiteral("There is no printer to print on: none is installed, or the print server cannot be "
                              "reached.\r\rTo print into PDF files in ~/PDF, add a cups-pdf queue and make it the "
                              "default (the CUPS service must be running):\r\r"
                              "    sudo lpadmin -p PDF -E -v cups-pdf:/ \\\r"
                              "        -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o PageSize=Letter\r"
                              "    sudo lpadmin -d PDF"),
               ui::Buttons::Ok, ui::Icon::Exclamation);
}

QString chosenPrinter()
{
    Target& target = printer();
    if (auto* system = dynamic_cast<PrinterTarget*>(&target))
        return system->chosenName();
    return target.deviceName();
}

void showPrinter(ui::PrinterChoice choice)
{
    Target& target = printer();
    QString current;
    try {
        current = target.deviceName();
    } catch (const vb::Error& error) {
        if (error.number() != vb::err::NoPrinter)
            throw;
        noPrinter(error);
    }
    const std::optional<QString> chosen = ui::dialogs().choosePrinter(current, choice);
    if (!chosen)
        throw vb::Error(CancelError, QStringLiteral("CommonDialog"), QStringLiteral("Cancel was selected."));
    if (chosen->isEmpty())
        noPrinter(vb::Error::runtime(vb::err::NoPrinter, ui::programTitle()));
    if (auto* system = dynamic_cast<PrinterTarget*>(&target))
        system->setDeviceName(*chosen);
    else if (auto* recorder = dynamic_cast<RecordingTarget*>(&target))
        recorder->setDeviceName(*chosen);
}

} // namespace print
