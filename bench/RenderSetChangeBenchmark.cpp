// A render set showing the fifty runs of one measurement is switched to another measurement of fifty
// runs and the change is undone (the first redo makes the fifty new renderers; the undo gives the old
// ones back), against a render set making the fifty renderers of a measurement alone.
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/TestPlotArea.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/BenchGuiApplication.h"

#include <benchmark/benchmark.h>

namespace {
// Both benchmarks check their renderer count against this number, which works because a
// measurement's token gives one renderer for each of its runs.
constexpr int ChangeRunCount = 50;

// The initialiser of a function-local static runs on the first call alone, so whichever benchmark
// starts first does the set-up and the other finds it done.
void PrepareOnce()
{
    static const bool ready = [] {
        BenchGuiApplication();
        TemporaryStaging();
        return true;
    }();
    (void)ready;
}

// Needs a live repository. Each call adds another measurement with its runs already in it, so two
// calls give two different inputs.
ZDataToken MeasurementWithRuns()
{
    auto* measurement = new TestDataMeasurement(1007);
    ZDataRepository::Instance()->AddDataSource(measurement);
    for (int run = 1; run <= ChangeRunCount; ++run)
        measurement->Add(run, 1);
    // The token carries the measurement's EUID and type but names no run, so a render set given it
    // shows all fifty.
    ZDataToken token;
    token.SetEUID(measurement->GetEUID());
    token.SetDataSourceType(1007);
    return token;
}

void RenderSetMeasurementChange(benchmark::State& state)
{
    PrepareOnce();
    for (auto _ : state) {
        state.PauseTiming();
        ZDataRepository::CreateInstance();
        // A new stack for each pass, so that the undo below cannot reach a command left by an
        // earlier one.
        ZUndoStack::Initialize(true);
        {
            TestPlotArea plotArea;
            plotArea.mBehavior = 2;
            ZRenderSet renderSet(&plotArea, nullptr);
            renderSet.AddInput(MeasurementWithRuns(), true, false);
            // Made while the clock is stopped, so that filling the second measurement does not
            // count as part of the change.
            const ZDataToken next = MeasurementWithRuns();
            state.ResumeTiming();
            // The dependent token is passed back as it is, so the measurement is all that changes.
            renderSet.RequestMeasurementChange(nullptr, next, renderSet.GetDependentToken());
            ZUndoStack::Instance()->Undo();
            benchmark::DoNotOptimize(renderSet.GetShownRendererCount());
            state.PauseTiming();
            if (renderSet.GetRenderers().size() != ChangeRunCount)
                state.SkipWithError("the old renderers did not come back");
            // The stack goes while the render set and plot area its commands worked on still
            // exist.
            ZUndoStack::DestroyInstance();
        }
        // The inner block has ended, so the render set is destroyed before the repository that
        // holds its runs.
        ZDataRepository::DestroyInstance();
        state.ResumeTiming();
    }
}

void RenderSetMeasurementChange_Baseline(benchmark::State& state)
{
    PrepareOnce();
    for (auto _ : state) {
        state.PauseTiming();
        ZDataRepository::CreateInstance();
        {
            TestPlotArea plotArea;
            plotArea.mBehavior = 2;
            ZRenderSet renderSet(&plotArea, nullptr);
            const ZDataToken token = MeasurementWithRuns();
            state.ResumeTiming();
            // The one timed step that builds: fifty renderers from runs that already exist, with
            // no undo stack set up here.
            renderSet.AddInput(token, true, false);
            benchmark::DoNotOptimize(renderSet.GetShownRendererCount());
            state.PauseTiming();
            if (renderSet.GetRenderers().size() != ChangeRunCount)
                state.SkipWithError("the renderers were not made");
        }
        ZDataRepository::DestroyInstance();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(RenderSetMeasurementChange)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderSetMeasurementChange_Baseline)->Unit(benchmark::kMillisecond);
