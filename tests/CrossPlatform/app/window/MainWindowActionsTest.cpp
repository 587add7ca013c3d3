/*
 * Builds a main window for each test and drives it through its menus, tool bar and slots, then
 * compares action states, settings and page states with what is expected. The fixture starts the
 * harness services before it makes the window, and a test that will meet a question, dialog or
 * context menu gives mAsker the answer before it triggers the command. Actions are reached by menu
 * position, by object name or through a getter, so moving a menu entry can break tests that are
 * not about order. The undo stack and ZSettings are reached from outside the window, and the tests
 * use them directly to set up or read state.
 */
#include "tests/CrossPlatform/app/window/MainWindowHarness.h"
#include "tests/support/PrintQString.h"
#include "tests/support/app/TestDataImport.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/properties/ui/controllers/ZPropertyContextMenu.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/settings/ZSettings.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUndoCommand>
#include <QUrl>
#include <QWidgetAction>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Has no undo or redo effect of its own, since QUndoCommand's defaults only run child commands and
// it has none. Pushing one fills the undo stack without touching a workbook.
class NoteCommand : public QUndoCommand
{
public:
    NoteCommand() { setText(QStringLiteral("note")); }
};

// Receives the addresses the window opens in place of the browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public slots:
    // QDesktopServices calls this by the name given to setUrlHandler, so it must stay a slot
    // taking a single QUrl. Appending rather than overwriting lets a test see how often an address
    // was opened.
    void Open(const QUrl& url) { mUrls << url; }

public:
    QList<QUrl> mUrls;
};

// The TEST_F bodies are classes derived from this one, so protected inheritance is enough for them
// to use mWindow, mAsker and the harness helpers as their own.
class MainWindowActionsTest : public ::testing::Test, protected MainWindowHarness
{
protected:
    void SetUp() override
    {
        // The services come before the window so that its constructor already finds them started.
        StartServices();
        mWindow = std::make_unique<MainWindow>();
    }
    void TearDown() override { Stop(); }

    // The index is zero-based in the order of the titles: 0 File, 1 Edit, 2 Workbook, 3 Display, 4
    // Journal, 5 Help. It must lie within the bar, as at() does not accept one out of range.
    QMenu* TopMenu(int index) const { return mWindow->GetMenuBar()->actions().at(index)->menu(); }
    // A new workspace staged in base whose workbook edits its master page; null on failure.
    Workbook* WorkbookWithMasterPage(const QTemporaryDir& base)
    {
        // The staging folder must be there before its subfolders, and both before the workspace.
        // The caller owns base, whose destructor deletes the folder, so it has to be kept for as
        // long as the workbook is worked on.
        if (!MakeStagingFolder(base.path()))
            return nullptr;
        CreateStagingSubfolders();
        mWindow->NewWorkspace(1);
        Workbook* workbook = mWindow->GetWorkbook();
        if (workbook == nullptr)
            return nullptr;
        workbook->SetMasterPageEdit(true);
        // A negative index means there is no master page even after editing was turned on. Folding
        // that into null leaves callers a single check before they use the workbook.
        return workbook->GetMasterPageIndex() >= 0 ? workbook : nullptr;
    }
};

// Object names in order, the separators as "-" and submenus by their own object name.
QStringList Names(const QList<QAction*>& actions)
{
    QStringList names;
    for (QAction* action : actions) {
        // The kinds are tried from special to plain. An entry whose object name was not set gives
        // an empty string, which is what the "" in the expected lists stands for. A widget action
        // goes by the name of its default widget, which it must have.
        if (action->isSeparator())
            names << QStringLiteral("-");
        else if (action->menu() != nullptr)
            names << action->menu()->objectName();
        else if (auto* widgetAction = qobject_cast<QWidgetAction*>(action))
            names << widgetAction->defaultWidget()->objectName();
        else
            names << action->objectName();
    }
    return names;
}

} // namespace

// The lists are compared whole, so an entry that is added, dropped or moved fails here, as does a
// separator. When a menu changes on purpose, the positions used by the other tests need to be
// looked at too.
TEST_F(MainWindowActionsTest, MenusAndToolBarHoldTheCommandsInOrder)
{
    QMenuBar* bar = mWindow->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->objectName(), QStringLiteral("mMainMenuBar"));
    QStringList titles;
    for (QAction* action : bar->actions())
        titles << action->text();
    EXPECT_EQ(titles, (QStringList { "&File", "&Edit", "&Workbook", "&Display", "&Journal", "&Help" }));

    EXPECT_EQ(Names(TopMenu(0)->actions()),
        (QStringList { "mActionNewExperiment", "mActionOpenExperiment", "-", "mActionSave", "mActionSaveAs",
            "-", "", "-", "mActionImportData", "mActionExportData", "-", "RecentFilesMenu", "-",
            "mActionPageSetup", "mActionPrintPreview", "mActionPrint", "-", "mActionExit" }));
    EXPECT_EQ(Names(TopMenu(1)->actions()),
        (QStringList { "mActionUndo", "mActionRedo", "-", "mActionCut", "mActionCopy", "mActionPaste",
            "mActionClear" }));
    EXPECT_EQ(Names(TopMenu(4)->actions()),
        (QStringList { "mActionSnapshot", "mActionJournal", "-", "mActionSnapshotEntirePage",
            "mActionSnapshot", "mActionSnapshotWorkbookDisplay" }));
    EXPECT_EQ(Names(TopMenu(5)->actions()),
        (QStringList {
            "mActionHelp", "-", "mActionCheckForUpdates", "-", "mActionAbout", "mActionWhatsNew" }));
    // The two snapshot actions share a name but stay apart.
    EXPECT_NE(mWindow->GetTakeSnapshotAction(), mWindow->GetSnapshotPageContentAction());
    EXPECT_TRUE(mWindow->GetSnapshotPageContentAction()->isChecked());
    EXPECT_EQ(mWindow->GetTakeSnapshotAction()->text(), QStringLiteral("Take Snapshot"));
    // Its text's "Tip|Status text" form gives the tip and the status text apart.
    EXPECT_EQ(mWindow->GetTakeSnapshotAction()->toolTip(), QStringLiteral("Take Snapshot"));
    EXPECT_EQ(mWindow->GetTakeSnapshotAction()->statusTip(),
        QStringLiteral("Adds a snapshot of the page to the journal"));
    // findChildren searches all descendants, so actions of submenus and tool bar are covered as
    // well. A bar left in a text or tip would mean that its "Tip|Status text" form was not taken
    // apart.
    for (QAction* action : mWindow->findChildren<QAction*>()) {
        EXPECT_FALSE(action->text().contains(QLatin1Char('|'))) << action->text().toStdString();
        EXPECT_FALSE(action->toolTip().contains(QLatin1Char('|'))) << action->toolTip().toStdString();
    }

    QToolBar* tools = mWindow->GetMainToolBar();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->objectName(), QStringLiteral("mMainToolBar"));
    EXPECT_FALSE(tools->isMovable());
    EXPECT_EQ(Names(tools->actions()),
        (QStringList { "mActionNewExperiment", "mActionOpenExperiment", "mActionSave", "mActionPrint", "-",
            "mActionCut", "mActionCopy", "mActionPaste", "-", "mActionDelete", "-", "mActionUndo",
            "mActionRedo", "-", "", "JournalButtonsFrame" }));
    // The search also reaches buttons nested in a frame on the tool bar. The buttons that QToolBar
    // makes for plain actions are QToolButtons, not ZToolButtons, so they do not appear in this
    // list.
    QStringList buttons;
    for (auto* button : tools->findChildren<ZToolButton*>())
        buttons << button->objectName();
    EXPECT_EQ(buttons, (QStringList { "TakeSnapShot", "ToggleJournal" }));
    auto* snapshotButton = tools->findChild<ZToolButton*>(QStringLiteral("TakeSnapShot"));
    ASSERT_NE(snapshotButton->menu(), nullptr);
    EXPECT_EQ(snapshotButton->menu()->actions().size(), 3);
    // The button shares the very action of the menu, so its text, tip and enabled state cannot
    // drift away from the menu entry.
    EXPECT_EQ(snapshotButton->defaultAction(), mWindow->GetTakeSnapshotAction());
}

// Qt treats a key held by two active actions in one window as ambiguous and triggers neither, so a
// duplicate would silently disable both commands.
TEST_F(MainWindowActionsTest, ShortcutsAreUniqueWithinTheWindow)
{
    QSet<QString> seen;
    for (QAction* action : mWindow->findChildren<QAction*>()) {
        // An action can carry several keys, and each is entered separately. If two actions both
        // had Ctrl+S, the second one met would be reported with its object name.
        for (const QKeySequence& key : action->shortcuts()) {
            const QString text = key.toString();
            EXPECT_FALSE(seen.contains(text))
                << text.toStdString() << " " << action->objectName().toStdString();
            seen.insert(text);
        }
    }
    // A lower bound keeps the test from passing merely because no actions or shortcuts were found.
    EXPECT_GE(seen.size(), 10);
}

TEST_F(MainWindowActionsTest, DeleteAndDisplayMenuFollowTheSelection)
{
    QAction* remove = mWindow->GetDeleteAction();
    EXPECT_FALSE(remove->isEnabled());
    // Stands for an entry left over from an earlier selection. It has to be gone at the end, and
    // the last step, which selects again, must not have filled the menu: that waits until the menu
    // opens.
    mWindow->GetDisplayMenu()->addAction(QStringLiteral("stale"));
    const struct
    {
        bool mSelected;
        bool mEnabled;
    } steps[] = { { true, true }, { false, false }, { true, true } };
    for (const auto& step : steps) {
        // The slot is invoked by name, with the argument type as part of the match. If the name or
        // type no longer fitted, nothing would run and the first step would fail, as Delete starts
        // out disabled.
        QMetaObject::invokeMethod(
            mWindow.get(), "SlotPageDisplaySelectionChanged", Q_ARG(bool, step.mSelected));
        EXPECT_EQ(remove->isEnabled(), step.mEnabled);
    }
    EXPECT_TRUE(mWindow->GetDisplayMenu()->isEmpty());
}

TEST_F(MainWindowActionsTest, UndoAndRedoFollowTheStack)
{
    QAction* undo = TopMenu(1)->actions().at(0);
    QAction* redo = TopMenu(1)->actions().at(1);
    EXPECT_FALSE(undo->isEnabled());
    // A push leaves the command in its done state, so there is something to undo and nothing to
    // redo. Triggering Undo moves it to the other side, and the two enabled states swap.
    ZUndoStack::Instance()->Push(new NoteCommand);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    undo->trigger();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
}

TEST_F(MainWindowActionsTest, HelpContentsOpensTheHelpAddress)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
    TopMenu(5)->actions().at(0)->trigger();
    // The handler is registered for the whole process and points at the local catcher. It is
    // removed before the ASSERT below, which may leave the function early and would otherwise keep
    // a dangling receiver registered.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.mUrls.size(), 1);
    EXPECT_EQ(catcher.mUrls.first(), QUrl(QString::fromLatin1(MainWindow::HelpAddress)));
}

TEST_F(MainWindowActionsTest, TheWorkbookMenuFollowsTheCurrentPage)
{
    QTemporaryDir base;
    Workbook* workbook = WorkbookWithMasterPage(base);
    ASSERT_NE(workbook, nullptr);
    const int masterIndex = workbook->GetMasterPageIndex();
    QMenu* menu = mWindow->GetWorkbookMenu();
    // The positions count separators too. Checking the text at position 10 catches a shifted menu
    // before the wrong entries are judged.
    const QList<QAction*> entries = menu->actions();
    QAction* deletePage = entries.at(1);
    QAction* renamePage = entries.at(2);
    QAction* allPalettes = entries.at(10);
    ASSERT_EQ(allPalettes->text(), QStringLiteral("Show All Page Palettes"));
    // Picks a page that is not the master page: with the master at 0 this is page 1, otherwise
    // page 0.
    const int ordinary = masterIndex == 0 ? 1 : 0;

    // The master page turns off both the palettes entry and renaming. An ordinary page allows
    // both, and locking it takes away renaming alone.
    const struct
    {
        const char* mName;
        int mIndex;
        bool mLocked;
        bool mAllEnabled;
        bool mRename;
    } cases[] = {
        { "master page", masterIndex, false, false, false },
        { "ordinary page", ordinary, false, true, true },
        { "locked page", ordinary, true, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        // Starts each case unchecked, so the check mark expected on the master page must have been
        // set by the window and not left from before.
        allPalettes->setChecked(false);
        workbook->setCurrentIndex(c.mIndex);
        // Called directly because the locked case goes to the same index as the case before it,
        // where setting the index again need not announce a change. The lock is set afterwards, so
        // the refresh on opening the menu has to read it afresh.
        QMetaObject::invokeMethod(mWindow.get(), "SlotPageChanged");
        workbook->GetPage(c.mIndex)->SetLockPage(c.mLocked);
        emit menu->aboutToShow();
        EXPECT_EQ(allPalettes->isEnabled(), c.mAllEnabled);
        if (!c.mAllEnabled)
            EXPECT_TRUE(allPalettes->isChecked());
        EXPECT_EQ(renamePage->isEnabled(), c.mRename);
        // One ordinary page besides the master page: it may not go.
        EXPECT_FALSE(deletePage->isEnabled());
        workbook->GetPage(c.mIndex)->SetLockPage(false);
    }
}

TEST_F(MainWindowActionsTest, TheViewCommandsToggleTheCurrentPagesPalettesButNotTheMasterPages)
{
    QTemporaryDir base;
    Workbook* workbook = WorkbookWithMasterPage(base);
    ASSERT_NE(workbook, nullptr);
    const int masterIndex = workbook->GetMasterPageIndex();
    const int ordinary = masterIndex == 0 ? 1 : 0;
    // Each row pairs a slot name with the getter that shows its effect, so one loop body serves
    // all three commands.
    const struct
    {
        const char* mSlot;
        bool (WorkbookPage::*mShown)() const;
    } cases[] = {
        { "ViewToolPalette", &WorkbookPage::IsToolPaletteVisible },
        { "ViewDisplayPalette", &WorkbookPage::IsDisplayPaletteVisible },
        { "ViewPageControlBar", &WorkbookPage::IsControlBarVisible },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mSlot);
        workbook->setCurrentIndex(ordinary);
        WorkbookPage* page = workbook->GetPage(ordinary);
        const bool before = (page->*c.mShown)();
        // invokeMethod returns false when the slot does not exist. Without this check, the master
        // page part would pass for a misspelt name, since it expects nothing to change.
        ASSERT_TRUE(QMetaObject::invokeMethod(mWindow.get(), c.mSlot));
        EXPECT_EQ((page->*c.mShown)(), !before);
        // The second call must bring back the first state, for example shown, hidden, shown. This
        // also leaves the page as it was found.
        ASSERT_TRUE(QMetaObject::invokeMethod(mWindow.get(), c.mSlot));
        EXPECT_EQ((page->*c.mShown)(), before);

        workbook->setCurrentIndex(masterIndex);
        WorkbookPage* master = workbook->GetPage(masterIndex);
        const bool masterBefore = (master->*c.mShown)();
        ASSERT_TRUE(QMetaObject::invokeMethod(mWindow.get(), c.mSlot));
        EXPECT_EQ((master->*c.mShown)(), masterBefore);
    }
}

TEST_F(MainWindowActionsTest, SwappingDirectionChangesTheLanguageOnlyOnOk)
{
    // In these rows "arx" turns into "enu" and the other two languages turn into "arx", so
    // swapping twice from "dex" would end at "enu" and not at "dex". Cancel leaves the setting
    // alone.
    const struct
    {
        const char* mBefore;
        ZAskButton::Enum mAnswer;
        const char* mAfter;
    } cases[] = {
        { "enu", ZAskButton::Ok, "arx" },
        { "arx", ZAskButton::Ok, "enu" },
        { "dex", ZAskButton::Ok, "arx" },
        { "enu", ZAskButton::Cancel, "enu" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mBefore << " " << c.mAnswer);
        ZSettings().setValue(QStringLiteral("Language"), QString::fromLatin1(c.mBefore));
        mAsker->Answer(QStringLiteral("SwapDirectionality"), c.mAnswer);
        QMetaObject::invokeMethod(mWindow.get(), "SwapDirectionality");
        EXPECT_EQ(ZSettings().value(QStringLiteral("Language")).toString(), QString::fromLatin1(c.mAfter));
    }
    // Removes the key so that the language written by the last case does not stay behind in the
    // settings.
    ZSettings().remove(QStringLiteral("Language"));
}

TEST_F(MainWindowActionsTest, TheFileCommandsAreOnAndTheirLaterNeighboursOff)
{
    const QStringList on = { "mActionNewExperiment", "mActionOpenExperiment", "mActionSave", "mActionSaveAs",
        "mActionSaveTemplate", "mActionExportData", "mActionExit", "mActionCheckForUpdates",
        "mActionPageSetup", "mActionPrint", "mActionPrintPreview", "mActionJournal" };
    const QStringList off = { "mActionImportData" };
    // One loop checks both lists: the expected state is simply whether the name is in the first
    // one. The ASSERT reports a renamed action by name before its pointer is used.
    for (const QString& name : on + off) {
        auto* action = mWindow->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        EXPECT_EQ(action->isEnabled(), on.contains(name)) << name.toStdString();
    }
    // Import turns on with an importer to read through.
    auto* import = mWindow->findChild<QAction*>(QStringLiteral("mActionImportData"));
    TestDataImport importer;
    mWindow->SetTextDataImport(&importer);
    EXPECT_TRUE(import->isEnabled());
    // The importer is a local that dies before the window does, so the window has to let go of it
    // here. The same call shows that Import turns off again without one.
    mWindow->SetTextDataImport(nullptr);
    EXPECT_FALSE(import->isEnabled());
}

TEST_F(MainWindowActionsTest, ExitClosesThroughTheUnsavedChangesQuestion)
{
    // The window must be visible at the start, or the last check would hold without anything
    // having been closed.
    mWindow->show();
    auto* exit = mWindow->findChild<QAction*>(QStringLiteral("mActionExit"));
    // The pushed command counts as an unsaved change, which makes closing ask MaybeSave. Cancel
    // keeps the window open with the change still in place, so the second Exit asks again and
    // Discard lets it close.
    ZUndoStack::Instance()->Push(new NoteCommand);
    mAsker->Answer(QStringLiteral("MaybeSave"), ZAskButton::Cancel);
    exit->trigger();
    EXPECT_TRUE(mWindow->isVisible());
    mAsker->Answer(QStringLiteral("MaybeSave"), ZAskButton::Discard);
    exit->trigger();
    EXPECT_FALSE(mWindow->isVisible());
}

TEST_F(MainWindowActionsTest, TheUpdateCheckRunsItsDialogThroughTheAsker)
{
    mAsker->AnswerDialog(
        QStringLiteral("VelmarinCheckForUpdatesDialog"), [](QDialog&) { return int(QDialog::Rejected); });
    mWindow->show();
    mWindow->GetCheckForUpdatesAction()->trigger();
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("VelmarinCheckForUpdatesDialog")).size(), 1);
    // Closed without an installer started: the program goes on.
    QCoreApplication::processEvents();
    EXPECT_TRUE(mWindow->isVisible());
}

TEST_F(MainWindowActionsTest, ExportDataRunsTheExportDialogOverTheWindow)
{
    // These start with values that fail the checks below, so the test cannot pass if the dialog
    // never reaches the asker.
    QWidget* parent = nullptr;
    bool modal = false;
    mAsker->AnswerDialog(QStringLiteral("DataExportDialog"), [&](QDialog& dialog) {
        parent = dialog.parentWidget();
        modal = dialog.isModal();
        return int(QDialog::Rejected);
    });
    mWindow->findChild<QAction*>(QStringLiteral("mActionExportData"))->trigger();
    EXPECT_EQ(parent, mWindow.get());
    EXPECT_TRUE(modal);
}

TEST_F(MainWindowActionsTest, TheRecentFilesContextMenuClearsTheList)
{
    ZSettings().setValue(QStringLiteral("RecentFiles"), QStringList({ QStringLiteral("/srv/lab.vlm") }));
    mWindow->UpdateRecentFileActions();
    EXPECT_TRUE(mWindow->GetRecentFilesMenu()->isEnabled());
    // Picks the first entry of the context menu. value(0) gives null for an empty menu, where
    // at(0) would be out of range.
    mAsker->AnswerMenu(
        QStringLiteral("RecentFilesContextMenu"), [](QMenu& menu) { return menu.actions().value(0); });
    emit mWindow->GetRecentFilesMenu()->customContextMenuRequested(QPoint(4, 4));
    EXPECT_TRUE(ZSettings().value(QStringLiteral("RecentFiles")).toStringList().isEmpty());
    EXPECT_FALSE(mWindow->GetRecentFilesMenu()->isEnabled());
    EXPECT_FALSE(mWindow->GetClearRecentFilesAction()->isVisible());
}

#include "MainWindowActionsTest.moc"
