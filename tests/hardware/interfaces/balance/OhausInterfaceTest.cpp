#include "hardware/interfaces/balance/OhausInterface.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/interfaces/balance/BalanceBLELine.h"
#include "hardware/manager/ConnectionPort.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/serial/OhausBalanceDriver.h"
#include "tests/hardware/manager/UsbArrivalFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"
#include "tests/support/ble/SimulatedBLEDevice.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/hardware/RunListener.h"
#include "tests/support/serial/PseudoTerminal.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

namespace {

// The two balances, each with one channel holding its sensor of one 8-byte reading.
const QByteArray& BalanceTestCatalog()
{
    static const QByteArray catalog = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <Interfaces>
    <Interface ID="18" NameTag="OhausBalance">
      <Channel ID="0" NameTag="BalanceChannel" SensorID="3002"/>
    </Interface>
    <Interface ID="29" NameTag="AdamBalance">
      <Channel ID="0" NameTag="BalanceChannel" SensorID="3004"/>
    </Interface>
  </Interfaces>
  <Sensors>
    <Sensor ID="3002" NameTag="Balance" Class="1" DefaultRate="1s" MaxRate="1s" MinRate="3600s">
      <Measurement ID="0" NameTag="Mass" Type="RawDigital" DataSize="8" MeasType="Mass" UnitType="g" Visible="1" IsDefaultMeas="1"/>
    </Sensor>
    <Sensor ID="3004" NameTag="Balance" Class="1" DefaultRate="1s" MaxRate="1s" MinRate="3600s">
      <Measurement ID="0" NameTag="Mass" Type="RawDigital" DataSize="8" MeasType="Mass" UnitType="g" Visible="1" IsDefaultMeas="1"/>
    </Sensor>
  </Sensors>
</Datasheets>
)";
    return catalog;
}

class BalanceInterface : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        QBuffer buffer;
        buffer.setData(BalanceTestCatalog());
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
        ASSERT_TRUE(mBalance.IsValid());
        mHub = &CreateHardware();
        mEvents.emplace(*mHub);
    }
    void TearDown() override
    {
        mEvents.reset();
        HardwareFixture::TearDown();
    }

    static OrvikSensor* SensorOf(OhausInterface& iface)
    {
        return iface.GetOrvikChannels()[0]->GetOrvikSensor();
    }
    // The balance answers one request with the line.
    bool Answer(const QByteArray& line)
    {
        const QByteArray request = mBalance.Read(int(OhausBalanceDriver::RequestBytes().size()));
        EXPECT_EQ(request, OhausBalanceDriver::RequestBytes());
        return request == OhausBalanceDriver::RequestBytes() && mBalance.Write(line);
    }
    // Moves the clock in data-poll steps up to the time.
    void RunUntil(qint64 ms)
    {
        while (mClock->NowMs() < ms)
            mClock->AdvanceMs(OrvikHardware::DataPollMs);
    }

    OrvikHardware* mHub = nullptr;
    PseudoTerminal mBalance;
    std::optional<InterfaceEventLog> mEvents;
};

// A balance cable arrives, the interface places its sensor, and the readings of a run land at whole
// seconds of test time: 2.7 s is asked for as 2 s, a line that is no number is skipped.
TEST_F(BalanceInterface, ReadingsOfABalanceCableLandAtTheSamplePeriod)
{
    mSerialPorts->Add(mBalance.Info(0x0403, 0x6001));
    mHub->PollForConnections();
    ASSERT_EQ(mHub->GetInterfaces().size(), 1);
    auto* iface = dynamic_cast<OhausInterface*>(mHub->GetInterfaces().first());
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->GetType(), OhausInterface::OhausType);
    EXPECT_TRUE(iface->IsConnected());
    EXPECT_EQ(iface->GetDeviceName(), mBalance.SlavePath());
    mHub->PollForConnections();
    OrvikSensor* sensor = SensorOf(*iface);
    ASSERT_TRUE(sensor);
    EXPECT_EQ(sensor->GetSensorID(), OhausInterface::OhausSensorId);
    EXPECT_TRUE(mEvents->Take().contains(QStringLiteral("SensorConnected 3002")));

    sensor->SetUserTurnedOn(true);
    sensor->SetSamplePeriod(2.7);
    EXPECT_EQ(sensor->GetSamplePeriod(true), 2.0);
    RunListener run(*mHub);
    QVector<double> times;
    QVector<double> masses;
    run.Follow(sensor->FindMeasurementById(0), &times, &masses);
    mHub->StartTimers();
    ASSERT_EQ(mHub->StartSampling(false), 0);
    LogCapture log;
    ASSERT_TRUE(Answer("  -12.345 g\r\n"));
    RunUntil(2000);
    ASSERT_TRUE(Answer("0.500 g\r\n"));
    RunUntil(4000);
    ASSERT_TRUE(Answer("ERR\r\n  1234.5 g\r\n"));
    EXPECT_TRUE(WaitWithoutEvents([&] {
        mClock->AdvanceMs(OrvikHardware::DataPollMs);
        return masses.size() >= 3;
    }));
    mHub->StopSampling(false, false);
    mHub->StopTimers();
    EXPECT_EQ(masses, QVector<double>({ -12.345, 0.5, 1234.5 }));
    EXPECT_EQ(times, QVector<double>({ 0.0, 2.0, 4.0 }));
    EXPECT_TRUE(log.Contains("skipped a line that is not a reading: ERR"));
    EXPECT_TRUE(run.mErrors.isEmpty());
}

// FTDI cables make the first balance, a CH340 cable the second, other ports none; an unplugged cable
// leaves its interface listed, and the next cable binds it again.
TEST_F(BalanceInterface, BalanceCablesMakeTheirInterfacesAndUnpluggingKeepsThemListed)
{
    const struct
    {
        quint16 mVendor;
        quint16 mProduct;
        int mType;
    } cables[]
        = { { 0x0403, 0x6001, 18 }, { 0x0403, 0x6015, 18 }, { 0x1A86, 0x7523, 29 }, { 0x067B, 0x2303, 0 } };
    for (const auto& cable : cables) {
        SCOPED_TRACE(cable.mType);
        PseudoTerminal terminal;
        const SerialPortInfo info = terminal.Info(cable.mVendor, cable.mProduct);
        mSerialPorts->Add(info);
        mHub->PollForConnections();
        ASSERT_EQ(mHub->GetInterfaces().size(), cable.mType != 0 ? 1 : 0);
        mSerialPorts->Remove(info.mSystemLocation);
        mHub->PollForConnections();
        if (cable.mType == 0)
            continue;
        auto* iface = dynamic_cast<OhausInterface*>(mHub->GetInterfaces().first());
        ASSERT_TRUE(iface);
        EXPECT_EQ(iface->GetType(), cable.mType);
        EXPECT_FALSE(iface->IsConnected());
        EXPECT_TRUE(mEvents->Take().contains(QStringLiteral("Disconnected %1").arg(cable.mType)));
        EXPECT_EQ(mHub->GetInterfaces().size(), 1);
        mHub->RemoveInterface(iface, true, false);
        delete iface;
    }
    mSerialPorts->Add(mBalance.Info(0x0403, 0x6001));
    mHub->PollForConnections();
    mSerialPorts->Remove(mBalance.SlavePath());
    mHub->PollForConnections();
    PseudoTerminal second;
    mSerialPorts->Add(second.Info(0x1A86, 0x7523));
    mHub->PollForConnections();
    ASSERT_EQ(mHub->GetInterfaces().size(), 1) << "the waiting balance takes the second cable";
    EXPECT_TRUE(static_cast<OhausInterface*>(mHub->GetInterfaces().first())->IsConnected());
}

TEST_F(BalanceInterface, LinesAndPeriodsAsTheBalanceTakesThem)
{
    const struct
    {
        const char* mLine;
        bool mParsed;
        double mValue;
    } lines[] = {
        { "  -12.345 g", true, -12.345 },
        { "- 3.5 kg", true, -3.5 },
        { "12", true, 12.0 },
        { "0.000 g ?", true, 0.0 },
        { "abc g", false, 0.0 },
        { "", false, 0.0 },
        { "--1 g", false, 0.0 },
        { "1e999 g", false, 0.0 },
        { "1,5 g", false, 0.0 },
    };
    for (const auto& line : lines) {
        double value = -1.0;
        EXPECT_EQ(OhausBalanceDriver::ParseLine(line.mLine, value), line.mParsed) << line.mLine;
        if (line.mParsed)
            EXPECT_EQ(value, line.mValue) << line.mLine;
    }
    OhausInterface iface(OhausInterface::AdamType);
    const double periods[][2]
        = { { 2.7, 2.0 }, { 0.25, 1.0 }, { 0.999, 1.0 }, { 5.0, 5.0 }, { 3600.4, 3600.0 } };
    for (const auto& period : periods)
        EXPECT_EQ(iface.CoerceSampleRate(nullptr, period[0], false), period[1]) << period[0];
}

// Connected by its port's name: the next poll announces it with its sensor; a single reading asks
// the balance at once; an empty name disconnects and keeps the interface listed.
TEST_F(BalanceInterface, AConnectionByNameReadsOnceAndAnEmptyNameDisconnects)
{
    auto* iface = new OhausInterface(OhausInterface::AdamType);
    mHub->AppendInterface(iface);
    LogCapture log;
    EXPECT_FALSE(iface->Connect(QStringLiteral("/dev/velmarin-test/no-balance")));
    EXPECT_TRUE(log.Contains("Ohaus balance failed to open COM port"));
    EXPECT_FALSE(iface->IsConnected());

    ASSERT_TRUE(iface->Connect(mBalance.SlavePath()));
    iface->PollForConnections();
    EXPECT_EQ(mEvents->Take(), QStringList({ "Connected 29", "SensorConnected 3004" }));
    OrvikSensor* sensor = SensorOf(*iface);
    ASSERT_TRUE(sensor);
    std::thread balance([this] { Answer("  7.25 g\r\n"); });
    EXPECT_EQ(iface->ReadSingleSample(sensor->FindMeasurementById(0)), 7.25);
    balance.join();

    EXPECT_FALSE(iface->Connect(QString()));
    EXPECT_FALSE(iface->IsConnected());
    EXPECT_EQ(SensorOf(*iface), nullptr);
    EXPECT_TRUE(mEvents->Take().contains(QStringLiteral("Disconnected 29")));
    EXPECT_EQ(mHub->GetInterfaces(), QVector<Korvel::IInterface*>({ iface }));
}

TEST_F(BalanceInterface, ABalanceThatHangsUpIsReportedOnceAsAGeneralError)
{
    auto* iface = new OhausInterface(OhausInterface::OhausType);
    mHub->AppendInterface(iface);
    ASSERT_TRUE(iface->Connect(mBalance.SlavePath()));
    RunListener run(*mHub);
    mBalance.CloseMaster();
    EXPECT_TRUE(WaitWithoutEvents([&] {
        iface->PollForData();
        return !run.mErrors.isEmpty();
    }));
    iface->PollForConnections();
    EXPECT_EQ(run.mErrors, QStringList({ "1 1" }));
}

// A balance on Bluetooth LE, found by its advertised name on the bridge's scanner and listed among
// the connections as a balance: it answers each request on its send characteristic with the next
// line on its receive characteristic, in pieces as a link delivers them. Its readings land as a
// cable's do; a lost link is one general error.
TEST_F(BalanceInterface, ABalanceOnBluetoothLEIsReadAsACableIs)
{
    const QString name = QStringLiteral("OHAUS Balance");
    ASSERT_TRUE(mBridgeScanner.StartScan());
    ASSERT_TRUE(mBridgeScanner.Advertise(name, -60));
    SimulatedBLEDevice* device = mBridgeScanner.Device(name);
    ASSERT_TRUE(device);
    QList<ConnectionPort> ports;
    mHub->GetAvailableConnections(nullptr, ports);
    const auto listed = std::find_if(
        ports.begin(), ports.end(), [&name](const ConnectionPort& port) { return port.mPortName == name; });
    ASSERT_NE(listed, ports.end());
    EXPECT_EQ(listed->mInterfaceType, OhausInterface::OhausType);
    EXPECT_TRUE(listed->mWireless);
    device->AddCharacteristic(BalanceBLELine::ReceiveCharacteristic);
    device->AddCharacteristic(BalanceBLELine::SendCharacteristic);
    std::mutex linesMutex;
    QList<QByteArray> lines { "  7.25 g\r\n", "  -12.345 g\r\n", "ERR\r\n0.500 g\r\n" };
    device->SetWriteListener([&](quint32 characteristic, const QByteArray& bytes) {
        if (characteristic != BalanceBLELine::SendCharacteristic
            || bytes != OhausBalanceDriver::RequestBytes())
            return;
        std::lock_guard<std::mutex> lock(linesMutex);
        if (lines.isEmpty())
            return;
        const QByteArray line = lines.takeFirst();
        device->Notify(BalanceBLELine::ReceiveCharacteristic, line.left(4));
        device->Notify(BalanceBLELine::ReceiveCharacteristic, line.mid(4));
    });

    auto* iface = new OhausInterface(OhausInterface::OhausType);
    mHub->AppendInterface(iface);
    ASSERT_TRUE(iface->Connect(name));
    EXPECT_TRUE(iface->IsBluetoothConnection());
    EXPECT_TRUE(iface->IsConnected());
    EXPECT_EQ(iface->GetDeviceName(), name);
    EXPECT_TRUE(device->IsInUse());
    EXPECT_TRUE(device->AreNotificationsOn(BalanceBLELine::ReceiveCharacteristic));
    iface->PollForConnections();
    EXPECT_EQ(mEvents->Take(), QStringList({ "Connected 18", "SensorConnected 3002" }));
    OrvikSensor* sensor = SensorOf(*iface);
    ASSERT_TRUE(sensor);
    EXPECT_EQ(iface->ReadSingleSample(sensor->FindMeasurementById(0)), 7.25);

    sensor->SetUserTurnedOn(true);
    sensor->SetSamplePeriod(2.0);
    RunListener run(*mHub);
    QVector<double> times;
    QVector<double> masses;
    run.Follow(sensor->FindMeasurementById(0), &times, &masses);
    mHub->StartTimers();
    ASSERT_EQ(mHub->StartSampling(false), 0);
    LogCapture log;
    EXPECT_TRUE(WaitWithoutEvents([&] {
        mClock->AdvanceMs(OrvikHardware::DataPollMs);
        return masses.size() >= 2;
    }));
    mHub->StopSampling(false, false);
    mHub->StopTimers();
    EXPECT_EQ(masses, QVector<double>({ -12.345, 0.5 }));
    EXPECT_EQ(times, QVector<double>({ 0.0, 2.0 }));
    EXPECT_TRUE(log.Contains("skipped a line that is not a reading: ERR"));

    device->LoseLink();
    ASSERT_TRUE(device->WaitUntilDelivered());
    EXPECT_TRUE(WaitWithoutEvents([&] {
        iface->PollForData();
        return !run.mErrors.isEmpty();
    }));
    iface->PollForConnections();
    EXPECT_EQ(run.mErrors, QStringList({ "1 1" }));
    EXPECT_FALSE(iface->Connect(QString()));
    EXPECT_FALSE(iface->IsBluetoothConnection());
    EXPECT_FALSE(device->IsInUse()) << "the scanner may let the record expire again";
}

} // namespace
