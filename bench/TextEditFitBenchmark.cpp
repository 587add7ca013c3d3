// Typing in a scale-to-fit text edit of 2,000 characters that fits between 8 and 48 points: each key
// (a letter, then a Backspace) refits the text and the editor paints itself; against laying out the
// same text once in a QTextDocument at the fitted size and width.
#include "bench/BenchGuiApplication.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QTextDocument>
#include <QTextFrame>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int FitCharacters = 2000;
constexpr double FitSmallest = 8;
constexpr double FitLargest = 48;

QString FitBenchText()
{
    const QString words = QStringLiteral("the voltage across the resistor rises with the current ");
    QString text;
    // The phrase is 55 characters long, so 37 copies make 2,035 and the cut below leaves exactly
    // 2,000, ending inside a word.
    while (text.size() < FitCharacters)
        text += words;
    text.truncate(FitCharacters);
    return text;
}

struct FitBench
{
    FitBench()
    {
        QFont font(QStringLiteral("Sans"));
        font.setPointSize(12);
        mEdit.setFont(font);
        mEdit.resize(640, 480);
        mEdit.setPlainText(FitBenchText());
        mEdit.show();
        mEdit.SetScaleToFit(true);
        // With the cursor at the end, each letter is appended and the next Backspace takes that
        // same letter off, so the text does not grow with the number of iterations.
        mEdit.moveCursor(QTextCursor::End);
        mImage = QImage(mEdit.size(), QImage::Format_ARGB32_Premultiplied);
    }
    // A font sized in pixels reports -1 as its point size, so it fails this check too.
    bool FitsBetweenTheBounds() const
    {
        const double size = mEdit.font().pointSizeF();
        return size >= FitSmallest && size <= FitLargest;
    }

    // The application comes before the editor.
    QApplication& mApplication = BenchGuiApplication();
    ZTextEdit mEdit { nullptr, false };
    QImage mImage;
};

void TextEditFit(benchmark::State& state)
{
    FitBench bench;
    if (!bench.FitsBetweenTheBounds()) {
        state.SkipWithError("the text does not fit between 8 and 48 points");
        return;
    }
    bool typing = true;
    double longest = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        QKeyEvent key(QEvent::KeyPress, typing ? Qt::Key_A : Qt::Key_Backspace, Qt::NoModifier,
            typing ? QStringLiteral("a") : QString());
        // sendEvent returns only after the editor has handled the key, so the painting below comes
        // after it.
        QCoreApplication::sendEvent(&bench.mEdit, &key);
        bench.mEdit.render(&bench.mImage);
        typing = !typing;
        // The benchmark's own time is a mean over the iterations; this maximum keeps a single slow
        // key visible.
        longest = std::max(longest, timer.nsecsElapsed() / 1e6);
    }
    state.counters["longest_key_ms"] = longest;
    // An even number of iterations ends on a Backspace with 2,000 characters, an odd one on a
    // letter with 2,001.
    if (bench.mEdit.toPlainText().size() != FitCharacters
        && bench.mEdit.toPlainText().size() != FitCharacters + 1)
        state.SkipWithError("the keys did not edit the text");
}

void TextEditFit_Baseline(benchmark::State& state)
{
    FitBench bench;
    QTextDocument document;
    // Font, margin and width come from an editor that has already fitted its text, so no search
    // for a size is timed here.
    document.setDefaultFont(bench.mEdit.font());
    document.setDocumentMargin(bench.mEdit.document()->documentMargin());
    document.setTextWidth(bench.mEdit.document()->textWidth());
    document.setPlainText(FitBenchText());
    for (auto _ : state) {
        // Marking the whole text dirty forces a new layout on each pass; without it the rectangle
        // would come from the layout already made.
        document.markContentsDirty(0, document.characterCount());
        benchmark::DoNotOptimize(document.documentLayout()->frameBoundingRect(document.rootFrame()));
    }
}

} // namespace

BENCHMARK(TextEditFit)->Unit(benchmark::kMillisecond);
BENCHMARK(TextEditFit_Baseline)->Unit(benchmark::kMillisecond);
