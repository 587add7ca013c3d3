// Copy and paste of data-table cells. "Copy" copies a column of 10^6 values from a content section to
// the clipboard; its baseline is the exporter's text of the same rows, which the copy is built on.
// "Paste" pastes 10,000 lines of four values into four user-entered columns, then undoes and redoes
// the paste; each of the three is one bulk edit of the bundle. Its baseline writes the same values
// straight into the data sets.
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ZDataExport.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "bench/BenchGuiApplication.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
// Times cell transfers through ZDataContentTable against more direct calls for the same rows.
// World() sets up the process-wide services on first use, and each fixture calls it before asking
// the repository for anything. A fixture then makes a bundle, a table section over it and the data
// sets behind its columns, and its destructor takes them down again. The copy benchmarks only
// read, so one fixture serves all their iterations; the paste benchmarks change the data sets and
// build a new fixture for each iteration.
constexpr int CopiedRows = 1000000;
constexpr int PastedLines = 10000;
constexpr int PastedColumns = 4;

struct ClipboardWorld
{
    ClipboardWorld()
    {
        BenchGuiApplication();
        TemporaryStaging();
        mClock = std::make_unique<TestClock>();
        ZDataRepository::CreateInstance();
    }
    std::unique_ptr<TestClock> mClock;
};

// The static is made on the first call and lives until the process ends, so the repository is
// created once however many fixtures come and go. The fixtures ignore the result and call this for
// that effect.
ClipboardWorld& World()
{
    static ClipboardWorld world;
    return world;
}

// A bundle and a section of one column of a million values.
struct CopyFixture
{
    CopyFixture()
    {
        World();
        ZDataRepository* repository = ZDataRepository::Instance();
        source = new TestDataMeasurement(1007);
        repository->AddDataSource(source);
        ZDataSet* run = source->Add(1);
        for (int i = 0; i < CopiedRows; ++i)
            run->AppendValue(ZDataValue::MakeSet(i * 0.01), ZDataValue::MakeSet(i * 1.5));
        bundle = dynamic_cast<ZData::IDataBundlenD*>(repository->CreateBundlenD(nullptr));
        bundle->SetAlignmentMode(1);
        table = std::make_unique<ZDataContentTable>(nullptr, bundle);
        table->AppendColumns(1);
        table->AppendRows(CopiedRows);
        table->SetSelectionMode(2);
        bundle->SetInput(table->GetColumnInfo(0).inputIndex, run->GetToken());
        // A range names its last cell, not one past it: here rows 0 to 999,999 of column 0, the
        // same rows the baseline asks the exporter for.
        table->SetSelectionRanges(
            { ZTableSupport::CellRange(ZTableSupport::Cell(0, 0), ZTableSupport::Cell(CopiedRows - 1, 0)) },
            true);
    }
    ~CopyFixture()
    {
        // The section was built on the bundle pointer, so it must go before the bundle does. Left
        // to the member's own destructor, it would go only after this body had deleted both bundle
        // and source.
        table.reset();
        ZDataRepository::Instance()->DeleteBundle(bundle);
        ZDataRepository::Instance()->DeleteDataSource(source->GetEUID(), false);
    }
    TestDataMeasurement* source = nullptr;
    ZData::IDataBundlenD* bundle = nullptr;
    std::unique_ptr<ZDataContentTable> table;
};

void BM_TableCopy(benchmark::State& state)
{
    CopyFixture fixture;
    for (auto _ : state)
        fixture.table->CopySelectionToClipboard();
    state.counters["rows"] = CopiedRows;
}
BENCHMARK(BM_TableCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TableCopy_Baseline(benchmark::State& state)
{
    CopyFixture fixture;
    const int input = fixture.table->GetColumnInfo(0).inputIndex;
    for (auto _ : state) {
        QString header;
        QString body;
        ZDataExport exporter;
        exporter.CopyRowsAsText(
            ZDataExport::TabText, fixture.bundle, { input }, 0, CopiedRows - 1, header, body);
        benchmark::DoNotOptimize(body.size());
    }
}
BENCHMARK(BM_TableCopy_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);

// Four user-entered columns of one value each, and the text of 10,000 lines of four values.
struct PasteFixture
{
    PasteFixture()
    {
        World();
        ZDataRepository* repository = ZDataRepository::Instance();
        bundle = dynamic_cast<ZData::IDataBundlenD*>(repository->CreateBundlenD(nullptr));
        bundle->SetAlignmentMode(1);
        table = std::make_unique<ZDataContentTable>(nullptr, bundle);
        table->AppendColumns(PastedColumns);
        table->AppendRows(PastedLines);
        table->SetSelectionMode(2);
        for (int column = 0; column < PastedColumns; ++column) {
            auto* user = new ZUserEnteredDataMeasurement(QUuid::createUuid(), 1, 2, false, true);
            repository->AddDataSource(user);
            sources.push_back(user);
            QUuid id;
            user->CreateDataSet(id, QStringLiteral("Set"));
            ZDataSet* dataSet = user->GetDataSet(id);
            dataSet->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(1));
            dataSets.push_back(dataSet);
            // Ties the data set to the input behind this table column. The index is asked of the
            // column rather than taken to equal the column number.
            bundle->SetInput(table->GetColumnInfo(column).inputIndex, dataSet->GetToken());
        }
        for (int line = 0; line < PastedLines; ++line)
            text += QByteArray::number(line) + "\t" + QByteArray::number(line * 2) + "\t"
                + QByteArray::number(line * 3) + "\t" + QByteArray::number(line + 7) + "\n";
    }
    ~PasteFixture()
    {
        table.reset();
        ZDataRepository::Instance()->DeleteBundle(bundle);
        for (ZData::IDataSource* source : sources)
            ZDataRepository::Instance()->DeleteDataSource(source->GetEUID(), false);
    }
    ZData::IDataBundlenD* bundle = nullptr;
    std::unique_ptr<ZDataContentTable> table;
    std::vector<ZData::IDataSource*> sources;
    std::vector<ZDataSet*> dataSets;
    QByteArray text;
};

void BM_TablePasteUndoRedo(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        PasteFixture fixture;
        // PasteText is given no position; the single selected cell at the top left is where the
        // block is to start.
        fixture.table->SetSelectionRanges(
            { ZTableSupport::CellRange(ZTableSupport::Cell(0, 0), ZTableSupport::Cell(0, 0)) }, true);
        state.ResumeTiming();
        ZTableSection::CellTable before;
        fixture.table->PasteText(fixture.text, before);
        ZTableSection::CellTable after;
        // The cells for the redo are read from the selection as the paste left it, and before the
        // undo changes them. Restoring the old cells and then these ends in the pasted state.
        fixture.table->CollectSelectedCells(after);
        fixture.table->RestoreCells(before);
        fixture.table->RestoreCells(after);
        state.PauseTiming();
        // Counts the fourth column after the redo. Its set starts with one value, so a count of 1
        // would mean that the pasted lines are not there.
        const uint32_t reached = fixture.dataSets[3]->GetCount();
        state.ResumeTiming();
        if (reached != uint32_t(PastedLines)) {
            state.SkipWithError(qPrintable(QStringLiteral("the paste reached %1 lines").arg(reached)));
            // SkipWithError marks the run as failed but does not leave the loop.
            break;
        }
    }
    state.counters["values"] = PastedLines * PastedColumns;
}
BENCHMARK(BM_TablePasteUndoRedo)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TablePasteUndoRedo_Baseline(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        PasteFixture fixture;
        state.ResumeTiming();
        for (int line = 0; line < PastedLines; ++line)
            for (int column = 0; column < PastedColumns; ++column)
                fixture.bundle->SetInputDataAtIndex(
                    fixture.table->GetColumnInfo(column).inputIndex, line, ZDataValue::MakeSet(line), line);
    }
}
BENCHMARK(BM_TablePasteUndoRedo_Baseline)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
