#include "framework/core/paths/PrivateFiles.h"

#include "tests/support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

int ModeOf(const QString& path)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

} // namespace

TEST(PrivateFiles, MakesEveryFolderBelowTheBaseOwnerOnly)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString base = root.filePath("base");
    // An existing folder with open rights is closed too; the base itself keeps its rights.
    ASSERT_TRUE(QDir().mkpath(base + "/org"));
    ASSERT_TRUE(QFile::setPermissions(base + "/org",
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
            | QFileDevice::ExeOther));
    const int baseMode = ModeOf(base);

    EXPECT_TRUE(MakePrivateFolder(base, "org/app/logs"));
    EXPECT_EQ(ModeOf(base + "/org"), 0700);
    EXPECT_EQ(ModeOf(base + "/org/app"), 0700);
    EXPECT_EQ(ModeOf(base + "/org/app/logs"), 0700);
    EXPECT_EQ(ModeOf(base), baseMode);
    EXPECT_TRUE(MakePrivateFolder(base, "org/app/logs")) << "a second call finds them made";
}

// Whatever sits at a folder's name but a folder is refused: a link is never followed, so nothing is
// made in its target nor are the target's rights changed, wherever in the path it was planted.
TEST(PrivateFiles, RefusesWhatIsNotAFolderAtAFoldersName)
{
    struct Case
    {
        const char* mWhat;
        const char* mPlantedAt; // below the base
        bool mLink; // else a plain file
        const char* mRelative;
    };
    const Case cases[] = {
        { "a link at the last folder", "org/app", true, "org/app" },
        { "a link at a folder in the middle", "org", true, "org/app/logs" },
        { "a link at the only folder", "org", true, "org" },
        { "a file at the last folder", "org/app", false, "org/app" },
    };
    for (const Case& test : cases) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString base = root.filePath("base");
        const QString target = root.filePath("elsewhere");
        ASSERT_TRUE(QDir().mkpath(target));
        ASSERT_TRUE(QFile::setPermissions(target,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                | QFileDevice::ExeOther));
        const QString planted = base + "/" + test.mPlantedAt;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(planted).path()));
        if (test.mLink) {
            ASSERT_TRUE(QFile::link(target, planted));
        } else {
            QFile file(planted);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }

        LogCapture log;
        EXPECT_FALSE(MakePrivateFolder(base, test.mRelative)) << test.mWhat;
        EXPECT_TRUE(log.Contains("MakePrivateFolder")) << test.mWhat;
        EXPECT_EQ(ModeOf(target), 0705) << test.mWhat;
        EXPECT_TRUE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty()) << test.mWhat;
        EXPECT_EQ(QFileInfo(planted).isSymLink(), test.mLink) << test.mWhat << ": left as it was";
    }
}
