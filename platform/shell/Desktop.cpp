#include "platform/shell/Desktop.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace shell {

namespace {

StartResult failure(StartStatus status, long number, const QString& description)
{
    return StartResult{status, number, description};
}

// Starts `path` with `arguments` as a program of its own: in a new session, a child of the
// system rather than of this program, so that nothing waits for it. Returns 0 once it runs,
// or the error with which the system refused to run it.
int startDetached(const QString& path, const QStringList& arguments)
{
    // Everything the children use is made before the fork: after it only async-signal-safe calls.
    std::vector<QByteArray> strings{QFile::encodeName(path)};
    for (const QString& argument : arguments)
        strings.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& string : strings)
        argv.push_back(string.data());
    argv.push_back(nullptr);

    // The program's error number comes back through a pipe that its start closes.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return errno;
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return error;
    }
    if (child == 0) {
        ::setsid();
        const pid_t program = ::fork();
        if (program != 0) {
            // This child ends at once; only a failed fork is told.
            const int error = errno;
            if (program < 0 && ::write(report[1], &error, sizeof error) < 0)
                ::_exit(2);
            ::_exit(program < 0 ? 1 : 0);
        }
        // The program's open files (a serial port, a lock, a listening socket) stay here.
        if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
            for (int fd = 3; fd < 1024; ++fd) // kernels before 5.11
                ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execv(argv[0], argv.data());
        const int error = errno;
        if (::write(report[1], &error, sizeof error) < 0)
            ::_exit(2);
        ::_exit(127);
    }
    ::close(report[1]);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do
        got = ::read(report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);
    return got == sizeof error ? error : 0;
}

// A refused start by the system's reason: the file or its interpreter missing, a file that is
// not a program this system runs, or anything else.
StartResult refused(int error)
{
    const QString description = QString::fromLocal8Bit(std::system_category().message(error).c_str());
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
        return failure(StartStatus::FileNotFound, 53, description);
    case EACCES:
    case ENOEXEC:
    case ELIBBAD:
    case EISDIR:
        return failure(StartStatus::NotExecutable, 70, description);
    default:
        return failure(StartStatus::Failed, 5, description);
    }
}

class RealDesktop : public Desktop
{
public:
    StartResult startProgram(const QString& program, const QStringList& arguments) override
    {
        if (program.isEmpty())
            return failure(StartStatus::InvalidArgument, 5, QStringLiteral("Invalid procedure call or argument"));
        const QString path = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
        const QFileInfo info(path);
        if (path.isEmpty() || !info.exists())
            return failure(StartStatus::FileNotFound, 53, QStringLiteral("File not found"));
        if (info.isDir() || !info.isExecutable())
            return failure(StartStatus::NotExecutable, 70, QStringLiteral("Permission denied"));
        if (const int error = startDetached(info.absoluteFilePath(), arguments))
            return refused(error);
        return StartResult{};
    }

    // The desktop's opener, xdg-open, hands the address to the user's browser and says by its
    // exit status whether one took it; it may run as long as the browser does, so it is not
    // awaited.
    bool openUrl(const QUrl& url, std::function<void()> failed) override
    {
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty())
            return false;
        auto* process = new QProcess(QCoreApplication::instance());
        process->setProgram(opener);
        process->setArguments({url.toString(QUrl::FullyEncoded)});
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::finished, process,
                         [process, failed = std::move(failed)](int code, QProcess::ExitStatus status) {
                             process->deleteLater();
                             if ((status != QProcess::NormalExit || code != 0) && failed)
                                 failed();
                         });
        process->start();
        if (!process->waitForStarted()) {
            delete process;
            return false;
        }
        return true;
    }
};

Desktop& realDesktop()
{
    static RealDesktop real;
    return real;
}

} // namespace

constinit service::Service<Desktop> desktop(&realDesktop);

} // namespace shell
