/*
 * Checks how content kinds map to sub-folders, how stored paths resolve inside the staging folder,
 * and how that folder is made, cleared, reset and removed. The staging folder is state of the
 * whole process: the fixture points it at a temporary folder before each of its tests, while the
 * plain tests that need one call MakeStagingFolder with a base of their own. Links that lead to a
 * second temporary folder show whether a deletion or a creation escapes.
 */
#include "framework/core/paths/ProgramPaths.h"

#include "tests/support/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives each test a fresh staging folder and a separate folder outside it, which serves as the
// forbidden target. Both are deleted with the fixture.
class StagingFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works on a folder that
        // could not be made.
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
    // Kinds outside 1 to 4, zero and negative ones included, have an empty name.
    const Case cases[] = { { 1, "images" }, { 2, "data" }, { 3, "videos" }, { 4, "sprites" }, { 0, "" },
        { 5, "" }, { -1, "" } };
    for (const Case& c : cases) {
        EXPECT_EQ(GetContentFolderName(c.kind), QString(c.name)) << c.kind;
        // With an empty name the path still gets its separator, so kind 5 gives "/f.tmp" on Linux.
        EXPECT_EQ(BuildContentPath(c.kind, "f.tmp"), QString(c.name) + QDir::separator() + "f.tmp") << c.kind;
    }
}

TEST_F(StagingFolderTest, StoredPathsResolveOnlyInsideTheStagingFolder)
{
    // Stored paths may use backslashes; they must resolve to the same file as the form with
    // slashes.
    EXPECT_EQ(AbsoluteFilePath("data\\Z_1_1.tmp"), mStaging.path() + "/data/Z_1_1.tmp");
    EXPECT_EQ(
        AbsoluteFilePath(BuildContentPath(ContentData, "Z_1_1.tmp")), mStaging.path() + "/data/Z_1_1.tmp");
    // Refusal is an empty string, not a path cut back to the folder. The last entry starts inside
    // "data" but climbs one level more than it went down.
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
    WriteTestFile(mStaging.filePath("images/deep/deeper/a.png"));
    // A hidden file is missing from a default directory listing, so it shows that clearing looks
    // for such entries too.
    WriteTestFile(mStaging.filePath("data/.hidden"));
    WriteTestFile(mStaging.filePath("main.xml"));
    WriteTestFile(mOutside.filePath("keep.txt"));
    // One link to a folder and one to a file: both links must go, while keep.txt behind them must
    // stay.
    ASSERT_TRUE(QFile::link(mOutside.path(), mStaging.filePath("data/outsideFolder")));
    ASSERT_TRUE(QFile::link(mOutside.filePath("keep.txt"), mStaging.filePath("outsideFile")));

    EXPECT_TRUE(ClearFolder(mStaging.path()));

    EXPECT_TRUE(QDir(mStaging.path()).exists());
    // The folder itself survives, and the filter includes hidden and system entries so that a
    // leftover link or dot file would be noticed.
    EXPECT_TRUE(QDir(mStaging.path())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                    .isEmpty());
    EXPECT_TRUE(QFileInfo::exists(mOutside.filePath("keep.txt")));
}

TEST_F(StagingFolderTest, ClearFolderRefusesFoldersOutsideTheStagingFolder)
{
    WriteTestFile(mOutside.filePath("keep.txt"));
    QDir(mStaging.path()).mkdir("images");
    ASSERT_TRUE(QFile::link(mOutside.path(), mStaging.filePath("images/link")));

    EXPECT_FALSE(ClearFolder(mOutside.path()));
    // This path begins with the staging folder's own path yet means its parent, so comparing
    // prefixes alone would let it through.
    EXPECT_FALSE(ClearFolder(mStaging.filePath("..")));
    EXPECT_FALSE(ClearFolder(mStaging.filePath("images/link")));
    EXPECT_TRUE(QFileInfo::exists(mOutside.filePath("keep.txt")));
    // The folder that holds the link lies inside the staging folder and is no link itself, so
    // clearing it is allowed.
    EXPECT_TRUE(ClearFolder(mStaging.filePath("images")));
}

TEST(ProgramPaths, StagingFolderIsPrivateAndStaleFoldersOfEndedProcessesGo)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString programFolder
        = base.path() + "/Orvik Durozidozo-" + QString::number(::geteuid()) + "/Velmarin";
    // The per-user folder exists beforehand and is opened to everyone, so the mode check further
    // down shows that an existing folder is narrowed to 0700, not only a new one.
    ASSERT_TRUE(QDir().mkpath(programFolder));
    ::chmod(QFile::encodeName(base.path() + "/Orvik Durozidozo-" + QString::number(::geteuid())).constData(),
        0777);

    QTemporaryDir outside;
    WriteTestFile(outside.filePath("keep.txt"));
    const QString stale = programFolder + "/Experiment_" + QString::number(EndedProcessId());
    // Process 1 exists on a running Linux system, so its folder counts as in use and must be left
    // alone.
    const QString running = programFolder + "/Experiment_1";
    QDir().mkpath(stale + "/data");
    QDir().mkpath(running);
    WriteTestFile(stale + "/data/Z_1_1.tmp");
    // Removing the stale folder must delete this link without emptying the folder it leads to.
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
    WriteTestFile(own + "/left.tmp");
    ASSERT_TRUE(MakeStagingFolder(base.path()));
    EXPECT_FALSE(QFileInfo::exists(own + "/left.tmp"));

    WriteTestFile(own + "/main.xml");
    EXPECT_TRUE(ResetStagingFolder());
    // The reset drops main.xml and makes the four content folders again; sorting by name gives the
    // list a fixed order.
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
    // The per-user folder's name is taken by a link. Nothing may be created through it, so its
    // target has to stay empty.
    ASSERT_TRUE(QFile::link(elsewhere.path(), userFolder));
    EXPECT_FALSE(MakeStagingFolder(base.path()));
    EXPECT_TRUE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // Giving a folder to another owner needs root, so this half runs only then. The link is
    // removed first because mkdir would fail on a name already taken.
    if (::geteuid() == 0) {
        QFile::remove(userFolder);
        ASSERT_TRUE(QDir().mkdir(userFolder));
        ASSERT_EQ(::chown(QFile::encodeName(userFolder).constData(), 65534, 65534), 0);
        EXPECT_FALSE(MakeStagingFolder(base.path()));
    }
}
