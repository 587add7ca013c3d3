/*
 * Swaps two of the application's folders for the test data and back again. Use() remembers the
 * current folders before it overwrites them, so it must run before Restore(), which would
 * otherwise set empty paths. Both work through Point(), which a test can also call alone to try a
 * folder of its own.
 */
#pragma once
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"
#include "framework/core/settings/ZSettings.h"

#include <QDir>
#include <QStringList>

// The index files of the test data as the program's entry-button and quick-start folders while the
// case runs; the start-screen settings the case wrote are taken back at its end.
class StartScreenFolders
{
public:
    static QString FixtureRoot()
    {
        return qEnvironmentVariable("VELMARIN_SOURCE_DIR")
            + QStringLiteral("/tests/CrossPlatform/workbook/startscreen/");
    }
    void Use(const QString& root = FixtureRoot())
    {
        ApplicationPaths& paths = GetApplicationPaths();
        mEntryButtons = paths.GetFolder(ApplicationPaths::EntryButtons);
        mQuickStarts = paths.GetFolder(ApplicationPaths::QuickStarts);
        Point(ApplicationPaths::EntryButtons, root + QStringLiteral("Resources/Templates/EntryButtons/"));
        Point(ApplicationPaths::QuickStarts, root + QStringLiteral("Resources/Templates/QuickStart/"));
    }
    void Restore()
    {
        Point(ApplicationPaths::EntryButtons, mEntryButtons);
        Point(ApplicationPaths::QuickStarts, mQuickStarts);
        ZSettings settings;
        // The keys are removed rather than set to earlier values, so the next case starts from the
        // defaults.
        for (const char* key : { "WorkbookEntryButtonMode", "RecentFilesVisible", "RecentFileCount",
                 "RecentFiles", "AreTemplatesVisible", "DeviceTemplatesVisible", "TableGraphVisible",
                 "GraphDigits", "TwoLargeDigits", "TextGraph", "TwoDisplays", "OneSmallOneLarge",
                 "TwoSmallOneLarge", "FourDisplays" })
            settings.remove(QString::fromLatin1(key));
    }
    static void Point(ApplicationPaths::Folder folder, const QString& path)
    {
        ApplicationPaths& paths = GetApplicationPaths();
        // The folder is stored relative to the program: from /opt/app, /src/data/ becomes
        // ../../src/data. relativeFilePath() drops the closing slash, and it is added again
        // because file names are appended directly.
        paths.SetFolderBesideProgram(
            folder, QDir(paths.GetApplicationDirectory()).relativeFilePath(path) + "/");
    }

private:
    QString mEntryButtons;
    QString mQuickStarts;
};
