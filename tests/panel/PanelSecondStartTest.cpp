// The panel as a process of its own: a second start of the real program hands "/show" over and
// ends; the signal of a logout ends the panel through its own exit.
#include "PanelFixture.h"

#include "platform/ipc/SingleInstance.h"
#include "platform/ui/Screen.h"

#include "ChildProcess.h"
#include "PseudoTerminal.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

namespace {

using PanelSecondStartTest = PanelFixture;

TEST_F(PanelSecondStartTest, TheSecondStartHandsShowOverAndEndsWithoutTouchingAnything)
{
    const QString program = testing_support::binaryDir() + QStringLiteral("/bin/zephlorin");
    ASSERT_TRUE(QFileInfo::exists(program));
    install(QStringLiteral("Quorvane.exe"));
    const ipc::SingleInstance running(QStringLiteral("Zephlorin"));
    ASSERT_FALSE(running.prevInstance());
    start();
    ASSERT_FALSE(m_panel->isVisible());
    ASSERT_TRUE(m_panel->isServingCommandLines());
    QFile work(workFile(QStringLiteral("tmpsymbol.bmp")));
    ASSERT_TRUE(work.open(QIODevice::WriteOnly));
    work.close();
    const QDir workFolder = QFileInfo(work).dir();
    const QStringList workBefore = workFolder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QByteArray settingsBefore = settingsFile();

    QProcess second;
    second.setProgram(program);
    second.setArguments({QStringLiteral("/show")});
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start();
    // The test's event loop runs meanwhile: the panel answers the hand-over.
    ASSERT_TRUE(testing_support::waitUntil([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    EXPECT_EQ(m_panel->strCommandLines, (QStringList{QStringLiteral("/show"), QString()}));
    EXPECT_FALSE(m_panel->isVisible());
    advance(100);
    EXPECT_TRUE(m_panel->isVisible());
    EXPECT_EQ(settingsFile(), settingsBefore);
    EXPECT_EQ(workFolder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), workBefore);
}

TEST_F(PanelSecondStartTest, SigtermAfterAMoveStoresThePlaceAndTheCloseState)
{
    install(QStringLiteral("Quorvane.exe"));
    setSetting(QStringLiteral("App Info"), QStringLiteral("Window Close State"), QStringLiteral(" 1"));
    testing_support::ChildProcess panel(QStringLiteral("panel_process"),
                                        {QStringLiteral("300"), QStringLiteral("200")});
    ASSERT_TRUE(panel.waitFor(QStringLiteral("ready")));
    ASSERT_EQ(::kill(pid_t(panel.pid()), SIGTERM), 0);
    EXPECT_TRUE(panel.waitFor(QStringLiteral("ended"))) << "the program ends the ordinary way";
    EXPECT_EQ(setting(QStringLiteral("App Info"), QStringLiteral("Window Left")),
              u' ' + QString::number(ui::pixelsToTwipsX(300)));
    EXPECT_EQ(setting(QStringLiteral("App Info"), QStringLiteral("Window Top")),
              u' ' + QString::number(ui::pixelsToTwipsY(200)));
    EXPECT_EQ(setting(QStringLiteral("App Info"), QStringLiteral("Window Close State")), QStringLiteral(" 0"));
}

} // namespace
