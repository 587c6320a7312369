#pragma once

// Zephlorin's start: the program's setup and the panel, shared by the executable and the
// programs of the tests that run it as a process of its own.

#include <QStringList>

class frmZephlorin;

namespace modPanelMain {

// The program's title, edition, icon, font and command line; after the QApplication is made.
void setUpProgram(const QStringList& arguments);
// Loads the panel (bPrevInstance: another copy runs, to which the start-up hands over). Null when
// the start-up ended the program; the program quits once the panel goes.
frmZephlorin* Main(bool bPrevInstance);

} // namespace modPanelMain
