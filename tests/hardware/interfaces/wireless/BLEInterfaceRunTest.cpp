#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/events/BLETimeSynceEventArgs.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"
#include "tests/support/LogCapture.h"

#include <QRegularExpression>

namespace {

const QString VoltageSensorName = QStringLiteral("NimboVoltage 100-031");

class WirelessRun : public WirelessInterface
{
protected:
    // The voltage sensor connected (its clock not synchronised yet), its channel at 10 ms, and the
    // hub's run started.
    BLEInterface* StartVoltageRun(SimulatedWirelessSensor& device)
    {
        device.SetSignal(0, [](qint64 index) { return index; });
        BLEInterface* iface = Connect(1031, VoltageSensorName, false);
        OrvikSensor* sensor = iface ? SensorOn(iface, 0) : nullptr;
        if (!sensor)
            return nullptr;
        sensor->SetSamplePeriod(0.01);
        EXPECT_EQ(mHub->StartSampling(false), 0);
        return iface;
    }
};

TEST_F(WirelessRun, OneSecondOfAVoltageSensorAtTenMillisecondsLogsTheGoldenText)
{
    SimulatedWirelessSensor& device = AddSensor(VoltageSensorName, 1);
    BLEInterface* iface = StartVoltageRun(device);
    ASSERT_NE(iface, nullptr);
    Run(1000);
    mHub->StopSampling(false, false);

    QStringList lines;
    for (const QString& line : mLog->Take()) {
        if (line.startsWith(QLatin1String("interface-added"))
            || line.startsWith(QLatin1String("sensor-added")))
            lines << line;
    }
    lines << CommandsOf(device, { QStringLiteral("SET_SAMPLE_PERIOD"), QStringLiteral("START_SAMPLING") });
    lines << QStringLiteral("ch0 samples=%1").arg(SensorOn(iface, 0)->GetSampleCount());
    EXPECT_EQ(lines.join(QLatin1Char('\n')),
        QStringLiteral("interface-added 1031\n"
                       "sensor-added ch0\n"
                       "SET_SAMPLE_PERIOD ch0 10000us size=2\n"
                       "START_SAMPLING 0xfffe\n"
                       "ch0 samples=100"));
    // The signal counts the samples: they arrive whole and in order.
    OrvikMeasurement* raw = SensorOn(iface, 0)->FindMeasurementById(0);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->GetMacro()->GetValue(), 99.0);
}

TEST_F(WirelessRun, ADisconnectWithACodeMidRunRaisesOneGeneralErrorThenResetsTheInterface)
{
    LogCapture log;
    SimulatedWirelessSensor& device = AddSensor(VoltageSensorName, 1);
    BLEInterface* iface = StartVoltageRun(device);
    ASSERT_NE(iface, nullptr);
    mLog->Take();
    Run(1000, [&](qint64 elapsed) {
        if (elapsed == 500)
            device.Disconnect(5);
    });
    mHub->StopSampling(false, false);

    QStringList errors = mLog->Take().filter(QStringLiteral("hardware error"));
    EXPECT_EQ(errors, QStringList { QStringLiteral("hardware error code=1 type=1031") });
    const QStringList messages = log.Lines();
    const int error
        = messages.indexOf(QRegularExpression(QStringLiteral(".*OnInterfaceDisconnected with code\\s+5")));
    const int reset = messages.indexOf(QStringLiteral("BLEInterface::ResetInterface"));
    EXPECT_GE(error, 0);
    EXPECT_GT(reset, error);
    EXPECT_EQ(iface->GetBleDriver(), nullptr);
    EXPECT_EQ(SensorOn(iface, 0), nullptr);
}

} // namespace

namespace {

// Counts the hub's time-synchronisation events.
class SyncedEvents : public ZEventHandlerHost
{
public:
    explicit SyncedEvents(OrvikHardware& hub)
    {
        hub.OnBLETimeSynced.AddHandler(ZTwoArgDelegate(this, &SyncedEvents::OnSynced));
    }
    int mCount = 0;

private:
    void OnSynced(Korvel::IKorvel&, Korvel::BLETimeSynceEventArgs&) { ++mCount; }
};

TEST_F(WirelessInterface, TheHubSynchronisesANewDeviceAtOnceAndAgainOnlyAfterFiveMinutes)
{
    SyncedEvents synced(*mHub);
    SimulatedWirelessSensor& device = AddSensor(QStringLiteral("NimboVoltage 600-031"), 1);
    device.SetSyncBase(0x123);
    BLEInterface* iface = Connect(1031, QStringLiteral("NimboVoltage 600-031"));
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(CommandsOf(device, { QStringLiteral("SEND_SYNC_EVTS") }).size(), 1);
    PollConnections();
    EXPECT_FALSE(iface->IsSyncPending());
    EXPECT_EQ(synced.mCount, 1);

    mClock->AdvanceMs(BLEInterface::SyncMaxAgeMs);
    PollConnections();
    EXPECT_EQ(CommandsOf(device, { QStringLiteral("SEND_SYNC_EVTS") }).size(), 1);
    mClock->AdvanceMs(1);
    PollConnections();
    EXPECT_EQ(CommandsOf(device, { QStringLiteral("SEND_SYNC_EVTS") }).size(), 2);
}

} // namespace
