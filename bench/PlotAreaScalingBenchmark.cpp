// Scaling a plot area's two dependent axes to fit with grid lines aligned, for air pressure of
// 101325 ± 10 Pa whose grid lies some 50,000 major divisions from zero, against the plain fit of one
// axis's divisions to the same range (SetRange then FitDivisions).
#include "bench/BenchGuiApplication.h"
#include "tests/support/plot/ConcretePlotArea.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"

#include <QGraphicsScene>

#include <benchmark/benchmark.h>

namespace {

// Data of a fixed range, as a render set's renderers report it.
class PressureRenderSet : public ZRenderSet
{
public:
    using ZRenderSet::ZRenderSet;
    bool GetDataRange(double mins[2], double maxs[2], bool& hasY) override
    {
        mins[0] = 0.0;
        maxs[0] = 10.0;
        mins[1] = 101315.0;
        maxs[1] = 101335.0;
        hasY = true;
        return true;
    }
};

class PressurePlotArea : public ConcretePlotArea
{
public:
    using ConcretePlotArea::ConcretePlotArea;
    ZRenderSet* CreateRenderSet() override
    {
        auto* renderSet = new PressureRenderSet(this, GetRenderSetAggregator());
        renderSet->SetRenderSetAggregator(nullptr);
        return renderSet;
    }
};

void PlotAreaGridAlignedFit(benchmark::State& state)
{
    BenchGuiApplication();
    RecordingPlotAreaOwner owner;
    QGraphicsScene scene;
    auto* plotArea = new PressurePlotArea(nullptr, &owner);
    scene.addItem(plotArea);
    plotArea->setGeometry(QRectF(0, 0, 600, 400));
    plotArea->SetAxisSynchronizationMode(4);
    ZLinearAxis* axes[] = { plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis),
        plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis) };
    for (auto _ : state) {
        for (ZLinearAxis* axis : axes)
            axis->SetRange(101310.0, 101340.0);
        plotArea->ScaleDependentAxesToFit();
        benchmark::DoNotOptimize(axes[0]->GetMinimum());
    }
    delete plotArea;
}

void PlotAreaGridAlignedFit_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    QGraphicsScene scene;
    auto* axis = new ZLinearAxis(nullptr, nullptr, nullptr, false, true);
    scene.addItem(axis);
    axis->setGeometry(QRectF(0, 0, 60, 360));
    for (auto _ : state) {
        axis->SetRange(101310.0, 101340.0);
        ZLinearScaleValues& values = axis->GetScaleValues();
        values.SetRange(101315.0, 101335.0);
        values.FitDivisions(7);
        benchmark::DoNotOptimize(values.GetMajorDivisionSize());
    }
    delete axis;
}

} // namespace

BENCHMARK(PlotAreaGridAlignedFit)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlotAreaGridAlignedFit_Baseline)->Unit(benchmark::kMicrosecond);
