#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/propertyadapters/commands/AddSensorUndoCommand.h"
#include "CrossPlatform/propertyadapters/commands/ChooseAddSensorCommand.h"
#include "CrossPlatform/propertyadapters/commands/RemoveSensorUndoCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/hardware/RunListener.h"
#include "tests/support/usb/SimulatedSensorBusInterface.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int ProbeA = 3006;
constexpr int ProbeB = 3007;
// The first analog input, where the simulated interface's frames arrive.
constexpr int Port = 4;

// A simulated universal interface found by the hub's poll, the controller and repository beside it,
// the application's undo stack and the page tool manager.
class UniversalInterfaceSetup : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        if (HasFatalFailure())
            return;
        ZUndoStack::Initialize(true);
        PageToolManager::Create();
        mSimulated = std::make_shared<SimulatedUniversalInterface>(Maker(), 12);
        mSimulated->SetAdcCalibration(SimulatedUniversalInterface::AdcCalibrationBlock(8192000, 8192000));
        mSimulated->SetCodeSource([](int, qint64 frame) { return quint16((frame * 7) % 16384); });
        // The probe the test plugs in once it was dropped on the port.
        mSimulated->SetSensor(Port, SimulatedSensor { ProbeA, QByteArray(), QByteArray() });
        mBus.Plug(mSimulated);
        mHub->PollForConnections();
        ASSERT_EQ(mHub->GetInterfaces().size(), 1);
        mInterface = dynamic_cast<OrvikInterface*>(mHub->GetInterfaces().first());
        ASSERT_NE(mInterface, nullptr);
        ASSERT_EQ(Channel()->GetOrvikSensor(), nullptr);
    }
    void TearDown() override
    {
        ZUndoStack::DestroyInstance();
        PageToolManager::Destroy();
        RecordingControllerFixture::TearDown();
    }

    OrvikInterfaceChannel* Channel() const { return mInterface->GetOrvikChannels().value(Port); }
    static ZUndoStack& Stack() { return *ZUndoStack::Instance(); }

    // The port, then where each named sensor is: "port=A | A=13:4 | B=removed". A sensor of either id
    // that is not one of the named ones shows as "new".
    QString Map(const QUuid& a, const QUuid& b) const
    {
        const auto name = [&](OrvikSensor* sensor) -> QString {
            if (!sensor)
                return QStringLiteral("-");
            if (sensor->GetEUID() == a)
                return QStringLiteral("A");
            if (sensor->GetEUID() == b)
                return QStringLiteral("B");
            return QStringLiteral("new");
        };
        const auto place = [&](const QUuid& euid) -> QString {
            if (euid.isNull())
                return QStringLiteral("-");
            if (UuidOn(Channel()) == euid)
                return QStringLiteral("13:%1").arg(Port);
            for (Korvel::ISensor* sensor : mHub->GetUnconnectedSensors()) {
                if (sensor->GetEUID() == euid)
                    return QStringLiteral("unconnected");
            }
            return mHub->FindRemovedSensor(euid) ? QStringLiteral("removed") : QStringLiteral("nowhere");
        };
        int others = 0;
        for (Korvel::ISensor* sensor : mHub->GetSensors()) {
            const bool ours = sensor->GetEUID() == a || sensor->GetEUID() == b;
            others += !ours && (sensor->GetSensorID() == ProbeA || sensor->GetSensorID() == ProbeB) ? 1 : 0;
        }
        return QStringLiteral("port=%1 | A=%2 | B=%3%4")
            .arg(name(Channel()->GetOrvikSensor()), place(a), place(b),
                others ? QStringLiteral(" | others=%1").arg(others) : QString());
    }
    static QUuid UuidOn(OrvikInterfaceChannel* channel)
    {
        return channel && channel->GetOrvikSensor() ? channel->GetOrvikSensor()->GetEUID() : QUuid();
    }

    // Records a second of samples at 10 Hz from whatever sits on the port.
    void Record()
    {
        mControl->GetActiveSettings()->SetCommonSamplingRate(
            SamplingRate(10.0, int32_t(SamplingRate::Hertz)));
        QVector<double> times;
        QVector<double> values;
        RunListener listener(*mHub);
        listener.Follow(Channel()->GetOrvikSensor()->FindMeasurementById(1), &times, &values);
        ZNumberedObjectID run;
        ASSERT_TRUE(mControl->RecordNewRun(run));
        const qint64 wait = mSimulated->StreamStartNs() - mClock->NowNs();
        if (wait > 0)
            mClock->AdvanceNs(wait);
        for (int step = 0; step < 100; ++step) {
            mClock->AdvanceMs(10);
            mHub->PollForData();
        }
        // The device's reader hands the blocks over on its own thread: a bounded wait for them.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                mHub->PollForData();
                return values.size() >= 10;
            },
            2000));
        mControl->Stop();
    }
    // The data sets the repository holds for the sensor's first shown measurement.
    static int RecordedDataSets(OrvikSensor* sensor)
    {
        OrvikMeasurement* measurement = sensor ? sensor->FindMeasurementById(1) : nullptr;
        ZData::ISensorMeasurement* recorded = measurement
            ? ZDataRepository::Instance()->GetSensorMeasurement(measurement->GetEUID())
            : nullptr;
        return recorded ? recorded->CountDataSets(ZData::IDataMeasurement::SelectAll) : -1;
    }

    std::shared_ptr<SimulatedUniversalInterface> mSimulated;
    OrvikInterface* mInterface = nullptr;
};

} // namespace

TEST_F(UniversalInterfaceSetup, DropDisplaceRemoveUndoAndRedoKeepTheSameSensorsAndTheirData)
{
    Stack().Push(MakeAddSensorCommand(Channel(), ProbeA));
    OrvikSensor* a = Channel()->GetOrvikSensor();
    ASSERT_TRUE(a);
    const QUuid aEuid = a->GetEUID();
    QUuid bEuid;
    QStringList map { Map(aEuid, bEuid) };
    // The probe is plugged into the port: the device reports it, and the hub keeps the dropped one.
    mSimulated->SetPortStatus(1u << Port);
    mHub->PollForConnections();
    ASSERT_EQ(Channel()->GetOrvikSensor(), a);
    Record();
    const int recorded = RecordedDataSets(a);
    ASSERT_GE(recorded, 1);

    // A holds data now, so the drop of B sends it to the unconnected sensors.
    Stack().Push(MakeAddSensorCommand(Channel(), ProbeB));
    ASSERT_TRUE(Channel()->GetOrvikSensor());
    bEuid = Channel()->GetOrvikSensor()->GetEUID();
    map << Map(aEuid, bEuid);
    OrvikSensor* b = Channel()->GetOrvikSensor();
    Stack().Push(new RemoveSensorUndoCommand(b, Channel(), ProbeB, !b->IsConnected()));
    map << Map(aEuid, bEuid);
    for (int step = 0; step < 3; ++step) {
        Stack().Undo();
        map << Map(aEuid, bEuid);
        if (step == 1)
            EXPECT_EQ(RecordedDataSets(a), recorded) << "A is back on its port with its data";
    }
    for (int step = 0; step < 3; ++step) {
        Stack().Redo();
        map << Map(aEuid, bEuid);
    }

    EXPECT_EQ(map,
        QStringList({
            "port=A | A=13:4 | B=-", // drop A (B not made yet)
            "port=B | A=unconnected | B=13:4", // drop B
            "port=- | A=unconnected | B=removed", // remove B
            "port=B | A=unconnected | B=13:4", // undo the removal
            "port=A | A=13:4 | B=removed", // undo the drop of B
            "port=- | A=removed | B=removed", // undo the drop of A
            "port=A | A=13:4 | B=removed", // redo the drop of A
            "port=B | A=unconnected | B=13:4", // redo the drop of B
            "port=- | A=unconnected | B=removed", // redo the removal
        }));
    EXPECT_EQ(RecordedDataSets(a), recorded);
}

TEST_F(UniversalInterfaceSetup, AnUnpluggedInterfaceLeavesItsCommandsNothingToTouch)
{
    // A sensor-bus interface that holds only sensors that may go is deleted when its device leaves.
    auto cable = std::make_shared<SimulatedSensorBusInterface>(Maker(), 2, 2);
    mBus.Plug(cable);
    mHub->PollForConnections();
    OrvikInterface* bus = nullptr;
    for (Korvel::IInterface* face : mHub->GetInterfaces()) {
        if (face != mInterface)
            bus = dynamic_cast<OrvikInterface*>(face);
    }
    ASSERT_NE(bus, nullptr);
    AddSensorUndoCommand direct(bus->GetOrvikChannels().value(0), 1001, true);
    direct.redo();
    ASSERT_TRUE(bus->GetOrvikChannels().value(0)->GetOrvikSensor());
    Stack().Push(MakeAddSensorCommand(bus->GetOrvikChannels().value(1), 130));
    ASSERT_TRUE(Stack().CanUndo());

    mBus.Unplug(cable);
    mHub->PollForConnections();
    ASSERT_EQ(mHub->GetInterfaces().size(), 1);

    // The interface and its channels are gone: nothing is touched and the commands give up.
    direct.undo();
    EXPECT_TRUE(direct.isObsolete());
    direct.redo();
    Stack().Undo();
    EXPECT_FALSE(Stack().CanUndo());
    EXPECT_FALSE(Stack().CanRedo());
    Stack().Redo();
    EXPECT_FALSE(Stack().CanUndo());
}
