/*
 * Finds the place where a dragged axis or measurement would land, carries out the drop of a
 * measurement and paints the hints. Both searches clear the old result, gather candidate
 * rectangles in the plot area's own coordinates, pick the nearest and keep it in mDropTarget with
 * the list in mDropCandidates. PaintDropFeedback reads these two at the next repaint, so each
 * search ends with update(). DropMeasurement instead acts on the target passed to it and does not
 * look at the stored one. Switching the drop highlight off empties both members.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

#include "_OrvikGUILib/CrossPlatform/meters/QWY_ArrowHead.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

#include <QPainter>
#include <QPen>
#include <QtDebug>

#include <algorithm>

// Where a dragged axis or measurement may land, what its drop does, and how the targets are drawn.

void ZPlotArea::BeginDropSearch(QPointF& position)
{
    // Forgets the previous search. The position comes in as parent coordinates and leaves in this
    // item's own, so it must not be converted again.
    mDropTarget = ZPlotAreaDropTarget();
    mDropCandidates.clear();
    position = mapFromParent(position);
}

// The order of these calls matters: PickNearestDropTarget settles ties in favour of the candidate
// added first.
void ZPlotArea::AddDropCandidate(int role, int index, const QRectF& area, int action)
{
    ZPlotAreaDropTarget candidate;
    candidate.mUsage = ZAxisUsage(this, role, index);
    candidate.mArea = area;
    candidate.mDistance = -1.0;
    candidate.mAction = action;
    mDropCandidates.append(candidate);
}

QRectF ZPlotArea::VerticalDropStrip(double x, const QRectF& span) const
{
    // The strip is centred on x: with a half width of 10 and x at 100 it runs from 90 to 110, over
    // the full height of the span.
    return QRectF(x - mDropStripHalfWidth, span.top(), 2.0 * mDropStripHalfWidth, span.height());
}

ZPlotAreaDropTarget ZPlotArea::PickNearestDropTarget(const QPointF& position)
{
    // The huge default distance is the starting bound, so the first candidate nearer than that
    // replaces it. With no candidates the result has no plot area, no role and no action.
    ZPlotAreaDropTarget nearest;
    nearest.mUsage = ZAxisUsage(nullptr, ZAxisUsage::NoRole, -1);
    for (ZPlotAreaDropTarget& candidate : mDropCandidates) {
        const QRectF& area = candidate.mArea;
        // Zero while the pointer is between the two edges, otherwise the gap to the nearer one.
        // For an area from 90 to 110, a pointer at 120 gives 10 and one at 100 gives 0.
        const double dx = std::max({ area.left() - position.x(), 0.0, position.x() - area.right() });
        const double dy = std::max({ area.top() - position.y(), 0.0, position.y() - area.bottom() });
        // Kept squared to save the root: gaps of 3 and 4 give 25. It must therefore be compared
        // with mDropReachSquared, not with a plain pixel distance.
        candidate.mDistance = dx * dx + dy * dy;
        candidate.mState = ZPlotAreaDropTarget::OutOfReach;
        // Equally near: the earlier candidate stays.
        if (candidate.mDistance < nearest.mDistance)
            nearest = candidate;
    }
    // The limit itself is already out of reach. A target beyond it is still returned with its area
    // and distance, which the shading in PaintDropFeedback needs. Only the returned copy is
    // marked; the entry in the list stays OutOfReach.
    if (nearest.mAction != ZPlotAreaDropTarget::NoAction && nearest.mDistance < mDropReachSquared)
        nearest.mState = ZPlotAreaDropTarget::InReach;
    return nearest;
}

ZPlotAreaDropTarget ZPlotArea::ComputeAxisDropTarget(
    const ZAxisUsage& dragged, const QPointF& positionInParent, bool includeIndependent)
{
    QPointF position = positionInParent;
    BeginDropSearch(position);
    const bool ownLeft = dragged.mPlotArea == this && dragged.mAxisRole == ZAxisUsage::LeftRole;
    const bool ownRight = dragged.mPlotArea == this && dragged.mAxisRole == ZAxisUsage::RightRole;
    // Dropping just outside or inside itself would leave the axis where it is.
    const auto staysPut = [&dragged](bool own, int index) {
        // An index here is an insertion place: 0 lies at the data area and k + 1 at the outer edge
        // of axis k. When axis 1 is dragged, places 1 and 2 are its own two sides and both are
        // left out, but only on the side it comes from.
        return own && (index == dragged.mIndex || index == dragged.mIndex + 1);
    };
    for (int k = 0; k < mLeftAxes.size(); ++k) {
        // Axes are counted outwards from the data area, so the outer edge is the left one here and
        // the right one for the right axes below.
        const QRectF axis = mLeftAxes[k]->geometry();
        if (!staysPut(ownLeft, k + 1))
            AddDropCandidate(ZAxisUsage::LeftRole, k + 1, VerticalDropStrip(axis.left(), axis), 1);
    }
    for (int k = 0; k < mRightAxes.size(); ++k) {
        const QRectF axis = mRightAxes[k]->geometry();
        if (!staysPut(ownRight, k + 1))
            AddDropCandidate(ZAxisUsage::RightRole, k + 1, VerticalDropStrip(axis.right(), axis), 1);
    }
    const QRectF data = mDataArea.geometry();
    // Place 0 is the inner side of axis 0, so it is left out when that axis is the one being
    // dragged.
    if (!(ownLeft && dragged.mIndex == 0))
        AddDropCandidate(ZAxisUsage::LeftRole, 0, VerticalDropStrip(data.left(), data), 1);
    if (!(ownRight && dragged.mIndex == 0))
        AddDropCandidate(ZAxisUsage::RightRole, 0, VerticalDropStrip(data.right(), data), 1);
    if (includeIndependent && mIndependentAxis && mIndependentAxis->isVisible()) {
        const QRectF axis = mIndependentAxis->geometry();
        // The strip lies along the bottom edge of the axis, half above and half below it. There is
        // one independent axis, so the index is -1.
        AddDropCandidate(ZAxisUsage::IndependentRole, -1,
            QRectF(axis.left(), axis.bottom() - mDropStripHalfWidth, axis.width(), 2.0 * mDropStripHalfWidth),
            4);
    }
    mDropTarget = PickNearestDropTarget(position);
    update();
    return mDropTarget;
}

// Differs from the axis search in two ways: an axis showing a matching quantity can take the data
// itself, and there is a fallback when nothing is in reach.
ZPlotAreaDropTarget ZPlotArea::ComputeMeasurementDropTarget(
    const ZDataToken& dragged, const QPointF& positionInParent)
{
    QPointF position = positionInParent;
    BeginDropSearch(position);
    ZDataRepository* repository = ZDataRepository::Instance();
    // The same measured quantity, in a unit that converts to the axis's.
    const auto joins = [&](ZLinearAxis* axis) {
        // An axis without a render set yields a null token, which the test below turns down.
        const ZRenderSet* renderSet = FindRenderSetOfAxis(axis);
        const ZDataToken shown = renderSet ? renderSet->GetDependentToken() : ZDataToken::Null();
        if (shown.GetEUID().isNull() || !repository || !repository->TokensMatch(dragged, shown, 1))
            return false;
        ZUnitConversion conversion;
        conversion.SetSourceUnit(axis->GetMeasurementKind());
        return conversion.SetTargetUnit(dragged.GetUnitType()) == ZUnitConversion::Ready;
    };
    // Shrinks the area that adds to an axis on all four sides.
    const double inset = mDropAxisInset;
    for (int role : { int(ZAxisUsage::LeftRole), int(ZAxisUsage::RightRole) }) {
        const QList<ZLinearAxis*>& axes = role == ZAxisUsage::LeftRole ? mLeftAxes : mRightAxes;
        for (int k = 0; k < axes.size(); ++k) {
            const QRectF axis = axes[k]->geometry();
            const double edge = role == ZAxisUsage::LeftRole ? axis.left() : axis.right();
            // Added before the body of the same axis, so where the two overlap, both at distance
            // 0, the strip wins and the drop makes a new axis.
            AddDropCandidate(role, k + 1, VerticalDropStrip(edge, axis), 1);
            // The index changes meaning with the action: k names the existing axis that takes the
            // data, while k + 1 above is the place for a new one.
            if (joins(axes[k]))
                AddDropCandidate(role, k, axis.adjusted(inset, inset, -inset, -inset), 2);
        }
    }
    const QRectF data = mDataArea.geometry();
    AddDropCandidate(ZAxisUsage::LeftRole, 0, VerticalDropStrip(data.left(), data), 1);
    AddDropCandidate(ZAxisUsage::RightRole, 0, VerticalDropStrip(data.right(), data), 1);
    // The owner may refuse the independent axis as a target; without an owner its visibility alone
    // decides.
    if (mIndependentAxis && mIndependentAxis->isVisible()
        && (!mOwner || mOwner->AcceptsIndependentAxisDrop())) {
        const QRectF axis = mIndependentAxis->geometry();
        AddDropCandidate(ZAxisUsage::IndependentRole, -1,
            QRectF(axis.left(), axis.bottom() - mDropStripHalfWidth, axis.width(), 2.0 * mDropStripHalfWidth),
            4);
    }
    mDropTarget = PickNearestDropTarget(position);
    if (mDropTarget.mState != ZPlotAreaDropTarget::InReach) {
        // Takes the first axis that can join in list order, left axes before right, even if
        // another is nearer. Starting at 1 skips nothing, since the first candidate is a strip for
        // a new axis in every case.
        for (int index = 1; index < mDropCandidates.size(); ++index) {
            if (mDropCandidates[index].mAction == ZPlotAreaDropTarget::AddToAxis) {
                mDropTarget = mDropCandidates[index];
                mDropTarget.mState = ZPlotAreaDropTarget::FallBack;
                break;
            }
        }
    }
    update();
    return mDropTarget;
}

ZRenderSetDragInfo ZPlotArea::GetRenderSetDragInfo(const ZLinearAxis* axis) const
{
    ZRenderSetDragInfo info;
    // The cast only satisfies the parameter type; the lookup compares pointers and changes nothing
    // on the axis.
    const ZAxisUsage usage = GetAxisUsage(axis);
    // A null axis would match a render set whose axis is gone.
    info.mRenderSetIndex = axis ? IndexOfRenderSetOfAxis(const_cast<ZLinearAxis*>(axis)) : -1;
    info.mAxisRole = usage.mAxisRole;
    info.mAxisIndex = usage.mIndex;
    // Counts both sides together, so it is also true when there is no dependent axis.
    info.mOnlyAxis = mLeftAxes.size() + mRightAxes.size() < 2;
    return info;
}

void ZPlotArea::DropMeasurement(const ZDataToken& token, const ZPlotAreaDropTarget& target)
{
    const int role = target.mUsage.mAxisRole;
    if (role != ZAxisUsage::LeftRole && role != ZAxisUsage::RightRole) {
        // The display handles a drop on the independent axis itself.
        qDebug() << "ZPlotArea: a drop on role" << role << "with action" << target.mAction
                 << "does nothing here";
        return;
    }
    // Must come before the axis lookup: the index is an insertion place and may lie one past the
    // last axis, such as 2 when there are two.
    if (target.mAction == ZPlotAreaDropTarget::NewAxis) {
        CreateDependentAxisWithData(token, ZAxisUsage(this, role, target.mUsage.mIndex));
        return;
    }
    ZLinearAxis* axis = GetAxis(role, target.mUsage.mIndex);
    // A null axis would match a render set whose axis is gone.
    ZRenderSet* renderSet = axis ? FindRenderSetOfAxis(axis) : nullptr;
    if (!renderSet) {
        qWarning() << "ZPlotArea: no render set at the drop place" << role << target.mUsage.mIndex
                   << "of plot area" << mInstanceNumber;
        return;
    }
    switch (target.mAction) {
    case ZPlotAreaDropTarget::AddToAxis:
        renderSet->AddMeasurementUndoable(token);
        return;
    case ZPlotAreaDropTarget::ReplaceInput:
        renderSet->ReplaceMeasurement(axis, token, renderSet->GetDependentToken());
        return;
    case ZPlotAreaDropTarget::ChangeAxisMeasurement:
        axis->RequestMeasurementChange(token);
        return;
    default:
        qDebug() << "ZPlotArea: drop action" << target.mAction << "does nothing on plot area"
                 << mInstanceNumber;
    }
}

void ZPlotArea::SetDropHighlightActive(bool active)
{
    if (mDropHighlightActive == active)
        return;
    mDropHighlightActive = active;
    if (!active) {
        // Otherwise the last target would still be painted after the drag has ended.
        mDropTarget = ZPlotAreaDropTarget();
        mDropCandidates.clear();
    }
    update();
}

void ZPlotArea::SetHoverHighlight(bool on)
{
    if (mHovered == on)
        return;
    mHovered = on;
    update();
}

void ZPlotArea::SetDragHighlight(bool on)
{
    if (mDragHighlight == on)
        return;
    mDragHighlight = on;
    update();
}

void ZPlotArea::PaintDropFeedback(QPainter* painter)
{
    QColor fill(QStringLiteral("lightYellow"));
    QColor outline(QStringLiteral("darkRed"));
    outline.setAlpha(240);
    const QPen dashed(outline, 1, Qt::DashLine);
    // Keeps the marks 3 pixels inside the item, even for strips that stick out over its edge.
    const QRectF bounds = rect().adjusted(3, 3, -3, -3);
    painter->save();
    if (mShowDropTargets && mDropTarget.mState != ZPlotAreaDropTarget::OutOfReach) {
        const QRectF area = mDropTarget.mArea.adjusted(1, 1, -1, -1).intersected(bounds);
        fill.setAlpha(240);
        painter->setBrush(fill);
        painter->setPen(dashed);
        painter->drawRect(area);
        const QPointF centre = area.center();
        const QWY_ArrowHead arrow(7, 25, 9, 3, 5);
        QColor arrowFill(QStringLiteral("lightYellow"));
        arrowFill.setAlpha(180);
        if (mDropTarget.mAction == ZPlotAreaDropTarget::NewAxis) {
            painter->setPen(QPen(QColor(QStringLiteral("lightYellow")), 1));
            // Stops 40 pixels short of each end to leave room for the arrow heads placed 25 pixels
            // in.
            painter->drawLine(QPointF(centre.x(), area.top() + 40), QPointF(centre.x(), area.bottom() - 40));
            // Arrows point to the side where the new axis goes.
            double topAngle = -180;
            double bottomAngle = 0;
            // Tests the unclipped area, since the clipped one never reaches the edge. In an area
            // 400 wide, a strip from 385 to 405 turns both arrows to the right-hand angle; one
            // starting at -5 turns both to the left-hand one.
            if (mDropTarget.mArea.right() >= rect().right())
                topAngle = bottomAngle = 90;
            else if (mDropTarget.mArea.left() < rect().left())
                topAngle = bottomAngle = -90;
            const QColor black(Qt::black);
            const QColor yellow(QStringLiteral("yellow"));
            arrow.DrawPointerShape(painter, QPointF(centre.x(), area.top() + 25), topAngle, black, yellow);
            arrow.DrawPointerShape(
                painter, QPointF(centre.x(), area.bottom() - 25), bottomAngle, black, yellow);
        } else if (mDropTarget.mAction == ZPlotAreaDropTarget::AddToAxis) {
            const QRectF inner = area.adjusted(5, 5, -5, -5);
            painter->setPen(QPen(Qt::green, 1));
            painter->drawLine(QPointF(centre.x(), inner.top()), QPointF(centre.x(), inner.bottom()));
            arrow.DrawPointerShape(painter, inner.topLeft(), 135, outline, arrowFill);
            arrow.DrawPointerShape(painter, inner.bottomLeft(), 45, outline, arrowFill);
            arrow.DrawPointerShape(painter, inner.topRight(), 215, outline, arrowFill);
            arrow.DrawPointerShape(painter, inner.bottomRight(), 315, outline, arrowFill);
        } else if (mDropTarget.mAction == ZPlotAreaDropTarget::IndependentAxis) {
            painter->setPen(QPen(QColor(QStringLiteral("lightYellow")), 1));
            painter->drawLine(QPointF(area.left(), centre.y()), QPointF(area.right(), centre.y()));
            // For a width of 700 the arrows stand at 100, 350 and 600 from the left.
            const double seventh = area.width() / 7.0;
            for (const double x : { centre.x(), area.left() + seventh, area.right() - seventh })
                arrow.DrawPointerShape(painter, QPointF(x, area.top()), 180, outline, arrowFill);
        }
    }
    // Also runs for a fallback target, so its highlight and the other possible places show
    // together.
    if (!mDropCandidates.isEmpty() && mDropTarget.mState != ZPlotAreaDropTarget::InReach) {
        painter->setPen(dashed);
        for (const ZPlotAreaDropTarget& candidate : qAsConst(mDropCandidates)) {
            // Nearer candidates show stronger.
            const double ratio
                = candidate.mDistance > 0.0 ? mDropTarget.mDistance / candidate.mDistance : 1.0;
            fill.setAlpha(std::clamp(int(240.0 * ratio), 180, 240));
            painter->setBrush(fill);
            painter->drawRect(candidate.mArea);
        }
    }
    painter->restore();
}
