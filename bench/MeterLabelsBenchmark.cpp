// The label layout of an analog meter for each of the four styles at radii of 50 to 800 pixels: the
// font starts from the radius and shrinks a pixel per pass while labels overlap or stick out. The
// baseline lays the same labels out once each, in one pass. The counters give the most passes and the
// longest single layout in milliseconds, which stays under 5.
#include "bench/BenchGuiApplication.h"

#include "_OrvikGUILib/CrossPlatform/meters/ZMeter.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxis.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxisRenderer.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<ZMeter>> LabelMeters()
{
    BenchGuiApplication();
    std::vector<std::unique_ptr<ZMeter>> meters;
    for (int style = 0; style < ZMeter::StyleCount; ++style) {
        for (int radius : { 50, 100, 200, 400, 800 }) {
            auto meter = std::make_unique<ZMeter>();
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(12);
            meter->setFont(font);
            meter->SetMeterStyle(style);
            meter->resize(2 * radius + 2, radius + 40);
            meter->SetRange(-1234.5, 6789.25);
            meters.push_back(std::move(meter));
        }
    }
    return meters;
}

void MeterLabels(benchmark::State& state)
{
    const auto meters = LabelMeters();
    int passes = 0;
    qint64 longestNs = 0;
    for (auto _ : state) {
        for (const auto& meter : meters) {
            QElapsedTimer clock;
            clock.start();
            meter->GetRenderer()->LayoutLabels();
            longestNs = std::max(longestNs, clock.nsecsElapsed());
            passes = std::max(passes, meter->GetRenderer()->GetLastLayoutPasses());
        }
    }
    state.counters["most_passes"] = passes;
    state.counters["longest_ms"] = double(longestNs) / 1e6;
}

void MeterLabels_Baseline(benchmark::State& state)
{
    const auto meters = LabelMeters();
    for (auto _ : state) {
        for (const auto& meter : meters) {
            ZPolarAxisRenderer* renderer = meter->GetRenderer();
            const ZPolarAxis::TickInfo info = meter->GetAxis()->GetTickInfo();
            renderer->ClearLabelRects();
            for (int i = 0; i <= info.mMajorCount; ++i)
                renderer->AddLabel(info.mFirstTick + i * info.mDivisionSize);
        }
    }
}

BENCHMARK(MeterLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(MeterLabels_Baseline)->Unit(benchmark::kMillisecond);
} // namespace
