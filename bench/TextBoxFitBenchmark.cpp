// A page's text box of 5,000 characters fitting its font to the box: each resize (between two sizes)
// refits the text; against laying out the same text once in a QTextDocument at the fitted font and width.
#include "bench/BenchGuiApplication.h"

#include "CrossPlatform/pages/VNTextEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextFrame>

#include <benchmark/benchmark.h>

namespace {

constexpr int TextBoxCharacters = 5000;

QString TextBoxBenchText()
{
    const QString words = QStringLiteral("the cart speeds up as the track tilts further down the slope ");
    QString text;
    while (text.size() < TextBoxCharacters)
        text += words;
    text.truncate(TextBoxCharacters);
    return text;
}

struct TextBoxBench
{
    TextBoxBench()
    {
        mBox.resize(640, 480);
        mBox.SetPlainText(TextBoxBenchText());
        mBox.SetScaleToFit(true);
    }

    // The application comes before the box.
    QApplication& mApplication = BenchGuiApplication();
    VNTextEdit mBox;
};

void TextBoxFit(benchmark::State& state)
{
    TextBoxBench bench;
    bool wide = true;
    for (auto _ : state) {
        bench.mBox.resize(wide ? 700 : 640, wide ? 520 : 480);
        wide = !wide;
    }
    const int size = bench.mBox.mTextItem->GetTextFont().pixelSize();
    state.counters["fitted_px"] = size;
    if (size <= 1)
        state.SkipWithError("the text did not fit");
}

void TextBoxFit_Baseline(benchmark::State& state)
{
    TextBoxBench bench;
    QTextDocument document;
    QTextDocument* shown = bench.mBox.mTextItem->GetDocument();
    document.setDefaultFont(bench.mBox.mTextItem->GetTextFont());
    document.setDocumentMargin(shown->documentMargin());
    document.setTextWidth(shown->textWidth());
    document.setPlainText(TextBoxBenchText());
    for (auto _ : state) {
        document.markContentsDirty(0, document.characterCount());
        benchmark::DoNotOptimize(document.documentLayout()->frameBoundingRect(document.rootFrame()));
    }
}

} // namespace

BENCHMARK(TextBoxFit)->Unit(benchmark::kMillisecond);
BENCHMARK(TextBoxFit_Baseline)->Unit(benchmark::kMillisecond);
