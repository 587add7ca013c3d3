// Scrolling a long table display. Four measurements of 100,000 points each fill a table display of
// 800 x 600 on a scene; one round paints the scene, pages down once and paints, jumps to the last
// row and paints. The baseline does the same with the framework's content section alone, the same
// size, over the display's own bundle and scrolled through a bar of its own.
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/timing/TestClock.h"

#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "bench/BenchGuiApplication.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
constexpr int ScrollColumns = 4;
constexpr int ScrollPoints = 100000;
constexpr int ScrollAlignment = 1;

// The clock, the repository and the four filled runs, made once.
struct ScrollWorld
{
    ScrollWorld()
    {
        BenchGuiApplication();
        mMainQueue.Attach(QThread::currentThread());
        TemporaryStaging();
        mClock = std::make_unique<TestClock>();
        ZDataRepository::CreateInstance();
        ZDataRepository* repository = ZDataRepository::Instance();
        for (int column = 0; column < ScrollColumns; ++column) {
            auto* source = new TestDataMeasurement(1007);
            repository->AddDataSource(source);
            ZDataSet* run = source->Add(1);
            for (int i = 0; i < ScrollPoints; ++i)
                run->AppendValue(ZDataValue::MakeSet(i * 0.01), ZDataValue::MakeSet(i * 0.5 + column));
            mRuns.push_back(run);
        }
    }
    // Brings the bundle's alignment home to the main thread.
    WinThreadWithMessageQueue mMainQueue;
    std::unique_ptr<TestClock> mClock;
    std::vector<ZDataSet*> mRuns;
};

ScrollWorld& World()
{
    static ScrollWorld world;
    return world;
}

// The bundle aligns its inputs on a worker; every row must be in the table before painting, or the
// rounds would scroll an empty grid.
bool WaitForRows(ZDataContentTable& content)
{
    QElapsedTimer waited;
    waited.start();
    while (content.GetUsedRowCount() < ScrollPoints && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    content.RefreshNow();
    QCoreApplication::processEvents();
    return content.GetUsedRowCount() >= ScrollPoints && content.GetScrollBar()->maximum() > 0;
}

// Paints the scene, pages down and paints, jumps to the end and paints.
void ScrollRound(QGraphicsScene& scene, QScrollBar& bar, QImage& image)
{
    bar.setValue(0);
    const auto paint = [&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600));
    };
    paint();
    bar.setValue(bar.value() + bar.pageStep());
    paint();
    bar.setValue(bar.maximum());
    paint();
}

void BM_TableScroll(benchmark::State& state)
{
    ScrollWorld& world = World();
    QGraphicsScene scene;
    auto* table = new VNDataTable(nullptr, VNDataTable::InitialColumnCount, true);
    ZDataContentTable* content = table->GetContentTable();
    content->AppendColumns(ScrollColumns - VNDataTable::InitialColumnCount);
    for (int column = 0; column < ScrollColumns; ++column)
        table->GetDataBundle()->SetInput(
            content->GetColumnInfo(column).inputIndex, world.mRuns[size_t(column)]->GetToken());
    // Rows by value index on both sides: the runs of this world have no common time base. A page
    // opens its tables' bundles when it is shown.
    table->GetDataBundle()->SetAlignmentMode(ScrollAlignment);
    table->GetDataBundle()->Open();
    table->resize(800, 600);
    scene.addItem(table);
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    if (!WaitForRows(*content))
        state.SkipWithError("the table's rows never arrived");
    else
        for (auto _ : state)
            ScrollRound(scene, *table->GetScrollBar(), image);
    state.counters["rows"] = content->GetRowCount();
    scene.removeItem(table);
    delete table;
}
BENCHMARK(BM_TableScroll)->Unit(benchmark::kMillisecond);

void BM_TableScroll_Baseline(benchmark::State& state)
{
    ScrollWorld& world = World();
    // The display's bundle, with the display's alignment.
    auto* bundle = dynamic_cast<ZData::IDataBundlenD*>(ZDataRepository::Instance()->CreateBundlenD(nullptr));
    bundle->SetAlignmentMode(ScrollAlignment);
    bundle->SetAlignmentCursorMode(VNDataTable::InitialAlignmentCursorMode);
    QGraphicsScene scene;
    auto* content = new ZDataContentTable(nullptr, bundle);
    content->AppendColumns(ScrollColumns);
    content->AppendRows(VNDataTable::InitialRowCount);
    for (int column = 0; column < ScrollColumns; ++column)
        bundle->SetInput(content->GetColumnInfo(column).inputIndex, world.mRuns[size_t(column)]->GetToken());
    bundle->Open();
    content->setGeometry(QRectF(0, 0, 800, 600));
    QScrollBar bar;
    content->SetScrollBar(&bar);
    int shownFirst = 0;
    QObject::connect(&bar, &QScrollBar::valueChanged, [&](int value) {
        content->ScrollRows(shownFirst - value);
        shownFirst = value;
    });
    scene.addItem(content);
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    if (!WaitForRows(*content))
        state.SkipWithError("the table's rows never arrived");
    else
        for (auto _ : state)
            ScrollRound(scene, bar, image);
    state.counters["rows"] = content->GetRowCount();
    scene.removeItem(content);
    delete content;
    ZDataRepository::Instance()->DeleteBundle(bundle);
}
BENCHMARK(BM_TableScroll_Baseline)->Unit(benchmark::kMillisecond);

} // namespace
