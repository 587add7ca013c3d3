/*
 * Drives the manager's connection poll by hand, one PollForConnections call after another, and
 * checks what a call does to the buses, the Bluetooth scanners and the listed interfaces.
 * Interfaces, listener and factory write into one shared journal; Take returns its entries and
 * empties it, so an expected list covers just the span since the last Take. Arrivals and removals
 * of devices and ports are read from the captured log instead. Several tests rest on the startup
 * count: three polls in a row with no arrival and no connection raise StartupPollsDone.
 */
#include "hardware/manager/HardwarePollLock.h"
#include "hardware/manager/InterfaceMakers.h"
#include "hardware/manager/OrvikHardware.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/hardware/HubListener.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/serial/MemorySerialPort.h"
#include "tests/support/serial/ScriptedSerialPeer.h"
#include "tests/support/usb/SimulatedSerialAdapter.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using OrvikHardwarePollTest = HardwareFixture;

TEST_F(OrvikHardwarePollTest, EachPollAsksBusesScannersAndInterfacesWithTheManagerAsHandler)
{
    OrvikHardware& hub = CreateHardware();
    auto adapter = std::make_shared<SimulatedSerialAdapter>(Maker());
    mBus.Plug(adapter);
    AddSerialPort("ttyS0");
    AddInterface("A", 5);
    AddInterface("B", 13);
    LogCapture log;

    hub.PollForConnections();
    EXPECT_EQ(log.Count("OrvikHardware::OnUsbDeviceArrived"), 1);
    EXPECT_EQ(log.Count("OrvikHardware::OnSerialPortArrived : the port ttyS0 is no balance cable"), 1);
    // Keep-alives go through the whole list before the first connection poll, hence both
    // keep-alives come first. The second poll sends none, because no step of the test moves the
    // clock in between.
    EXPECT_EQ(mJournal.Take(),
        QStringList(
            { "A:SendKeepAlive", "B:SendKeepAlive", "A:PollForConnections", "B:PollForConnections" }));
    EXPECT_EQ(mBridgeScanner.GetSnapshotCount(), 1);
    EXPECT_EQ(mDongleScanner.GetSnapshotCount(), 1);

    hub.PollForConnections();
    EXPECT_EQ(log.Count("OrvikHardware::OnUsbDeviceArrived"), 1) << "a device arrives once";
    EXPECT_EQ(mJournal.Take(), QStringList({ "A:PollForConnections", "B:PollForConnections" }));
    EXPECT_EQ(mBridgeScanner.GetSnapshotCount(), 2);

    mBus.Unplug(adapter);
    mSerialPorts->Remove("/dev/velmarin-test/ttyS0");
    hub.PollForConnections();
    EXPECT_EQ(log.Count("OrvikHardware::OnUsbDeviceRemoved"), 1);
    EXPECT_EQ(log.Count("OrvikHardware::OnSerialPortRemoved : the port ttyS0 is gone"), 1);
}

TEST_F(OrvikHardwarePollTest, APollWhileHeldOrWhileAnotherRunsTouchesNothingAndDoesNotCount)
{
    OrvikHardware& hub = CreateHardware();
    HubListener listener(hub, mJournal);
    mBus.Plug(std::make_shared<SimulatedSerialAdapter>(Maker()));
    AddSerialPort("ttyS0");
    AddInterface("A", 5);
    LogCapture log;

    // Six polls are turned away in two ways: three while the load mode holds the manager, three
    // while a HardwarePollLock is taken. The device and the port are added beforehand, so a poll
    // that did run would leave traces in the log, the journal and the snapshot count.
    hub.SetLoadMode(true, false);
    for (int poll = 0; poll < 3; ++poll)
        hub.PollForConnections();
    hub.ClearLoadMode();
    {
        // The lock lives until the end of this block; the IsHeld check and the polls further down
        // depend on its release there.
        HardwarePollLock otherPoll;
        ASSERT_TRUE(otherPoll.IsTaken());
        for (int poll = 0; poll < 3; ++poll)
            hub.PollForConnections();
    }
    EXPECT_TRUE(mJournal.Entries().isEmpty());
    EXPECT_EQ(log.Count("Arrived"), 0);
    EXPECT_EQ(mBridgeScanner.GetSnapshotCount(), 0);
    EXPECT_FALSE(HardwarePollLock::IsHeld());

    // The device that arrives at the first poll that runs starts the count again.
    for (int poll = 0; poll < 3; ++poll)
        hub.PollForConnections();
    // Poll 1 sees the arrivals and leaves the count at zero, polls 2 and 3 bring it to two, and
    // the fourth reaches three.
    EXPECT_EQ(mJournal.Count("StartupPollsDone"), 0);
    hub.PollForConnections();
    EXPECT_EQ(mJournal.Count("StartupPollsDone"), 1) << "only polls that ran count";
    EXPECT_EQ(log.Count("Arrived"), 2);
}

TEST_F(OrvikHardwarePollTest, ADeviceToBeConnectedThatYieldsNoInterfaceIsSkipped)
{
    OrvikHardware& hub = CreateHardware();
    HubListener listener(hub, mJournal);
    ASSERT_TRUE(mBridgeScanner.StartScan());
    ASSERT_TRUE(mBridgeScanner.Advertise("Polar A", -60));
    mBridgeScanner.MarkToBeConnected("Polar A");
    // The factory makes nothing of the heart-rate type here.
    InterfaceMakers::Register(24, [](int, int) -> OrvikInterface* { return nullptr; });

    // The test never clears the mark, so the device is wanted at each of the three polls. A null
    // from the factory must neither enter the list nor pass for a connection.
    for (int poll = 0; poll < 3; ++poll)
        hub.PollForConnections();
    QVector<Korvel::IInterface*> listed;
    hub.CopyInterfaceList(listed);
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_EQ(mJournal.Count("StartupPollsDone"), 1) << "nothing was connected, so the count went on";
}

// A manager that makes a recording interface for the Bluetooth LE devices it is told of.
class AutoConnectingHardware : public OrvikHardware
{
public:
    // The buses are moved into the base class, while the journal is held by reference and has to
    // outlive the manager.
    AutoConnectingHardware(HardwareBuses buses, CallJournal& journal)
        : OrvikHardware(true, std::move(buses))
        , mJournal(journal)
    {
    }

    // Journals the request before deciding, so a refused device leaves a Create line too. For a
    // name in mMakes it builds a recording interface and appends it to the manager's list itself
    // before returning it; for other names it returns null and leaves the list as it was.
    Korvel::IInterface* CreateBLEInterface(
        int type, int subtype, const QString& portName, bool useMatcher, bool matcherFlag) override
    {
        mJournal.Add(QStringLiteral("Create %1 %2 %3 %4 %5")
                         .arg(portName)
                         .arg(type)
                         .arg(subtype)
                         .arg(useMatcher ? "true" : "false")
                         .arg(matcherFlag ? "true" : "false"));
        if (!mMakes.contains(portName))
            return nullptr;
        auto* iface = new RecordingInterface(mJournal, portName, type);
        AppendInterface(iface);
        return iface;
    }

    // Port names for which an interface is made. While the set is empty, every request is answered
    // with null.
    QSet<QString> mMakes;

private:
    CallJournal& mJournal;
};

// The limit counts connections made, not requests. With A, B and C wanted at one scanner and D at
// the other, the first poll connects A, gets null for B, connects C and stops at two, so D waits
// for the next poll.
TEST_F(OrvikHardwarePollTest, AtMostTwoDevicesConnectPerPollAndEachConnectionRestartsTheStartupCount)
{
    AutoConnectingHardware hub(MakeBuses(), mJournal);
    HubListener listener(hub, mJournal);
    hub.mMakes = { "Polar A", "Polar C", "Polar D" };
    ASSERT_TRUE(mBridgeScanner.StartScan());
    ASSERT_TRUE(mDongleScanner.StartScan());
    for (const char* name : { "Polar A", "Polar B", "Polar C" })
        ASSERT_TRUE(mBridgeScanner.Advertise(name, -60));
    ASSERT_TRUE(mDongleScanner.Advertise("Polar D", -60));

    // Two idle polls take the startup count to two. The next poll would complete it, so the
    // absence of StartupPollsDone from the exact list below shows that a connection restarts the
    // count.
    hub.PollForConnections();
    hub.PollForConnections();
    for (const char* name : { "Polar A", "Polar B", "Polar C" })
        mBridgeScanner.MarkToBeConnected(name);
    mDongleScanner.MarkToBeConnected("Polar D");
    mJournal.Take();

    hub.PollForConnections();
    EXPECT_EQ(mJournal.Take(),
        QStringList({ "Create Polar A 24 0 true false", "Polar A:Connect(Polar A)",
            "Create Polar B 24 0 true false", "Create Polar C 24 0 true false", "Polar C:Connect(Polar C)",
            "Polar A:PollForConnections", "Polar C:PollForConnections" }));

    for (const char* name : { "Polar A", "Polar B", "Polar C" })
        mBridgeScanner.MarkToBeConnected(name, false);
    hub.PollForConnections();
    EXPECT_EQ(mJournal.Take(),
        QStringList({ "Create Polar D 24 0 true false", "Polar D:Connect(Polar D)",
            "Polar A:PollForConnections", "Polar C:PollForConnections", "Polar D:PollForConnections" }));

    mDongleScanner.MarkToBeConnected("Polar D", false);
    hub.PollForConnections();
    hub.PollForConnections();
    EXPECT_EQ(mJournal.Count("StartupPollsDone"), 0);
    hub.PollForConnections();
    EXPECT_EQ(mJournal.Count("StartupPollsDone"), 1) << "the third poll in a row without a connection";
}

// Polls 1 and 2 count, poll 3 finds the port and sets the count back to zero, polls 4 and 5 make
// two, and poll 6 makes three.
TEST_F(OrvikHardwarePollTest, AnArrivingSerialPortStartsTheStartupCountAgain)
{
    OrvikHardware& hub = CreateHardware();
    HubListener listener(hub, mJournal);
    hub.PollForConnections();
    hub.PollForConnections();
    AddSerialPort("ttyS0");
    hub.PollForConnections();
    hub.PollForConnections();
    hub.PollForConnections();
    EXPECT_EQ(mJournal.Count("StartupPollsDone"), 0) << "the port came at the third poll";
    hub.PollForConnections();
    EXPECT_EQ(mJournal.Count("StartupPollsDone"), 1);
    EXPECT_TRUE(hub.CanScanThroughBridge());
}

TEST_F(OrvikHardwarePollTest, OnlyBalanceCablesTakeABalanceInterface)
{
    // The form of the identifier matters, not just its numbers: the second row has the same vendor
    // and product numbers as this constant but begins with USB instead of FTDIBUS, and it is not
    // taken for a cable.
    const QString ftdi = QStringLiteral("FTDIBUS\\COMPORT&VID_0403&PID_6001");
    const QString ch340 = QStringLiteral("USB\\VID_1A86&PID_7523");
    const struct
    {
        const char* mName;
        QString mHardwareId;
        int mListedType; // a disconnected interface listed before, 0 for none
        int mMadeType; // a type the factory makes, 0 for none
        // True in every row, so the answer does not tell a cable from another port; the journal
        // and the list size do. The one false answer belongs to the null port after the loop.
        bool mAnswer;
        // Expected entries of the fixture's journal, which bears the same name: in the loop,
        // row.mJournal is the expectation and mJournal the record.
        QStringList mJournal;
        int mListed;
    } cases[] = {
        { "an ordinary port", QString(), 18, 18, true, {}, 1 },
        { "another adapter", QStringLiteral("USB\\VID_0403&PID_6001"), 18, 18, true, {}, 1 },
        { "a cable for the waiting interface", ftdi, 18, 0, true, { "W:SetSerialDriver" }, 1 },
        { "the second cable kind takes a waiting interface of the first", ch340, 18, 0, true,
            { "W:SetSerialDriver" }, 1 },
        { "a cable with none waiting makes one", ch340, 0, 29, true, { "Made 29", "M:SetSerialDriver" }, 1 },
        { "without a registered maker the factory's own balance takes the cable", ftdi, 0, 0, true, {}, 1 },
    };
    for (const auto& row : cases) {
        OrvikHardware& hub = CreateHardware();
        if (row.mListedType != 0)
            AddInterface("W", row.mListedType);
        if (row.mMadeType != 0) {
            InterfaceMakers::Register(row.mMadeType, [this](int type, int) {
                mJournal.Add(QStringLiteral("Made %1").arg(type));
                return new RecordingInterface(mJournal, QStringLiteral("M"), type);
            });
        }
        // The port lives until the end of the loop body, past the Destroy below, so the manager is
        // gone before the port that its interfaces may hold.
        MemorySerialPort port(
            QStringLiteral("ttyUSB0"), std::make_shared<ScriptedSerialPeer>(), row.mHardwareId);
        EXPECT_EQ(hub.OnSerialPortArrived(&port), row.mAnswer) << row.mName;
        EXPECT_EQ(mJournal.Take(), row.mJournal) << row.mName;
        EXPECT_EQ(hub.GetInterfaces().size(), row.mListed) << row.mName;
        OrvikHardware::Destroy();
        // Makers are registered globally and the lambda captures the fixture, so they are cleared
        // before the next row. The Take that follows drops whatever the teardown journaled.
        InterfaceMakers::Clear();
        mJournal.Take();
    }
    EXPECT_FALSE(CreateHardware().OnSerialPortArrived(nullptr));
}

TEST_F(OrvikHardwarePollTest, AnInterfaceRemovedDuringTheConnectionPollIsNotPolledAfterwards)
{
    OrvikHardware& hub = CreateHardware();
    RecordingInterface* first = AddInterface("A", 5);
    RecordingInterface* second = AddInterface("B", 13);
    hub.PollForConnections();
    mJournal.Take();
    // The action runs on each connection poll of A but may remove B only once, so it captures the
    // pointer by reference and sets it to null. B leaves the list before it is deleted, and the
    // deletion is up to the caller, as RemoveInterface leaves the object alive here.
    first->SetConnectionPollAction([&hub, &second] {
        if (!second)
            return;
        hub.RemoveInterface(second, false, false);
        delete second;
        second = nullptr;
    });

    // A stands before B in the list, so B vanishes while the poll is still under way. A pointer to
    // B fetched before A was polled would be dangling when B's turn comes.
    hub.PollForConnections();
    EXPECT_EQ(mJournal.Take(), QStringList({ "A:PollForConnections", "B:Deleted" }));
    EXPECT_EQ(hub.GetInterfaces().size(), 1);
}

} // namespace
