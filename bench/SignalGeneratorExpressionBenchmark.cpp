// 10,000 values of a followed calculation during a recording, delivered by a value monitor's event to a
// signal generator panel's amplitude row, which passes them through the pending gate and the clamp to
// the output's setter. The baseline delivers the same values by the same event to a plain subscriber
// that calls the setter itself. Counters: p50 and p99 nanoseconds per value.
#include "bench/BenchGuiApplication.h"

#include "CrossPlatform/outputs/SignalGeneratorExpressionNumPlaceWidget.h"
#include "CrossPlatform/outputs/SignalGeneratorWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataSourceValueMonitor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZSingleValueChangedEventArgs.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {
constexpr int ExpressionValues = 10000;

// A generator output whose level setter only remembers what it got.
class LevelRecordingOutput : public OrvikOutput
{
public:
    LevelRecordingOutput()
        : OrvikOutput(1)
    {
    }
    bool SetDCVoltage(double volts) override
    {
        mLast = volts;
        ++mCount;
        return true;
    }
    double mLast = 0.0;
    long mCount = 0;
};

// A panel during a recording whose amplitude follows a measurement.
class RecordingPanel : public SignalGeneratorWidget
{
public:
    explicit RecordingPanel(Korvel::IOutput* output)
        : SignalGeneratorWidget(nullptr, output)
    {
    }

protected:
    bool IsCollectingNow() const override { return true; }
    bool FollowsMeasurement(int slot) const override
    {
        return slot == SignalGeneratorExpressionNumPlaceWidget::AmplitudeSlot;
    }
};

// What the monitor's event reaches: the row, or the setter directly.
class ValueRelay : public ZEventHandlerHost
{
public:
    ValueRelay(SignalGeneratorExpressionNumPlaceWidget* row, Korvel::IOutput* output)
        : mRow(row)
        , mOutput(output)
    {
    }
    void OnValue(ZDataSourceValueMonitor& monitor, ZData::ZSingleValueChangedEventArgs& args)
    {
        if (mRow)
            mRow->OnSourceValueChanged(monitor, args);
        else
            mOutput->SetDCVoltage(args.mNewValue.GetValue());
    }

private:
    SignalGeneratorExpressionNumPlaceWidget* mRow;
    Korvel::IOutput* mOutput;
};

void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    BenchGuiApplication();
    SetResourceDir(QDir(QStringLiteral(VELMARIN_BENCH_RESOURCE_DIR)));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    ZDatasheetCatalog::Instance().Load();
    ZHWResourceInfo::Instance().BuildStringMaps(QStringLiteral("enu"));
}

// A calculation of a sensor's voltage: a smooth swing, some values beyond the output's range.
std::vector<double> FollowedValues()
{
    std::vector<double> values(ExpressionValues);
    for (int i = 0; i < ExpressionValues; ++i)
        values[size_t(i)] = 12.0 * double(i % 200) / 200.0;
    return values;
}

void Deliver(benchmark::State& state, ValueRelay& relay, LevelRecordingOutput& output)
{
    const std::vector<double> values = FollowedValues();
    ZDataSourceValueMonitor monitor;
    monitor.ValueChanged.AddHandler(ZTwoArgDelegate(&relay, &ValueRelay::OnValue));
    std::vector<double> nanoseconds;
    nanoseconds.reserve(values.size());
    for (auto _ : state) {
        nanoseconds.clear();
        ZDataValue previous;
        for (double value : values) {
            ZData::ZSingleValueChangedEventArgs args(previous, ZDataValue::MakeSet(value));
            const auto start = std::chrono::steady_clock::now();
            monitor.ValueChanged.Raise(monitor, args);
            nanoseconds.push_back(
                std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
            previous = args.mNewValue;
        }
        benchmark::DoNotOptimize(output.mLast);
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    if (!nanoseconds.empty()) {
        state.counters["p50_ns"] = nanoseconds[nanoseconds.size() / 2];
        state.counters["p99_ns"] = nanoseconds[nanoseconds.size() * 99 / 100];
    }
    state.counters["values"] = double(values.size());
    if (output.mCount == 0)
        state.SkipWithError("no value reached the output");
}

void SignalGeneratorExpressionValues(benchmark::State& state)
{
    Prepare();
    LevelRecordingOutput output;
    RecordingPanel panel(&output);
    panel.SetUseFixedValue(SignalGeneratorExpressionNumPlaceWidget::AmplitudeSlot, false);
    panel.OnExperimentControlChanged(0, 1);
    SignalGeneratorExpressionNumPlaceWidget* row = panel.GetAmplitudeRow();
    if (!row) {
        state.SkipWithError("the catalog's generator has no amplitude row");
        return;
    }
    ValueRelay relay(row, &output);
    Deliver(state, relay, output);
}

void SignalGeneratorExpressionValues_Baseline(benchmark::State& state)
{
    Prepare();
    LevelRecordingOutput output;
    ValueRelay relay(nullptr, &output);
    Deliver(state, relay, output);
}

} // namespace

BENCHMARK(SignalGeneratorExpressionValues)->Unit(benchmark::kMillisecond);
BENCHMARK(SignalGeneratorExpressionValues_Baseline)->Unit(benchmark::kMillisecond);
