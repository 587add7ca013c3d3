/*
 * Times turning eight typed numbers into doubles, one per iteration, against std::from_chars on
 * the same values. Both benchmarks take their texts from one table that pairs each typed form with
 * its ASCII form, and build the QStrings before the timed loop. Only the formatter's run sets the
 * shared separator, sign and exponent texts first.
 */
#include "framework/constants/FormatterSharedTexts.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <charconv>
#include <vector>

namespace {

void PrepareTexts()
{
    // Comes before the assignments, so the fixed texts below stand last whatever the machine's
    // locale is.
    ZNumberFormatter::RefreshLocaleTexts();
    SharedDecimalSeparator = QStringLiteral(".");
    SharedMinusText = QStringLiteral("-");
    SharedPlusText = QStringLiteral("+");
    SharedExponentMarkerE = QStringLiteral("E");
    SharedExponentMarkerStyle2 = QStringLiteral("×");
    SharedExponentMarkerStyle1 = QStringLiteral("·");
    SharedExponentPrefix = QStringLiteral("^");
}

// What people type into cells and fields, in the program's forms and as plain ASCII for the baseline.
struct TypedText
{
    // UTF-8, as × and the superscript digits lie outside ASCII.
    const char* mTyped;
    const char* mAscii;
};

const std::vector<TypedText>& Texts()
{
    static const std::vector<TypedText> texts = {
        { "0.3", "0.3" },
        { "-12.75", "-12.75" },
        { "1234567.891", "1234567.891" },
        { "1.5E-3", "1.5e-3" },
        { "6.02×10²³", "6.02e23" },
        { "42", "42" },
        { "-0.000123", "-0.000123" },
        { "9.81", "9.81" },
    };
    return texts;
}

void ParseNumber(benchmark::State& state)
{
    PrepareTexts();
    std::vector<QString> texts;
    for (const TypedText& text : Texts())
        texts.push_back(QString::fromUtf8(text.mTyped));
    const QString separator = QStringLiteral(".");
    std::size_t i = 0;
    for (auto _ : state) {
        bool error = false;
        const double value = ZNumberFormatter::ParseNumber(texts[i], separator, &error);
        benchmark::DoNotOptimize(value);
        // Wraps after the last text: with eight, index 7 is followed by 0.
        i = (i + 1) % texts.size();
    }
}

// The same numbers as QString, turned into ASCII and converted by the standard conversion.
void ParseNumber_Baseline(benchmark::State& state)
{
    std::vector<QString> texts;
    for (const TypedText& text : Texts())
        texts.push_back(QString::fromLatin1(text.mAscii));
    std::size_t i = 0;
    for (auto _ : state) {
        // Made inside the loop, so the narrowing counts in the baseline's time; the named array
        // keeps the bytes alive for from_chars.
        const QByteArray ascii = texts[i].toLatin1();
        double value = 0.0;
        std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
        benchmark::DoNotOptimize(value);
        i = (i + 1) % texts.size();
    }
}

} // namespace

BENCHMARK(ParseNumber);
BENCHMARK(ParseNumber_Baseline);
