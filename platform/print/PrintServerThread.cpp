#include "platform/print/PrintServerThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <atomic>

namespace print {

namespace {

// How long the application's end waits for a question still out: each wait of a question gives
// up within a quarter of a second once the end has begun.
constexpr int EndWaitMs = 3000;

std::atomic<bool> g_ending = false;

struct ServerThread
{
    ServerThread()
    {
        thread.setObjectName(QStringLiteral("Print server"));
        questions.moveToThread(&thread);
        thread.start();
    }

    QThread thread;
    QObject questions; // lives on the print server's thread: each question is a call queued to it
    QObject answers;   // lives on the interface thread
};

ServerThread* s_thread = nullptr;

// At the application's end: the question in progress gives up, and the thread ends. A thread
// that is still inside the print library at the bound is left to the process's end, never
// destroyed under it.
void endAtExit()
{
    if (!s_thread)
        return;
    g_ending = true;
    s_thread->thread.quit();
    if (!s_thread->thread.wait(QDeadlineTimer(EndWaitMs)))
        return;
    delete s_thread;
    s_thread = nullptr;
    g_ending = false;
}

ServerThread& serverThread()
{
    if (!s_thread) {
        s_thread = new ServerThread;
        qAddPostRoutine(&endAtExit);
    }
    return *s_thread;
}

} // namespace

void PrintServerThread::ask(std::function<void()> question)
{
    QMetaObject::invokeMethod(&serverThread().questions, std::move(question), Qt::QueuedConnection);
}

void PrintServerThread::answer(std::function<void()> answer)
{
    QMetaObject::invokeMethod(&s_thread->answers, std::move(answer), Qt::QueuedConnection);
}

bool PrintServerThread::ending()
{
    return g_ending;
}

} // namespace print
