// An FFT pane shows one or four recorded runs of a 50 Hz sine sampled at 1 kHz. Each step zooms the
// frequency axis between 0 .. 500 Hz and 375 .. 500 Hz, which changes every spectrum's sample size, so
// each run's spectrum is due once. The counter recomputes_per_run_step is the number of spectra the
// bundles handed out per run per step (one at best); the baseline recomputes each run's spectrum
// directly, once.
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include "CrossPlatform/graph/VNPlotAreaFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {
// At 1000 Hz these samples span 8.192 s, and the 50 Hz sine gets 20 of them per period: sample 5
// lies at 0.005 s, a quarter period in, where the sine is 1.
constexpr int SamplesPerRun = 8192;
constexpr double RateHz = 1000.0;
constexpr double SineHz = 50.0;

// Counts the spectra the bundles hand out.
struct SpectrumCounter : ZEventHandlerHost
{
    void Watch(ZDataBundleFFT& bundle)
    {
        // The delegate holds this counter's address, so the counter must stay where it is and
        // outlive the events of the bundles it watches.
        bundle.BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &SpectrumCounter::OnChanged));
    }
    void OnChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs&) { ++mCount; }
    long mCount = 0;
};

// A pane over that many recorded runs; null when the pane did not make one bundle per run.
struct ZoomWorld
{
    // Builds the scene in order of dependence: the repository, a measurement holding the runs, the
    // pane that reads them, then the pane's bundles. The repository and the number book are
    // reached through static calls, so two worlds must not be alive at once.
    explicit ZoomWorld(int runs)
    {
        // A static initializer runs once per process, so later worlds skip this setup.
        static const bool ready = [] {
            BenchGuiApplication();
            TemporaryStaging();
            return true;
        }();
        (void)ready;
        ZDataRepository::CreateInstance();
        ZNumberedObjectID::ResetNumberBook();
        auto* measurement = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(measurement);
        QVector<ZDataValue> times;
        QVector<ZDataValue> values;
        for (int sample = 0; sample < SamplesPerRun; ++sample) {
            times.append(ZDataValue::MakeSet(sample / RateHz));
            values.append(ZDataValue::MakeSet(std::sin(2.0 * M_PI * SineHz * sample / RateHz)));
        }
        // Time is the measurement's independent column, as for a recorded sensor.
        ZDataRepository::Instance()->GetMasterTime()->AddAssociation(measurement->GetDataToken());
        // Runs count from 1 and get identical samples, so the work per bundle does not depend on
        // the run.
        for (int run = 1; run <= runs; ++run) {
            measurement->Add(run, 12)->AppendValues(times, values);
            ZNumberedObjectID::AddLoadedNumber(RunNamespaceName, run);
        }
        mPane = std::make_unique<VNPlotAreaFFT>(nullptr, &mOwner, nullptr, true, nullptr, false, false);
        mPane->SetLargestSampleSize(ZDataBundleFFT::LargestSampleSize);
        mPane->SetBehaviorWhenNewDataSetAdded(2);
        ZDataToken token;
        token.SetEUID(measurement->GetEUID());
        token.SetDataSourceType(1007);
        mPane->GetRenderSet(0)->AddInput(token, true, false);
        mPane->GetIndependentAxis()->SetRange(0, RateHz / 2);
        mBundles = mPane->GetFFTBundles();
        // The counter is attached after the first recompute, so the spectra made during setup are
        // not counted.
        for (ZDataBundleFFT* bundle : mBundles) {
            bundle->GetTimeSeriesBundle()->CompleteAlignment(SamplesPerRun, false);
            bundle->Recompute();
            mCounter.Watch(*bundle);
        }
    }
    // The pane goes first, while the repository, mOwner and mCounter still exist. Left to the
    // implicit member destruction, which runs in reverse order of declaration, mCounter would die
    // before the pane.
    ~ZoomWorld()
    {
        mPane.reset();
        ZDataRepository::DestroyInstance();
        ZNumberedObjectID::ResetNumberBook();
    }

    RecordingPlotAreaOwner mOwner;
    std::unique_ptr<VNPlotAreaFFT> mPane;
    // Plain pointers obtained from the pane and not deleted here; they are not to be used once
    // mPane is reset.
    QList<ZDataBundleFFT*> mBundles;
    SpectrumCounter mCounter;
};

void FFTAxisZoom(benchmark::State& state)
{
    const int runs = int(state.range(0));
    ZoomWorld world(runs);
    // This check also guards the calls of first() below, which need a list that is not empty.
    if (world.mBundles.size() != runs) {
        state.SkipWithError("the pane did not make one bundle per run");
        return;
    }
    if (world.mBundles.first()->GetNumberOfRows() == 0) {
        state.SkipWithError("the bundles show no spectrum");
        return;
    }
    ZLinearAxis* axis = world.mPane->GetIndependentAxis();
    const unsigned before = world.mBundles.first()->GetIdealSampleRequired();
    // A trial zoom to 375 .. 500 Hz proves that the two ranges call for different sample sizes;
    // otherwise the loop would time steps that ask for no new spectrum. It also leaves the axis on
    // the narrow range, so the first timed step, to the wide one, is a real change.
    axis->SetRange(RateHz * 3 / 8, RateHz / 2);
    if (world.mBundles.first()->GetIdealSampleRequired() == before) {
        state.SkipWithError("zooming does not change the sample size");
        return;
    }
    // Drops the spectra counted during the trial zoom.
    world.mCounter.mCount = 0;
    long steps = 0;
    bool wide = true;
    for (auto _ : state) {
        axis->SetRange(wide ? 0.0 : RateHz * 3 / 8, RateHz / 2);
        wide = !wide;
        ++steps;
    }
    state.counters["bundles"] = runs;
    // With 4 bundles and 100 steps, 400 spectra handed out give 1, and 800 give 2.
    state.counters["recomputes_per_run_step"] = double(world.mCounter.mCount) / double(steps * runs);
}

void FFTAxisZoom_Baseline(benchmark::State& state)
{
    const int runs = int(state.range(0));
    ZoomWorld world(runs);
    if (world.mBundles.size() != runs) {
        state.SkipWithError("the pane did not make one bundle per run");
        return;
    }
    if (world.mBundles.first()->GetNumberOfRows() == 0) {
        state.SkipWithError("the bundles show no spectrum");
        return;
    }
    // One pass recomputes as many spectra as an ideal zoom step. The axis stays at the 0 .. 500 Hz
    // set by ZoomWorld, so the sample size does not alternate here.
    for (auto _ : state) {
        for (ZDataBundleFFT* bundle : world.mBundles)
            bundle->Recompute();
    }
    benchmark::DoNotOptimize(world.mBundles.first()->GetPeakAmplitude());
}
} // namespace

BENCHMARK(FFTAxisZoom)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(FFTAxisZoom_Baseline)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
