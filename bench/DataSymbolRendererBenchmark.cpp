// A thousand data-symbol renderers of twenty distinct symbols, as a legend, a data tree and the
// selectors make them: with a cold drawing cache (twenty drawings generated) and a warm one (none),
// against loading as many SVG renderers from bytes, the least any renderer must do.
#include "bench/BenchGuiApplication.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZDataSymbolRenderer.h"

#include <QSvgRenderer>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Measures what the drawing cache saves when many renderers share few symbols. MakeRenderers is
// the common work; the cold benchmark empties the cache in each round, the warm one fills it
// before the timing, and both report how far GeneratedDrawingCount rose per round. Cache and
// counter are reached through static functions and outlast a benchmark, so both set the cache
// themselves and count by difference.
constexpr int RendererCount = 1000;
constexpr int DistinctSymbols = 20;

std::vector<ZDataSymbol> Symbols()
{
    std::vector<ZDataSymbol> symbols;
    for (int i = 0; i < DistinctSymbols; ++i) {
        ZDataSymbol symbol;
        // Shapes repeat once i reaches ShapeCount, but the third argument keeps the symbols
        // distinct: it is 0xFF000000 for i = 0 and 0xFFBED1E4 for i = 19, with no carry into the
        // top byte.
        symbol.Set(i % ZDataSymbol::ShapeCount, 7, 0xFF000000u | uint32_t(i * 0x0A0B0C));
        symbols.push_back(symbol);
    }
    return symbols;
}

// Each symbol comes up 50 times per call (1000 / 20). A renderer lives for one pass of the loop,
// so later ones can gain only from what the cache keeps.
void MakeRenderers(const std::vector<ZDataSymbol>& symbols)
{
    for (int i = 0; i < RendererCount; ++i) {
        ZDataSymbolRenderer renderer(symbols[size_t(i % DistinctSymbols)]);
        benchmark::DoNotOptimize(renderer.GetRenderer());
    }
}

void DataSymbolRenderersCold(benchmark::State& state)
{
    BenchGuiApplication();
    const std::vector<ZDataSymbol> symbols = Symbols();
    const int before = ZDataSymbolRenderer::GeneratedDrawingCount();
    for (auto _ : state) {
        ZDataSymbolRenderer::ClearDrawingCache();
        MakeRenderers(symbols);
    }
    state.counters["generated_per_round"]
        = double(ZDataSymbolRenderer::GeneratedDrawingCount() - before) / double(state.iterations());
}

void DataSymbolRenderersWarm(benchmark::State& state)
{
    BenchGuiApplication();
    const std::vector<ZDataSymbol> symbols = Symbols();
    ZDataSymbolRenderer::ClearDrawingCache();
    MakeRenderers(symbols);
    // Taken after the filling round, so that the drawings made there do not count.
    const int before = ZDataSymbolRenderer::GeneratedDrawingCount();
    for (auto _ : state)
        MakeRenderers(symbols);
    const int generated = ZDataSymbolRenderer::GeneratedDrawingCount() - before;
    state.counters["generated_per_round"] = double(generated) / double(state.iterations());
    if (generated != 0)
        state.SkipWithError("a warm cache generated drawings");
}

// The drawings are fetched before the loop, so the timing holds QSvgRenderer's loading and not
// their generation; one load therefore serves both baselines.
void LoadSvgRenderers(benchmark::State& state)
{
    BenchGuiApplication();
    std::vector<QByteArray> drawings;
    for (const ZDataSymbol& symbol : Symbols())
        drawings.push_back(ZDataSymbolRenderer::DrawingOf(symbol));
    for (auto _ : state) {
        for (int i = 0; i < RendererCount; ++i) {
            QSvgRenderer renderer(drawings[size_t(i % DistinctSymbols)]);
            benchmark::DoNotOptimize(renderer.isValid());
        }
    }
}

void DataSymbolRenderersCold_Baseline(benchmark::State& state)
{
    LoadSvgRenderers(state);
}

void DataSymbolRenderersWarm_Baseline(benchmark::State& state)
{
    LoadSvgRenderers(state);
}

} // namespace

BENCHMARK(DataSymbolRenderersCold)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSymbolRenderersCold_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSymbolRenderersWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSymbolRenderersWarm_Baseline)->Unit(benchmark::kMillisecond);
