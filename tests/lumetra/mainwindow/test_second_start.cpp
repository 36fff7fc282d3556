// One Lumetra per working directory: the built program started beside a running one.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTest>
#include <csignal>

#include "base/Cp1252.h"
#include "base/ProgramLock.h"
#include "entry/ManualEntryDialog.h"
#include "mainwindow/LumetraApp.h"
#include "support/AppWorkingDir.h"
#include "support/TempDir.h"
#include "ui/Dialogs.h"

using namespace lumetra;

namespace {

class SecondStartTest : public ::testing::Test {
protected:
    void SetUp() override { dir.mkdir("DATA"); }

    // The built program in the scratch folder, as a user's start would run it.
    std::unique_ptr<QProcess> start() {
        auto process = std::make_unique<QProcess>();
        process->setWorkingDirectory(fromCp1252(dir.path()));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process->setProcessEnvironment(env);
        process->start(LUMETRA_PROGRAM, {});
        EXPECT_TRUE(process->waitForStarted(10000));
        return process;
    }
    // A second start: ends by itself with status 1 and says why on stderr.
    void expectRefused(const char* when) {
        auto second = start();
        ASSERT_TRUE(second->waitForFinished(20000)) << when;
        EXPECT_EQ(second->exitStatus(), QProcess::NormalExit) << when;
        EXPECT_EQ(second->exitCode(), 1) << when;
        // Qt may warn on stderr too; the refusal is a line of its own.
        const QStringList lines = QString::fromUtf8(second->readAllStandardError()).split('\n');
        EXPECT_TRUE(lines.contains(refusal())) << when << "\n" << lines.join('\n').toStdString();
    }
    QString refusal() const {
        return "Lumetra läuft bereits im Arbeitsverzeichnis " + fromCp1252(dir.path()) +
               "; dieser zweite Start wird beendet.";
    }
    QString lockPath() const { return fromCp1252(dir.file(ProgramLock::kLumetra)); }
    qint64 lockPid() const {
        QLockFile reader(lockPath());
        qint64 pid = 0;
        QString host, app;
        return reader.getLockInfo(&pid, &host, &app) ? pid : 0;
    }
    bool waitForLockOf(qint64 pid) const {
        return QTest::qWaitFor([&] { return lockPid() == pid; }, 10000);
    }
    static void kill(QProcess& process) {
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
        process.waitForFinished(10000);
    }

    test::TempDir dir;
};

TEST_F(SecondStartTest, ASecondStartEndsWithoutTouchingTheFirstOnesDays) {
    test::AppWorkingDir enter{dir};
    LumetraApp first;
    ASSERT_TRUE(first.start());
    EXPECT_EQ(lockPid(), QCoreApplication::applicationPid());
    ManualEntry& entry = first.manualEntry()->logic();
    EntryFields day{"18.05.2024", "12,5"};
    entry.add(day);

    expectRefused("while the first runs");
    day = {"19.05.2024", "7"};
    entry.add(day);
    EXPECT_EQ(dir.read("DATA/DATEN.DAT"), "20240518;18.05.2024;12,5\r\n20240519;19.05.2024;7\r\n");
    EXPECT_EQ(dir.read(".lumetra.lock").find("DATEN"), std::string::npos);
    EXPECT_TRUE(ui::Dialogs::shownMessages().isEmpty());

    // In one process too: the second app reports through its box and makes no window.
    LumetraApp second;
    EXPECT_FALSE(second.start());
    EXPECT_EQ(second.mainWindow(), nullptr);
    ASSERT_EQ(ui::Dialogs::shownMessages().size(), 1);
    EXPECT_EQ(ui::Dialogs::shownMessages().front().text.toStdString(), refusal().toStdString());
}

TEST_F(SecondStartTest, TheLockOutlivesItsAgeButNotItsProcess) {
    auto first = start();
    ASSERT_TRUE(waitForLockOf(first->processId()));
    expectRefused("while the first runs");

    // A minute later the program still runs: its lock still holds.
    QFile lock(lockPath());
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        lock.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    lock.close();
    expectRefused("a minute later");

    // Killed, the program leaves its lock behind; the next start takes it over.
    kill(*first);
    auto next = start();
    EXPECT_TRUE(waitForLockOf(next->processId()));
    EXPECT_FALSE(next->waitForFinished(1000));
    EXPECT_EQ(next->state(), QProcess::Running);
    kill(*next);
}

}  // namespace
