#include "platform/print/PrintServerThread.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <sys/eventfd.h>
#include <unistd.h>

namespace print {

namespace {

// How long the application's end waits for a question still out: each wait of a question gives
// up within a second once the end has begun.
constexpr std::chrono::milliseconds EndWait(3000);

std::atomic<bool> g_ending = false;

// The questions go to the thread, the answers come back, each through a queue of our own; an
// event counter wakes the interface thread's event loop for the answers.
struct ServerThread
{
    ServerThread() : wakeUp(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), notifier(wakeUp, QSocketNotifier::Read)
    {
        QObject::connect(&notifier, &QSocketNotifier::activated, &notifier, [this] { runAnswers(); });
        thread = std::thread([this] { runQuestions(); });
    }

    ~ServerThread() { ::close(wakeUp); }

    void runQuestions()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return ending || !questions.empty(); });
            if (ending)
                break;
            const std::function<void()> question = std::move(questions.front());
            questions.pop_front();
            lock.unlock();
            question();
            lock.lock();
        }
        ended = true;
        changed.notify_all();
    }

    void runAnswers()
    {
        quint64 count = 0;
        [[maybe_unused]] const ssize_t read = ::read(wakeUp, &count, sizeof count);
        std::deque<std::function<void()>> ready;
        {
            const std::lock_guard lock(mutex);
            ready.swap(answers);
        }
        for (const std::function<void()>& answer : ready)
            answer();
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> questions;
    std::deque<std::function<void()>> answers;
    bool ending = false;
    bool ended = false;
    int wakeUp;
    QSocketNotifier notifier; // on the interface thread
    std::thread thread;
};

ServerThread* s_thread = nullptr;

// At the application's end: the question in progress gives up, the questions not yet asked are
// dropped, and the thread ends. A thread that is still inside the print library at the bound is
// left to the process's end, never destroyed under it.
void endAtExit()
{
    if (!s_thread)
        return;
    g_ending = true;
    std::unique_lock lock(s_thread->mutex);
    s_thread->ending = true;
    s_thread->changed.notify_all();
    if (!s_thread->changed.wait_for(lock, EndWait, [] { return s_thread->ended; })) {
        lock.unlock();
        s_thread->thread.detach();
        return;
    }
    lock.unlock();
    s_thread->thread.join();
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
    ServerThread& server = serverThread();
    const std::lock_guard lock(server.mutex);
    server.questions.push_back(std::move(question));
    server.changed.notify_all();
}

void PrintServerThread::answer(std::function<void()> answer)
{
    {
        const std::lock_guard lock(s_thread->mutex);
        s_thread->answers.push_back(std::move(answer));
    }
    const quint64 one = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_thread->wakeUp, &one, sizeof one);
}

bool PrintServerThread::ending()
{
    return g_ending;
}

} // namespace print
