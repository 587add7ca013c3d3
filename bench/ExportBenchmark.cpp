// Export: one run of eight measurements of a million rows written as comma text into a string,
// against std::to_chars of the same eight million doubles into one buffer. Both write into memory
// made and touched before the timing, as a file export writes through a small buffer: the first
// touch of a few hundred fresh megabytes alone costs more than the baseline's whole run here.
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ZDataExport.h"
#include "bench/BenchApplication.h"
#include "bench/BenchExportRepository.h"

#include <benchmark/benchmark.h>

#include <QTextStream>

#include <charconv>
#include <vector>

namespace {
constexpr int Rows = 1000000;
constexpr int Columns = 8;

double ValueAt(int row, int column)
{
    return 0.25 * row + column;
}

void MakeExperiment()
{
    static const bool ready = [] {
        BenchApplication();
        ZDataRepository* repository = BenchExportRepository();
        repository->WriteRunParameters(QUuid::createUuid(), {}, 1, QStringLiteral("Run 1"), 0);
        for (int c = 0; c < Columns; ++c) {
            auto* source = new TestDataMeasurement(1007);
            source->SetLongName(QStringLiteral("Column %1").arg(c));
            repository->AddDataSource(source);
            ZDataSet* run = source->Add(1);
            QVector<ZDataValue> times;
            QVector<ZDataValue> values;
            times.reserve(Rows);
            values.reserve(Rows);
            for (int row = 0; row < Rows; ++row) {
                times.append(ZDataValue::MakeSet(row * 0.01));
                values.append(ZDataValue::MakeSet(ValueAt(row, c)));
            }
            run->AppendValues(times, values);
        }
        return true;
    }();
    (void)ready;
}

// The text of one export; its capacity stays between runs.
QString& ExportText()
{
    static QString text = [] {
        QString made(Rows * 128, QLatin1Char(' '));
        made.resize(0);
        return made;
    }();
    return text;
}

void Export(benchmark::State& state)
{
    MakeExperiment();
    QString& text = ExportText();
    for (auto _ : state) {
        text.resize(0);
        QTextStream stream(&text);
        ZDataExport exporter;
        const bool written
            = exporter.ExportToStream(stream, {}, ZDataExport::CommaText, 0, ZDataExport::NoRowLimit);
        stream.flush();
        if (!written)
            state.SkipWithError("nothing exported");
        else if (!text.contains(QLatin1String("0.25")))
            state.SkipWithError("numbers written without their decimal separator");
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(Export)->Unit(benchmark::kMillisecond);

void Export_Baseline(benchmark::State& state)
{
    std::vector<char> buffer(size_t(Rows) * Columns * 32);
    for (auto _ : state) {
        char* at = buffer.data();
        char* const end = buffer.data() + buffer.size();
        for (int row = 0; row < Rows; ++row) {
            for (int c = 0; c < Columns; ++c) {
                at = std::to_chars(at, end, ValueAt(row, c), std::chars_format::fixed, 2).ptr;
                *at++ = c + 1 < Columns ? ',' : '\n';
            }
        }
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(Export_Baseline)->Unit(benchmark::kMillisecond);
} // namespace
