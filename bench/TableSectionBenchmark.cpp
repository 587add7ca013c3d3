// Painting a long table section only where it shows, and resizing its rows one by one through the
// prefix sums of the heights; each against a baseline of like work.
#include "bench/BenchGuiApplication.h"

#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A section whose rows can be scrolled from outside.
class BenchSection : public ZTableSection
{
public:
    BenchSection()
        : ZTableSection(nullptr, false, false)
    {
    }
    void ScrollToRow(int row) { SetOrigin(QPointF(0, -row * GetRowHeight(0))); }
};

void PaintSection(benchmark::State& state, int rows, int topRow)
{
    BenchGuiApplication();
    BenchSection section;
    section.resize(1280, 800);
    section.AppendColumns(8);
    section.AppendRows(rows);
    for (int r = topRow; r < topRow + 40 && r < rows; ++r) {
        for (int c = 0; c < 8; ++c)
            section.SetCellText(r, c, QString::number(r * 0.25 + c));
    }
    section.ScrollToRow(topRow);
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionGraphicsItem option;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        section.paint(&painter, &option, nullptr);
    }
}

void TableSectionPaint(benchmark::State& state)
{
    PaintSection(state, 1000000, int(state.range(0)));
}
BENCHMARK(TableSectionPaint)->Arg(0)->Arg(100000)->Arg(999960)->Unit(benchmark::kMillisecond);

void TableSectionPaint_Baseline(benchmark::State& state)
{
    PaintSection(state, 1000, 0);
}
// The same thousand-row section for each place in the long one.
BENCHMARK(TableSectionPaint_Baseline)->Arg(0)->Arg(100000)->Arg(999960)->Unit(benchmark::kMillisecond);

constexpr int ResizedRows = 50000;

void TableSectionResizeRows(benchmark::State& state)
{
    BenchGuiApplication();
    BenchSection section;
    section.AppendColumns(4);
    section.AppendRows(ResizedRows);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int r = 0; r < ResizedRows; ++r)
            section.SetRowHeight(r, 10 + (r + round) % 30, false);
        benchmark::DoNotOptimize(section.GetGridRect());
    }
}
BENCHMARK(TableSectionResizeRows)->Unit(benchmark::kMillisecond);

void TableSectionResizeRows_Baseline(benchmark::State& state)
{
    std::vector<double> heights(ResizedRows, 25.0);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int r = 0; r < ResizedRows; ++r)
            heights[size_t(r)] = 10 + (r + round) % 30;
        benchmark::DoNotOptimize(heights.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(TableSectionResizeRows_Baseline)->Unit(benchmark::kMillisecond);

} // namespace
