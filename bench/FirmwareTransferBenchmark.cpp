#include "tests/support/timing/TestClock.h"
#include "tests/support/usb/SimulatedFirmwareTarget.h"
#include "tests/support/usb/SimulatedUsbBus.h"
#include "tests/support/usb/SimulatedUsbDriver.h"

#include "hardware/firmware/FirmwareImage.h"
#include "hardware/firmware/TolvaneProgrammer.h"
#include "hardware/transports/usb/TolvaneDevice.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Each request costs the device 1 ms; the waits between status polls run on the test clock.
constexpr double RequestSeconds = 0.001;
constexpr int ChipImage = 0xB0000;
constexpr int StagedImage = 0x20000;

enum Procedure { CC26xx = 0, ThroughRam = 1 };

// The requests the chunk sizes call for and nothing more.
int ExpectedRequests(Procedure procedure)
{
    if (procedure == CC26xx) {
        // Reset, auto-baud, ping, erase; per segment a download and a status exchange (out and in);
        // 128-byte chunks of both segments; the release.
        return 4 + 2 * 3 + ChipImage / 128 + 1;
    }
    // 4096-byte chunks written and read back, the start, one erase poll and one programming poll.
    return 2 * (StagedImage / 4096) + 1 + 1 + 1;
}

FirmwareImage Image(int size)
{
    FirmwareImage image;
    image.mData = QByteArray(size, '\0');
    for (int i = 0; i < size; ++i)
        image.mData[i] = char(i % 250);
    return image;
}

void BM_FirmwareTransfer(benchmark::State& state)
{
    const auto procedure = Procedure(state.range(0));
    const FirmwareImage image = Image(procedure == CC26xx ? ChipImage : StagedImage);
    TestClock clock;
    for (auto _ : state) {
        SimulatedUsbBus bus;
        auto target = std::make_shared<SimulatedFirmwareTarget>(0x1234);
        target->SetBleChip(0x3102F000, false);
        bus.Plug(target);
        SimulatedUsbDriver driver(target, bus.Present().last());
        TolvaneDevice device(&driver);
        TolvaneProgrammer programmer;
        programmer.SetUsbDevice(&device);
        programmer.SetImage(image);
        const bool written = procedure == CC26xx ? programmer.WriteFirmwareToCC26xx(false)
                                                 : programmer.WriteFirmwareThroughRam();
        if (!written) {
            state.SkipWithError("the image was not written");
            break;
        }
        state.SetIterationTime(target->Requests().size() * RequestSeconds);
        device.Shutdown();
    }
}
BENCHMARK(BM_FirmwareTransfer)
    ->ArgName("ram")
    ->Arg(CC26xx)
    ->Arg(ThroughRam)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_FirmwareTransfer_Baseline(benchmark::State& state)
{
    const auto procedure = Procedure(state.range(0));
    for (auto _ : state)
        state.SetIterationTime(ExpectedRequests(procedure) * RequestSeconds);
}
BENCHMARK(BM_FirmwareTransfer_Baseline)
    ->ArgName("ram")
    ->Arg(CC26xx)
    ->Arg(ThroughRam)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
