// The rule for work that would start a road while another runs: ticks find Road::running() while
// any road runs, marked or not, and deferred work starts from the top-level event loop, in order,
// once nothing runs.
#include "platform/ui/Road.h"
#include "platform/vb/VbError.h"

#include "CaughtWarnings.h"
#include "ScriptedMessages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QTimer>

#include <glib.h>
#include <gtest/gtest.h>

#include <functional>

using ui::Road;

namespace {

QString g_ran;

// Deferred work that notes its letter when it runs.
void defer(char letter)
{
    Road::whenFree([letter] { g_ran += QLatin1Char(letter); });
}

using During = std::function<void()>;

// Runs `during` from the event loop that `exec` runs, then leaves it with `leave`.
void inLoop(const During& during, const std::function<void()>& exec, const std::function<void()>& leave)
{
    QTimer::singleShot(0, [&] {
        during();
        leave();
    });
    exec();
}

} // namespace

TEST(Road, DeferredWorkRunsFromTheEventLoopInOrderPastWorkThatRaises)
{
    testing_support::ScriptedMessages messages;
    const vb::Error error = vb::Error::runtime(vb::err::FileNotFound, QStringLiteral("Test"));
    g_ran.clear();
    defer('a');
    Road::whenFree([error] {
        g_ran += u'b';
        defer('d'); // behind the work deferred before
        throw error;
    });
    defer('c');
    EXPECT_TRUE(g_ran.isEmpty()) << "never inside the caller";
    messages.ok();
    QCoreApplication::processEvents();
    EXPECT_EQ(g_ran, QStringLiteral("abcd"));
    EXPECT_EQ(messages.texts(), QStringList{error.report()});
}

// Every kind of road, none but the first two marked by their callers: while it runs, a tick
// finds the program running and deferred work waits until it has ended, also in a wait run by
// hand inside it. In the loop Road::exec runs, a handler is no road, but a wait it runs by hand is.
TEST(Road, EveryNestedLoopAndHandRunWaitIsARoad)
{
    const struct
    {
        const char* road;
        std::function<void(const During&)> run;
        bool bRoad = true;
    } roads[] = {
        {"a marked road in a marked road",
         [](const During& during) {
             const Road outer;
             {
                 const Road inner;
                 during();
             }
             QCoreApplication::processEvents();
             EXPECT_TRUE(g_ran.isEmpty()) << "ran once the inner road ended, inside the outer one";
         }},
        {"a wait outside any road",
         [](const During& during) {
             const Road waiting;
             during();
         }},
        {"a modal dialog",
         [](const During& during) {
             QDialog dialog;
             inLoop(
                 during, [&] { dialog.exec(); }, [&] { dialog.accept(); });
         }},
        {"an event loop of its own, as a drag runs on X11",
         [](const During& during) {
             QEventLoop loop;
             inLoop(
                 during, [&] { loop.exec(); }, [&] { loop.quit(); });
         }},
        {"a GLib loop run by a handler, as the GTK theme's file and font dialogs run",
         [](const During& during) {
             QTimer::singleShot(0, [&] {
                 GMainLoop* loop = g_main_loop_new(nullptr, false);
                 QTimer::singleShot(0, [&] {
                     during();
                     g_main_loop_quit(loop);
                 });
                 g_main_loop_run(loop);
                 g_main_loop_unref(loop);
             });
             QCoreApplication::processEvents();
         }},
        {"the desktop's file dialog opened by a handler, GTK's own on an X server (the test's _x11 run)",
         [](const During& during) {
             const std::function<void()> whenUp = [&] {
                 auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                 if (!dialog)
                     return QTimer::singleShot(10, whenUp);
                 // GTK's chooser runs with no QEventLoop; Qt's own widget stands in for it off the screen.
                 EXPECT_EQ(dialog->testAttribute(Qt::WA_DontShowOnScreen), QGuiApplication::platformName() == "xcb");
                 during();
                 dialog->reject();
             };
             QTimer::singleShot(10, whenUp);
             QTimer::singleShot(0, [] { QFileDialog::getOpenFileName(nullptr, QStringLiteral("Open")); });
             QCoreApplication::processEvents();
             // GLib's loop ended without Qt's telling: a round passes before the program is free.
             QCoreApplication::processEvents();
         }},
        {"a main loop not run through Road::exec, which is nested in the top level and says so",
         [](const During& during) {
             const testing_support::CaughtWarnings warnings;
             inLoop(
                 during, [] { QCoreApplication::exec(); }, QCoreApplication::quit);
             EXPECT_TRUE(warnings.contains(QStringLiteral("1 deferred calls never ran")))
                 << warnings.messages().join(u'\n').toStdString();
         }},
        {"the top-level loop", [](const During& during) { inLoop(during, Road::exec, QCoreApplication::quit); }, false},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        g_ran.clear();
        bool bRunning = !r.bRoad;
        r.run([&] {
            bRunning = Road::running();
            defer('w');
            QCoreApplication::processEvents();
            EXPECT_TRUE(g_ran.isEmpty());
        });
        EXPECT_EQ(bRunning, r.bRoad);
        EXPECT_FALSE(Road::running());
        QCoreApplication::processEvents();
        EXPECT_EQ(g_ran, QStringLiteral("w"));
    }
}
