// A render set following one measurement under show-latest while fifty runs are added one after the
// other (each new run gets its two-column bundle and renderer, the older ones are hidden inside one
// batch), against making the same fifty runs and two-column bundles with their inputs set alone.
// A live batch: two runs of 10^4 to 10^6 rows grow by 500 rows, and the renderer of the render set
// paints the whole series into a 400 x 300 image, against the two-column bundle alone reading the new
// rows.
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/TestPlotArea.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "bench/BenchGuiApplication.h"

#include <QImage>
#include <QPainter>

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
            bundle->LockInput(0);
            bundle->LockInput(1);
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
constexpr int LiveBatch = 500;

// Two runs, x the time and y half the row number, filled to `rows` in a fresh repository.
struct LiveRuns
{
    explicit LiveRuns(int rows)
    {
        for (int column = 0; column < 2; ++column) {
            TestDataMeasurement* source = column == 0 ? FreshMeasurement() : new TestDataMeasurement(1007);
            if (column == 1)
                ZDataRepository::Instance()->AddDataSource(source);
            mRuns[column] = source->Add(1);
        }
        Append(rows);
    }
    ~LiveRuns() { ZDataRepository::DestroyInstance(); }
    void Append(int count)
    {
        for (int column = 0; column < 2; ++column) {
            QVector<ZDataValue> times;
            QVector<ZDataValue> values;
            times.reserve(count);
            values.reserve(count);
            for (int i = mRows; i < mRows + count; ++i) {
                times.append(ZDataValue::MakeSet(i * 0.001));
                values.append(ZDataValue::MakeSet(column == 0 ? i * 0.001 : 0.5 * i));
            }
            mRuns[column]->AppendValues(times, values);
        }
        mRows += count;
    }

    ZDataSet* mRuns[2] = { nullptr, nullptr };
    int mRows = 0;
};

// Index alignment: a row of x goes with the same row of y, as the baseline reads them.
class IndexAlignedRenderSet : public ZRenderSet
{
public:
    using ZRenderSet::ZRenderSet;
    ZData::IDataBundle2D* CreateBundle() override
    {
        ZData::IDataBundle2D* bundle = ZRenderSet::CreateBundle();
        if (bundle)
            bundle->SetAlignmentMode(1);
        return bundle;
    }
};

void RenderSetLiveBatch(benchmark::State& state)
{
    LiveRuns runs(int(state.range(0)));
    TestPlotArea plotArea;
    plotArea.mIndependentToken = runs.mRuns[0]->GetToken();
    IndexAlignedRenderSet renderSet(&plotArea, nullptr);
    renderSet.AddInput(runs.mRuns[1]->GetToken(), true, false);
    if (renderSet.GetRenderers().size() != 1) {
        state.SkipWithError("no renderer");
        return;
    }
    ZTwoDimensionDataRender* renderer = renderSet.GetRenderers().first();
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        runs.Append(LiveBatch);
        QPainter painter(&image);
        renderer->paint(&painter, nullptr, nullptr);
    }
    if (renderer->GetBundle()->GetNumberOfValidRows() != runs.mRows)
        state.SkipWithError("the bundle did not follow the runs");
}

void RenderSetLiveBatch_Baseline(benchmark::State& state)
{
    LiveRuns runs(int(state.range(0)));
    ZDataRepository* repository = ZDataRepository::Instance();
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
    bundle->SetAlignmentMode(1);
    bundle->SetInput(0, runs.mRuns[0]->GetToken());
    bundle->SetInput(1, runs.mRuns[1]->GetToken());
    QVector<ZDataValue> x;
    QVector<ZDataValue> y;
    for (auto _ : state) {
        const int first = runs.mRows;
        runs.Append(LiveBatch);
        int count = LiveBatch;
        if (bundle->GetRawDataRange2D(first, count, x, y) != 0 || count != LiveBatch) {
            state.SkipWithError("the new rows were not read");
            break;
        }
        benchmark::DoNotOptimize(y.last());
    }
    repository->DeleteBundle(bundle);
}
} // namespace

BENCHMARK(RenderSetLiveBatch)->ArgName("rows")->Arg(10000)->Arg(1000000)->Iterations(20);
BENCHMARK(RenderSetLiveBatch_Baseline)->ArgName("rows")->Arg(10000)->Arg(1000000)->Iterations(20);
BENCHMARK(RenderSetFollowingRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderSetFollowingRuns_Baseline)->Unit(benchmark::kMillisecond);
