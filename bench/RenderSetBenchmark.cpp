// A render set following one measurement under show-latest while fifty runs are added one after the
// other (each new run gets its two-column bundle and renderer, the older ones are hidden inside one
// batch), against making the same fifty runs and two-column bundles with their inputs set alone.
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/TestPlotArea.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "bench/BenchGuiApplication.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
constexpr int RunCount = 50;

// A fresh repository holding one measurement, outside the timing.
TestDataMeasurement* FreshMeasurement()
{
    static const bool ready = [] {
        BenchGuiApplication();
        TemporaryStaging();
        return true;
    }();
    (void)ready;
    ZDataRepository::CreateInstance();
    auto* measurement = new TestDataMeasurement(1007);
    ZDataRepository::Instance()->AddDataSource(measurement);
    return measurement;
}

void RenderSetFollowingRuns(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TestDataMeasurement* measurement = FreshMeasurement();
        ZDataToken token;
        token.SetEUID(measurement->GetEUID());
        token.SetDataSourceType(1007);
        {
            TestPlotArea plotArea;
            plotArea.mBehavior = 1;
            ZRenderSet renderSet(&plotArea, nullptr);
            state.ResumeTiming();
            renderSet.AddInput(token, true, false);
            for (int run = 1; run <= RunCount; ++run)
                measurement->Add(run, 1);
            benchmark::DoNotOptimize(renderSet.GetShownRendererCount());
            state.PauseTiming();
        }
        ZDataRepository::DestroyInstance();
        state.ResumeTiming();
    }
}

void RenderSetFollowingRuns_Baseline(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TestDataMeasurement* measurement = FreshMeasurement();
        ZDataRepository* repository = ZDataRepository::Instance();
        std::vector<ZData::IDataBundle*> bundles;
        bundles.reserve(RunCount);
        state.ResumeTiming();
        for (int run = 1; run <= RunCount; ++run) {
            ZDataSet* dataSet = measurement->Add(run, 1);
            auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
            bundle->UnlockInput(0);
            bundle->UnlockInput(1);
            bundle->SetInput(1, dataSet->GetToken());
            bundle->SetInput(0, ZDataToken());
            bundles.push_back(bundle);
        }
        benchmark::DoNotOptimize(bundles.data());
        state.PauseTiming();
        for (ZData::IDataBundle* bundle : bundles)
            repository->DeleteBundle(bundle);
        ZDataRepository::DestroyInstance();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(RenderSetFollowingRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderSetFollowingRuns_Baseline)->Unit(benchmark::kMillisecond);
