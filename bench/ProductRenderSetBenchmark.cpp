// Fifty runs of one measurement arrive one after the other, each holding a second of samples at 10 Hz
// of run time; the graph pane's product render set (show latest) makes a renderer for each, hiding the
// older ones. The baseline makes the same fifty two-column bundles and bare renderers on them. The
// counter per_run_ms is the render set's cost of one new run.
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graph/VNRenderSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "bench/BenchGuiApplication.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {
constexpr int ProductRunCount = 50;
constexpr int SamplesPerRun = 10;

TestDataMeasurement* FreshProductMeasurement()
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

// One run with a second of samples at 10 Hz of run time.
ZDataSet* RecordRun(TestDataMeasurement* measurement, int number)
{
    ZDataSet* run = measurement->Add(number, 1);
    QVector<ZDataValue> times;
    QVector<ZDataValue> values;
    for (int sample = 0; sample < SamplesPerRun; ++sample) {
        times.append(ZDataValue::MakeSet(sample * 0.1));
        values.append(ZDataValue::MakeSet(number + sample));
    }
    run->AppendValues(times, values);
    return run;
}

void ProductRenderSetNewRuns(benchmark::State& state)
{
    double perRunMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        TestDataMeasurement* measurement = FreshProductMeasurement();
        ZDataToken token;
        token.SetEUID(measurement->GetEUID());
        token.SetDataSourceType(1007);
        {
            RecordingPlotAreaOwner owner;
            VNPlotArea pane(nullptr, &owner, nullptr, true);
            pane.SetBehaviorWhenNewDataSetAdded(1);
            ZRenderSet* renderSet = pane.GetRenderSet(0);
            renderSet->AddInput(token, true, false);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            // The pane leaves runs it is not told to follow; each new run is shown as the data
            // selector shows one.
            for (int run = 1; run <= ProductRunCount; ++run)
                renderSet->AddInput(RecordRun(measurement, run)->GetToken(), true, false);
            perRunMs
                = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()
                / ProductRunCount;
            benchmark::DoNotOptimize(renderSet->GetShownRendererCount());
            state.PauseTiming();
            state.counters["renderers"] = renderSet->GetRenderers().size();
        }
        ZDataRepository::DestroyInstance();
        state.ResumeTiming();
    }
    state.counters["per_run_ms"] = perRunMs;
}

void ProductRenderSetNewRuns_Baseline(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TestDataMeasurement* measurement = FreshProductMeasurement();
        ZDataRepository* repository = ZDataRepository::Instance();
        std::vector<std::unique_ptr<ZTwoDimensionDataRender>> renderers;
        renderers.reserve(ProductRunCount);
        state.ResumeTiming();
        for (int run = 1; run <= ProductRunCount; ++run) {
            ZDataSet* dataSet = RecordRun(measurement, run);
            // As the render set does for the run shown before.
            if (!renderers.empty())
                renderers.back()->SetShown(false);
            auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
            bundle->LockInput(0);
            bundle->LockInput(1);
            bundle->SetInput(1, dataSet->GetToken());
            bundle->SetInput(0, ZDataToken());
            renderers.push_back(std::make_unique<ZTwoDimensionDataRender>(
                nullptr, bundle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, true));
        }
        benchmark::DoNotOptimize(renderers.data());
        state.PauseTiming();
        renderers.clear();
        ZDataRepository::DestroyInstance();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(ProductRenderSetNewRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(ProductRenderSetNewRuns_Baseline)->Unit(benchmark::kMillisecond);
