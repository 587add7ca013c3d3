#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDerivativeSettings.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/HardwareGlobals.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/InterfaceSupportQueryEventArgs.h"
#include "hardware/manager/events/SensorSupportQueryEventArgs.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/hardware/HubListener.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/serial/MemorySerialPort.h"
#include "tests/support/serial/ScriptedSerialPeer.h"
#include "tests/support/usb/SimulatedSerialAdapter.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace {

// A wireless sensor's interface type: the manager deletes such interfaces without a word.
constexpr int LifecycleWirelessType = 1025;

class OrvikHardwareLifecycleTest : public HardwareFixture
{
protected:
    // Interfaces A, W (a wireless sensor) and B in the list, R waiting in the removed list, one open
    // serial port and one USB device handed to the manager.
    OrvikHardware& MakeHardwareWithDevices()
    {
        OrvikHardware& hub = CreateHardware();
        AddInterface("A", 5);
        AddInterface("W", LifecycleWirelessType);
        AddInterface("B", 13);
        hub.KeepRemovedInterface(new RecordingInterface(mJournal, "R", 3));
        hub.AddOpenSerialPort(
            std::make_unique<MemorySerialPort>("ttyS1", std::make_shared<ScriptedSerialPeer>()));
        mBus.Plug(std::make_shared<SimulatedSerialAdapter>(Maker()));
        hub.PollForConnections();
        mJournal.Take();
        return hub;
    }
};

TEST_F(OrvikHardwareLifecycleTest, ResetRemovesEveryInterfaceLastFirstAndKeepsTheRememberedNames)
{
    OrvikHardware& hub = MakeHardwareWithDevices();
    HubListener listener(hub, mJournal);
    ASSERT_FALSE(hub.AddRememberedName("Skerrit 12-345"));
    hub.SetWatchedMeasurement(QUuid::createUuid());
    auto* trigger = static_cast<OrvikTriggerState*>(hub.GetTriggerState());
    trigger->mTriggerLevel = 2.5;
    trigger->mTriggerFound = true;
    LogCapture log;

    hub.ResetHardware();
    EXPECT_EQ(mJournal.Take(),
        QStringList({ "Removed B stays listed", "B:ResetInterface", "B:SetUsbDriver(null)",
            "B:SetSerialDriver(null)", "B:Deleted", "W:Deleted", "Removed A stays listed", "A:ResetInterface",
            "A:SetUsbDriver(null)", "A:SetSerialDriver(null)", "A:Deleted", "R:ResetInterface",
            "Removed R stays unlisted", "R:Deleted", "HardwareReset" }));
    EXPECT_TRUE(hub.GetInterfaces().isEmpty());
    EXPECT_TRUE(hub.GetOpenSerialPorts().isEmpty());
    EXPECT_EQ(log.Count("OrvikHardware::OnUsbDeviceRemoved"), 1) << "the USB managers let go of the device";
    EXPECT_TRUE(hub.GetWatchedMeasurement().isNull());
    EXPECT_EQ(trigger->mTriggerLevel, 0.0);
    EXPECT_FALSE(trigger->mTriggerFound);
    EXPECT_TRUE(hub.ContainsRememberedName("Skerrit 12-345"));
    EXPECT_FALSE(hub.IsPolling()) << "timers that did not run stay stopped";

    hub.PollForConnections();
    EXPECT_EQ(log.Count("OrvikHardware::OnUsbDeviceArrived"), 1) << "a released device arrives again";
}

TEST_F(OrvikHardwareLifecycleTest, DestructionEndsTheWindowZeroesOutputsAndLeavesSubscribersIntact)
{
    OrvikHardware& hub = MakeHardwareWithDevices();
    auto listener = std::make_unique<HubListener>(hub, mJournal);
    hub.StartTimers();
    hub.Suspend();
    mJournal.Take();
    LogCapture log;

    OrvikHardware::Destroy();
    EXPECT_EQ(mJournal.Take(),
        QStringList({ "SuspendEnded", "A:StopSampling", "W:StopSampling", "B:StopSampling", "B:ZeroOutputs",
            "B:SetUsbDriver(null)", "B:SetSerialDriver(null)", "B:Deleted", "W:Deleted", "A:ZeroOutputs",
            "A:SetUsbDriver(null)", "A:SetSerialDriver(null)", "A:Deleted", "R:ResetInterface",
            "Removed R stays unlisted", "R:Deleted" }));
    EXPECT_EQ(OrvikHardware::Instance(), nullptr);
    EXPECT_FALSE(OrvikHardware::IsHardwareAvailable());
    EXPECT_EQ(mScannerEnds.load(), 1);
    // The subscriber outlives the hub: its destruction must not reach the hub's events.
    listener.reset();
}

TEST_F(OrvikHardwareLifecycleTest, ReleaseDevicesClosesThePortsAndHandsTheDevicesBack)
{
    OrvikHardware& hub = MakeHardwareWithDevices();
    AddSerialPort("ttyS0");
    LogCapture log;
    hub.PollForConnections();
    ASSERT_EQ(log.Count("OrvikHardware::OnSerialPortArrived"), 1);

    hub.ReleaseDevices();
    EXPECT_TRUE(hub.GetOpenSerialPorts().isEmpty());
    EXPECT_EQ(log.Count("OrvikHardware::OnUsbDeviceRemoved"), 1);
    EXPECT_EQ(log.Count("OrvikHardware::OnSerialPortRemoved : the port ttyS0 is gone"), 1);
    EXPECT_EQ(hub.GetInterfaces().size(), 3) << "interfaces stay";
    hub.PollForConnections();
    EXPECT_EQ(log.Count("OrvikHardware::OnUsbDeviceArrived"), 1);
    EXPECT_EQ(log.Count("OrvikHardware::OnSerialPortArrived"), 2);
}

TEST_F(OrvikHardwareLifecycleTest, CreateKeepsTheFirstManager)
{
    OrvikHardware& first = CreateHardware(true);
    EXPECT_TRUE(OrvikHardware::IsHardwareAvailable());
    OrvikHardware::Create(false, MakeBuses());
    EXPECT_EQ(OrvikHardware::Instance(), &first);
    EXPECT_EQ(OrvikHardware::GetInstance(), &first);
    first.StartTimers();
    EXPECT_TRUE(first.IsPolling()) << "still in timer mode";
}

class AnsweringSubscriber : public ZEventHandlerHost
{
public:
    AnsweringSubscriber(Korvel::IKorvel& hub, bool answer)
        : mAnswer(answer)
    {
        hub.OnInterfaceSupportQuery.AddHandler(ZTwoArgDelegate(this, &AnsweringSubscriber::OnInterface));
        hub.OnSensorSupportQuery.AddHandler(ZTwoArgDelegate(this, &AnsweringSubscriber::OnSensor));
    }

private:
    void OnInterface(Korvel::IKorvel&, Korvel::InterfaceSupportQueryEventArgs& query)
    {
        query.mSupported = mAnswer;
    }
    void OnSensor(Korvel::IKorvel&, Korvel::SensorSupportQueryEventArgs& query)
    {
        query.mSupported = mAnswer;
    }
    const bool mAnswer;
};

TEST_F(OrvikHardwareLifecycleTest, SupportQueriesAnswerTheirPresetsOrTheLastSubscriber)
{
    OrvikHardware& hub = CreateHardware();
    EXPECT_FALSE(hub.IsInterfaceSupported(23));
    EXPECT_TRUE(hub.IsInterfaceSupported(5));
    EXPECT_TRUE(hub.IsSensorSupported(2041));
    {
        AnsweringSubscriber yes(hub, true);
        AnsweringSubscriber no(hub, false);
        EXPECT_FALSE(hub.IsInterfaceSupported(23));
        EXPECT_FALSE(hub.IsInterfaceSupported(5));
        EXPECT_FALSE(hub.IsSensorSupported(2041));
    }
    AnsweringSubscriber yes(hub, true);
    EXPECT_TRUE(hub.IsInterfaceSupported(23));
}

TEST_F(OrvikHardwareLifecycleTest, StopSamplingStopsEveryInterfaceAndRaisesTheSharedRecordOnRequest)
{
    OrvikHardware& hub = CreateHardware();
    HubListener listener(hub, mJournal);
    AddInterface("A", 5);
    AddInterface("B", 13);
    EXPECT_EQ(hub.StartSampling(false), 0) << "interfaces without a device are not asked";
    EXPECT_TRUE(hub.IsSampling());
    mJournal.Take();

    EXPECT_EQ(hub.StopSampling(false, true), 0);
    EXPECT_EQ(mJournal.Take(), QStringList({ "A:StopSampling(restarting)", "B:StopSampling(restarting)" }));
    EXPECT_FALSE(static_cast<OrvikTriggerState*>(hub.GetTriggerState())->mRestarting);
    EXPECT_FALSE(hub.IsSampling());

    EXPECT_EQ(hub.StopSampling(true, false), 0);
    EXPECT_EQ(mJournal.Take(), QStringList({ "A:StopSampling", "B:StopSampling", "SamplingStopped" }));
    const ZEventArgs* first = listener.LastSamplingStoppedArgs();
    hub.StopSampling(true, false);
    EXPECT_EQ(listener.LastSamplingStoppedArgs(), first) << "one shared record";
}

TEST_F(OrvikHardwareLifecycleTest, PlainSettingsAndLookups)
{
    OrvikHardware& hub = CreateHardware();
    EXPECT_EQ(hub.GetStatus(), 0);

    // Remembered names: exact text, one entry each.
    EXPECT_FALSE(hub.AddRememberedName("Gorlam"));
    EXPECT_TRUE(hub.AddRememberedName("Gorlam"));
    EXPECT_FALSE(hub.ContainsRememberedName("gorlam"));
    EXPECT_TRUE(hub.RemoveRememberedName("Gorlam"));
    EXPECT_FALSE(hub.RemoveRememberedName("Gorlam"));

    const QUuid watched = QUuid::createUuid();
    EXPECT_TRUE(hub.GetWatchedMeasurement().isNull());
    EXPECT_TRUE(hub.SetWatchedMeasurement(watched));
    EXPECT_EQ(hub.GetWatchedMeasurement(), watched);
    EXPECT_TRUE(hub.ClearWatchedMeasurement());
    EXPECT_TRUE(hub.GetWatchedMeasurement().isNull());

    ZDerivativeSettings preferences;
    preferences.SetAlgorithm(2);
    preferences.SetSpan(9);
    preferences.SetIsAdaptive(true);
    EXPECT_EQ(hub.GetDerivativeSettings()->GetSpan(), ZDerivativeSettings::DefaultSpan);
    hub.SetDerivativeSettings(preferences);
    EXPECT_EQ(hub.GetDerivativeSettings()->GetAlgorithm(), 2);
    EXPECT_EQ(hub.GetDerivativeSettings()->GetSpan(), 9);
    EXPECT_TRUE(hub.GetDerivativeSettings()->GetIsAdaptive());

    // The texts and the sound input device are the process's, not the manager's.
    const QUuid device = QUuid::createUuid();
    hub.SetSoundInputDevice(device);
    hub.SetUsbPortName("USB");
    hub.SetNoUsbPortName("none");
    hub.SetGatePortTemplate("Gate %1");
    hub.SetNoUnitText("no unit");
    OrvikHardware::Destroy();
    OrvikHardware& next = CreateHardware();
    EXPECT_EQ(next.GetSoundInputDevice(), device);
    EXPECT_EQ(next.GetUsbPortName(), "USB");
    EXPECT_EQ(next.GetNoUsbPortName(), "none");
    EXPECT_EQ(next.GetGatePortTemplate(), "Gate %1");
    EXPECT_EQ(HardwareGlobals::GetText(HardwareGlobals::NoUnitText), "no unit");

    RecordingInterface* a = AddInterface("A", 9);
    RecordingInterface* b = AddInterface("B", 14);
    a->SetPortName("COM3");
    b->SetPortName("COM3");
    EXPECT_EQ(next.GetInterfaces(), QVector<Korvel::IInterface*>({ a, b }));
    EXPECT_EQ(next.GetInterfaceByEUID(b->GetEUID()), b);
    EXPECT_EQ(next.GetInterfaceByEUID(QUuid::createUuid()), nullptr);
    EXPECT_EQ(next.GetInterfaceByPortName("COM3"), a) << "the first with that port name";
    EXPECT_EQ(next.GetInterfaceByPortName("COM4"), nullptr);
    EXPECT_TRUE(next.IsHalvexInterfaceConnected(9));
    EXPECT_FALSE(next.IsHalvexInterfaceConnected(10));
    EXPECT_FALSE(next.IsHalvexInterfaceConnected(14)) << "only the two analog types are asked about";
}

TEST_F(OrvikHardwareLifecycleTest, TheStartupFillsTheFiveTextsInOrder)
{
    OrvikHardware& hub = CreateHardware();
    QList<int> asked;
    HardwareGlobals::FillTexts(hub, [&asked](int id) {
        asked.append(id);
        return QStringLiteral("text %1").arg(id);
    });
    EXPECT_EQ(asked, QList<int>({ 11895, 12758, 5027, 12969, 12974 }));
    EXPECT_EQ(HardwareGlobals::GetText(HardwareGlobals::NoUnitText), "text 11895");
    EXPECT_EQ(HardwareGlobals::GetText(HardwareGlobals::InputNamePattern), "text 12758");
    EXPECT_EQ(hub.GetUsbPortName(), "text 5027");
    EXPECT_EQ(hub.GetNoUsbPortName(), "text 12969");
    EXPECT_EQ(hub.GetGatePortTemplate(), "text 12974");
}

} // namespace
