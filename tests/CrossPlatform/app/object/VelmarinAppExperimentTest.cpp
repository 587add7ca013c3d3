/*
 * Drives the started application through whole-experiment operations: new, open, save, close,
 * import, page templates and page displays, against simulated hardware and a fake clock. The
 * fixture builds the application, puts the hub on simulated buses, installs a scripted asker in
 * place of the user, and then starts the program up. A test first scripts the answers it expects
 * to need, then calls the application and checks the document, undo stack, hub and the questions
 * that were asked. The document, undo stack, repository and hub are shared state, so many tests
 * dirty one of them beforehand to make a later reset, or its absence, visible.
 */
#include "tests/CrossPlatform/app/object/AppUnderTest.h"
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/import/LabArchiveFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/datapanel/ExperimentDataTabWidget.h"
#include "CrossPlatform/datapanel/ExperimentDataTitleWidget.h"
#include "CrossPlatform/datapanel/ExperimentDataTreeWidget.h"
#include "CrossPlatform/datapanel/ExperimentDataView.h"
#include "CrossPlatform/datapanel/ExperimentDataWidget.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNSelvakSpecialLineGraph.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/VNImageElement.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEditGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/scopes/ZCalcTransactionInfo.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/FileError.h"
#include "framework/core/platform/IArchiveFaults.h"
#include "framework/core/platform/ZKeepAwake.h"
#include "framework/core/version/ProgramVersion.h"

#include <QAction>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QUndoCommand>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

// The started application with its hub on the simulated buses; a probe on a scripted interface is
// plugged in when a test wants one, after the start-up laid out the experiment.
class VelmarinAppExperimentTest : public HubRecordingFixture
{
protected:
    void SetUp() override
    {
        // Calls HardwareFixture directly, as TearDown does, because this fixture needs its own
        // order for the application and hub that follow.
        HardwareFixture::SetUp();
        // A fatal assertion inside the base SetUp returns only from that function, so the failure
        // has to be looked up here before the application is built on half-made hardware.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(mFolder.isValid());
        mApp = std::make_unique<AppUnderTest>();
        // The hub must exist before StartUp: the start-up keeps a hub that is already there, and
        // that is how the program comes to run on the simulated buses.
        mHub = &CreateHardware();
        // In place before StartUp, so a question asked during the start-up already reaches the
        // scripted answers.
        mAsker = std::make_unique<ScriptedAsker>();
        mApp->StartUp();
        // Borrowed pointers, fetched after StartUp because its steps initialise the experiment
        // control and make the first experiment. The application owns what they point to, so they
        // must not be used after TearDown resets it.
        mControl = ZExperimentControl::Instance();
        mDocument = (*mApp)->GetDocument();
    }
    void TearDown() override
    {
        // Reverse of SetUp: the asker goes before the application whose questions it answers, and
        // the hardware base goes last, once nothing in the program uses the buses any more.
        mAsker.reset();
        mApp.reset();
        HardwareFixture::TearDown();
    }

    // Adds a connected interface with one announced sensor on its first channel and sets the
    // common sampling rate. Can be called again after a new experiment, which then gets an
    // interface and probe of its own. A failed ASSERT here ends this method and not the test that
    // called it.
    void PlugProbe()
    {
        ASSERT_TRUE(SamplingCatalog::Load());
        mInterface = AddInterface(QStringLiteral("A"), 4);
        mInterface->SetConnected(true);
        ASSERT_TRUE(mInterface->BuildChannels(SamplingCatalog::InterfaceId));
        mProbe = mInterface->PlaceSensor(SamplingCatalog::SlowSensor, 0);
        ASSERT_NE(mProbe, nullptr);
        mProbe->Announce();
        // At 10 Hz one sample period is 100 ms, so the 500 ms of RecordHalfASecond span about five
        // samples. The tests ask for more than zero and so do not depend on where the first one
        // falls.
        mControl->GetActiveSettings()->SetCommonSamplingRate(
            SamplingRate(10.0, int32_t(SamplingRate::Hertz)));
        // Each poll of the interface delivers the frames that are due at the current test time, so
        // data arrives as the test clock advances and not in real time. The lambda holds the
        // fixture's this pointer.
        mInterface->SetPollAction([this] { DeliverDueFrames(); });
    }
    // Records for half a second of test time and leaves the run going; the run's number.
    int RecordHalfASecond()
    {
        ZNumberedObjectID run;
        MarkStart();
        // EXPECT and not ASSERT, since GoogleTest's fatal assertions cannot be used in a function
        // that returns a value. A failed start therefore still runs the clock and returns the
        // number in the run object.
        EXPECT_TRUE(mControl->RecordNewRun(run));
        Run(500);
        return run.GetNumber();
    }
    // The experiment is a fresh one: untitled, trial 1 current, undo recording on, the hub polling.
    void ExpectFreshExperiment()
    {
        // All checks are non-fatal, so one call reports each part of the state that is off.
        EXPECT_TRUE(mDocument->IsUntitled());
        EXPECT_TRUE(ZDataRepository::Instance()->TrialExists(1));
        EXPECT_EQ(ZDataRepository::Instance()->GetCurrentTrialNumber(), 1u);
        EXPECT_TRUE(ZUndoStack::Instance()->mRecordingEnabled);
        EXPECT_TRUE(mHub->IsPolling());
    }
    QString SavedExperiment(const QString& name)
    {
        const QString path = mFolder.filePath(name);
        // The document keeps this path after the save, so the experiment is no longer untitled
        // when the helper returns. Tests that need an untitled one afterwards call NewExperiment
        // or Reset.
        mDocument->SetFilePath(path);
        EXPECT_TRUE((*mApp)->SaveExperiment());
        return path;
    }

    QTemporaryDir mFolder;
    std::unique_ptr<AppUnderTest> mApp;
    std::unique_ptr<ScriptedAsker> mAsker;
    VelmarinDocument* mDocument = nullptr;
};

// Fails every archive at one step, whatever entry it has come to.
class FaultAtStep : public IArchiveFaults
{
public:
    // The code is an errno value. The object is handed to the document by address, so it has to
    // outlive the saves made with it.
    FaultAtStep(ArchiveStep step, int code)
        : mStep(step)
        , mCode(code)
    {
    }
    bool InjectFault(ArchiveStep step, qint64, FileError& error) override
    {
        // For other steps the error stays untouched and false lets the archive go on; at the
        // chosen step the error is filled in and true makes the step fail.
        if (step != mStep)
            return false;
        error = FileError::FromErrno(mCode, QStringLiteral("injected"));
        return true;
    }

private:
    ArchiveStep mStep;
    int mCode;
};

// A change with a name and no undo or redo work of its own. Pushing it makes the undo stack
// unclean, which stands for unsaved user changes without touching the experiment.
class NamedCommand : public QUndoCommand
{
public:
    NamedCommand()
        : QUndoCommand(QStringLiteral("change"))
    {
    }
};

// What the page's text boxes, text entries and pictures show, one line each ("VNTextEntry: words",
// "VNImageElement: 24x16"), sorted.
QStringList PageElementContents(WorkbookPageContentScene& scene)
{
    QStringList contents;
    for (WorkbookItem* item : scene.GetItems()) {
        QString shown;
        // The text box and the text entry both answer to this cast, so the class name put in front
        // of the content is what tells them apart. Items that are neither text nor picture are
        // skipped.
        if (auto* text = qobject_cast<ZTextEditGraphicsItem*>(item->GetContentWidget()))
            shown = text->mTextItem ? text->mTextItem->GetText() : QStringLiteral("(no text item)");
        else if (auto* picture = qobject_cast<VNImageElement*>(item->GetContentWidget()))
            shown = QStringLiteral("%1x%2")
                        .arg(picture->GetPicture().width())
                        .arg(picture->GetPicture().height());
        else
            continue;
        contents << item->GetContentClassName() + QStringLiteral(": ") + shown;
    }
    // Sorting takes the scene's item order out of the comparison, while duplicates stay in the
    // list. A pasted copy therefore shows as a second equal line.
    contents.sort();
    return contents;
}

QByteArray FileBytes(const QString& path)
{
    // A file that cannot be opened gives the same empty array as an empty file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(VelmarinAppExperimentTest, NewResetsTheCalculations)
{
    ZCalcManager* calculations = ZCalcManager::Instance();
    ASSERT_NE(calculations, nullptr);
    // Shows that the scope knows the symbol beforehand, so that its absence after NewExperiment is
    // the work of the reset.
    ASSERT_NE(calculations->GetScope(1)->LookupSymbol("left"), nullptr);
    // A line with its source in the repository: the reset must not reach it after the repository's.
    ZCalcParser& parser = *calculations->GetFrontEnd();
    // The front end is shared with the rest of the program, so the parse state is cleared before
    // this expression is parsed and again once it has been inserted.
    parser.ResetParse();
    parser.Parse(QStringLiteral("c = 5"), false);
    ZCalcTransactionInfo info(ZCalcTransactionInfo::CalculatorEdit);
    // The calculator window keeps an empty row of its own in the scope.
    const int placed = parser.InsertExpression(1, -1, false, QUuid(), &info);
    // The result is the index of the new line in the scope, used below to fetch it; a negative one
    // means nothing was inserted.
    ASSERT_GE(placed, 0);
    parser.ResetParse();
    ASSERT_FALSE(calculations->GetScope(1)->GetLine(placed)->GetDataSourceId().isNull());
    // Left open on purpose: the reset has to drop a running transaction. CancelTransaction
    // returning false further down shows that none was left to cancel.
    ASSERT_TRUE(calculations->BeginTransaction(1, false, true));

    (*mApp)->NewExperiment(false);
    // The same manager object is emptied in place, so pointers to it held elsewhere stay valid
    // over a new experiment.
    EXPECT_EQ(ZCalcManager::Instance(), calculations);
    EXPECT_EQ(calculations->GetScope(1)->FindSymbol("left"), nullptr);
    EXPECT_EQ(calculations->GetScope(1)->FindSymbol("c"), nullptr);
    // Scope 2 still resolves "e" after the reset, unlike the symbols of scope 1, so the reset must
    // not simply clear every scope.
    EXPECT_NE(calculations->GetScope(2)->FindSymbol("e"), nullptr);
    EXPECT_FALSE(calculations->CancelTransaction());
    // The names of the functions are known again, "neg" left out.
    QUuid source;
    int function = -1;
    // The result is the number of characters recognised: 4 is the whole of "sqrt", while 0 for
    // "neg" means no match at all.
    EXPECT_EQ(calculations->IdentifyName(QStringLiteral("sqrt"), source, function), 4);
    EXPECT_EQ(calculations->IdentifyName(QStringLiteral("neg"), source, function), 0);
}

TEST_F(VelmarinAppExperimentTest, NewDuringARecordingStopsItFirst)
{
    PlugProbe();
    const int run = RecordHalfASecond();
    // VoltsOfRun may give null, and the conditional turns that into a count of zero, so the test
    // fails here without dereferencing it.
    ASSERT_GT(VoltsOfRun(run) ? VoltsOfRun(run)->GetCount() : 0u, 0u);
    // The recording holds one keep-awake request. It must be given back when the recording ends,
    // whether NewExperiment or Stop ends it, which the two later checks for level 0 cover.
    ASSERT_EQ(ZKeepAwake::Instance().Level(), 1);

    (*mApp)->NewExperiment(false);
    EXPECT_TRUE(mControl->IsIdle());
    EXPECT_EQ(ZKeepAwake::Instance().Level(), 0);
    EXPECT_FALSE(mHub->IsSampling());
    EXPECT_TRUE(ZDataRepository::Instance()->TrialExists(1));

    // The new experiment records from the probe plugged in again.
    PlugProbe();
    const int next = RecordHalfASecond();
    EXPECT_GT(VoltsOfRun(next) ? VoltsOfRun(next)->GetCount() : 0u, 0u);
    mControl->Stop();
    EXPECT_EQ(ZKeepAwake::Instance().Level(), 0);
}

TEST_F(VelmarinAppExperimentTest, ClosingTheWindowDuringARecordingStopsTheSampling)
{
    PlugProbe();
    RecordHalfASecond();
    ASSERT_TRUE(mHub->IsSampling());
    MainWindow* window = (*mApp)->GetMainWindow();
    ASSERT_NE(window, nullptr);

    // Kept open: the recording goes on.
    ZUndoStack::Instance()->Push(new NamedCommand);
    mAsker->Answer(QStringLiteral("MaybeSave"), ZAskButton::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(mHub->IsSampling());
    EXPECT_FALSE(mControl->IsIdle());

    // The first close was refused and the change is still on the stack, so the second close asks
    // again and needs an answer of its own.
    mAsker->Answer(QStringLiteral("MaybeSave"), ZAskButton::Discard);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(mHub->IsSampling());
    EXPECT_TRUE(mControl->IsIdle());
    EXPECT_EQ(ZKeepAwake::Instance().Level(), 0);
}

TEST_F(VelmarinAppExperimentTest, OpeningAGoodFileReadsItAndADamagedOneLeavesItOpen)
{
    const QString good = SavedExperiment(QStringLiteral("good.vlm"));
    // Makes the experiment unsaved before the open. The stack must come out clean and empty, and
    // the check for no requests shows that OpenExperiment itself does not ask about the changes.
    ZUndoStack::Instance()->Push(new NamedCommand);
    ASSERT_FALSE(ZUndoStack::Instance()->IsClean());

    EXPECT_TRUE((*mApp)->OpenExperiment(good, false, 0));
    EXPECT_EQ(mDocument->GetFilePath(), good);
    EXPECT_TRUE(ZUndoStack::Instance()->mRecordingEnabled);
    EXPECT_TRUE(ZUndoStack::Instance()->IsClean());
    EXPECT_FALSE(ZUndoStack::Instance()->CanUndo());
    EXPECT_TRUE(mHub->IsPolling());
    EXPECT_TRUE(mAsker->Requests().isEmpty());

    const QString damaged = mFolder.filePath(QStringLiteral("damaged.vlm"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an archive");
    file.close();
    mAsker->Answer(QStringLiteral("SystemError"), ZAskButton::Ok);
    ZUndoStack::Instance()->Push(new NamedCommand);
    // The hub is stopped so that its state is telling: a successful open leaves it polling, as
    // checked above, so a hub still stopped after the refusal shows that the open ended before it
    // reached the experiment.
    mHub->StopTimers();
    EXPECT_FALSE((*mApp)->OpenExperiment(damaged, false, 0));
    // Refused before the good experiment was put away: its file, its undo step, the hub as it was.
    EXPECT_EQ(mDocument->GetFilePath(), good);
    EXPECT_TRUE(ZUndoStack::Instance()->CanUndo());
    EXPECT_TRUE(ZUndoStack::Instance()->mRecordingEnabled);
    EXPECT_FALSE(mHub->IsPolling());
    const QList<ScriptedAsker::Request> errors = mAsker->RequestsOf(QStringLiteral("SystemError"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first().mQuestion.mKind, ZAskKind::Critical);
    EXPECT_EQ(errors.first().mTitle, ZResourceManager::GetString(10145));
    EXPECT_TRUE(errors.first().mText.contains(QStringLiteral("damaged.vlm"))) << "the message names the file";
}

// The experiment file keeps the data tool's active page and each page's display options; a new
// experiment shows the sensors page with every option again.
TEST_F(VelmarinAppExperimentTest, AnOpenedFileBringsBackTheDataToolsPageAndOptions)
{
    ExperimentDataView* view = PageToolManager::Instance()->GetExperimentDataView();
    ASSERT_NE(view, nullptr);
    view->SetCurrentPage(2);
    ExperimentDataTitleWidget* title = view->GetTabWidget()->GetPageWidget(2)->GetTitleWidget();
    // Triggering the action switches the option from on to off. The off state is the one worth
    // saving, because a new experiment turns the option on again.
    title->GetOptionAction(1)->trigger();
    ASSERT_FALSE(title->IsOptionChecked(1));
    const QString path = SavedExperiment(QStringLiteral("data-tool.vlm"));

    (*mApp)->NewExperiment(false);
    EXPECT_EQ(view->GetTabWidget()->currentIndex(), 0);
    // The title widget fetched before NewExperiment is used again here and after the open: the
    // data tool is reset and refilled in place, not built anew.
    EXPECT_TRUE(title->IsOptionChecked(1));
    ASSERT_TRUE((*mApp)->OpenExperiment(path, false, 0));
    EXPECT_EQ(PageToolManager::Instance()->GetExperimentDataView(), view);
    EXPECT_EQ(view->GetTabWidget()->currentIndex(), 2);
    EXPECT_EQ(view->GetTabWidget()->GetCurrentPageKind(), 2);
    EXPECT_FALSE(title->IsOptionChecked(1));
    // Checks the page itself beside the menu action, since the two could disagree if only the
    // check mark were restored.
    EXPECT_FALSE(view->GetTabWidget()->GetPageWidget(2)->GetPage()->GetShowRunNames());
    // Restoring the page and options must not count as a user change that could be undone.
    EXPECT_FALSE(ZUndoStack::Instance()->CanUndo());
}

// A lab file opens on one empty page with its program in the code tool, and the closing message is
// shown once, after the experiment is open.
TEST_F(VelmarinAppExperimentTest, ALabFileOpensOnOneEmptyPageWithItsProgramAndTellsSoOnce)
{
    const QString path = mFolder.filePath(QStringLiteral("lab.brxlab"));
    // Only the on-board interface and no runs: the hub's devices and a warning of sensors missing stay out.
    LabArchiveContent content = LabArchiveFixture::TwoInterfaces();
    content.mInterfaceTypes = QStringList { QStringLiteral("23") };
    content.mRuns.clear();
    ASSERT_TRUE(WriteZipFixture(path, LabArchiveFixture::Entries(content)));
    mAsker->Answer(QStringLiteral("ImportMessage"), ZAskButton::Ok);

    ASSERT_TRUE((*mApp)->OpenExperiment(path, false, 0));
    const QList<ScriptedAsker::Request> messages = mAsker->RequestsOf(QStringLiteral("ImportMessage"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first().mQuestion.mKind, ZAskKind::Information);
    EXPECT_EQ(messages.first().mTitle, ZResourceManager::GetString(13173));
    EXPECT_EQ(messages.first().mText, ZResourceManager::GetString(13172));
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("SystemError")).isEmpty());
    Workbook* workbook = (*mApp)->GetMainWindow()->GetWorkbook();
    ASSERT_NE(workbook, nullptr);
    ASSERT_EQ(workbook->count(), 1);
    EXPECT_EQ(workbook->GetPage(0)->GetPageName(), QStringLiteral("Page 1"));
    EXPECT_TRUE(workbook->GetPage(0)->GetContentScene()->GetItems().isEmpty());
    SenseAndControlTool* code = PageToolManager::Instance()->GetSenseAndControlTool();
    ASSERT_NE(code, nullptr);
    // The fixture's second view model carries the program. The code tool must hold exactly that
    // XML as pending.
    EXPECT_EQ(code->GetPendingBlockXml(), content.mViewModels.at(1).second);
    EXPECT_TRUE(mDocument->IsImported());
}

TEST_F(VelmarinAppExperimentTest, ACancelledOpenLeavesAFreshExperimentAndAMissingFileNothing)
{
    // A file from one major version ahead is made by raising the document's version for the length
    // of the save. The version is then set back and the document reset, so that what follows runs
    // as the current program with nothing open.
    VersionNumber newer = ProgramVersion;
    ++newer.mMajor;
    mDocument->SetProgramVersion(newer);
    const QString path = SavedExperiment(QStringLiteral("newer.vlm"));
    mDocument->SetProgramVersion(ProgramVersion);
    mDocument->Reset();

    mAsker->Answer(QStringLiteral("OpenNewerVersion"), ZAskButton::Cancel);
    EXPECT_FALSE((*mApp)->OpenExperiment(path, false, 0));
    // Unlike a damaged file, a newer one is refused only after the old experiment was put away, so
    // cancelling ends in a fresh experiment and not in the former one.
    ExpectFreshExperiment();
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("SystemError")).isEmpty());

    // A path without a file changes nothing: the hub keeps polling as it was, the document its file.
    mHub->StopTimers();
    // A stopped hub and a named document both differ from a fresh experiment, so a reset by the
    // failed open would show in either of them.
    mDocument->SetFilePath(path);
    EXPECT_FALSE((*mApp)->OpenExperiment(mFolder.filePath(QStringLiteral("missing.vlm")), false, 0));
    EXPECT_FALSE(mHub->IsPolling());
    EXPECT_EQ(mDocument->GetFilePath(), path);
}

TEST_F(VelmarinAppExperimentTest, TheStartupTimerOpensTheCommandLineFileOnceTheWindowShows)
{
    const QString path = SavedExperiment(QStringLiteral("start.vlm"));
    (*mApp)->NewExperiment(true);
    ASSERT_TRUE(mDocument->IsUntitled());
    MainWindow* window = (*mApp)->GetMainWindow();
    ASSERT_NE(window, nullptr);
    window->SetFileToOpen(path);
    // While the window is hidden the timer keeps firing without opening the file: three periods
    // pass, the document is still untitled and the timer still armed.
    window->hide();
    window->StartStartupTimer();
    mClock->AdvanceMs(3 * MainWindow::StartupTimerMs);
    EXPECT_TRUE(mDocument->IsUntitled());
    EXPECT_TRUE(window->IsStartupTimerActive());

    window->show();
    // One period after the window is shown is enough. The timer then stops itself, so the file is
    // opened a single time.
    mClock->AdvanceMs(MainWindow::StartupTimerMs);
    EXPECT_FALSE(window->IsStartupTimerActive());
    EXPECT_EQ(mDocument->GetFilePath(), path);
    // The title names the file; the window knows its whole path.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("start.vlm[*] - Velmarin"));
    EXPECT_EQ(window->windowFilePath(), path);
    ASSERT_NE(window->GetWorkbook(), nullptr);
    EXPECT_EQ(window->GetWorkbook()->count(), 1);
    EXPECT_TRUE(mHub->IsPolling());

    // Opened once: a change made afterwards is not thrown away by a second open.
    ZUndoStack::Instance()->Push(new NamedCommand);
    // Four more periods give a timer that was still running the chance to open the file again,
    // which would have cleared the change just pushed.
    mClock->AdvanceMs(4 * MainWindow::StartupTimerMs);
    EXPECT_FALSE(ZUndoStack::Instance()->IsClean());
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(VelmarinAppExperimentTest, AMissingOrDamagedCommandLineFileLeavesAnUntitledExperiment)
{
    const QString damaged = mFolder.filePath(QStringLiteral("damaged.vlm"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an archive");
    file.close();
    MainWindow* window = (*mApp)->GetMainWindow();
    ASSERT_NE(window, nullptr);
    const QString paths[] = { mFolder.filePath(QStringLiteral("missing.vlm")), damaged };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // A damaged file raises an error question and a missing one raises none, so an answer is
        // scripted for the damaged one alone. The count of one request after the loop covers both
        // passes.
        if (path == damaged)
            mAsker->Answer(QStringLiteral("SystemError"), ZAskButton::Ok);
        window->SetFileToOpen(path);
        window->StartStartupTimer();
        // The same window is armed again on each pass, so the timer must be startable after it has
        // stopped, and the first failure must leave nothing behind that spoils the second.
        mClock->AdvanceMs(MainWindow::StartupTimerMs);
        EXPECT_FALSE(window->IsStartupTimerActive());
        ExpectFreshExperiment();
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled[*] - Velmarin"));
        ASSERT_NE(window->GetWorkbook(), nullptr);
        EXPECT_EQ(window->GetWorkbook()->count(), 1);
    }
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("SystemError")).size(), 1);
}

TEST_F(VelmarinAppExperimentTest, SavingMarksTheUndoStackCleanAndReportsFailures)
{
    ZUndoStack::Instance()->Push(new NamedCommand);
    // A value other than empty, so that the empty name after Discard shows that the call cleared
    // it.
    QString fileName = QStringLiteral("x");
    // The main window asks about the changes: Cancel keeps the experiment, Discard lets it go.
    mAsker->Answer(QStringLiteral("MaybeSave"), ZAskButton::Cancel);
    EXPECT_FALSE((*mApp)->QueryCloseExperiment(fileName));
    mAsker->Answer(QStringLiteral("MaybeSave"), ZAskButton::Discard);
    EXPECT_TRUE((*mApp)->QueryCloseExperiment(fileName));
    EXPECT_TRUE(fileName.isEmpty());

    const QString path = SavedExperiment(QStringLiteral("lab.vlm"));
    EXPECT_TRUE(ZUndoStack::Instance()->IsClean());
    // No answer is scripted for this call: with a clean stack the experiment may close without a
    // question, and the name of its file comes back.
    EXPECT_TRUE((*mApp)->QueryCloseExperiment(fileName));
    EXPECT_EQ(fileName, path);

    // The archive could not take the file's place: the old file stays, the user is told.
    ZUndoStack::Instance()->Push(new NamedCommand);
    const QByteArray before = FileBytes(path);
    // A failure at the commit step means the new archive was written but could not replace the old
    // file, which has a message of its own. A failure while adding an entry is reported as a plain
    // system error instead.
    FaultAtStep commitFails(ArchiveStep::Commit, EACCES);
    mDocument->SetArchiveFaults(&commitFails);
    mAsker->Answer(QStringLiteral("FileNotReplaced"), ZAskButton::Ok);
    EXPECT_FALSE((*mApp)->SaveExperiment());
    EXPECT_FALSE(ZUndoStack::Instance()->IsClean());
    EXPECT_EQ(FileBytes(path), before);
    const QList<ScriptedAsker::Request> notReplaced = mAsker->RequestsOf(QStringLiteral("FileNotReplaced"));
    ASSERT_EQ(notReplaced.size(), 1);
    EXPECT_EQ(notReplaced.first().mTitle, ZResourceManager::GetString(13580));
    EXPECT_EQ(notReplaced.first().mText,
        ZResourceManager::GetString(13581) + QLatin1Char(' ') + ZResourceManager::GetString(13582));

    // A file error shows the system's reason.
    FaultAtStep addFails(ArchiveStep::AddEntry, EIO);
    // Replaces the commit fault, so the next save fails at an earlier step. The stack is still
    // unclean from the failed save above.
    mDocument->SetArchiveFaults(&addFails);
    mAsker->Answer(QStringLiteral("SystemError"), ZAskButton::Ok);
    EXPECT_FALSE((*mApp)->SaveExperiment());
    const QList<ScriptedAsker::Request> errors = mAsker->RequestsOf(QStringLiteral("SystemError"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first().mText, QString::fromLocal8Bit(std::strerror(EIO)));
    // The fault objects are locals of this test while the document lives on until TearDown, so the
    // document must let go of them before they are destroyed.
    mDocument->SetArchiveFaults(nullptr);
}

TEST_F(VelmarinAppExperimentTest, APageTemplateIsUtf16BehindAByteOrderMark)
{
    // The workbook cannot write its page as a template yet: the chosen file is not written.
    const QString chosen = mFolder.filePath(QStringLiteral("Chosen.xml"));
    mAsker->AnswerFile(QStringLiteral("SavePageTemplate"), chosen);
    (*mApp)->SavePageTemplate();
    ASSERT_EQ(mAsker->Requests().size(), 1);
    EXPECT_EQ(mAsker->Requests().first().mFile.mFilter, QStringLiteral("*.xml"));
    EXPECT_EQ(mAsker->Requests().first().mTitle, ZResourceManager::GetString(10004));
    EXPECT_FALSE(QFileInfo::exists(chosen));

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("VelmarinPageTemplate"));
    root.setAttribute(QStringLiteral("Type"), QStringLiteral("Lab.xml"));
    root.appendChild(document.createElement(QStringLiteral("Display")));
    document.appendChild(root);
    const QString path = mFolder.filePath(QStringLiteral("Lab.xml"));
    ASSERT_TRUE((*mApp)->WritePageTemplate(path, document));
    const QByteArray bytes = FileBytes(path);
    ASSERT_GE(bytes.size(), 2);
    // FF FE is the byte order mark of little-endian UTF-16. The explicit length 2 fixes the
    // expected bytes, and mid(2) below skips the mark before decoding.
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2));
    const QString text = QTextCodec::codecForName("UTF-16LE")->toUnicode(bytes.mid(2));
    EXPECT_EQ(text, document.toString(1));
    // An indent of 1 puts one space in front of the child element. The raw text is compared
    // because a parsed document would hide the layout.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<VelmarinPageTemplate Type=\"Lab.xml\">\n <Display/>")));
}

TEST_F(VelmarinAppExperimentTest, APageTemplateThatCannotBeWrittenIsReportedAndLeavesNoFile)
{
    QDomDocument document;
    document.appendChild(document.createElement(QStringLiteral("VelmarinPageTemplate")));
    const QString readOnly = mFolder.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(readOnly));
    // Without write permission no entry can be created in the folder, while read and execute still
    // let the test list it at the end.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    const QString notAFolder = mFolder.filePath(QStringLiteral("plain"));
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    // A path below a plain file cannot be created by any user, so this target fails for the
    // superuser as well.
    QStringList targets = { notAFolder + QStringLiteral("/Lab.xml") };
    // The superuser writes into a read-only folder all the same.
    if (geteuid() != 0)
        targets << readOnly + QStringLiteral("/Lab.xml");
    for (const QString& target : targets) {
        mAsker->Answer(QStringLiteral("PageTemplateNotSaved"), ZAskButton::Ok);
        EXPECT_FALSE((*mApp)->WritePageTemplate(target, document)) << target.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target)) << target.toStdString();
        const QList<ScriptedAsker::Request> reports
            = mAsker->RequestsOf(QStringLiteral("PageTemplateNotSaved"));
        ASSERT_FALSE(reports.isEmpty());
        // Reports pile up over the loop, so the last one belongs to this target. The message shows
        // the path with the platform's separators.
        EXPECT_TRUE(reports.last().mText.contains(QDir::toNativeSeparators(target))) << target.toStdString();
    }
    // Hidden entries are listed too, so a temporary file left by the failed write would be found.
    EXPECT_TRUE(QDir(readOnly).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
    // Gives the owner write permission back before the fixture removes the temporary folder.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(VelmarinAppExperimentTest, TheStartedProgramMakesItsDisplaysByClassName)
{
    WorkbookPageContentScene* scene = (*mApp)->GetMainWindow()->GetWorkbook()->GetPage(0)->GetContentScene();
    WorkbookItem* item = scene->AddDisplay(DisplayClassNames::LineGraphClass);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(qobject_cast<VNLineGraph*>(item->GetContentWidget()), nullptr);
    // The registry returns a bare QObject that no scene has taken over, so the test owns it.
    std::unique_ptr<QObject> special(
        NamedCreatorRegistry::Instance().Create(DisplayClassNames::SpecialLineGraphClass));
    EXPECT_NE(qobject_cast<VNSelvakSpecialLineGraph*>(special.get()), nullptr);
}

// A page's text box, text entry and picture keep what they show when they are copied and pasted, and
// when the experiment is saved and opened again.
TEST_F(VelmarinAppExperimentTest, PageTextsAndPicturesKeepWhatTheyShowWhenPastedAndReopened)
{
    const QString picturePath = mFolder.filePath(QStringLiteral("red.png"));
    // Width and height differ, so that a swap of the two would show in "24x16".
    QImage red(24, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picturePath));
    WorkbookPageContentScene* scene = (*mApp)->GetMainWindow()->GetWorkbook()->GetPage(0)->GetContentScene();
    const QList<QPair<QString, QString>> texts = { { DisplayClassNames::TextEditClass, "Words of the box" },
        { DisplayClassNames::TextEntryClass, "Words of the entry" } };
    QList<WorkbookItem*> originals;
    for (const auto& text : texts) {
        WorkbookItem* item = scene->AddDisplay(text.first);
        ASSERT_NE(item, nullptr) << text.first.toStdString();
        auto* box = qobject_cast<ZTextEditGraphicsItem*>(item->GetContentWidget());
        ASSERT_NE(box, nullptr) << text.first.toStdString();
        box->SetHtml(text.second);
        originals << item;
    }
    WorkbookItem* pictureItem = scene->AddDisplay(DisplayClassNames::ImageElementClass);
    ASSERT_NE(pictureItem, nullptr);
    auto* picture = qobject_cast<VNImageElement*>(pictureItem->GetContentWidget());
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->LoadImage(picturePath, false, true));
    originals << pictureItem;
    // Already in sorted order, because PageElementContents returns its lines sorted.
    const QStringList shown
        = { "VNImageElement: 24x16", "VNTextEdit: Words of the box", "VNTextEntry: Words of the entry" };
    ASSERT_EQ(PageElementContents(*scene), shown);

    // MakeCopyMimeData works on the selection, so whatever AddDisplay left selected is cleared
    // first and exactly the three originals are chosen.
    scene->clearSelection();
    for (WorkbookItem* item : qAsConst(originals))
        item->setSelected(true);
    const std::unique_ptr<QMimeData> copied(scene->MakeCopyMimeData());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(scene->PasteItems(copied->data(DisplayMimeFormats::ItemCutCopyPasteFormat)), 3);
    // Originals and copies together give six lines, each of the three twice. Sorting brings them
    // into the order of PageElementContents.
    QStringList twice = shown + shown;
    twice.sort();
    EXPECT_EQ(PageElementContents(*scene), twice);

    const QString path = SavedExperiment(QStringLiteral("texts-and-pictures.vlm"));
    (*mApp)->NewExperiment(false);
    ASSERT_TRUE((*mApp)->OpenExperiment(path, false, 0));
    Workbook* workbook = (*mApp)->GetMainWindow()->GetWorkbook();
    ASSERT_NE(workbook, nullptr);
    // Page and scene are looked up afresh, since the scene pointer from before NewExperiment
    // belongs to the experiment that was put away.
    WorkbookPage* page = workbook->GetPage(0);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetContentScene(), nullptr);
    EXPECT_EQ(PageElementContents(*page->GetContentScene()), twice);
}
