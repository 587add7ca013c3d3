/*
 * Builds main windows over a chosen resource folder and checks that what they show in tool bar and
 * menus has a picture that can be drawn. The resource folder and the icon theme belong to the
 * whole process, so the fixture notes both before a test and puts them back afterwards. A test
 * sets up theme and folder first and opens the window last, because the icons are looked at as
 * soon as the window exists.
 */
#include "tests/CrossPlatform/app/window/MainWindowHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/ui/ProgramPictures.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/MainWindow.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Asks for drawn pixels rather than for a non-null icon, because a QIcon can be non-null and still
// have nothing to draw.
bool ShowsPictureAt24(const QIcon& icon)
{
    return !icon.pixmap(24, 24).isNull();
}

// A main window over the resource folder given (the one beside the test programs by default).
class MainWindowPicturesTest : public ::testing::Test, protected MainWindowHarness
{
protected:
    void SetUp() override
    {
        StartServices();
        // Noted before a test changes anything; otherwise TearDown would put back the test's own
        // folder and theme.
        mPreviousResources = GetBaseDir();
        mPreviousTheme = QIcon::themeName();
    }
    void TearDown() override
    {
        Stop();
        SetResourceDir(mPreviousResources);
        QIcon::setThemeName(mPreviousTheme);
    }
    void OpenWindow(
        const QString& resources = QCoreApplication::applicationDirPath() + QStringLiteral("/Resources"))
    {
        // The folder has to be set before the constructor runs, since nothing here loads the
        // pictures again later.
        SetResourceDir(QDir(resources));
        mWindow = std::make_unique<MainWindow>();
    }
    // Searches all levels below the window and gives null when no action has the name, so callers
    // that loop over names check the result first.
    QAction* Named(const char* name) const { return mWindow->findChild<QAction*>(QString::fromLatin1(name)); }

    QDir mPreviousResources;
    QString mPreviousTheme;
};

TEST_F(MainWindowPicturesTest, EveryToolBarActionAndEveryMenuEntryWithAPictureShowsIt)
{
    OpenWindow();
    for (QAction* action : mWindow->GetMainToolBar()->actions()) {
        if (action->isSeparator())
            continue;
        // A widget action shows its widget and not its own icon, so the buttons inside are checked
        // instead.
        if (auto* frame = qobject_cast<QWidgetAction*>(action)) {
            // The journal's buttons at the tool bar's end.
            const QList<QToolButton*> buttons = frame->defaultWidget()->findChildren<QToolButton*>();
            EXPECT_EQ(buttons.size(), 2);
            for (const QToolButton* button : buttons)
                EXPECT_TRUE(ShowsPictureAt24(button->icon())) << qPrintable(button->objectName());
            continue;
        }
        EXPECT_TRUE(ShowsPictureAt24(action->icon()))
            << qPrintable(action->objectName() + QLatin1Char(' ') + action->text());
    }

    // The entries the menus show with a picture: by object name, the workbook's by text.
    const QStringList pictured { "mActionNewExperiment", "mActionOpenExperiment", "mActionSave",
        "mActionPageSetup", "mActionPrintPreview", "mActionPrint", "mActionExit", "mActionUndo",
        "mActionRedo", "mActionCut", "mActionCopy", "mActionPaste", "mActionJournal",
        ZResourceManager::GetString(10900), ZResourceManager::GetString(10944),
        ZResourceManager::GetString(10945), ZResourceManager::GetString(10913),
        ZResourceManager::GetString(10916) };
    QStringList found;
    for (QAction* top : mWindow->GetMenuBar()->actions()) {
        for (QAction* entry : top->menu()->actions()) {
            // An entry whose object name is not listed falls back to its text, which is how the
            // five workbook entries are matched; one that matches neither way is passed over.
            const QString key = pictured.contains(entry->objectName()) ? entry->objectName() : entry->text();
            if (!pictured.contains(key))
                continue;
            found << key;
            EXPECT_TRUE(ShowsPictureAt24(entry->icon())) << qPrintable(key);
        }
    }
    // Both lists are sorted, so the order of the menus does not matter, but an entry that is
    // absent or found twice still fails the comparison.
    found.sort();
    QStringList expected = pictured;
    expected.sort();
    EXPECT_EQ(found, expected);
    // The snapshot entry shares its object name with a mode of the journal menu.
    EXPECT_TRUE(ShowsPictureAt24(mWindow->GetMainToolBar()->findChild<QToolButton*>("TakeSnapShot")->icon()));
    EXPECT_TRUE(ShowsPictureAt24(Named("mActionClearRecentFiles")->icon()));
}

TEST_F(MainWindowPicturesTest, WithoutIconThemeTheGenericActionsShowTheProgramsPictures)
{
    // Both calls come before the window is built, so its actions get their icons while no theme is
    // named.
    QIcon::setThemeName(QString());
    ZImageIcon::UseFallbackIconTheme();
    OpenWindow();
    for (const char* name :
        { "mActionNewExperiment", "mActionOpenExperiment", "mActionSave", "mActionPageSetup",
            "mActionPrintPreview", "mActionPrint", "mActionClearRecentFiles", "mActionExit", "mActionUndo",
            "mActionRedo", "mActionCut", "mActionCopy", "mActionPaste", "mActionDelete" }) {
        QAction* action = Named(name);
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(ShowsPictureAt24(action->icon())) << name;
    }
}

TEST_F(MainWindowPicturesTest, ADamagedPictureGivesATextButtonAndOneLogLineNamingTheFile)
{
    QTemporaryDir resources;
    ASSERT_TRUE(resources.isValid());
    ASSERT_TRUE(QDir(resources.path()).mkpath(QStringLiteral("Images")));
    // This is the one file in the temporary folder, so the log is later searched by its name and
    // not for warnings in general.
    const QString damaged = resources.filePath(QStringLiteral("Images/file_SaveExperiment.ico"));
    ASSERT_TRUE(WriteDamagedPicture(damaged));
    QIcon::setThemeName(QString());

    // The capture starts before the window opens, so a warning given during construction is
    // counted; a second line for the same file would fail the test too.
    LogCapture log;
    OpenWindow(resources.path());
    auto* button
        = qobject_cast<QToolButton*>(mWindow->GetMainToolBar()->widgetForAction(Named("mActionSave")));
    ASSERT_NE(button, nullptr);
    // A tool button without icon is a text button (see ZImageIconTest).
    EXPECT_TRUE(button->icon().isNull());
    EXPECT_FALSE(button->text().isEmpty());
    EXPECT_EQ(log.Count(QtWarningMsg, QStringLiteral("file_SaveExperiment.ico")), 1);
}

} // namespace
