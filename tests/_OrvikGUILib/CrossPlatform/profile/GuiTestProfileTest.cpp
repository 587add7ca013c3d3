/*
 * Applies the program's identity inside a GUI test's environment, then reads the settings and
 * folders that result. The parent of HOME counts as the profile, and the paths checked must lie
 * below it.
 */
#include "framework/core/settings/ProgramIdentity.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/version/ProgramVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

// What the program would find if it started in a GUI test's profile.
TEST(GuiTestProfile, TheProgramFindsUpdateChecksOffItsVersionSeenAndEveryFolderInTheProfile)
{
    ApplyProgramIdentity(QCoreApplication::applicationDirPath());
    const QString home = QDir::cleanPath(qEnvironmentVariable("HOME"));
    ASSERT_FALSE(home.isEmpty());
    // cleanPath has dropped a trailing slash, with which path() would give HOME itself instead of
    // its parent.
    const QString profile = QFileInfo(home).path();

    const ZSettings user;
    // The added slash keeps a sibling folder from matching: /tmp/p10/x starts with /tmp/p1 but not
    // with /tmp/p1/.
    EXPECT_TRUE(user.fileName().startsWith(profile + "/")) << user.fileName().toStdString();
    EXPECT_FALSE(user.ReadBool(QStringLiteral("AutoCheckForUpdates"), true));
    EXPECT_EQ(user.ReadText(QStringLiteral("SoftwareVersion")), ProgramVersion.ToString());

    const ZSettings machine(QSettings::SystemScope);
    EXPECT_TRUE(machine.fileName().startsWith(profile + "/")) << machine.fileName().toStdString();
    EXPECT_TRUE(qEnvironmentVariable("XDG_CONFIG_DIRS").startsWith(profile + "/"));

    const QFileInfo runtime(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    EXPECT_TRUE(runtime.isDir());
    EXPECT_TRUE(runtime.filePath().startsWith(profile + "/"));
    // Masks out the owner's bits and expects none left: mode 0700 passes, 0750 does not.
    EXPECT_EQ(runtime.permissions()
            & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                | QFile::ExeOther),
        QFile::Permissions());
    // Temporary files go with the profile, whoever leaves them.
    EXPECT_TRUE(QDir::tempPath().startsWith(profile + "/")) << QDir::tempPath().toStdString();
    EXPECT_EQ(qEnvironmentVariable("LANG"), QStringLiteral("C.UTF-8"));
}
