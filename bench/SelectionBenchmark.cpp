// Selections over a million rows. The joint pass: the worker reads the x and y bundle inputs in chunks
// of 10,000 rows and finds the rows inside both value ranges, handing its result to the main thread;
// the baseline scans the same two data sets in the same chunks for the same ranges. The chain read:
// block reads through an input whose chain converts the unit, adds an offset and marks the rows of a
// selection set, against the same block reads from the data set.
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "bench/BenchMainQueue.h"
#include "bench/BlockReads.h"
#include "bench/LengthUnits.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/support/data/AppendRows.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {
constexpr uint32_t SelectionRows = 1000000;
constexpr uint32_t ReadBlock = 1000;
// x = i runs through the whole range, y = (i mod 1000): the points inside come in runs of 201 rows.
constexpr double XLow = 100000.0;
constexpr double XHigh = 900000.0;
constexpr double YLow = 300.0;
constexpr double YHigh = 500.0;
const QUuid BenchScope(QStringLiteral("{a5000000-0000-4000-8000-000000000001}"));

// Two measurements of the program's repository with one run each, made on first use.
struct SelectionColumns
{
    SelectionColumns()
    {
        BenchMainQueue();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mX = new TestDataMeasurement(1007);
        mY = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(mX);
        ZDataRepository::Instance()->AddDataSource(mY);
        mXRun = mX->Add(1);
        mYRun = mY->Add(1);
        AppendRows(*mXRun, SelectionRows, 0.001);
        AppendRows(*mYRun, SelectionRows, 0.001, [](uint32_t i) { return double(i % 1000); });
    }
    TestDataMeasurement* mX;
    TestDataMeasurement* mY;
    ZDataSet* mXRun;
    ZDataSet* mYRun;
};

SelectionColumns& Columns()
{
    static SelectionColumns columns;
    return columns;
}

class UpdateCounter : public ZEventHandlerHost
{
public:
    explicit UpdateCounter(ZSelectionSet& set)
    {
        set.SelectionUpdated.AddHandler(ZTwoArgDelegate(this, &UpdateCounter::OnUpdated));
    }
    int mUpdates = 0;
    int32_t mCount = 0;

private:
    void OnUpdated(ZSelectionSet&, ZData::ZSelectionUpdatedEventArgs& args)
    {
        ++mUpdates;
        mCount = args.mSummary.mCount;
    }
};

ZSelection Range(const QUuid& id, const ZDataToken& token, double low, double high)
{
    ZSelection selection(id, token);
    selection.SetValueRange(ZDataValue::MakeSet(low), ZDataValue::MakeSet(high));
    return selection;
}

void JointSelectionPass(benchmark::State& state)
{
    SelectionColumns& columns = Columns();
    ZDataInput x(nullptr);
    ZDataInput y(nullptr);
    x.SetDataConnection(columns.mX, columns.mXRun->GetID(), false);
    y.SetDataConnection(columns.mY, columns.mYRun->GetID(), false);
    ZSelectionManager& manager = ZSelectionManager::Instance();
    manager.CreateScope(BenchScope);
    const ZSelection xSelection
        = Range(manager.CreateSelectionSet(x.GetDataToken(), BenchScope), x.GetDataToken(), XLow, XHigh);
    ZSelection ySelection
        = Range(manager.CreateSelectionSet(y.GetDataToken(), BenchScope), y.GetDataToken(), YLow, YHigh);
    UpdateCounter counter(*manager.FindSet(ySelection.mSelectionID));
    int32_t count = 0;
    for (auto _ : state) {
        const int before = counter.mUpdates;
        manager.UpdateJointSelection(xSelection, ySelection, &x, &y);
        while (counter.mUpdates == before)
            BenchWaitForHandOut();
        count = counter.mCount;
    }
    if (count != 800 * 201)
        state.SkipWithError("unexpected count");
    manager.RemoveSelection(xSelection.mSelectionID);
    manager.RemoveSelection(ySelection.mSelectionID);
    state.SetItemsProcessed(int64_t(state.iterations()) * SelectionRows);
}

// The same rows found by reading both data sets in the same chunks and testing the same ranges.
void JointSelectionPass_Baseline(benchmark::State& state)
{
    SelectionColumns& columns = Columns();
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    int32_t count = 0;
    for (auto _ : state) {
        count = 0;
        uint32_t runs = 0;
        bool inRun = false;
        for (uint32_t first = 0; first < SelectionRows; first += 10000) {
            uint32_t xCount = 10000;
            uint32_t yCount = 10000;
            columns.mXRun->GetValues(first, xCount, xs);
            columns.mYRun->GetValues(first, yCount, ys);
            const int k = int(std::min(xCount, yCount));
            inRun = false;
            for (int i = 0; i < k; ++i) {
                const double xv = xs.at(i).GetValue();
                const double yv = ys.at(i).GetValue();
                const bool inside = xv >= XLow && xv <= XHigh && yv >= YLow && yv <= YHigh;
                runs += inside && !inRun ? 1 : 0;
                inRun = inside;
                count += inside ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(runs);
    }
    if (count != 800 * 201)
        state.SkipWithError("unexpected count");
    state.SetItemsProcessed(int64_t(state.iterations()) * SelectionRows);
}

// Metres shown as centimetres, shifted by 10, with rows 1000 to 500,000 marked selected.
void SelectionChainReadRange(benchmark::State& state)
{
    SelectionColumns& columns = Columns();
    ZDataInput input(nullptr);
    input.SetDataConnection(columns.mX, columns.mXRun->GetID(), false);
    LoadLengthUnits();
    auto* converter = new ZUnitConverterAdapter;
    converter->SetSourceUnit(1280);
    converter->SetTargetUnit(1281);
    input.AddUpstreamAdapter(converter);
    input.AddUpstreamAdapter(new ZAdapterOffset(ZDataAdapter::TypeOffset, 10.0));
    ZSelectionManager& manager = ZSelectionManager::Instance();
    manager.CreateScope(BenchScope);
    const QUuid setId = manager.CreateSelectionSet(input.GetDataToken(), BenchScope);
    ZSelection rows(setId, input.GetDataToken());
    rows.SetIndexRange(1000, 500000);
    manager.UpdateSelection(rows, false, false, ZSelectionSummary());
    input.AddUpstreamAdapter(new ZSelectionAdapter(setId, input.GetDataToken(), BenchScope));
    ReadAllBlocks(state, input, SelectionRows, ReadBlock);
    input.SetDataConnection(nullptr, QUuid(), false);
    manager.RemoveSelection(setId);
}

void SelectionChainReadRange_Baseline(benchmark::State& state)
{
    ReadAllBlocks(state, *Columns().mXRun, SelectionRows, ReadBlock);
}
} // namespace

BENCHMARK(JointSelectionPass)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(JointSelectionPass_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SelectionChainReadRange)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectionChainReadRange_Baseline)->Unit(benchmark::kMillisecond);
