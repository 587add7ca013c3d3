// One of eight items dragged across a page whose test displays each paint 10,000 points: each move
// runs the scene's constrain and snap and then the page is painted; against moving the item with
// QGraphicsItem::setPos alone and painting the same page. Then the item's right handle dragged by
// built mouse events with the alignment guides on, against the same drag with guides off.
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/BenchGuiApplication.h"
#include "tests/support/workbook/VNTestBox.h"

#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QUndoCommand>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int ItemCount = 8;
constexpr int PointsPerDisplay = 10000;

std::unique_ptr<WorkbookPageContentScene> MakeDragPage()
{
    BenchGuiApplication();
    VNTestBox::Register();
    ZUndoStack::Initialize(false);
    auto scene = std::make_unique<WorkbookPageContentScene>(nullptr, false);
    scene->setSceneRect(0, 0, 1000, 700);
    for (int i = 0; i < ItemCount; ++i) {
        WorkbookItem* item = scene->AddDisplay(VNTestBox::ClassName);
        static_cast<VNTestBox*>(item->GetContentWidget())->mPointCount = PointsPerDisplay;
    }
    return scene;
}

void Paint(WorkbookPageContentScene& scene, QImage& image)
{
    QPainter painter(&image);
    scene.render(&painter);
}

void ItemDrag(benchmark::State& state)
{
    auto scene = MakeDragPage();
    WorkbookItem* item = scene->GetItems().first();
    const QRectF start = item->geometry();
    QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 100;
        item->BeginGeometryChange(0);
        scene->SetItemGeometry(item, start.translated(step * 3, step * 2));
        delete item->EndGeometryChange();
        Paint(*scene, image);
    }
    scene.reset();
    ZUndoStack::DestroyInstance();
}

void ItemDrag_Baseline(benchmark::State& state)
{
    auto scene = MakeDragPage();
    WorkbookItem* item = scene->GetItems().first();
    const QPointF start = item->pos();
    QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 100;
        item->setPos(start + QPointF(step * 3, step * 2));
        Paint(*scene, image);
    }
    scene.reset();
    ZUndoStack::DestroyInstance();
}

void SendMouse(WorkbookPageContentScene& scene, QEvent::Type type, const QPointF& at, const QPointF& pressAt)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setButtonDownScenePos(Qt::LeftButton, pressAt);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    QCoreApplication::sendEvent(&scene, &event);
}

// Per move: the handle's geometry through the scene (with or without guides) and a repaint of the
// background layer and the item, as the view does after the scene's invalidation.
void HandleDrag(benchmark::State& state, bool guides)
{
    auto scene = MakeDragPage();
    scene->SetSnapToGrid(false);
    WorkbookItem* item = scene->GetItems().first();
    item->setSelected(true);
    const QRectF r = item->sceneBoundingRect();
    const QPointF press(r.right(), r.center().y());
    SendMouse(*scene, QEvent::GraphicsSceneMousePress, press, press);
    QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 60;
        scene->SetGuidesActive(guides);
        SendMouse(*scene, QEvent::GraphicsSceneMouseMove, press + QPointF(step - 30, 0), press);
        Paint(*scene, image);
    }
    SendMouse(*scene, QEvent::GraphicsSceneMouseRelease, press, press);
    state.counters["guides"] = double(scene->GetGuideLines().size());
    scene.reset();
    ZUndoStack::DestroyInstance();
}

void ItemHandleDrag(benchmark::State& state)
{
    HandleDrag(state, true);
}

void ItemHandleDrag_Baseline(benchmark::State& state)
{
    HandleDrag(state, false);
}

} // namespace

BENCHMARK(ItemHandleDrag)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemHandleDrag_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemDrag)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemDrag_Baseline)->Unit(benchmark::kMillisecond);
