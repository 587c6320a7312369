#pragma once

#include "platform/ui/DialogService.h"
#include "platform/vb/VbError.h"

// The common dialog's printer dialog (ShowPrinter) over the Printer object.
namespace print {

// The error the common dialog raises when the user cancels it.
constexpr long CancelError = 32755;

// Shows the printer dialog preset to the Printer object's printer, for printing or only for
// choosing the printer. OK makes the chosen printer the Printer object's device for the rest
// of the run (the user's default printer stays as it is). Raises CancelError when the user
// cancels. Without a printer to choose it tells the user so, and how to add one, and raises
// 482; so it does when the print server does not answer, telling the user that instead.
void showPrinter(ui::PrinterChoice choice);

// Tells the user why there is no printer to use, as the printer error `error` (482) says: none
// is installed or reachable, or the print server does not answer.
void tellNoPrinter(const vb::Error& error);

// The printer chosen for the Printer object, also while the print server does not answer;
// empty when none is.
QString chosenPrinter();

} // namespace print
