// Opening a graph: a render set of 20 runs loads from its saved element (inputs, one renderer per run
// with its bundle and appearance) and paints every renderer once into a 400 x 300 image, against a
// render set making the same 20 renderers from the measurement directly and painting them. A first
// paint outside the timing draws the symbol pictures, so that both find them made.
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/TestPlotArea.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "bench/BenchGuiApplication.h"

#include <QDomDocument>
#include <QDomElement>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int OpenRunCount = 20;
constexpr int OpenSamples = 200;

// A repository with one measurement of 20 recorded runs, kept for the whole program.
ZDataToken OpenMeasurement()
{
    static const ZDataToken token = [] {
        BenchGuiApplication();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        auto* measurement = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(measurement);
        for (int run = 1; run <= OpenRunCount; ++run) {
            ZDataSet* dataSet = measurement->Add(run, 1);
            for (int sample = 0; sample < OpenSamples; ++sample)
                dataSet->AppendValue(ZDataValue::MakeSet(sample * 0.05),
                    ZDataValue::MakeSet(run + 0.01 * sample), ZDataSet::EditPolicy::Forced);
        }
        ZDataToken made;
        made.SetEUID(measurement->GetEUID());
        made.SetDataSourceType(1007);
        return made;
    }();
    return token;
}

void PaintAll(const ZRenderSet& renderSet, QImage& image)
{
    QPainter painter(&image);
    for (ZTwoDimensionDataRender* renderer : renderSet.GetRenderers())
        renderer->paint(&painter, nullptr, nullptr);
}

// The saved element of a render set showing every run.
QDomDocument SavedRenderSet(TestPlotArea& plotArea, QImage& image)
{
    ZRenderSet renderSet(&plotArea, nullptr);
    renderSet.AddInput(OpenMeasurement(), true, false);
    PaintAll(renderSet, image);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("ZPlotAreaRenderSet"));
    document.appendChild(element);
    renderSet.Save(element);
    return document;
}

// Each pass makes a render set, fills it by `fill` and paints it; the render set goes outside the timing.
template <typename Fill> void OpenAndPaint(benchmark::State& state, TestPlotArea& plotArea, Fill fill)
{
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto renderSet = std::make_unique<ZRenderSet>(&plotArea, nullptr);
        fill(*renderSet);
        PaintAll(*renderSet, image);
        state.PauseTiming();
        const bool complete = renderSet->GetRenderers().size() == OpenRunCount;
        renderSet.reset();
        state.ResumeTiming();
        if (!complete) {
            state.SkipWithError("not every renderer was made");
            break;
        }
    }
}

void RenderSetOpen(benchmark::State& state)
{
    TestPlotArea plotArea;
    plotArea.mBehavior = 2;
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    const QDomDocument document = SavedRenderSet(plotArea, image);
    OpenAndPaint(state, plotArea, [&](ZRenderSet& renderSet) { renderSet.Load(document.documentElement()); });
}

void RenderSetOpen_Baseline(benchmark::State& state)
{
    TestPlotArea plotArea;
    plotArea.mBehavior = 2;
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    SavedRenderSet(plotArea, image);
    OpenAndPaint(
        state, plotArea, [](ZRenderSet& renderSet) { renderSet.AddInput(OpenMeasurement(), true, false); });
}
} // namespace

BENCHMARK(RenderSetOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderSetOpen_Baseline)->Unit(benchmark::kMillisecond);
