// Data sets added one at a time to one source shown on a data panel page: snapshot data sets on a
// snapshot measurement of the snapshots page, and runs of a sense-and-control measurement on its page.
// The baselines make the same data sets with no page listening and put one plain row per data set
// into a tree. The ratio at 500 should stay close to the ratio at 250: a row costs the same however
// many came before.
#include "bench/BenchGuiApplication.h"

#include "CrossPlatform/datapanel/ExperimentDataHistogram.h"
#include "CrossPlatform/datapanel/ExperimentDataSenseAndControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

ZDataRepository& Repository()
{
    static ZDataRepository* repository = [] {
        BenchGuiApplication();
        ZDataRepository::CreateInstance();
        return ZDataRepository::Instance();
    }();
    return *repository;
}

ZData::IDataSource* UserData()
{
    static ZData::IDataSource* base = Repository().GetDataSource(
        Repository().CreateUserEnteredData(QStringLiteral("Base"), 3, 0, 0).GetEUID());
    return base;
}

ZSnapshotMeasurement* NewSnapshot()
{
    const ZDataToken token
        = Repository().CreateSnapshotMeasurement(6, QStringLiteral("Counts"), UserData()->GetEUID(), 1);
    return dynamic_cast<ZSnapshotMeasurement*>(Repository().GetDataSource(token.GetEUID()));
}

ZData::IUserEnteredDataMeasurement* NewSenseAndControl()
{
    const QUuid euid
        = Repository().CreateSenseAndControlMeasurement(QStringLiteral("Motor"), 1, 2, 2, QUuid()).GetEUID();
    auto* measurement = dynamic_cast<ZData::IUserEnteredDataMeasurement*>(Repository().GetDataSource(euid));
    // Data sets that followed the runs would be shared with the measurements of earlier rounds.
    if (measurement)
        measurement->SetDataSetCreationFollowsRuns(false);
    return measurement;
}

void AddSnapshots(ZSnapshotMeasurement* snapshot, int count)
{
    for (int i = 0; i < count; ++i) {
        QUuid id;
        snapshot->CreateSnapshotDataSet(QStringLiteral("Snapshot %1").arg(i + 1), id, i + 1);
    }
}

void AddRuns(ZData::IUserEnteredDataMeasurement* measurement, int count)
{
    for (int i = 0; i < count; ++i) {
        QUuid id;
        measurement->CreateDataSet(id, QStringLiteral("Run %1").arg(i + 1));
    }
}

void PlainRows(QTreeWidgetItem* parent, ZData::IDataMeasurement* measurement)
{
    QList<ZDataSet*> dataSets;
    measurement->GetDataSets(dataSets, 13);
    for (ZDataSet* data : dataSets) {
        auto* row = new QTreeWidgetItem(parent, 1014);
        row->setText(0, data->GetName());
        row->setToolTip(0, data->GetName());
    }
}

// Each round times count data sets added to a fresh measurement made by make, with a fresh page
// listening; rowOf finds the measurement's row on that page for the "rows" counter.
template <typename Page, typename Make, typename Add, typename RowOf>
void AddRunsOnPage(benchmark::State& state, Make make, Add add, RowOf rowOf)
{
    Repository();
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<Page>(nullptr);
        auto* measurement = make();
        state.ResumeTiming();
        add(measurement, count);
        state.PauseTiming();
        state.counters["rows"] = rowOf(*page, measurement)->childCount();
        page.reset();
        Repository().DeleteDataSource(measurement->GetEUID(), false);
        state.ResumeTiming();
    }
}

// The same rounds with no page listening: one plain row per data set in a bare tree.
template <typename Make, typename Add> void AddRunsToPlainTree(benchmark::State& state, Make make, Add add)
{
    Repository();
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = std::make_unique<QTreeWidget>();
        tree->setColumnCount(4);
        auto* row = new QTreeWidgetItem(tree.get(), 1013);
        auto* measurement = make();
        state.ResumeTiming();
        add(measurement, count);
        PlainRows(row, measurement);
        state.PauseTiming();
        tree.reset();
        Repository().DeleteDataSource(measurement->GetEUID(), false);
        state.ResumeTiming();
    }
}

void DataPanelAddRuns(benchmark::State& state)
{
    AddRunsOnPage<ExperimentDataHistogram>(state, NewSnapshot, AddSnapshots,
        [](const ExperimentDataHistogram& page, ZSnapshotMeasurement* snapshot) {
            return page.GetSourceRow(snapshot);
        });
}

void DataPanelAddRuns_Baseline(benchmark::State& state)
{
    AddRunsToPlainTree(state, NewSnapshot, AddSnapshots);
}

void DataPanelAddRunsSenseAndControl(benchmark::State& state)
{
    AddRunsOnPage<ExperimentDataSenseAndControl>(state, NewSenseAndControl, AddRuns,
        [](const ExperimentDataSenseAndControl& page, ZData::IUserEnteredDataMeasurement* measurement) {
            return page.GetMeasurementItem(measurement);
        });
}

void DataPanelAddRunsSenseAndControl_Baseline(benchmark::State& state)
{
    AddRunsToPlainTree(state, NewSenseAndControl, AddRuns);
}

} // namespace

BENCHMARK(DataPanelAddRuns)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(DataPanelAddRuns_Baseline)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(DataPanelAddRunsSenseAndControl)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(DataPanelAddRunsSenseAndControl_Baseline)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);
