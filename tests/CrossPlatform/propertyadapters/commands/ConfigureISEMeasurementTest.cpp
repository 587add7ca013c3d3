#include "tests/CrossPlatform/propertyadapters/commands/SensorCommandsFixture.h"
#include "tests/support/LogCapture.h"

#include "CrossPlatform/propertyadapters/commands/ConfigureISEMeasurementSensorCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"
#include "hardware/manager/events/MeasurementAddedEventArgs.h"
#include "hardware/manager/events/MeasurementRemovedEventArgs.h"
#include "hardware/measurements/OrvikMeasurement.h"

namespace {

constexpr int IonSelectiveElectrode = 2104;
constexpr int Nitrate = 1;
constexpr int Ammonium = 2;

// The measurement events of the hub as "Added name", "Restored name" and "Removed name".
class MeasurementTraffic : public ZEventHandlerHost
{
public:
    explicit MeasurementTraffic(OrvikHardware& hub)
    {
        hub.OnMeasurementAdded.AddHandler(ZTwoArgDelegate(this, &MeasurementTraffic::OnAdded));
        hub.OnMeasurementRestored.AddHandler(ZTwoArgDelegate(this, &MeasurementTraffic::OnRestored));
        hub.OnMeasurementRemoved.AddHandler(ZTwoArgDelegate(this, &MeasurementTraffic::OnRemoved));
    }
    QStringList Take() { return std::exchange(mLines, {}); }

private:
    void OnAdded(Korvel::IKorvel&, Korvel::MeasurementAddedEventArgs& a)
    {
        mLines << QStringLiteral("Added %1").arg(a.mMeasurement->GetName());
    }
    void OnRestored(Korvel::IKorvel&, Korvel::MeasurementEventArgs& a)
    {
        mLines << QStringLiteral("Restored %1").arg(a.mMeasurement->GetName());
    }
    void OnRemoved(Korvel::IKorvel&, Korvel::MeasurementRemovedEventArgs& a)
    {
        mLines << QStringLiteral("Removed %1").arg(a.mMeasurement->GetName());
    }
    QStringList mLines;
};

using ConfigureISE = SensorCommands;

bool Shows(OrvikSensor* sensor, int measurementId)
{
    OrvikMeasurement* measurement = sensor->FindMeasurementById(measurementId);
    return measurement && !measurement->IsInternal();
}

} // namespace

TEST_F(ConfigureISE, SwitchesTheShownMeasurementAndBackFindingTheSensorWhereverItWent)
{
    OrvikSensor* sensor = mUniversal->AddSensorToChannel(UniversalChannel(4), IonSelectiveElectrode, false);
    ASSERT_TRUE(sensor);
    ASSERT_TRUE(Shows(sensor, Nitrate));
    ASSERT_FALSE(Shows(sensor, Ammonium));
    MeasurementTraffic traffic(*mHub);

    auto* command = new ConfigureISEMeasurementSensorCommand(sensor, Nitrate, Ammonium);
    EXPECT_EQ(command->text(), QStringLiteral("Change the Ion-Selective Measurement"));
    Push(command);
    EXPECT_FALSE(Shows(sensor, Nitrate));
    EXPECT_TRUE(Shows(sensor, Ammonium));
    // Without recorded data the old measurement is announced removed; the first switch adds the new.
    EXPECT_EQ(traffic.Take(), QStringList({ "Removed Nitrate", "Added Ammonium" }));
    // The choice holds the sensor against automatic removal.
    EXPECT_FALSE(sensor->CanRemove());
    EXPECT_FALSE(command->HasRecordedData(Nitrate));

    // The sensor leaves its port for the unconnected sensors: undo still finds it by its EUID.
    ASSERT_TRUE(mHub->UnplugSensor(sensor, true, nullptr));
    ASSERT_EQ(Where(sensor->GetEUID()), "unconnected");
    traffic.Take();
    Undo();
    EXPECT_TRUE(Shows(sensor, Nitrate));
    EXPECT_FALSE(Shows(sensor, Ammonium));
    EXPECT_EQ(traffic.Take(), QStringList({ "Removed Ammonium", "Restored Nitrate" }));

    // Back on its port, then parked in the removed-sensor store: redo follows it there.
    ASSERT_TRUE(mHub->PlaceSensor(sensor, mUniversal, { UniversalChannel(4) }));
    ASSERT_TRUE(mHub->RemoveSensor(sensor, true, nullptr));
    ASSERT_EQ(Where(sensor->GetEUID()), "removed");
    traffic.Take();
    Redo();
    EXPECT_TRUE(Shows(sensor, Ammonium));
    EXPECT_FALSE(Shows(sensor, Nitrate));
    // Every later switch announces the new measurement as changed.
    EXPECT_EQ(traffic.Take(), QStringList({ "Removed Nitrate", "Restored Ammonium" }));
}

TEST_F(ConfigureISE, ASensorDeletedMeanwhileLeavesTheCommandNothingToDo)
{
    OrvikSensor* sensor = mUniversal->AddSensorToChannel(UniversalChannel(4), IonSelectiveElectrode, false);
    ASSERT_TRUE(sensor);
    const QUuid euid = sensor->GetEUID();
    ConfigureISEMeasurementSensorCommand command(sensor, Nitrate, Ammonium);
    ASSERT_TRUE(mHub->RemoveSensor(sensor, true, nullptr));
    ASSERT_TRUE(mHub->DeleteRemovedSensor(euid));
    LogCapture log;
    command.redo();
    command.undo();
    command.redo();
    EXPECT_EQ(CountSensorsOfId(IonSelectiveElectrode), 0);
    EXPECT_FALSE(command.HasRecordedData(Nitrate));
    // Like every sensor command: a line for each attempt, and the stack drops the step.
    EXPECT_EQ(log.Count(QStringLiteral("the sensor is gone; the step is dropped")), 3);
    EXPECT_TRUE(command.isObsolete());
}
