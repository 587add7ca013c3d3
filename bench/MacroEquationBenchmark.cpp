// Compiled macro equations, 1000 steps a block: "([1]*2+1)/3" and "smooth([1],11)" over an input macro
// given one value a step, each against the same formula, or an 11-tap convolution with the smoother's
// weights, in a plain loop over arrays. An equation that compiles to a program runs over the rows the
// input kept, as many at once as a sensor's macros are handed; the smoother steps row by row, as in a
// sensor; and the formula as an equation measurement against the same
// line as a linear macro, both through a sensor's decode of the same rows. Each benchmark counts its
// heap allocations per block, which must be none in steady state.
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/SavitzkyGolayWeights.h"
#include "bench/AllocationCounter.h"
#include "hardware/macros/OrvikMacroCalc.h"
#include "hardware/macros/OrvikMacroOpInput.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDomDocument>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int EquationBlockSteps = 1000;
constexpr int SmoothTaps = 11;
constexpr double StepPeriod = 0.01;

std::vector<double> EquationInputs()
{
    std::vector<double> inputs(EquationBlockSteps);
    for (int i = 0; i < EquationBlockSteps; ++i)
        inputs[static_cast<std::size_t>(i)] = std::sin(i * 0.05) * 100.0 + i % 7;
    return inputs;
}

void ReportEquationSteps(benchmark::State& state, long long before)
{
    state.SetItemsProcessed(state.iterations() * EquationBlockSteps);
    state.counters["allocs_per_iter"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}

// The macro an equation's input reads: one (time, value) a step, kept as a row of the rows an
// equation reads at once.
class EquationFeed : public OrvikMeasurementMacro
{
public:
    EquationFeed() { BeginRows(); }
    void Give(double time, double value)
    {
        mTime = time;
        mValue = value;
        mHasValue = true;
    }
    void GiveRow(int32_t index, double time, double value)
    {
        Give(time, value);
        KeepRow(index);
    }
};

void RunEquation(benchmark::State& state, const QString& text)
{
    OrvikMacroCalc calc;
    calc.Compile(text);
    EquationFeed feed;
    for (OrvikMacroOpInput* input : calc.GetInputs())
        input->Bind(&feed);
    calc.Reset();
    const std::vector<double> inputs = EquationInputs();
    std::vector<double> pairs(2 * EquationBlockSteps);
    long long step = 0;
    constexpr int Rows = OrvikMeasurementMacro::BlockRows;
    std::array<double, Rows> times {};
    std::array<double, Rows> values {};
    std::array<bool, Rows> has {};
    const bool rows = calc.CanEvaluateRows();
    const bool fromInputs = calc.TimesFromInputs();
    auto block = [&] {
        if (!rows) {
            for (int i = 0; i < EquationBlockSteps; ++i, ++step) {
                double time = step * StepPeriod;
                feed.Give(time, inputs[static_cast<std::size_t>(i)]);
                double value = 0.0;
                if (calc.Evaluate(time, value)) {
                    pairs[static_cast<std::size_t>(2 * i)] = time;
                    pairs[static_cast<std::size_t>(2 * i + 1)] = value;
                }
            }
            return;
        }
        for (int first = 0; first < EquationBlockSteps; first += Rows) {
            const int count = std::min(Rows, EquationBlockSteps - first);
            for (int row = 0; row < count; ++row, ++step) {
                const double time = step * StepPeriod;
                if (!fromInputs)
                    times[static_cast<std::size_t>(row)] = time;
                feed.GiveRow(row, time, inputs[static_cast<std::size_t>(first + row)]);
            }
            // As a sensor's macro: rows without a value would take their own times.
            calc.EvaluateRows(count, times.data(), values.data(), has.data());
            for (int row = 0; row < count; ++row) {
                if (has[static_cast<std::size_t>(row)]) {
                    pairs[static_cast<std::size_t>(2 * (first + row))] = times[static_cast<std::size_t>(row)];
                    pairs[static_cast<std::size_t>(2 * (first + row) + 1)]
                        = values[static_cast<std::size_t>(row)];
                }
            }
        }
    };
    block();
    const long long before = AllocationCount();
    for (auto _ : state) {
        block();
        benchmark::DoNotOptimize(pairs.data());
        benchmark::ClobberMemory();
    }
    ReportEquationSteps(state, before);
}

// The same steps without the tree: the formula computed in line on the value the feed holds.
template <typename Formula> void RunPlainLoop(benchmark::State& state, Formula formula)
{
    EquationFeed feed;
    const std::vector<double> inputs = EquationInputs();
    std::vector<double> pairs(2 * EquationBlockSteps);
    long long step = 0;
    const long long before = AllocationCount();
    for (auto _ : state) {
        for (int i = 0; i < EquationBlockSteps; ++i, ++step) {
            feed.Give(step * StepPeriod, inputs[static_cast<std::size_t>(i)]);
            if (feed.HasValue()) {
                pairs[static_cast<std::size_t>(2 * i)] = feed.GetTime();
                pairs[static_cast<std::size_t>(2 * i + 1)] = formula(feed.GetValue());
            }
        }
        benchmark::DoNotOptimize(pairs.data());
        benchmark::ClobberMemory();
    }
    ReportEquationSteps(state, before);
}

void Equation(benchmark::State& state)
{
    RunEquation(state, QStringLiteral("([1]*2+1)/3"));
}

void Equation_Baseline(benchmark::State& state)
{
    RunPlainLoop(state, [](double value) { return (value * 2.0 + 1.0) / 3.0; });
}

void Smooth(benchmark::State& state)
{
    RunEquation(state, QStringLiteral("smooth([1],11)"));
}

void Smooth_Baseline(benchmark::State& state)
{
    double weights[SmoothTaps + 1] = {};
    ComputeSavitzkyGolayWeights(weights, SmoothTaps, SmoothTaps / 2, SmoothTaps / 2, 0, 4);
    std::array<double, SmoothTaps> window {};
    std::size_t next = 0;
    RunPlainLoop(state, [&](double value) {
        window[next] = value;
        next = (next + 1) % SmoothTaps;
        double sum = 0.0;
        for (std::size_t k = 0; k < SmoothTaps; ++k)
            sum += weights[k + 1] * window[(next + SmoothTaps - 1 - k) % SmoothTaps];
        return sum;
    });
}

// A sensor whose raw measurement 1 feeds measurement 2, built from the entry.
void RunSensorRows(benchmark::State& state, const QString& entry)
{
    QDomDocument document;
    document.setContent(
        QStringLiteral("<Sensor ID=\"1\" DefaultRate=\"100Hz\">"
                       "<Measurement ID=\"1\" Type=\"RawDigital\" DataSize=\"8\"/>%1</Sensor>")
            .arg(entry));
    OrvikSensor sensor;
    sensor.BuildFromDatasheet(document.documentElement());
    for (OrvikMeasurement* measurement : sensor.GetMeasurements(true))
        measurement->GetMacro()->SetBuffer(16384, true);
    sensor.ResetForSampling();
    const std::vector<double> rows = EquationInputs();
    const auto* bytes = reinterpret_cast<const uint8_t*>(rows.data());
    const auto length = static_cast<int32_t>(rows.size() * sizeof(double));
    sensor.DeliverRawSamples(bytes, length, false);
    const long long before = AllocationCount();
    for (auto _ : state) {
        sensor.DeliverRawSamples(bytes, length, false);
        benchmark::ClobberMemory();
    }
    ReportEquationSteps(state, before);
}

void EquationMeasurement(benchmark::State& state)
{
    RunSensorRows(state, QStringLiteral("<Measurement ID=\"2\" Equation=\"([1]*2+1)/3\"/>"));
}

void EquationMeasurement_Baseline(benchmark::State& state)
{
    RunSensorRows(state,
        QStringLiteral("<Measurement ID=\"2\" Type=\"LinearConv\" Inputs=\"1\" "
                       "Params=\"0.66666666666666663,0.33333333333333331\"/>"));
}

} // namespace

BENCHMARK(Equation);
BENCHMARK(Equation_Baseline);
BENCHMARK(Smooth);
BENCHMARK(Smooth_Baseline);
BENCHMARK(EquationMeasurement);
BENCHMARK(EquationMeasurement_Baseline);
