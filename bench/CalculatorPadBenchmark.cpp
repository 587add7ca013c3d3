// The construction of the calculator's button pad, every page and button included; against a plain
// widget holding the same number of tool buttons in a grid.
#include "bench/BenchGuiApplication.h"

#include "CrossPlatform/calculatorui/window/CalculatorButtons.h"
#include "calculator/manager/ZCalcManager.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Creates the calculation manager before any pad is built and counts the buttons of one trial pad,
// so that the baseline can make the same number.
struct PadBench
{
    PadBench()
    {
        ZCalcManager::CreateInstance();
        CalculatorButtons pad(nullptr);
        // findChildren searches recursively, so buttons nested inside pages count too. The trial
        // pad is destroyed when the constructor returns; only the number stays.
        mButtonCount = pad.findChildren<QAbstractButton*>().size();
    }
    ~PadBench() { ZCalcManager::DestroyInstance(); }
    PadBench(const PadBench&) = delete;
    PadBench& operator=(const PadBench&) = delete;

    QApplication& mApplication = BenchGuiApplication();
    int mButtonCount = 0;
};

void CalculatorPad(benchmark::State& state)
{
    PadBench bench;
    for (auto _ : state) {
        // The pad is destroyed at the end of each iteration, so its teardown is timed too, as is
        // the widget's in the baseline.
        auto pad = std::make_unique<CalculatorButtons>(nullptr);
        benchmark::DoNotOptimize(pad.get());
    }
    state.counters["buttons"] = bench.mButtonCount;
}

void CalculatorPad_Baseline(benchmark::State& state)
{
    PadBench bench;
    for (auto _ : state) {
        auto widget = std::make_unique<QWidget>();
        // The layout and the buttons are children of the widget and are deleted with it.
        auto* grid = new QGridLayout(widget.get());
        for (int i = 0; i < bench.mButtonCount; ++i) {
            auto* button = new QToolButton(widget.get());
            button->setText(QStringLiteral("sin"));
            // Four buttons to a row: button 5 lands in row 1, column 1.
            grid->addWidget(button, i / 4, i % 4);
        }
        benchmark::DoNotOptimize(widget.get());
    }
    state.counters["buttons"] = bench.mButtonCount;
}

} // namespace

BENCHMARK(CalculatorPad)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculatorPad_Baseline)->Unit(benchmark::kMillisecond);
