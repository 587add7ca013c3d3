// The data poll of four wireless interfaces (type 1031), each taking 4096 bytes of one channel from its
// driver and decoding them through a raw and a linear measurement into the sample buffers; a copy of
// the bytes would do much less, so the time stands on its own. The driver's receive of the frames is
// outside the timed part. Counter: heap allocations per poll of the four.
#include "bench/AllocationCounter.h"
#include "bench/BenchApplication.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/ble/ProccesName.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"
#include "tests/support/ble/SimulatedBLEScanner.h"
#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int DeviceCount = 4;
constexpr int PollBytes = BLEInterface::DataBufferBytes;
// Payload of one data frame at the largest packet size.
constexpr int FrameData = OrvikBLEProtocol::MaxPacketSize - OrvikBLEProtocol::DataHeaderBytes;

const char WirelessBenchCatalog[] = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <GenericMeasurements><GenericMeasurement ID="4" Name="Voltage" UnitGroup="4"/></GenericMeasurements>
  <Units>
    <UnitGroup ID="4" Name="Voltage" Default="V" USDefault="V"><Unit ID="0" Tag="V" Scale="1" Offset="0"/></UnitGroup>
  </Units>
  <InterfaceGroups><Group ID="1" InterfaceIDs="1031"/></InterfaceGroups>
  <Interfaces>
    <Interface ID="1031" NameTag="NimboVoltage"><Channel ID="0" NameTag="WirelessChannel" SensorID="20031"/></Interface>
  </Interfaces>
  <Sensors>
    <Sensor ID="20031" Name="Voltage" DefaultRate="10000Hz" MaxRate="10000Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" TwosComp="1" Internal="1" MeasType="Voltage" UnitType="V"/>
      <Measurement ID="1" Name="Volts" Type="LinearConv" Inputs="0" Params="0.000457763671875,0" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
  </Sensors>
</Datasheets>
)";

// The hub with four connected voltage sensors, sampling; the simulated devices only answer commands.
class WirelessRig
{
public:
    WirelessRig()
    {
        UsbDriverMgrList::CreateManagers(true);
        QBuffer catalog;
        catalog.setData(WirelessBenchCatalog);
        ZDatasheetCatalog::Instance().LoadFrom(catalog);
        SetBLEModelNames({ { QStringLiteral("NimboVoltage"), 1031 } });
        HardwareBuses buses;
        buses.mBridgeScanner = [this] { return static_cast<ZBLEScanner*>(&mScanner); };
        OrvikHardware::Create(true, std::move(buses));
        mHub = OrvikHardware::Instance();
        mScanner.StartScan();
        for (int i = 0; i < DeviceCount; ++i) {
            const QString name = QStringLiteral("NimboVoltage 900-%1").arg(i + 100);
            mScanner.Advertise(name, -40);
            mSensors.push_back(std::make_unique<SimulatedWirelessSensor>(name, 1));
            mSensors.back()->AttachTo(*mScanner.Device(name));
            auto* iface = dynamic_cast<BLEInterface*>(mHub->AddInterface(1031, 0));
            iface->ConnectToHardware(name);
            iface->PollForConnections();
            iface->GetOrvikChannels()[0]->GetOrvikSensor()->SetSamplePeriods(0.0001);
            mInterfaces.push_back(iface);
        }
        mHub->StartSampling(false);
        for (int i = 0; i < PollBytes; ++i)
            mBytes.push_back(quint8((i * 37) & 0xFF));
    }
    ~WirelessRig()
    {
        mHub->StopSampling(false, false);
        OrvikHardware::Destroy();
        for (std::unique_ptr<SimulatedWirelessSensor>& sensor : mSensors)
            sensor->Detach();
    }

    // One poll's bytes into each driver's channel, as the transport would hand them over.
    void Receive()
    {
        // Each device numbers its frames from its start; the driver follows the numbers per channel.
        for (int at = 0; at < PollBytes; at += FrameData) {
            const int length = std::min(FrameData, PollBytes - at);
            mFrame[0] = OrvikBLEProtocol::DataFrame;
            mFrame[1] = 0;
            mFrame[2] = quint8(mSequence);
            std::memcpy(mFrame + OrvikBLEProtocol::DataHeaderBytes, mBytes.data() + at, size_t(length));
            for (BLEInterface* iface : mInterfaces)
                iface->GetBleDriver()->HandleDeviceFrame(mFrame, OrvikBLEProtocol::DataHeaderBytes + length);
            mSequence = (mSequence + 1) % 256;
        }
    }
    void Poll()
    {
        for (BLEInterface* iface : mInterfaces)
            iface->PollForData();
    }

private:
    SimulatedBLEScanner mScanner;
    OrvikHardware* mHub = nullptr;
    std::vector<std::unique_ptr<SimulatedWirelessSensor>> mSensors;
    std::vector<BLEInterface*> mInterfaces;
    std::vector<quint8> mBytes;
    quint8 mFrame[OrvikBLEProtocol::MaxPacketSize] = {};
    int mSequence = 0;
};

void WirelessPoll(benchmark::State& state)
{
    BenchApplication();
    WirelessRig rig;
    rig.Receive();
    rig.Poll();
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.Receive();
        const long long before = AllocationCount();
        state.ResumeTiming();
        rig.Poll();
        state.PauseTiming();
        allocations += AllocationCount() - before;
        state.ResumeTiming();
    }
    state.counters["allocs_per_poll"] = benchmark::Counter(double(allocations) / double(state.iterations()));
    state.SetBytesProcessed(state.iterations() * DeviceCount * PollBytes);
}

} // namespace

BENCHMARK(WirelessPoll)->Unit(benchmark::kMicrosecond);
