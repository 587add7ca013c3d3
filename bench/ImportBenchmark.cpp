// Text import: a tab text file of a million lines of ten numbers read into user-entered data, against
// reading the same file, splitting its lines at the tabs and std::from_chars of every field.
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/data/TemporaryStaging.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/TextDataImporter.h"
#include "bench/BenchApplication.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <charconv>
#include <cstdio>

namespace {
constexpr int Lines = 1000000;
constexpr int Columns = 10;

const QString& DataFile()
{
    static const QString path = [] {
        BenchApplication();
        // Numbers read as the program reads them after its start-up, with the shipped texts: without
        // them no decimal point is known and every field would be text.
        if (qEnvironmentVariableIsEmpty("VELMARIN_SOURCE_DIR"))
            qputenv("VELMARIN_SOURCE_DIR", VELMARIN_BENCH_SOURCE_DIR);
        UseEnglishNumberTexts();
        const QString file = TemporaryStaging().filePath(QStringLiteral("import.txt"));
        QByteArray bytes;
        bytes.reserve(Lines * Columns * 10);
        for (int c = 0; c < Columns; ++c)
            bytes += (c ? "\tColumn " : "Column ") + QByteArray::number(c);
        bytes += '\n';
        char field[32];
        for (int line = 0; line < Lines; ++line) {
            for (int c = 0; c < Columns; ++c) {
                const int length = std::snprintf(field, sizeof field, "%.2f", 0.25 * line + c);
                if (c)
                    bytes += '\t';
                bytes.append(field, length);
            }
            bytes += '\n';
        }
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
        ZDataRepository::CreateInstance();
        return file;
    }();
    return path;
}

void Import(benchmark::State& state)
{
    const QString& path = DataFile();
    for (auto _ : state) {
        TextDataImporter importer;
        if (!importer.ImportFile(path))
            state.SkipWithError("nothing imported");
        state.PauseTiming();
        importer.RollBack();
        state.ResumeTiming();
    }
}
BENCHMARK(Import)->Unit(benchmark::kMillisecond);

void Import_Baseline(benchmark::State& state)
{
    const QString& path = DataFile();
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("no file");
            break;
        }
        const QByteArray bytes = file.readAll();
        const char* at = bytes.constData();
        const char* const end = at + bytes.size();
        // The header line is not numbers.
        while (at < end && *at++ != '\n') { }
        double sum = 0.0;
        while (at < end) {
            const char* fieldEnd = at;
            while (fieldEnd < end && *fieldEnd != '\t' && *fieldEnd != '\n')
                ++fieldEnd;
            double value = 0.0;
            std::from_chars(at, fieldEnd, value);
            sum += value;
            at = fieldEnd + 1;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(Import_Baseline)->Unit(benchmark::kMillisecond);
} // namespace
