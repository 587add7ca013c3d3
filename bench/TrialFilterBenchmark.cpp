// The trial filter dialog over 2,000 trials and 5 trial parameters of 20 values each: one select-all
// and the deselect-all that resets it (every parameter row recomputes the result on the way), against
// as many rounds of std::set_intersection of the same five sorted trial lists and the result's text. A result
// that were quadratic in the trials would show as a ratio that grows with the trial count.
#include "CrossPlatform/controlbar/TrialFilterDialog.h"
#include "CrossPlatform/controlbar/TrialSelectionWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"

#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {
constexpr int Trials = 2000;
constexpr int Parameters = 5;
constexpr int Values = 20;

void EnsureExperiment()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    BenchGuiApplication();
    TemporaryStaging();
    ZDataRepository::CreateInstance();
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    for (int trial = 1; trial <= Trials; ++trial)
        repository->CreateTrial(uint32_t(trial), QStringLiteral("Trial %1").arg(trial));
    for (int p = 0; p < Parameters; ++p) {
        const QUuid id = QUuid::createUuid();
        manager->AddTrialParameter(id, QStringLiteral("P%1").arg(p), 1);
        for (int trial = 1; trial <= Trials; ++trial)
            manager->SetTrialParameterValue(uint32_t(trial), id, QString::number((trial * 7 + p) % Values));
        repository->CreateDataParameterMeasurement(id);
    }
}

void TrialFilterResult(benchmark::State& state)
{
    EnsureExperiment();
    TrialFilterDialog dialog;
    auto* tree = dialog.findChild<TrialSelectionWidget*>();
    for (auto _ : state) {
        tree->OnSelectAll();
        tree->OnDeselectAll();
    }
    if (dialog.SelectedTrials().size() != Trials)
        state.SkipWithError("deselect all did not give all trials");
}
BENCHMARK(TrialFilterResult)->Unit(benchmark::kMillisecond)->UseRealTime();

// Rounds of the intersection of the five lists, each with the result's text listing its trials.
void IntersectRounds(benchmark::State& state, int rounds)
{
    std::vector<std::vector<int>> lists(Parameters);
    for (auto& list : lists)
        for (int trial = 1; trial <= Trials; ++trial)
            list.push_back(trial);
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            std::vector<int> result = lists[0];
            for (int p = 1; p < Parameters; ++p) {
                std::vector<int> next;
                std::set_intersection(
                    result.begin(), result.end(), lists[p].begin(), lists[p].end(), std::back_inserter(next));
                result.swap(next);
            }
            QString text = QStringLiteral("Trials #%1").arg(result.front());
            for (size_t i = 1; i < result.size(); ++i)
                text += QStringLiteral(",#%1").arg(result[i]);
            benchmark::DoNotOptimize(text.data());
        }
    }
}

// The dialog works its result out again on each parameter row that changes and once at the end, for
// the select-all and for the deselect-all: as many rounds.
void TrialFilterResult_Baseline(benchmark::State& state)
{
    IntersectRounds(state, 2 * (Parameters + 1));
}
BENCHMARK(TrialFilterResult_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// Informational: the two results a person sees, one after the select-all and one after the
// deselect-all, so that what the recomputes on the way cost stays visible.
void TrialFilterResult_BaselineUserBound(benchmark::State& state)
{
    IntersectRounds(state, 2);
}
BENCHMARK(TrialFilterResult_BaselineUserBound)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
