#include "platform/print/PrintSpooler.h"

#include "platform/print/PrintServerThread.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryFile>
#include <QTimer>

#include <cups/cups.h>

#include <memory>
#include <vector>

namespace print {

const QString ServerNotAnswering = QStringLiteral("the print server is not answering");

namespace {

// How long a command waits for the print server's answer. Timers and painting go on meanwhile.
constexpr int AnswerWaitMs = 1000;
// How long the question waits for the server to take the connection.
constexpr int ConnectWaitMs = 1000;
// How long the print server's thread waits for an answer before it gives the question up; an
// answer that comes after the command stopped waiting serves the next command.
constexpr int ServerBoundMs = 20000;
// How often a wait for the server looks whether to give up.
constexpr double PollSeconds = 0.25;

// The print server as the interface thread's client settings name it: CUPS keeps them per
// thread, and the questions run on a thread of their own.
struct Server
{
    QByteArray host;
    int port = 0;
    http_encryption_t encryption = HTTP_ENCRYPTION_IF_REQUESTED;

    bool operator==(const Server&) const = default;
    static Server current() { return {cupsServer(), ippPort(), cupsEncryption()}; }
};

// A connection of our own to the server, whose every wait gives up at the bound or when the
// program ends.
class Connection
{
public:
    explicit Connection(const Server& server)
        : m_bound(ServerBoundMs), m_http(httpConnect2(server.host.constData(), server.port, nullptr, AF_UNSPEC,
                                                      server.encryption, 1, ConnectWaitMs, nullptr))
    {
        if (m_http)
            httpSetTimeout(m_http, PollSeconds, &Connection::keepWaiting, this);
    }
    ~Connection()
    {
        if (m_http)
            httpClose(m_http);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* http() const { return m_http; }
    // A wait was given up: the server did not answer.
    bool gaveUp() const { return m_gaveUp; }

private:
    static int keepWaiting(http_t*, void* data)
    {
        auto* self = static_cast<Connection*>(data);
        self->m_gaveUp = PrintServerThread::ending() || self->m_bound.hasExpired();
        return self->m_gaveUp ? 0 : 1;
    }

    QDeadlineTimer m_bound;
    http_t* m_http;
    bool m_gaveUp = false;
};

// The printers of the server; none when it cannot be reached, unknown when it did not answer.
std::optional<Printers> listPrinters(const Server& server)
{
    const Connection connection(server);
    if (!connection.http())
        return Printers{};
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(connection.http(), &dests);
    // A server without printers says "not found"; any other failure is no answer.
    const ipp_status_t status = cupsLastError();
    if (connection.gaveUp() ||
        (count == 0 && status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND)) {
        cupsFreeDests(count, dests);
        return std::nullopt;
    }
    Printers listing;
    for (int i = 0; i < count; ++i) {
        QString name = QString::fromLocal8Bit(dests[i].name);
        if (dests[i].instance)
            name += u'/' + QString::fromLocal8Bit(dests[i].instance);
        listing.names << name;
        if (dests[i].is_default)
            listing.defaultName = name;
    }
    cupsFreeDests(count, dests);
    return listing;
}

// The resolutions and the Letter sheet's margins the server gives for a printer.
std::optional<PrinterFacts> describePrinter(const Server& server, const QString& printerName)
{
    PrinterFacts facts;
    const Connection connection(server);
    if (!connection.http())
        return facts;
    const QByteArray queue = printerName.section(u'/', 0, 0).toLocal8Bit();
    const QByteArray instance = printerName.section(u'/', 1).toLocal8Bit();
    cups_dest_t* dest =
        cupsGetNamedDest(connection.http(), queue.constData(), instance.isEmpty() ? nullptr : instance.constData());
    if (dest) {
        if (cups_dinfo_t* info = cupsCopyDestInfo(connection.http(), dest)) {
            cups_size_t letter{};
            if (cupsGetDestMediaByName(connection.http(), dest, info, CUPS_MEDIA_LETTER, CUPS_MEDIA_FLAGS_DEFAULT,
                                       &letter)) {
                constexpr double PointsPerHundredthMm = 72.0 / 2540.0;
                facts.margins = QMarginsF(letter.left, letter.top, letter.right, letter.bottom) * PointsPerHundredthMm;
            }
            if (ipp_attribute_t* supported =
                    cupsFindDestSupported(connection.http(), dest, info, "printer-resolution")) {
                for (int i = 0; i < ippGetCount(supported); ++i) {
                    int yres = 0;
                    ipp_res_t units = IPP_RES_PER_INCH;
                    const int xres = ippGetResolution(supported, i, &yres, &units);
                    const int dpi = std::min(xres, yres);
                    facts.resolutions << (units == IPP_RES_PER_CM ? qRound(dpi * 2.54) : dpi);
                }
            }
            cupsFreeDestInfo(info);
        }
        cupsFreeDests(1, dest);
    }
    if (connection.gaveUp())
        return std::nullopt;
    return facts;
}

struct Submitted
{
    bool queued = false;
    QString error;
};

// Queues the job; the file is ours and goes once it was handed over.
Submitted submitJob(const Server& server, const QString& printerName, const QString& file, const QString& title,
                    const QString& media)
{
    Submitted submitted;
    {
        const Connection connection(server);
        // A printer instance ("name/instance") prints on its queue.
        const QByteArray queue = printerName.section(u'/', 0, 0).toLocal8Bit();
        const QByteArray path = QFile::encodeName(file);
        const QByteArray name = title.toUtf8();
        const QByteArray mediaName = media.toUtf8();
        cups_option_t* options = nullptr;
        int count = 0;
        if (!mediaName.isEmpty())
            count = cupsAddOption("media", mediaName.constData(), count, &options);
        count = cupsAddOption("sides", "one-sided", count, &options);
        const int job = connection.http() ? cupsPrintFile2(connection.http(), queue.constData(), path.constData(),
                                                           name.constData(), count, options)
                                          : 0;
        cupsFreeOptions(count, options);
        submitted.queued = job > 0;
        if (!submitted.queued)
            submitted.error = connection.gaveUp() ? ServerNotAnswering : QString::fromUtf8(cupsLastErrorString());
    }
    QFile::remove(file);
    return submitted;
}

// A question to the print server and, once it came, its answer. Used on the interface thread only.
template <class T> struct Question
{
    Server server;
    QString about; // the printer asked about
    bool answered = false;
    bool taken = false;    // a command used the answer
    bool missed = false;   // a command stopped waiting for it
    bool passOver = false; // the pass of the event loop that took or missed it has ended
    T answer{};
    QEventLoop* waiting = nullptr;
};

// Asks `work` on the print server's thread.
template <class T> std::shared_ptr<Question<T>> ask(const Server& server, const QString& about, std::function<T()> work)
{
    auto question = std::make_shared<Question<T>>();
    question->server = server;
    question->about = about;
    PrintServerThread::ask([question, work = std::move(work)]() mutable {
        T answer = work();
        PrintServerThread::answer([question, answer = std::move(answer)]() mutable {
            question->answer = std::move(answer);
            question->answered = true;
            if (question->waiting)
                question->waiting->quit();
        });
    });
    return question;
}

// Waits for the answer, at most AnswerWaitMs; timers and painting go on meanwhile, the user's
// input waits. False when it did not come.
template <class T> bool await(Question<T>& question)
{
    if (question.answered)
        return true;
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    bound.setTimerType(Qt::PreciseTimer);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    QEventLoop* outer = std::exchange(question.waiting, &loop);
    bound.start(AnswerWaitMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    question.waiting = outer;
    if (outer && question.answered)
        outer->quit();
    return question.answered;
}

class CupsSpooler : public PrintSpooler
{
public:
    std::optional<Printers> printers() override
    {
        const Server server = Server::current();
        return answer(m_listing, server, QString(), [server] { return listPrinters(server); });
    }

    std::optional<PrinterFacts> facts(const QString& printerName) override
    {
        const Server server = Server::current();
        return answer(m_facts, server, printerName,
                      [server, printerName] { return describePrinter(server, printerName); });
    }

    bool submit(const QString& printerName, const QString& pdfFile, const QString& title, const QString& media,
                QString& error) override
    {
        // The job's own copy, which the print server's thread deletes once it was handed over.
        QTemporaryFile job(QDir::tempPath() + QStringLiteral("/print-XXXXXX.job"));
        job.setAutoRemove(false);
        QFile source(pdfFile);
        if (!job.open() || job.fileName().isEmpty() || !source.open(QIODevice::ReadOnly) ||
            job.write(source.readAll()) != source.size() || !job.flush()) {
            error = job.errorString();
            job.remove();
            return false;
        }
        job.close();
        const Server server = Server::current();
        auto submitted = ask<Submitted>(server, printerName, [=, file = job.fileName()] {
            return submitJob(server, printerName, file, title, media);
        });
        const Waiting waiting(*this);
        if (!await(*submitted)) {
            error = ServerNotAnswering;
            return false;
        }
        error = submitted->answer.error;
        return submitted->answer.queued;
    }

private:
    // While a command waits for an answer: the passes of the event loops it runs meanwhile do not
    // end its command.
    class Waiting
    {
    public:
        explicit Waiting(CupsSpooler& spooler) : m_spooler(spooler) { ++m_spooler.m_waits; }
        ~Waiting()
        {
            if (--m_spooler.m_waits == 0) {
                for (auto& end : std::exchange(m_spooler.m_heldEnds, {}))
                    QTimer::singleShot(0, &m_spooler.m_passes, std::move(end));
            }
        }

    private:
        CupsSpooler& m_spooler;
    };

    // One answer serves the whole of one command (one pass of the event loop): a measure of the
    // printer is asked hundreds of times for one card. The next command asks again, so that a
    // printer removed meanwhile is seen, unless the question is still out (it waits for that one
    // again) or its answer came after the command that asked stopped waiting (it takes that).
    template <class T, class Work>
    std::optional<T> answer(std::shared_ptr<Question<std::optional<T>>>& slot, const Server& server,
                            const QString& about, Work work)
    {
        std::shared_ptr<Question<std::optional<T>>> question = slot;
        const bool same = question && question->server == server && question->about == about;
        if (same && !question->passOver) {
            if (question->taken)
                return question->answer;
            if (question->missed)
                return std::nullopt;
        }
        if (!same || (question->answered && (question->taken || !question->answer)))
            question = slot = ask<std::optional<T>>(server, about, std::move(work));
        bool came = false;
        {
            const Waiting waiting(*this);
            came = await(*question);
        }
        question->passOver = false;
        endWithThisPass([question] { question->passOver = true; });
        if (!came) {
            question->missed = true;
            return std::nullopt;
        }
        question->taken = true;
        return question->answer;
    }

    void endWithThisPass(std::function<void()> end)
    {
        QTimer::singleShot(0, &m_passes, [this, end = std::move(end)]() mutable {
            if (m_waits > 0)
                m_heldEnds.push_back(std::move(end));
            else
                end();
        });
    }

    std::shared_ptr<Question<std::optional<Printers>>> m_listing;
    std::shared_ptr<Question<std::optional<PrinterFacts>>> m_facts;
    QObject m_passes; // ends the passes
    int m_waits = 0;
    std::vector<std::function<void()>> m_heldEnds;
};

PrintSpooler& cups()
{
    static CupsSpooler spooler;
    return spooler;
}

} // namespace

std::optional<PrinterFacts> PrintSpooler::facts(const QString&)
{
    return PrinterFacts{};
}

constinit service::Service<PrintSpooler> spooler(&cups);

} // namespace print
