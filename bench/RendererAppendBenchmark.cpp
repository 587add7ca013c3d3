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

void Appending(benchmark::State& state, bool withRenderer)
{
    const uint32_t rows = uint32_t(state.range(0));
    ZDataRepository& repository = Repository();
    ZDataSet* runs[2] = {};
    for (ZDataSet*& run : runs) {
        auto* source = new TestDataMeasurement(1007);
        repository.AddDataSource(source);
        run = source->Add(1);
        AppendRows(*run, 0, rows);
    }
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository.CreateBundle2D(nullptr));
    if (!bundle) {
        state.SkipWithError("no two-column bundle");
        return;
    }
    bundle->SetAlignmentMode(1);
    bundle->SetInput(0, runs[0]->GetToken());
    bundle->SetInput(1, runs[1]->GetToken());
    LastRow last;
    bundle->BundleDataChanged.AddHandler(ZTwoArgDelegate(&last, &LastRow::OnRows));
    bundle->Open();

    QGraphicsScene scene;
    auto* dataArea = new QGraphicsRectItem(0, 0, 1000, 600);
    scene.addItem(dataArea);
    std::unique_ptr<ZTwoDimensionDataRender> renderer;
    if (withRenderer)
        renderer = std::make_unique<ZTwoDimensionDataRender>(
            dataArea, bundle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, true);

    uint32_t next = rows;
    // A few untimed batches first, so that the first program run pays no start-up of its own.
    auto batch = [&] {
        for (ZDataSet* run : runs)
            AppendRows(*run, next, BatchRows);
        next += BatchRows;
        // What the bundle's alignment timer would do on its next tick.
        bundle->CompleteAlignment(int(next), false);
    };
    for (int warmUp = 0; warmUp < 10; ++warmUp)
        batch();
    for (auto _ : state)
        batch();
    if (last.mLast != int(next) - 1)
        state.SkipWithError(QStringLiteral("the bundle did not follow the runs: %1 of %2")
                                .arg(last.mLast)
                                .arg(next - 1)
                                .toUtf8()
                                .constData());
    // The renderer hands its bundle back; without one the bundle goes here.
    if (renderer)
        renderer.reset();
    else
        repository.DeleteBundle(bundle);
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
