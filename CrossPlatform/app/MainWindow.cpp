#include "CrossPlatform/app/MainWindow.h"

#include "CrossPlatform/app/ExperimentFileNames.h"
#include "CrossPlatform/app/OverLay.h"
#include "CrossPlatform/app/SnapshotOverlay.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/codetool/SenseAndControlDialog.h"
#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalTitleBar.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/properties/ui/controllers/ZPropertyContextMenu.h"
#include "CrossPlatform/tables/VNTrialTable.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/constants/PanelToolConstants.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/manager/OrvikHardware.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QDomElement>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QLockFile>
#include <QMimeData>
#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>

namespace {

const QString InstanceLockName = QStringLiteral("VelmarinProcessID.lock");
const QString WindowIconName = QStringLiteral("Velmarin.ico");
const QString MaybeSaveQuestionId = QStringLiteral("MaybeSave");
const QString WorkbookElementName = QStringLiteral("Workbook");
const QString JournalElementName = QStringLiteral("Journal");
const QString JournalDockName = QStringLiteral("JournalDock");
// The dialog manager's update step: it answers false after it started an update installer.
constexpr int UpdateCheckStepId = 3;
constexpr int CommandLineOrigin = 0;

VelmarinApp* Application()
{
    return qobject_cast<VelmarinApp*>(QCoreApplication::instance());
}

VelmarinDocument* Document()
{
    VelmarinApp* app = Application();
    return app ? app->GetDocument() : nullptr;
}

// The margins of an inch, in the unit the language measures in: Page Setup shows them in that unit.
void SetMarginsOfTheLanguage(QPrinter& printer)
{
    if (QLocale(ZLocaleSettings::GetQtLocaleName()).measurementSystem() == QLocale::MetricSystem)
        printer.setPageMargins(QMarginsF(25.4, 25.4, 25.4, 25.4), QPageLayout::Millimeter);
    else
        printer.setPageMargins(QMarginsF(1.0, 1.0, 1.0, 1.0), QPageLayout::Inch);
}

} // namespace

MainWindow::MainWindow(const QString& fileToOpen, QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , mStartupTimer(std::make_unique<ZTimer>())
    , mFileToOpen(fileToOpen)
    , mRemoteDataController(this)
    , mDialogManager(this)
{
    SetCurrentWorkspace(this);
    TakeInstanceMarker();

    mPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    SetMarginsOfTheLanguage(*mPrinter);

    setObjectName(QStringLiteral("MainWindow"));
    resize(DefaultWidth, DefaultHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setWindowIcon(ZImageIcon::WindowIcon(WindowIconName));
    CreateActions();
    if (Application() == nullptr || !Application()->IsRunMode())
        CreateMenus();
    CreateToolBar();
    UpdateRecentFileActions();

    mJournalDock = new QDockWidget(this);
    mJournalDock->setObjectName(JournalDockName);
    mJournalDock->hide();
    mJournalDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    mJournalDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    mJournalDock->setTitleBarWidget(new VNJournalTitleBar(mJournalDock));

    mSpotlightOverlay = new OverLay(this);
    mSnapshotOverlay = new SnapshotOverlay(this);
    setContextMenuPolicy(Qt::NoContextMenu);

    ZUndoStack* undo = ZUndoStack::Instance();
    connect(undo, &ZUndoStack::IsCleanChanged, this, &MainWindow::UndoStackCleanChanged);
    connect(undo, &ZUndoStack::undoActionComplete, this, &MainWindow::UndoStackUndoActionComplete);
    connect(undo, &ZUndoStack::redoActionComplete, this, &MainWindow::UndoStackRedoActionComplete);
    PropertyNoneChoice = ZResourceManager::GetString(PropertyNoneChoiceTextId);

    mStartupTimer->SetInterval(StartupTimerMs);
    mStartupTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &MainWindow::OnStartupTimer));
}

MainWindow::~MainWindow()
{
    if (GetCurrentWorkspace() == this)
        SetCurrentWorkspace(nullptr);
    mStartupTimer->Stop();
    mPrinter.reset();
    UnsubscribeFromEvents();
    // Before the members go: the workbook's pages still signal the window while they are deleted.
    DeleteWorkbook();
    delete mJournal;
    mJournal = nullptr;
    mProgressManager.Stop();
    // Made without parent, like the code tool's dialog it opens.
    delete mActionSenseAndControl;
    delete mSenseAndControlDialog;
}

QString MainWindow::InstanceLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(InstanceLockName);
}

void MainWindow::TakeInstanceMarker()
{
    mInstanceMarker = std::make_unique<QLockFile>(InstanceLockPath());
    // Held for the program's life, so age says nothing: only a lock of a process that is gone is stale.
    mInstanceMarker->setStaleLockTime(0);
    if (mInstanceMarker->tryLock(0))
        return;
    qint64 pid = 0;
    QString host;
    QString application;
    if (mInstanceMarker->error() == QLockFile::LockFailedError
        && !mInstanceMarker->getLockInfo(&pid, &host, &application)) {
        qDebug().noquote() << "MainWindow::TakeInstanceMarker : unreadable lock file taken as stale";
        if (mInstanceMarker->removeStaleLockFile() && mInstanceMarker->tryLock(0))
            return;
    }
    if (mInstanceMarker->error() == QLockFile::LockFailedError) {
        qDebug().noquote() << "MainWindow::TakeInstanceMarker : another instance runs, process" << pid;
        SetSecondInstance(true);
        return;
    }
    // A folder that takes no lock file proves no other instance.
    qWarning().noquote() << "MainWindow::TakeInstanceMarker : no lock file in" << InstanceLockPath();
}

void MainWindow::SubscribeToEvents()
{
    // The hub's error and sensor-query notices and the firmware questions join with their handlers.
    if (mSubscribed)
        return;
    mSubscribed = true;
    WireHardwareEvents(true);
    mRemoteDataController.SubscribeHardwareEvents();
}

void MainWindow::UnsubscribeFromEvents()
{
    if (!mSubscribed)
        return;
    mSubscribed = false;
    WireHardwareEvents(false);
    mRemoteDataController.UnsubscribeHardwareEvents();
}

bool MainWindow::MaybeSave()
{
    ZUndoStack* undo = ZUndoStack::Instance();
    if (!undo->IsClean()) {
        ZAskRequest request;
        request.mId = MaybeSaveQuestionId;
        request.mKind = ZAskKind::Warning;
        request.mTitle = ZResourceManager::GetString(MaybeSaveTitleTextId);
        request.mText = ZResourceManager::GetString(MaybeSaveTextId);
        request.mButtons = ZAskButton::Save | ZAskButton::Discard | ZAskButton::Cancel;
        request.mDefaultButton = ZAskButton::NoButton;
        // Closing the box otherwise keeps the changes too: only Discard throws them away.
        request.mEscapeButton = ZAskButton::Cancel;
        const ZAskAnswer answer = IUserAsker::Instance().Ask(request);
        if (answer.mButton == ZAskButton::Save) {
            StopSamplingIfRunning();
            if (!FileSave())
                return false;
        } else if (answer.mButton != ZAskButton::Discard) {
            return false;
        }
    }
    StopSamplingIfRunning();
    return true;
}

void MainWindow::StartStartupTimer()
{
    if (!mStartupTimer->IsActive())
        mStartupTimer->Start();
}

bool MainWindow::IsStartupTimerActive() const
{
    return mStartupTimer->IsActive();
}

void MainWindow::OnStartupTimer(ZTimer& timer, ZTimerElapsedEventArgs&)
{
    if (!isVisible())
        return;
    timer.Stop();
    if (!mDialogManager.Run()) {
        if (mDialogManager.GetLastStepId() == UpdateCheckStepId)
            close();
        return;
    }
    if (OrvikHardware* hardware = OrvikHardware::Instance())
        hardware->StartTimers();
    // The experiment a crash left is offered before a command line's file replaces it.
    VelmarinApp* app = Application();
    const bool recovered = app && app->OfferRecoveryCopy();
    if (recovered && !mFileToOpen.isEmpty())
        qDebug().noquote() << "MainWindow : the recovered experiment stays open; not opening" << mFileToOpen;
    else if (!mFileToOpen.isEmpty())
        DoFileOpen(mFileToOpen, CommandLineOrigin, 0);
}

void MainWindow::CreateWorkbook(int mode)
{
    mWorkbook = new Workbook(this, mode != 0);
    setCentralWidget(mWorkbook);
    connect(mWorkbook, &Workbook::SignalPageChanged, this, &MainWindow::SlotPageChanged);
    connect(mWorkbook, &Workbook::SignalPageDisplaySelectionChanged, this,
        &MainWindow::SlotPageDisplaySelectionChanged);
    ConnectWorkbookMenu();
}

void MainWindow::DisconnectWorkbook()
{
    if (mWorkbook)
        disconnect(mWorkbook, nullptr, this, nullptr);
}

void MainWindow::DeleteWorkbook()
{
    if (!mWorkbook)
        return;
    DisconnectWorkbook();
    Workbook* workbook = mWorkbook;
    mWorkbook = nullptr;
    delete workbook;
}

void MainWindow::CreateJournal()
{
    auto* titleBar = qobject_cast<VNJournalTitleBar*>(mJournalDock->titleBarWidget());
    mJournal = new VNJournal(titleBar, mJournalDock);
    mJournal->setMinimumSize(VNJournal::GetMinimumJournalWidth(), 100);
    mJournal->hide();
    mJournal->SetMainWindow(this);
    const Qt::DockWidgetArea area = QGuiApplication::layoutDirection() == Qt::RightToLeft
        ? Qt::LeftDockWidgetArea
        : Qt::RightDockWidgetArea;
    addDockWidget(area, mJournalDock);
    mJournalDock->hide();
    mJournalDock->setWidget(mJournal);
    connect(mJournal, &VNJournal::JournalVisibilityChanged, this, &MainWindow::SlotJournalVisibilityChanged);
}

void MainWindow::NewWorkspace(int mode)
{
    if (PageToolManager* tools = PageToolManager::Instance())
        tools->ResetTools();
    CreateWorkbook(mode);
    CreateJournal();
    // A set-up experiment's first trial table brings its default parameters.
    VNTrialTable::SetDefaultColumnsMade(false);
    VelmarinDocument* document = Document();
    SetCurrentFile(document ? document->GetFileName() : ZResourceManager::GetString(UntitledText));
}

void MainWindow::CloseWorkspace()
{
    if (mFirstShowPending)
        SubscribeToRepositoryErrors();
    ZUndoStack::Instance()->Clear();
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        const QMimeData* data = clipboard->mimeData();
        if (data && data->hasFormat(DisplayMimeFormats::ItemCutCopyPasteFormat))
            clipboard->clear();
    }
    if (mWorkbook) {
        mWorkbook->PrepareForClose();
        mWorkbook->hide();
        DeleteWorkbook();
    }
    if (mJournal) {
        mJournal->hide();
        delete mJournal;
        mJournal = nullptr;
        removeDockWidget(mJournalDock);
    }
    mAppearance.SetLegacyFonts(false, false);
    if (PageToolManager* tools = PageToolManager::Instance())
        tools->ClearWorkspace();
}

void MainWindow::OpenWorkspace()
{
    NewWorkspace(1);
}

void MainWindow::SetActivePageEnabled(bool enabled)
{
    if (WorkbookPage* page = mWorkbook ? mWorkbook->GetActivePage() : nullptr)
        page->setEnabled(enabled);
}

void MainWindow::StopSamplingIfRunning()
{
    OrvikHardware* hardware = OrvikHardware::Instance();
    if (!hardware || !hardware->IsSampling())
        return;
    // The controller's own stop brings it back to idle; stopping only its sampling would leave it
    // in a recording state with the hardware gone quiet.
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (!control->IsIdle())
        control->Stop();
    hardware->StopSampling(false, false);
}

void MainWindow::ShowSpotlight(const QRectF& rectangle)
{
    mSpotlightOverlay->SetHighlightedRect(rectangle);
    mSpotlightOverlay->setGeometry(rect());
    mSpotlightOverlay->show();
    mSpotlightOverlay->raise();
    mSpotlightOverlay->FadeIn();
}

void MainWindow::HideSpotlight()
{
    mSpotlightOverlay->FadeOut();
}

QRectF MainWindow::MapWidgetRect(QWidget* widget, const QRectF& rectangle) const
{
    QRectF onScreen;
    if (ZViewSceneTransformer* transformer = ZViewSceneTransformer::Instance())
        onScreen = transformer->MapWidgetRect(widget, rectangle.toRect(), true);
    if (onScreen.isNull())
        onScreen = QRectF(widget->mapToGlobal(rectangle.topLeft().toPoint()), rectangle.size());
    return QRectF(mapFromGlobal(onScreen.topLeft().toPoint()), onScreen.size());
}

void MainWindow::ExecWithSpotlight(QDialog* dialog, QWidget* widget, const QRectF& rectangle, bool fade)
{
    if (!dialog || !mSpotlightOverlay)
        return;
    if (fade) {
        if (!widget)
            ShowSpotlight(QRectF());
        else if (rectangle.isValid() && !rectangle.isEmpty())
            ShowSpotlight(MapWidgetRect(widget, rectangle));
    }
    IUserAsker::Instance().RunDialog(dialog);
    if (fade)
        HideSpotlight();
}

bool MainWindow::ShowPageTool(int paletteIndex, bool undoable)
{
    PageToolManager* tools = PageToolManager::Instance();
    return tools && tools->ShowToolWidget(paletteIndex, undoable);
}

void MainWindow::ShowPropertyContextMenu(const QList<QObject*>& objects)
{
    QList<ObjectEntry> entries;
    for (QObject* object : objects) {
        if (object != nullptr)
            entries.append({ object, true });
    }
    // The choice has reached the objects through its undo command when Exec returns.
    ZPropertyContextMenu menu(nullptr);
    menu.SetObjects(entries);
    menu.Exec();
}

bool MainWindow::IsLoadingExperiment() const
{
    VelmarinDocument* document = Document();
    return document && document->IsLoading();
}

bool MainWindow::IsPrintingInColor() const
{
    return mPrinting && mPrinter && mPrinter->colorMode() == QPrinter::Color;
}

bool MainWindow::IsPrintingInGrayScale() const
{
    return mPrinting && mPrinter && mPrinter->colorMode() == QPrinter::GrayScale;
}

QWidget* MainWindow::GetProgressDialog() const
{
    return mProgressManager.Dialog();
}

void MainWindow::BeginProgressSteps(ProgressSteps& steps)
{
    mProgressManager.BeginStep(&steps);
}

void MainWindow::EndProgressSteps(ProgressSteps& steps)
{
    mProgressManager.EndStep(&steps);
}

void MainWindow::StepProgress(ProgressSteps& steps)
{
    mProgressManager.AdvanceStep(&steps);
}

QWidget* MainWindow::ShowProgress(bool cancellable, const QString& label, const QString& cancelText)
{
    const bool made = !mProgressManager.Dialog();
    QProgressDialog* dialog = mProgressManager.Start(cancellable,
        label.isEmpty() ? ZResourceManager::GetString(ProgressLabelTextId) : label,
        cancelText.isEmpty() ? ZResourceManager::GetString(ProgressCancelTextId) : cancelText, this);
    if (made)
        OnProgressShown();
    return dialog;
}

void MainWindow::HideProgress()
{
    const bool shown = mProgressManager.Dialog();
    mProgressManager.Stop();
    if (shown)
        OnProgressHidden();
}

void MainWindow::Save(QDomElement& element)
{
    QDomDocument document = element.ownerDocument();
    QDomElement workbook = document.createElement(WorkbookElementName);
    if (mWorkbook)
        mWorkbook->Save(workbook);
    element.appendChild(workbook);
    QDomElement journal = document.createElement(JournalElementName);
    if (mJournal)
        mJournal->Save(journal);
    element.appendChild(journal);
}

void MainWindow::Load(QDomElement& element)
{
    QDomElement workbook = element.firstChildElement(WorkbookElementName);
    QDomElement journal = element.firstChildElement(JournalElementName);
    if (mWorkbook) {
        mWorkbook->hide();
        mWorkbook->Load(workbook);
        mWorkbook->show();
    }
    if (mJournal && !journal.isNull())
        mJournal->Load(journal);
}

void MainWindow::UndoStackCleanChanged(bool clean)
{
    setWindowModified(!clean);
}

void MainWindow::SlotJournalVisibilityChanged(bool visible)
{
    mActionJournal->setChecked(visible);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (mSpotlightOverlay)
        mSpotlightOverlay->resize(size());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!MaybeSave()) {
        event->ignore();
        return;
    }
    event->accept();
    // The main window is the program: a window of its own without a parent (the code tool's) would
    // keep it running unseen.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != this && widget->isVisible() && widget->parentWidget() == nullptr)
            widget->close();
    }
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    mFirstShowPending = false;
}
