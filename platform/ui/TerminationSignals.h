#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QSocketNotifier;

namespace ui {

class Form;

// Ends the program the orderly way when the desktop session or a service manager asks it to:
// SIGTERM (a logout, a stop) and SIGHUP (the session or terminal went). The main form is unloaded
// with UnloadMode::AppWindows, the mode of a program or desktop that is closing, so that its own
// exit sequence runs, asks what it asks in that mode (a changed sample, whether to save it) and
// stores what it stores.
//
// The signal handler only writes a byte into a socket pair; a notifier on the interface thread
// reads it and unloads once nothing else runs (Road::whenFree): a dialog or a scan that is up
// ends first. An answer of Cancel keeps the program; otherwise the application quits even when
// the form stays loaded. One per program, held for
// its life; the signals' earlier handling comes back when it ends.
class TerminationSignals
{
public:
    explicit TerminationSignals(Form& mainForm);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void received();

    Form& m_form;
    QPointer<QWidget> m_widget;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_bEnding = false;
};

} // namespace ui
