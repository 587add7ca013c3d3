#include "framework/core/paths/ProgramPaths.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/file.h>
#include <unistd.h>

// Programs started side by side, each in a process of its own, over the staging folders of one base.

namespace {

// What the program in a child process is told by the case that starts it: the base, and whether it
// waits for a line on its input before it makes its folder.
const char* const ChildBaseVariable = "VELMARIN_STAGING_CHILD_BASE";
const char* const ChildWaitsVariable = "VELMARIN_STAGING_CHILD_WAITS";

// This test program again, running the child case below.
class StagingChild
{
public:
    StagingChild(const QString& base, bool waits)
        : mBase(base)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ChildBaseVariable), base);
        if (waits)
            environment.insert(QString::fromLatin1(ChildWaitsVariable), "1");
        mProcess.setProcessEnvironment(environment);
        mProcess.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        mProcess.start(QFileInfo("/proc/self/exe").canonicalFilePath(),
            { "--gtest_also_run_disabled_tests",
                "--gtest_filter=StagingFolderChild.DISABLED_HoldsItsStagingFolderUntilKilled" });
    }
    ~StagingChild() { Kill(); }
    StagingChild(const StagingChild&) = delete;
    StagingChild& operator=(const StagingChild&) = delete;

    bool Started() { return mProcess.waitForStarted(5000); }
    qint64 ProcessId() const { return mProcess.processId(); }
    void Go()
    {
        mProcess.write("go\n");
        mProcess.waitForBytesWritten(5000);
    }
    // The folder the child made, once it says it made it; empty when it did not within the time.
    QString WaitForFolder()
    {
        QFile ready(mBase + "/ready");
        for (int tries = 0; tries < 300 && !ready.exists() && mProcess.state() == QProcess::Running; ++tries)
            mProcess.waitForFinished(100);
        return ready.open(QIODevice::ReadOnly) ? QString::fromUtf8(ready.readAll()) : QString();
    }
    // The log lines the child wrote while it made its folder.
    QString Said() const
    {
        QFile said(mBase + "/said");
        return said.open(QIODevice::ReadOnly) ? QString::fromUtf8(said.readAll()) : QString();
    }
    bool Running() const { return mProcess.state() == QProcess::Running; }
    bool Kill()
    {
        if (!Running())
            return true;
        ::kill(pid_t(mProcess.processId()), SIGKILL);
        return mProcess.waitForFinished(5000);
    }

private:
    QString mBase;
    QProcess mProcess;
};

} // namespace

// A program in a process of its own, started by the cases below: it makes its staging folder, says so
// and waits to be killed.
TEST(StagingFolderChild, DISABLED_HoldsItsStagingFolderUntilKilled)
{
    const QString base = qEnvironmentVariable(ChildBaseVariable);
    ASSERT_FALSE(base.isEmpty());
    // The kill comes at the end of the case that started it; one that never sends it has the alarm end
    // this process.
    ::alarm(120);
    if (qEnvironmentVariableIsSet(ChildWaitsVariable)) {
        std::string line;
        std::getline(std::cin, line);
    }
    {
        LogCapture log;
        ASSERT_TRUE(MakeStagingFolder(base));
        WriteTestFile(base + "/said", log.Lines().join('\n').toUtf8());
    }
    WriteTestFile(base + "/ready", GetContentFolder(ContentRoot).absolutePath().toUtf8());
    ::pause();
    ADD_FAILURE() << "the process was never killed";
}

// A program that runs keeps its folder, even where another start finds it; killed, it leaves it, and the
// next start removes it. The lock beside a folder tells, not the process number alone: a folder whose
// number a running process holds now (as after the number came round again) goes when no process holds
// its lock, and a lock file a removal left goes too.
TEST(StagingFolderOwners, AStagingFolderStaysWhileItsProgramRunsAndGoesAtTheStartAfterItWasKilled)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    StagingChild child(base.path(), false);
    ASSERT_TRUE(child.Started());
    const QString childFolder = child.WaitForFolder();
    ASSERT_FALSE(childFolder.isEmpty()) << "the child made no staging folder";
    ASSERT_TRUE(QFileInfo(childFolder).isDir());
    WriteTestFile(childFolder + "/main.xml");

    // Folders of processes that no longer run, left by a version before the lock or by a crash.
    const QString programFolder = ProgramFolderIn(base.path());
    const QString reused = programFolder + "/Experiment_1";
    QDir().mkpath(reused + "/data");
    WriteTestFile(reused + ".lock", "");
    const QString lonelyLock = programFolder + "/Experiment_" + QString::number(EndedProcessId()) + ".lock";
    WriteTestFile(lonelyLock, "");

    ASSERT_TRUE(MakeStagingFolder(base.path()));
    EXPECT_TRUE(QFileInfo::exists(childFolder + "/main.xml")) << "the running program's folder went";
    EXPECT_FALSE(QFileInfo::exists(reused)) << "a folder nobody holds stayed for its process number";
    EXPECT_FALSE(QFileInfo::exists(reused + ".lock"));
    EXPECT_FALSE(QFileInfo::exists(lonelyLock));

    ASSERT_TRUE(child.Running());
    ASSERT_TRUE(child.Kill());
    EXPECT_TRUE(QFileInfo::exists(childFolder)) << "a killed program cleans nothing up";
    ASSERT_TRUE(MakeStagingFolder(base.path()));
    EXPECT_FALSE(QFileInfo::exists(childFolder));
    EXPECT_FALSE(QFileInfo::exists(childFolder + ".lock"));

    // The program's own end removes its folder and its lock.
    const QString own = GetContentFolder(ContentRoot).absolutePath();
    EXPECT_TRUE(QFileInfo::exists(own + ".lock"));
    EXPECT_TRUE(RemoveStagingFolder());
    EXPECT_FALSE(QFileInfo::exists(own));
    EXPECT_FALSE(QFileInfo::exists(own + ".lock"));
}

// A program that cannot hold its folder's lock at its start (another process holds the lock file its
// number names) says so, and leaves no lock file that would tell a later start that the folder's owner
// ended: the next start keeps the running program's folder with its experiment's files, and removes it
// only once the program was killed.
TEST(StagingFolderOwners, AProgramThatCannotHoldItsLockKeepsItsFolderFromTheNextStart)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString programFolder = ProgramFolderIn(base.path());
    ASSERT_TRUE(QDir().mkpath(programFolder));
    StagingChild child(base.path(), true);
    ASSERT_TRUE(child.Started());
    const QString childFolder = programFolder + "/Experiment_" + QString::number(child.ProcessId());
    const QByteArray lockPath = QFile::encodeName(childFolder + ".lock");
    const int held = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    child.Go();
    ASSERT_EQ(child.WaitForFolder(), childFolder) << "the child made no staging folder";
    EXPECT_TRUE(child.Said().contains("cannot hold " + childFolder + ".lock")) << child.Said().toStdString();
    WriteTestFile(childFolder + "/main.xml");
    ::close(held);

    ASSERT_TRUE(MakeStagingFolder(base.path()));
    EXPECT_TRUE(QFileInfo::exists(childFolder + "/main.xml"))
        << "the next start removed a running program's folder";

    ASSERT_TRUE(child.Kill());
    ASSERT_TRUE(MakeStagingFolder(base.path()));
    EXPECT_FALSE(QFileInfo::exists(childFolder)) << "the folder of a program that ended stayed";
    EXPECT_TRUE(RemoveStagingFolder());
}
