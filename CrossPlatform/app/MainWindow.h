#pragma once
#include "CrossPlatform/app/DialogManager.h"
#include "CrossPlatform/hardwaresetup/RemoteDataController.h"
#include "CrossPlatform/workbook/EntryButtonIds.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNestedProgressDialog.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/platform/IWorkspace.h"

#include <QMainWindow>
#include <QPageLayout>
#include <QUuid>

#include <memory>

class ITextDataImport;
class OverLay;
class QAction;
class QActionGroup;
class QMenuBar;
class QToolBar;
class ZToolButton;
class QDockWidget;
class QLockFile;
class QPainter;
class QPixmap;
class QPrinter;
class SenseAndControlDialog;
class SnapshotOverlay;
class VNJournal;
class ZPropertyContextMenu;
class Workbook;
class WorkbookPage;
class ZTimer;
class ZTimerElapsedEventArgs;
class VelmarinModelessWarningDialog;
class VelmarinButtonPropertySplitDialog;
class FirmwareUpgradeManager;
class OrvikFirmwareUpgradeRequestEventArgs;
class OrvikFirmwareUpgradeStatusEventArgs;

namespace ZData {
class IRepository;
class RepositoryErrorEventArgs;
} // namespace ZData

namespace Korvel {
class ErrorEventArgs;
class IKorvel;
class InterfaceRemovedEventArgs;
class SensorEventArgs;
class SensorQueryEventArgs;
} // namespace Korvel

// The program's one top-level window and the experiment's workspace: the workbook in the middle, the
// journal in a dock, the progress dialog, the spotlight, and the answer to a close request. A short
// timer after the first show runs the start-up dialogs, starts the hardware polling and opens the file
// named on the command line. While it lives it is the current workspace, and it holds the lock file
// that tells a second running copy of the program that this one runs. Main thread only.
class MainWindow : public QMainWindow, public IWorkspace, public ZEventHandlerHost
{
    Q_OBJECT

public:
    static constexpr int StartupTimerMs = 500;
    static constexpr int DefaultWidth = 1244;
    static constexpr int DefaultHeight = 875;
    // The experiment document's answer of the two on an empty progress call.
    static constexpr int ProgressLabelTextId = 10409;
    static constexpr int ProgressCancelTextId = 10410;
    static constexpr int MaybeSaveTitleTextId = 10399;
    static constexpr int MaybeSaveTextId = 10401;
    static constexpr int RecentFileCount = 7;
    // The online help page that Help > Contents opens.
    static const char* const HelpAddress;

    explicit MainWindow(
        const QString& fileToOpen = QString(), QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~MainWindow() override;

    // Where the instance lock file lies: the user's runtime folder.
    static QString InstanceLockPath();

    void SubscribeToEvents();
    void UnsubscribeFromEvents();
    // False when the open experiment must stay: the user cancelled or the save failed.
    bool MaybeSave();
    void StartStartupTimer();
    bool IsStartupTimerActive() const;
    void CreateWorkbook(int mode);
    void DeleteWorkbook();
    void CreateJournal();
    void NewWorkspace(int mode);
    void StopSamplingIfRunning();
    void ShowSpotlight(const QRectF& rectangle);
    void HideSpotlight();
    void SetFileToOpen(const QString& path) { mFileToOpen = path; }
    QString GetFileToOpen() const { return mFileToOpen; }
    // The experiment's file as the window's file path: a bare name (a new experiment's) lies in the
    // documents folder. A real file enters the recent list and its folder becomes the documents folder,
    // unless the experiment was opened as a quick start.
    void SetCurrentFile(const QString& displayName);
    void AddRecentFile(const QString& path);
    void UpdateRecentFileActions();
    // For the handheld logger's file manager: opens without touching the recent list.
    bool OpenFileFromDevice(const QString& path);
    bool CanDiscardExperiment() { return MaybeSave(); }
    // The importer behind the import command; not owned. The command is on only while there is one.
    void SetTextDataImport(ITextDataImport* import);
    int GetEntryButtonId() const { return mEntryButtonId; }
    // Storing 0 also forgets the sensors still to accept without asking.
    void SetEntryButtonId(int id);
    int GetSensorsToAccept() const { return mSensorsToAccept; }
    QMenu* GetRecentFilesMenu() const { return mRecentFilesMenu; }
    QAction* GetRecentFileAction(int index) const;
    QAction* GetClearRecentFilesAction() const { return mActionClearRecentFiles; }
    QWidget* GetProgressDialog() const;
    // The warning that hardware notices reuse; null until the first one.
    VelmarinModelessWarningDialog* GetHardwareWarning() const { return mHardwareWarning; }

    Workbook* GetWorkbook() const { return mWorkbook; }
    VNJournal* GetJournal() const { return mJournal; }
    QDockWidget* GetJournalDock() const { return mJournalDock; }
    OverLay* GetSpotlight() const { return mSpotlightOverlay; }
    SnapshotOverlay* GetSnapshotOverlay() const { return mSnapshotOverlay; }
    QPrinter* GetPrinter() const { return mPrinter.get(); }
    DialogManager& GetDialogManager() { return mDialogManager; }
    RemoteDataController& GetRemoteDataController() { return mRemoteDataController; }
    bool IsFirstShowPending() const { return mFirstShowPending; }
    QMenuBar* GetMenuBar() const { return mMenuBar; }
    QToolBar* GetMainToolBar() const { return mMainToolBar; }
    QMenu* GetWorkbookMenu() const { return mWorkbookMenu; }
    ZPropertyContextMenu* GetDisplayMenu() const { return mDisplayMenu; }
    QAction* GetDeleteAction() const { return mActionDelete; }
    QAction* GetCheckForUpdatesAction() const { return mActionCheckForUpdates; }
    QAction* GetSenseAndControlAction() const { return mActionSenseAndControl; }
    QAction* GetTakeSnapshotAction() const { return mActionTakeSnapshot; }
    QAction* GetSnapshotPageContentAction() const { return mActionSnapshotPageContent; }
    void SetPrinting(bool printing) { mPrinting = printing; }
    // Prints one page at the painter's place on the printer, the printing flag set meanwhile.
    void PrintPage(QPrinter* printer, QPainter* painter, WorkbookPage* page);
    // The picture under the tool bar for that long.
    void ShowSnapshotPicture(const QPixmap& picture, int milliseconds);

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    void BeginProgressSteps(ProgressSteps& steps) override;
    void EndProgressSteps(ProgressSteps& steps) override;
    void StepProgress(ProgressSteps& steps) override;
    QWidget* ShowProgress(bool cancellable, const QString& label, const QString& cancelText) override;
    void HideProgress() override;
    void OnProgressShown() override { }
    void OnProgressHidden() override { }
    void ExecWithSpotlight(QDialog* dialog, QWidget* widget, const QRectF& rectangle, bool fade) override;
    bool ShowItemPropertyDialog(QGraphicsItem* item, const QList<QPair<QObject*, int>>& objects,
        const QRectF& itemRectangle, const QUuid& itemId) override;
    bool ShowWidgetPropertyDialog(QWidget* widget, const QList<QPair<QObject*, int>>& objects,
        const QRectF& widgetRectangle, const QUuid& itemId) override;
    bool ShowPropertyPopup(QWidget* widget, const QList<QPair<QObject*, int>>& objects,
        const QRectF& widgetRectangle, const QUuid& itemId) override;
    void ShowPropertyContextMenu(const QList<QObject*>& objects) override;
    bool ShowPageTool(int paletteIndex, bool undoable) override;
    // Runs the property dialog of the objects beside the rectangle (window coordinates; an invalid or
    // empty one: no spotlight, default place). Undo cannot go below the index it had when the dialog
    // opened, on every way out. False when the hardware item of that identifier went away meanwhile.
    bool ShowPropertyDialog(
        const QRectF& rectangle, const QList<QPair<QObject*, int>>& objects, const QUuid& itemId);
    // The top-left corner on the screen of a dialog of that size beside the rectangle (window
    // coordinates), on the screen that shows the window: above, right, below, left, else centred on it.
    QPoint PositionPropertyDialog(const QSize& size, const QRectF& rectangle) const;
    // The same for a rectangle and a screen in global coordinates.
    static QPoint PositionPropertyDialog(const QSize& size, const QRect& rectangle, const QRect& screen);
    // The dialog ShowPropertyDialog runs; null when none is open.
    VelmarinButtonPropertySplitDialog* GetPropertyDialog() const { return mPropertyDialog; }
    // File > Preferences: the preferences and their derivative options in the property dialog.
    void Preferences();
    void BuildTextItemContextMenu(QGraphicsTextItem* item, QMenu* menu, QSignalMapper* mapper) override;
    void BuildTextEditContextMenu(QTextEdit* edit, QMenu* menu, QSignalMapper* mapper) override;
    void BuildLineEditContextMenu(QLineEdit* edit, QMenu* menu, QSignalMapper* mapper) override;
    // Replaces the menu's entries with the editing commands; the widget answers cut(), copy(), paste()
    // and selectAll(), undo and redo go to the program's undo stack.
    void BuildEditContextMenu(
        QObject* widget, QMenu* menu, bool undo, bool redo, bool selection, bool paste, bool notEmpty);
    // Character submenus whose entries the mapper maps to their character's code.
    void AddCharacterMenus(QMenu* menu, QSignalMapper* mapper);
    bool IsLoadingExperiment() const override;
    bool IsPrinting() const override { return mPrinting; }
    bool IsPrintingInColor() const override;
    bool IsPrintingInGrayScale() const override;
    void CloseWorkspace() override;
    void OpenWorkspace() override;
    void SetActivePageEnabled(bool enabled) override;

signals:
    void UpdateRecentFiles();
    void InvokeFileExit();

public slots:
    void FileNew();
    void FileOpen();
    // origin: 0 the command line, 1 the recent list, 2 a quick start, 3 an entry button, 4 any other
    // caller; only a quick start is read differently. The entry button's id is 0 without one.
    void DoFileOpen(const QString& fileName, int origin, int entryButtonId = 0);
    // The path is the sending recent-file action's data, else the argument.
    void FileOpenRecentFile(const QString& path = QString());
    void FileRemoveRecentFile(const QString& path);
    void FileClearRecentFiles();
    void SlotRecentFilesMenuAboutToShow();
    void SlotRecentFilesContextMenu(const QPoint& position);
    // Reopens the last file.
    void DoThatThing();
    bool FileSave();
    bool FileSaveAs();
    bool FileSaveTemplate();
    void ImportData();
    void ExportData();
    void FileExit();
    void InvokeCheckForUpdatesDialog();
    // The start screen's buttons. The text is not used.
    void EntryButtonClicked(EntryButtonID::ENUM id, QString text);
    void OpenQuickStartExperiment(QString filename);
    // A display button's experiment without any sensor connected opens the first tool of the palette.
    void OpenEntryButtonExperiment(QString filename, EntryButtonID::ENUM id);
    // Asks for the movie first; nothing opens without one.
    void OpenEntryButtonMovieFile(QString filename, EntryButtonID::ENUM id);
    // With several cameras the user picks one first; cancelling opens nothing.
    void OpenEntryButtonWithCamera(QString filename, EntryButtonID::ENUM id);
    void DoEntryButtonRemoteLogging(EntryButtonID::ENUM id);
    // The journal's snapshots: the window's picture of the workbook, the page's content, the selected
    // display alone; Take Snapshot takes the checked kind and shows it under the tool bar.
    void SlotSnapshotEntireWorkbookPage();
    void SlotSnapshotWorkbookPageContent();
    void SlotSnapshotWorkbookPageDisplay();
    void SlotTakeSnapshot();
    void SlotSnapshotGroupTriggered(QAction* action);
    void SlotToggleJournal();
    void FilePageSetup();
    void FilePrintPreview();
    void FilePrint();
    // Prints the printer's range of pages, the current page or the selected display.
    void PrintRequested(QPrinter* printer);

private slots:
    void UndoStackCleanChanged(bool clean);
    void UndoStackUndoActionComplete() { }
    void UndoStackRedoActionComplete() { }
    void SlotPageChanged();
    // Delete Page is off on the master page, a locked page, the last page, and in the two
    // delete-blocking states: the current page records (Workbook::IsCollectingOnActivePage) or generates
    // (Workbook::IsGeneratingOnActivePage).
    void AboutToShowWorkbookMenu();
    void SlotShowAllPagePalettes(bool show);
    // Each toggles that palette of the current page; the master page keeps its own.
    void ViewToolPalette();
    void ViewDisplayPalette();
    void ViewPageControlBar();
    void SlotPageDisplaySelectionChanged(bool hasSelection);
    // Lists the properties of the first selected display of the current page, its frame's first.
    void SlotDisplayMenuAboutToShow();
    // Lets go of the listed objects once the chosen entry has run, so that a closed menu follows none
    // of their changes.
    void SlotDisplayMenuAboutToHide();
    void HelpContents();
    void HelpAbout();
    void HelpWhatsNew();
    void HelpGettingStarted() { }
    void ReloadTheme();
    void SwapDirectionality();
    void SlotShowSenseAndControlDialog();
    void slotEnableCodeExecutionChanged(bool enabled);
    void SlotJournalVisibilityChanged(bool visible);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void TakeInstanceMarker();
    // The hub's and the firmware manager's events; subscribe is false to let go of them.
    void WireHardwareEvents(bool subscribe);
    void OnHardwareError(Korvel::IKorvel& hub, Korvel::ErrorEventArgs& arguments);
    void ShowHardwareWarning(const QString& title, const QString& text);
    void OnSensorAddQuery(Korvel::IKorvel& hub, Korvel::SensorQueryEventArgs& arguments);
    // Heard from the first workspace on, for the rest of the window's life.
    void SubscribeToRepositoryErrors();
    void WirePropertyItemEvents(bool subscribe);
    void OnPropertySensorRemoved(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void OnPropertyInterfaceRemoved(Korvel::IKorvel& hub, Korvel::InterfaceRemovedEventArgs& arguments);
    void OnRepositoryError(ZData::IRepository& repository, ZData::RepositoryErrorEventArgs& arguments);
    void OnFirmwareUpgradeRequest(
        FirmwareUpgradeManager& manager, OrvikFirmwareUpgradeRequestEventArgs& arguments);
    void OnFirmwareUpgradeStatus(
        FirmwareUpgradeManager& manager, OrvikFirmwareUpgradeStatusEventArgs& arguments);
    void OnStartupTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void DisconnectWorkbook();
    QRectF MapWidgetRect(QWidget* widget, const QRectF& rectangle) const;
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void ConnectWorkbookMenu();
    void FollowPagePalettes();
    void TogglePagePalette(const char* workbookSlot, bool (WorkbookPage::*isShown)() const);
    void ConnectFileCommands();
    void ShowFileInTitle(const QString& path);
    void RefreshSenseAndControlDialog();
    QAction* NewAction(int textId, const char* objectName, const char* iconFile, const char* themeName);
    void ConnectSnapshotAndPrintCommands();
    // Says that a print-out to a file was written, where and with how many pages.
    void TellPrintWritten(const QString& file, int pages);
    // The PDF a print-out to a file is offered as: beside the experiment under its name, or in the
    // folder Save As starts in for one not saved yet or not writable where it lies.
    QString SuggestedPrintFile() const;
    // Names the print job after the experiment and offers its PDF, unless the person chose a file for
    // this experiment already; a printer the person prints on directly keeps printing there.
    void OfferPrintFile();
    // Turns the sheet as the current page lies unless the person chose a way; the sheet's way then.
    QPageLayout::Orientation OfferSheetOrientation();
    void KeepSheetOrientationIfChanged(QPageLayout::Orientation offered);
    void PlaceSnapshotOverlay();
    // In page-display mode the take-snapshot icon says whether a display is selected.
    void UpdateTakeSnapshotIcon();

    // Two actions share the object name "mActionSnapshot" (saved tool-bar state knows it), so each has a
    // member of its own and neither is ever looked up by name.
    QAction* mActionPreferences = nullptr;
    QAction* mActionNewExperiment = nullptr;
    QAction* mActionOpenExperiment = nullptr;
    QAction* mActionSave = nullptr;
    QAction* mActionSaveAs = nullptr;
    QAction* mActionSaveTemplate = nullptr;
    QAction* mActionImportData = nullptr;
    QAction* mActionExportData = nullptr;
    QAction* mActionPageSetup = nullptr;
    QAction* mActionPrintPreview = nullptr;
    QAction* mActionPrint = nullptr;
    QAction* mActionClearRecentFiles = nullptr;
    QAction* mActionExit = nullptr;
    QAction* mActionUndo = nullptr;
    QAction* mActionRedo = nullptr;
    QAction* mActionCut = nullptr;
    QAction* mActionCopy = nullptr;
    QAction* mActionPaste = nullptr;
    QAction* mActionClear = nullptr;
    QAction* mActionDelete = nullptr;
    QAction* mActionSnapshotEntirePage = nullptr;
    QAction* mActionSnapshotPageContent = nullptr;
    QAction* mActionSnapshotWorkbookDisplay = nullptr;
    QActionGroup* mSnapshotModeGroup = nullptr;
    QAction* mActionTakeSnapshot = nullptr;
    QAction* mActionJournal = nullptr;
    QAction* mActionGettingStarted = nullptr;
    QAction* mActionHelp = nullptr;
    QAction* mActionAbout = nullptr;
    QAction* mActionWhatsNew = nullptr;
    QAction* mActionCheckForUpdates = nullptr;
    QAction* mActionSenseAndControl = nullptr;
    // Without parent, so it can stand beside the window; deleted with it.
    SenseAndControlDialog* mSenseAndControlDialog = nullptr;
    QAction* mRecentFileActions[RecentFileCount] = {};
    QMenuBar* mMenuBar = nullptr;
    QMenu* mRecentFilesMenu = nullptr;
    QMenu* mWorkbookMenu = nullptr;
    ZPropertyContextMenu* mDisplayMenu = nullptr;
    QAction* mWorkbookAddPage = nullptr;
    QAction* mWorkbookDeletePage = nullptr;
    QAction* mWorkbookRenamePage = nullptr;
    QAction* mWorkbookLockAll = nullptr;
    QAction* mWorkbookUnlockAll = nullptr;
    QAction* mWorkbookMasterPage = nullptr;
    QAction* mWorkbookToolPalette = nullptr;
    QAction* mWorkbookDisplayPalette = nullptr;
    QAction* mWorkbookControlBar = nullptr;
    QAction* mWorkbookAllPalettes = nullptr;
    QAction* mWorkbookOptions = nullptr;
    QToolBar* mMainToolBar = nullptr;
    ZToolButton* mTakeSnapshotButton = nullptr;
    ZToolButton* mToggleJournalButton = nullptr;
    QMenu* mSnapshotModeMenu = nullptr;

    std::unique_ptr<QPrinter> mPrinter;
    bool mPrinting = false;
    // Whether the person turned the sheet in Page Setup or the print dialog; until then each sheet
    // lies as its page does.
    bool mOrientationChosen = false;
    // The experiment whose print-out the printer's file was last accepted for.
    QString mPrintFileExperiment;
    QDockWidget* mJournalDock = nullptr;
    bool mDisplaySelected = false;
    Workbook* mWorkbook = nullptr;
    VNJournal* mJournal = nullptr;
    ZNestedProgressDialog mProgressManager;
    bool mFirstShowPending = true;
    std::unique_ptr<ZTimer> mStartupTimer;
    OverLay* mSpotlightOverlay = nullptr;
    SnapshotOverlay* mSnapshotOverlay = nullptr;
    std::unique_ptr<QLockFile> mInstanceMarker;
    VelmarinAppearance mAppearance;
    QString mFileToOpen;
    ITextDataImport* mTextDataImport = nullptr;
    int mEntryButtonId = 0;
    int mSensorsToAccept = 0;
    RemoteDataController mRemoteDataController;
    DialogManager mDialogManager;
    bool mSubscribed = false;
    bool mRepositoryErrorsSubscribed = false;
    VelmarinModelessWarningDialog* mHardwareWarning = nullptr;
    VelmarinButtonPropertySplitDialog* mPropertyDialog = nullptr;
    QUuid mPropertyItemId;
    bool mPropertyItemRemoved = false;
};
