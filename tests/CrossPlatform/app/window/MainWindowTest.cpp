/*
 * Drives a MainWindow through start-up, instance locking, progress display, closing, saving and
 * loading, and checks its visible state after each step. The fixture stands in for time and for
 * the user: mClock moves timers and fades forward on request, and mAsker answers questions and
 * dialogs by name. The undo stack and the second-instance flag are shared by the whole process, so
 * the fixture sets them up before a case and clears them after it. Windows are locals of the test
 * bodies, so they are gone before TearDown takes the stack and the clock away.
 */
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/support/PrintQString.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/ApplicationSettingsKeys.h"
#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/OverLay.h"
#include "CrossPlatform/app/SnapshotOverlay.h"
#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalSnapshot.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/PanelToolConstants.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/version/ProgramVersion.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDockWidget>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUndoCommand>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Keeps QUndoCommand's own undo and redo, which do nothing for a command without children, so
// pushing one moves the stack's index and changes no document.
class MarkCommand : public QUndoCommand
{
public:
    MarkCommand() { setText(QStringLiteral("mark")); }
};

// A window on the test clock, with the shipped English texts and a scripted asker; the instance lock
// of the profile's runtime folder is free at the start of each case.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadEnglishTexts();
        // Removing the lock has to come before a window is built, since a file left by an earlier
        // run could decide what that window sees. A missing file just makes the call return false.
        QFile::remove(MainWindow::InstanceLockPath());
        SetSecondInstance(false);
        // This version was seen before: the start-up sequence has no what's-new page to show.
        ZSettings().setValue(ApplicationSettingsKeys::SoftwareVersion, ProgramVersion.ToString());
        ZUndoStack::Initialize(true);
        mClock = std::make_unique<TestClock>();
        mAsker = std::make_unique<ScriptedAsker>();
    }
    // Undoes SetUp in reverse: the asker goes first, then the undo stack, and the clock last.
    void TearDown() override
    {
        mAsker.reset();
        ZUndoStack::DestroyInstance();
        mClock.reset();
        SetSecondInstance(false);
    }

    std::unique_ptr<TestClock> mClock;
    std::unique_ptr<ScriptedAsker> mAsker;
};

// Cells are 4 pixels wide and high: pixel (4, 0) gives 1 + 0, odd, so red, while (4, 4) gives 1 +
// 1, even, so blue. An uneven picture shows up a save or load that loses or moves pixels.
QImage Checkerboard(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, ((x / 4 + y / 4) % 2) ? qRgb(200, 30, 30) : qRgb(10, 10, 240));
    }
    return image;
}

} // namespace

TEST_F(MainWindowTest, AWindowIsTheWorkspaceUntilItGoes)
{
    // Held by pointer so that the window can be destroyed in the middle of the case and the state
    // after it checked.
    auto window = std::make_unique<MainWindow>();
    // The cast yields the window's IWorkspace part, which is what the global holds; its address
    // can differ from that of the window itself.
    EXPECT_EQ(GetCurrentWorkspace(), static_cast<IWorkspace*>(window.get()));
    EXPECT_EQ(window->size(), QSize(MainWindow::DefaultWidth, MainWindow::DefaultHeight));
    EXPECT_EQ(window->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(PropertyNoneChoice, ZResourceManager::GetString(10087));
    ASSERT_NE(window->GetJournalDock(), nullptr);
    EXPECT_TRUE(window->GetJournalDock()->isHidden());
    EXPECT_FALSE(window->GetJournalDock()->features() & QDockWidget::DockWidgetClosable);
    EXPECT_TRUE(window->GetSpotlight()->isHidden());
    // The printer has inch margins and reports no printing until a page is printed.
    const QMarginsF margins = window->GetPrinter()->pageLayout().margins(QPageLayout::Inch);
    EXPECT_DOUBLE_EQ(margins.left(), 1.0);
    EXPECT_DOUBLE_EQ(margins.bottom(), 1.0);
    EXPECT_FALSE(window->IsPrinting());
    EXPECT_FALSE(window->IsPrintingInColor());
    EXPECT_FALSE(window->IsPrintingInGrayScale());
    // Gray-scale mode alone does not make IsPrintingInGrayScale true; it takes the printing flag
    // as well, and the colour mode then decides which of the two queries answers yes.
    window->GetPrinter()->setColorMode(QPrinter::GrayScale);
    window->SetPrinting(true);
    EXPECT_TRUE(window->IsPrintingInGrayScale());
    EXPECT_FALSE(window->IsPrintingInColor());
    window->SetPrinting(false);

    ProgressSteps steps(2);
    // The progress dialog is left open on purpose, so the reset below destroys a window that is
    // still showing progress.
    window->ShowProgress(true, QString(), QString());
    ASSERT_NE(window->GetProgressDialog(), nullptr);
    window.reset();
    EXPECT_EQ(GetCurrentWorkspace(), nullptr);
    // With no workspace the progress calls do nothing.
    BeginProgressSteps(steps);
    AdvanceProgressStep(steps);
    EndProgressSteps(steps);
    // The count would be 1 had AdvanceProgressStep counted without a workspace.
    EXPECT_EQ(steps.mStepsDone, 0);
}

TEST_F(MainWindowTest, EmptyProgressTextsTakeTheWindowsOwn)
{
    MainWindow window;
    auto* dialog = qobject_cast<QProgressDialog*>(window.ShowProgress(true, QString(), QString()));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->labelText(), ZResourceManager::GetString(MainWindow::ProgressLabelTextId));
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Please wait..."));
    // A dialog already shown keeps its texts.
    EXPECT_EQ(window.ShowProgress(false, QStringLiteral("Reading"), QStringLiteral("Stop")), dialog);
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Please wait..."));
    // Hiding drops the dialog altogether, and the next ShowProgress therefore builds one with the
    // texts it is given.
    window.HideProgress();
    EXPECT_EQ(window.GetProgressDialog(), nullptr);
    auto* named
        = qobject_cast<QProgressDialog*>(window.ShowProgress(true, QStringLiteral("Reading"), QString()));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->labelText(), QStringLiteral("Reading"));
    window.HideProgress();
}

TEST_F(MainWindowTest, TheSecondWindowSeesAnotherInstanceAndTheFirstIsUnaffected)
{
    auto first = std::make_unique<MainWindow>();
    EXPECT_FALSE(IsSecondInstance());
    {
        // The inner scope ends the second window while the first still lives. The lock file must
        // survive that, because it belongs to the first.
        MainWindow second;
        EXPECT_TRUE(IsSecondInstance());
    }
    EXPECT_TRUE(QFileInfo::exists(MainWindow::InstanceLockPath()));

    // Once the first goes its lock goes with it, and the next start is the only one.
    first.reset();
    // The flag is process-wide and still holds what the second window set, so it is cleared by
    // hand before the next window decides anew.
    SetSecondInstance(false);
    EXPECT_FALSE(QFileInfo::exists(MainWindow::InstanceLockPath()));
    MainWindow next;
    EXPECT_FALSE(IsSecondInstance());
}

TEST_F(MainWindowTest, ALockFileLeftBehindIsTakenOver)
{
    // A short-lived process supplies an id that was real but no longer runs. The id is read before
    // waitForFinished, because QProcess reports 0 once the process has ended.
    QProcess ended;
    ended.start(QStringLiteral("true"), QStringList());
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 deadPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());

    struct Case
    {
        const char* mName;
        QByteArray mContent;
    };
    // The first row follows QLockFile's layout of process id, application name and host name, one
    // to a line. The host has to be this machine's, since a process id can be checked only
    // locally. The other rows hold no readable owner at all.
    const Case cases[] = {
        { "dead process",
            QByteArray::number(deadPid) + "\nVelmarin\n" + QSysInfo::machineHostName().toUtf8() + "\n" },
        { "garbage", QByteArrayLiteral("\xff\xfe not a lock\n\n\n") },
        { "empty", QByteArray() },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.mName);
        SetSecondInstance(false);
        QFile file(MainWindow::InstanceLockPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.mContent);
        // Closing flushes the content to disk before the window reads it.
        file.close();
        {
            MainWindow window;
            EXPECT_FALSE(IsSecondInstance());
            // The lock is now this process's.
            QLockFile probe(MainWindow::InstanceLockPath());
            qint64 pid = 0;
            QString host;
            QString application;
            ASSERT_TRUE(probe.getLockInfo(&pid, &host, &application));
            EXPECT_EQ(pid, QCoreApplication::applicationPid());
        }
        EXPECT_FALSE(QFileInfo::exists(MainWindow::InstanceLockPath()));
    }
}

TEST_F(MainWindowTest, TheModifiedMarkFollowsTheUndoStack)
{
    MainWindow window;
    window.SetCurrentFile(QStringLiteral("Lab.vlm"));
    // Qt swaps the [*] in the title for the modified mark when the window is modified, and
    // windowTitle returns the text with the placeholder still in it.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Lab.vlm[*] - Velmarin"));
    EXPECT_FALSE(window.isWindowModified());
    ZUndoStack* undo = ZUndoStack::Instance();
    undo->Push(new MarkCommand);
    EXPECT_TRUE(window.isWindowModified());
    // The stack is clean at index 0. Two pushes bring it to 2, one undo to 1, still modified, and
    // the second undo back to 0, where the mark goes.
    undo->Push(new MarkCommand);
    undo->Undo();
    EXPECT_TRUE(window.isWindowModified());
    undo->Undo();
    EXPECT_FALSE(window.isWindowModified());
    undo->Redo();
    EXPECT_TRUE(window.isWindowModified());
    // SetClean moves the clean point to the current index 1, so the mark goes without any command
    // being undone.
    undo->SetClean();
    EXPECT_FALSE(window.isWindowModified());
}

TEST_F(MainWindowTest, ClosingWithChangesKeepsTheWindowUnlessTheUserDiscards)
{
    struct Case
    {
        const char* mName;
        ZAskButton::Enum mAnswer;
        bool mCloses;
    };
    // An untitled experiment cannot be saved in place: Save fails and keeps the window.
    const Case cases[] = {
        { "cancel", ZAskButton::Cancel, false },
        { "escape or the box's close button", ZAskButton::NoButton, false },
        { "save that fails", ZAskButton::Save, false },
        { "discard", ZAskButton::Discard, true },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.mName);
        MainWindow window;
        // The window has to be shown first, or the visibility check after close would hold for a
        // window that never appeared.
        window.show();
        ZUndoStack::Instance()->Push(new MarkCommand);
        // The answer is registered before close, because the question is asked and answered inside
        // that call.
        mAsker->Answer(QStringLiteral("MaybeSave"), row.mAnswer);
        EXPECT_EQ(window.close(), row.mCloses);
        EXPECT_EQ(window.isVisible(), !row.mCloses);
        // The stack outlives the window, so it is emptied here; otherwise the command would carry
        // over and the next row would start modified.
        ZUndoStack::Instance()->Clear();
    }
    const QList<ScriptedAsker::Request> asked = mAsker->RequestsOf(QStringLiteral("MaybeSave"));
    // One question for each row: a refused close does not ask twice, and a failed save does not
    // ask again.
    ASSERT_EQ(asked.size(), 4);
    const ZAskRequest& question = asked.first().mQuestion;
    EXPECT_EQ(question.mTitle, ZResourceManager::GetString(10399));
    EXPECT_EQ(question.mText, ZResourceManager::GetString(10401));
    EXPECT_EQ(question.mButtons, ZAskButton::Save | ZAskButton::Discard | ZAskButton::Cancel);
    EXPECT_EQ(question.mEscapeButton, ZAskButton::Cancel);
    EXPECT_EQ(question.mDefaultButton, ZAskButton::NoButton);

    // Without changes the window closes without a question.
    MainWindow clean;
    clean.show();
    EXPECT_TRUE(clean.close());
    // Still the four requests from the rows above, so the clean close added none.
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("MaybeSave")).size(), 4);
}

TEST_F(MainWindowTest, TheStartupTimerWaitsUntilTheWindowIsShown)
{
    MainWindow window;
    EXPECT_TRUE(window.IsFirstShowPending());
    window.StartStartupTimer();
    // Three full periods pass with the window hidden, and the timer must still be running rather
    // than have used up its start-up sequence.
    ASSERT_TRUE(mClock->AdvanceMs(3 * MainWindow::StartupTimerMs));
    EXPECT_TRUE(window.IsStartupTimerActive());
    window.show();
    EXPECT_FALSE(window.IsFirstShowPending());
    // One period after the first show is enough for the sequence to run and the timer to stop.
    ASSERT_TRUE(mClock->AdvanceMs(MainWindow::StartupTimerMs));
    EXPECT_FALSE(window.IsStartupTimerActive());
    // The sequence ran to its end once.
    EXPECT_EQ(window.GetDialogManager().GetLastStepId(), window.GetDialogManager().GetSteps().back().mId);
}

TEST_F(MainWindowTest, TheSpotlightFadesOnTheProgramsClock)
{
    MainWindow window;
    window.show();
    OverLay* spotlight = window.GetSpotlight();
    const QRectF spared(40, 30, 200, 100);
    window.ShowSpotlight(spared);
    EXPECT_TRUE(spotlight->isVisible());
    EXPECT_EQ(spotlight->GetHighlightedRect(), spared);
    EXPECT_EQ(spotlight->GetFadeColor().alpha(), 0);
    // Half the fade must give an alpha strictly between none and full; the full FadeMs after it
    // goes past the end, so the alpha must stop at FullAlpha instead of overshooting.
    ASSERT_TRUE(mClock->AdvanceMs(OverLay::FadeMs / 2));
    EXPECT_GT(spotlight->GetFadeColor().alpha(), 0);
    EXPECT_LT(spotlight->GetFadeColor().alpha(), OverLay::FullAlpha);
    ASSERT_TRUE(mClock->AdvanceMs(OverLay::FadeMs));
    EXPECT_EQ(spotlight->GetFadeColor().alpha(), OverLay::FullAlpha);
    EXPECT_FALSE(spotlight->IsFading());

    // The darkening covers the window but the spared rectangle.
    QImage picture(window.size(), QImage::Format_ARGB32);
    // White makes the darkening measurable: black at alpha a over 255 leaves 255 - a. The point
    // (10, 10) lies outside the spared rectangle, while (100, 80) lies inside its span of 40 to
    // 240 across and 30 to 130 down.
    picture.fill(Qt::white);
    spotlight->render(&picture);
    EXPECT_EQ(picture.pixelColor(10, 10).red(), 255 - 255 * OverLay::FullAlpha / 255);
    EXPECT_EQ(picture.pixelColor(100, 80), QColor(Qt::white));

    // The overlay has to follow the window's size, or a strip of the enlarged window would stay
    // light.
    window.resize(900, 700);
    EXPECT_EQ(spotlight->size(), window.size());
    // Hiding starts a fade out, so the overlay stays visible until the clock has moved a full
    // FadeMs.
    window.HideSpotlight();
    EXPECT_TRUE(spotlight->isVisible());
    ASSERT_TRUE(mClock->AdvanceMs(OverLay::FadeMs));
    EXPECT_FALSE(spotlight->isVisible());
}

TEST_F(MainWindowTest, TheWorkspaceWritesTheWorkbookThenTheJournalAndReadsThemBack)
{
    QTemporaryDir base;
    // Snapshot pictures are stored as files, so the staging folder and its subfolders must exist
    // before Save. The temporary folder is declared before the window and thus outlives it.
    ASSERT_TRUE(MakeStagingFolder(base.path()));
    CreateStagingSubfolders();
    MainWindow window;
    window.NewWorkspace(1);
    ASSERT_NE(window.GetWorkbook(), nullptr);
    ASSERT_NE(window.GetJournal(), nullptr);
    EXPECT_EQ(window.centralWidget(), window.GetWorkbook());
    EXPECT_EQ(window.dockWidgetArea(window.GetJournalDock()), Qt::RightDockWidgetArea);

    // A snapshot is one undo step.
    VNJournal* journal = window.GetJournal();
    journal->AddSnapshot(Checkerboard(32), QStringLiteral("Page 1"));
    EXPECT_EQ(journal->GetSnapshotCount(), 1);
    EXPECT_EQ(journal->GetSnapshot(0)->mTitle, QStringLiteral("Snapshot of Page 1"));
    // Index 1 after one snapshot means the addition pushed a single command, so one undo takes the
    // snapshot away and leaves nothing more to undo.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(journal->GetSnapshotCount(), 0);
    EXPECT_FALSE(ZUndoStack::Instance()->CanUndo());
    ZUndoStack::Instance()->Redo();
    ASSERT_EQ(journal->GetSnapshotCount(), 1);
    QPixmap thumbnail;
    // Index -1 is accepted and fills the thumbnail at the requested size, while 1 lies just past
    // the single snapshot at 0 and is refused.
    EXPECT_TRUE(journal->GetSnapshotPixmap(-1, QSize(16, 16), thumbnail));
    EXPECT_EQ(thumbnail.size(), QSize(16, 16));
    EXPECT_FALSE(journal->GetSnapshotPixmap(1, QSize(16, 16), thumbnail));

    QDomDocument document;
    QDomElement workspace = document.createElement(QStringLiteral("Workspace"));
    document.appendChild(workspace);
    window.Save(workspace);
    const QDomElement workbookElement = workspace.firstChildElement();
    EXPECT_EQ(workbookElement.tagName(), QStringLiteral("Workbook"));
    const QDomElement journalElement = workbookElement.nextSiblingElement();
    EXPECT_EQ(journalElement.tagName(), QStringLiteral("Journal"));
    // The path runs from the journal to its first snapshot and on to that snapshot's image
    // element. The stored name is relative, and AbsoluteFilePath resolves it to the real file.
    const QString stored = journalElement.firstChildElement()
                               .firstChildElement(QStringLiteral("SnapshotImage"))
                               .attribute(QStringLiteral("FileName"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("images/")));
    EXPECT_TRUE(QFileInfo(AbsoluteFilePath(stored)).isFile());

    // Read into a fresh workspace, the journal before the workbook and with a hostile name beside it.
    QDomElement hostile = document.createElement(QStringLiteral("Snapshot"));
    hostile.setAttribute(QStringLiteral("SnapshotTitle"), QStringLiteral("Hostile"));
    QDomElement hostileImage = document.createElement(QStringLiteral("SnapshotImage"));
    // Two steps up would lead out of the staging folder, unlike the images/ names that Save
    // writes.
    hostileImage.setAttribute(QStringLiteral("FileName"), QStringLiteral("../../escape.png"));
    hostile.appendChild(hostileImage);
    // The journal is still the last child here, so the extra snapshot lands in it. The next line
    // moves the journal to the front, after which the last child would be the workbook; the two
    // lines cannot trade places.
    workspace.lastChildElement().appendChild(hostile);
    workspace.insertBefore(workspace.lastChildElement(), workspace.firstChildElement());
    // Closing drops both the workbook and the journal, so what is found after Load comes from the
    // document and not from the earlier workspace.
    window.CloseWorkspace();
    EXPECT_EQ(window.GetWorkbook(), nullptr);
    EXPECT_EQ(window.GetJournal(), nullptr);
    window.OpenWorkspace();
    window.Load(workspace);
    // The hostile name reads as a missing picture; its snapshot keeps its title.
    ASSERT_EQ(window.GetJournal()->GetSnapshotCount(), 2);
    // QImage comparison takes the format into account and a pixmap may convert to another one, so
    // the picture is brought back to ARGB32 first.
    EXPECT_EQ(window.GetJournal()->GetSnapshot(0)->mPicture.toImage().convertToFormat(QImage::Format_ARGB32),
        Checkerboard(32));
    EXPECT_EQ(window.GetJournal()->GetSnapshot(0)->mTitle, QStringLiteral("Snapshot of Page 1"));
    EXPECT_TRUE(window.GetJournal()->GetSnapshot(1)->mPicture.isNull());
    EXPECT_EQ(window.GetJournal()->GetSnapshot(1)->mTitle, QStringLiteral("Hostile"));
    EXPECT_FALSE(window.GetWorkbook()->isHidden());

    // Without a journal element the fresh journal stays empty; a workbook without pages, or none at
    // all, opens on one page.
    QDomElement onlyWorkbook = document.createElement(QStringLiteral("Workspace"));
    onlyWorkbook.appendChild(document.createElement(QStringLiteral("Workbook")));
    QDomElement nothing = document.createElement(QStringLiteral("Workspace"));
    for (QDomElement* saved : { &onlyWorkbook, &nothing }) {
        window.CloseWorkspace();
        window.NewWorkspace(0);
        // Nor does it touch the picture counter.
        VNJournalSnapshot::SetNextSnapshotIndex(17);
        window.Load(*saved);
        EXPECT_EQ(VNJournalSnapshot::GetNextSnapshotIndex(), 17u);
        EXPECT_EQ(window.GetJournal()->GetSnapshotCount(), 0);
        EXPECT_EQ(window.GetWorkbook()->count(), 1);
    }
    RemoveStagingFolder();
}

TEST_F(MainWindowTest, TheWorkbookIsHiddenWhileItsPagesLoad)
{
    QTemporaryDir base;
    ASSERT_TRUE(MakeStagingFolder(base.path()));
    CreateStagingSubfolders();
    MainWindow window;
    window.NewWorkspace(0);
    QDomDocument document;
    QDomElement workspace = document.createElement(QStringLiteral("Workspace"));
    document.appendChild(workspace);
    window.Save(workspace);

    window.CloseWorkspace();
    window.NewWorkspace(0);
    // A child counts as visible only when its window is shown, so without this the check during
    // loading would pass for the wrong reason.
    window.show();
    Workbook* workbook = window.GetWorkbook();
    ASSERT_TRUE(workbook->isVisible());
    QList<bool> visibleWhileLoading;
    // The signal fires when the current page changes, which gives a look at the workbook from
    // inside Load; checks after the call would come too late.
    QObject::connect(workbook, &QTabWidget::currentChanged, workbook,
        [&visibleWhileLoading, workbook] { visibleWhileLoading << workbook->isVisible(); });
    window.Load(workspace);
    EXPECT_EQ(workbook->count(), 1);
    // An empty list contains no true either, so the next check means something only if at least
    // one change was seen.
    ASSERT_FALSE(visibleWhileLoading.isEmpty()) << "the saved page replaced the fresh one";
    EXPECT_FALSE(visibleWhileLoading.contains(true));
    EXPECT_TRUE(workbook->isVisible());
    RemoveStagingFolder();
}

TEST_F(MainWindowTest, ADialogRunsWhileTheWindowIsDarkenedAroundItsWidget)
{
    MainWindow window;
    window.show();
    auto* target = new QWidget(&window);
    target->setGeometry(100, 120, 50, 40);
    target->show();
    QDialog dialog(&window);
    // The asker finds the dialog by this object name.
    dialog.setObjectName(QStringLiteral("SpotlightDialog"));
    OverLay* spotlight = window.GetSpotlight();

    struct Case
    {
        const char* mName;
        QWidget* mWidget;
        QRectF mRectangle;
        bool mFade;
        bool mDarkened;
        QRectF mSpared;
    };
    // Rectangles are given in the widget's coordinates and spared in the window's: the target sits
    // at (100, 120), so (5, 5) becomes (105, 125) with the size unchanged. With neither widget nor
    // rectangle, nothing is spared.
    const Case cases[] = {
        { "around the widget", target, QRectF(5, 5, 20, 10), true, true, QRectF(105, 125, 20, 10) },
        { "the whole window", nullptr, QRectF(), true, true, QRectF() },
        { "an empty rectangle leaves it light", target, QRectF(5, 5, 0, 0), true, false, QRectF() },
        { "no fade", target, QRectF(5, 5, 20, 10), false, false, QRectF() },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.mName);
        bool darkened = false;
        QRectF spared;
        // The callback runs while the dialog is being executed, the one moment the darkening can
        // be seen. It only records; the checks follow once the call has returned.
        mAsker->AnswerDialog(QStringLiteral("SpotlightDialog"), [&](QDialog&) {
            darkened = spotlight->isVisible();
            spared = spotlight->GetHighlightedRect();
            return int(QDialog::Accepted);
        });
        window.ExecWithSpotlight(&dialog, row.mWidget, row.mRectangle, row.mFade);
        EXPECT_EQ(darkened, row.mDarkened);
        // The spared rectangle is compared only for darkened rows, as an overlay that was never
        // shown has no rectangle to judge.
        if (row.mDarkened)
            EXPECT_EQ(spared, row.mSpared);
        // Lets the fade out finish, so the next row starts with a hidden overlay.
        ASSERT_TRUE(mClock->AdvanceMs(OverLay::FadeMs));
        EXPECT_FALSE(spotlight->isVisible());
    }
    // Without a dialog nothing runs.
    window.ExecWithSpotlight(nullptr, nullptr, QRectF(), true);
    EXPECT_FALSE(spotlight->isVisible());
}

TEST_F(MainWindowTest, TheSnapshotFrameHidesWhenItsTimeIsUp)
{
    MainWindow window;
    window.show();
    SnapshotOverlay* frame = window.GetSnapshotOverlay();
    EXPECT_TRUE(frame->isHidden());
    frame->ShowFor(800);
    EXPECT_TRUE(frame->isVisible());
    ASSERT_TRUE(mClock->AdvanceMs(799));
    EXPECT_TRUE(frame->isVisible());
    // Shown again before its end: the time starts anew.
    frame->ShowFor(800);
    // By now 1598 ms have passed since the first call, well beyond its 800, so a frame still
    // visible proves the second call replaced the first deadline.
    ASSERT_TRUE(mClock->AdvanceMs(799));
    EXPECT_TRUE(frame->isVisible());
    ASSERT_TRUE(mClock->AdvanceMs(1));
    EXPECT_FALSE(frame->isVisible());
}
