// Four analog meters in a shown view for 5 s of the test clock, advanced a frame (16 ms) at a time
// with the events handed out after each: out of range their needles blink; the baseline is the same
// meters in range, each asked to repaint once a frame, as the blink's colour change asks. The counters
// give the paints per meter and frame, which stay at most 1 (and are 1 for the baseline). The second,
// informational line ":UserBound" is against what a person sees: the same meters repainted only when
// the blink toggles, every 250 ms, so that what the colour animation costs stays visible.
#include "bench/BenchGuiApplication.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikGUILib/CrossPlatform/meters/ZMeter.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int BlinkMeters = 4;
constexpr int BlinkFrameMs = 16;
constexpr int BlinkSpanMs = 5000;
constexpr int BlinkToggleMs = 250;

class CountingMeter : public ZMeter
{
public:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        ++mPaints;
        ZMeter::paint(painter, option, widget);
    }
    int mPaints = 0;
};

// repaintEveryMs: how often the meters are asked to repaint besides their own requests; 0 for never.
void RunBlink(benchmark::State& state, double value, int repaintEveryMs)
{
    BenchGuiApplication();
    TestClock clock;
    QGraphicsScene scene(0, 0, 800, 220);
    QGraphicsView view(&scene);
    view.resize(820, 240);
    std::vector<CountingMeter*> meters;
    for (int i = 0; i < BlinkMeters; ++i) {
        auto* meter = new CountingMeter;
        scene.addItem(meter);
        meter->setGeometry(QRectF(200 * i, 0, 200, 200));
        meter->SetRange(-150, 150);
        meter->SetValue(value);
        meters.push_back(meter);
    }
    view.show();
    QCoreApplication::processEvents();
    for (CountingMeter* meter : meters)
        meter->mPaints = 0;
    int frames = 0;
    for (auto _ : state) {
        for (int elapsed = 0; elapsed < BlinkSpanMs; elapsed += BlinkFrameMs) {
            clock.AdvanceMs(BlinkFrameMs);
            if (repaintEveryMs > 0 && (elapsed + BlinkFrameMs) / repaintEveryMs != elapsed / repaintEveryMs)
                for (CountingMeter* meter : meters)
                    meter->update();
            QCoreApplication::processEvents();
            ++frames;
        }
    }
    int paints = 0;
    for (CountingMeter* meter : meters)
        paints += meter->mPaints;
    state.counters["paints_per_meter_frame"] = double(paints) / (double(frames) * BlinkMeters);
}

void MeterBlink(benchmark::State& state)
{
    RunBlink(state, 400.0, 0);
}

void MeterBlink_Baseline(benchmark::State& state)
{
    RunBlink(state, 0.0, BlinkFrameMs);
}

void MeterBlink_BaselineUserBound(benchmark::State& state)
{
    RunBlink(state, 0.0, BlinkToggleMs);
}

BENCHMARK(MeterBlink)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MeterBlink_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MeterBlink_BaselineUserBound)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
