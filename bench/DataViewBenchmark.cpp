// The experiment data view's six pages built at once over 20 sensors of three measurements with 100
// runs each (the sensors page holds them; the other pages show their groups), against one plain tree
// widget given the same rows, texts and icons. The six pages should stay within twice the plain tree.
// Each page kind is also built alone, without a baseline.
#include "bench/DataPanelPageExperiment.h"

#include "CrossPlatform/datapanel/ExperimentDataSummaryTabBar.h"
#include "CrossPlatform/datapanel/ExperimentDataTabWidget.h"
#include "CrossPlatform/datapanel/ExperimentDataWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataSymbolRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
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

void BuildDataView(benchmark::State& state)
{
    EnsureRuns(int(state.range(0)));
    if (!ZUndoStack::Instance())
        ZUndoStack::Initialize(true);
    int rows = 0;
    for (auto _ : state) {
        ExperimentDataTabWidget tabs(nullptr);
        tabs.InstallTabBar(new ExperimentDataSummaryTabBar(nullptr));
        tabs.InitializeTabs();
        rows = 0;
        for (QTreeWidget* tree : tabs.findChildren<QTreeWidget*>())
            rows += CountRows(*tree);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// One page widget of the kind (0 to 5) alone, to show which page the view's time goes to.
void BuildDataPage(benchmark::State& state)
{
    EnsureRuns(100);
    if (!ZUndoStack::Instance())
        ZUndoStack::Initialize(true);
    for (auto _ : state) {
        ExperimentDataWidget page(int(state.range(0)), nullptr);
        benchmark::DoNotOptimize(&page);
    }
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

// The same groups, rows, texts and icons as the sensors page, read from the same summaries, and the
// other pages' group rows, in one plain tree.
void BuildDataView_Baseline(benchmark::State& state)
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
        // The other pages' spacer, group and closing rows.
        for (int page = 0; page < 5; ++page) {
            tree.addTopLevelItem(new QTreeWidgetItem(1010));
            auto* other = new QTreeWidgetItem(1012);
            other->setText(0, QStringLiteral("Group"));
            other->setIcon(0, icon);
            tree.addTopLevelItem(other);
            tree.addTopLevelItem(new QTreeWidgetItem(1011));
        }
        rows = CountRows(tree);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BuildDataView)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildDataView_Baseline)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildDataPage)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
