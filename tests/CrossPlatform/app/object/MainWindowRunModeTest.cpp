/*
 * Runs three start configurations through a real main window and checks its menu bar, first
 * toolbar action and update entry. Each case writes the update switch to the system-wide settings,
 * constructs the application, then builds and inspects a window, so the settings must be in place
 * before the application exists.
 */
#include "tests/CrossPlatform/app/object/AppUnderTest.h"

#include "CrossPlatform/app/MainWindow.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/settings/ProgramIdentity.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QToolBar>

namespace {

// The installation-wide store where updates are switched off.
QSettings InstallationSettings()
{
    // QSettings cannot be copied, so this return relies on guaranteed elision; each caller's
    // temporary writes its changes out when destroyed at the end of the statement.
    return QSettings(QSettings::IniFormat, QSettings::SystemScope, ProgramIdentity::OrganisationName,
        ProgramIdentity::SettingsName);
}

TEST(MainWindowRunModeTest, RunModeAndDisabledUpdatesShapeTheMenus)
{
    const struct
    {
        const char* mName;
        QStringList mArguments;
        bool mUpdatesDisabled;
        bool mMenuBar;
        const char* mFirstTool;
        bool mUpdateEntry;
    } cases[] = {
        { "normal", {}, false, true, "mActionNewExperiment", true },
        { "run mode", { QStringLiteral("RunMode") }, false, false, "mActionExit", true },
        { "updates disabled", {}, true, true, "mActionNewExperiment", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        InstallationSettings().setValue(
            QStringLiteral("Application/DisableSoftwareUpdates"), c.mUpdatesDisabled);
        AppUnderTest app(c.mArguments);
        // Removes the whole Application group before the window exists, so a disabled switch can
        // reach the window only through what the application read while being constructed.
        InstallationSettings().remove(QStringLiteral("Application"));
        ZUndoStack::Initialize(true);
        QFile::remove(MainWindow::InstanceLockPath());
        {
            MainWindow window;
            EXPECT_EQ(window.GetMenuBar() != nullptr, c.mMenuBar);
            EXPECT_EQ(window.findChild<QMenuBar*>(QStringLiteral("mMainMenuBar")) != nullptr, c.mMenuBar);
            const QList<QAction*> tools = window.GetMainToolBar()->actions();
            EXPECT_EQ(tools.first()->objectName(), QString::fromLatin1(c.mFirstTool));
            EXPECT_EQ(window.GetCheckForUpdatesAction() != nullptr, c.mUpdateEntry);
            if (c.mMenuBar) {
                QMenu* help = window.GetMenuBar()->actions().last()->menu();
                // Help, separator, [check, separator,] about, what's new.
                EXPECT_EQ(help->actions().size(), c.mUpdateEntry ? 6 : 4);
            } else {
                EXPECT_TRUE(tools.at(1)->isSeparator());
            }
        }
        // The inner block has already destroyed the window, so the undo stack outlives it and the
        // next case initializes a new one.
        ZUndoStack::DestroyInstance();
    }
}

} // namespace
