// sane_child [exit]: the image scanner in a process of its own.
//   Without an argument: a scan whose device listing stalls for 20 s, as a network scanner that
//   does not answer makes it; prints "listing" once it stalls, and quits when its input ends.
//   exit: opens the image source after the application's exit; prints "failed" and the reason.
#include "platform/scanner/SaneImageSource.h"

#include "ChildSide.h"

#include <QApplication>
#include <QThread>
#include <QTimer>

#include <dlfcn.h>

#include <sane/sane.h>

using testing_support::say;

SANE_Status sane_get_devices(const SANE_Device*** list, SANE_Bool localOnly)
{
    say(QStringLiteral("listing"));
    QThread::sleep(20);
    return reinterpret_cast<decltype(&sane_get_devices)>(::dlsym(RTLD_NEXT, "sane_get_devices"))(list, localOnly);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1) {
        QCoreApplication::exit(0);
        const scanner::Opened opened = scanner::SaneImageSource().open();
        say(opened ? QStringLiteral("opened") : QStringLiteral("failed ") + opened.error);
        return 0;
    }
    testing_support::watchInputLines([](const QByteArray&) {});
    QTimer::singleShot(0, [] { scanner::SaneImageSource().acquire(nullptr); });
    return app.exec();
}
