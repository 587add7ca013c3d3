/*
 * Builds the main window's actions, menus and tool bar and keeps them in step with the workbook's
 * current page and selected display. CreateActions has to run before CreateMenus and
 * CreateToolBar, which place the same action objects in several spots, so one enabled or checked
 * state serves them all. ConnectWorkbookMenu then ties the workbook entries to a workbook, whose
 * protected slots are reached by name. Palette state travels both ways: a user's toggle goes to
 * the workbook, and the page's real state comes back through FollowPagePalettes with the entries'
 * signals blocked. The remaining slots refill the display menu, open help and reach the Sense and
 * Control dialog.
 */
#include "CrossPlatform/app/MainWindow.h"

#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/codetool/SenseAndControlDialog.h"
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/properties/ui/controllers/ZPropertyContextMenu.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZClipboardManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QActionGroup>
#include <QDebug>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QToolBar>
#include <QUrl>

const char* const MainWindow::HelpAddress = "https://velmarin.example/help/";

namespace {

// The display menu's word while no display is selected.
constexpr int NoDisplaySelectedTextId = 10016;

// Null when there is no application object or when it is of another class, so callers test the
// result before using it.
VelmarinApp* ActionsApplication()
{
    return qobject_cast<VelmarinApp*>(QCoreApplication::instance());
}

// Without a VelmarinApp the answer is false, and the tool bar gets New and Open instead of Exit.
bool InRunMode()
{
    VelmarinApp* app = ActionsApplication();
    return app != nullptr && app->IsRunMode();
}

// Without a VelmarinApp the answer is false, so CreateActions still makes the update command.
bool SoftwareUpdatesDisabled()
{
    VelmarinApp* app = ActionsApplication();
    return app != nullptr && app->IsSoftwareUpdatesDisabled();
}

QIcon ImageIcon(const char* file)
{
    return ZImageIcon::Load(QString::fromLatin1(file));
}

QString UiText(int id)
{
    return ZResourceManager::GetString(id);
}

} // namespace

// The window becomes the action's parent and deletes it. Objects and icons are optional: a null
// objectName leaves the name unset, a null iconFile leaves the action without an icon, and
// themeName counts only together with an iconFile.
QAction* MainWindow::NewAction(
    int textId, const char* objectName, const char* iconFile, const char* themeName)
{
    // A text of the form "Tip|Status text" gives the entry and its tip the first part and the status bar
    // the second.
    const QString text = UiText(textId);
    // For "New|Create an experiment" the entry reads "New" and the status bar "Create an
    // experiment". A text without a bar is used whole. Only the first bar separates: later ones
    // stay in the status text, because the second call takes everything from part 1 to the end.
    auto* action = new QAction(text.section(QLatin1Char('|'), 0, 0), this);
    if (text.contains(QLatin1Char('|'))) {
        action->setToolTip(action->text());
        action->setStatusTip(text.section(QLatin1Char('|'), 1));
    }
    if (objectName != nullptr)
        action->setObjectName(QString::fromLatin1(objectName));
    if (iconFile != nullptr) {
        // With a theme name both names go to the themed lookup; without one the file alone gives
        // the icon.
        action->setIcon(themeName != nullptr
                ? ZImageIcon::Themed(QString::fromLatin1(themeName), QString::fromLatin1(iconFile))
                : ImageIcon(iconFile));
    }
    return action;
}

// Fills the action members that CreateMenus and CreateToolBar put in place, so it runs once and
// before them. An action may remain null here only where its feature is absent:
// mActionCheckForUpdates stays null when updates are disabled, and users of it have to test for
// that.
void MainWindow::CreateActions()
{
    mActionPreferences = NewAction(12005, nullptr, nullptr, nullptr);
    // On macOS the menu role moves the entry to the application menu, wherever CreateMenus adds
    // it. Exit and About carry their roles for the same reason.
    mActionPreferences->setMenuRole(QAction::PreferencesRole);

    mActionNewExperiment
        = NewAction(10420, "mActionNewExperiment", "file_CreateExperiment.ico", "document-new");
    // Standard keys resolve to the platform's own binding, so the shortcut can differ between
    // systems or be absent on one.
    mActionNewExperiment->setShortcut(QKeySequence::New);
    // Qt drops the text of a low-priority action when a tool bar shows text beside its icons.
    // Open, Save and Undo keep normal priority and so keep their words in that style.
    mActionNewExperiment->setPriority(QAction::LowPriority);
    mActionOpenExperiment
        = NewAction(10421, "mActionOpenExperiment", "file_OpenExperiment.ico", "document-open");
    mActionOpenExperiment->setShortcut(QKeySequence::Open);
    mActionSave = NewAction(10422, "mActionSave", "file_SaveExperiment.ico", "document-save");
    mActionSave->setShortcut(QKeySequence::Save);
    mActionSaveAs = NewAction(10423, "mActionSaveAs", nullptr, nullptr);
    mActionSaveAs->setShortcut(QKeySequence::SaveAs);
    mActionSaveTemplate = NewAction(10424, "mActionSaveTemplate", nullptr, nullptr);
    mActionImportData = NewAction(10425, "mActionImportData", nullptr, nullptr);
    mActionExportData = NewAction(10426, "mActionExportData", nullptr, nullptr);
    for (QAction* action : { mActionSaveAs, mActionSaveTemplate, mActionImportData, mActionExportData })
        action->setPriority(QAction::LowPriority);
    mActionPageSetup
        = NewAction(10428, "mActionPageSetup", "file_Pagetool_HardwareSetup.ico", "document-page-setup");
    mActionPrintPreview
        = NewAction(10429, "mActionPrintPreview", "file_PrintPreview.ico", "document-print-preview");
    mActionPrint = NewAction(10430, "mActionPrint", "file_Print.ico", "document-print");
    mActionPrint->setShortcut(QKeySequence::Print);
    mActionPrint->setPriority(QAction::LowPriority);
    mActionClearRecentFiles = NewAction(10433, "mActionClearRecentFiles", "delete-icon.png", "edit-clear");
    mActionExit = NewAction(10432, "mActionExit", "file_Exit.ico", "application-exit");
    mActionExit->setShortcut(QKeySequence::Quit);
    mActionExit->setMenuRole(QAction::QuitRole);

    ZUndoStack* stack = ZUndoStack::Instance();
    // Both branches leave two usable actions, so the code below and the menus need no null test.
    // Without a stack the plain actions are not connected to anything here.
    if (stack != nullptr) {
        mActionUndo = stack->CreateUndoAction(this, UiText(10440));
        mActionRedo = stack->CreateRedoAction(this, UiText(10441));
    } else {
        mActionUndo = new QAction(UiText(10440), this);
        mActionRedo = new QAction(UiText(10441), this);
    }
    const struct
    {
        QAction* mAction;
        const char* mName;
        const char* mIcon;
        const char* mTheme;
        QKeySequence::StandardKey mKey;
    } stackActions[] = {
        { mActionUndo, "mActionUndo", "edit_Undo.ico", "edit-undo", QKeySequence::Undo },
        { mActionRedo, "mActionRedo", "edit_Redo.ico", "edit-redo", QKeySequence::Redo },
    };
    // Name, icon and shortcut are set here for either kind of action, since the branches above
    // give them only a text and a parent.
    for (const auto& entry : stackActions) {
        entry.mAction->setObjectName(QString::fromLatin1(entry.mName));
        entry.mAction->setIcon(
            ZImageIcon::Themed(QString::fromLatin1(entry.mTheme), QString::fromLatin1(entry.mIcon)));
        entry.mAction->setShortcut(entry.mKey);
    }
    mActionRedo->setPriority(QAction::LowPriority);

    mActionCut = NewAction(10442, "mActionCut", "edit_Cut.ico", "edit-cut");
    mActionCut->setShortcut(QKeySequence::Cut);
    mActionCopy = NewAction(10443, "mActionCopy", "edit_Copy.ico", "edit-copy");
    mActionCopy->setShortcut(QKeySequence::Copy);
    mActionPaste = NewAction(10444, "mActionPaste", "edit_Paste.ico", "edit-paste");
    mActionPaste->setShortcut(QKeySequence::Paste);
    mActionClear = NewAction(11552, "mActionClear", nullptr, nullptr);
    mActionDelete = NewAction(10009, "mActionDelete", "edit_DeleteDisplay.ico", "edit-delete");
    // The editing commands start disabled because nothing is selected yet.
    // SlotPageDisplaySelectionChanged switches Delete on and off; the other four are handed to the
    // clipboard manager at the end of this method.
    for (QAction* action : { mActionCut, mActionCopy, mActionPaste, mActionClear, mActionDelete }) {
        action->setPriority(QAction::LowPriority);
        action->setEnabled(false);
    }

    // The exclusive group keeps one snapshot kind checked: checking another unchecks the former.
    // The menu bar and the tool button's menu list the same three actions, so their check marks
    // agree.
    mSnapshotModeGroup = new QActionGroup(this);
    mSnapshotModeGroup->setExclusive(true);
    mActionSnapshotEntirePage = NewAction(19015, "mActionSnapshotEntirePage", nullptr, nullptr);
    mActionSnapshotPageContent = NewAction(19016, "mActionSnapshot", nullptr, nullptr);
    mActionSnapshotWorkbookDisplay = NewAction(19017, "mActionSnapshotWorkbookDisplay", nullptr, nullptr);
    for (QAction* action :
        { mActionSnapshotEntirePage, mActionSnapshotPageContent, mActionSnapshotWorkbookDisplay }) {
        action->setPriority(QAction::LowPriority);
        action->setCheckable(true);
        mSnapshotModeGroup->addAction(action);
    }
    // One kind has to be checked from the start, as the checked kind is what Take Snapshot takes.
    // It is set before the snapshot commands are connected further down, so this first check
    // triggers nothing there.
    mActionSnapshotPageContent->setChecked(true);

    mActionTakeSnapshot = NewAction(19003, "mActionSnapshot", "journal_Snapshot.ico", "snapshot-workbook");
    mActionTakeSnapshot->setPriority(QAction::LowPriority);
    mActionJournal = NewAction(19004, "mActionJournal", "journal_ShowHide.ico", "snapshot-journal");
    mActionJournal->setPriority(QAction::LowPriority);
    mActionJournal->setCheckable(true);

    mActionGettingStarted = NewAction(10463, "mActionGettingStarted", nullptr, nullptr);
    connect(mActionGettingStarted, &QAction::triggered, this, &MainWindow::HelpGettingStarted);
    mActionHelp = NewAction(10461, "mActionHelp", nullptr, nullptr);
    mActionHelp->setShortcut(QKeySequence::HelpContents);
    connect(mActionHelp, &QAction::triggered, this, &MainWindow::HelpContents);
    mActionAbout = NewAction(10462, "mActionAbout", nullptr, nullptr);
    mActionAbout->setMenuRole(QAction::AboutRole);
    connect(mActionAbout, &QAction::triggered, this, &MainWindow::HelpAbout);
    mActionWhatsNew = NewAction(13545, "mActionWhatsNew", nullptr, nullptr);
    connect(mActionWhatsNew, &QAction::triggered, this, &MainWindow::HelpWhatsNew);
    // Left null when updates are disabled; CreateMenus then leaves out both the entry and its
    // separator.
    if (!SoftwareUpdatesDisabled())
        mActionCheckForUpdates = NewAction(13153, "mActionCheckForUpdates", nullptr, nullptr);

    PageToolManager* pageTools = PageToolManager::Instance();
    // The tool is known here only as a QObject, hence the connection by signal name, which is
    // checked at run time and not by the compiler. Without a page tool manager or without the tool
    // no dialog is made, the command is disabled below and SlotShowSenseAndControlDialog returns
    // at once.
    if (QObject* tool = pageTools != nullptr ? pageTools->GetSenseAndControlTool() : nullptr) {
        connect(tool, SIGNAL(signalEnableCodeExecutionChanged(bool)), this,
            SLOT(slotEnableCodeExecutionChanged(bool)));
        mSenseAndControlDialog = new SenseAndControlDialog(tool, nullptr);
    }
    // Has no parent, so Qt's clean-up of the window's children does not delete it, and adding it
    // to the tool bar does not pass on ownership either.
    mActionSenseAndControl = new QAction(QStringLiteral("ObjNameSenseAndControl"), nullptr);
    mActionSenseAndControl->setIcon(ImageIcon("velmarin_block_coding_no_code.png"));
    mActionSenseAndControl->setToolTip(UiText(13453));
    connect(mActionSenseAndControl, &QAction::triggered, this, &MainWindow::SlotShowSenseAndControlDialog);

    // The loop variable is a reference to the pointer, so each new action lands in the array. The
    // entries exist from the start but stay hidden, which lets the recent files menu hold a fixed
    // set of them.
    for (QAction*& recent : mRecentFileActions) {
        recent = new QAction(this);
        recent->setObjectName(QStringLiteral("RecentFileAction"));
        recent->setVisible(false);
    }

    // On while the window has an importer to read through (SetTextDataImport).
    mActionImportData->setEnabled(false);
    connect(mActionPreferences, &QAction::triggered, this, &MainWindow::Preferences);
    ConnectSnapshotAndPrintCommands();
    // Needs the dialog member settled above: the command is on exactly when there is a dialog to
    // show.
    mActionSenseAndControl->setEnabled(mSenseAndControlDialog != nullptr);
    ConnectFileCommands();

    // Cut, Copy, Paste and Clear have to exist by now, as the manager receives the pointers
    // themselves. Without a manager this step is skipped.
    if (ZClipboardManager* clipboard = ZClipboardManager::Instance()) {
        clipboard->SetActions(mActionCut, mActionCopy, mActionPaste);
        clipboard->SetClearAction(mActionClear);
    }
}

// Arranges the actions of CreateActions and creates the workbook entries, which exist only in this
// menu. Those entries get their targets later in ConnectWorkbookMenu, because the workbook can be
// replaced while the menu stays.
void MainWindow::CreateMenus()
{
    mMenuBar = new QMenuBar(this);
    mMenuBar->setObjectName(QStringLiteral("mMainMenuBar"));
    mMenuBar->setGeometry(QRect(0, 0, width(), 22));
    setMenuBar(mMenuBar);

    QMenu* file = mMenuBar->addMenu(UiText(10415));
    file->addActions({ mActionNewExperiment, mActionOpenExperiment });
    file->addSeparator();
    file->addActions({ mActionSave, mActionSaveAs });
    file->addSeparator();
    file->addAction(mActionPreferences);
    file->addSeparator();
    file->addActions({ mActionImportData, mActionExportData });
    file->addSeparator();
    mRecentFilesMenu = file->addMenu(UiText(10416));
    mRecentFilesMenu->setObjectName(QStringLiteral("RecentFilesMenu"));
    // A right click inside the menu then emits customContextMenuRequested, which
    // SlotRecentFilesContextMenu answers, instead of getting Qt's default handling.
    mRecentFilesMenu->setContextMenuPolicy(Qt::CustomContextMenu);
    // The hidden entries take no room until one is made visible.
    for (QAction* recent : mRecentFileActions)
        mRecentFilesMenu->addAction(recent);
    connect(mRecentFilesMenu, &QMenu::aboutToShow, this, &MainWindow::SlotRecentFilesMenuAboutToShow);
    connect(mRecentFilesMenu, &QWidget::customContextMenuRequested, this,
        &MainWindow::SlotRecentFilesContextMenu);
    file->addSeparator();
    file->addActions({ mActionPageSetup, mActionPrintPreview, mActionPrint });
    file->addSeparator();
    file->addAction(mActionExit);

    QMenu* edit = mMenuBar->addMenu(UiText(10417));
    edit->addActions({ mActionUndo, mActionRedo });
    edit->addSeparator();
    edit->addActions({ mActionCut, mActionCopy, mActionPaste, mActionClear });

    mWorkbookMenu = mMenuBar->addMenu(UiText(10898));
    mWorkbookAddPage = mWorkbookMenu->addAction(ImageIcon("WBAddPage.ico"), UiText(10900));
    mWorkbookDeletePage = mWorkbookMenu->addAction(UiText(10012));
    mWorkbookRenamePage = mWorkbookMenu->addAction(UiText(10909));
    mWorkbookLockAll = mWorkbookMenu->addAction(ImageIcon("general_Lock.ico"), UiText(10944));
    mWorkbookUnlockAll = mWorkbookMenu->addAction(ImageIcon("general_LockOpen.ico"), UiText(10945));
    mWorkbookMasterPage = mWorkbookMenu->addAction(ImageIcon("workbook_MasterPage.ico"), UiText(10913));
    mWorkbookMenu->addSeparator();
    mWorkbookToolPalette = mWorkbookMenu->addAction(UiText(10447));
    mWorkbookDisplayPalette = mWorkbookMenu->addAction(UiText(10449));
    mWorkbookControlBar = mWorkbookMenu->addAction(UiText(10451));
    mWorkbookAllPalettes = mWorkbookMenu->addAction(UiText(12965));
    // Checked before their toggled signals are connected, so this initial state sends no show
    // command to a page.
    for (QAction* action :
        { mWorkbookToolPalette, mWorkbookDisplayPalette, mWorkbookControlBar, mWorkbookAllPalettes }) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    mWorkbookOptions = mWorkbookMenu->addAction(ImageIcon("general_Options.ico"), UiText(10916));
    // Queued, so the palettes change only after the menu has finished handling the click; the
    // checked value is copied into the queued call.
    connect(mWorkbookAllPalettes, &QAction::toggled, this, &MainWindow::SlotShowAllPagePalettes,
        Qt::QueuedConnection);
    connect(mWorkbookMenu, &QMenu::aboutToShow, this, &MainWindow::AboutToShowWorkbookMenu);

    // The menu bar is the parent and thereby the owner, as addMenu with an existing menu does not
    // take ownership. SlotDisplayMenuAboutToHide relies on this parentage when the window is
    // destroyed.
    mDisplayMenu = new ZPropertyContextMenu(mMenuBar);
    mDisplayMenu->setTitle(UiText(10014));
    mMenuBar->addMenu(mDisplayMenu);
    // The menu has no fixed entries: it is filled on opening and emptied after closing.
    connect(mDisplayMenu, &QMenu::aboutToShow, this, &MainWindow::SlotDisplayMenuAboutToShow);
    connect(mDisplayMenu, &QMenu::aboutToHide, this, &MainWindow::SlotDisplayMenuAboutToHide);

    QMenu* journal = mMenuBar->addMenu(UiText(10418));
    journal->addActions({ mActionTakeSnapshot, mActionJournal });
    journal->addSeparator();
    journal->addActions(
        { mActionSnapshotEntirePage, mActionSnapshotPageContent, mActionSnapshotWorkbookDisplay });

    QMenu* help = mMenuBar->addMenu(UiText(10419));
    help->addAction(mActionHelp);
    help->addSeparator();
    if (mActionCheckForUpdates != nullptr) {
        help->addAction(mActionCheckForUpdates);
        help->addSeparator();
    }
    help->addActions({ mActionAbout, mActionWhatsNew });
}

// Places the actions of CreateActions, so it runs after that method. The journal buttons sit in a
// frame of their own because they need a drop-down menu, spacing and sizes that plain tool bar
// actions do not offer.
void MainWindow::CreateToolBar()
{
    mMainToolBar = new QToolBar(QStringLiteral("Main Toolbar"), this);
    // Qt's saved window state finds a tool bar by its object name, so a changed name would no
    // longer match a stored state.
    mMainToolBar->setObjectName(QStringLiteral("mMainToolBar"));
    mMainToolBar->setMovable(false);
    mMainToolBar->setToolButtonStyle(Qt::ToolButtonFollowStyle);
    // Keeps a right click from reaching the main window, whose standard pop-up would let the user
    // hide the tool bar.
    mMainToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, mMainToolBar);

    // In run mode Exit stands in the place of New and Open.
    if (InRunMode()) {
        mMainToolBar->addAction(mActionExit);
        mMainToolBar->addSeparator();
    } else {
        mMainToolBar->addActions({ mActionNewExperiment, mActionOpenExperiment });
    }
    mMainToolBar->addActions({ mActionSave, mActionPrint });
    mMainToolBar->addSeparator();
    mMainToolBar->addActions({ mActionCut, mActionCopy, mActionPaste });
    mMainToolBar->addSeparator();
    mMainToolBar->addAction(mActionDelete);
    mMainToolBar->addSeparator();
    mMainToolBar->addActions({ mActionUndo, mActionRedo });
    mMainToolBar->addSeparator();
    mMainToolBar->addAction(mActionSenseAndControl);

    auto* frame = new QFrame(mMainToolBar);
    frame->setObjectName(QStringLiteral("JournalButtonsFrame"));
    frame->setFrameShape(QFrame::NoFrame);
    // The frame takes the width left over by the actions. Inside it a margin of 60 pixels sets the
    // buttons apart from those actions, and the expanding spacer added last holds them at the
    // left.
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(frame);
    layout->setSpacing(0);
    layout->setContentsMargins(60, 0, 0, 0);

    mSnapshotModeMenu = new QMenu(this);
    mSnapshotModeMenu->addActions(
        { mActionSnapshotEntirePage, mActionSnapshotPageContent, mActionSnapshotWorkbookDisplay });
    mTakeSnapshotButton = new ZToolButton(frame);
    mTakeSnapshotButton->setObjectName(QStringLiteral("TakeSnapShot"));
    // The button's face triggers the snapshot and its arrow opens the menu of snapshot kinds.
    mTakeSnapshotButton->setPopupMode(QToolButton::MenuButtonPopup);
    mTakeSnapshotButton->setDefaultAction(mActionTakeSnapshot);
    mTakeSnapshotButton->setMenu(mSnapshotModeMenu);
    mToggleJournalButton = new ZToolButton(frame);
    mToggleJournalButton->setObjectName(QStringLiteral("ToggleJournal"));
    mToggleJournalButton->setDefaultAction(mActionJournal);
    for (ZToolButton* button : { mTakeSnapshotButton, mToggleJournalButton }) {
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        button->setIconSize(QSize(22, 22));
        layout->addWidget(button);
    }
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    mMainToolBar->addWidget(frame);
    // The bar is shown unless the stored setting says otherwise.
    mMainToolBar->setVisible(ZSettings().ReadBool(QStringLiteral("MainToolBarVisible"), true));
}

// Meant to run once for each workbook, after CreateMenus. Qt drops the connections when that
// workbook is destroyed, but they are not unique: a second call for the same workbook would run
// every slot twice per click. Without a workbook nothing is connected; without the workbook menu
// only Delete is.
void MainWindow::ConnectWorkbookMenu()
{
    if (mWorkbook == nullptr)
        return;
    // The workbook's page slots are protected: connected by name.
    connect(mActionDelete, SIGNAL(triggered()), mWorkbook, SLOT(SlotDeleteCurrentlySelectedDisplay()));
    if (mWorkbookMenu == nullptr)
        return;
    // Each row joins an entry to a member of the workbook. Rename Page is joined to a signal, so a
    // click makes the workbook emit SignalRenamePage. The palette and options rows are queued and
    // run after the menu has dealt with the click; unchecking the tool palette, for example, later
    // calls SlotShowPageToolPalette(false).
    const struct
    {
        QAction* mAction;
        const char* mSignal;
        const char* mSlot;
        Qt::ConnectionType mType;
    } entries[] = {
        { mWorkbookAddPage, SIGNAL(triggered()), SLOT(SlotAddNewPage()), Qt::AutoConnection },
        { mWorkbookDeletePage, SIGNAL(triggered()), SLOT(SlotDeletePage()), Qt::AutoConnection },
        { mWorkbookRenamePage, SIGNAL(triggered()), SIGNAL(SignalRenamePage()), Qt::AutoConnection },
        { mWorkbookLockAll, SIGNAL(triggered()), SLOT(SlotLockAllPages()), Qt::AutoConnection },
        { mWorkbookUnlockAll, SIGNAL(triggered()), SLOT(SlotUnlockAllPages()), Qt::AutoConnection },
        { mWorkbookMasterPage, SIGNAL(triggered()), SLOT(SlotEditMasterPage()), Qt::AutoConnection },
        { mWorkbookToolPalette, SIGNAL(toggled(bool)), SLOT(SlotShowPageToolPalette(bool)),
            Qt::QueuedConnection },
        { mWorkbookDisplayPalette, SIGNAL(toggled(bool)), SLOT(SlotShowPageDisplayPalette(bool)),
            Qt::QueuedConnection },
        { mWorkbookControlBar, SIGNAL(toggled(bool)), SLOT(SlotShowPageControlPalette(bool)),
            Qt::QueuedConnection },
        { mWorkbookAllPalettes, SIGNAL(toggled(bool)), SLOT(SlotShowAllPagePalettes(bool)),
            Qt::QueuedConnection },
        { mWorkbookOptions, SIGNAL(triggered()), SLOT(ShowOptions()), Qt::QueuedConnection },
    };
    for (const auto& entry : entries) {
        // A misspelt or changed name shows only here at run time, as the compiler does not check
        // names in strings. The loop goes on, so one bad row does not cost the others.
        if (!connect(entry.mAction, entry.mSignal, mWorkbook, entry.mSlot, entry.mType))
            qWarning().noquote() << QStringLiteral("MainWindow - workbook menu entry %1 not connected.")
                                        .arg(QString::fromLatin1(entry.mSlot));
    }
}

// Hears whether the current page has a selected display. A new selection does not fill the display
// menu, which waits for its opening; a lost selection empties it at once, so that it lets go of
// the former display's objects.
void MainWindow::SlotPageDisplaySelectionChanged(bool hasSelection)
{
    mDisplaySelected = hasSelection;
    // In the other two snapshot kinds the icon does not depend on the selection.
    if (mActionSnapshotWorkbookDisplay->isChecked())
        UpdateTakeSnapshotIcon();
    mActionDelete->setEnabled(hasSelection);
    if (!hasSelection && mDisplayMenu != nullptr)
        mDisplayMenu->ClearObjects();
}

// Builds the list on each opening, so it matches the selection of that moment. With several
// displays selected only the first is used. If the page, its content or its scene is missing, the
// menu is left as it was.
void MainWindow::SlotDisplayMenuAboutToShow()
{
    WorkbookPage* page = mWorkbook != nullptr ? mWorkbook->GetPage(mWorkbook->currentIndex()) : nullptr;
    WorkbookPageContentScene* scene = page != nullptr ? page->GetContentScene() : nullptr;
    if (mDisplayMenu == nullptr || page == nullptr || page->GetPageContent() == nullptr || scene == nullptr)
        return;
    mDisplayMenu->ClearObjects();
    const QList<WorkbookItem*>& selected = scene->GetSelectedItems();
    WorkbookItem* item = selected.isEmpty() ? nullptr : selected.constFirst();
    if (item == nullptr) {
        // The menu holds a display's commands: with none selected it says how to get them.
        mDisplayMenu->addAction(UiText(NoDisplaySelectedTextId))->setEnabled(false);
        return;
    }
    // The order of the list is the display item, the objects of its content, then the content's
    // widget. Content that offers two objects and has a widget gives four entries; an item with
    // neither content nor widget gives just itself.
    QList<ObjectEntry> objects { { item, true } };
    if (IEmbeddableContent* content = item->GetContent()) {
        QList<QPair<QObject*, bool>> adapters;
        content->GetPropertyObjects(adapters);
        for (const auto& adapter : qAsConst(adapters))
            objects.append({ adapter.first, true });
    }
    if (QGraphicsWidget* display = item->GetContentWidget())
        objects.append({ display, true });
    mDisplayMenu->SetObjects(objects);
}

void MainWindow::SlotDisplayMenuAboutToHide()
{
    // The menu is refilled when it opens again; closed, it would follow every property change. Qt hides
    // it before it runs the chosen entry, whose action and editor the clearing deletes, so the menu lets
    // go only once the click has been handled. A deferred delete waits for the event loop that runs now,
    // also when the entry runs a dialog of its own, where a queued call would run inside that dialog.
    if (mDisplayMenu == nullptr)
        return;
    // The window's child, made after the menu bar: a window that goes takes the menu down first.
    auto* pending = new QObject(this);
    // The menu is the connection's context: if it is destroyed first, Qt drops the connection and
    // the captured pointer is never used.
    connect(pending, &QObject::destroyed, mDisplayMenu, [menu = mDisplayMenu] {
        // Opened again meanwhile: it lists what it was filled with on opening.
        if (!menu->isVisible())
            menu->ClearObjects();
    });
    pending->deleteLater();
}

void MainWindow::HelpContents()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(HelpAddress)));
}

void MainWindow::HelpAbout()
{
    // The box lives on the stack, so RunDialog has to be finished with it when it returns.
    QMessageBox about(QMessageBox::Information, UiText(10462),
        QStringLiteral("Velmarin %1").arg(QCoreApplication::applicationVersion()), QMessageBox::Ok, this);
    about.setObjectName(QStringLiteral("AboutBox"));
    IUserAsker::Instance().RunDialog(&about);
}

void MainWindow::HelpWhatsNew()
{
    DialogManager::ShowWhatsNew(this);
}

void MainWindow::ReloadTheme()
{
    if (VelmarinApp* app = ActionsApplication())
        app->LoadStyleSheet();
}

// Changes only the stored language, after the user confirms; nothing here applies it to the open
// window. A stored "arx" becomes "enu", and every other value, also a missing one, becomes "arx",
// so a third language is not restored by swapping twice.
void MainWindow::SwapDirectionality()
{
    ZAskRequest request;
    request.mId = QStringLiteral("SwapDirectionality");
    request.mKind = ZAskKind::Question;
    request.mText = QStringLiteral("Switch direction of text?");
    request.mButtons = ZAskButton::Ok | ZAskButton::Cancel;
    request.mParent = this;
    if (IUserAsker::Instance().Ask(request).mButton != ZAskButton::Ok)
        return;
    ZSettings settings;
    const QString language = settings.value(QStringLiteral("Language")).toString();
    settings.setValue(
        QStringLiteral("Language"), QString::fromLatin1(language == QLatin1String("arx") ? "enu" : "arx"));
}

// Copies the current page's palette state into the three check marks and never the other way. A
// page that hides only its tool palette leaves that entry unchecked and the other two checked. It
// is called after each change of page or palette, and before the workbook menu opens.
void MainWindow::FollowPagePalettes()
{
    WorkbookPage* page = mWorkbook != nullptr ? mWorkbook->GetPage(mWorkbook->currentIndex()) : nullptr;
    if (page == nullptr || mWorkbookMenu == nullptr)
        return;
    const struct
    {
        QAction* mAction;
        bool mShown;
    } entries[] = {
        { mWorkbookToolPalette, page->IsToolPaletteVisible() },
        { mWorkbookDisplayPalette, page->IsDisplayPaletteVisible() },
        { mWorkbookControlBar, page->IsControlBarVisible() },
    };
    for (const auto& entry : entries) {
        // Following the page must not toggle the palette back through the entry's own connection.
        const QSignalBlocker blocker(entry.mAction);
        entry.mAction->setChecked(entry.mShown);
    }
}

// Works out the entries at the moment of opening, since locks, recording and the number of pages
// can change while the menu is closed. Without a current page the entries keep their last state.
void MainWindow::AboutToShowWorkbookMenu()
{
    WorkbookPage* page = mWorkbook != nullptr ? mWorkbook->GetPage(mWorkbook->currentIndex()) : nullptr;
    if (page == nullptr)
        return;
    const bool master = page == mWorkbook->GetMasterPage();
    const bool locked = page->GetLockPage();
    // At least one ordinary page has to remain. A master page with an index is counted among the
    // pages, so with it three are needed: master and one page make 2, below 3, and Delete Page is
    // off. Without it two ordinary pages are enough.
    const int fewest = mWorkbook->GetMasterPageIndex() >= 0 ? 3 : 2;
    mWorkbookRenamePage->setEnabled(!master && !locked);
    // The two delete-blocking states: the page that records, and a page whose outputs generate.
    const bool busy = mWorkbook->IsCollectingOnActivePage() || mWorkbook->IsGeneratingOnActivePage();
    mWorkbookDeletePage->setEnabled(!master && !locked && !busy && mWorkbook->count() >= fewest);
    FollowPagePalettes();
    // The master page's entry stays checked while it is off.
    if (master)
        return;
    // Without the blocker a mere refresh would act as a click: with only the tool palette hidden
    // the check becomes false, and the toggled signal would hide the other two palettes as well.
    const QSignalBlocker blocker(mWorkbookAllPalettes);
    mWorkbookAllPalettes->setChecked(
        page->IsToolPaletteVisible() && page->IsDisplayPaletteVisible() && page->IsControlBarVisible());
}

// Resets the all-palettes entry for the page now in front. The blocker lasts to the end of the
// method, so neither the master page's forced check nor the ordinary page's computed one sends a
// command to the palettes.
void MainWindow::SlotPageChanged()
{
    WorkbookPage* page = mWorkbook != nullptr ? mWorkbook->GetPage(mWorkbook->currentIndex()) : nullptr;
    if (page == nullptr || mWorkbookMenu == nullptr)
        return;
    const QSignalBlocker blocker(mWorkbookAllPalettes);
    // On the master page the entry is shown checked but disabled, and the method ends before the
    // single entries and the dialog's tool bar are refreshed.
    if (page == mWorkbook->GetMasterPage()) {
        mWorkbookAllPalettes->setEnabled(false);
        mWorkbookAllPalettes->setChecked(true);
        return;
    }
    mWorkbookAllPalettes->setEnabled(true);
    mWorkbookAllPalettes->setChecked(
        page->IsToolPaletteVisible() && page->IsDisplayPaletteVisible() && page->IsControlBarVisible());
    FollowPagePalettes();
    // A hidden dialog is passed over, since SlotShowSenseAndControlDialog refreshes its tool bar
    // before showing it.
    if (mSenseAndControlDialog != nullptr && mSenseAndControlDialog->isVisible())
        mSenseAndControlDialog->UpdateToolBar();
}

void MainWindow::SlotShowAllPagePalettes(bool show)
{
    if (mWorkbook == nullptr)
        return;
    // Called by name because the slot is protected. Within one thread the call runs at once, so
    // the next line already reads the page's new state and the three single entries follow the
    // common one.
    QMetaObject::invokeMethod(mWorkbook, "SlotShowAllPagePalettes", Q_ARG(bool, show));
    FollowPagePalettes();
}

// Asks the page itself, through the given member function, and sends the workbook the opposite. A
// visible palette answers true, the slot receives false, and the entry is then unchecked. The slot
// is given as a bare name without parentheses, as invokeMethod expects; a wrong name fails only at
// run time.
void MainWindow::TogglePagePalette(const char* workbookSlot, bool (WorkbookPage::*isShown)() const)
{
    WorkbookPage* page = mWorkbook != nullptr ? mWorkbook->GetPage(mWorkbook->currentIndex()) : nullptr;
    if (page == nullptr || page == mWorkbook->GetMasterPage())
        return;
    QMetaObject::invokeMethod(mWorkbook, workbookSlot, Q_ARG(bool, !(page->*isShown)()));
    FollowPagePalettes();
}

void MainWindow::ViewToolPalette()
{
    TogglePagePalette("SlotShowPageToolPalette", &WorkbookPage::IsToolPaletteVisible);
}

void MainWindow::ViewDisplayPalette()
{
    TogglePagePalette("SlotShowPageDisplayPalette", &WorkbookPage::IsDisplayPaletteVisible);
}

void MainWindow::ViewPageControlBar()
{
    TogglePagePalette("SlotShowPageControlPalette", &WorkbookPage::IsControlBarVisible);
}

void MainWindow::SlotShowSenseAndControlDialog()
{
    if (mSenseAndControlDialog == nullptr)
        return;
    // Brought up to date first, because page changes are not passed on to the dialog while it is
    // hidden.
    mSenseAndControlDialog->UpdateToolBar();
    // A plain show() would leave a minimized window minimized.
    if (mSenseAndControlDialog->isMinimized())
        mSenseAndControlDialog->showNormal();
    else
        mSenseAndControlDialog->show();
    // The dialog has no parent, so it can lie behind the main window; this brings an already open
    // one to the front with the focus.
    mSenseAndControlDialog->activateWindow();
    mSenseAndControlDialog->raise();
}

// Changes the picture only. Whether the command can be used depends on the dialog's existence,
// settled in CreateActions.
void MainWindow::slotEnableCodeExecutionChanged(bool enabled)
{
    mActionSenseAndControl->setIcon(enabled ? ImageIcon("velmarin_block_coding_with_code.png")
                                            : ImageIcon("velmarin_block_coding_no_code.png"));
}
