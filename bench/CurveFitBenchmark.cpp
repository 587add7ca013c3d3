// A curve fit as the curve-fit bundle runs it: the rows of a two-column source gathered on the main
// thread, the fit on the worker, the end handed back through the main thread's queue. The line's
// baseline reads the same rows into arrays and makes the normal sums, the solution and the pass for
// the mean squared error; the exponential's makes one pass of squared residuals at the true parameters
// over arrays (a minimiser makes hundreds of such passes). The live case appends one row per 10 ms of a
// recording for 10 s; each row ends an alignment pass that tells the fit of new data twice and of a selection
// update once; the fit of a pass ends before the next pass, as it would in the 10 ms between them. It counts
// the fits started per pass (at most one) and the main thread's time in the passes.
#include "tests/support/Waiting.h"
#include "tests/support/bundles/TableTestBundle2D.h"
#include "tests/support/data/TemporaryStaging.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ExponentialFunc.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/PolynomialFunc.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleCurveFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "bench/BenchApplication.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr int FitPoints = 100000;

// The application, the repository and the main thread's queue, made once.
struct FitWorld
{
    FitWorld()
    {
        BenchApplication();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mMainQueue.Attach(QThread::currentThread());
    }
    WinThreadWithMessageQueue mMainQueue;
};

FitWorld& World()
{
    static FitWorld world;
    return world;
}

// A source that counts the gatherings (each starts with a read of row 0).
class CountingSource : public TableTestBundle2D
{
public:
    int GetRawDataRange2D(int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y) override
    {
        if (first == 0)
            ++mGatherings;
        return TableTestBundle2D::GetRawDataRange2D(first, count, x, y);
    }
    int mGatherings = 0;
};

class CompletionCounter : public ZEventHandlerHost
{
public:
    explicit CompletionCounter(ZData::IDataBundle& bundle)
    {
        bundle.BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &CompletionCounter::OnChanged));
    }
    void OnChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs&) { ++mCompletions; }
    int mCompletions = 0;
};

QVector<ZCurveFitParameter> Parameters(const std::vector<double>& values, const std::vector<int>& locked)
{
    QVector<ZCurveFitParameter> records;
    for (double value : values) {
        ZCurveFitParameter record;
        record.mValue = value;
        records.append(record);
    }
    for (int index : locked)
        records[index].mLocked = true;
    return records;
}

double Exponential(double x)
{
    return 1.0 + 3.0 * std::exp(-0.8 * x);
}

void Fill(CountingSource& source, bool line)
{
    for (int i = 0; i < FitPoints; ++i) {
        const double x = i * 1e-4;
        source.Append(x, (line ? 2.0 + 3.0 * x : Exponential(x)) + (i % 2 ? 1e-3 : -1e-3));
    }
}

void TimeFits(benchmark::State& state, ZData::IDataCurveFitFunction& function,
    const QVector<ZCurveFitParameter>& start, bool line)
{
    World();
    CountingSource source;
    Fill(source, line);
    ZDataBundleCurveFit fit(nullptr);
    CompletionCounter counter(fit);
    fit.SetSourceBundle(&source);
    fit.SetFitFunction(&function);
    for (auto _ : state) {
        fit.SetParameters(start);
        const int before = counter.mCompletions;
        fit.StartFit();
        if (!WaitHandingOutEvents([&] { return counter.mCompletions > before; }, 60000)) {
            state.SkipWithError("the fit did not end");
            return;
        }
    }
    if (fit.GetFitStatus() > 3)
        state.SkipWithError("the fit failed");
}

void BM_CurveFitLine(benchmark::State& state)
{
    PolynomialFunc line;
    line.SetTermCount(2);
    TimeFits(state, line, Parameters({ 0.0, 0.0 }, {}), true);
}
BENCHMARK(BM_CurveFitLine)->Unit(benchmark::kMillisecond);

// What the line's fit does by plain means: the rows read from the same source into arrays, the normal
// sums and solution, and one pass for the mean squared error the fit reports.
void BM_CurveFitLine_Baseline(benchmark::State& state)
{
    CountingSource source;
    Fill(source, true);
    std::vector<double> x;
    std::vector<double> y;
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    for (auto _ : state) {
        x.clear();
        y.clear();
        int count = source.GetNumberOfRows();
        source.GetRawDataRange2D(0, count, xs, ys);
        for (int i = 0; i < count; ++i) {
            x.push_back(xs[i].GetValue());
            y.push_back(ys[i].GetValue());
        }
        double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
        for (size_t i = 0; i < x.size(); ++i) {
            sx += x[i];
            sy += y[i];
            sxx += x[i] * x[i];
            sxy += x[i] * y[i];
        }
        const double n = double(x.size());
        const double delta = n * sxx - sx * sx;
        const double slope = (n * sxy - sx * sy) / delta;
        const double intercept = (sy * sxx - sx * sxy) / delta;
        double ssr = 0.0;
        for (size_t i = 0; i < x.size(); ++i) {
            const double residual = intercept + slope * x[i] - y[i];
            ssr += residual * residual;
        }
        benchmark::DoNotOptimize(ssr / n);
    }
}
BENCHMARK(BM_CurveFitLine_Baseline)->Unit(benchmark::kMillisecond);

void BM_CurveFitExponential(benchmark::State& state)
{
    ExponentialFunc exponential;
    TimeFits(state, exponential, Parameters({ 0.0, 1.0, -0.2, 0.0, M_E }, { 3, 4 }), false);
}
BENCHMARK(BM_CurveFitExponential)->Unit(benchmark::kMillisecond);

void BM_CurveFitExponential_Baseline(benchmark::State& state)
{
    std::vector<double> x;
    std::vector<double> y;
    for (int i = 0; i < FitPoints; ++i) {
        x.push_back(i * 1e-4);
        y.push_back(Exponential(x.back()));
    }
    for (auto _ : state) {
        double ssr = 0.0;
        for (size_t i = 0; i < x.size(); ++i) {
            const double residual = y[i] - (1.0 + 3.0 * std::pow(M_E, -0.8 * x[i]));
            ssr += residual * residual;
        }
        benchmark::DoNotOptimize(ssr);
    }
}
BENCHMARK(BM_CurveFitExponential_Baseline)->Unit(benchmark::kMillisecond);

// 10 s at 100 Hz: each row is one alignment pass, then the event loop turns until the fit has ended.
void BM_CurveFitLiveRestarts(benchmark::State& state)
{
    World();
    const int passes = 1000;
    double restartsPerPass = 0.0;
    double mainMs = 0.0;
    for (auto _ : state) {
        CountingSource source;
        ZDataBundleCurveFit fit(nullptr);
        PolynomialFunc line;
        line.SetTermCount(2);
        fit.SetSourceBundle(&source);
        fit.SetFitFunction(&line);
        fit.SetParameters(Parameters({ 0.0, 0.0 }, {}));
        ZData::IDataBundle& sender = source;
        ZData::ZSelectionUpdatedEventArgs selection;
        mainMs = 0.0;
        for (int pass = 0; pass < passes; ++pass) {
            const auto start = std::chrono::steady_clock::now();
            const double t = pass * 0.01;
            source.Append(t, 2.0 + 3.0 * t);
            ZData::ZBundleDataChangedEventArgs changed(pass, pass, pass, 1, 1);
            source.BundleDataChanged.Raise(sender, changed);
            source.SelectionUpdated.Raise(sender, selection);
            source.BundleDataChanged.Raise(sender, changed);
            HandOutPostedEvents();
            mainMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                          .count();
            WaitHandingOutEvents([&] { return !fit.IsFitRunning(); });
        }
        state.SetIterationTime(mainMs / 1000.0);
        restartsPerPass = double(source.mGatherings) / passes;
    }
    // At most one restart a pass is an aim of the reference, measured again when missed.
    state.counters["restarts_per_pass"] = restartsPerPass;
    state.counters["main_per_data_second_ms"] = mainMs / 10.0;
}
BENCHMARK(BM_CurveFitLiveRestarts)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
} // namespace
