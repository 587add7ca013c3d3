// Paste into a data table display. "TablePaste" pastes 10,000 lines of four tab-separated values from
// the clipboard's plain text into the table's four user-entered columns by its Paste command, which the
// undo stack carries out; "TablePasteUndo" undoes that paste. Their baselines write the same values
// straight into the four data sets, and the old values back. Each reports "peak_heap_MB", the heap
// at its peak beyond that in use before (values themselves live in mapped files).
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/timing/TestClock.h"

#include "CrossPlatform/tables/VNDataContentTable.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/BenchGuiApplication.h"
#include "bench/HeapPeak.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QMimeData>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
// Times a paste and its undo as a user would trigger them, beside plain writes to the same data
// sets. World() prepares the services and the clipboard text once; each iteration then builds a
// PasteTable with timing paused, because both paste and undo change its data sets. HeapPeak is
// reset just before the timed step and read just after it, so the peak covers that step alone. The
// paste and undo benchmarks finally check the row counts through Reached, and a wrong count fails
// the run.
constexpr int PastedLines = 10000;
constexpr int PastedColumns = 4;

struct PasteWorld
{
    PasteWorld()
    {
        BenchGuiApplication();
        // Pasted numbers are read with the shipped number texts, as after the program's start-up.
        if (qEnvironmentVariableIsEmpty("VELMARIN_SOURCE_DIR"))
            qputenv("VELMARIN_SOURCE_DIR", VELMARIN_BENCH_SOURCE_DIR);
        UseEnglishNumberTexts();
        TemporaryStaging();
        mClock = std::make_unique<TestClock>();
        ZDataRepository::CreateInstance();
        ZUndoStack::Initialize(true);
        for (int line = 0; line < PastedLines; ++line)
            for (int column = 0; column < PastedColumns; ++column)
                mText += QByteArray::number(Value(line, column)) + (column + 1 < PastedColumns ? "\t" : "\n");
    }
    // Serves both the clipboard text and WriteStraight, so the two sides write the same numbers.
    // The half keeps every result from being whole, so no pasted value can equal the 1 each data
    // set starts with.
    static double Value(int line, int column) { return line * (column + 1) + 0.5; }
    std::unique_ptr<TestClock> mClock;
    QByteArray mText;
};

PasteWorld& World()
{
    static PasteWorld world;
    return world;
}

// A table display of four columns, each showing a user-entered data set of one value.
struct PasteTable
{
    PasteTable()
    {
        World();
        ZDataRepository* repository = ZDataRepository::Instance();
        table = std::make_unique<VNDataTable>(nullptr, VNDataTable::InitialColumnCount, true);
        content = qobject_cast<VNDataContentTable*>(table->GetContentTable());
        content->AppendColumns(PastedColumns - content->GetColumnCount());
        ZData::IDataBundlenD* bundle = table->GetDataBundle();
        bundle->SetAlignmentMode(1);
        // The table is on no page that would open its bundle, so the fixture does it.
        bundle->Open();
        for (int column = 0; column < PastedColumns; ++column) {
            auto* user = new ZUserEnteredDataMeasurement(QUuid::createUuid(), 1, 2, false, true);
            repository->AddDataSource(user);
            sources.push_back(user);
            QUuid id;
            user->CreateDataSet(id, QStringLiteral("Set"));
            ZDataSet* dataSet = user->GetDataSet(id);
            dataSet->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(1));
            dataSets.push_back(dataSet);
            bundle->SetInput(content->GetColumnInfo(column).inputIndex, dataSet->GetToken());
        }
        QCoreApplication::processEvents();
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("text/plain"), World().mText);
        QApplication::clipboard()->setMimeData(mime);
        content->SelectCell(0, 0, false);
    }
    ~PasteTable()
    {
        // The stack's commands hold the table's section.
        ZUndoStack::Instance()->Clear();
        table.reset();
        // The sources go after the table that shows their data sets. From here on the pointers in
        // content and dataSets must not be used.
        for (ZData::IDataSource* source : sources)
            ZDataRepository::Instance()->DeleteDataSource(source->GetEUID(), false);
    }
    // Goes in by the section's signal rather than by a direct call. The callers check or undo the
    // result at once, so the paste has to be finished when emit returns.
    void Paste() { emit content->SignalPaste(); }
    // Every column holds every pasted line.
    bool Reached(int count) const
    {
        // Compares row counts, not values, and wants an exact match in every column: 10,000 after
        // a paste, 1 after its undo.
        for (ZDataSet* dataSet : dataSets)
            if (dataSet->GetCount() != uint32_t(count))
                return false;
        return true;
    }
    std::unique_ptr<VNDataTable> table;
    VNDataContentTable* content = nullptr;
    std::vector<ZData::IDataSource*> sources;
    std::vector<ZDataSet*> dataSets;
};

void WriteStraight(PasteTable& fixture)
{
    for (int column = 0; column < PastedColumns; ++column) {
        ZDataSet* dataSet = fixture.dataSets[size_t(column)];
        dataSet->SetValueAt(0, ZDataValue::MakeSet(0), ZDataValue::MakeSet(PasteWorld::Value(0, column)));
        for (int line = 1; line < PastedLines; ++line)
            dataSet->AppendValue(
                ZDataValue::MakeSet(line), ZDataValue::MakeSet(PasteWorld::Value(line, column)));
    }
}

void WriteBack(PasteTable& fixture)
{
    for (ZDataSet* dataSet : fixture.dataSets) {
        dataSet->ClearRange(1, PastedLines - 1);
        dataSet->SetValueAt(0, ZDataValue::MakeSet(0), ZDataValue::MakeSet(1));
    }
}

void BM_TablePaste(benchmark::State& state)
{
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PasteTable fixture;
        // Taken after the fixture is built, so that its table, data sets and clipboard text count
        // as heap already in use.
        const int64_t live = HeapPeak::Reset();
        state.ResumeTiming();
        fixture.Paste();
        state.PauseTiming();
        peak = HeapPeak::Since(live);
        const bool reached = fixture.Reached(PastedLines);
        state.ResumeTiming();
        if (!reached) {
            state.SkipWithError("the paste did not reach every line");
            break;
        }
    }
    state.counters["values"] = PastedLines * PastedColumns;
    // The peak is that of the last iteration, not a mean or maximum over the three. A negative
    // figure is passed on undivided; otherwise 25,000,000 bytes show as 25.
    state.counters["peak_heap_MB"] = peak < 0 ? peak : peak / 1e6;
}
BENCHMARK(BM_TablePaste)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TablePaste_Baseline(benchmark::State& state)
{
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PasteTable fixture;
        const int64_t live = HeapPeak::Reset();
        state.ResumeTiming();
        WriteStraight(fixture);
        state.PauseTiming();
        peak = HeapPeak::Since(live);
        state.ResumeTiming();
    }
    state.counters["peak_heap_MB"] = peak < 0 ? peak : peak / 1e6;
}
BENCHMARK(BM_TablePaste_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TablePasteUndo(benchmark::State& state)
{
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PasteTable fixture;
        fixture.Paste();
        // The paste is over by now, so what it keeps for the undo belongs to the starting level,
        // and the peak shows only what the undo adds.
        const int64_t live = HeapPeak::Reset();
        state.ResumeTiming();
        // The previous fixture's destructor cleared the stack, so the newest command is this
        // fixture's paste.
        ZUndoStack::Instance()->Undo();
        state.PauseTiming();
        peak = HeapPeak::Since(live);
        const bool undone = fixture.Reached(1);
        state.ResumeTiming();
        if (!undone) {
            state.SkipWithError("the undo left pasted lines behind");
            break;
        }
    }
    state.counters["peak_heap_MB"] = peak < 0 ? peak : peak / 1e6;
}
BENCHMARK(BM_TablePasteUndo)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TablePasteUndo_Baseline(benchmark::State& state)
{
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PasteTable fixture;
        // Fills the sets untimed, so that WriteBack starts from the same 10,000 rows as the undo.
        WriteStraight(fixture);
        const int64_t live = HeapPeak::Reset();
        state.ResumeTiming();
        WriteBack(fixture);
        state.PauseTiming();
        peak = HeapPeak::Since(live);
        state.ResumeTiming();
    }
    state.counters["peak_heap_MB"] = peak < 0 ? peak : peak / 1e6;
}
BENCHMARK(BM_TablePasteUndo_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
