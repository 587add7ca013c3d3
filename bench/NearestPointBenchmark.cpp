// The latency of the nearest-point finder from FindNearest to its event on the asking thread, for
// 10^5 and 10^6 rows held in memory, against a plain linear scan of the same rows on the calling
// thread, read in the same blocks of 10,000 rows without pauses. The asking thread waits for the answer
// in its event loop.
#include "bench/BenchMainQueue.h"
#include "tests/support/bundles/TableTestBundle2D.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZNearestDataPoint.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <limits>
#include <map>
#include <memory>

namespace {
constexpr int BlockRows = 10000;

TableTestBundle2D& Rows(int count)
{
    static std::map<int, std::unique_ptr<TableTestBundle2D>> bundles;
    std::unique_ptr<TableTestBundle2D>& bundle = bundles[count];
    if (!bundle) {
        bundle = std::make_unique<TableTestBundle2D>();
        for (int row = 0; row < count; ++row)
            bundle->Append(row * 0.01, (row % 1000) * 0.5);
    }
    return *bundle;
}

class AnswerCount : public ZEventHandlerHost
{
public:
    explicit AnswerCount(ZNearestDataPoint& finder)
    {
        finder.mNearestPointFound.AddHandler(ZTwoArgDelegate(this, &AnswerCount::OnFound));
    }
    int mAnswers = 0;
    int mRow = -1;

private:
    void OnFound(ZData::IDataBundle&, ZData::ZFindNearestPointEventArgs& args)
    {
        ++mAnswers;
        mRow = args.mRow;
    }
};

void NearestPoint(benchmark::State& state)
{
    BenchMainQueue();
    const int count = int(state.range(0));
    TableTestBundle2D& bundle = Rows(count);
    ZNearestDataPoint finder;
    finder.SetBundle(&bundle);
    AnswerCount answers(finder);
    // Wakes the waiting loop now and then, so that a missing answer ends at the deadline.
    QTimer guard;
    guard.start(1000);
    int step = 0;
    for (auto _ : state) {
        const int before = answers.mAnswers;
        finder.FindNearest((count - 1 - (++step % 7)) * 0.01, 100.0, 1.0, 1.0, false);
        const QDeadlineTimer deadline(30000);
        // Asleep in the event loop until the answer's event comes, as the window waits: a loop polling
        // the queue would take a core from the worker it waits for on a busy machine.
        while (answers.mAnswers == before && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (answers.mAnswers != before + 1)
            state.SkipWithError("no answer");
    }
    benchmark::DoNotOptimize(answers.mRow);
}
BENCHMARK(NearestPoint)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void NearestPoint_Baseline(benchmark::State& state)
{
    const int count = int(state.range(0));
    TableTestBundle2D& bundle = Rows(count);
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    int step = 0;
    for (auto _ : state) {
        const double x = (count - 1 - (++step % 7)) * 0.01;
        double best = std::numeric_limits<double>::max();
        int found = -1;
        for (int start = 0;; start += BlockRows) {
            int rows = BlockRows;
            if (bundle.GetRawDataRange2D(start, rows, xs, ys) != ZData::NoError)
                break;
            for (int i = 0; i < rows; ++i) {
                const double dx = x - xs[i].GetValue();
                const double dy = 100.0 - ys[i].GetValue();
                const double distance = dx * dx + dy * dy;
                if (best > distance) {
                    best = distance;
                    found = start + i;
                }
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(NearestPoint_Baseline)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
} // namespace
