// The resize handles of a selected display: a pull moves the edges its handle names and no other, and
// the displays that share such an edge with it (the panes of a layout, also across their gutter) move
// theirs along.
#include "CrossPlatform/workbook/ChangeItemGeometryCommand.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikGUILib/CrossPlatform/widgets/BoxControlPointType.h"

#include <QUndoCommand>

#include <algorithm>
#include <cmath>

namespace {

// Edges this close count as one.
constexpr double SharedEdgeTolerance = 0.5;
// A display that follows a pulled edge keeps at least this many grid steps of its own.
constexpr double FollowerGridSteps = 4;

WorkbookItem* ItemOfHandle(QGraphicsItem* item)
{
    return item && item->type() == WorkbookItem::Type ? static_cast<WorkbookItem*>(item) : nullptr;
}

// An edge at low that ends where the next begins at high, or leaves no more than a layout's gap between.
bool Meet(double low, double high, double gap)
{
    return high - low >= -SharedEdgeTolerance && high - low <= gap + SharedEdgeTolerance;
}

bool OverlapAlong(double lowA, double highA, double lowB, double highB)
{
    return lowA < highB - SharedEdgeTolerance && lowB < highA - SharedEdgeTolerance;
}

} // namespace

void WorkbookPageContentScene::BeginHandleDrag(QGraphicsItem* graphicsItem)
{
    WorkbookItem* item = ItemOfHandle(graphicsItem);
    if (!item)
        return;
    item->SetToolBarVisible(false);
    item->BeginGeometryChange(1);
    mGuidesActive = true;
    mHandleStart = item->geometry();
    mHandleNeighbours.clear();
    for (WorkbookItem* other : GetItems()) {
        const QRectF r = other->geometry();
        // Panes that meet, or that a layout's gutter parts, move their shared edge together.
        const bool beside = OverlapAlong(r.top(), r.bottom(), mHandleStart.top(), mHandleStart.bottom())
            && (Meet(mHandleStart.right(), r.left(), LayoutColumnGap)
                || Meet(r.right(), mHandleStart.left(), LayoutColumnGap));
        const bool aboveOrBelow = OverlapAlong(r.left(), r.right(), mHandleStart.left(), mHandleStart.right())
            && (Meet(mHandleStart.bottom(), r.top(), LayoutRowGap)
                || Meet(r.bottom(), mHandleStart.top(), LayoutRowGap));
        if (other != item && (beside || aboveOrBelow))
            mHandleNeighbours.append({ other, r });
    }
}

void WorkbookPageContentScene::SetItemGeometry(
    QGraphicsItem* graphicsItem, const QRectF& rect, int handleType, bool)
{
    using namespace BoxControlPointKinds;
    WorkbookItem* item = ItemOfHandle(graphicsItem);
    if (mLocked || !item)
        return;
    if (!IsKind(handleType)) {
        SetItemGeometry(item, rect, true);
        return;
    }
    const bool left = MovesLeft(handleType);
    const bool top = MovesTop(handleType);
    const bool right = MovesRight(handleType);
    const bool bottom = MovesBottom(handleType);
    const QRectF content = ContentRect();
    const double step = mSnapToGrid && mGridStep > 0 ? mGridStep : 0.0;
    // A pulled edge stays inside the content on the grid, or goes no further out than it lay when
    // the pull began: a layout's panes reach into the margins.
    const auto lowBound = [step](double contentEdge, double startEdge) {
        if (startEdge < contentEdge)
            return startEdge;
        return step > 0 ? std::ceil(contentEdge / step) * step : contentEdge;
    };
    const auto highBound = [step](double contentEdge, double startEdge) {
        if (startEdge > contentEdge)
            return startEdge;
        return step > 0 ? std::floor(contentEdge / step) * step : contentEdge;
    };
    const QPointF snapped
        = SnapPoint(QPointF(left ? rect.left() : rect.right(), top ? rect.top() : rect.bottom()));
    QRectF r = mHandleStart;
    if (left)
        r.setLeft(std::min(std::max(snapped.x(), lowBound(content.left(), mHandleStart.left())), r.right()));
    if (right)
        r.setRight(
            std::max(std::min(snapped.x(), highBound(content.right(), mHandleStart.right())), r.left()));
    if (top)
        r.setTop(std::min(std::max(snapped.y(), lowBound(content.top(), mHandleStart.top())), r.bottom()));
    if (bottom)
        r.setBottom(
            std::max(std::min(snapped.y(), highBound(content.bottom(), mHandleStart.bottom())), r.top()));
    if (mGuidesActive) {
        UpdateGuides(r, item);
        const QRectF guided = SnapToGuides(r, false);
        if (left)
            r.setLeft(std::min(guided.left(), r.right()));
        if (right)
            r.setRight(std::max(guided.right(), r.left()));
        if (top)
            r.setTop(std::min(guided.top(), r.bottom()));
        if (bottom)
            r.setBottom(std::max(guided.bottom(), r.top()));
    }

    // The displays across a pulled edge keep room of their own: the edge stops short of their far
    // edge.
    const double room = FollowerGridSteps * (mGridStep > 0 ? mGridStep : 5.0);
    for (const auto& neighbour : qAsConst(mHandleNeighbours)) {
        const QRectF n = neighbour.second;
        if (bottom && Meet(mHandleStart.bottom(), n.top(), LayoutRowGap))
            r.setBottom(std::min(r.bottom(), std::max(mHandleStart.bottom(), n.bottom() - room)));
        if (top && Meet(n.bottom(), mHandleStart.top(), LayoutRowGap))
            r.setTop(std::max(r.top(), std::min(mHandleStart.top(), n.top() + room)));
        if (right && Meet(mHandleStart.right(), n.left(), LayoutColumnGap))
            r.setRight(std::min(r.right(), std::max(mHandleStart.right(), n.right() - room)));
        if (left && Meet(n.right(), mHandleStart.left(), LayoutColumnGap))
            r.setLeft(std::max(r.left(), std::min(mHandleStart.left(), n.left() + room)));
    }
    if (r != item->geometry())
        item->setGeometry(r);
    for (const auto& neighbour : qAsConst(mHandleNeighbours)) {
        WorkbookItem* other = neighbour.first;
        if (!other)
            continue;
        QRectF n = neighbour.second;
        if (bottom && Meet(mHandleStart.bottom(), n.top(), LayoutRowGap))
            n.setTop(r.bottom() + (neighbour.second.top() - mHandleStart.bottom()));
        if (top && Meet(n.bottom(), mHandleStart.top(), LayoutRowGap))
            n.setBottom(r.top() + (neighbour.second.bottom() - mHandleStart.top()));
        if (right && Meet(mHandleStart.right(), n.left(), LayoutColumnGap))
            n.setLeft(r.right() + (neighbour.second.left() - mHandleStart.right()));
        if (left && Meet(n.right(), mHandleStart.left(), LayoutColumnGap))
            n.setRight(r.left() + (neighbour.second.right() - mHandleStart.left()));
        if (n != other->geometry())
            other->setGeometry(n);
    }
}

QUndoCommand* WorkbookPageContentScene::EndHandleDrag(QGraphicsItem* graphicsItem)
{
    mGuidesActive = false;
    if (!mGuideLines.isEmpty())
        invalidate(sceneRect(), QGraphicsScene::BackgroundLayer);
    WorkbookItem* item = ItemOfHandle(graphicsItem);
    if (!item) {
        mHandleNeighbours.clear();
        return nullptr;
    }
    QUndoCommand* command = item->EndGeometryChange();
    // The displays that followed the edge go back with the pulled one in the same step.
    if (auto* change = dynamic_cast<ChangeItemGeometryCommand*>(command)) {
        for (const auto& neighbour : qAsConst(mHandleNeighbours)) {
            if (neighbour.first && neighbour.first->geometry() != neighbour.second)
                change->AddItem(neighbour.first, neighbour.second, neighbour.first->geometry());
        }
    }
    mHandleNeighbours.clear();
    item->ShowToolBar();
    return command;
}
