// A recording shown in a data table. Four measurements each get 50 new values every 50 ms of the test
// clock for 60 s; a shown content section over an n-column bundle of the four follows the newest row
// on its 100 ms tick. The time is the main thread's real time of the appends and of the painting they
// cause, against the same appends with no table ("Baseline"). The counters give the table's repaints
// per second of data, the main thread's milliseconds per second of data, and the cost per value of
// the first and of the last 10 s of data, which must not grow with the rows. "Wrapped" has one
// word-wrapped column, whose rows are measured again as they change.
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "bench/BenchGuiApplication.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {
constexpr int TablePollMs = 50;
constexpr int TableDataSeconds = 60;
constexpr int TablePolls = TableDataSeconds * 1000 / TablePollMs;
constexpr int ValuesPerTablePoll = 50;
constexpr int TableColumns = 4;
// Polls of 10 s of data.
constexpr int TenSecondPolls = 10000 / TablePollMs;

// A content section as a display makes it while a recording runs; it counts its paints.
class RecordingContentTable : public ZDataContentTable
{
public:
    using ZDataContentTable::ZDataContentTable;
    int mPaints = 0;

protected:
    int GetControlState() const override { return 1; }
    void PaintBackground(QPainter* painter) override
    {
        ++mPaints;
        ZDataContentTable::PaintBackground(painter);
    }
};

// The clock and the repository, made once before any timer is armed.
struct TableWorld
{
    TableWorld()
    {
        BenchGuiApplication();
        TemporaryStaging();
        mClock = std::make_unique<TestClock>();
        ZDataRepository::CreateInstance();
    }
    std::unique_ptr<TestClock> mClock;
};

TableWorld& World()
{
    static TableWorld world;
    return world;
}

struct TableRecording
{
    double totalMs = 0;
    double firstTenSecondsMs = 0;
    double lastTenSecondsMs = 0;
    int paints = 0;
    int lastRow = -1;
};

// One recording of four new runs; with a table, shown in a 640 x 480 view.
TableRecording Record(bool withTable, bool wrapped)
{
    TableWorld& world = World();
    ZDataRepository* repository = ZDataRepository::Instance();
    std::vector<TestDataMeasurement*> sources;
    std::vector<ZDataSet*> runs;
    for (int column = 0; column < TableColumns; ++column) {
        auto* source = new TestDataMeasurement(1007);
        repository->AddDataSource(source);
        sources.push_back(source);
        runs.push_back(source->Add(1));
        runs.back()->SetCollecting(true);
    }
    ZData::IDataBundlenD* bundle = nullptr;
    std::unique_ptr<QGraphicsScene> scene;
    std::unique_ptr<QGraphicsView> view;
    RecordingContentTable* table = nullptr;
    QScrollBar bar;
    int shownFirst = 0;
    if (withTable) {
        bundle = dynamic_cast<ZData::IDataBundlenD*>(repository->CreateBundlenD(nullptr));
        bundle->SetAlignmentMode(1);
        bundle->SetFollowsRunningExperiment(true);
        scene = std::make_unique<QGraphicsScene>();
        table = new RecordingContentTable(nullptr, bundle);
        table->setGeometry(QRectF(0, 0, 640, 480));
        table->AppendColumns(TableColumns);
        // As the data table does: the bar's value is the first row shown.
        table->SetScrollBar(&bar);
        QObject::connect(&bar, &QScrollBar::valueChanged, [&](int value) {
            table->ScrollRows(shownFirst - value);
            shownFirst = value;
        });
        for (int column = 0; column < TableColumns; ++column)
            bundle->SetInput(table->GetColumnInfo(column).inputIndex, runs[size_t(column)]->GetToken());
        if (wrapped) {
            ZTableSupport::CellFormat format = table->GetColumnFormat(0);
            format.wordWrap = true;
            table->SetColumnFormat(0, format);
            table->SetAutoRowHeight(true);
        }
        scene->addItem(table);
        view = std::make_unique<QGraphicsView>(scene.get());
        view->resize(660, 500);
        view->show();
        QCoreApplication::processEvents();
        table->RefreshNow();
        QCoreApplication::processEvents();
        table->mPaints = 0;
    }
    TableRecording result;
    for (int poll = 0; poll < TablePolls; ++poll) {
        const auto start = std::chrono::steady_clock::now();
        for (ZDataSet* run : runs) {
            const int first = int(run->GetCount());
            for (int i = first; i < first + ValuesPerTablePoll; ++i)
                run->AppendValue(ZDataValue::MakeSet(i * 0.001), ZDataValue::MakeSet(i * 2.0));
        }
        world.mClock->AdvanceMs(TablePollMs);
        QCoreApplication::processEvents();
        const double ms
            = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        result.totalMs += ms;
        if (poll < TenSecondPolls)
            result.firstTenSecondsMs += ms;
        if (poll >= TablePolls - TenSecondPolls)
            result.lastTenSecondsMs += ms;
    }
    if (table) {
        result.paints = table->mPaints;
        result.lastRow = table->GetLastVisibleRow(false);
        scene->removeItem(table);
        delete table;
        repository->DeleteBundle(bundle);
    }
    for (TestDataMeasurement* source : sources)
        repository->DeleteDataSource(source->GetEUID(), false);
    return result;
}

void TableRecordingRun(benchmark::State& state, bool withTable, bool wrapped)
{
    TableRecording last;
    double total = 0;
    for (auto _ : state) {
        last = Record(withTable, wrapped);
        total += last.totalMs;
        state.SetIterationTime(last.totalMs / 1000.0);
    }
    state.counters["main_per_data_second_ms"] = total / (TableDataSeconds * double(state.iterations()));
    const double values = double(TenSecondPolls) * ValuesPerTablePoll * TableColumns;
    state.counters["first_10s_us_per_value"] = 1000.0 * last.firstTenSecondsMs / values;
    state.counters["last_10s_us_per_value"] = 1000.0 * last.lastTenSecondsMs / values;
    if (!withTable)
        return;
    state.counters["repaints_per_second"] = double(last.paints) / TableDataSeconds;
    if (last.paints > 10 * TableDataSeconds + 1)
        state.SkipWithError("the table repainted more than ten times a second");
    // The tick every 100 ms scrolls: the rows of the polls since the last tick may not be in view yet.
    state.counters["newest_rows_not_in_view"] = double(TablePolls * ValuesPerTablePoll - 1 - last.lastRow);
    if (last.lastRow < (TablePolls - 2) * ValuesPerTablePoll - 1)
        state.SkipWithError("the newest row was not in view");
}

void BM_DataTableRecording(benchmark::State& state)
{
    TableRecordingRun(state, true, false);
}
BENCHMARK(BM_DataTableRecording)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_DataTableRecordingWrapped(benchmark::State& state)
{
    TableRecordingRun(state, true, true);
}
BENCHMARK(BM_DataTableRecordingWrapped)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_DataTableRecording_Baseline(benchmark::State& state)
{
    TableRecordingRun(state, false, false);
}
BENCHMARK(BM_DataTableRecording_Baseline)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
} // namespace
