// The analysis bundles. FFTUpdate: one change of an aligned time series of 10^4 rows makes the FFT
// bundle gather its newest N samples, transform them and store N/2 - 2 rows, at N = 512 and 8192;
// the baseline is the transform alone over the same samples already in place. HistogramBin: all
// 10^4, 10^5 or 10^6 values read, binned at width 1 and their statistics computed; the baseline is one
// pass over a std::vector<double> finding the minimum and maximum and counting the values into bins.
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/RealFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "bench/BenchApplication.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int SeriesRows = 10000;

ZDataRepository& Repository()
{
    // The static initializer runs once, on the first call: the application and the staging folder
    // are set up before the repository is created. Later calls only return the instance, so any
    // benchmark may run first or alone.
    static const bool ready = [] {
        BenchApplication();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        return true;
    }();
    (void)ready;
    return *ZDataRepository::Instance();
}

double Signal(int i)
{
    return std::sin(0.05 * i) + 0.01 * ((i * 7919) % 13);
}

// Registers a new source with one run of count rows at i * period: at 0.001 the times are 0, 1 ms,
// 2 ms and so on. The source is handed to the repository and not deleted here.
ZDataToken NewRun(int count, double period)
{
    auto* source = new TestDataMeasurement(1007);
    Repository().AddDataSource(source);
    ZDataSet* run = source->Add(1);
    QVector<ZDataValue> times;
    QVector<ZDataValue> values;
    for (int i = 0; i < count; ++i) {
        times.append(ZDataValue::MakeSet(i * period));
        values.append(ZDataValue::MakeSet(Signal(i)));
    }
    run->AppendValues(times, values);
    if (ZTimeMeasurement* master = Repository().GetMasterTime())
        master->AddAssociation(source->GetDataToken());
    ZDataToken token = source->GetDataToken();
    // The token comes from the source, so the run's ID is added to make it name this run.
    token.SetDataSetID(run->GetID());
    return token;
}

void FFTUpdate(benchmark::State& state)
{
    const unsigned n = unsigned(state.range(0));
    auto* fft = dynamic_cast<ZDataBundleFFT*>(Repository().CreateBundleFFT(nullptr));
    // The limit is the larger of the two registered sizes, so both 512 and 8192 fit within it.
    fft->SetMaximumSampleSize(8192);
    fft->SetIdealSampleRequired(n);
    fft->SetInput(1, NewRun(SeriesRows, 0.001));
    ZData::IDataBundle2D* series = fft->GetTimeSeriesBundle();
    // The series is aligned once here, before the timed loop. It has 10000 rows, more than either
    // N, so a full window of samples is there.
    series->CompleteAlignment(SeriesRows, false);
    ZData::ZBundleDataChangedEventArgs change(
        0, SeriesRows, SeriesRows, ZData::ChangeModified, ZData::ReasonMeasurementDataChanged);
    for (auto _ : state) {
        // Raising the event by hand stands in for a change of the measured data. The same
        // arguments, marking all rows as modified, serve every pass.
        series->BundleDataChanged.Raise(*series, change);
        benchmark::DoNotOptimize(fft->GetPeakAmplitude());
    }
    // N = 512 must give 254 rows and N = 8192 must give 4094; any other number turns the result
    // into an error instead of a time.
    if (fft->GetNumberOfRows() != int(n / 2 - 2))
        state.SkipWithError("the spectrum has the wrong number of rows");
    Repository().DeleteBundle(fft);
}

void FFTUpdate_Baseline(benchmark::State& state)
{
    const unsigned n = unsigned(state.range(0));
    std::vector<double> samples(n);
    // Takes the newest n rows of the same signal: for n = 512 these are rows 9488 to 9999.
    for (unsigned i = 0; i < n; ++i)
        samples[i] = Signal(int(SeriesRows - n + i));
    std::vector<double> working(2 * 8192);
    for (auto _ : state) {
        // Copied afresh in each pass, so that no transform starts from what the one before left in
        // the buffer. The samples begin at index 1; element 0 is not filled from them.
        std::copy(samples.begin(), samples.end(), working.begin() + 1);
        RealFFT transform(working.data(), n);
        benchmark::DoNotOptimize(working.data());
        benchmark::ClobberMemory();
    }
}

void HistogramBin(benchmark::State& state)
{
    const int count = int(state.range(0));
    auto* histogram = dynamic_cast<ZDataBundleHistogram*>(Repository().CreateBundleHistogram(nullptr));
    // The run is made and connected before the loop, so that only the binning is timed.
    histogram->SetInput(0, NewRun(count, 0.001));
    for (auto _ : state) {
        histogram->UpdateBins();
        benchmark::DoNotOptimize(histogram->GetNumberOfBins());
    }
    Repository().DeleteBundle(histogram);
}

void HistogramBin_Baseline(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::vector<double> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        values[size_t(i)] = Signal(i);
    std::vector<int32_t> bins;
    for (auto _ : state) {
        const auto range = std::minmax_element(values.begin(), values.end());
        // Bins of width 1 are centred on whole numbers. A minimum of -0.98 gives floor(-0.48) -
        // 0.5 = -1.5, so the first bin runs from -1.5 to -0.5. No value lies below lowest, so the
        // cast to size_t below rounds down as needed.
        const double lowest = std::floor(*range.first + 0.5) - 0.5;
        // The extra bin is for a maximum exactly on an edge: with lowest -1.5 and a maximum of 1.5
        // the difference is 3, and index 3 needs four bins. assign also clears the counts of the
        // last pass.
        bins.assign(size_t(std::ceil(*range.second - lowest)) + 1, 0);
        for (double v : values)
            ++bins[size_t(v - lowest)];
        benchmark::DoNotOptimize(bins.data());
    }
}
} // namespace

BENCHMARK(FFTUpdate)->Arg(512)->Arg(8192)->Unit(benchmark::kMicrosecond);
BENCHMARK(FFTUpdate_Baseline)->Arg(512)->Arg(8192)->Unit(benchmark::kMicrosecond);
BENCHMARK(HistogramBin)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(HistogramBin_Baseline)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
