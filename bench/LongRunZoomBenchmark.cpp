// A wheel zoom and a drag of a box on a line graph of the 36,235,750 rows of a recorded 440 Hz tone at
// 20 kHz (a 30-minute lesson), its box showing the statistics read-outs, as a person zooms and drags
// after the Stop; the drag also on a run of 10^7 rows. Each wheel notch is sent to the view's viewport
// at the plot's middle; the pointer comes to the box's middle, then each drag step moves it 10 pixels
// with the button held inside the box. Of the worst step: "first_ms" from the input to the end of the
// view's first paint, "whole_ms" to the end of its last paint before a second without one,
// "figures_ms" (drag) to the moment the box's figures are those of its new rows (the mean against a
// closed form over the boxed rows), "paints" the paints after one input; "heap_mb" the peak heap growth
// over the steps and "rss_mb" the peak resident memory of the process meanwhile, "after_figures_ms"
// (drag) the longest painting after a step's figures came, "stall_ms" (drag) the longest a 5 ms timer
// of the main thread waited during the steps. The times' aims are the reference's checks: a zoom step
// drawn whole within 200 ms, a drag step's box, its figures and its last paint within 200 ms, nothing
// painted 200 ms after the figures and the main thread never 100 ms away. What must always hold ends
// the benchmark with an error, which fails its program: a zoom step that computes the box's figures
// again, a drag step without new figures, the mean's read-out gone. The time line is the zoom's
// whole_ms; its baseline reduces the shown rows to the lowest and highest value of each pixel column
// plainly.
#include "bench/HeapPeak.h"
#include "bench/SelectionGraphBench.h"

#include "_OrvikGUILib/CrossPlatform/renderers/ZSingleValueRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// After the items it sends events through.
#include "tests/support/ui/SceneMouse.h"

namespace {

constexpr int LessonRows = 36235750;
constexpr double Period = 1.0 / 20000;
constexpr int FiguresWaitMs = 60000;
// The view counts as drawn once it stays unpainted this long.
constexpr int QuietMs = 1000;
constexpr int SettleBoundMs = 20000;
constexpr int ButtonsFadedMs = 3000;
constexpr int Steps = 4;
constexpr int DragStepPixels = 10;

double Tone(qint64 row)
{
    return 0.5 * std::sin(2 * M_PI * 440.0 * double(row) * Period);
}

SelectionGraphBench& Graph(int rows)
{
    // Left to the process's end, as the other graph benchmarks do; one run at a time for the memory.
    static std::map<int, SelectionGraphBench*> graphs;
    auto found = graphs.find(rows);
    if (found == graphs.end()) {
        for (auto& graph : graphs)
            delete graph.second;
        graphs.clear();
        found = graphs
                    .emplace(rows,
                        new SelectionGraphBench(
                            rows, [](int row) { return Tone(row); }, Period, false, true))
                    .first;
    }
    return *found->second;
}

// The kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM"); -1 where there is none.
double StatusKilobytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::stod(line.substr(key.size() + 1));
    }
    return -1;
}

// Starts the process's resident peak anew, where the kernel allows it.
void ResetResidentPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The paints of a widget after an input, and what a person reads meanwhile: polled every 2 ms, whether
// the step's figures are in and whether the read-out of the mean is shown.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget* widget)
        : mWidget(widget)
    {
        mClock.start();
        widget->installEventFilter(this);
    }
    ~PaintWatch() override { mWidget->removeEventFilter(this); }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    struct Step
    {
        double mFirstMs = -1; // to the end of the first paint
        double mWholeMs = -1; // to the end of the last paint
        double mFiguresMs = -1; // to the first poll that found the figures in
        int mPaints = 0;
        bool mQuiet = false; // no paint for quietMs at the end
        bool mMeanAlwaysShown = true;
    };
    // The input, then the event loop until the widget stays unpainted for quietMs (within the bound).
    Step Watch(const std::function<void()>& input, int quietMs = QuietMs,
        const std::function<bool()>& figuresIn = nullptr, const std::function<bool()>& meanShown = nullptr)
    {
        mPaints = 0;
        mFirstEnd = -1;
        const double started = Now();
        mLastEnd = started;
        Step step;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (figuresIn && step.mFiguresMs < 0 && figuresIn())
                step.mFiguresMs = Now() - started;
            if (meanShown && !meanShown())
                step.mMeanAlwaysShown = false;
        });
        poll.start(2);
        input();
        while (Now() - started < SettleBoundMs
            && (Now() - mLastEnd < quietMs || (figuresIn && step.mFiguresMs < 0))) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents();
        }
        step.mPaints = mPaints;
        step.mFirstMs = mFirstEnd < 0 ? -1 : mFirstEnd - started;
        step.mWholeMs = mPaints > 0 ? mLastEnd - started : 0;
        step.mQuiet = Now() - mLastEnd >= quietMs;
        return step;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != mWidget || event->type() != QEvent::Paint)
            return false;
        // The paint itself, so that its end is known.
        mWidget->removeEventFilter(this);
        QCoreApplication::sendEvent(mWidget, event);
        mWidget->installEventFilter(this);
        ++mPaints;
        mLastEnd = Now();
        if (mFirstEnd < 0)
            mFirstEnd = mLastEnd;
        return true;
    }

private:
    double Now() const { return mClock.nsecsElapsed() / 1e6; }

    QWidget* mWidget;
    QElapsedTimer mClock;
    int mPaints = 0;
    double mFirstEnd = -1;
    double mLastEnd = 0;
};

// The worst of the steps, and which aims they missed.
struct Figures
{
    double mFirstMs = 0, mWholeMs = 0, mFiguresMs = 0, mAfterFiguresMs = 0, mPaints = 0, mStallMs = 0;
    QStringList mMissed;
    void Take(const PaintWatch::Step& step)
    {
        mFirstMs = std::max(mFirstMs, step.mFirstMs);
        mWholeMs = std::max(mWholeMs, step.mWholeMs);
        mFiguresMs = std::max(mFiguresMs, step.mFiguresMs);
        if (step.mFiguresMs >= 0)
            mAfterFiguresMs = std::max(mAfterFiguresMs, step.mWholeMs - step.mFiguresMs);
        mPaints = std::max(mPaints, double(step.mPaints));
        if (step.mPaints < 1)
            mMissed << QStringLiteral("a step drew nothing");
        if (!step.mQuiet)
            mMissed << QStringLiteral("painting went on past the bound");
        if (!step.mMeanAlwaysShown)
            mMissed << QStringLiteral("the mean's read-out vanished");
    }
};

ZSingleValueRenderer* MeanReadOut(SelectionGraphBench& graph)
{
    return graph.mRenderer->GetStatisticsOverlay(false, ZTwoDimensionDataRender::StatisticMean);
}

bool MeanShown(SelectionGraphBench& graph)
{
    ZSingleValueRenderer* mean = MeanReadOut(graph);
    return mean && mean->isVisible() && !mean->GetDisplayText().isEmpty();
}

bool FiguresComplete(SelectionGraphBench& graph)
{
    const ZStatisticsRecord record = graph.mBundle->GetInputStatistics(1);
    return record.mComplete && !std::isnan(graph.Statistic(ZDataStatistics::Count));
}

// The mean of the tone over the rows whose time lies in the box's range, in closed form: the sum of
// sin(w k) for k = a .. b is sin((b - a + 1) w / 2) sin((a + b) w / 2) / sin(w / 2).
double BoxedMean(SelectionGraphBench& graph)
{
    const qint64 first = std::max<qint64>(0, qint64(std::ceil(graph.mTool->GetXMinimum() / Period - 1e-6)));
    const qint64 last
        = std::min<qint64>(graph.mRows - 1, qint64(std::floor(graph.mTool->GetXMaximum() / Period + 1e-6)));
    if (last < first)
        return std::nan("");
    const double w = 2 * M_PI * 440.0 * Period;
    const double n = double(last - first + 1);
    const double sum = std::sin(n * w / 2) * std::sin(double(first + last) * w / 2) / std::sin(w / 2);
    return 0.5 * sum / n;
}

// The long run drawn, a box made by Select over it with the statistics shown and their figures in.
bool Prepare(SelectionGraphBench& graph, benchmark::State& state)
{
    if (!graph.mRenderer || !graph.mBundle) {
        state.SkipWithError("the graph did not come up");
        return false;
    }
    if (!graph.mTool) {
        graph.Select();
        graph.ShowStatistics();
    }
    if (!graph.IsMade()) {
        state.SkipWithError("Select made no box");
        return false;
    }
    if (!SelectionGraphBench::Settle(
            [&] { return FiguresComplete(graph) && MeanShown(graph); }, FiguresWaitMs)) {
        state.SkipWithError("the box's figures did not come");
        return false;
    }
    // The box's buttons fade out a while after they were shown.
    const auto buttonsShown = [&graph] {
        const QList<QGraphicsItem*> items = graph.mScene.items();
        return std::any_of(items.begin(), items.end(), [](QGraphicsItem* item) {
            return item->isVisible() && dynamic_cast<ZToolFloatingButtonItem*>(item);
        });
    };
    SelectionGraphBench::Settle([&] { return !buttonsShown(); }, ButtonsFadedMs * 3);
    PaintWatch settle(graph.mView.viewport());
    settle.Watch([] {});
    if (buttonsShown()) {
        state.SkipWithError("the box's buttons did not fade");
        return false;
    }
    return true;
}

// What must always hold and did not, as the benchmark's error (kept until the program ends: the library keeps
// the text).
void SkipWithFailures(benchmark::State& state, const Figures& figures)
{
    static std::string message;
    message = figures.mMissed.join(QStringLiteral("; ")).toStdString();
    state.SkipWithError(message.c_str());
}

void Report(benchmark::State& state, const char* name, const Figures& figures, int64_t heapBefore)
{
    // Also on stderr: a benchmark that ends with an error shows no counters.
    const double heap = HeapPeak::Since(heapBefore);
    const double rss = StatusKilobytes("VmHWM") / 1024.0;
    qInfo().nospace() << name << ": first " << figures.mFirstMs << " ms, whole " << figures.mWholeMs
                      << " ms, figures " << figures.mFiguresMs << " ms, paints " << figures.mPaints
                      << ", heap " << heap / 1048576.0 << " MB, resident " << rss << " MB";
    state.counters["first_ms"] = figures.mFirstMs;
    state.counters["whole_ms"] = figures.mWholeMs;
    if (figures.mFiguresMs > 0) {
        state.counters["figures_ms"] = figures.mFiguresMs;
        state.counters["after_figures_ms"] = figures.mAfterFiguresMs;
    }
    state.counters["paints"] = figures.mPaints;
    if (figures.mStallMs > 0)
        state.counters["stall_ms"] = figures.mStallMs;
    state.counters["heap_mb"] = heap < 0 ? -1 : heap / 1048576.0;
    state.counters["rss_mb"] = rss;
}

void LongRunZoom(benchmark::State& state)
{
    SelectionGraphBench& graph = Graph(LessonRows);
    if (!Prepare(graph, state))
        return;
    QWidget* viewport = graph.mView.viewport();
    const QPointF middle = graph.mPlotArea->GetDataArea()->sceneBoundingRect().center();
    const QPoint at = graph.mView.mapFromScene(middle);
    Figures figures;
    ResetResidentPeak();
    const int64_t heapBefore = HeapPeak::Reset();
    bool kept = true;
    for (auto _ : state) {
        PaintWatch watch(viewport);
        for (int step = 0; step < Steps; ++step) {
            // In twice, then out again, so that every run of the benchmark zooms alike.
            const int notch = step < Steps / 2 ? 120 : -120;
            const PaintWatch::Step done = watch.Watch(
                [&] {
                    QWheelEvent wheel(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(),
                        QPoint(0, notch), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                    QApplication::sendEvent(viewport, &wheel);
                },
                QuietMs, nullptr,
                [&] { return MeanShown(graph) && (kept = kept && FiguresComplete(graph)); });
            figures.Take(done);
        }
        state.SetIterationTime(figures.mWholeMs / 1e3);
    }
    if (!kept)
        figures.mMissed << QStringLiteral("a zoom step computed the box's figures again");
    Report(state, "LongRunZoom", figures, heapBefore);
    if (!figures.mMissed.isEmpty())
        SkipWithFailures(state, figures);
}
BENCHMARK(LongRunZoom)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Steps of a press inside the box by 10 pixels, as a person drags it along the run: the box and the
// line are drawn at once; the selected stretch and the figures of the new rows follow from their passes
// over the boxed rows, and with them the last paint. The pointer comes to the box first, as a person's
// does, and the graph answers its hover (the nearest row's marker) before the press.
void LongRunBoxDrag(benchmark::State& state)
{
    SelectionGraphBench& graph = Graph(int(state.range(0)));
    if (!Prepare(graph, state))
        return;
    ZSmartToolBox* box = graph.Box();
    QWidget* viewport = graph.mView.viewport();
    Figures figures;
    ResetResidentPeak();
    const int64_t heapBefore = HeapPeak::Reset();
    // The main thread's answers during the steps: a timer that should fire every 5 ms.
    QElapsedTimer sinceTick;
    double longestTick = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestTick = std::max(longestTick, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    for (auto _ : state) {
        SceneMouse mouse(graph.mScene);
        QPointF grip = box->mapToScene(box->boundingRect().center());
        PaintWatch watch(viewport);
        watch.Watch([&] {
            const QPoint at = graph.mView.mapFromScene(grip);
            QMouseEvent arrive(QEvent::MouseMove, QPointF(at), QPointF(viewport->mapToGlobal(at)),
                Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &arrive);
        });
        mouse.Press(grip);
        for (int step = 0; step < Steps; ++step) {
            grip += QPointF(step % 2 ? -DragStepPixels : DragStepPixels, 0);
            longestTick = 0;
            sinceTick.start();
            tick.start(5);
            const PaintWatch::Step done = watch.Watch([&] { mouse.Move(grip); }, QuietMs,
                [&] {
                    return FiguresComplete(graph)
                        && std::fabs(graph.Statistic(ZDataStatistics::Mean) - BoxedMean(graph)) < 1e-9;
                },
                [&] { return MeanShown(graph); });
            tick.stop();
            figures.mStallMs = std::max(figures.mStallMs, longestTick);
            figures.Take(done);
            if (done.mFiguresMs < 0)
                figures.mMissed << QStringLiteral("a drag step brought no new figures");
        }
        mouse.Release(grip);
        figures.Take(watch.Watch([] {}, QuietMs, nullptr, [&] { return MeanShown(graph); }));
        state.SetIterationTime(figures.mWholeMs / 1e3);
    }
    Report(state, "LongRunBoxDrag", figures, heapBefore);
    if (!figures.mMissed.isEmpty())
        SkipWithFailures(state, figures);
}
BENCHMARK(LongRunBoxDrag)
    ->Arg(LessonRows)
    ->Arg(10000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The rows a zoom step shows (most of the run), reduced plainly to each pixel column's lowest and
// highest value, as a drawing of the zoomed view must at least do.
void LongRunZoom_Baseline(benchmark::State& state)
{
    constexpr int Columns = 1000;
    std::vector<double> ys(static_cast<size_t>(LessonRows));
    for (qint64 row = 0; row < LessonRows; ++row)
        ys[size_t(row)] = Tone(row);
    const qint64 first = qint64(LessonRows * 0.05);
    const qint64 last = qint64(LessonRows * 0.95);
    std::vector<double> low(Columns), high(Columns);
    // One iteration as the benchmark's, timed by the median of passes.
    constexpr int Passes = 5;
    for (auto _ : state) {
        std::vector<double> passMs;
        for (int pass = 0; pass < Passes; ++pass) {
            QElapsedTimer timer;
            timer.start();
            std::fill(low.begin(), low.end(), HUGE_VAL);
            std::fill(high.begin(), high.end(), -HUGE_VAL);
            const double perColumn = double(last - first + 1) / Columns;
            for (qint64 row = first; row <= last; ++row) {
                const size_t column = std::min(size_t(Columns - 1), size_t(double(row - first) / perColumn));
                low[column] = std::min(low[column], ys[size_t(row)]);
                high[column] = std::max(high[column], ys[size_t(row)]);
            }
            benchmark::DoNotOptimize(low.data());
            benchmark::DoNotOptimize(high.data());
            passMs.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::nth_element(passMs.begin(), passMs.begin() + Passes / 2, passMs.end());
        state.SetIterationTime(passMs[Passes / 2] / 1e3);
    }
}
BENCHMARK(LongRunZoom_Baseline)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
