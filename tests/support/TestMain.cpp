// Entry point of every test program: GoogleTest with an application object, so code that needs an
// event loop or a QObject thread affinity works as it does in the program. Programs that test the
// application object itself make it in each case instead.
#ifdef VELMARIN_TEST_GUI
#include "framework/core/settings/ProgramIdentity.h"
#include "framework/core/version/ProgramVersion.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Points HOME, the XDG folders and the temporary folder into the profile; the runtime folder is the
// owner's alone, as the session's is. What a case leaves in the temporary folder goes with the profile,
// also when it was made by a process that never ran its destructors: a death test's fresh process, a
// program a case started and stopped.
bool MakeProfileFolders(const QString& root)
{
    const char* folders[][2] = { { "HOME", "home" }, { "XDG_CONFIG_HOME", "config" },
        { "XDG_DATA_HOME", "data" }, { "XDG_CACHE_HOME", "cache" }, { "XDG_STATE_HOME", "state" },
        { "XDG_RUNTIME_DIR", "runtime" }, { "XDG_CONFIG_DIRS", "system" }, { "TMPDIR", "tmp" } };
    for (const auto& folder : folders) {
        const QString path = root + QLatin1Char('/') + QLatin1String(folder[1]);
        if (!QDir().mkpath(path))
            return false;
        qputenv(folder[0], QFile::encodeName(path));
    }
    return QFile::setPermissions(
        root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // All cases of a program run in one process, programs run side by side: each program gets a
    // profile of its own (home, settings, data, cache and runtime folders), removed when it ends, so no
    // test reads or writes the user's profile, the machine's settings or another program's.
    QTemporaryDir profile;
    if (!profile.isValid() || !MakeProfileFolders(profile.path())) {
        std::fprintf(stderr, "cannot make a temporary profile: %s\n", qPrintable(profile.errorString()));
        return 1;
    }
    // The machine-wide settings file follows XDG_CONFIG_DIRS for the standard paths, but Qt's settings
    // take their system folder from the build of Qt: both point into the profile, before anything
    // reads a setting, so neither reads nor the installer mode's writes reach the machine.
    QSettings::setPath(
        QSettings::IniFormat, QSettings::SystemScope, profile.path() + QStringLiteral("/system"));
#ifdef VELMARIN_TEST_GUI
    {
        // A program started in this profile finds automatic update checks off and its own version as
        // the last one seen: it checks for no update and opens no what's-new page.
        QSettings seeded(profile.path() + QStringLiteral("/config/") + ProgramIdentity::OrganisationName
                + QLatin1Char('/') + ProgramIdentity::SettingsName + QStringLiteral(".ini"),
            QSettings::IniFormat);
        seeded.setValue(QStringLiteral("AutoCheckForUpdates"), false);
        seeded.setValue(QStringLiteral("SoftwareVersion"), ProgramVersion.ToString());
        seeded.sync();
        if (seeded.status() != QSettings::NoError) {
            std::fprintf(stderr, "cannot seed the profile's settings: %s\n", qPrintable(seeded.fileName()));
            return 1;
        }
    }
#endif
#ifdef VELMARIN_TEST_OWN_APPLICATION
    // Each case makes the application object it tests, with its own arguments.
    return RUN_ALL_TESTS();
#else
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
#endif
}
