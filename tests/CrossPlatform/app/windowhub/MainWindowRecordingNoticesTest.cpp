#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/MainWindow.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/RepositoryErrorEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/manager/events/ErrorEventArgs.h"

#include <QFile>

#include <memory>

namespace {

// A subscribed window while the controller records from a probe on the hub.
class MainWindowRecordingNoticesTest : public HubRecordingFixture
{
protected:
    void SetUp() override
    {
        HubRecordingFixture::SetUp();
        if (HasFatalFailure())
            return;
        LoadEnglishTexts();
        QFile::remove(MainWindow::InstanceLockPath());
        ZUndoStack::Initialize(true);
        mAsker = std::make_unique<ScriptedAsker>();
        mWindow = std::make_unique<MainWindow>();
        mWindow->SubscribeToEvents();
    }
    void TearDown() override
    {
        mWindow.reset();
        mAsker.reset();
        ZUndoStack::DestroyInstance();
        SetSecondInstance(false);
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
    struct Case
    {
        int mKind;
        QString mTitle;
        QString mText;
        int mInterfaceCode;
    };
    const QList<Case> cases = {
        { 1, ZResourceManager::GetString(11872), ZResourceManager::GetString(12141), 0 },
        { 2, ZResourceManager::GetString(11872),
            ZResourceManager::GetString(11873).arg(ZResourceManager::GetString(10399)) + blank
                + ZResourceManager::GetString(11874),
            0 },
        // The overflow tells the raiser which notice it became.
        { 3, ZResourceManager::GetString(11869),
            ZResourceManager::GetString(11870) + blank + ZResourceManager::GetString(13584), 1059 },
        // A kind without words of its own still reaches the user.
        { 5, QString(), QString(), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mKind);
        ZNumberedObjectID run;
        MarkStart();
        ASSERT_TRUE(mControl->RecordNewRun(run));
        ASSERT_EQ(mControl->GetState(), 2);
        Run(200);
        mAsker->Answer(QStringLiteral("HardwareError"), ZAskButton::Ok);
        // The controller hears the hub first and ends the run on a stop request itself, so only
        // notices that let the run go on reach the window while it records.
        Korvel::ErrorEventArgs arguments(c.mKind, 0, false);
        Hub()->OnError.Raise(*Hub(), arguments);

        const ScriptedAsker::Request box = mAsker->Requests().last();
        EXPECT_EQ(box.mId, QStringLiteral("HardwareError"));
        EXPECT_EQ(box.mQuestion.mKind, ZAskKind::Critical);
        EXPECT_EQ(box.mQuestion.mButtons, ZAskButton::Buttons(ZAskButton::Ok));
        EXPECT_EQ(box.mQuestion.mParent, mWindow.get());
        EXPECT_EQ(box.mTitle, c.mTitle);
        EXPECT_EQ(box.mText, c.mText);
        EXPECT_EQ(arguments.mInterfaceType, c.mInterfaceCode);
        EXPECT_EQ(mControl->GetState(), 2);
        EXPECT_TRUE(Hub()->IsSampling());
        mControl->Stop();
        ASSERT_TRUE(mControl->IsIdle());
    }
}

TEST_F(MainWindowRecordingNoticesTest, AStorageFailureStopsTheRunAndIsReportedOnce)
{
    // Every new workspace before the first show passes by; the window listens once.
    mWindow->CloseWorkspace();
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
