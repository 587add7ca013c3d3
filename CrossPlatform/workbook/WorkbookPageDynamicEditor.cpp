/*
 * Finds the free strip between displays near the cursor and lets a drag resize the displays beside
 * it. Hover and press both go through FindGutter, which narrows the scene to the strip around the
 * point, picks a mode and has FindItemsAlong fill the item lists. A press freezes that result,
 * moves shift the zone and the facing edges together in MoveEdges, and the release closes the
 * geometry changes as one undo macro. RepaintZone works from the current mode and zone, so it has
 * to run before they change as well as after.
 */
#include "CrossPlatform/workbook/WorkbookPageDynamicEditor.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QUndoCommand>

#include <limits>

// Shared by all editors: the constructor overwrites it, so the editor built last sets it for the
// others too. A grid step of 5 gives 12 * 5 = 60, the same as this starting value.
double WorkbookPageDynamicEditor::sTolerance = 60.0;

namespace {

constexpr qreal HotZ = std::numeric_limits<float>::max();

// The smaller of the two distances from value to the ends of [low, high].
double DistanceInside(double value, double low, double high)
{
    return qMin(value - low, high - value);
}

} // namespace

WorkbookPageDynamicEditor::WorkbookPageDynamicEditor(WorkbookPageContentScene* scene)
    : WorkbookPageSceneCover(scene->sceneRect())
    , mScene(scene)
{
    sTolerance = 12 * scene->GetGridStep();
    setAcceptedMouseButtons(Qt::LeftButton);
}

void WorkbookPageDynamicEditor::Clear()
{
    mMode = NoGutter;
    mLeftItems.clear();
    mRightItems.clear();
    mUpperItems.clear();
    mLowerItems.clear();
    mZone = QRectF();
}

void WorkbookPageDynamicEditor::RepaintZone()
{
    if (mZone.isNull())
        return;
    if (mMode == Crossing) {
        // The guides of a crossing run the whole scene through the zone.
        const QRectF s = mScene->sceneRect();
        update(QRectF(mZone.left(), s.top(), mZone.width(), s.height()));
        update(QRectF(s.left(), mZone.top(), s.width(), mZone.height()));
    } else if (mMode != NoGutter) {
        update(mZone);
    }
}

void WorkbookPageDynamicEditor::FindGutter(const QPointF& p)
{
    Clear();
    const QRectF s = mScene->sceneRect();
    if (!s.contains(p))
        return;
    // u is narrowed only left and right, v only top and bottom, so each keeps the full scene
    // extent along its own gutter.
    QRectF u = s;
    QRectF v = s;
    bool horizontalBound = false;
    bool verticalBound = false;
    const QList<WorkbookItem*> items = mScene->GetItems(Qt::AscendingOrder);
    for (WorkbookItem* item : items) {
        const QRectF r = item->geometry();
        // Every item counts, even one far above or below the point, and the nearest edge wins in
        // any order: with right edges at 100 and 140 and the cursor at 150, u starts at 140. An
        // edge exactly under the cursor does not bound the strip.
        if (p.x() > r.right() && r.right() > u.left()) {
            u.setLeft(r.right());
            horizontalBound = true;
        }
        if (p.x() < r.left() && r.left() < u.right()) {
            u.setRight(r.left());
            horizontalBound = true;
        }
        if (p.y() > r.bottom() && r.bottom() > v.top()) {
            v.setTop(r.bottom());
            verticalBound = true;
        }
        if (p.y() < r.top() && r.top() < v.bottom()) {
            v.setBottom(r.top());
            verticalBound = true;
        }
    }
    const double t = sTolerance;
    // The flags demand at least one display edge, so a strip bounded only by the scene border is
    // no gutter.
    const bool nearV = verticalBound && DistanceInside(p.y(), v.top(), v.bottom()) < t;
    const bool nearH = horizontalBound && DistanceInside(p.x(), u.left(), u.right()) < t;
    if (nearV && nearH) {
        mMode = Crossing;
        mZone = v.intersected(u);
    } else if (nearV) {
        mMode = Horizontal;
        mZone = v;
    } else if (nearH) {
        mMode = Vertical;
        mZone = u;
    } else {
        return;
    }
    FindItemsAlong(p);
    // The near edge may have been the scene border: with v from 500 to 1000, a tolerance of 60 and
    // the cursor at 990, the zone is cut to 940..1000, and with no display edge on either line the
    // mode falls back to NoGutter.
    if (mLeftItems.isEmpty() && mRightItems.isEmpty() && mUpperItems.isEmpty() && mLowerItems.isEmpty())
        Clear();
}

void WorkbookPageDynamicEditor::FindItemsAlong(const QPointF& p)
{
    const double t = sTolerance;
    // A wide gutter only counts near the edge the cursor is closer to.
    if ((mMode == Horizontal || mMode == Crossing) && mZone.height() > t) {
        if (p.y() - mZone.top() < mZone.bottom() - p.y())
            mZone.setHeight(t);
        else
            mZone.setTop(mZone.bottom() - t);
    }
    if ((mMode == Vertical || mMode == Crossing) && mZone.width() > t) {
        if (p.x() - mZone.left() < mZone.right() - p.x())
            mZone.setWidth(t);
        else
            mZone.setLeft(mZone.right() - t);
    }
    const QList<WorkbookItem*> items = mScene->GetItems(Qt::AscendingOrder);
    if (mMode == Crossing) {
        for (WorkbookItem* item : items) {
            const QRectF r = item->geometry();
            // The match is exact, and a display touching an edge line is taken however far along
            // that line it lies. The two tests are separate, so a display at the upper left corner
            // joins both the left and the upper list and gets both edges moved.
            if (r.right() == mZone.left())
                mLeftItems << item;
            else if (r.left() == mZone.right())
                mRightItems << item;
            if (r.bottom() == mZone.top())
                mUpperItems << item;
            else if (r.top() == mZone.bottom())
                mLowerItems << item;
        }
        if ((mLeftItems.isEmpty() && mRightItems.isEmpty())
            || (mUpperItems.isEmpty() && mLowerItems.isEmpty()))
            Clear();
        return;
    }
    const bool horizontal = mMode == Horizontal;
    QList<WorkbookItem*>& before = horizontal ? mUpperItems : mLeftItems;
    QList<WorkbookItem*>& after = horizontal ? mLowerItems : mRightItems;
    // Starting inverted, these make the range test at the end fail when no item matched.
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (WorkbookItem* item : items) {
        const QRectF r = item->geometry();
        // Along the gutter: the item's extent must lie within the zone's.
        const bool within = horizontal ? r.left() >= mZone.left() && r.right() <= mZone.right()
                                       : r.top() >= mZone.top() && r.bottom() <= mZone.bottom();
        if (!within)
            continue;
        if ((horizontal ? r.bottom() : r.right()) == (horizontal ? mZone.top() : mZone.left()))
            before << item;
        else if ((horizontal ? r.top() : r.left()) == (horizontal ? mZone.bottom() : mZone.right()))
            after << item;
        else
            continue;
        low = qMin(low, horizontal ? r.left() : r.top());
        high = qMax(high, horizontal ? r.right() : r.bottom());
    }
    // The cursor must lie within the combined span of the displays found, gaps included: with
    // displays at 0..200 and 300..500, 250 passes and 550 does not. Only the lists are emptied
    // here; FindGutter sees that and resets the mode.
    const double along = horizontal ? p.x() : p.y();
    if (along < low || along > high) {
        before.clear();
        after.clear();
    }
}

void WorkbookPageDynamicEditor::SetStacking(bool hot)
{
    setZValue(hot ? HotZ : -HotZ);
}

void WorkbookPageDynamicEditor::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
}

void WorkbookPageDynamicEditor::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    // The first call invalidates the old guide while its zone is still known, the one after the
    // search the new guide.
    RepaintZone();
    // While stacked on top, this layer gets hover moves over displays too; clearing there lets
    // SetStacking drop it below them again.
    if (mScene->ContainsItemAt(event->scenePos()))
        Clear();
    else
        FindGutter(event->scenePos());
    RepaintZone();
    event->setAccepted(mMode != NoGutter);
    switch (mMode) {
    case Horizontal:
        setCursor(Qt::SplitVCursor);
        break;
    case Vertical:
        setCursor(Qt::SplitHCursor);
        break;
    case Crossing:
        setCursor(Qt::SizeAllCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
    SetStacking(mMode != NoGutter);
}

void WorkbookPageDynamicEditor::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    // Clear empties the zone, after which RepaintZone returns at once, so the repaint comes first.
    RepaintZone();
    Clear();
    event->accept();
}

void WorkbookPageDynamicEditor::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    mResizing = false;
    FindGutter(event->scenePos());
    RepaintZone();
    if (mMode == NoGutter) {
        event->ignore();
        return;
    }
    mPressed = true;
    // Keeps the gutter from jumping to the cursor. With the zone at 100 and a snapped offset of
    // 10, a cursor snapped to 130 gives dx = 130 - (100 + 10) = 20; the zone then starts at 120
    // and the same cursor gives 0.
    mGrabOffset = mScene->SnapPoint(event->scenePos() - mZone.topLeft());
    mScene->clearSelection();
    event->accept();
}

void WorkbookPageDynamicEditor::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!mPressed) {
        RepaintZone();
        FindGutter(event->scenePos());
        RepaintZone();
        event->setAccepted(mMode != NoGutter);
        if (mMode == Horizontal)
            setCursor(Qt::SizeVerCursor);
        else if (mMode == Vertical)
            setCursor(Qt::SizeHorCursor);
        return;
    }
    const QPointF q = mScene->SnapPoint(event->scenePos());
    const double dx = mMode == Horizontal ? 0.0 : q.x() - (mZone.left() + mGrabOffset.x());
    const double dy = mMode == Vertical ? 0.0 : q.y() - (mZone.top() + mGrabOffset.y());
    if (dx != 0 || dy != 0)
        MoveEdges(dx, dy);
    event->accept();
}

void WorkbookPageDynamicEditor::MoveEdges(double dx, double dy)
{
    // Begun at the first real movement, so a click without a drag leaves mResizing false and the
    // release adds nothing to the undo stack.
    if (!mResizing)
        BeginResizing();
    RepaintZone();
    mZone.translate(dx, dy);
    RepaintZone();
    const auto moveEdge = [this](WorkbookItem* item, void (QRectF::*setEdge)(qreal),
                              qreal (QRectF::*edge)() const, double d) {
        // The opposite edge stays put, so the display changes size. Inside the content area, dx =
        // 20 turns displays at 0..100 and 120..300 into 0..120 and 140..300, with the gap still
        // 20.
        QRectF r = item->geometry();
        (r.*setEdge)((r.*edge)() + d);
        // The content area cuts the edges back; the display is not moved.
        item->setGeometry(mScene->ConstrainToContent(r, false));
    };
    if (dx != 0) {
        for (WorkbookItem* item : qAsConst(mLeftItems))
            moveEdge(item, &QRectF::setRight, &QRectF::right, dx);
        for (WorkbookItem* item : qAsConst(mRightItems))
            moveEdge(item, &QRectF::setLeft, &QRectF::left, dx);
    }
    // The geometry is read anew for each move, so a corner display keeps the horizontal change
    // made above.
    if (dy != 0) {
        for (WorkbookItem* item : qAsConst(mUpperItems))
            moveEdge(item, &QRectF::setBottom, &QRectF::bottom, dy);
        for (WorkbookItem* item : qAsConst(mLowerItems))
            moveEdge(item, &QRectF::setTop, &QRectF::top, dy);
    }
}

QList<WorkbookItem*> WorkbookPageDynamicEditor::ListedItems() const
{
    return mLeftItems + mRightItems + mUpperItems + mLowerItems;
}

void WorkbookPageDynamicEditor::BeginResizing()
{
    // Paired with EndGeometryChange in the release handler, which walks the same lists, so they
    // must not change during the drag.
    for (WorkbookItem* item : ListedItems())
        item->BeginGeometryChange(1);
    mResizing = true;
}

void WorkbookPageDynamicEditor::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (mResizing) {
        ZUndoStack::Instance()->BeginMacro(ZResourceManager::GetString(10131));
        for (WorkbookItem* item : ListedItems())
            if (QUndoCommand* command = item->EndGeometryChange())
                ZUndoStack::Instance()->Push(command);
        ZUndoStack::Instance()->EndMacro();
    }
    mPressed = false;
    mResizing = false;
    // Only now may the lists go: the loop above needs them to end each geometry change.
    Clear();
    update();
    event->accept();
}

void WorkbookPageDynamicEditor::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (mMode == NoGutter)
        return;
    // Width 0 and the cosmetic flag keep the guide one pixel wide at any zoom.
    QPen pen(QColor(42, 127, 255, 255), 0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter->save();
    painter->setPen(pen);
    const QRectF s = mScene->sceneRect();
    if (mMode == Horizontal || mMode == Crossing)
        painter->drawLine(QLineF(s.left(), mZone.center().y(), s.right(), mZone.center().y()));
    if (mMode == Vertical || mMode == Crossing)
        painter->drawLine(QLineF(mZone.center().x(), s.top(), mZone.center().x(), s.bottom()));
    painter->restore();
}
