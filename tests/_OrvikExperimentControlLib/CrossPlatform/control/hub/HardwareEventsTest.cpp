/*
 * Raises the hub's interface, sensor, video and download events by hand and checks how the
 * controller tracks them and announces them again. The interfaces and logging devices are made-up
 * addresses and the sensors are null, so the events carry identity at most and no working object.
 * ControllerEvents turns what the controller announces into text lines, which the tests compare in
 * order. The harvest tests put a scripted download in place and look at the run that
 * StartHarvestingData leaves behind. Each test starts with an initialized controller and must
 * leave one for TearDown to clean up.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/hardware/ScriptedLoggedDataDownload.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/DownloadLoggedDataQueryArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/manager/events/VideoSensorConnectionEventArgs.h"
#include "hardware/manager/events/VideoSensorEventArgs.h"

#include <QStringList>

#include <functional>

using namespace ExperimentControls;

namespace {
// The controller's hardware and run events, one line each.
class ControllerEvents : public ZEventHandlerHost
{
public:
    explicit ControllerEvents(ZExperimentControl& control)
    {
        control.InterfaceConnectionChanged.AddHandler(ZTwoArgDelegate(this, &ControllerEvents::OnInterface));
        control.VideoSensorAdded.AddHandler(ZTwoArgDelegate(this, &ControllerEvents::OnVideo));
        control.VideoSensorConnected.AddHandler(ZTwoArgDelegate(this, &ControllerEvents::OnVideoConnection));
        control.RunCreated.AddHandler(ZTwoArgDelegate(this, &ControllerEvents::OnRunCreated));
        control.RunRemoved.AddHandler(ZTwoArgDelegate(this, &ControllerEvents::OnRunRemoved));
    }
    // Lines stand in order of arrival. A test can clear the list to drop what its own preparation
    // announced.
    QStringList mLines;

private:
    void OnInterface(IExperimentControl&, ZExperimentControlEventArgs& args)
    {
        mLines << QStringLiteral("InterfaceConnectionChanged %1 %2").arg(args.OldState).arg(args.NewState);
    }
    // The arguments stay unread here and in OnVideoConnection, so a test can raise these events
    // with a null sensor.
    void OnVideo(IExperimentControl&, ZVideoSensorEventArgs&)
    {
        mLines << QStringLiteral("VideoSensorAdded");
    }
    void OnVideoConnection(IExperimentControl&, ZVideoSensorConnectionEventArgs&)
    {
        mLines << QStringLiteral("VideoSensorConnected");
    }
    void OnRunCreated(IExperimentControl&, ZRunEventArgs& args)
    {
        mLines << QStringLiteral("RunCreated %1").arg(args.RunNumber);
    }
    void OnRunRemoved(IExperimentControl&, ZRunEventArgs& args)
    {
        mLines << QStringLiteral("RunRemoved %1").arg(args.RunNumber);
    }
};

class HardwareEventsTest : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        // Emptied before and after each test, so that run numbers do not carry over: the harvest
        // test counts on its first run being number 1.
        ZNumberedObjectID::ResetNumberBook();
        mHub = &CreateHardware();
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
    }
    void TearDown() override
    {
        mControl->Cleanup();
        ZNumberedObjectID::ResetNumberBook();
        HardwareFixture::TearDown();
    }
    // Devices that logged data; the download never touches them.
    static QVector<Korvel::ISensor*> Loggers()
    {
        return { reinterpret_cast<Korvel::ISensor*>(quintptr(0x2000)) };
    }
    // Gives a distinct, non-null address for each index, such as 0x1001 for 1 and 0x1007 for 7. No
    // object lives there, so the pointer may be compared or stored but never dereferenced.
    Korvel::IInterface* Interface(int i)
    {
        return reinterpret_cast<Korvel::IInterface*>(quintptr(0x1000 + i));
    }

    OrvikHardware* mHub = nullptr;
    ZExperimentControl* mControl = nullptr;
};
} // namespace

TEST_F(HardwareEventsTest, InterfacesAreTrackedAndAnnouncedWhileIdle)
{
    ControllerEvents events(*mControl);
    Korvel::InterfaceEventArgs first(Interface(1));
    // Being added is not yet being connected: the controller still reports no connected interface
    // after this event.
    mHub->OnInterfaceAdded.Raise(*mHub, first);
    EXPECT_FALSE(mControl->HasConnectedInterface());
    mHub->OnInterfaceConnected.Raise(*mHub, first);
    EXPECT_TRUE(mControl->HasConnectedInterface());
    mHub->OnInterfaceDisconnected.Raise(*mHub, first);
    EXPECT_FALSE(mControl->HasConnectedInterface());
    // Connected again so that the removal below meets a connected interface and has to clear that
    // state by itself, with no disconnect event before it.
    mHub->OnInterfaceConnected.Raise(*mHub, first);
    Korvel::InterfaceRemovedEventArgs removed(Interface(1), true);
    mHub->OnInterfaceRemoved.Raise(*mHub, removed);
    EXPECT_FALSE(mControl->HasConnectedInterface());
    // Five hub events lead to three announcements, and each carries -1 as both the old and the new
    // state.
    EXPECT_EQ(events.mLines,
        QStringList({ QStringLiteral("InterfaceConnectionChanged -1 -1"),
            QStringLiteral("InterfaceConnectionChanged -1 -1"),
            QStringLiteral("InterfaceConnectionChanged -1 -1") }));
    EXPECT_FALSE(mControl->HasSensors());
    EXPECT_FALSE(mControl->HasComputerSensors());
    EXPECT_FALSE(mControl->HasUnconnectedSensors());
}

// Events about hardware the controller never saw change nothing beyond what they say.
TEST_F(HardwareEventsTest, EventsForUnknownHardwareChangeNothing)
{
    ControllerEvents events(*mControl);
    // The empty run gives the cases something to damage: each row checks that it is still the only
    // run. Clearing the lines drops what its creation announced, so any later line comes from the
    // event under test.
    const int run = mControl->CreateEmptyRun();
    events.mLines.clear();
    const struct
    {
        const char* mName;
        // Builds its arguments inside the call, so they live exactly as long as the raise that
        // uses them.
        std::function<void()> mRaise;
    } cases[] = {
        { "unknown interface removed",
            [this] {
                Korvel::InterfaceRemovedEventArgs args(Interface(7), true);
                mHub->OnInterfaceRemoved.Raise(*mHub, args);
            } },
        { "sensor without object added",
            [this] {
                Korvel::SensorEventArgs args(nullptr);
                mHub->OnSensorAdded.Raise(*mHub, args);
            } },
        { "sensor restored without record",
            [this] {
                Korvel::SensorEventArgs args(nullptr);
                mHub->OnSensorRestored.Raise(*mHub, args);
            } },
        { "sensor changed",
            [this] {
                Korvel::SensorEventArgs args(nullptr);
                mHub->OnSensorConnected.Raise(*mHub, args);
            } },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        testCase.mRaise();
        EXPECT_TRUE(events.mLines.isEmpty());
        EXPECT_EQ(mControl->GetRunNumbers(), QList<int>({ run }));
        EXPECT_FALSE(mControl->HasConnectedInterface());
        EXPECT_TRUE(mControl->GetRemovedRunsBySource().isEmpty());
    }
    // Removed twice without coming back: remembered once.
    Korvel::SensorEventArgs removed(nullptr);
    mHub->OnSensorRemoved.Raise(*mHub, removed);
    mHub->OnSensorRemoved.Raise(*mHub, removed);
    // The loop found this collection empty after every row, so the single entry comes from the two
    // removals here.
    EXPECT_EQ(mControl->GetRemovedRunsBySource().size(), 1);
}

TEST_F(HardwareEventsTest, VideoSensorEventsAreReannounced)
{
    ControllerEvents events(*mControl);
    Korvel::VideoSensorEventArgs added(nullptr);
    mHub->OnVideoSensorAdded.Raise(*mHub, added);
    Korvel::VideoSensorConnectionEventArgs connected(nullptr, true);
    mHub->OnVideoSensorConnected.Raise(*mHub, connected);
    EXPECT_EQ(events.mLines,
        QStringList({ QStringLiteral("VideoSensorAdded"), QStringLiteral("VideoSensorConnected") }));
}

TEST_F(HardwareEventsTest, CleanupLetsGoOfEveryHubEvent)
{
    const int before = mHub->OnSensorRemoved.HandlerCount() + mHub->OnInterfaceDisconnected.HandlerCount()
        + mHub->OnDownloadLoggedDataQuery.HandlerCount() + mHub->OnVideoSensorDisconnected.HandlerCount();
    // A second Initialize without a Cleanup between must not attach again. If it did, each hub
    // event would reach the controller twice and the sum would grow.
    mControl->Initialize();
    const int again = mHub->OnSensorRemoved.HandlerCount() + mHub->OnInterfaceDisconnected.HandlerCount()
        + mHub->OnDownloadLoggedDataQuery.HandlerCount() + mHub->OnVideoSensorDisconnected.HandlerCount();
    EXPECT_EQ(again, before);
    mControl->Cleanup();
    const int after = mHub->OnSensorRemoved.HandlerCount() + mHub->OnInterfaceDisconnected.HandlerCount()
        + mHub->OnDownloadLoggedDataQuery.HandlerCount() + mHub->OnVideoSensorDisconnected.HandlerCount();
    // The controller holds one handler on each of the four events summed, hence a drop of four.
    EXPECT_EQ(after, before - 4);
    // TearDown calls Cleanup through mControl, so the test hands it an initialized controller.
    mControl = ZExperimentControl::Instance();
    mControl->Initialize();
}

TEST_F(HardwareEventsTest, AHarvestMakesANewCurrentRunWhileIdle)
{
    // No sensors are set up in this fixture, so recording without them is allowed before the
    // harvest begins.
    mControl->SetAllowRecordingWithoutSensors(true);
    ControllerEvents events(*mControl);
    ScriptedLoggedDataDownload download;
    bool askedDuring = false;
    // Runs while the download delivers, which is the only moment the harvesting flag can be seen
    // set: it is down again once StartHarvestingData returns.
    download.mDeliver = [&] { askedDuring = mControl->IsHarvesting(); };
    Korvel::DownloadLoggedDataQueryArgs outside;
    mHub->OnDownloadLoggedDataQuery.Raise(*mHub, outside);
    // A query raised while no harvest is running is not answered with a request for the data.
    EXPECT_FALSE(outside.mDownloadData);

    ZNumberedObjectID run;
    // The call returns only when the download has ended, so the checks below see the final state
    // without waiting or polling.
    EXPECT_TRUE(mControl->StartHarvestingData(Loggers(), run, false));
    EXPECT_TRUE(askedDuring);
    EXPECT_EQ(download.mDevices, Loggers());
    EXPECT_EQ(run.GetNumber(), 1);
    EXPECT_EQ(mControl->GetCurrentRun(), run);
    EXPECT_EQ(mControl->GetState(), int(Idle));
    EXPECT_FALSE(mControl->IsHarvesting());
    EXPECT_EQ(events.mLines, QStringList { QStringLiteral("RunCreated 1") });
}

TEST_F(HardwareEventsTest, AFailedOrEndlessDownloadDeletesItsRun)
{
    mControl->SetAllowRecordingWithoutSensors(true);
    // Bounds the row whose download never ends. The controller gives up after this time and
    // cancels, which is the one cancel that row expects.
    mControl->SetHarvestTimeoutMs(30);
    const struct
    {
        const char* mName;
        bool mBegins;
        // Counts only when the download begins and its polls run out. The Done in the first and
        // last rows is therefore never reached, and both harvests still fail.
        Korvel::ILoggedDataDownload::Progress mOutcome;
        // Polls before the outcome is reported; -1 means that it never is.
        int mPolls;
        int mCancels;
    } cases[] = {
        { "refused", false, Korvel::ILoggedDataDownload::Done, 1, 0 },
        { "failed", true, Korvel::ILoggedDataDownload::Failed, 2, 0 },
        { "never ends", true, Korvel::ILoggedDataDownload::Done, -1, 1 },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        ControllerEvents events(*mControl);
        ScriptedLoggedDataDownload download;
        download.mBegins = testCase.mBegins;
        download.mOutcome = testCase.mOutcome;
        download.mPollsBeforeEnd = testCase.mPolls;
        ZNumberedObjectID run;
        EXPECT_FALSE(mControl->StartHarvestingData(Loggers(), run, false));
        EXPECT_EQ(mControl->GetCurrentRun(), ZNumberedObjectID());
        EXPECT_TRUE(mControl->GetRunNumbers().isEmpty());
        EXPECT_EQ(download.mCancels, testCase.mCancels);
        // The run's number is handed out even though the harvest fails, which lets the test name
        // the removed run. A removal is the only line: the run was never announced as created, so
        // a listener has to cope with a removal it saw no creation for.
        EXPECT_EQ(events.mLines, QStringList { QStringLiteral("RunRemoved %1").arg(run.GetNumber()) });
        EXPECT_FALSE(mControl->IsHarvesting());
    }
    // Without a download in place nothing is harvested either.
    LogCapture log;
    ZNumberedObjectID run;
    // Each row's scripted download ended with its pass through the loop, so this call finds none.
    // It must fail at once and leave a line in the log.
    EXPECT_FALSE(mControl->StartHarvestingData(Loggers(), run, false));
    EXPECT_TRUE(log.Contains("HarvestLoggedData")) << log.Lines().join('\n').toStdString();
}
