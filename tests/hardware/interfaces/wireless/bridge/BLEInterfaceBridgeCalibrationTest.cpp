// A probe's user calibration through the bridge program on its simulated air: written to the device's
// record, the device power-cycled, and read back into the sensor.
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/hardware/interfaces/wireless/UserCalibrationCatalog.h"
#include "tests/hardware/interfaces/wireless/bridge/WirelessBridgeFixture.h"
#include "tests/support/PrintQString.h"

namespace {

// The datasheet catalogue is one instance shared by the whole process, so what a test here loads
// into it would still be there for later tests; the fixture therefore loads the ordinary catalogue
// again at the end.
class CalibrationThroughBridge : public WirelessThroughBridge
{
protected:
    void SetUp() override
    {
        WirelessThroughBridge::SetUp();
        // Has to follow the base SetUp, which loads the ordinary catalogue itself.
        ASSERT_TRUE(UserCalibrationCatalog::Load());
    }
    void TearDown() override
    {
        WirelessThroughBridge::TearDown();
        ZDatasheetCatalog::Instance().Load();
    }
};

// Puts both calibration points of measurements 1 and 2 and the zero offset of 3 into one string,
// so a single comparison covers them all. The sensor must have these three measurements. Points
// (0.25, -3) and (7.5, 12.125) read as "1:(0.25,-3)(7.5,12.125)".
QString CalibrationOf(OrvikSensor* sensor)
{
    QStringList texts;
    for (int id : { 1, 2 }) {
        double r1 = 0.0;
        double s1 = 0.0;
        double r2 = 0.0;
        double s2 = 0.0;
        sensor->FindMeasurementById(id)->GetCalibrationPoint1(r1, s1);
        sensor->FindMeasurementById(id)->GetCalibrationPoint2(r2, s2);
        texts << QStringLiteral("%1:(%2,%3)(%4,%5)").arg(id).arg(r1).arg(s1).arg(r2).arg(s2);
    }
    texts << QStringLiteral("offset=%1").arg(sensor->FindMeasurementById(3)->GetZeroOffset());
    return texts.join(' ');
}

TEST_F(CalibrationThroughBridge, AChannelsUserCalibrationIsRestoredEqualAfterAPowerCycle)
{
    const QString name = QStringLiteral("CalProbe 500-079");
    SimulatedWirelessSensor device(name, 1);
    BLEInterface* iface = ConnectThroughBridge(UserCalibrationCatalog::ProbeType, 79, name, device);
    ASSERT_NE(iface, nullptr);
    OrvikSensor* sensor = iface->GetOrvikChannels()[0]->GetOrvikSensor();
    ASSERT_NE(sensor, nullptr);
    sensor->FindMeasurementById(1)->SetCalibrationPoint1(0.25, -3.0);
    sensor->FindMeasurementById(1)->SetCalibrationPoint2(7.5, 12.125);
    sensor->FindMeasurementById(2)->SetCalibrationPoint1(-1.0, 4.0);
    sensor->FindMeasurementById(3)->SetZeroOffset(-0.625);
    // Taken before anything is overwritten, and it includes the second point of measurement 2,
    // which the test never sets.
    const QString written = CalibrationOf(sensor);
    ASSERT_TRUE(iface->WriteChannelUserCalibration(0));

    device.PowerCycle();
    // Other values replace the ones in memory, so a restore that did nothing would fail the
    // comparison. The second points stay as they were.
    sensor->FindMeasurementById(1)->SetCalibrationPoint1(1.0, 1.0);
    sensor->FindMeasurementById(2)->SetCalibrationPoint1(1.0, 1.0);
    sensor->FindMeasurementById(3)->SetZeroOffset(0.0);
    ASSERT_TRUE(iface->RestoreChannelUserCalibration(0));
    EXPECT_EQ(CalibrationOf(sensor), written);

    // The device is a local of this test, while the hub and its interface live until TearDown, so
    // the two are parted here.
    iface->ConnectToHardware(QString());
    device.Detach();
}

} // namespace
