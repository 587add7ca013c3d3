// File > Export Data over a lesson's recording: two runs of 14.5 million rows at 11,025 Hz, the sound
// (kept on its sampling interval) and a calculation of it (its times kept row by row, as a calculation's
// are). ExportLessonList: the dialog made as the menu makes it, its list and preview filled (aim: 0.3 s,
// whatever the run's length). ExportLessonFile: both runs written as comma text into a file as the
// dialog's Export writes them, its progress and its window's chances to answer watched; counters: the
// longest stretch the window could not answer (aim: 1.5 s) and the text's megabytes.
#include "bench/BenchExportRepository.h"
#include "bench/BenchGuiApplication.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "CrossPlatform/journal/DataExportDialog.h"
#include "CrossPlatform/journal/DataSelectionWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ZDataExport.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr int Rows = 14550000;
constexpr int Runs = 2;
constexpr double Period = 1.0 / 11025.0;
constexpr int Block = 1 << 16;
// The alignment the dialog starts with.
constexpr int TimeInterleaved = 2;

// The lesson's runs, made once; the tokens of every run of both measurements.
const QList<ZDataToken>& LessonTokens()
{
    static const QList<ZDataToken> tokens = [] {
        BenchGuiApplication();
        ZDataRepository* repository = BenchExportRepository();
        auto* sound = new TestDataMeasurement(1000);
        sound->SetLongName(QStringLiteral("Sound Wave"));
        sound->mFixedPeriod = Period;
        auto* power = new TestDataMeasurement(1007);
        power->SetLongName(QStringLiteral("Power"));
        repository->AddDataSource(sound);
        repository->AddDataSource(power);
        QList<ZDataToken> made;
        for (int run = 1; run <= Runs; ++run) {
            repository->WriteRunParameters(
                QUuid::createUuid(), {}, run, QStringLiteral("Run %1").arg(run), 0);
            ZDataSet* soundRun = sound->Add(run);
            ZDataSet* powerRun = power->Add(run);
            QVector<ZDataValue> times;
            QVector<ZDataValue> values;
            QVector<ZDataValue> squares;
            for (int first = 0; first < Rows; first += Block) {
                times.resize(0);
                values.resize(0);
                squares.resize(0);
                for (int row = first; row < std::min(Rows, first + Block); ++row) {
                    const double value = 0.5 * std::sin(2.0 * M_PI * 440.0 * row * Period);
                    times.append(ZDataValue::MakeSet(row * Period));
                    values.append(ZDataValue::MakeSet(value));
                    squares.append(ZDataValue::MakeSet(value * value));
                }
                soundRun->AppendValues(times, values);
                powerRun->AppendValues(times, squares);
            }
            made << soundRun->GetToken() << powerRun->GetToken();
        }
        return made;
    }();
    return tokens;
}

void BM_ExportLessonList(benchmark::State& state)
{
    LessonTokens();
    for (auto _ : state) {
        DataExportDialog dialog(nullptr);
        // The refresh the dialog queued runs on the next turn of the event loop, before it shows.
        QCoreApplication::processEvents();
        if (dialog.GetPreviewRebuildCount() == 0)
            state.SkipWithError("the preview was never filled");
    }
}
BENCHMARK(BM_ExportLessonList)->Unit(benchmark::kMillisecond)->Iterations(3);

// The longest stretch between two chances of the window to answer while the export runs.
class AnswerWatch : public ZEventHandlerHost
{
public:
    explicit AnswerWatch(ZDataExport& exporter)
    {
        exporter.ExportProgress.AddHandler(ZOneArgDelegate(this, &AnswerWatch::OnProgress));
        exporter.KeepAnswering = [this] {
            Note();
            return true;
        };
        mSince.start();
    }
    qint64 mLongestMs = 0;
    int mNotes = 0;

private:
    void OnProgress(ZData::ZExportProgressEventArgs&) { Note(); }
    void Note()
    {
        ++mNotes;
        mLongestMs = std::max(mLongestMs, mSince.restart());
        QCoreApplication::processEvents();
    }
    QElapsedTimer mSince;
};

void BM_ExportLessonFile(benchmark::State& state)
{
    const QList<ZDataToken>& tokens = LessonTokens();
    qint64 longest = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        // The gigabyte and more of text goes nowhere: the disk's own time is not the export's.
        QFile file(QStringLiteral("/dev/null"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
            state.SkipWithError("nowhere to write");
            break;
        }
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        ZDataExport exporter(true, true);
        AnswerWatch watch(exporter);
        const bool written = exporter.ExportToStream(
            stream, tokens, ZDataExport::CommaText, TimeInterleaved, ZDataExport::NoRowLimit);
        stream.flush();
        bytes = stream.pos();
        if (!written) {
            state.SkipWithError("the export failed");
            break;
        }
        longest = std::max(longest, watch.mLongestMs);
        state.counters["answers"] = benchmark::Counter(double(watch.mNotes));
    }
    state.counters["longest_unanswered_ms"] = benchmark::Counter(double(longest));
    state.counters["text_mb"] = benchmark::Counter(double(bytes) / 1e6);
}
BENCHMARK(BM_ExportLessonFile)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
