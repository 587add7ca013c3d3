// A block of 1000 rows through a sensor whose raw measurement feeds one stateful macro kind: the period
// finder over a window of 1000 rows (a 5 Hz sine at 100 Hz) and the thermistor (a ramp over its
// divider). The baselines decode the same rows and evaluate the same formula over plain arrays. Each
// benchmark also counts its heap allocations per block, which must be none in steady state.
#include "bench/AllocationCounter.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDomDocument>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// At RowPeriod one block spans 1000 * 0.01 = 10 s, the same length as the plain finder's window.
constexpr int BlockRows = 1000;
constexpr int PeriodWindow = 1000;
constexpr double RowPeriod = 0.01;
constexpr double Divider = 10000.0;
constexpr double SinePi = 3.14159265358979323846;

// The entry joins raw measurement 1, whose 8 bytes a row match the doubles RunSensor delivers. The
// buffers are set after the datasheet is read, since the loop needs its measurements, and before
// the reset that precedes the first delivery.
std::unique_ptr<OrvikSensor> KindSensor(const QString& entry)
{
    QDomDocument document;
    document.setContent(
        QStringLiteral("<Sensor ID=\"1\" DefaultRate=\"100Hz\">"
                       "<Measurement ID=\"1\" Type=\"RawDigital\" DataSize=\"8\"/>%1</Sensor>")
            .arg(entry));
    auto sensor = std::make_unique<OrvikSensor>();
    sensor->BuildFromDatasheet(document.documentElement());
    for (OrvikMeasurement* measurement : sensor->GetMeasurements(true))
        measurement->GetMacro()->SetBuffer(16384, true);
    sensor->ResetForSampling();
    return sensor;
}

// A cycle takes 20 rows, so a block holds 50 whole cycles and the same block can be delivered
// again and again without a jump: row 1000 would be 0 again, like row 0.
std::vector<double> SineRows()
{
    std::vector<double> rows(BlockRows);
    for (int i = 0; i < BlockRows; ++i)
        rows[static_cast<std::size_t>(i)] = std::sin(2 * SinePi * 5.0 * i * RowPeriod);
    return rows;
}

// Rises from 100 to 9890.2 in steps of 9.8, strictly between 0 and Divider, so the logarithm of v
// / (Divider - v) stays finite. It also crosses 639, 2649 and 7660, so a block uses all four
// coefficient rows of the baseline.
std::vector<double> RampRows()
{
    std::vector<double> rows(BlockRows);
    for (int i = 0; i < BlockRows; ++i)
        rows[static_cast<std::size_t>(i)] = 100.0 + (Divider - 200.0) * i / BlockRows;
    return rows;
}

// The count in before has to be taken just before the timed loop, or setup is charged to the
// blocks. The quotient keeps fractions: one stray allocation in 1000 iterations shows as 0.001.
void ReportRows(benchmark::State& state, long long before)
{
    state.SetItemsProcessed(state.iterations() * BlockRows);
    state.counters["allocs_per_iter"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void RunSensor(benchmark::State& state, const QString& entry, const std::vector<double>& rows)
{
    std::unique_ptr<OrvikSensor> sensor = KindSensor(entry);
    const auto* bytes = reinterpret_cast<const uint8_t*>(rows.data());
    const auto length = static_cast<int32_t>(rows.size() * sizeof(double));
    // One untimed block goes first, so that whatever the first delivery allocates stays out of
    // both the count and the time.
    sensor->DeliverRawSamples(bytes, length, false);
    const long long before = AllocationCount();
    for (auto _ : state) {
        sensor->DeliverRawSamples(bytes, length, false);
        benchmark::ClobberMemory();
    }
    ReportRows(state, before);
}

// Copies the bytes instead of casting the pointer, so neither alignment nor aliasing rules matter;
// the value is in host byte order, as the rows were written.
double DecodeRow(const uint8_t* bytes)
{
    double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The period finder's window, thresholds 10 % and scan over plain arrays.
struct PlainPeriodFinder
{
    std::vector<double> times = std::vector<double>(PeriodWindow);
    std::vector<double> values = std::vector<double>(PeriodWindow);
    // Rows seen so far; count and start are absolute row numbers that never wrap, and only the
    // array index is taken modulo the window.
    long long count = 0;
    long long start = 0;

    // Returns true and sets out only on a row that completes a peak late enough to report. For the
    // 5 Hz sine the first result pairs the peaks at rows 985 and 1005: 1 / (10.05 - 9.85) = 5.
    bool Step(double t, double v, double& out)
    {
        const long long n = PeriodWindow;
        times[static_cast<std::size_t>(count % n)] = t;
        values[static_cast<std::size_t>(count % n)] = v;
        // Until the window is full, values still holds initial zeros, which would distort the high
        // and low found below.
        if (++count < n)
            return false;
        // Rows older than the window have been overwritten, so the scan may not begin before count
        // - n.
        start = std::max(start, count - n);
        double high = v;
        double low = v;
        for (double value : values) {
            if (value > high)
                high = value;
            else if (value < low)
                low = value;
        }
        // A swing from -1 to 1 gives levels of -0.8 and 0.8. The scan must first fall below the
        // lower one, then rise above the upper one, so ripple between them starts no new peak.
        const double lowLevel = low + (high - low) * 0.1;
        const double highLevel = high - (high - low) * 0.1;
        auto at = [&](long long i) { return values[static_cast<std::size_t>(i % n)]; };
        long long i = start;
        while (i < count && !(at(i) < lowLevel))
            ++i;
        ++i;
        while (i < count && !(at(i) > highLevel))
            ++i;
        if (i >= count)
            return false;
        long long peakIndex = i;
        double peak = at(i);
        bool ended = false;
        for (++i; i < count && !ended; ++i) {
            if (at(i) > peak) {
                peak = at(i);
                peakIndex = i;
            } else if (at(i) < highLevel) {
                ended = true;
            }
        }
        // The signal has not yet dropped back below the upper level, so a higher row may follow.
        // Start stays put and a later row repeats the search.
        if (!ended)
            return false;
        const double previous = times[static_cast<std::size_t>(start % n)];
        const double peakTime = times[static_cast<std::size_t>(peakIndex % n)];
        // Moves on before the time check, so early peaks are used up without being reported: the
        // first full window finds row 25, the next row finds 45.
        start = peakIndex;
        if (!(peakTime > PeriodWindow * RowPeriod))
            return false;
        out = 1.0 / (peakTime - previous);
        return true;
    }
};

void PeriodFinder(benchmark::State& state)
{
    RunSensor(state,
        QStringLiteral("<Measurement ID=\"2\" Type=\"Period\" Inputs=\"1\" Params=\"10,10,10.005,1\"/>"),
        SineRows());
}

void PeriodFinder_Baseline(benchmark::State& state)
{
    const std::vector<double> rows = SineRows();
    const auto* bytes = reinterpret_cast<const uint8_t*>(rows.data());
    PlainPeriodFinder finder;
    std::vector<double> pairs(2 * BlockRows);
    // Runs on across iterations, because the finder keeps its window and needs times that go on
    // rising.
    long long row = 0;
    const long long before = AllocationCount();
    for (auto _ : state) {
        double* out = pairs.data();
        for (int i = 0; i < BlockRows; ++i, ++row) {
            double value = 0.0;
            if (finder.Step(row * RowPeriod, DecodeRow(bytes + i * sizeof(double)), value)) {
                *out++ = row * RowPeriod;
                *out++ = value;
            }
        }
        benchmark::DoNotOptimize(pairs.data());
        benchmark::ClobberMemory();
    }
    ReportRows(state, before);
}

void Thermistor(benchmark::State& state)
{
    RunSensor(state,
        QStringLiteral("<Measurement ID=\"2\" Type=\"Temperature\" Inputs=\"1\" Params=\"10\"/>"),
        RampRows());
}

void Thermistor_Baseline(benchmark::State& state)
{
    const std::vector<double> rows = RampRows();
    const auto* bytes = reinterpret_cast<const uint8_t*>(rows.data());
    const double coefficients[4][4] = { { 0.003336862, 0.00024057263, -2.6687093e-6, -4.0719355e-7 },
        { 0.0033539264, 0.00025609446, 1.9621987e-6, 4.604593e-8 },
        { 0.0033540154, 0.00025627725, 2.082921e-6, 7.3003206e-8 },
        { 0.0033538646, 0.0002565409, 1.9243889e-6, 1.0960244e-7 } };
    const double thresholds[3] = { 639, 2649, 7660 };
    std::vector<double> pairs(2 * BlockRows);
    const long long before = AllocationCount();
    for (auto _ : state) {
        double* out = pairs.data();
        for (int i = 0; i < BlockRows; ++i) {
            const double v = DecodeRow(bytes + i * sizeof(double));
            // A value equal to a threshold belongs to the range above it: 639 takes the second
            // row.
            const int range = v < thresholds[0] ? 0 : v < thresholds[1] ? 1 : v < thresholds[2] ? 2 : 3;
            const double* k = coefficients[range];
            // Row 500 of the ramp is 5000, half the divider, so l is 0 and the result is 1 /
            // 0.0033540154 - 273.15, about 25.
            const double l = std::log(v / (Divider - v));
            *out++ = i * RowPeriod;
            *out++ = 1.0 / (k[0] + k[1] * l + k[2] * l * l + k[3] * l * l * l) - 273.15;
        }
        benchmark::DoNotOptimize(pairs.data());
        benchmark::ClobberMemory();
    }
    ReportRows(state, before);
}

} // namespace

BENCHMARK(PeriodFinder);
BENCHMARK(PeriodFinder_Baseline);
BENCHMARK(Thermistor);
BENCHMARK(Thermistor_Baseline);
