// The data export dialog's preview and file export on one run of four measurements of a million
// rows. ExportPreview/alignment:N: the table preview's refresh in that alignment (2 time-interleaved,
// 1 one column a data set), against the exporter writing the same first 1000 rows into a string;
// time-interleaved previews the first measurement with its times, the other layout all four.
// ExportTsv: the whole run, one column a data set, as tab text into a string, against a plain
// QTextStream loop writing the same doubles. ExportSelectAll: select all in the dialog's tree and the refresh
// it brings; the counter "rebuilds" is the preview's rebuilds per select-all.
#include "bench/BenchExportRepository.h"
#include "bench/BenchGuiApplication.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "CrossPlatform/journal/DataExportDialog.h"
#include "CrossPlatform/journal/DataSelectionWidget.h"
#include "CrossPlatform/journal/TableDataPreviewWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ZDataExport.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QTextStream>

#include <benchmark/benchmark.h>

namespace {
constexpr int Rows = 1000000;
constexpr int Columns = 4;

double ValueAt(int row, int column)
{
    return 0.25 * row + column;
}

const QList<ZDataToken>& RunTokens()
{
    static const QList<ZDataToken> tokens = [] {
        BenchGuiApplication();
        ZDataRepository* repository = BenchExportRepository();
        repository->WriteRunParameters(QUuid::createUuid(), {}, 1, QStringLiteral("Run 1"), 0);
        QList<ZDataToken> made;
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
            made.append(run->GetToken());
        }
        return made;
    }();
    return tokens;
}

// Time-interleaved, the first measurement with its times; one column a data set, all four.
QList<ZDataToken> PreviewTokens(int alignment)
{
    return alignment == ZDataExport::PerDataSetLayout ? RunTokens() : RunTokens().mid(0, 1);
}

void BM_ExportPreview(benchmark::State& state)
{
    const int alignment = int(state.range(0));
    const QList<ZDataToken> tokens = PreviewTokens(alignment);
    TableDataPreviewWidget preview(nullptr);
    for (auto _ : state) {
        preview.SetExportData(tokens, alignment, ZDataExport::TabText);
        if (preview.model()->rowCount() == 0) {
            state.SkipWithError("the preview shows nothing");
            break;
        }
        state.PauseTiming();
        // The replaced model goes once control is back in the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExportPreview)->ArgName("alignment")->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ExportPreview_Baseline(benchmark::State& state)
{
    const int alignment = int(state.range(0));
    const QList<ZDataToken> tokens = PreviewTokens(alignment);
    for (auto _ : state) {
        QString text;
        QTextStream stream(&text);
        ZDataExport exporter(true, true);
        exporter.ExportToStream(stream, tokens, ZDataExport::TabText, alignment, 1000);
        stream.flush();
        if (text.count(QLatin1Char('\n')) < 1000) {
            state.SkipWithError(
                qPrintable(QStringLiteral("the export wrote %1 characters").arg(text.size())));
            break;
        }
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ExportPreview_Baseline)->ArgName("alignment")->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

// The text of one export; its capacity stays between runs, as a file export writes through a
// small buffer.
QString& ExportText()
{
    static QString text = [] {
        QString made(Rows * 96, QLatin1Char(' '));
        made.resize(0);
        return made;
    }();
    return text;
}

void BM_ExportTsv(benchmark::State& state)
{
    const QList<ZDataToken>& tokens = RunTokens();
    QString& text = ExportText();
    for (auto _ : state) {
        text.resize(0);
        QTextStream stream(&text);
        ZDataExport exporter(true, true);
        if (!exporter.ExportToStream(
                stream, tokens, ZDataExport::TabText, ZDataExport::PerDataSetLayout, ZDataExport::NoRowLimit))
            state.SkipWithError("nothing exported");
        stream.flush();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ExportTsv)->Unit(benchmark::kMillisecond);

void BM_ExportTsv_Baseline(benchmark::State& state)
{
    RunTokens();
    QString& text = ExportText();
    for (auto _ : state) {
        text.resize(0);
        QTextStream stream(&text);
        stream.setRealNumberNotation(QTextStream::FixedNotation);
        stream.setRealNumberPrecision(2);
        for (int row = 0; row < Rows; ++row) {
            for (int c = 0; c < Columns; ++c)
                stream << ValueAt(row, c) << (c + 1 < Columns ? '\t' : '\n');
        }
        stream.flush();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ExportTsv_Baseline)->Unit(benchmark::kMillisecond);

void BM_ExportSelectAll(benchmark::State& state)
{
    RunTokens();
    DataExportDialog dialog(nullptr);
    auto* tree = dialog.findChild<DataSelectionWidget*>();
    int selections = 0;
    const int first = dialog.GetPreviewRebuildCount();
    for (auto _ : state) {
        tree->OnDeselectAll();
        QCoreApplication::processEvents();
        tree->OnSelectAll();
        QCoreApplication::processEvents();
        selections += 2;
    }
    state.counters["rebuilds"] = double(dialog.GetPreviewRebuildCount() - first) / std::max(1, selections);
}
BENCHMARK(BM_ExportSelectAll)->Unit(benchmark::kMillisecond);
} // namespace
