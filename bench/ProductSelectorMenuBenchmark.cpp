// A press on a product selector's name up to its categorised measurement menu (sensor headers,
// category rows, the edit entry and Quick Calcs), in an experiment of 1,000 sensor measurements, 50
// calculations and 200 runs of the bound measurement; against filling a QMenu with the same number of
// plain checkable actions. Once with a sensor of its own for each measurement (a thousand header
// rows), once with the measurements of 20 sensors.
#include "bench/BenchGuiApplication.h"
#include "bench/SelectorBenchExperiment.h"
#include "bench/SelectorOnScene.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"

#include <QGraphicsScene>
#include <QMenu>

#include <benchmark/benchmark.h>

namespace {

constexpr int SourceCount = 1000;
constexpr int CalculationCount = 50;
constexpr int RunCount = 200;

// Every action of the menu and of its submenus.
int CountActions(const QMenu& menu)
{
    int count = 0;
    for (QAction* action : menu.actions()) {
        ++count;
        if (action->menu())
            count += CountActions(*action->menu());
    }
    return count;
}

struct ProductMenuBench
{
    explicit ProductMenuBench(int sensors)
        : mExperiment(SourceCount, RunCount, sensors)
    {
        ZDataSelectorGraphicsItem::UnitBracketTemplate = QStringLiteral("(%1)");
        for (int i = 0; i < CalculationCount; ++i) {
            auto* calculation = new ZCalculationMeasurement(QUuid::createUuid());
            calculation->SetLongName(QStringLiteral("Calculation %1").arg(i));
            ZDataRepository::Instance()->AddDataSource(calculation);
        }
        mBundle = mExperiment.NewBundle();
        mSelector = new VNDataSelector(nullptr, 5);
        mSelector->SetQuickCalcMode(2);
        mScene.addItem(mSelector);
        mSelector->SetData(0, mBundle);
        FitAndHoverName(mScene, mSelector);
    }
    ~ProductMenuBench()
    {
        delete mSelector;
        ZDataRepository::Instance()->DeleteBundle(mBundle);
    }
    ProductMenuBench(const ProductMenuBench&) = delete;
    ProductMenuBench& operator=(const ProductMenuBench&) = delete;

    void Open()
    {
        mSelector->PopulateMenu();
        emit mSelector->AboutToShowMenu(mSelector, mSelector->GetMainMenu());
    }

    // The application comes before the scene.
    QApplication& mApplication = BenchGuiApplication();
    SelectorBenchExperiment mExperiment;
    QGraphicsScene mScene;
    ZData::IDataBundle* mBundle = nullptr;
    VNDataSelector* mSelector = nullptr;
};

void OpenMenu(benchmark::State& state, int sensors)
{
    ProductMenuBench bench(sensors);
    for (auto _ : state)
        bench.Open();
    state.counters["entries"] = CountActions(*bench.mSelector->GetMainMenu());
}

void FillPlainMenu(benchmark::State& state, int sensors)
{
    ProductMenuBench bench(sensors);
    bench.Open();
    const int entries = CountActions(*bench.mSelector->GetMainMenu());
    QMenu menu;
    for (auto _ : state) {
        menu.clear();
        for (int i = 0; i < entries; ++i)
            menu.addAction(QStringLiteral("Measurement %1 (m)").arg(i))->setCheckable(true);
    }
    state.counters["entries"] = menu.actions().size();
}

void ProductSelectorMenu(benchmark::State& state)
{
    OpenMenu(state, 0);
}

void ProductSelectorMenu_Baseline(benchmark::State& state)
{
    FillPlainMenu(state, 0);
}

void ProductSelectorMenuOfTwentySensors(benchmark::State& state)
{
    OpenMenu(state, 20);
}

void ProductSelectorMenuOfTwentySensors_Baseline(benchmark::State& state)
{
    FillPlainMenu(state, 20);
}

} // namespace

BENCHMARK(ProductSelectorMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(ProductSelectorMenu_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(ProductSelectorMenuOfTwentySensors)->Unit(benchmark::kMillisecond);
BENCHMARK(ProductSelectorMenuOfTwentySensors_Baseline)->Unit(benchmark::kMillisecond);
