/*
 * Raises the hub's and the firmware manager's events by hand and checks what a subscribed
 * MainWindow shows, asks and answers. The helpers fill an argument object, raise the event and
 * return what the handlers wrote into it, so each test reads the window's decision straight from
 * the call. Questions go through the scripted asker, and an answer has to be scripted before the
 * event that asks. Some tests put a watcher in front of the asker to see that the hub's data poll
 * rests while a question is open. Sensor queries also depend on the window's entry button id,
 * which changes as sensors are accepted.
 */
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VelmarinModelessWarningDialog.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareUpgradeRequestEventArgs.h"
#include "hardware/firmware/OrvikFirmwareUpgradeStatusEventArgs.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/manager/events/SensorQueryEventArgs.h"

#include <QBuffer>
#include <QDomElement>
#include <QFile>
#include <QProgressDialog>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString HardwareErrorId = QStringLiteral("HardwareError");
// Names the question both when its answer is scripted and when the recorded request is checked.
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
        // The timer is read before the request is passed on, while the window has just opened its
        // question. One active poll keeps the flag set for the watcher's whole life, so a single
        // check after a loop covers every question in it. A missing timer counts as not running.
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
    // Held by reference, so the asker passed in has to outlive the watcher.
    IUserAsker& mNext;
};

// One image record of a request: its name, current and shipped major and minor.
struct Component
{
    const char* mName;
    int mInstalledMajor;
    int mInstalledMinor;
    int mNewMajor;
    int mNewMinor;
};

// An interface type that keeps its firmware.
class FirmwareKeepingInterface : public RecordingInterface
{
public:
    using RecordingInterface::RecordingInterface;
    // Makes the window turn an upgrade request down before any question is asked, as long as the
    // interface is connected.
    bool IsFirmwareUpgradeAllowed() override { return false; }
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
        // The hub has to exist before the window subscribes, because the window hangs its handlers
        // on the hub's events.
        mHub = &CreateHardware();
        mAsker = std::make_unique<ScriptedAsker>();
        mWindow = std::make_unique<MainWindow>();
        mWindow->SubscribeToEvents();
    }
    void TearDown() override
    {
        // The window goes first, while the hub is still there to take its handlers back; the asker
        // and the undo stack follow.
        mWindow.reset();
        mAsker.reset();
        ZUndoStack::DestroyInstance();
        SetSecondInstance(false);
        HardwareFixture::TearDown();
    }

    // Raises the hub's error event and returns the arguments after the handlers have run, so a
    // test can read anything they wrote there.
    Korvel::ErrorEventArgs RaiseError(int kind, bool stop = false)
    {
        Korvel::ErrorEventArgs arguments(kind, 0, stop);
        mHub->OnError.Raise(*mHub, arguments);
        return arguments;
    }
    // Returns the window's decision on the sensor, which the handler leaves in mAllowed.
    bool QueryAdd(OrvikSensor& sensor)
    {
        Korvel::SensorQueryEventArgs arguments(&sensor);
        mHub->OnSensorAddQuery.Raise(*mHub, arguments);
        return arguments.mAllowed;
    }
    // Skips the manager's own version reading and puts the request straight to the window. Each
    // component becomes one record with the last two version parts at 0; the result is whether the
    // window accepted.
    bool RequestUpgrade(const QString& interfaceId, const QVector<Component>& components, bool force)
    {
        OrvikFirmwareUpgradeRequestEventArgs arguments;
        arguments.mDeviceIdentifier = interfaceId;
        for (const Component& component : components) {
            FirmwareInfo record;
            record.mName = QString::fromLatin1(component.mName);
            record.mCurrentVersion = { component.mInstalledMajor, component.mInstalledMinor, 0, 0 };
            record.mShippedVersion = { component.mNewMajor, component.mNewMinor, 0, 0 };
            arguments.mRecords.append(record);
        }
        arguments.mMandatory = force;
        FirmwareUpgradeManager* manager = FirmwareUpgradeManager::Instance();
        manager->UpgradeRequest.Raise(*manager, arguments);
        return arguments.mAccepted;
    }
    // Sends one progress report; the returned arguments carry the window's cancel answer. The
    // message is built from the number, so Status(100) says "block 100" and the dialog's label can
    // be checked against it.
    OrvikFirmwareUpgradeStatusEventArgs Status(int progress, bool done = false, bool failed = false)
    {
        OrvikFirmwareUpgradeStatusEventArgs arguments;
        arguments.mProgress = progress;
        arguments.mMessage = QStringLiteral("block %1").arg(progress);
        arguments.mFinished = done;
        arguments.mFailed = failed;
        FirmwareUpgradeManager* manager = FirmwareUpgradeManager::Instance();
        manager->UpgradeStatus.Raise(*manager, arguments);
        return arguments;
    }
    QProgressDialog* Progress() const { return qobject_cast<QProgressDialog*>(mWindow->GetProgressDialog()); }
    // Searches the window's whole object tree, so a second warning would show in the count instead
    // of hiding behind the first.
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
    // Kinds 7, 8 and 9 are missing here because they are shown in any state; the next test covers
    // them. All others are raised with the stop flag set and still have to stay silent.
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
    // Neighbouring cases differ in title and text, so words left over from the notice before would
    // fail. Kinds 7 and 8 share their words; kind 9 has the number 3 filled in.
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
        // Hidden again, so that the visible warning in the next round is due to the next notice.
        warning->hide();
    }
    // Guards the expected text itself: an unfilled place in it would otherwise be compared with
    // the same unfilled place in the dialog.
    EXPECT_FALSE(ZResourceManager::GetString(42439).arg(3).contains(QStringLiteral("%1")));
    EXPECT_TRUE(mAsker->Requests().isEmpty());
}

TEST_F(MainWindowHubNoticesTest, AWindowThatLetGoHearsNoErrors)
{
    mWindow->UnsubscribeFromEvents();
    // Kind 9 shows a warning in any state, so its absence here is due to the missing subscription
    // alone.
    RaiseError(9);
    EXPECT_TRUE(Warnings().isEmpty());
    mWindow->SubscribeToEvents();
    // Subscribing twice must leave one handler. The count of warnings cannot prove that, since one
    // dialog is reused; the handler count below says more.
    mWindow->SubscribeToEvents();
    RaiseError(9);
    EXPECT_EQ(Warnings().size(), 1);
    // Gone, the window leaves the hub nothing to call.
    const int handlers = mHub->OnError.HandlerCount();
    mWindow.reset();
    EXPECT_EQ(mHub->OnError.HandlerCount(), handlers - 1);
    // Has no expectation: a handler left behind would be called on the destroyed window here.
    RaiseError(9);
}

TEST_F(MainWindowHubNoticesTest, OutsideEntryButtonsEachNewSensorIsAskedForWithThePollsStopped)
{
    // The angle brackets have to come through as typed, so the question's text is compared with
    // the unescaped name.
    OrvikSensor sensor;
    sensor.SetName(QStringLiteral("Force <Probe>"));
    // The poll must really be running beforehand, or finding it stopped during the question would
    // prove nothing.
    mHub->StartTimers();
    PollWatchingAsker watcher(*mAsker);
    // Declared after the watcher and therefore ended before it, so the watcher is still alive for
    // as long as it is installed.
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
        // Unlike a display button, these ids are left as they were by the question, whichever
        // answer it gets.
        EXPECT_EQ(mWindow->GetEntryButtonId(), c.mEntryButton);
        const ZTimer* poll = mHub->GetPollTimer(OrvikHardware::PollTimer::Data);
        ASSERT_NE(poll, nullptr);
        // The poll has to run again after Yes and after No alike.
        EXPECT_TRUE(poll->IsActive());
    }
    EXPECT_FALSE(watcher.mPollRanWhileAsking);
    mHub->StopTimers();
}

TEST_F(MainWindowHubNoticesTest, ADisplayEntryButtonTakesItsSensorWithoutAskingAndThenEnds)
{
    OrvikSensor sensor;
    // No answer is scripted for these queries, as none may be asked. This sensor was not built
    // from a datasheet and uses the button up with one query: the id falls to 0 and nothing is
    // left to accept.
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
    // With the button id back at 0 the same sensor now leads to a question, and No refuses it.
    EXPECT_FALSE(QueryAdd(sensor));
}

TEST_F(MainWindowHubNoticesTest, AFirmwareQuestionListsThePartsThatWouldChange)
{
    const QString opening = ZResourceManager::GetString(11742) + QLatin1Char('\n');
    const QString closing = QStringLiteral("\n\n") + ZResourceManager::GetString(12985);
    const QString upgrade = QStringLiteral("\n") + ZResourceManager::GetString(11945);
    const QString install = QStringLiteral("\n") + ZResourceManager::GetString(11946);
    struct Case
    {
        const char* mName;
        QVector<Component> mComponents;
        bool mForce;
        QString mListed;
    };
    // Without force, just the older records are listed. 3.0 against 1.9 is newer and left out,
    // though the question is still asked with an empty list. 1.65535 against 2.0 is older because
    // 1 is below 2, while 2.0 against 1.65535 is not. Force lists equal versions too, and the
    // record with 0.0 installed gets the install text, which names the shipped version alone.
    const QList<Case> cases = {
        { "up to date", { { "Main", 2, 5, 2, 5 }, { "Radio", 3, 0, 1, 9 } }, false, QString() },
        // The minor number counts as a number, and a major step outweighs any minor.
        { "older minor", { { "Main", 1, 9, 1, 10 } }, false,
            upgrade.arg("Main").arg(1).arg(9).arg(1).arg(10) },
        { "older major", { { "Main", 1, 65535, 2, 0 }, { "Radio", 2, 0, 1, 65535 } }, false,
            upgrade.arg("Main").arg(1).arg(65535).arg(2).arg(0) },
        { "forced", { { "Main", 2, 5, 2, 5 }, { "Boot", 0, 0, 0, 0 } }, true,
            upgrade.arg("Main").arg(2).arg(5).arg(2).arg(5) + install.arg("Boot").arg(0).arg(0) },
    };
    // The polls stop while the question is open and run again after it.
    mHub->StartTimers();
    // As with the sensor question, the watcher sits in front of the scripted asker and the timers
    // already run, so a poll left active would be noticed.
    PollWatchingAsker watcher(*mAsker);
    ZUserAskerScope scope(watcher);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mAsker->Answer(QStringLiteral("FirmwareUpgrade"), ZAskButton::Yes);
        // This test appends no interface with that identifier, so nothing on the bus can refuse
        // and the answer decides.
        EXPECT_TRUE(RequestUpgrade(QStringLiteral("1059-7"), c.mComponents, c.mForce));
        const ScriptedAsker::Request request = mAsker->Requests().last();
        EXPECT_EQ(request.mText, opening + c.mListed + closing);
        EXPECT_EQ(request.mTitle, ZResourceManager::GetString(11743));
        EXPECT_EQ(request.mQuestion.mButtons, ZAskButton::Yes | ZAskButton::No);
        // Asked while no window may be up at all.
        EXPECT_EQ(request.mQuestion.mParent, nullptr);
        const ZTimer* poll = mHub->GetPollTimer(OrvikHardware::PollTimer::Data);
        ASSERT_NE(poll, nullptr);
        EXPECT_TRUE(poll->IsActive());
    }
    mAsker->Answer(QStringLiteral("FirmwareUpgrade"), ZAskButton::No);
    // The same request path with No: the window has to hand back a refusal.
    EXPECT_FALSE(RequestUpgrade(QStringLiteral("1059-7"), { { "Main", 1, 0, 2, 0 } }, false));
    EXPECT_FALSE(watcher.mPollRanWhileAsking);
    mHub->StopTimers();
}

TEST_F(MainWindowHubNoticesTest, AnInterfaceThatKeepsItsFirmwareIsNotAskedFor)
{
    auto* keeping = new FirmwareKeepingInterface(mJournal, QStringLiteral("K"), 4);
    // Requests name their interface by this identifier, and the window looks up by it who may
    // refuse.
    keeping->SetIdentifier(QStringLiteral("100-200"));
    keeping->SetConnected(true);
    mHub->AppendInterface(keeping);
    // A second connected interface without the refusal shows that the decision belongs to the one
    // named, not to the whole bus.
    RecordingInterface* willing = AddInterface(QStringLiteral("W"), 4);
    willing->SetIdentifier(QStringLiteral("100-300"));
    willing->SetConnected(true);
    const QVector<Component> older = { { "Main", 1, 0, 2, 0 } };

    // Even a mandatory request is turned down, and no answer is scripted because no question may
    // come.
    EXPECT_FALSE(RequestUpgrade(QStringLiteral("100-200"), older, true));
    EXPECT_TRUE(mAsker->Requests().isEmpty());
    mAsker->Answer(QStringLiteral("FirmwareUpgrade"), ZAskButton::Yes);
    EXPECT_TRUE(RequestUpgrade(QStringLiteral("100-300"), older, false));
    // Gone from the bus, the interface can no longer refuse.
    keeping->SetConnected(false);
    mAsker->Answer(QStringLiteral("FirmwareUpgrade"), ZAskButton::Yes);
    EXPECT_TRUE(RequestUpgrade(QStringLiteral("100-200"), older, false));
}

TEST_F(MainWindowHubNoticesTest, AnUpgradeShowsItsProgressAndReportsHowItFailed)
{
    // Nothing to show yet: no dialog.
    Status(-1);
    EXPECT_EQ(Progress(), nullptr);

    // The first report that is not negative opens the dialog; nobody has pressed cancel, so the
    // answer is to go on.
    EXPECT_FALSE(Status(0).mCancel);
    QProgressDialog* dialog = Progress();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->minimum(), 0);
    EXPECT_EQ(dialog->maximum(), 100);
    // By default QProgressDialog resets and hides itself at its maximum. Both switches are off, so
    // the dialog stays up with 100 shown until the closing report.
    EXPECT_FALSE(dialog->autoClose());
    EXPECT_FALSE(dialog->autoReset());
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    Status(100);
    EXPECT_EQ(dialog->value(), 100);
    EXPECT_EQ(dialog->labelText(),
        ZResourceManager::GetString(11746) + QStringLiteral(" block 100\n\n")
            + ZResourceManager::GetString(12984));
    // A negative step keeps what the dialog shows.
    Status(-1);
    EXPECT_EQ(dialog->value(), 100);

    struct Case
    {
        bool mCancelled;
        bool mFailed;
        int mReport;
    };
    // A failure after a cancel and a failure without one have different texts. Without a failure
    // nothing is reported, even if the user had cancelled.
    const Case cases[]
        = { { true, true, 11747 }, { false, true, 11748 }, { true, false, 0 }, { false, false, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mCancelled << c.mFailed);
        // The case before closed its dialog, so this report opens a new one; in the first case it
        // goes to the dialog still open from above.
        Status(5);
        ASSERT_NE(Progress(), nullptr);
        if (c.mCancelled) {
            Progress()->cancel();
            // The press is passed on with the answer to the next report, not by a call of its own.
            EXPECT_TRUE(Status(6).mCancel);
        }
        const int before = mAsker->Requests().size();
        if (c.mReport != 0)
            mAsker->Answer(QStringLiteral("FirmwareUpgradeFailed"), ZAskButton::Ok);
        // The closing report still carries the cancel, and the case after it starts without:
        // {true, true} is followed by {false, true}, where false is expected.
        EXPECT_EQ(Status(-1, true, c.mFailed).mCancel, c.mCancelled);
        EXPECT_EQ(Progress(), nullptr);
        ASSERT_EQ(mAsker->Requests().size(), before + (c.mReport != 0 ? 1 : 0));
        if (c.mReport != 0) {
            const ScriptedAsker::Request report = mAsker->Requests().last();
            EXPECT_EQ(report.mText, ZResourceManager::GetString(c.mReport));
            EXPECT_EQ(report.mTitle, ZResourceManager::GetString(11743));
            // This box belongs to the window, while the upgrade question is asked without a
            // parent.
            EXPECT_EQ(report.mQuestion.mParent, mWindow.get());
        }
    }
}

TEST_F(MainWindowHubNoticesTest,
    ASensorOfThreePartsIsTakenThreeTimesWithoutAskingWhileItsButtonsExperimentIsRead)
{
    QBuffer catalog;
    // The small catalog replaces the process-wide one for this test, with one sensor of three
    // parts and one that lists none.
    catalog.setData("<Datasheets><Sensors><Sensor ID='9301' Name='Triple'><Part/><Part/><Part/></Sensor>"
                    "<Sensor ID='9302' Name='Single'/></Sensors></Datasheets>");
    ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(catalog));
    QDomElement element;
    ASSERT_TRUE(ZDatasheetCatalog::Instance().GetSensorElement(9301, element));
    OrvikSensor triple;
    // Building from the element gives the sensor its catalog identity, through which the window
    // can find the number of parts.
    triple.BuildFromDatasheet(element);
    EXPECT_EQ(ZDatasheetCatalog::Instance().GetSensorPartCount(9301), 3);
    // A sensor without Part elements counts 0, not 1, so code that accepts sensors has to treat 0
    // as a single one.
    EXPECT_EQ(ZDatasheetCatalog::Instance().GetSensorPartCount(9302), 0);

    mWindow->SetEntryButtonId(7);
    for (int query = 1; query <= 3; ++query) {
        SCOPED_TRACE(query);
        EXPECT_TRUE(QueryAdd(triple));
        // The id stays 7 after the first and second query and falls to 0 after the third, when all
        // parts are taken.
        EXPECT_EQ(mWindow->GetEntryButtonId(), query < 3 ? 7 : 0);
    }
    EXPECT_TRUE(mAsker->Requests().isEmpty());
    EXPECT_EQ(mWindow->GetSensorsToAccept(), 0);
    // Loads the regular catalog again, since the one above would otherwise stay in place for later
    // tests.
    ZDatasheetCatalog::Instance().Load();
}
