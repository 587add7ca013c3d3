// One keystroke in a page's text entry of 5,000 characters that ten other entries follow (each follower
// takes the keystroke alone), against one setHtml of the same text into an entry in the same run: ten
// followers that each took the whole text again would be about 11 times that.
#include "bench/BenchGuiApplication.h"

#include "CrossPlatform/pages/VNTextEntry.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"

#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int FollowerCount = 10;
constexpr int SourceCharacters = 5000;

QString FollowerBenchText()
{
    const QString words = QStringLiteral("the pendulum swings with a period that depends on its length ");
    QString text;
    while (text.size() < SourceCharacters)
        text += words;
    text.truncate(SourceCharacters);
    return text;
}

void FollowerKeystroke(benchmark::State& state)
{
    BenchGuiApplication();
    VNTextEntry source;
    source.SetPlainText(FollowerBenchText());
    std::vector<std::unique_ptr<VNTextEntry>> followers;
    for (int index = 0; index < FollowerCount; ++index) {
        followers.push_back(std::make_unique<VNTextEntry>());
        followers.back()->SetLinkedEntry(&source, nullptr);
    }
    QTextCursor cursor(source.mTextItem->GetDocument());
    cursor.movePosition(QTextCursor::End);
    bool typing = true;
    for (auto _ : state) {
        if (typing)
            cursor.insertText(QStringLiteral("a"));
        else
            cursor.deletePreviousChar();
        typing = !typing;
    }
    if (followers.back()->mTextItem->GetText().size() < SourceCharacters)
        state.SkipWithError("the followers did not follow");
}

void FollowerKeystroke_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    VNTextEntry source;
    source.SetPlainText(FollowerBenchText());
    const QString html = source.mTextItem->ToHtml();
    VNTextEntry entry;
    for (auto _ : state)
        entry.SetHtml(html);
}

} // namespace

BENCHMARK(FollowerKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(FollowerKeystroke_Baseline)->Unit(benchmark::kMillisecond);
