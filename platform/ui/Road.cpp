#include "platform/ui/Road.h"

#include "platform/ui/ErrorBoundary.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <glib.h>

#include <deque>
#include <utility>

namespace ui {

namespace {

int g_roads = 0;
// The event-loop level of the top-level loop while Road::exec runs it; else 0, outside every loop.
int g_topLevel = 0;
std::deque<std::function<void()>> g_deferred;
bool g_posted = false;
bool g_waiting = false;
QMetaObject::Connection g_aboutToBlock;
QMetaObject::Connection g_awake;

void post();

// Qt's events are dispatched from GLib's main context: a handler runs at dispatch depth 1 when
// the loop that called it is Qt's own. Deeper, a GLib loop runs nested in that handler, as
// gtk_dialog_run does for the GTK theme's file and font choosers.
constexpr int QtDispatchDepth = 1;

// Said when the application's main loop ends with work still deferred while no top-level loop
// was declared: QCoreApplication::exec() ran the main loop instead of Road::exec(), and the
// work could never start. A warning rather than a fallback: no other sign tells that main loop
// from a nested one (a drag's), inside which nothing may start.
void warnIfNoTopLevel()
{
    if (g_topLevel == 0 && !g_deferred.empty())
        qWarning("ui::Road: %d deferred calls never ran: the main loop did not run through ui::Road::exec()",
                 int(g_deferred.size()));
}

void retryWhenFree()
{
    if (Road::running())
        return;
    QObject::disconnect(g_aboutToBlock);
    QObject::disconnect(g_awake);
    g_waiting = false;
    post();
}

// A nested loop's end has no hook of its own. The event dispatcher tells whenever a loop goes
// to look for further events (about to block, or awake without blocking); the first time that
// happens outside every road, the deferred work is posted again. Nothing polls meanwhile.
void waitUntilFree()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (g_waiting || !dispatcher)
        return;
    g_waiting = true;
    g_aboutToBlock = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &retryWhenFree);
    g_awake = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &retryWhenFree);
}

// Runs the deferred work in order while nothing else runs. Each piece is a road of its own, so
// work deferred from inside it queues behind it.
void runDeferred()
{
    if (g_deferred.empty())
        return;
    if (Road::running()) {
        waitUntilFree();
        return;
    }
    while (!g_deferred.empty() && !Road::running()) {
        const std::function<void()> work = std::move(g_deferred.front());
        g_deferred.pop_front();
        const Road road;
        runGuarded(work);
    }
}

void post()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (g_posted || g_waiting || !app)
        return;
    g_posted = true;
    QMetaObject::invokeMethod(
        app,
        [] {
            g_posted = false;
            runDeferred();
        },
        Qt::QueuedConnection);
}

} // namespace

Road::Road()
{
    ++g_roads;
}

Road::~Road()
{
    --g_roads;
}

bool Road::running()
{
    return g_roads > 0 || QThread::currentThread()->loopLevel() > g_topLevel || g_main_depth() > QtDispatchDepth;
}

void Road::whenFree(std::function<void()> work)
{
    static const QMetaObject::Connection warning =
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &warnIfNoTopLevel);
    g_deferred.push_back(std::move(work));
    post();
}

int Road::exec()
{
    const int outer = std::exchange(g_topLevel, QThread::currentThread()->loopLevel() + 1);
    const int result = QCoreApplication::exec();
    g_topLevel = outer;
    return result;
}

} // namespace ui
