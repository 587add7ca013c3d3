// Batches of 500 rows appended to both runs of a two-column bundle that holds 10^4 to 10^6 rows, while
// a shown renderer draws the bundle, against the same appends heard by the bundle and a plain
// listener alone. The time per batch is what counts; the renderer's share must not grow with the rows
// it holds.
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int BatchRows = 500;

ZDataRepository& Repository()
{
    static const bool ready = [] {
        BenchGuiApplication();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        return true;
    }();
    (void)ready;
    return *ZDataRepository::Instance();
}

void AppendRows(ZDataSet& run, uint32_t first, uint32_t count)
{
    QVector<ZDataValue> times;
    QVector<ZDataValue> values;
    times.reserve(int(count));
    values.reserve(int(count));
    for (uint32_t i = first; i < first + count; ++i) {
        times.append(ZDataValue::MakeSet(i * 0.001));
        values.append(ZDataValue::MakeSet(0.5 * i));
    }
    run.AppendValues(times, values);
}

class LastRow : public ZEventHandlerHost
{
public:
    void OnRows(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args) { mLast = args.mLastRow; }
    int mLast = -1;
};

// Two runs of the given rows, a two-column bundle over them and, when asked, a shown renderer of it.
class AppendBench
{
public:
    AppendBench(uint32_t rows, bool withRenderer)
        : mNext(rows)
    {
        ZDataRepository& repository = mRepository;
        for (ZDataSet*& run : mRuns) {
            auto* source = new TestDataMeasurement(1007);
            repository.AddDataSource(source);
            run = source->Add(1);
            AppendRows(*run, 0, rows);
        }
        mBundle = dynamic_cast<ZData::IDataBundle2D*>(repository.CreateBundle2D(nullptr));
        if (!mBundle)
            return;
        mBundle->SetAlignmentMode(1);
        mBundle->SetInput(0, mRuns[0]->GetToken());
        mBundle->SetInput(1, mRuns[1]->GetToken());
        mBundle->BundleDataChanged.AddHandler(ZTwoArgDelegate(&mLast, &LastRow::OnRows));
        mBundle->Open();
        mScene.addItem(mDataArea);
        if (withRenderer)
            mRenderer = std::make_unique<ZTwoDimensionDataRender>(
                mDataArea, mBundle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, true);
    }
    ~AppendBench()
    {
        // The renderer hands its bundle back; without one the bundle goes here.
        if (mRenderer)
            mRenderer.reset();
        else
            mRepository.DeleteBundle(mBundle);
    }
    AppendBench(const AppendBench&) = delete;
    AppendBench& operator=(const AppendBench&) = delete;

    bool IsReady() const { return mBundle != nullptr; }
    void Batch()
    {
        for (ZDataSet* run : mRuns)
            AppendRows(*run, mNext, BatchRows);
        mNext += BatchRows;
        // What the bundle's alignment timer would do on its next tick.
        mBundle->CompleteAlignment(int(mNext), false);
    }
    bool Followed() const { return mLast.mLast == int(mNext) - 1; }

private:
    // The application comes before the scene.
    ZDataRepository& mRepository = Repository();
    ZDataSet* mRuns[2] = {};
    ZData::IDataBundle2D* mBundle = nullptr;
    LastRow mLast;
    QGraphicsScene mScene;
    QGraphicsRectItem* mDataArea = new QGraphicsRectItem(0, 0, 1000, 600);
    std::unique_ptr<ZTwoDimensionDataRender> mRenderer;
    uint32_t mNext = 0;
};

void Appending(benchmark::State& state, bool withRenderer)
{
    // Once per program, so that whichever benchmark comes first pays no start-up of its own.
    static const bool warmedUp = [] {
        for (bool renderer : { true, false }) {
            AppendBench warmUp(10000, renderer);
            for (int batch = 0; warmUp.IsReady() && batch < 200; ++batch)
                warmUp.Batch();
        }
        return true;
    }();
    (void)warmedUp;
    AppendBench bench(uint32_t(state.range(0)), withRenderer);
    if (!bench.IsReady()) {
        state.SkipWithError("no two-column bundle");
        return;
    }
    for (auto _ : state)
        bench.Batch();
    if (!bench.Followed())
        state.SkipWithError("the bundle did not follow the runs");
}

void BM_RendererAppend(benchmark::State& state)
{
    Appending(state, true);
}
BENCHMARK(BM_RendererAppend)->ArgName("rows")->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(200);

void BM_RendererAppend_Baseline(benchmark::State& state)
{
    Appending(state, false);
}
BENCHMARK(BM_RendererAppend_Baseline)
    ->ArgName("rows")
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(200);

} // namespace
