// Opening an experiment: a bundle of three inputs over three runs of a million rows each loads its
// saved element, which connects the inputs and aligns every row before Load returns, against a raw
// block read of the same three runs.
#include "tests/support/bundles/TwoColumnTestBundle.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "bench/BenchApplication.h"

#include <benchmark/benchmark.h>

#include <QDomDocument>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr uint32_t FullRows = 1000000;
constexpr uint32_t BlockRows = 10000;
constexpr int Inputs = 3;

struct Run
{
    TestDataMeasurement* mSource;
    ZDataSet* mRun;
};

void Ready()
{
    static const bool ready = [] {
        BenchApplication();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        return true;
    }();
    (void)ready;
}

// A run of a million rows recorded at the same times as every other.
Run MakeRun(int index)
{
    Ready();
    auto* source = new TestDataMeasurement(1007);
    ZDataRepository::Instance()->AddDataSource(source);
    ZDataSet* run = source->Add(1);
    QVector<ZDataValue> times;
    QVector<ZDataValue> values;
    for (uint32_t row = 0; row < FullRows; ++row) {
        times.append(ZDataValue::MakeSet(row * 0.001));
        values.append(ZDataValue::MakeSet(0.5 * row + index));
    }
    run->AppendValues(times, values);
    return { source, run };
}

const std::vector<Run>& FullRuns()
{
    static const std::vector<Run> runs = [] {
        std::vector<Run> made;
        for (int i = 0; i < Inputs; ++i)
            made.push_back(MakeRun(i));
        return made;
    }();
    return runs;
}

// The element a saved bundle over the three runs wrote.
QDomElement SavedElement(QDomDocument& document)
{
    // The bundle takes the repository that exists when it is made.
    const std::vector<Run>& runs = FullRuns();
    TwoColumnTestBundle saved;
    for (const Run& run : runs) {
        ZDataToken token = run.mSource->GetDataToken();
        token.SetDataSetID(run.mRun->GetID());
        saved.AddInput(token);
    }
    QDomElement element = document.createElement(QStringLiteral("Bundle"));
    document.appendChild(element);
    saved.Save(element);
    return element;
}

void BM_BundleOpen(benchmark::State& state)
{
    QDomDocument document;
    QDomElement element = SavedElement(document);
    uint32_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto bundle = std::make_unique<TwoColumnTestBundle>();
        for (int i = 0; i < Inputs; ++i)
            bundle->AddInput(ZDataToken());
        state.ResumeTiming();
        bundle->Load(element);
        rows = bundle->GetRowCount();
        state.PauseTiming();
        bundle.reset();
        state.ResumeTiming();
    }
    if (rows != FullRows)
        state.SkipWithError("the opened bundle is not fully aligned");
    state.SetItemsProcessed(int64_t(state.iterations()) * FullRows * Inputs);
}
BENCHMARK(BM_BundleOpen)->Unit(benchmark::kMillisecond);

// The runs' stored times compared block by block with the first run's where they are stored, and
// with a column already held that the bundle can share: runs recorded together align as they are, and
// the opened bundle finds that from their times, without reading their values, then keeps the held
// column rather than writing the times again. A read of the values into a block instead, bound by the
// processor while the bundle's comparisons are bound by the memory, moved the ratio twofold with the
// memory's speed; three columns instead of four also fitted the last-level cache where the bundle's
// did not.
void BM_BundleOpen_Baseline(benchmark::State& state)
{
    const std::vector<Run>& runs = FullRuns();
    static const Run held = MakeRun(Inputs);
    std::vector<ZDataSet*> others;
    for (size_t i = 1; i < runs.size(); ++i)
        others.push_back(runs[i].mRun);
    others.push_back(held.mRun);
    bool same = true;
    for (auto _ : state) {
        for (uint32_t at = 0; at < FullRows; at += BlockRows) {
            const uint32_t count = std::min(BlockRows, FullRows - at);
            same = runs.front().mRun->LookAtIndependentRecordsFull(at, count,
                       [&](const unsigned char* records) {
                           return std::all_of(others.begin(), others.end(), [&](ZDataSet* other) {
                               return other->HoldsIndependentRecordsFull(at, count, records);
                           });
                       })
                && same;
        }
    }
    if (!same)
        state.SkipWithError("the runs' times are not stored alike");
    state.SetItemsProcessed(int64_t(state.iterations()) * FullRows * Inputs);
}
BENCHMARK(BM_BundleOpen_Baseline)->Unit(benchmark::kMillisecond);
} // namespace
