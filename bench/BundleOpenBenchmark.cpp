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

const std::vector<Run>& FullRuns()
{
    static const std::vector<Run> runs = [] {
        BenchApplication();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        std::vector<Run> made;
        for (int i = 0; i < Inputs; ++i) {
            auto* source = new TestDataMeasurement(1007);
            ZDataRepository::Instance()->AddDataSource(source);
            ZDataSet* run = source->Add(1);
            QVector<ZDataValue> times;
            QVector<ZDataValue> values;
            for (uint32_t row = 0; row < FullRows; ++row) {
                times.append(ZDataValue::MakeSet(row * 0.001));
                values.append(ZDataValue::MakeSet(0.5 * row + i));
            }
            run->AppendValues(times, values);
            made.push_back({ source, run });
        }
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

void BM_BundleOpen_Baseline(benchmark::State& state)
{
    const std::vector<Run>& runs = FullRuns();
    double sum = 0;
    for (auto _ : state) {
        for (const Run& run : runs) {
            QVector<ZDataValue> values;
            for (uint32_t first = 0; first < FullRows; first += BlockRows) {
                uint32_t count = BlockRows;
                run.mRun->GetValues(first, count, values);
                sum += values.last().GetValue();
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(int64_t(state.iterations()) * FullRows * Inputs);
}
BENCHMARK(BM_BundleOpen_Baseline)->Unit(benchmark::kMillisecond);
} // namespace
