// Setting the content of a formula that is a 3 x 3 table of fractions and painting it; against laying
// out and painting the same characters as one plain QTextLayout.
#include "bench/BenchGuiApplication.h"

#include "_OrvikGUILib/CrossPlatform/widgets/mathml/QtMmlDocument.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <benchmark/benchmark.h>

namespace {

// Shared setup for both benchmarks. Members are initialised in declaration order, so mApplication
// comes first and the application exists before anything is laid out or painted; the reference
// does not own it.
struct MathMLBench
{
    MathMLBench()
    {
        mFormula = QStringLiteral("<math><mtable>");
        for (int row = 0; row < 3; ++row) {
            mFormula += QStringLiteral("<mtr>");
            for (int column = 0; column < 3; ++column) {
                const QString numerator = QStringLiteral("x%1").arg(row * 3 + column);
                const QString denominator = QString::number(row + column + 2);
                mFormula += QStringLiteral("<mtd><mfrac><mi>%1</mi><mn>%2</mn></mfrac></mtd>")
                                .arg(numerator, denominator);
                // Collects the visible text only: three characters a cell, 27 in all, beginning
                // x02x13x24.
                mCharacters += numerator + denominator;
            }
            mFormula += QStringLiteral("</mtr>");
        }
        mFormula += QStringLiteral("</mtable></math>");
        mImage.fill(Qt::white);
    }

    QApplication& mApplication = BenchGuiApplication();
    QString mFormula;
    QString mCharacters;
    QImage mImage { 400, 200, QImage::Format_ARGB32_Premultiplied };
};

void MathMLTable(benchmark::State& state)
{
    MathMLBench bench;
    for (auto _ : state) {
        // A new document each time, so that every iteration pays for parsing and layout as well as
        // painting.
        QtMmlDocument formula;
        if (!formula.SetContent(bench.mFormula)) {
            state.SkipWithError("the formula was refused");
            return;
        }
        // The painter ends with the iteration, which matters because an image can have only one
        // active painter. The image is not cleared in between.
        QPainter painter(&bench.mImage);
        formula.Paint(&painter, QPoint(1, 1));
        benchmark::DoNotOptimize(formula.Size());
    }
    state.counters["characters"] = bench.mCharacters.size();
}

void MathMLTable_Baseline(benchmark::State& state)
{
    MathMLBench bench;
    for (auto _ : state) {
        QTextLayout layout(bench.mCharacters);
        layout.beginLayout();
        // Lines can only be created between beginLayout and endLayout. Just one is made, as wide
        // as the image, so text that did not fit in 400 would not be drawn.
        QTextLine line = layout.createLine();
        line.setLineWidth(400);
        layout.endLayout();
        QPainter painter(&bench.mImage);
        layout.draw(&painter, QPointF(1, 1));
        benchmark::DoNotOptimize(line.naturalTextWidth());
    }
    state.counters["characters"] = bench.mCharacters.size();
}

} // namespace

BENCHMARK(MathMLTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(MathMLTable_Baseline)->Unit(benchmark::kMicrosecond);
