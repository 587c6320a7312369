#include "platform/ui/TerminationSignals.h"

#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Road.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QtDebug>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace ui {

namespace {

constexpr std::array<int, 2> Signals = {SIGTERM, SIGHUP};
// The handler writes into [0], the interface thread reads [1].
int g_sockets[2] = {-1, -1};
std::array<struct sigaction, Signals.size()> g_previous;

extern "C" void onTerminationSignal(int signal)
{
    const int savedErrno = errno;
    const char byte = char(signal);
    // Never blocks: a full socket already holds a request to end.
    [[maybe_unused]] const ssize_t written = ::write(g_sockets[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(Form& mainForm) : m_form(mainForm), m_widget(mainForm.widget())
{
    Q_ASSERT(g_sockets[0] < 0);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_sockets) != 0) {
        qWarning("Cannot watch for the signals that end the program: %s", std::strerror(errno));
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(g_sockets[1], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { received(); });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t n = 0; n < Signals.size(); ++n)
        ::sigaction(Signals[n], &action, &g_previous[n]);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    for (std::size_t n = 0; n < Signals.size(); ++n)
        ::sigaction(Signals[n], &g_previous[n], nullptr);
    m_notifier.reset();
    ::close(g_sockets[0]);
    ::close(g_sockets[1]);
    g_sockets[0] = g_sockets[1] = -1;
}

void TerminationSignals::received()
{
    char bytes[64];
    while (::read(g_sockets[1], bytes, sizeof bytes) > 0) {
    }
    // A second signal while the first waits for its turn changes nothing.
    if (std::exchange(m_bEnding, true))
        return;
    Road::whenFree([this] {
        const auto loaded = [this] { return m_widget && isLoaded(m_form); };
        bool bCancelled = false;
        if (loaded())
            runGuarded([&] { bCancelled = !unload(m_form, UnloadMode::AppWindows); });
        // A user who answered Cancel to a question of the exit keeps the program and its unsaved
        // work; a later signal asks again.
        if (bCancelled && loaded()) {
            m_bEnding = false;
            return;
        }
        // The form quits the program as it goes; one that stayed through an error must not keep
        // it running.
        if (loaded())
            QCoreApplication::quit();
    });
}

} // namespace ui
