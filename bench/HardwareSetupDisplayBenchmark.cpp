// One refresh of the set-up view's device strip while a scan reports 60 wireless sensors, five of them
// with a changed signal each time, so that rows move; against sorting the 60 signal values alone.
// Counters: style sheet changes per refresh and rows.
#include "CrossPlatform/sensorsetup/BleSensorListItem.h"
#include "CrossPlatform/sensorsetup/VNHardwareSetupDisplayWidget.h"
#include "bench/BenchGuiApplication.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/transports/ble/ProccesName.h"
#include "tests/support/ble/SimulatedBLEScanner.h"

#include <QEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int FoundDevices = 60;
constexpr int MovedPerRefresh = 5;

QString DeviceName(int i)
{
    return QStringLiteral("NimboVoltage %1-031").arg(100 + i);
}

int Signal(int i, int round)
{
    return -40 - (i * 7 + round * 13) % 50;
}

// The hub of a simulated bridge scanner that lists the devices, made once.
SimulatedBLEScanner& Scanner()
{
    BenchGuiApplication();
    static SimulatedBLEScanner* scanner = [] {
        auto* made = new SimulatedBLEScanner();
        HardwareBuses buses;
        buses.mBridgeScanner = [made] { return static_cast<ZBLEScanner*>(made); };
        OrvikHardware::Create(true, std::move(buses));
        SetBLEModelNames({ { QStringLiteral("NimboVoltage"), 1031 } });
        made->StartScan();
        for (int i = 0; i < FoundDevices; ++i)
            made->Advertise(DeviceName(i), Signal(i, 0));
        return made;
    }();
    return *scanner;
}

class StyleCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++mChanges;
        return false;
    }
    long mChanges = 0;
};

void HardwareSetupDisplayRefresh(benchmark::State& state)
{
    SimulatedBLEScanner& scanner = Scanner();
    VNHardwareSetupDisplayWidget display(nullptr);
    display.Refresh();
    StyleCounter counter;
    for (BleSensorListItem* row : display.GetRows())
        row->installEventFilter(&counter);
    int round = 0;
    long refreshes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        // Enough samples that the mean follows the new signal.
        for (int k = 0; k < MovedPerRefresh; ++k) {
            const int i = (round * MovedPerRefresh + k) % FoundDevices;
            for (int sample = 0; sample < 8; ++sample)
                scanner.Advertise(DeviceName(i), Signal(i, round));
        }
        state.ResumeTiming();
        display.Refresh();
        ++refreshes;
    }
    state.counters["style_changes_per_refresh"]
        = refreshes ? double(counter.mChanges) / double(refreshes) : 0.0;
    state.counters["rows"] = double(display.GetRows().size());
}

void HardwareSetupDisplayRefresh_Baseline(benchmark::State& state)
{
    std::vector<int> keys;
    for (int i = 0; i < FoundDevices; ++i)
        keys.push_back(Signal(i, 0));
    int round = 0;
    for (auto _ : state) {
        std::vector<int> sorted = keys;
        sorted[size_t(round++ % FoundDevices)] += 1;
        std::stable_sort(sorted.begin(), sorted.end(), [](int a, int b) { return a > b; });
        benchmark::DoNotOptimize(sorted.data());
    }
}

} // namespace

BENCHMARK(HardwareSetupDisplayRefresh);
BENCHMARK(HardwareSetupDisplayRefresh_Baseline);
