#include "hardware/interfaces/heartrate/StandardBLEInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/hardware/manager/UsbArrivalFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"
#include "tests/support/ble/SimulatedBLEDevice.h"
#include "tests/support/hardware/RunListener.h"
#include "tests/support/hardware/StarterCatalogFixture.h"

#include <gtest/gtest.h>

namespace {

const QString BeltName = QStringLiteral("Polar H10 0A1B2C");

// A heart-rate belt advertising on the bridge's scanner, and the interface of type 24.
class HeartRateBelt : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        if (HasFatalFailure())
            return;
        mHub = &CreateHardware();
        mEvents.emplace(*mHub);
        ASSERT_TRUE(mBridgeScanner.StartScan());
        ASSERT_TRUE(Advertise());
        mInterface
            = dynamic_cast<StandardBLEInterface*>(mHub->AddInterface(StandardBLEInterface::HeartRateType, 0));
        ASSERT_TRUE(mInterface);
        mEvents->Take();
    }
    void TearDown() override
    {
        mEvents.reset();
        StarterCatalogFixture::TearDown();
    }

    bool Advertise()
    {
        if (!mBridgeScanner.Advertise(BeltName, -50))
            return false;
        mBelt = mBridgeScanner.Device(BeltName);
        if (mBelt)
            mBelt->AddCharacteristic(StandardBLEInterface::HeartRateCharacteristic);
        return mBelt != nullptr;
    }
    bool Notify(const QByteArray& bytes)
    {
        mBelt->Notify(StandardBLEInterface::HeartRateCharacteristic, bytes);
        return mBelt->WaitUntilDelivered();
    }
    bool WaitForQueued(int count)
    {
        return WaitWithoutEvents([&] { return mInterface->GetQueuedSampleCount() >= count; });
    }
    OrvikSensor* Sensor() const { return mInterface->GetOrvikChannels()[0]->GetOrvikSensor(); }

    OrvikHardware* mHub = nullptr;
    std::optional<InterfaceEventLog> mEvents;
    SimulatedBLEDevice* mBelt = nullptr;
    StandardBLEInterface* mInterface = nullptr;
};

// The belt's notifications sampled on a 1 s grid of test time: 72, 328, 72; a late round keeps the
// grid; a lost link gives one read error, the disconnected events and a reconnection two seconds on.
TEST_F(HeartRateBelt, NotificationsAreSampledOnTheGridAndTheBeltIsReconnected)
{
    ASSERT_TRUE(mInterface->Connect(BeltName));
    EXPECT_TRUE(mBelt->AreNotificationsOn(StandardBLEInterface::HeartRateCharacteristic));
    mInterface->PollForConnections();
    ASSERT_TRUE(Sensor());
    EXPECT_EQ(mEvents->Take(), QStringList({ "Connected 24", "SensorConnected 20250" }));
    EXPECT_EQ(mInterface->GetDeviceName(), BeltName);

    Sensor()->SetUserTurnedOn(true);
    Sensor()->SetSamplePeriod(0.25);
    EXPECT_EQ(Sensor()->GetSamplePeriod(true), 1.0);
    RunListener run(*mHub);
    QVector<double> times;
    QVector<double> rates;
    run.Follow(Sensor()->FindMeasurementById(0), &times, &rates);
    ASSERT_TRUE(Notify(QByteArray::fromHex("0048")));
    ASSERT_TRUE(mInterface->PrepareSampling());
    ASSERT_TRUE(mInterface->StartSampling(0));
    ASSERT_TRUE(WaitForQueued(1));
    ASSERT_TRUE(Notify(QByteArray::fromHex("014801")));
    mClock->AdvanceMs(1000);
    ASSERT_TRUE(WaitForQueued(2));
    ASSERT_TRUE(Notify(QByteArray::fromHex("0148")));
    mClock->AdvanceMs(1000);
    ASSERT_TRUE(WaitForQueued(3));
    mClock->AdvanceMs(1000);
    ASSERT_TRUE(WaitForQueued(4));
    mInterface->PollForData();
    EXPECT_EQ(rates, QVector<double>({ 72.0, 328.0, 72.0 })) << "the newest sample waits";
    EXPECT_EQ(times, QVector<double>({ 0.0, 1.0, 2.0 }));
    // Two periods late: both rounds run at once.
    mClock->AdvanceMs(2500);
    ASSERT_TRUE(WaitForQueued(3));
    mInterface->PollForData();
    EXPECT_EQ(times, QVector<double>({ 0.0, 1.0, 2.0, 3.0, 4.0 }));

    mBelt->LoseLink();
    ASSERT_TRUE(mBelt->WaitUntilDelivered());
    mInterface->PollForData();
    EXPECT_EQ(run.mErrors, QStringList({ "2 1" }));
    EXPECT_FALSE(mInterface->IsConnected());
    mInterface->StopSampling();
    mInterface->PollForConnections();
    EXPECT_EQ(mEvents->Take(), QStringList({ "Disconnected 24", "SensorDisconnected 20250" }));
    EXPECT_EQ(mBridgeScanner.Device(BeltName), nullptr) << "the lost record left the scanner";

    ASSERT_TRUE(Advertise());
    mClock->AdvanceMs(StandardBLEInterface::ReconnectIntervalMs + 1);
    mInterface->PollForConnections();
    EXPECT_TRUE(mInterface->IsConnected());
    EXPECT_EQ(mEvents->Take(), QStringList({ "Connected 24", "SensorConnected 20250" }));

    // An empty address disconnects for good.
    EXPECT_FALSE(mInterface->Connect(QString()));
    mInterface->PollForConnections();
    EXPECT_EQ(mEvents->Take(), QStringList({ "Disconnected 24", "SensorDisconnected 20250" }));
    mClock->AdvanceMs(StandardBLEInterface::ReconnectIntervalMs + 1);
    mInterface->PollForConnections();
    EXPECT_FALSE(mInterface->IsConnected());
}

TEST_F(HeartRateBelt, HeartRatesPeriodsAndAnUnknownBelt)
{
    const struct
    {
        const char* mBytes;
        bool mDecoded;
        double mRate;
    } notifications[] = {
        { "0048", true, 72.0 },
        { "014801", true, 328.0 },
        { "0148", true, 72.0 },
        { "0000", true, 0.0 },
        { "01", false, 0.0 },
        { "", false, 0.0 },
        { "01ffff", true, 65535.0 },
    };
    for (const auto& notification : notifications) {
        const QByteArray bytes = QByteArray::fromHex(notification.mBytes);
        double rate = -1.0;
        EXPECT_EQ(StandardBLEInterface::DecodeHeartRate(
                      reinterpret_cast<const quint8*>(bytes.constData()), bytes.size(), rate),
            notification.mDecoded)
            << notification.mBytes;
        if (notification.mDecoded)
            EXPECT_EQ(rate, notification.mRate) << notification.mBytes;
    }
    ASSERT_TRUE(mInterface->Connect(BeltName));
    ASSERT_TRUE(Notify(QByteArray::fromHex("0050")));
    ASSERT_TRUE(Notify(QByteArray::fromHex("0000")));
    EXPECT_EQ(mInterface->GetHeartRate(), 80.0) << "no contact keeps the last rate";

    mInterface->PollForConnections();
    ASSERT_TRUE(Sensor());
    const double periods[][2] = { { 0.25, 1.0 }, { 2.5, 2.5 }, { 1.0000004, 1.0 }, { 1.2345678, 1.234567 } };
    for (const auto& period : periods)
        EXPECT_EQ(mInterface->CoerceSampleRate(Sensor(), period[0], false), period[1]) << period[0];
    EXPECT_EQ(mInterface->CoerceSampleRate(nullptr, 2.0, false), 0.0);

    LogCapture log;
    EXPECT_FALSE(mInterface->Connect(QStringLiteral("Polar H7 none")));
    EXPECT_TRUE(log.Contains("StandardBLEInterface failed to find BLE device for Polar H7 none"));
    ASSERT_TRUE(mInterface->Connect(BeltName));
    EXPECT_FALSE(mInterface->Connect(QString()));
    mBelt->SetConnectOutcome(SimulatedBLEDevice::ConnectOutcome::Fail);
    EXPECT_FALSE(mInterface->Connect(BeltName));
    EXPECT_TRUE(log.Contains("StandardBLEInterface failed to connect to BLE device " + BeltName));
}

} // namespace
