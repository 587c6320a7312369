#pragma once

#include <QList>
#include <QString>

#include <sane/sane.h>

#include <functional>

namespace scanner {

struct SaneWorker;

// A scanner SANE knows of.
struct SaneDevice
{
    QString name; // what sane_open takes, e.g. "genesys:libusb:001:004"
    QString vendor;
    QString model;
    QString type;

    // "Vendor Model" for a list shown to the user.
    QString displayName() const;
};

// What a job is handed on the SANE thread, and only there: SANE started (or why not), the
// devices, the way back to the interface thread, and the one device the job opens, which Cancel
// and the program's end reach from the interface thread.
class SaneJob
{
public:
    SaneJob(const SaneJob&) = delete;
    SaneJob& operator=(const SaneJob&) = delete;

    // Why SANE could not start (the next job tries again); empty when it runs.
    const QString& startError() const { return m_startError; }
    // The interface thread stopped waiting for this job: it ends as soon as it can.
    bool cancelled() const;

    // Every scanner found, network scanners included. Blocks while the backends look.
    QList<SaneDevice> devices();
    // Opens `device` as the job's device, which is closed when the job ends. Until then Cancel
    // and the program's end call sane_cancel on it, as SANE allows from another thread.
    SANE_Status open(const QString& device, SANE_Handle* handle);
    // Ends the device's scan (sane_cancel), never at the same time as a Cancel does.
    void endScan();
    // Runs `work` on the interface thread, from its event loop.
    void reply(std::function<void()> work);

private:
    friend class SaneSession;
    SaneJob(SaneWorker& worker, quint64 number, QString startError)
        : m_worker(worker), m_number(number), m_startError(std::move(startError))
    {
    }

    SaneWorker& m_worker;
    quint64 m_number;
    QString m_startError;
    SANE_Handle m_device = nullptr;
};

// SANE for the whole run of the program, on one worker thread the program owns. SANE calls block
// (listing the devices looks for network scanners for seconds; a network scanner that does not
// answer blocks for good) and a device must be used from one thread only, so every SANE call of
// the program runs on this thread while the interface thread goes on. SANE starts with the
// first job and stays started. At the application's end the running job is cancelled and the
// thread given about two seconds to end SANE; a thread still inside SANE then is left behind,
// SANE not ended, so that the program never hangs on a scanner.
class SaneSession
{
public:
    // A job runs on the SANE thread with SANE started; it returns what the interface thread does
    // once the job has ended (the answer a window waits for).
    using Job = std::function<std::function<void()>(SaneJob&)>;

    // Starts `job` when the SANE thread is free, from the interface thread, and returns its
    // number. While an earlier job still runs (a listing or a device that does not answer yet)
    // it is refused: 0.
    static quint64 run(Job job);
    // Cancels the job with this number, if it still runs: its device's scan is cancelled at once.
    static void cancel(quint64 job);
    // Ends SANE once the job before has run, and waits for that however long it takes; the next
    // job starts it again (tests that change SANE's configuration).
    static void end();
};

} // namespace scanner
