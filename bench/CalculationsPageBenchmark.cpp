// The experiment data panel's calculations page over 30 data calculations of one sensor measurement
// with 10, 20 or 100 runs each, against a plain tree widget given the same rows, texts and icons. The
// page should stay within twice the plain tree, and grow linearly with the runs.
// The program lists a page when it makes it and when a new experiment resets it, never both over one
// experiment: the build is the construction with its deletion; the construction followed by a reset
// (two listings and two clearings) is measured too, against the same one plain build.
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"

#include "CrossPlatform/datapanel/ExperimentDataCalculations.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataSymbolRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/language/ICalculationParser.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"

#include <QBuffer>
#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUuid>

#include <benchmark/benchmark.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr int PageCalculations = 30;

const char CalculationsCatalog[] = R"(<Datasheets Version="1"><Interfaces><Interface ID="3" NameTag="Bus">
<Channel ID="0" Type="Tolvane"/></Interface></Interfaces>
<Sensors><Sensor ID="1001" Name="Force" Class="1" DefaultRate="10Hz">
<Measurement ID="1" Name="Raw" Type="RawDigital" DataSize="2" Internal="1"/>
<Measurement ID="2" Name="Force" Type="LinearConv" Inputs="1" Params="0.01,0" Visible="1"/>
</Sensor></Sensors></Datasheets>)";

// The program reads its texts before it shows a page; without them each formula's text template is
// missing, and every row's text a warning written out.
void LoadShippedTexts()
{
    QFile file(QStringLiteral(VELMARIN_BENCH_SOURCE_DIR "/resources/Strings/Velmarin_enu.txt"));
    if (!file.open(QIODevice::ReadOnly) || !ZResourceManager::LoadStrings(file))
        qWarning() << "CalculationsPageBenchmark: the shipped texts could not be read from"
                   << file.fileName();
}

// One sensor on one bus, 30 calculations over its measurement, and the runs made so far.
struct CalculationsExperiment
{
    int mRuns = 0;
};

CalculationsExperiment& Experiment()
{
    static CalculationsExperiment experiment = [] {
        BenchGuiApplication();
        LoadShippedTexts();
        TemporaryStaging();
        QBuffer catalog;
        catalog.setData(CalculationsCatalog);
        ZDatasheetCatalog::Instance().LoadFrom(catalog);
        OrvikHardware::Create(true, HardwareBuses());
        ZDataRepository::CreateInstance();
        ZExperimentControl::Instance()->Initialize();
        ZUndoStack::Initialize(false);
        ZCalcManager::CreateInstance();
        ZCalcManager::Instance()->Reset();
        QDomDocument document;
        document.setContent(QStringLiteral("<Hardware Version=\"1\"><Interface Type=\"3\" EUID=\"%1\">"
                                           "<Channel Index=\"0\"><Sensor ID=\"1001\"/></Channel></Interface>"
                                           "</Hardware>")
                                .arg(QUuid::createUuid().toString()));
        OrvikHardware::Instance()->Load(document.documentElement());
        for (Korvel::ISensor* sensor : OrvikHardware::Instance()->GetSensors()) {
            if (auto* own = dynamic_cast<OrvikSensor*>(sensor))
                own->Announce();
        }
        ZCalcScopeContainer* scope = ZCalcManager::Instance()->GetScope(1);
        ZCalcParserLib::ICalculationParser* parser = ZCalcManager::Instance()->GetParser();
        for (int i = 0; i < PageCalculations; ++i) {
            parser->ParseAndStore(QStringLiteral("c%1 = %2*[Force]").arg(i).arg(i + 1), 1,
                scope->EnsureLine(-1, true), false, QUuid(), nullptr);
            parser->ResetParse();
        }
        return CalculationsExperiment();
    }();
    return experiment;
}

void EnsureRuns(int runs)
{
    CalculationsExperiment& experiment = Experiment();
    ZData::IRepositoryRunControl* control = ZDataRepository::RunControl();
    const bool added = experiment.mRuns < runs;
    for (; experiment.mRuns < runs; ++experiment.mRuns) {
        const int number = experiment.mRuns + 1;
        control->BeginCollection(1, number, QStringLiteral("Run %1").arg(number), 5);
        control->FinishCollection();
    }
    // The calculations take up the new runs of their input; a rebuild without new runs would only
    // replace their data sets.
    if (added) {
        ZDataSummaryDefinition calculations;
        calculations.Create(18)->Create(11);
        ZDataSummary summary;
        ZDataRepository::Instance()->ConstructDataSummary(&summary, &calculations, 2, 1, -1, -1, {});
        const ZDataSummary* entries = summary.GetCount() > 0 ? summary.GetEntry(0) : nullptr;
        for (int j = 0; entries && j < entries->GetCount(); ++j) {
            if (auto* calculation
                = dynamic_cast<ZData::ICalculationMeasurement*>(entries->GetEntry(j)->GetDataSource()))
                calculation->Rebuild();
        }
    }
    // The deletions this leaves behind run now, and the allocator gathers the small blocks they
    // freed: left for the next allocation of a large block, that gathering (about 100 ms after
    // 100 runs) fell into the first timed pass and, at about 0.1 s, was its only one.
    QCoreApplication::processEvents();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

int CountRows(const QTreeWidget& tree)
{
    int rows = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
        ++rows;
    return rows;
}

void BuildCalculationsPage(benchmark::State& state)
{
    EnsureRuns(int(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        ExperimentDataCalculations page(nullptr);
        rows = CountRows(page);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void BuildAndResetCalculationsPage(benchmark::State& state)
{
    EnsureRuns(int(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        ExperimentDataCalculations page(nullptr);
        page.ResetPage();
        rows = CountRows(page);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The same groups, rows, texts and icons as the page, read from the same summary, in a plain tree.
void BuildCalculationsPage_Baseline(benchmark::State& state)
{
    EnsureRuns(int(state.range(0)));
    ZDataRepository* repository = ZDataRepository::Instance();
    const QIcon icon(ZResourceManager::GetImagePath(QStringLiteral("general_DSSpacer.png")));
    int rows = 0;
    for (auto _ : state) {
        QTreeWidget tree;
        tree.setColumnCount(4);
        QTreeWidgetItem* groups[3] = {};
        for (QTreeWidgetItem*& group : groups) {
            tree.addTopLevelItem(new QTreeWidgetItem(1010));
            group = new QTreeWidgetItem(1012);
            group->setText(0, QStringLiteral("Group"));
            group->setIcon(0, icon);
            tree.addTopLevelItem(group);
            tree.addTopLevelItem(new QTreeWidgetItem(1011));
        }
        ZDataSummaryDefinition calculations;
        calculations.Create(18)->Create(11);
        ZDataSummary summary;
        repository->ConstructDataSummary(&summary, &calculations, 2, 1, -1, -1, {});
        const ZDataSummary* entries = summary.GetCount() > 0 ? summary.GetEntry(0) : nullptr;
        for (int j = 0; entries && j < entries->GetCount(); ++j) {
            auto* source = dynamic_cast<ZData::IDataMeasurement*>(entries->GetEntry(j)->GetDataSource());
            if (!source)
                continue;
            auto* row = new QTreeWidgetItem(groups[0], 1013);
            row->setText(0, source->GetDisplayLabel(source->GetNamingConvention(), 5));
            row->setToolTip(0, row->text(0));
            row->setIcon(0, icon);
            QList<ZDataSet*> dataSets;
            source->GetDataSets(dataSets, 13);
            for (ZDataSet* data : dataSets) {
                auto* run = new QTreeWidgetItem(row, 1014);
                run->setText(0, data->GetName());
                run->setToolTip(0, data->GetName());
                run->setIcon(0, ZDataSymbolRenderer::IconOf(data->GetSymbol()));
            }
            row->setExpanded(true);
        }
        groups[0]->setExpanded(true);
        groups[1]->setExpanded(true);
        rows = CountRows(tree);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void BuildAndResetCalculationsPage_Baseline(benchmark::State& state)
{
    BuildCalculationsPage_Baseline(state);
}

} // namespace

// Runs are only ever added, so each count is measured with its baseline before the next.
BENCHMARK(BuildCalculationsPage)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildCalculationsPage_Baseline)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildAndResetCalculationsPage)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildAndResetCalculationsPage_Baseline)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildCalculationsPage)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildCalculationsPage_Baseline)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildAndResetCalculationsPage)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildAndResetCalculationsPage_Baseline)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildCalculationsPage)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildCalculationsPage_Baseline)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildAndResetCalculationsPage)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildAndResetCalculationsPage_Baseline)->Arg(100)->Unit(benchmark::kMillisecond);
