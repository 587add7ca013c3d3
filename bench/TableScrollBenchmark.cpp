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

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
constexpr int ScrollColumns = 4;
constexpr int ScrollPoints = 100000;

// The clock, the repository and the four filled runs, made once.
struct ScrollWorld
{
    ScrollWorld()
    {
        BenchGuiApplication();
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
    std::unique_ptr<TestClock> mClock;
    std::vector<ZDataSet*> mRuns;
};

ScrollWorld& World()
{
    static ScrollWorld world;
    return world;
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
    table->resize(800, 600);
    scene.addItem(table);
    content->RefreshNow();
    QCoreApplication::processEvents();
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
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
    bundle->SetAlignmentMode(VNDataTable::InitialAlignmentMode);
    bundle->SetAlignmentCursorMode(VNDataTable::InitialAlignmentCursorMode);
    QGraphicsScene scene;
    auto* content = new ZDataContentTable(nullptr, bundle);
    content->AppendColumns(ScrollColumns);
    content->AppendRows(VNDataTable::InitialRowCount);
    for (int column = 0; column < ScrollColumns; ++column)
        bundle->SetInput(content->GetColumnInfo(column).inputIndex, world.mRuns[size_t(column)]->GetToken());
    content->setGeometry(QRectF(0, 0, 800, 600));
    QScrollBar bar;
    content->SetScrollBar(&bar);
    int shownFirst = 0;
    QObject::connect(&bar, &QScrollBar::valueChanged, [&](int value) {
        content->ScrollRows(shownFirst - value);
        shownFirst = value;
    });
    scene.addItem(content);
    content->RefreshNow();
    QCoreApplication::processEvents();
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        ScrollRound(scene, bar, image);
    state.counters["rows"] = content->GetRowCount();
    scene.removeItem(content);
    delete content;
    ZDataRepository::Instance()->DeleteBundle(bundle);
}
BENCHMARK(BM_TableScroll_Baseline)->Unit(benchmark::kMillisecond);

} // namespace
