#include "framework/core/paths/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A process number that no process holds: one of a child that has ended.
qint64 EndedProcessId()
{
    QProcess process;
    process.start("true", QStringList());
    process.waitForFinished();
    return process.processId() != 0 ? process.processId() : 999999;
}

class StagingFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mStaging.isValid() && mOutside.isValid());
        SetStagingDir(QDir(mStaging.path()));
    }

    QTemporaryDir mStaging;
    QTemporaryDir mOutside;
};

} // namespace

TEST(ProgramPaths, ContentKindsNameTheirSubFolders)
{
    struct Case
    {
        int kind;
        const char* name;
    };
    const Case cases[] = { { 1, "images" }, { 2, "data" }, { 3, "videos" }, { 4, "sprites" }, { 0, "" },
        { 5, "" }, { -1, "" } };
    for (const Case& c : cases) {
        EXPECT_EQ(GetContentFolderName(c.kind), QString(c.name)) << c.kind;
        EXPECT_EQ(BuildContentPath(c.kind, "f.tmp"), QString(c.name) + QDir::separator() + "f.tmp") << c.kind;
    }
}

TEST_F(StagingFolderTest, StoredPathsResolveOnlyInsideTheStagingFolder)
{
    EXPECT_EQ(AbsoluteFilePath("data\\Z_1_1.tmp"), mStaging.path() + "/data/Z_1_1.tmp");
    EXPECT_EQ(
        AbsoluteFilePath(BuildContentPath(ContentData, "Z_1_1.tmp")), mStaging.path() + "/data/Z_1_1.tmp");
    for (const char* refused : { "..\\x.tmp", "/etc/passwd", "C:\\x", "data/../../x" }) {
        EXPECT_TRUE(AbsoluteFilePath(refused).isEmpty()) << refused;
    }
    EXPECT_EQ(GetContentFolder(ContentVideos).absolutePath(), mStaging.path() + "/videos");
    EXPECT_EQ(GetContentFolder(ContentRoot).absolutePath(), mStaging.path());
}

TEST_F(StagingFolderTest, ClearFolderRemovesEverythingBelowWithoutFollowingLinks)
{
    CreateStagingSubfolders();
    for (const char* sub : { "data", "images", "videos", "sprites" }) {
        EXPECT_TRUE(QFileInfo(mStaging.filePath(sub)).isDir()) << sub;
    }
    QDir(mStaging.path()).mkpath("images/deep/deeper");
    WriteFile(mStaging.filePath("images/deep/deeper/a.png"));
    WriteFile(mStaging.filePath("data/.hidden"));
    WriteFile(mStaging.filePath("main.xml"));
    WriteFile(mOutside.filePath("keep.txt"));
    ASSERT_TRUE(QFile::link(mOutside.path(), mStaging.filePath("data/outsideFolder")));
    ASSERT_TRUE(QFile::link(mOutside.filePath("keep.txt"), mStaging.filePath("outsideFile")));

    EXPECT_TRUE(ClearFolder(mStaging.path()));

    EXPECT_TRUE(QDir(mStaging.path()).exists());
    EXPECT_TRUE(QDir(mStaging.path())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                    .isEmpty());
    EXPECT_TRUE(QFileInfo::exists(mOutside.filePath("keep.txt")));
}

TEST_F(StagingFolderTest, ClearFolderRefusesFoldersOutsideTheStagingFolder)
{
    WriteFile(mOutside.filePath("keep.txt"));
    QDir(mStaging.path()).mkdir("images");
    ASSERT_TRUE(QFile::link(mOutside.path(), mStaging.filePath("images/link")));

    EXPECT_FALSE(ClearFolder(mOutside.path()));
    EXPECT_FALSE(ClearFolder(mStaging.filePath("..")));
    EXPECT_FALSE(ClearFolder(mStaging.filePath("images/link")));
    EXPECT_TRUE(QFileInfo::exists(mOutside.filePath("keep.txt")));
    EXPECT_TRUE(ClearFolder(mStaging.filePath("images")));
}

TEST(ProgramPaths, StagingFolderIsPrivateAndStaleFoldersOfEndedProcessesGo)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString programFolder
        = base.path() + "/Orvik Durozidozo-" + QString::number(::geteuid()) + "/Velmarin";
    ASSERT_TRUE(QDir().mkpath(programFolder));
    ::chmod(QFile::encodeName(base.path() + "/Orvik Durozidozo-" + QString::number(::geteuid())).constData(),
        0777);

    QTemporaryDir outside;
    WriteFile(outside.filePath("keep.txt"));
    const QString stale = programFolder + "/Experiment_" + QString::number(EndedProcessId());
    const QString running = programFolder + "/Experiment_1";
    QDir().mkpath(stale + "/data");
    QDir().mkpath(running);
    WriteFile(stale + "/data/Z_1_1.tmp");
    ASSERT_TRUE(QFile::link(outside.path(), stale + "/data/outside"));

    ASSERT_TRUE(MakeStagingFolder(base.path()));

    const QString own = programFolder + "/Experiment_" + QString::number(QCoreApplication::applicationPid());
    EXPECT_EQ(GetContentFolder(ContentRoot).absolutePath(), own);
    EXPECT_TRUE(QFileInfo(own).isDir());
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(running));
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("keep.txt")));
    struct stat status;
    ASSERT_EQ(
        ::stat(
            QFile::encodeName(base.path() + "/Orvik Durozidozo-" + QString::number(::geteuid())).constData(),
            &status),
        0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // A second start of the same process number replaces the folder instead of reusing its content.
    WriteFile(own + "/left.tmp");
    ASSERT_TRUE(MakeStagingFolder(base.path()));
    EXPECT_FALSE(QFileInfo::exists(own + "/left.tmp"));

    WriteFile(own + "/main.xml");
    EXPECT_TRUE(ResetStagingFolder());
    EXPECT_EQ(QDir(own).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
        QStringList({ "data", "images", "sprites", "videos" }));
    EXPECT_TRUE(RemoveStagingFolder());
    EXPECT_FALSE(QFileInfo::exists(own));
    // A staging folder deleted from outside is neither cleared nor refilled.
    EXPECT_FALSE(ResetStagingFolder());
    EXPECT_FALSE(QFileInfo::exists(own));
}

TEST(ProgramPaths, StagingFolderIsNotMadeUnderAForeignOrLinkedParent)
{
    QTemporaryDir base;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(base.isValid() && elsewhere.isValid());
    const QString userFolder = base.path() + "/Orvik Durozidozo-" + QString::number(::geteuid());
    ASSERT_TRUE(QFile::link(elsewhere.path(), userFolder));
    EXPECT_FALSE(MakeStagingFolder(base.path()));
    EXPECT_TRUE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    if (::geteuid() == 0) {
        QFile::remove(userFolder);
        ASSERT_TRUE(QDir().mkdir(userFolder));
        ASSERT_EQ(::chown(QFile::encodeName(userFolder).constData(), 65534, 65534), 0);
        EXPECT_FALSE(MakeStagingFolder(base.path()));
    }
}

namespace {

// What the holding process is told by the case that starts it.
const char* const ChildBaseVariable = "VELMARIN_STAGING_CHILD_BASE";

QString ProgramFolderIn(const QString& base)
{
    return base + "/Orvik Durozidozo-" + QString::number(::geteuid()) + "/Velmarin";
}

} // namespace

// A program in a process of its own, started by the case below: it makes its staging folder, says so
// and waits to be killed.
TEST(ProgramPathsChild, DISABLED_HoldsItsStagingFolderUntilKilled)
{
    const QString base = qEnvironmentVariable(ChildBaseVariable);
    ASSERT_FALSE(base.isEmpty());
    ASSERT_TRUE(MakeStagingFolder(base));
    WriteFile(base + "/ready", GetContentFolder(ContentRoot).absolutePath().toUtf8());
    // The kill comes now; a case that never sends it has the alarm end this process.
    ::alarm(120);
    ::pause();
    ADD_FAILURE() << "the process was never killed";
}

// A program that runs keeps its folder, even where another start finds it; killed, it leaves it, and the
// next start removes it. The lock beside a folder tells, not the process number alone: a folder whose
// number a running process holds now (as after the number came round again) goes when no process holds
// its lock, and a lock file a removal left goes too.
TEST(ProgramPaths, AStagingFolderStaysWhileItsProgramRunsAndGoesAtTheStartAfterItWasKilled)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildBaseVariable), base.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QFileInfo("/proc/self/exe").canonicalFilePath(),
        { "--gtest_also_run_disabled_tests",
            "--gtest_filter=ProgramPathsChild.DISABLED_HoldsItsStagingFolderUntilKilled" });
    ASSERT_TRUE(child.waitForStarted(5000));
    QFile ready(base.filePath("ready"));
    for (int tries = 0; tries < 300 && !ready.exists() && child.state() == QProcess::Running; ++tries)
        child.waitForFinished(100);
    ASSERT_TRUE(ready.open(QIODevice::ReadOnly)) << "the child made no staging folder";
    const QString childFolder = QString::fromUtf8(ready.readAll());
    ASSERT_TRUE(QFileInfo(childFolder).isDir());
    WriteFile(childFolder + "/main.xml");

    // Folders of processes that no longer run, left by a version before the lock or by a crash.
    const QString programFolder = ProgramFolderIn(base.path());
    const QString reused = programFolder + "/Experiment_1";
    QDir().mkpath(reused + "/data");
    WriteFile(reused + ".lock", "");
    const QString lonelyLock = programFolder + "/Experiment_" + QString::number(EndedProcessId()) + ".lock";
    WriteFile(lonelyLock, "");

    ASSERT_TRUE(MakeStagingFolder(base.path()));
    EXPECT_TRUE(QFileInfo::exists(childFolder + "/main.xml")) << "the running program's folder went";
    EXPECT_FALSE(QFileInfo::exists(reused)) << "a folder nobody holds stayed for its process number";
    EXPECT_FALSE(QFileInfo::exists(reused + ".lock"));
    EXPECT_FALSE(QFileInfo::exists(lonelyLock));

    ASSERT_TRUE(child.state() == QProcess::Running);
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(5000));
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
