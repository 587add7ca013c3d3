/*
 * Times turning doubles into text and typed text into doubles, and sets both against std::to_chars
 * and std::from_chars on the same numbers. The formatting runs either repeat one value or cycle
 * through 64 different ones, which separates the cost of a repeated value from that of a changing
 * one. Each benchmark prepares its inputs first, reads the allocation count just before its loop
 * and hands that reading to a common reporter after it, so setup stays out of both figures.
 */
#include "bench/AllocationCounter.h"
#include "framework/constants/FormatterSharedTexts.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <vector>

namespace {

// The shared texts are global, and the refresh has to come first, since the assignments after it
// replace whatever it set. The output then does not depend on the machine's locale for these
// texts.
void PrepareTexts()
{
    ZNumberFormatter::RefreshLocaleTexts();
    SharedDecimalSeparator = QStringLiteral(".");
    SharedMinusText = QStringLiteral("-");
    SharedPlusText = QStringLiteral("+");
    SharedExponentTemplateStyle2 = QStringLiteral("%1×10%2");
    SharedExponentMarkerE = QStringLiteral("E");
    SharedExponentMarkerStyle2 = QStringLiteral("×");
    SharedExponentMarkerStyle1 = QStringLiteral("·");
    SharedExponentPrefix = QStringLiteral("^");
}

// Signs alternate and magnitudes grow by 1.37 per step: 0.001234, -0.00169, and so on to about
// -507000, so the formatter meets both signs and many lengths of the integer part.
std::vector<double> Values()
{
    std::vector<double> values;
    double x = 0.001234;
    for (int i = 0; i < 64; ++i) {
        values.push_back(i % 2 ? -x : x);
        x *= 1.37;
    }
    return values;
}

// Must be called after the loop, when iterations() holds the number of passes done: 3000
// allocations over 1000 passes are reported as 3.
void ReportAllocations(benchmark::State& state, long long before)
{
    state.counters["allocs_per_iter"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}

// Argument: decimals.
void FormatValueCached(benchmark::State& state)
{
    PrepareTexts();
    ZNumberFormatter format;
    format.SetFixedDecimals(static_cast<int>(state.range(0)));
    const double value = 1234.56789;
    // One call ahead of the loop keeps the work of a first call out of the timing and the
    // allocation count.
    format.FormatValue(value);
    const long long before = AllocationCount();
    for (auto _ : state) {
        QString text = format.FormatValue(value);
        benchmark::DoNotOptimize(text);
    }
    ReportAllocations(state, before);
}

void FormatValueCached_Baseline(benchmark::State& state)
{
    const int decimals = static_cast<int>(state.range(0));
    const double value = 1234.56789;
    // Ample for this value: six decimals give 1234.567890, 11 characters. std::to_chars writes no
    // terminator and does not allocate.
    char buffer[64];
    const long long before = AllocationCount();
    for (auto _ : state) {
        const auto result
            = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        benchmark::DoNotOptimize(result.ptr);
    }
    ReportAllocations(state, before);
}

void FormatValueUncached(benchmark::State& state)
{
    PrepareTexts();
    ZNumberFormatter format;
    format.SetFixedDecimals(static_cast<int>(state.range(0)));
    const std::vector<double> values = Values();
    std::size_t i = 0;
    const long long before = AllocationCount();
    for (auto _ : state) {
        QString text = format.FormatValue(values[i]);
        benchmark::DoNotOptimize(text);
        // The index wraps after 64 values, so consecutive calls never get the same number.
        i = (i + 1) % values.size();
    }
    ReportAllocations(state, before);
}

void FormatValueUncached_Baseline(benchmark::State& state)
{
    const int decimals = static_cast<int>(state.range(0));
    const std::vector<double> values = Values();
    char buffer[64];
    std::size_t i = 0;
    const long long before = AllocationCount();
    for (auto _ : state) {
        const auto result
            = std::to_chars(buffer, buffer + sizeof buffer, values[i], std::chars_format::fixed, decimals);
        benchmark::DoNotOptimize(result.ptr);
        i = (i + 1) % values.size();
    }
    ReportAllocations(state, before);
}

// What people type into cells and fields, in the program's forms and as plain ASCII for the baseline.
struct TypedText
{
    // Read as UTF-8, since forms such as 6.02×10²³ have characters outside ASCII. mAscii must
    // spell the same number in the syntax std::from_chars accepts, or the two benchmarks parse
    // different values.
    const char* mTyped;
    const char* mAscii;
};

const std::vector<TypedText>& TypedTexts()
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
    // Converted to QString ahead of the loop, so that the decoding is not measured.
    std::vector<QString> texts;
    for (const TypedText& text : TypedTexts())
        texts.push_back(QString::fromUtf8(text.mTyped));
    const QString separator = QStringLiteral(".");
    std::size_t i = 0;
    const long long before = AllocationCount();
    for (auto _ : state) {
        bool error = false;
        const double value = ZNumberFormatter::ParseNumber(texts[i], separator, &error);
        benchmark::DoNotOptimize(value);
        i = (i + 1) % texts.size();
    }
    ReportAllocations(state, before);
}

// The same numbers as QString, turned into ASCII and converted by the standard conversion.
void ParseNumber_Baseline(benchmark::State& state)
{
    std::vector<QString> texts;
    for (const TypedText& text : TypedTexts())
        texts.push_back(QString::fromLatin1(text.mAscii));
    std::size_t i = 0;
    const long long before = AllocationCount();
    for (auto _ : state) {
        // The conversion to ASCII belongs to the baseline's cost, because the program starts from
        // a QString too; its byte array is made anew in every pass.
        const QByteArray ascii = texts[i].toLatin1();
        double value = 0.0;
        std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
        benchmark::DoNotOptimize(value);
        i = (i + 1) % texts.size();
    }
    ReportAllocations(state, before);
}

} // namespace

// The argument is the number of decimals; the parsing benchmarks take none.
BENCHMARK(FormatValueCached)->Arg(2)->Arg(6);
BENCHMARK(FormatValueCached_Baseline)->Arg(2)->Arg(6);
BENCHMARK(FormatValueUncached)->Arg(2)->Arg(6);
BENCHMARK(FormatValueUncached_Baseline)->Arg(2)->Arg(6);
BENCHMARK(ParseNumber);
BENCHMARK(ParseNumber_Baseline);
