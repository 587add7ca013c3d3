// 100 000 notifications of a simulated heart-rate belt relayed by the bridge's link server over the
// loopback address to the main program's client, which cuts and decodes them for a device's sink. A
// plain socket pair moving the bytes does far less, so the time stands on its own.
#include "bench/BenchApplication.h"
#include "bridge/device/WinBLEScanner.h"
#include "bridge/server/WinBLEServer.h"
#include "hardware/transports/ble/BLESocketScanner.h"
#include "hardware/transports/ble/BridgeLinkSettings.h"
#include "hardware/transports/ble/IBLEDevice.h"
#include "hardware/transports/ble/IBLEDeviceEvents.h"
#include "hardware/transports/ble/WinBLEClient.h"
#include "tests/support/ble/FreeLoopbackPort.h"
#include "tests/support/ble/SimulatedPeripheral.h"
#include "tests/support/ble/SimulatedRadio.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

constexpr int Notifications = 100000;
// The two bytes of 0x2A37 in swapped order: the belt notifies under 0x2A37, while the device is
// asked for 0x372A.
constexpr quint32 Measurement = 0x372A;
const QString BeltName = QStringLiteral("Polar Belt 5A2B");
const QByteArray Value = QByteArray::fromHex("0048");

// Puts a 16-bit number into the Bluetooth base UUID: 0x180D becomes
// 0000180d-0000-1000-8000-00805f9b34fb.
QUuid OnBase(quint16 shortUuid)
{
    return QUuid(shortUuid, 0x0000, 0x1000, 0x80, 0x00, 0x00, 0x80, 0x5F, 0x9B, 0x34, 0xFB);
}

// Counts what arrives and tells when the count is reached.
class CountingSink : public IBLEDeviceEvents
{
public:
    // Has to run on another thread than Wait, which blocks without handling events; the mutex
    // guards the counts between the two.
    void OnNotification(quint32, const quint8*, int count) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mBytes += count;
        if (++mCount >= mTarget)
            mReached.notify_all();
    }

    // Call before the first notification of a round, since it sets the count back to zero and
    // would drop what had already arrived.
    void Expect(int count)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mCount = 0;
        mTarget = count;
    }

    bool Wait()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        // The condition is tested before sleeping, so a target reached before the call is not
        // missed. Gives false if 60 seconds pass first.
        return mReached.wait_for(lock, std::chrono::seconds(60), [this] { return mCount >= mTarget; });
    }

private:
    std::mutex mMutex;
    std::condition_variable mReached;
    int mCount = 0;
    int mTarget = 0;
    qint64 mBytes = 0;
};

void BridgeRelay(benchmark::State& state)
{
    BenchApplication();
    const std::shared_ptr<SimulatedRadio> radio = SimulatedRadio::Make();
    const std::shared_ptr<SimulatedPeripheral> belt = radio->AddPeripheral(1, BeltName);
    belt->AddService(OnBase(0x180D), { OnBase(0x2A37) });
    // Installed before the server is made, and the lambda's copy of the pointer shares ownership
    // of the radio.
    WinBLEScanner::SetInstanceLayer([radio] { return radio->MakeLayer(); });
    BridgeLinkSettings settings;
    settings.mMainProgramPort = FreeLoopbackPort();
    // Declared outside the block below, so it outlives the client and server that deliver to it.
    CountingSink sink;
    {
        WinBLEServer server(0, settings.mMainProgramPort);
        // The server exists before the client because its port completes the client's settings.
        // The client is then destroyed first, being declared later.
        settings.mBridgePort = server.GetPort();
        BLESocketScanner client(settings);
        IBLEDevice* device = nullptr;
        // One limit of ten seconds covers both waits, for the link and for the belt's report.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (client.GetClient() && !client.GetClient()->HasLink()
            && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        if (client.StartScan() && radio->Advertise(1, -60) && radio->WaitUntilDelivered()) {
            // The bridge reports it within one report interval.
            while (!(device = client.FindDevice(BeltName)) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
        }
        // The device is still null if the scan, the advertisement or the search failed, so this
        // one test covers them all.
        if (!device || !device->Connect(0)) {
            state.SkipWithError("the belt was not reported or did not connect");
            return;
        }
        // The sink is set before notifications are enabled, so the first one already has a
        // receiver.
        device->SetEventSink(&sink);
        device->EnableNotifications(Measurement, true);
        for (auto _ : state) {
            sink.Expect(Notifications);
            for (int index = 0; index < Notifications; ++index)
                belt->Notify(OnBase(0x2A37), Value);
            // Leaves only the loop, so the sink is still detached below while the client exists.
            if (!sink.Wait()) {
                state.SkipWithError("the notifications did not all arrive");
                break;
            }
        }
        device->SetEventSink(nullptr);
    }
    WinBLEScanner::SetInstanceLayer(nullptr);
    state.SetItemsProcessed(state.iterations() * Notifications);
}

} // namespace

// Real time is used because this thread sleeps in Wait while others relay; its own processor time
// would leave their work out.
BENCHMARK(BridgeRelay)->Unit(benchmark::kMillisecond)->UseRealTime();
