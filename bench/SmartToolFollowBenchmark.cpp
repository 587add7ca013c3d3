// Fifty annotations (box, anchor and leader line each) on one 1000 x 600 plot area follow twenty range
// changes of the horizontal axis per iteration, zooming and scrolling in turn; the baseline makes the
// same changes with fifty customers on the axis that do nothing, so that both pay the axis's own
// relayout. The counter "ms_per_change" holds the time of one change with the annotations, which must
// stay well under one 50 ms data poll.
#include "bench/BenchGuiApplication.h"
#include "tests/support/plot/ConcretePlotArea.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxisCustomer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QElapsedTimer>
#include <QGraphicsScene>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kCustomers = 50;
constexpr int kChanges = 20;

class IdleCustomer : public ZLinearAxisCustomer
{
public:
    void AxisDestroyed(ZLinearAxis*) override { }
};

struct FollowBench
{
    FollowBench()
    {
        mPlotArea = new ConcretePlotArea(nullptr, nullptr);
        mScene.addItem(mPlotArea);
        mPlotArea->setGeometry(QRectF(0, 0, 1000, 600));
        mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis)->SetRange(0, 10);
        Axis()->SetRange(0, 10);
    }
    ~FollowBench()
    {
        delete mPlotArea;
        ZUndoStack::DestroyInstance();
    }
    ZLinearAxis* Axis() const { return mPlotArea->GetIndependentAxis(); }
    // Zooms out and in, and scrolls, as a user's gestures do.
    void Change(int step)
    {
        const double start = (step % 4) * 0.5;
        const double span = step % 2 == 0 ? 10.0 : 20.0;
        Axis()->SetRange(start, start + span);
    }

    // Made before the scene.
    QApplication& mApplication = BenchGuiApplication();
    QGraphicsScene mScene;
    ConcretePlotArea* mPlotArea = nullptr;
};

void AnnotationsFollowAxis(benchmark::State& state)
{
    FollowBench bench;
    std::vector<std::unique_ptr<ZAttachableAnnotation>> annotations;
    for (int index = 0; index < kCustomers; ++index) {
        auto annotation
            = std::make_unique<ZAttachableAnnotation>(bench.mPlotArea->GetDataArea(), bench.mPlotArea,
                QSizeF(80, 24), QPointF(0, 0), QPointF(20 + index * 15, 40 + index * 8), nullptr);
        annotation->GetAnchor()->resize(8, 8);
        annotation->SetAnchorValue(QPointF(0.5 + index * 0.18, 1 + (index % 8)), false, true);
        annotations.push_back(std::move(annotation));
    }
    int step = 0;
    for (auto _ : state) {
        for (int change = 0; change < kChanges; ++change)
            bench.Change(step++);
    }
    // Thousandths of a change per second, inverted: milliseconds per change.
    state.counters["ms_per_change"] = benchmark::Counter(double(state.iterations()) * kChanges / 1000.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(AnnotationsFollowAxis)->Unit(benchmark::kMillisecond);

void AnnotationsFollowAxis_Baseline(benchmark::State& state)
{
    FollowBench bench;
    std::vector<IdleCustomer> customers(kCustomers);
    for (IdleCustomer& customer : customers)
        bench.Axis()->AddCustomer(&customer);
    int step = 0;
    for (auto _ : state) {
        for (int change = 0; change < kChanges; ++change)
            bench.Change(step++);
    }
    for (IdleCustomer& customer : customers)
        bench.Axis()->RemoveCustomer(&customer);
}
BENCHMARK(AnnotationsFollowAxis_Baseline)->Unit(benchmark::kMillisecond);

} // namespace
