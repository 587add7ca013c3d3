// The experiment data panel's sensors page over 20 sensors of three measurements with 100 or 200 runs
// each, against a plain tree widget given the same rows, texts and icons. The page should stay within
// twice the plain tree, and 200 runs should take about twice 100.
// The program lists a page when it makes it and when a new experiment resets it (the repository was
// emptied first, and a file's sources come by its events), never both over one experiment: the build
// is the construction with its deletion, the reset a reset alone on a built page. The construction
// followed by a reset (two listings and two clearings) is measured too, against one plain build.
// Also the run symbols turned off and on again on a built page.
#include "bench/DataPanelPageExperiment.h"

#include "CrossPlatform/datapanel/ExperimentDataSensors.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataSymbolRenderer.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QBuffer>
#include <QDomDocument>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace {

using namespace DataPanelBench;

void BuildSensorsPage(benchmark::State& state)
{
    EnsureRuns(int(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        ExperimentDataSensors page(nullptr);
        rows = CountRows(page);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void BuildAndResetSensorsPage(benchmark::State& state)
{
    EnsureRuns(int(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        ExperimentDataSensors page(nullptr);
        page.ResetPage();
        rows = CountRows(page);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The rows of a measurement with its runs under the parent.
void AddPlainMeasurementRow(
    QTreeWidgetItem* parent, ZData::IDataMeasurement* source, const QIcon& icon, int order)
{
    auto* row = new QTreeWidgetItem(parent, 1013);
    row->setText(0, source->GetDisplayLabel(source->GetNamingConvention(), 4));
    row->setToolTip(0, row->text(0));
    row->setIcon(0, icon);
    QList<ZDataSet*> dataSets;
    source->GetDataSets(dataSets, order);
    for (ZDataSet* data : dataSets) {
        auto* run = new QTreeWidgetItem(row, 1014);
        run->setText(0, data->GetName());
        run->setToolTip(0, data->GetName());
        run->setIcon(0, ZDataSymbolRenderer::IconOf(data->GetSymbol()));
    }
    row->setExpanded(true);
}

// The same groups, rows, texts and icons as the page, read from the same summaries, in a plain tree.
void BuildSensorsPage_Baseline(benchmark::State& state)
{
    EnsureRuns(int(state.range(0)));
    ZDataRepository* repository = ZDataRepository::Instance();
    const QIcon icon(ZResourceManager::GetImagePath(QStringLiteral("general_DSSpacer.png")));
    int rows = 0;
    for (auto _ : state) {
        QTreeWidget tree;
        tree.setColumnCount(4);
        ZDataSummaryDefinition sensors;
        sensors.Create(2)->Create(11);
        ZDataSummary summary;
        repository->ConstructDataSummary(&summary, &sensors, 2, 1, -1, -1, {});
        for (int i = 0; i < summary.GetCount(); ++i) {
            const ZDataSummary* entry = summary.GetEntry(i);
            tree.addTopLevelItem(new QTreeWidgetItem(1010));
            auto* group = new QTreeWidgetItem(1012);
            group->setText(0, entry->GetSensor()->GetName());
            group->setToolTip(0, group->text(0));
            group->setIcon(0, icon);
            tree.addTopLevelItem(group);
            for (int j = 0; j < entry->GetCount(); ++j) {
                if (auto* source
                    = dynamic_cast<ZData::IDataMeasurement*>(entry->GetEntry(j)->GetDataSource()))
                    AddPlainMeasurementRow(group, source, icon, 13);
            }
            group->setExpanded(true);
            tree.addTopLevelItem(new QTreeWidgetItem(1011));
        }
        ZDataSummaryDefinition clocks;
        clocks.Create(15)->Create(11);
        ZDataSummary times;
        repository->ConstructDataSummary(&times, &clocks, 2, 1, -1, -1, {});
        tree.addTopLevelItem(new QTreeWidgetItem(1010));
        auto* timeGroup = new QTreeWidgetItem(1012);
        timeGroup->setText(0, QStringLiteral("Time"));
        tree.addTopLevelItem(timeGroup);
        const ZDataSummary* timeEntries = times.GetCount() == 1 ? times.GetEntry(0) : nullptr;
        for (int j = 0; timeEntries && j < timeEntries->GetCount(); ++j) {
            if (auto* source
                = dynamic_cast<ZData::IDataMeasurement*>(timeEntries->GetEntry(j)->GetDataSource()))
                AddPlainMeasurementRow(timeGroup, source, icon, 1);
        }
        tree.addTopLevelItem(new QTreeWidgetItem(1011));
        rows = CountRows(tree);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// A reset alone on a built page: the old rows cleared and the page listed again, once per iteration,
// against the same plain build.
void ResetSensorsPage(benchmark::State& state)
{
    EnsureRuns(int(state.range(0)));
    ExperimentDataSensors page(nullptr);
    int rows = 0;
    for (auto _ : state) {
        page.ResetPage();
        rows = CountRows(page);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void BuildAndResetSensorsPage_Baseline(benchmark::State& state)
{
    BuildSensorsPage_Baseline(state);
}

void ResetSensorsPage_Baseline(benchmark::State& state)
{
    BuildSensorsPage_Baseline(state);
}

// Turning the run symbols off and on again on a built page (two toggles per iteration); the page
// should take well under 50 ms for a toggle.
void ToggleRunSymbols(benchmark::State& state)
{
    EnsureRuns(int(state.range(0)));
    ExperimentDataSensors page(nullptr);
    page.ResetPage();
    int rows = CountRows(page);
    for (auto _ : state) {
        page.SetShowRunSymbols(false);
        page.SetShowRunSymbols(true);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The same two toggles on a plain tree holding the same run rows: icons cleared, then set again
// from each run's symbol.
void ToggleRunSymbols_Baseline(benchmark::State& state)
{
    EnsureRuns(int(state.range(0)));
    QTreeWidget tree;
    tree.setColumnCount(4);
    const QIcon icon(ZResourceManager::GetImagePath(QStringLiteral("general_DSSpacer.png")));
    QList<QPair<QTreeWidgetItem*, ZDataSet*>> runs;
    ZDataSummaryDefinition sensors;
    sensors.Create(2)->Create(11);
    ZDataSummary summary;
    ZDataRepository::Instance()->ConstructDataSummary(&summary, &sensors, 2, 1, -1, -1, {});
    for (int i = 0; i < summary.GetCount(); ++i) {
        const ZDataSummary* entry = summary.GetEntry(i);
        auto* group = new QTreeWidgetItem(&tree, 1012);
        for (int j = 0; j < entry->GetCount(); ++j) {
            auto* source = dynamic_cast<ZData::IDataMeasurement*>(entry->GetEntry(j)->GetDataSource());
            if (!source)
                continue;
            AddPlainMeasurementRow(group, source, icon, 13);
            QTreeWidgetItem* row = group->child(group->childCount() - 1);
            QList<ZDataSet*> dataSets;
            source->GetDataSets(dataSets, 13);
            for (int k = 0; k < dataSets.size() && k < row->childCount(); ++k)
                runs.append({ row->child(k), dataSets[k] });
        }
        group->setExpanded(true);
    }
    int rows = CountRows(tree);
    for (auto _ : state) {
        for (const auto& run : runs)
            run.first->setIcon(0, QIcon());
        for (const auto& run : runs)
            run.first->setIcon(0, ZDataSymbolRenderer::IconOf(run.second->GetSymbol()));
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

} // namespace

// Runs are only ever added, so each count is measured with its baselines before the next.
BENCHMARK(BuildSensorsPage)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildSensorsPage_Baseline)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildAndResetSensorsPage)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildAndResetSensorsPage_Baseline)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(ResetSensorsPage)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(ResetSensorsPage_Baseline)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(ToggleRunSymbols)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(ToggleRunSymbols_Baseline)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildSensorsPage)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildSensorsPage_Baseline)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildAndResetSensorsPage)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildAndResetSensorsPage_Baseline)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(ResetSensorsPage)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(ResetSensorsPage_Baseline)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(ToggleRunSymbols)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(ToggleRunSymbols_Baseline)->Arg(200)->Unit(benchmark::kMillisecond);
