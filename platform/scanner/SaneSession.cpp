#include "platform/scanner/SaneSession.h"

#include <QCoreApplication>
#include <QSemaphore>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace scanner {

// The SANE thread and its queue. `mutex` guards the queue and the job's state; `deviceMutex` the
// running job's device, so that a Cancel never meets the job's own sane_cancel or sane_close.
struct SaneWorker
{
    SaneWorker()
    {
        thread = std::thread([this] { work(); });
    }

    void work();
    // On the SANE thread: starts SANE unless it runs; why it could not start.
    QString start();
    void cancel(quint64 job);
    void post(std::function<void()> work);

    std::mutex mutex;
    std::condition_variable wake, ended;
    std::deque<std::function<void()>> tasks;
    quint64 lastJob = 0;
    quint64 runningJob = 0; // queued or running; 0 when the thread is free
    bool cancelled = false; // the running job is cancelled
    bool stopping = false;  // the application ends: no further task runs
    bool finished = false;  // work() has ended
    bool abandoned = false; // the application ended without the thread: nothing reaches it any more

    std::mutex deviceMutex;
    SANE_Handle device = nullptr; // the running job's open device
    quint64 deviceJob = 0;

    bool started = false; // SANE is initialised; used on the SANE thread only
    QObject replies;      // lives on the interface thread
    std::thread thread;
};

namespace {

// How long the application's end waits for the SANE thread.
constexpr std::chrono::milliseconds ExitWait(2000);

SaneWorker* s_worker = nullptr;
// A worker the application's end left inside SANE: kept, as its thread may still use it.
SaneWorker* s_leftBehind = nullptr;

// At the application's end: the running job is cancelled, SANE ends and its thread with it, or,
// when the thread does not come back in time, both are left as they are.
void stopAtExit()
{
    SaneWorker* sane = std::exchange(s_worker, nullptr);
    if (!sane)
        return;
    quint64 running = 0;
    {
        std::lock_guard lock(sane->mutex);
        sane->stopping = true;
        running = sane->runningJob;
    }
    sane->wake.notify_one();
    sane->cancel(running);
    std::unique_lock lock(sane->mutex);
    if (sane->ended.wait_for(lock, ExitWait, [sane] { return sane->finished; })) {
        lock.unlock();
        sane->thread.join();
        delete sane;
        return;
    }
    sane->abandoned = true;
    s_leftBehind = sane;
    qWarning("The scanner did not answer; the program ends without waiting for it.");
}

SaneWorker& saneWorker()
{
    if (!s_worker) {
        s_worker = new SaneWorker;
        qAddPostRoutine(&stopAtExit);
    }
    return *s_worker;
}

} // namespace

void SaneWorker::work()
{
    pthread_setname_np(pthread_self(), "SANE");
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !tasks.empty(); });
        if (stopping)
            break;
        std::function<void()> task = std::move(tasks.front());
        tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
    const bool endSane = started && !abandoned;
    lock.unlock();
    if (endSane)
        sane_exit();
    lock.lock();
    finished = true;
    ended.notify_all();
}

QString SaneWorker::start()
{
    if (started)
        return {};
    SANE_Int version = 0;
    const SANE_Status status = sane_init(&version, nullptr);
    if (status != SANE_STATUS_GOOD)
        return QStringLiteral("The scanner library could not start: %1").arg(QString::fromUtf8(sane_strstatus(status)));
    started = true;
    return {};
}

void SaneWorker::cancel(quint64 job)
{
    {
        std::lock_guard lock(mutex);
        if (job == 0 || runningJob != job)
            return;
        cancelled = true;
    }
    std::lock_guard lock(deviceMutex);
    if (device && deviceJob == job)
        sane_cancel(device);
}

void SaneWorker::post(std::function<void()> work)
{
    std::lock_guard lock(mutex);
    if (!abandoned)
        QMetaObject::invokeMethod(&replies, std::move(work), Qt::QueuedConnection);
}

QString SaneDevice::displayName() const
{
    QString shown = (vendor + u' ' + model).trimmed();
    return shown.isEmpty() ? name : shown;
}

bool SaneJob::cancelled() const
{
    std::lock_guard lock(m_worker.mutex);
    return m_worker.cancelled && m_worker.runningJob == m_number;
}

QList<SaneDevice> SaneJob::devices()
{
    QList<SaneDevice> found;
    const SANE_Device** list = nullptr;
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return found;
    for (; *list; ++list) {
        const SANE_Device& d = **list;
        found.append({QString::fromUtf8(d.name), QString::fromUtf8(d.vendor), QString::fromUtf8(d.model),
                      QString::fromUtf8(d.type)});
    }
    return found;
}

SANE_Status SaneJob::open(const QString& device, SANE_Handle* handle)
{
    const SANE_Status status = sane_open(device.toUtf8().constData(), handle);
    if (status != SANE_STATUS_GOOD)
        return status;
    std::lock_guard lock(m_worker.deviceMutex);
    m_device = m_worker.device = *handle;
    m_worker.deviceJob = m_number;
    return status;
}

void SaneJob::endScan()
{
    std::lock_guard lock(m_worker.deviceMutex);
    if (m_device)
        sane_cancel(m_device);
}

void SaneJob::reply(std::function<void()> work)
{
    m_worker.post(std::move(work));
}

quint64 SaneSession::run(Job job)
{
    SaneWorker& sane = saneWorker();
    std::lock_guard lock(sane.mutex);
    if (sane.runningJob != 0 || sane.stopping)
        return 0;
    const quint64 number = ++sane.lastJob;
    sane.runningJob = number;
    sane.cancelled = false;
    sane.tasks.push_back([&sane, number, job = std::move(job)] {
        SaneJob context(sane, number, sane.start());
        std::function<void()> answer = job(context);
        if (context.m_device) {
            {
                std::lock_guard lock(sane.deviceMutex);
                sane.device = nullptr;
                sane.deviceJob = 0;
            }
            sane_close(context.m_device);
        }
        // Free before the answer arrives: the interface thread may ask for the next job at once.
        {
            std::lock_guard lock(sane.mutex);
            sane.runningJob = 0;
        }
        if (answer)
            sane.post(std::move(answer));
    });
    sane.wake.notify_one();
    return number;
}

void SaneSession::cancel(quint64 job)
{
    if (s_worker)
        s_worker->cancel(job);
}

void SaneSession::end()
{
    if (!s_worker)
        return;
    SaneWorker& sane = *s_worker;
    QSemaphore ended;
    {
        std::lock_guard lock(sane.mutex);
        sane.tasks.push_back([&sane, &ended] {
            if (sane.started)
                sane_exit();
            sane.started = false;
            ended.release();
        });
    }
    sane.wake.notify_one();
    ended.acquire();
}

} // namespace scanner
