/*
 * Lays out two workbook items in one view from fractional rectangles. SetItem fills the two
 * places, AddItemsToScene hands the items to the scene, and LayoutItems and ScaleItems then apply
 * each item's own rectangle to its geometry and its scale.
 */
#include "CrossPlatform/calibration/DualDisplayGraphicsView.h"

#include "CrossPlatform/workbook/WorkbookItem.h"

#include <QGraphicsScene>

DualDisplayGraphicsView::DualDisplayGraphicsView(
    QWidget* parent, const QRectF& primary, const QRectF& secondary)
    : SingleDisplayGraphicsView(parent)
    , mPrimaryRect(primary)
    , mSecondaryRect(secondary)
{
}

DualDisplayGraphicsView::~DualDisplayGraphicsView()
{
    // A scene deletes the items it holds, so only a secondary item that never reached one is
    // deleted here.
    if (mSecondaryItem && !mSecondaryItem->scene())
        delete mSecondaryItem;
    mSecondaryItem = nullptr;
}

void DualDisplayGraphicsView::SetItem(WorkbookItem* item)
{
    // Passing the primary item a second time changes nothing, so it can't become its own inset.
    if (!mItem)
        mItem = item;
    else if (!mSecondaryItem && item != mItem)
        mSecondaryItem = item;
}

void DualDisplayGraphicsView::AddItemsToScene()
{
    if (!scene())
        return;
    // Items that already have a scene are skipped, which lets this be called again after a later
    // SetItem.
    if (mItem && !mItem->scene())
        scene()->addItem(mItem);
    if (mSecondaryItem && !mSecondaryItem->scene()) {
        scene()->addItem(mSecondaryItem);
        // The inset stays above the graph.
        mSecondaryItem->setZValue(1);
    }
}

// For example, (0.5, 0.25, 0.5, 0.5) in an area at (10, 20) of size 200 by 100 gives left 110, top
// 45, width 100 and height 50.
QRectF DualDisplayGraphicsView::PlaceIn(const QRectF& relative, const QRectF& area)
{
    return QRectF(relative.left() * area.width() + area.x(), relative.top() * area.height() + area.y(),
        relative.width() * area.width(), relative.height() * area.height());
}

void DualDisplayGraphicsView::LayoutItems(const QRectF& rect)
{
    if (mItem)
        mItem->setGeometry(PlaceIn(mPrimaryRect, rect));
    if (mSecondaryItem)
        mSecondaryItem->setGeometry(PlaceIn(mSecondaryRect, rect));
}

void DualDisplayGraphicsView::ScaleItems(double horizontal, double vertical)
{
    if (mItem) {
        // An item covering a quarter of the width in a view scaled by 2 gets a horizontal scale of
        // 0.5.
        mItem->SetViewScale(horizontal * mPrimaryRect.width(), vertical * mPrimaryRect.height());
        mItem->UpdateToolBarPosition();
    }
    if (mSecondaryItem) {
        mSecondaryItem->SetViewScale(horizontal * mSecondaryRect.width(), vertical * mSecondaryRect.height());
        mSecondaryItem->UpdateToolBarPosition();
    }
}
