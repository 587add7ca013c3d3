/*
 * Runs a real MainWindow beside a recording controller and checks what the window does when the
 * hub, the repository or the firmware manager raises an event during a run, at rest or under an
 * open dialog. The tests raise the event on its sender, and a ScriptedAsker gives the prepared
 * answer and keeps the question for comparison. Some questions are put inside the raise and others
 * only on the next turn of the event loop, so the place of sendPostedEvents is part of what is
 * checked. Undo stack, repository, firmware manager and texts are process-wide, which makes the
 * order of set-up and tear-down matter.
 */
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/RepositoryErrorEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareUpgradeRequestEventArgs.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QUndoCommand>

#include <memory>

namespace {

// A subscribed window while the controller records from a probe on the hub.
class MainWindowRecordingNoticesTest : public HubRecordingFixture
{
protected:
    void SetUp() override
    {
        HubRecordingFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check a
        // window would be built on a half-made fixture.
        if (HasFatalFailure())
            return;
        LoadEnglishTexts();
        QFile::remove(MainWindow::InstanceLockPath());
        ZUndoStack::Initialize(true);
        // The asker exists before the window and outlives it, so a question put while the window
        // is built or taken down still meets the script.
        mAsker = std::make_unique<ScriptedAsker>();
        mWindow = std::make_unique<MainWindow>();
        mWindow->SubscribeToEvents();
    }
    void TearDown() override
    {
        // The window goes first, while the asker, the undo stack and the controller it works with
        // still exist.
        mWindow.reset();
        mAsker.reset();
        ZUndoStack::DestroyInstance();
        SetSecondInstance(false);
        // A failed assertion can leave a test in the middle of a run; this ends the run before the
        // base fixture is taken down.
        mControl->Stop();
        HubRecordingFixture::TearDown();
    }

    OrvikHardware* Hub() const { return mHub; }

    std::unique_ptr<ScriptedAsker> mAsker;
    std::unique_ptr<MainWindow> mWindow;
};

} // namespace

TEST_F(MainWindowRecordingNoticesTest, ErrorsOfARecordingRunAreShownAsCriticalBoxes)
{
    const QString blank = QStringLiteral("\n\n");
    // mKind and mStop go into the raised arguments; the other fields are what must come back:
    // title and text of the box, and the code the listeners write into mInterfaceType.
    struct Case
    {
        int mKind;
        bool mStop;
        QString mTitle;
        QString mText;
        int mInterfaceCode;
    };
    // Text 11873 is a template: 10399 fills its placeholder, then a blank line and 11874 follow.
    const QString readText = ZResourceManager::GetString(11873).arg(ZResourceManager::GetString(10399))
        + blank + ZResourceManager::GetString(11874);
    const QString overflowText
        = ZResourceManager::GetString(11870) + blank + ZResourceManager::GetString(13584);
    const QList<Case> cases = {
        { 1, false, ZResourceManager::GetString(11872), ZResourceManager::GetString(12141), 0 },
        { 2, false, ZResourceManager::GetString(11872), readText, 0 },
        // The overflow tells the raiser which notice it became.
        { 3, false, ZResourceManager::GetString(11869), overflowText, 1059 },
        // A kind without words of its own still reaches the user.
        { 5, false, QString(), QString(), 0 },
        // The controller ends the run as it hears a stop request; the user is still told.
        { 1, true, ZResourceManager::GetString(11872), ZResourceManager::GetString(12141), 0 },
        { 3, true, ZResourceManager::GetString(11869), overflowText, 1059 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mKind << (c.mStop ? " stop" : ""));
        ZNumberedObjectID run;
        MarkStart();
        ASSERT_TRUE(mControl->RecordNewRun(run));
        ASSERT_EQ(mControl->GetState(), 2);
        Run(200);
        // The answer is laid down before the raise so that the box finds it. Requests pile up over
        // the cases, so the count is taken as a baseline and not expected to start at zero.
        mAsker->Answer(QStringLiteral("HardwareError"), ZAskButton::Ok);
        const int asked = mAsker->Requests().size();
        Korvel::ErrorEventArgs arguments(c.mKind, 0, c.mStop);
        // Listeners run inside Raise, so their effects can be read on the next lines. Kind 3 with
        // a stop request gives code 1059, state 0 and a hub that no longer samples; without the
        // request the code is the same, but the state stays 2 and sampling goes on.
        Hub()->OnError.Raise(*Hub(), arguments);
        EXPECT_EQ(arguments.mInterfaceType, c.mInterfaceCode);
        EXPECT_EQ(mControl->GetState(), c.mStop ? 0 : 2);
        EXPECT_EQ(Hub()->IsSampling(), !c.mStop);
        // The box waits for the next turn of the event loop, after every listener heard the hub.
        EXPECT_EQ(mAsker->Requests().size(), asked);
        QCoreApplication::sendPostedEvents();

        ASSERT_EQ(mAsker->Requests().size(), asked + 1);
        const ScriptedAsker::Request box = mAsker->Requests().last();
        EXPECT_EQ(box.mId, QStringLiteral("HardwareError"));
        EXPECT_EQ(box.mQuestion.mKind, ZAskKind::Critical);
        EXPECT_EQ(box.mQuestion.mButtons, ZAskButton::Buttons(ZAskButton::Ok));
        EXPECT_EQ(box.mQuestion.mParent, mWindow.get());
        EXPECT_EQ(box.mTitle, c.mTitle);
        EXPECT_EQ(box.mText, c.mText);
        // Cases without a stop request are still recording here, and the next RecordNewRun has to
        // start from an idle controller.
        mControl->Stop();
        ASSERT_TRUE(mControl->IsIdle());
    }
}

TEST_F(MainWindowRecordingNoticesTest, AStorageFailureStopsTheRunAndIsReportedOnce)
{
    // Every new workspace before the first show passes by; the window listens once.
    mWindow->CloseWorkspace();
    // The repeated close makes a second listener show itself: if each new workspace added one, the
    // single failure raised during the run would produce more than one request.
    mWindow->CloseWorkspace();
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::RepositoryErrorEventArgs failure(ZData::RepositoryErrorEventArgs::StorageFailed);

    // Idle, there is nothing to stop or to tell.
    repository->RepositoryError.Raise(*repository, failure);
    EXPECT_TRUE(mAsker->Requests().isEmpty());

    ZNumberedObjectID run;
    MarkStart();
    ASSERT_TRUE(mControl->RecordNewRun(run));
    Run(200);
    mAsker->Answer(QStringLiteral("RepositoryError"), ZAskButton::Ok);
    // Unlike a hardware error, this notice is put inside the raise: no posted events are delivered
    // before the request is counted, and by then the run has already ended.
    repository->RepositoryError.Raise(*repository, failure);
    ASSERT_EQ(mAsker->Requests().size(), 1);
    const ScriptedAsker::Request box = mAsker->Requests().first();
    EXPECT_EQ(box.mQuestion.mKind, ZAskKind::Critical);
    EXPECT_EQ(box.mQuestion.mParent, mWindow.get());
    EXPECT_EQ(box.mTitle, ZResourceManager::GetString(11875));
    EXPECT_EQ(box.mText,
        ZResourceManager::GetString(11876) + QStringLiteral("\n\n") + ZResourceManager::GetString(11877));
    EXPECT_TRUE(mControl->IsIdle());
    EXPECT_FALSE(Hub()->IsSampling());
}

TEST_F(MainWindowRecordingNoticesTest, DeletePageIsOffWhileThePageRecords)
{
    mWindow->NewWorkspace(0);
    Workbook* workbook = mWindow->GetWorkbook();
    ASSERT_NE(workbook, nullptr);
    // A workspace of this mode starts without pages.
    emit workbook->SignalAddPage();
    // With two pages the action is expected to be on while idle, so its off state further down
    // comes from the recording alone.
    emit workbook->SignalAddPage();
    ASSERT_GE(workbook->count(), 2);
    QMenu* menu = mWindow->GetWorkbookMenu();
    QAction* deletePage = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == ZResourceManager::GetString(10012))
            deletePage = action;
    }
    ASSERT_NE(deletePage, nullptr);
    // The state is settled as the menu is about to show. Reading isEnabled without the signal
    // would give the answer of the previous showing.
    const auto enabledWhenShown = [&] {
        emit menu->aboutToShow();
        return deletePage->isEnabled();
    };
    EXPECT_TRUE(enabledWhenShown());

    ZNumberedObjectID run;
    MarkStart();
    ASSERT_TRUE(mControl->RecordNewRun(run));
    Run(200);
    EXPECT_TRUE(workbook->IsCollectingOnActivePage());
    EXPECT_FALSE(enabledWhenShown());

    mControl->Stop();
    Run(50);
    EXPECT_FALSE(workbook->IsCollectingOnActivePage());
    EXPECT_TRUE(enabledWhenShown());
}

TEST_F(MainWindowRecordingNoticesTest, ASensorUnpluggedWhileItsDialogIsOpenMakesTheDialogAnswerFalse)
{
    OrvikSensor shown;
    OrvikSensor other;
    QObject adapter;
    // One harmless step on the stack, so that there is something to undo once the dialog has
    // closed.
    ZUndoStack::Instance()->Push(new QUndoCommand(QStringLiteral("before")));
    for (const bool unplugShown : { false, true }) {
        // The script runs while the dialog is open and rejects it in both passes. The result
        // therefore doesn't tell how the dialog was closed: removing the other sensor gives true,
        // removing the shown one gives false.
        mAsker->AnswerDialog(QStringLiteral("PropertyDialog"), [&](QDialog&) {
            Korvel::SensorEventArgs removed(unplugShown ? &shown : &other);
            Hub()->OnSensorRemoved.Raise(*Hub(), removed);
            return int(QDialog::Rejected);
        });
        EXPECT_EQ(mWindow->ShowItemPropertyDialog(nullptr, { { &adapter, 0 } }, QRectF(), shown.GetEUID()),
            !unplugShown);
        // The limit went with the dialog, also on this way out.
        ZUndoStack::Instance()->Undo();
        EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 0);
        // Puts the index back to 1, so that the second pass again has a step to undo.
        ZUndoStack::Instance()->Redo();
    }
    // Afterwards the window no longer listens.
    Korvel::SensorEventArgs removed(&shown);
    // No expectation follows, as the raise itself is the check: a handler still tied to a closed
    // dialog would run here.
    Hub()->OnSensorRemoved.Raise(*Hub(), removed);
}

TEST_F(MainWindowRecordingNoticesTest, AFirmwareUpgradeIsRefusedWithAWarningWhileARunRecords)
{
    ZNumberedObjectID run;
    MarkStart();
    ASSERT_TRUE(mControl->RecordNewRun(run));
    Run(200);
    FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Instance();
    OrvikFirmwareUpgradeRequestEventArgs request;
    // Even a mandatory upgrade has to give way to a run. The raiser reads the refusal from
    // mAccepted as soon as Raise returns.
    request.mMandatory = true;
    firmware->UpgradeRequest.Raise(*firmware, request);
    EXPECT_FALSE(request.mAccepted);
    // The warning waits for the next turn: the run goes on meanwhile, never under a question.
    EXPECT_TRUE(mAsker->Requests().isEmpty());
    // Scripting the answer after the raise is early enough only because the warning is posted; a
    // question put inside the raise would have found no answer.
    mAsker->Answer(QStringLiteral("FirmwareUpgradeWhileRecording"), ZAskButton::Ok);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(mAsker->Requests().size(), 1);
    const ScriptedAsker::Request box = mAsker->Requests().last();
    EXPECT_EQ(box.mId, QStringLiteral("FirmwareUpgradeWhileRecording"));
    EXPECT_EQ(box.mQuestion.mKind, ZAskKind::Warning);
    EXPECT_EQ(box.mText, ZResourceManager::GetString(11741));
    EXPECT_EQ(mControl->GetState(), 2);

    mControl->Stop();
    ASSERT_TRUE(mControl->IsIdle());
    mAsker->Answer(QStringLiteral("FirmwareUpgrade"), ZAskButton::No);
    // Once idle, the same request leads to the upgrade question, put inside the raise. The earlier
    // warning is still in the list, so the last entry is compared.
    firmware->UpgradeRequest.Raise(*firmware, request);
    EXPECT_EQ(mAsker->Requests().last().mId, QStringLiteral("FirmwareUpgrade"));
}
