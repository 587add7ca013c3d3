/*
 * Shows one workbook item filling a graphics view, and creates such items by class name. The scene
 * is made at the first show, and an item set earlier waits in the view until then. Each resize
 * gives the scene and the item the new size and then fits the view, with the item scaled
 * inversely.
 */
#include "CrossPlatform/calibration/SingleDisplayGraphicsView.h"

#include "CrossPlatform/pages/DisplayPluginInfo.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"
#include "framework/core/factory/NamedCreatorRegistry.h"

#include <QDebug>
#include <QGraphicsScene>
#include <QResizeEvent>
#include <QShowEvent>

SingleDisplayGraphicsView::SingleDisplayGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHint(QPainter::Antialiasing, true);
}

SingleDisplayGraphicsView::~SingleDisplayGraphicsView()
{
    ZViewSceneTransformer::Detach(this, this);
    DropLooseItems();
}

void SingleDisplayGraphicsView::DropLooseItems()
{
    // An item in a scene is deleted by that scene, which is a child of this view; one that never
    // reached a scene has no other owner here.
    if (mItem && !mItem->scene())
        delete mItem;
    mItem = nullptr;
}

void SingleDisplayGraphicsView::SetItem(WorkbookItem* item)
{
    mItem = item;
}

void SingleDisplayGraphicsView::AddItemsToScene()
{
    // Does nothing before the scene exists, so showEvent has to set the scene first.
    if (mItem && scene())
        scene()->addItem(mItem);
}

void SingleDisplayGraphicsView::LayoutItems(const QRectF& rect)
{
    if (mItem)
        mItem->setGeometry(rect);
}

void SingleDisplayGraphicsView::ScaleItems(double horizontal, double vertical)
{
    if (!mItem)
        return;
    mItem->SetViewScale(horizontal, vertical);
    mItem->UpdateToolBarPosition();
}

void SingleDisplayGraphicsView::FitToView()
{
    // The margin of 5 on each side makes the fitted area larger than the scene, so the edges of
    // the item are not cut off.
    fitInView(sceneRect().adjusted(-5, -5, 5, 5), Qt::KeepAspectRatio);
    const QTransform t = transform();
    // The item gets the inverse of the view's scale: at 0.8 it is told 1.25, and the product is 1.
    // The test for zero keeps the division valid.
    if (scene() && t.m11() != 0 && t.m22() != 0)
        ScaleItems(1.0 / t.m11(), 1.0 / t.m22());
}

void SingleDisplayGraphicsView::showEvent(QShowEvent* event)
{
    // Later shows find the scene in place and skip the setup, so the item is not added twice.
    if (!scene()) {
        auto* made = new QGraphicsScene(this);
        const QRectF area(0, 0, width(), height());
        setSceneRect(area);
        // The scene must exist before the items go in; they then belong to it.
        setScene(made);
        AddItemsToScene();
        made->setSceneRect(area);
        LayoutItems(area);
        FitToView();
    }
    QGraphicsView::showEvent(event);
}

void SingleDisplayGraphicsView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // A resize before the first show has no scene to adjust; showEvent then starts from the
    // current size.
    if (scene()) {
        const QRectF area(0, 0, event->size().width(), event->size().height());
        setSceneRect(area);
        scene()->setSceneRect(area);
        LayoutItems(area);
    }
    FitToView();
}

void SingleDisplayGraphicsView::AddDisplay(
    SingleDisplayGraphicsView* view, WorkbookItem* item, bool focus, const QUuid& pageId)
{
    if (!view || !item)
        return;
    // The content learns its page before the item joins the scene and is shown.
    if (IEmbeddableContent* content = item->GetContent())
        content->SetPageId(pageId);
    view->SetItem(item);
    // Without a scene the item stays in the view until the first show adds it. An item that
    // already belongs to a scene is not moved.
    if (view->scene() && !item->scene())
        view->scene()->addItem(item);
    item->show();
    if (focus && item->GetContentWidget())
        item->GetContentWidget()->setFocus(Qt::OtherFocusReason);
}

// Returns an item that belongs to no scene yet, so the caller owns it until it is added to one. On
// failure the result is null and whatever was created has been deleted.
WorkbookItem* CreateCalibrationDisplayItem(
    QGraphicsView* view, const DisplayPluginInfo& kind, const QMimeData* data)
{
    QObject* object = NamedCreatorRegistry::Instance().Create(kind.mItemClassName);
    auto* item = qobject_cast<WorkbookItem*>(object);
    if (!item) {
        qWarning().noquote() << "Calibration: no workbook item of the class" << kind.mItemClassName;
        // The object may exist but be of another type, so it is deleted through the QObject
        // pointer; deleting null does nothing.
        delete object;
        return nullptr;
    }
    if (!item->CreateContent(kind.mClassName)) {
        delete item;
        return nullptr;
    }
    // The item can be selected but not dragged, since the view's layout decides its place.
    item->setFlag(QGraphicsItem::ItemIsSelectable, true);
    item->setFlag(QGraphicsItem::ItemIsMovable, false);
    item->setObjectName(kind.mObjectName);
    if (item->GetContent())
        item->GetContent()->ApplyDroppedData(data);
    // A first size only; LayoutItems sets the geometry again at the first show and at resizes.
    if (view)
        item->setGeometry(view->sceneRect());
    return item;
}
