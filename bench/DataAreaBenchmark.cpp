// One repaint of a 1000 x 600 data area whose axes report 100 majors with 20 minor divisions each,
// against two drawLines calls of the same precomputed lines. The grid is built once; the counter
// "recomputations" holds how often the axes were asked for their grid during 100 unchanged paints.
#include "bench/BenchGuiApplication.h"
#include "tests/support/plot/FakeDataAreaOwner.h"
#include "tests/support/plot/FakeLinearAxisOwner.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <benchmark/benchmark.h>

namespace {

// An axis over 0 .. 10 whose grid is the densest a data area accepts, counting the queries.
class DenseGridAxis : public ZLinearAxis
{
public:
    using ZLinearAxis::ZLinearAxis;
    void GetGridInfo(int& minorCount, int& majorCount, double& firstMajor, double& majorSize,
        double& threePixelSpan, int& decimals) override
    {
        ++mQueries;
        minorCount = 20;
        majorCount = 100;
        // The majors lie at 0.05, 0.15 and so on up to 0.05 + 99 * 0.1 = 9.95, so all 100 fall
        // inside the 0 .. 10 range set in MakeAxis.
        firstMajor = 0.05;
        majorSize = 0.1;
        threePixelSpan = 1e-6;
        decimals = 2;
    }
    int mQueries = 0;
};

struct DataAreaBench
{
    // Both axes exist before the data area, because the owner is handed the vertical one as its
    // reference first. The gridlines are refreshed last, when geometry and both axes are set, so
    // the benchmarks start with a built grid.
    DataAreaBench()
    {
        mHorizontal = MakeAxis(true, QRectF(0, 620, 1000, 30));
        mVertical = MakeAxis(false, QRectF(1020, 0, 60, 600));
        mOwner.mReference = mVertical;
        mDataArea = new ZDataArea(&mOwner, nullptr);
        mScene.addItem(mDataArea);
        mDataArea->setGeometry(QRectF(0, 0, 1000, 600));
        mDataArea->SetHorizontalAxis(mHorizontal);
        mDataArea->SetVerticalAxis(mVertical);
        mDataArea->RefreshGridlines();
    }
    // The scene owns the axis once it is added, so the returned pointer must not be deleted.
    // Notifications are enabled only after geometry and range are in place.
    DenseGridAxis* MakeAxis(bool horizontal, const QRectF& geometry)
    {
        auto* axis = new DenseGridAxis(nullptr, nullptr, &mAxisOwner, horizontal, true);
        mScene.addItem(axis);
        axis->setGeometry(geometry);
        axis->SetRange(0, 10);
        axis->SetNotificationsSuspended(false);
        return axis;
    }

    // The application comes before the scene.
    QApplication& mApplication = BenchGuiApplication();
    // Members are destroyed in reverse order: the scene goes first and deletes the axes and the
    // data area while both owners still exist. Keep the owners declared above the scene.
    FakeLinearAxisOwner mAxisOwner;
    FakeDataAreaOwner mOwner;
    QGraphicsScene mScene;
    DenseGridAxis* mHorizontal = nullptr;
    DenseGridAxis* mVertical = nullptr;
    ZDataArea* mDataArea = nullptr;
    QImage mImage = QImage(1000, 600, QImage::Format_ARGB32_Premultiplied);
};

void DataAreaRepaint(benchmark::State& state)
{
    DataAreaBench bench;
    QStyleOptionGraphicsItem option;
    // Taken after construction, so the queries made while building the grid are left out. If each
    // paint asked both axes once, the counter would show 200; a reused grid gives 0.
    const int queries = bench.mHorizontal->mQueries + bench.mVertical->mQueries;
    for (int i = 0; i < 100; ++i) {
        QPainter painter(&bench.mImage);
        bench.mDataArea->paint(&painter, &option, nullptr);
    }
    state.counters["recomputations"] = bench.mHorizontal->mQueries + bench.mVertical->mQueries - queries;
    for (auto _ : state) {
        // The painter is made inside the timed loop here and in the baseline, so its setup cost
        // weighs on both alike.
        QPainter painter(&bench.mImage);
        bench.mDataArea->paint(&painter, &option, nullptr);
    }
    state.counters["lines"]
        = bench.mDataArea->MajorGridLines().size() + bench.mDataArea->MinorGridLines().size();
}

void DataAreaRepaint_Baseline(benchmark::State& state)
{
    DataAreaBench bench;
    const QVector<QLineF> majors = bench.mDataArea->MajorGridLines();
    const QVector<QLineF> minors = bench.mDataArea->MinorGridLines();
    // Width 0 makes a cosmetic pen, one pixel wide under any transform.
    const QPen minorPen(QColor(240, 240, 240), 0);
    const QPen majorPen(QColor(192, 192, 192), 0);
    for (auto _ : state) {
        QPainter painter(&bench.mImage);
        // Minors go first so that majors cover them where they cross.
        painter.setPen(minorPen);
        painter.drawLines(minors);
        painter.setPen(majorPen);
        painter.drawLines(majors);
    }
}

} // namespace

BENCHMARK(DataAreaRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(DataAreaRepaint_Baseline)->Unit(benchmark::kMicrosecond);
