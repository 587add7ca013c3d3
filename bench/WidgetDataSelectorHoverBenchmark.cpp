// The pointer moving between the name and the units of a 300 px widget data selector bound to a
// sensor measurement: each move is the hit test of its parts and the selector's immediate repaint
// with the new part raised; against repainting a plain QPushButton of the same size and text.
#include "bench/BenchGuiApplication.h"
#include "bench/SelectorBenchExperiment.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"
#include "framework/constants/DisplayConstants.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

constexpr int SelectorWidth = 300;

bool IsExposed(const QWidget& widget)
{
    return widget.windowHandle() && widget.windowHandle()->isExposed();
}

struct WidgetHoverBench
{
    WidgetHoverBench()
    {
        DisplayTexts::DataSelectorTexts[DisplayTexts::SelectorPattern] = QStringLiteral("(%1)");
        mSelector.SetDataBundle(0, mExperiment.NewBundle());
        mSelector.resize(SelectorWidth, mSelector.height());
        mSelector.show();
        mButton.setText(mSelector.text());
        mButton.resize(mSelector.size());
        mButton.show();
        // Only an exposed window paints.
        for (int i = 0; i < 100 && !(IsExposed(mSelector) && IsExposed(mButton)); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        mName = QPoint(mSelector.GetMeasurementRect().left() + 6, mSelector.height() / 2);
        mUnits = mSelector.GetUnitRect().center();
    }

    // The application comes before the widgets.
    QApplication& mApplication = BenchGuiApplication();
    SelectorBenchExperiment mExperiment { 1, 0 };
    ZDataSelector mSelector;
    QPushButton mButton;
    QPoint mName;
    QPoint mUnits;
};

void WidgetDataSelectorHover(benchmark::State& state)
{
    WidgetHoverBench bench;
    bool onName = false;
    for (auto _ : state) {
        onName = !onName;
        QMouseEvent move(QEvent::MouseMove, onName ? bench.mName : bench.mUnits, Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QCoreApplication::sendEvent(&bench.mSelector, &move);
        benchmark::DoNotOptimize(bench.mSelector.GetHotPart());
    }
    if (bench.mSelector.GetHotPart() == ZDataSelector::NoPart || !IsExposed(bench.mSelector))
        state.SkipWithError("the pointer found no part, or nothing was painted");
}

void WidgetDataSelectorHover_Baseline(benchmark::State& state)
{
    WidgetHoverBench bench;
    for (auto _ : state)
        bench.mButton.repaint();
}

} // namespace

BENCHMARK(WidgetDataSelectorHover)->Unit(benchmark::kMicrosecond);
BENCHMARK(WidgetDataSelectorHover_Baseline)->Unit(benchmark::kMicrosecond);
