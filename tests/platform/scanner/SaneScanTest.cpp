#include "platform/scanner/SaneImageSource.h"
#include "platform/scanner/SourceChoice.h"

#include "ChildProcess.h"
#include "SaneTestBackend.h"
#include "WhenShown.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using namespace scanner;

// See SaneTestBackend::keepBackendLoaded.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libsane-test.so\n";
}

// The stand-in SaneTestBackend tells of, in front of SANE's own call.
SANE_Status sane_get_devices(const SANE_Device*** list, SANE_Bool localOnly)
{
    SaneTestBackend::instance().listing = true;
    for (int waitedMs = 0; SaneTestBackend::instance().held && waitedMs < 5000; ++waitedMs)
        QThread::msleep(1);
    SaneTestBackend::instance().listing = false;
    return reinterpret_cast<decltype(&sane_get_devices)>(::dlsym(RTLD_NEXT, "sane_get_devices"))(list, localOnly);
}

SANE_Status sane_read(SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length)
{
    SaneTestBackend& backend = SaneTestBackend::instance();
    if (backend.stuck) {
        backend.reading = true;
        for (int waitedMs = 0; backend.stuck && waitedMs < 20000; ++waitedMs)
            QThread::msleep(1);
        backend.reading = false;
        *length = 0;
        return SANE_STATUS_CANCELLED;
    }
    return reinterpret_cast<decltype(&sane_read)>(::dlsym(RTLD_NEXT, "sane_read"))(handle, data, maxLength, length);
}

void sane_cancel(SANE_Handle handle)
{
    if (SaneTestBackend::instance().reading)
        SaneTestBackend::instance().stuck = false;
    reinterpret_cast<decltype(&sane_cancel)>(::dlsym(RTLD_NEXT, "sane_cancel"))(handle);
}

namespace {

// The test backend's "Grid" picture: 10 mm squares, white at the top left. Checks the centre of
// each square of the 40 x 30 mm scan at 300 dpi.
void expectGrid(const QImage& image)
{
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.width(), 472, 1);
    EXPECT_NEAR(image.height(), 354, 1);
    constexpr double squarePx = 10.0 / 25.4 * 300;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            const QRgb pixel = image.pixel(int((col + 0.5) * squarePx), int((row + 0.5) * squarePx));
            const bool white = (row + col) % 2 == 0;
            EXPECT_EQ(qRed(pixel), white ? 255 : 0) << "square " << row << "," << col;
            EXPECT_EQ(qGreen(pixel), qRed(pixel));
            EXPECT_EQ(qBlue(pixel), qRed(pixel));
        }
    }
}

// A scan cancelled in its progress window once the stand-in has come as far as `reached`.
Acquired::Status cancelledOnce(const std::atomic_bool& reached)
{
    whenShown<QProgressDialog>([&reached](QProgressDialog* progress) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return reached.load(); }));
        progress->findChild<QPushButton*>()->click();
    });
    return SaneImageSource().acquire(nullptr).status;
}

class SaneScanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SaneTestBackend::instance().configure();
        QFile::remove(sourceChoiceFile());
    }
    void TearDown() override
    {
        SaneTestBackend::instance().configure();
        QFile::remove(sourceChoiceFile());
    }
};

TEST_F(SaneScanTest, AcquiresGrayAt300DpiFromTheFirstScanner)
{
    const Acquired acquired = SaneImageSource().acquire(nullptr);
    ASSERT_TRUE(acquired) << acquired.error.toStdString();
    EXPECT_EQ(acquired.image.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(acquired.image.dotsPerMeterX(), 11811); // 300 dpi
    expectGrid(acquired.image);

    // SANE stays started from scan to scan: what test.conf says now is read at its next start only.
    SaneTestBackend::instance().configure({QStringLiteral("test-picture \"Solid white\"")}, true, false);
    expectGrid(SaneImageSource().acquire(nullptr).image);
}

TEST_F(SaneScanTest, AssemblesEveryFrameKindAndDepth)
{
    struct Case
    {
        const char* name;
        ScanSettings settings;
        QStringList testConf;
        QImage::Format format;
    };
    const Case cases[] = {
        {"line art", {300, QStringLiteral("Gray"), 1}, {}, QImage::Format_Grayscale8},
        {"16-bit gray", {300, QStringLiteral("Gray"), 16}, {}, QImage::Format_Grayscale8},
        {"colour", {300, QStringLiteral("Color"), 8}, {}, QImage::Format_RGB888},
        {"16-bit colour", {300, QStringLiteral("Color"), 16}, {}, QImage::Format_RGB888},
        {"three-pass colour",
         {300, QStringLiteral("Color"), 8},
         {QStringLiteral("three-pass true")},
         QImage::Format_RGB888},
        {"three-pass, other order",
         {300, QStringLiteral("Color"), 8},
         {QStringLiteral("three-pass true"), QStringLiteral("three-pass-order BGR")},
         QImage::Format_RGB888},
        {"non-blocking reads",
         {},
         {QStringLiteral("non-blocking true"), QStringLiteral("select-fd true")},
         QImage::Format_Grayscale8},
        {"small reads",
         {},
         {QStringLiteral("read-limit true"), QStringLiteral("read-limit-size 1000")},
         QImage::Format_Grayscale8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaneTestBackend::instance().configure(c.testConf);
        const Acquired acquired = SaneImageSource(c.settings).acquire(nullptr);
        ASSERT_TRUE(acquired) << acquired.error.toStdString();
        EXPECT_EQ(acquired.image.format(), c.format);
        expectGrid(acquired.image);
    }
}

TEST_F(SaneScanTest, HandScannerOfUnknownLengthGivesTheLinesSent)
{
    SaneTestBackend::instance().configure({QStringLiteral("hand-scanner true")});
    const Acquired acquired = SaneImageSource().acquire(nullptr);
    ASSERT_TRUE(acquired) << acquired.error.toStdString();
    EXPECT_GT(acquired.image.height(), 0);
    EXPECT_EQ(acquired.image.width(), 1299); // a hand scanner is 11 cm wide
}

TEST_F(SaneScanTest, UsesTheChosenScannerAndNoOther)
{
    ASSERT_TRUE(setChosenDevice(QStringLiteral("test:1")));
    EXPECT_EQ(chosenDevice(), QStringLiteral("test:1"));
    EXPECT_TRUE(SaneImageSource().acquire(nullptr));

    ASSERT_TRUE(setChosenDevice(QStringLiteral("test:7")));
    const Acquired acquired = SaneImageSource().acquire(nullptr);
    EXPECT_EQ(acquired.status, Acquired::Status::Failed);
    EXPECT_TRUE(acquired.error.contains(QStringLiteral("test:7"))) << acquired.error.toStdString();
}

TEST_F(SaneScanTest, NoScannerIsAFailureWithAReason)
{
    SaneTestBackend::instance().configure({}, false);
    const Acquired acquired = SaneImageSource().acquire(nullptr);
    EXPECT_EQ(acquired.status, Acquired::Status::Failed);
    EXPECT_EQ(acquired.error, QStringLiteral("No scanner was found."));
}

TEST_F(SaneScanTest, ScannerThatStopsSendingEndsTheScan)
{
    // Each line comes 0.2 s after the one before: far slower than the stall limit given here.
    SaneTestBackend::instance().configure({QStringLiteral("non-blocking true"), QStringLiteral("select-fd true"),
                                           QStringLiteral("test-picture \"Solid white\""),
                                           QStringLiteral("read-delay true"),
                                           QStringLiteral("read-delay-duration 200000")});
    ScanSettings settings;
    settings.stallTimeoutMs = 50;
    const Acquired acquired = SaneImageSource(settings).acquire(nullptr);
    EXPECT_EQ(acquired.status, Acquired::Status::Failed);
    EXPECT_EQ(acquired.error, QStringLiteral("The scanner stopped sending data."));
}

TEST_F(SaneScanTest, CancelInTheProgressWindowStopsTheListingOrASlowScan)
{
    // The progress window shows while the scanners are listed, and Cancel ends the wait there.
    SaneTestBackend::instance().held = true;
    EXPECT_EQ(cancelledOnce(SaneTestBackend::instance().listing), Acquired::Status::Cancelled);
    EXPECT_TRUE(SaneTestBackend::instance().listing);

    // Blocking reads of a line every 0.2 s: the window stays responsive between them.
    SaneTestBackend::instance().configure({QStringLiteral("test-picture \"Solid white\""),
                                           QStringLiteral("read-delay true"),
                                           QStringLiteral("read-delay-duration 200000")});
    Acquired nested;
    whenShown<QProgressDialog>([&](QProgressDialog* progress) {
        EXPECT_TRUE(progress->isModal());
        nested = SaneImageSource().acquire(nullptr); // one scan at a time
        progress->findChild<QPushButton*>()->click();
    });
    const Acquired acquired = SaneImageSource().acquire(nullptr);
    EXPECT_EQ(acquired.status, Acquired::Status::Cancelled);
    EXPECT_EQ(nested.status, Acquired::Status::Failed);
    EXPECT_EQ(nested.error, QStringLiteral("The scanner is busy with another scan."));

    // A read the device never answers: Cancel reaches it through sane_cancel.
    SaneTestBackend::instance().configure();
    SaneTestBackend::instance().stuck = true;
    EXPECT_EQ(cancelledOnce(SaneTestBackend::instance().reading), Acquired::Status::Cancelled);
    EXPECT_FALSE(SaneTestBackend::instance().stuck);

    // The device is free again afterwards.
    SaneTestBackend::instance().configure();
    EXPECT_TRUE(SaneImageSource().acquire(nullptr));
}

TEST_F(SaneScanTest, TheProgramsEndWaitsForTheScannerTwoSecondsAtMost)
{
    // A quit while the device listing stalls for 20 s.
    testing_support::ChildProcess listing(QStringLiteral("sane_child"), {});
    ASSERT_TRUE(listing.waitFor(QStringLiteral("listing")));
    QElapsedTimer sinceQuit;
    sinceQuit.start();
    EXPECT_TRUE(listing.finish());
    EXPECT_LT(sinceQuit.elapsed(), 3000);

    // After the application's exit every wait ends at once, without the answer.
    testing_support::ChildProcess exited(QStringLiteral("sane_child"), {QStringLiteral("exit")});
    EXPECT_TRUE(exited.waitFor(QStringLiteral("failed The scanner library did not answer.")));
    EXPECT_TRUE(exited.finish());
}

} // namespace
