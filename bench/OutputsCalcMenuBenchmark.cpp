// The refill of an output parameter's calculations menu as it opens, over 1,000 calculator lines,
// each listed by its formula; against filling a QMenu with actions of the same labels and ids.
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"

#include "CrossPlatform/outputs/VNExpressionModeWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/language/ICalculationParser.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"

#include <QAction>
#include <QGridLayout>
#include <QMenu>

#include <benchmark/benchmark.h>

namespace {

constexpr int CalculationCount = 1000;

// The smallest widget that can be instantiated: the overrides do nothing, so the chooser button
// and its menu are all that is exercised.
class BenchModeWidget : public VNExpressionModeWidget
{
public:
    BenchModeWidget()
        : VNExpressionModeWidget(QStringLiteral("Switch"), 0, nullptr)
    {
        auto* layout = new QGridLayout(this);
        CreateCalcChooserButton(
            this, layout, 0, 0, QStringLiteral("tool_Calculator.ico"), nullptr, nullptr, QString());
    }
    void OnSourceValueChanged(ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs&) override { }
    void ShowExpressionControls(bool) override { }
    void ExpressionIdChanged(int, const QUuid&) override { }
    void ExpressionChanged(int, ZExpressionChangedEventArgs&) override { }
    void ExpressionRemoved(int, ZExpressionRemovedEventArgs&) override { }
    QUuid GetOutputId() override { return QUuid(); }
};

struct CalcMenuBench
{
    // Built afresh in each call of a benchmark function, ahead of its timed loop. The widget comes
    // last, when all the calculator lines are stored.
    CalcMenuBench()
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZCalcManager::CreateInstance();
        ZCalcManager* manager = ZCalcManager::Instance();
        manager->Reset();
        ZCalcScopeContainer* scope = manager->GetScope(1);
        for (int i = 0; i < CalculationCount; ++i) {
            const int line = scope->EnsureLine(-1, true);
            // Both places take the same number, so i = 7 stores "c7 = 7*2" and each line has a
            // name of its own.
            manager->GetParser()->ParseAndStore(
                QStringLiteral("c%1 = %1*2").arg(i), 1, line, false, QUuid(), nullptr);
            manager->GetParser()->ResetParse();
        }
        mWidget = std::make_unique<BenchModeWidget>();
        mMenu = mWidget->GetCalculationsMenu();
    }
    ~CalcMenuBench()
    {
        // The widget goes while the manager and the repository still exist, then these two in the
        // reverse order of their creation.
        mWidget.reset();
        ZCalcManager::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }
    // A copy would tear down the shared manager and repository a second time.
    CalcMenuBench(const CalcMenuBench&) = delete;
    CalcMenuBench& operator=(const CalcMenuBench&) = delete;

    // Declared first, so the application exists before the constructor body creates a widget.
    QApplication& mApplication = BenchGuiApplication();
    std::unique_ptr<BenchModeWidget> mWidget;
    // Borrowed from mWidget and valid only as long as it lives.
    QMenu* mMenu = nullptr;
};

void OutputCalculationsMenu(benchmark::State& state)
{
    CalcMenuBench bench;
    for (auto _ : state)
        emit bench.mMenu->aboutToShow();
    // Looked at after many refills, so it also catches a refill that adds to the old entries: two
    // rounds would then leave 2,000.
    if (bench.mMenu->actions().size() != CalculationCount)
        state.SkipWithError("the menu does not list every calculation");
    state.counters["entries"] = bench.mMenu->actions().size();
}

void OutputCalculationsMenu_Baseline(benchmark::State& state)
{
    CalcMenuBench bench;
    // One real refill supplies the texts and ids, copied into lists so that the timed loop below
    // reads nothing from the calculator.
    emit bench.mMenu->aboutToShow();
    QStringList labels;
    QStringList ids;
    for (const QAction* action : bench.mMenu->actions()) {
        labels << action->text();
        ids << action->property("DSID").toString();
    }
    QMenu menu;
    for (auto _ : state) {
        // Deletes the actions of the round before, so that their removal is timed too and the menu
        // ends with one set of entries.
        menu.clear();
        for (int i = 0; i < labels.size(); ++i)
            menu.addAction(labels.at(i))->setProperty("DSID", ids.at(i));
    }
    state.counters["entries"] = menu.actions().size();
}

} // namespace

BENCHMARK(OutputCalculationsMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(OutputCalculationsMenu_Baseline)->Unit(benchmark::kMillisecond);
