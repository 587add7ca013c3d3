#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VelmarinModelessWarningDialog.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/manager/events/SensorQueryEventArgs.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString HardwareErrorId = QStringLiteral("HardwareError");
const QString AddSensorId = QStringLiteral("AddSensor");

// Passes every request on to the scripted asker and notes whether the hub's data poll ran while a
// question was open.
class PollWatchingAsker final : public IUserAsker
{
public:
    explicit PollWatchingAsker(IUserAsker& next)
        : mNext(next)
    {
    }
    ZAskAnswer Ask(const ZAskRequest& request) override
    {
        const ZTimer* poll = OrvikHardware::Instance()->GetPollTimer(OrvikHardware::PollTimer::Data);
        mPollRanWhileAsking = mPollRanWhileAsking || (poll && poll->IsActive());
        return mNext.Ask(request);
    }
    QString ChooseOpenFile(const ZFileRequest& request) override { return mNext.ChooseOpenFile(request); }
    QString ChooseSaveFile(const ZFileRequest& request) override { return mNext.ChooseSaveFile(request); }
    QString ChooseFolder(const ZFileRequest& request) override { return mNext.ChooseFolder(request); }
    int RunDialog(QDialog* dialog) override { return mNext.RunDialog(dialog); }
    QAction* ExecMenu(QMenu* menu, const QPoint& position, QAction* atAction) override
    {
        return mNext.ExecMenu(menu, position, atAction);
    }
    Qt::DropAction ExecDrag(QDrag* drag, Qt::DropActions supported, Qt::DropAction action) override
    {
        return mNext.ExecDrag(drag, supported, action);
    }

    bool mPollRanWhileAsking = false;

private:
    IUserAsker& mNext;
};

// A subscribed window on a hub of simulated buses, idle controller, English texts and a scripted asker.
class MainWindowHubNoticesTest : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        LoadEnglishTexts();
        QFile::remove(MainWindow::InstanceLockPath());
        ZUndoStack::Initialize(true);
        mHub = &CreateHardware();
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
        HardwareFixture::TearDown();
    }

    Korvel::ErrorEventArgs RaiseError(int kind, bool stop = false)
    {
        Korvel::ErrorEventArgs arguments(kind, 0, stop);
        mHub->OnError.Raise(*mHub, arguments);
        return arguments;
    }
    bool QueryAdd(OrvikSensor& sensor)
    {
        Korvel::SensorQueryEventArgs arguments(&sensor);
        mHub->OnSensorAddQuery.Raise(*mHub, arguments);
        return arguments.mAllowed;
    }
    QList<VelmarinModelessWarningDialog*> Warnings() const
    {
        return mWindow->findChildren<VelmarinModelessWarningDialog*>();
    }

    OrvikHardware* mHub = nullptr;
    std::unique_ptr<ScriptedAsker> mAsker;
    std::unique_ptr<MainWindow> mWindow;
};

} // namespace

TEST_F(MainWindowHubNoticesTest, ErrorsOfARunAreSilentWhileNothingRecords)
{
    for (const int kind : { 0, 1, 2, 3, 4, 5, 6, 10 }) {
        SCOPED_TRACE(kind);
        const Korvel::ErrorEventArgs arguments = RaiseError(kind, true);
        // The overflow's answer belongs to a shown box only.
        EXPECT_EQ(arguments.mInterfaceType, 0);
    }
    EXPECT_TRUE(mAsker->Requests().isEmpty());
    EXPECT_TRUE(Warnings().isEmpty());
}

TEST_F(MainWindowHubNoticesTest, WirelessNoticesShowOneModelessWarningInAnyState)
{
    struct Case
    {
        int mKind;
        QString mTitle;
        QString mText;
    };
    const QString outOfRangeText
        = ZResourceManager::GetString(42227) + QStringLiteral("\n\n") + ZResourceManager::GetString(42228);
    const QList<Case> cases = {
        { 7, ZResourceManager::GetString(42226), outOfRangeText },
        { 9, ZResourceManager::GetString(42438), ZResourceManager::GetString(42439).arg(3) },
        { 8, ZResourceManager::GetString(42226), outOfRangeText },
        { 9, ZResourceManager::GetString(42438), ZResourceManager::GetString(42439).arg(3) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mKind);
        RaiseError(c.mKind);
        // Every notice replaces the last one's words in the same window.
        ASSERT_EQ(Warnings().size(), 1);
        VelmarinModelessWarningDialog* warning = Warnings().first();
        EXPECT_EQ(warning, mWindow->GetHardwareWarning());
        EXPECT_EQ(warning->windowTitle(), c.mTitle);
        EXPECT_EQ(warning->GetText(), c.mText);
        EXPECT_TRUE(warning->isVisible());
        EXPECT_FALSE(warning->isModal());
        warning->hide();
    }
    EXPECT_FALSE(ZResourceManager::GetString(42439).arg(3).contains(QStringLiteral("%1")));
    EXPECT_TRUE(mAsker->Requests().isEmpty());
}

TEST_F(MainWindowHubNoticesTest, AWindowThatLetGoHearsNoErrors)
{
    mWindow->UnsubscribeFromEvents();
    RaiseError(9);
    EXPECT_TRUE(Warnings().isEmpty());
    mWindow->SubscribeToEvents();
    mWindow->SubscribeToEvents();
    RaiseError(9);
    EXPECT_EQ(Warnings().size(), 1);
    // Gone, the window leaves the hub nothing to call.
    const int handlers = mHub->OnError.HandlerCount();
    mWindow.reset();
    EXPECT_EQ(mHub->OnError.HandlerCount(), handlers - 1);
    RaiseError(9);
}

TEST_F(MainWindowHubNoticesTest, OutsideEntryButtonsEachNewSensorIsAskedForWithThePollsStopped)
{
    OrvikSensor sensor;
    sensor.SetName(QStringLiteral("Force <Probe>"));
    mHub->StartTimers();
    PollWatchingAsker watcher(*mAsker);
    ZUserAskerScope scope(watcher);
    struct Case
    {
        int mEntryButton;
        ZAskButton::Enum mAnswer;
        bool mAdded;
    };
    // Buttons whose experiments show no live data ask like no button at all.
    const Case cases[] = {
        { 0, ZAskButton::Yes, true },
        { 0, ZAskButton::No, false },
        { 1, ZAskButton::Yes, true },
        { 5, ZAskButton::No, false },
        { 10, ZAskButton::Yes, true },
        { 13, ZAskButton::No, false },
        { 15, ZAskButton::Yes, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mEntryButton);
        mWindow->SetEntryButtonId(c.mEntryButton);
        mAsker->Answer(AddSensorId, c.mAnswer);
        EXPECT_EQ(QueryAdd(sensor), c.mAdded);
        const ScriptedAsker::Request request = mAsker->Requests().last();
        EXPECT_EQ(request.mId, AddSensorId);
        EXPECT_EQ(request.mTitle, ZResourceManager::GetString(10484));
        EXPECT_EQ(request.mText, ZResourceManager::GetString(10487).arg(QStringLiteral("Force <Probe>")));
        EXPECT_EQ(request.mQuestion.mButtons, ZAskButton::Yes | ZAskButton::No);
        EXPECT_EQ(request.mQuestion.mParent, mWindow.get());
        // Closing the question refuses the sensor.
        EXPECT_EQ(request.mQuestion.EscapeButton(), ZAskButton::No);
        EXPECT_EQ(mWindow->GetEntryButtonId(), c.mEntryButton);
        const ZTimer* poll = mHub->GetPollTimer(OrvikHardware::PollTimer::Data);
        ASSERT_NE(poll, nullptr);
        EXPECT_TRUE(poll->IsActive());
    }
    EXPECT_FALSE(watcher.mPollRanWhileAsking);
    mHub->StopTimers();
}

TEST_F(MainWindowHubNoticesTest, ADisplayEntryButtonTakesItsSensorWithoutAskingAndThenEnds)
{
    OrvikSensor sensor;
    for (const int button : { 6, 7, 8, 9, 14 }) {
        SCOPED_TRACE(button);
        mWindow->SetEntryButtonId(button);
        EXPECT_TRUE(QueryAdd(sensor));
        EXPECT_EQ(mWindow->GetEntryButtonId(), 0);
        EXPECT_EQ(mWindow->GetSensorsToAccept(), 0);
    }
    EXPECT_TRUE(mAsker->Requests().isEmpty());
    // The button's experiment is open: the next sensor is the user's to accept.
    mAsker->Answer(AddSensorId, ZAskButton::No);
    EXPECT_FALSE(QueryAdd(sensor));
}
