// A trial table over 100 trials of 10 runs with a trial parameter column: one run-created event (the
// rows, the merges of the trial cells and a repaint of the cells), against rebuilding the row maps
// alone from the same trials. The work of the event should stay within 20 ms.
#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "CrossPlatform/tables/VNTrialRowMap.h"
#include "CrossPlatform/tables/VNTrialTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZRunEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"

#include <QImage>
#include <QPainter>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace {
constexpr int RebuildTrials = 100;
constexpr int RebuildRunsPerTrial = 10;
constexpr int RebuildSettingsId = 71;

VNTrialTable* EnsureTable()
{
    // Left to the end of the process: the application object goes first at exit.
    static VNTrialTable* table = nullptr;
    if (table)
        return table;
    BenchGuiApplication();
    TemporaryStaging();
    ZDataRepository::CreateInstance();
    ZExperimentControl* control = ZExperimentControl::Instance();
    control->Initialize();
    control->CreateSettings(RebuildSettingsId, false);
    control->SetActiveSettings(RebuildSettingsId);
    ZDataRepository* repository = ZDataRepository::Instance();
    for (int trial = 1; trial <= RebuildTrials; ++trial) {
        repository->CreateTrial(uint32_t(trial), QStringLiteral("Trial %1").arg(trial));
        repository->SetCurrentTrial(uint32_t(trial));
        for (int run = 0; run < RebuildRunsPerTrial; ++run)
            control->CreateEmptyRun();
    }
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    const QUuid angle = QUuid::createUuid();
    manager->AddTrialParameter(angle, QStringLiteral("Angle"), 1);
    for (int trial = 1; trial <= RebuildTrials; ++trial)
        manager->SetTrialParameterValue(uint32_t(trial), angle, QString::number(trial % 7));
    repository->CreateDataParameterMeasurement(angle);
    RegisterDisplays();
    table = static_cast<VNTrialTable*>(VNTrialTable::Create());
    table->resize(600, 800);
    VNTableCommandSteps::Bind(table->GetContentTable(), 1, table->ParameterToken(angle, nullptr));
    return table;
}

void TrialRebuild(benchmark::State& state)
{
    VNTrialTable* table = EnsureTable();
    ZExperimentControl* control = ZExperimentControl::Instance();
    ZDataContentTable* content = table->GetContentTable();
    QImage image(content->size().toSize(), QImage::Format_ARGB32);
    const int run = control->GetRunNumbers().last();
    for (auto _ : state) {
        ExperimentControls::ZRunEventArgs args(run, 0);
        control->RunCreated.Raise(*control, args);
        QPainter painter(&image);
        content->paint(&painter, nullptr, nullptr);
    }
    if (table->GetRows().RowCount() != RebuildTrials * RebuildRunsPerTrial
        || table->GetRows().TrialSpans().size() != RebuildTrials)
        state.SkipWithError("the rows or the merges are not those of the trials");
}
BENCHMARK(TrialRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();

// The row maps alone from the trials and runs as the table reads them.
void TrialRebuild_Baseline(benchmark::State& state)
{
    QVector<VNTrialRowMap::Trial> trials;
    int run = 1;
    for (int number = 1; number <= RebuildTrials; ++number) {
        VNTrialRowMap::Trial trial;
        trial.mNumber = number;
        for (int i = 0; i < RebuildRunsPerTrial; ++i)
            trial.mRuns.append(run++);
        trials.append(trial);
    }
    VNTrialRowMap rows;
    for (auto _ : state) {
        rows.Rebuild(TrialTableAlignment::RunsAndTrials, trials);
        benchmark::DoNotOptimize(rows.RowCount());
    }
}
BENCHMARK(TrialRebuild_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
