// VNCoordinateToolManager: the drawing beneath the annotations, the Δy label's place, the nearest-point
// markers and the snapping drag of either point.
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

#include "CrossPlatform/graphtools/UndoSmartToolDeltaMouseRelease.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZMouseReleaseEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QPainter>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// These are the marker sizes at snap strength 0 and 1. UpdateNearestMarker interpolates between
// them.
const QSizeF SmallestMarker(18, 18);
const QSizeF LargestMarker(35, 35);

// The colour is taken by value, so the caller's own colour keeps its alpha.
QColor WithAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

void ColourAnnotation(ZAttachableAnnotation* annotation, const QColor& color)
{
    if (!annotation)
        return;
    // Only the annotation itself may be null. Its box and anchor must both exist, since they are
    // used below without a test.
    annotation->SetAnchorBoxColors(color, color);
    annotation->SetLineColors(color, color);
    for (ZSmartToolBox* box : { annotation->GetBox(), annotation->GetAnchor() }) {
        box->mActiveBorderColor = color;
        box->mInactiveBorderColor = color;
    }
}

} // namespace

// Drawing

void VNCoordinateToolManager::UpdateDeltaGeometry(int)
{
    // The lines, rectangle and gradient that paint draws are computed here and kept in members.
    // Whatever moves an anchor or changes a colour must call this again for the drawing to follow.
    if (!mShown || !mCoordToolAnnotation || !mDeltaToolAnnotation) {
        for (bool& shown : mCrossHairShow)
            shown = false;
        update();
        return;
    }
    const QRectF parent = ParentRect();
    const QRectF a1 = mCoordToolAnnotation->GetAnchor()->geometry();
    const QRectF a2 = mDeltaToolAnnotation->GetAnchor()->geometry();
    const QPointF c1 = a1.center();
    const QPointF c2 = a2.center();

    // The upper and lower arms show only while the anchor's centre is strictly between the plot's
    // sides. Entries 0 and 1 run up and down, 2 and 3 run left and right.
    const bool vertical = parent.left() < c1.x() && c1.x() < parent.right();
    mCrossHairShow[0] = mCrossHairShow[1] = vertical;
    if (vertical) {
        // Each arm starts at the anchor's edge, leaving the anchor's inside clear, but no further
        // out than the plot's own edge. If the plot ends at 400 and the anchor's top is at 410,
        // this arm starts at 400.
        mCrossHairLines[0]
            = QLineF(c1.x(), std::min(parent.bottom(), a1.top()), c1.x(), std::trunc(parent.top()));
        mCrossHairLines[1]
            = QLineF(c1.x(), std::max(parent.top(), a1.bottom()), c1.x(), std::trunc(parent.bottom()));
    }
    const bool horizontal = parent.top() < c1.y() && c1.y() < parent.bottom();
    mCrossHairShow[2] = mCrossHairShow[3] = horizontal;
    if (horizontal) {
        mCrossHairLines[2]
            = QLineF(std::min(parent.right(), a1.left()), c1.y(), std::trunc(parent.left()), c1.y());
        mCrossHairLines[3]
            = QLineF(std::max(parent.left(), a1.right()), c1.y(), std::trunc(parent.right()), c1.y());
    }

    ColourAnnotation(mDeltaToolAnnotation, mAnchorColor);
    ColourAnnotation(mCoordToolAnnotation, mBaseColor);
    // Overlap means that the delta anchor lies wholly within the coordinates anchor; touching or
    // partly covering it does not count. The flag must be set before the two tests below, and
    // paint reads it too.
    mBoxAndAnchorOverlap = a1.contains(a2);
    if (mDeltaToolVisible && mDrawBoundingLines && !mBoxAndAnchorOverlap)
        ComputeBoundingLines(c1, c2, a1, a2, mBoundingLines[0], mBoundingLines[1]);
    if (!mBoxAndAnchorOverlap && mFillArea && mDeltaToolVisible) {
        // The delta point can be on any side of the coordinates point, so the rectangle is
        // normalized before it is clipped to the plot.
        QRectF area = QRectF(c2, c1).normalized().intersected(parent);
        if (mMinBoxAnchorDistanceX > area.width()) {
            // With a minimum of 8 and a width of 3 the shortfall is 5, so each side grows by 2 and
            // the width becomes 7. Setting the width afterwards moves the right edge to reach 8.
            const double grow = std::trunc((mMinBoxAnchorDistanceX - area.width()) / 2);
            area.adjust(-grow, 0, grow, 0);
            // An odd shortfall leaves the last pixel on the right, so the rectangle keeps its minimum.
            area.setWidth(std::max<double>(area.width(), mMinBoxAnchorDistanceX));
        }
        if (mMinBoxAnchorDistanceY > area.height()) {
            const double grow = std::trunc((mMinBoxAnchorDistanceY - area.height()) / 2);
            area.adjust(0, -grow, 0, grow);
            area.setHeight(std::max<double>(area.height(), mMinBoxAnchorDistanceY));
        }
        // A point that does not sit on data gets alpha 0, so the fill fades to nothing at its end.
        const int alpha = mFocused ? mFocusedAlpha : mNotFocusedAlpha;
        const QColor start = WithAlpha(mBaseColor, mPrimaryAssociatedWithData ? alpha : 0);
        const QColor end = WithAlpha(mAnchorColor, mDeltaAssociatedWithData ? alpha : 0);
        QPointF from;
        QPointF to;
        // The gradient has to start at the corner on the coordinates point's side and end at the
        // delta point's. With the delta point to the right and lower down, that is top left to
        // bottom right; to the right and higher up, bottom left to top right. The other branch
        // mirrors this.
        if (c2.x() >= c1.x()) {
            from = c1.y() <= c2.y() ? area.topLeft() : area.bottomLeft();
            to = c1.y() <= c2.y() ? area.bottomRight() : area.topRight();
        } else {
            from = c1.y() >= c2.y() ? area.bottomRight() : area.topRight();
            to = c1.y() >= c2.y() ? area.topLeft() : area.bottomLeft();
        }
        mAreaGradient = QLinearGradient(from, to);
        mAreaGradient.setColorAt(0, start);
        mAreaGradient.setColorAt(1, end);
        mFillRect = area;
    }
    // These are the plain centres, not clipped to the plot. paint joins them when the style asks
    // for a line.
    mDeltaAreaPoints[0] = c1;
    mDeltaAreaPoints[1] = c2;
    update();
}

void VNCoordinateToolManager::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mShown)
        return;
    // Dash lengths are counted in pen widths, so with a width of 1 the pattern is 7 units drawn
    // and 7 left out.
    QPen pen(QBrush(mValueStateColor), 1, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({ 7, 7 });
    painter->setPen(pen);
    for (int index = 0; index < 4; ++index) {
        if (mCrossHairShow[index])
            painter->drawLine(mCrossHairLines[index]);
    }
    const QRectF parent = ParentRect();
    // One anchor wholly inside the plot is enough. With both outside or cut by the edge, the
    // bounding and joining lines are left out.
    const bool anchorInside = mCoordToolAnnotation && mDeltaToolAnnotation
        && (parent.contains(mCoordToolAnnotation->GetAnchor()->geometry())
            || parent.contains(mDeltaToolAnnotation->GetAnchor()->geometry()));
    if (!mBoxAndAnchorOverlap && mDrawBoundingLines && mDeltaToolVisible && anchorInside) {
        // UpdateDeltaLabels sets this flag according to the style. The joining line still uses the
        // 7 by 7 dashes, because the pattern changes only after it.
        if (mDeltaPlacementFlag) {
            pen.setBrush(QBrush(Qt::black));
            painter->setPen(pen);
            painter->drawLine(mDeltaAreaPoints[0], mDeltaAreaPoints[1]);
        }
        pen.setBrush(QBrush(Qt::darkGray));
        pen.setDashPattern({ 10, 10 });
        painter->setPen(pen);
        painter->drawLine(mBoundingLines[0]);
        painter->drawLine(mBoundingLines[1]);
    }
    if (mFillArea && mDeltaToolVisible) {
        // The fill is painted last and so lies over the cross hair and the lines. Switching the
        // pen off keeps the rectangle from getting an outline.
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(mAreaGradient));
        painter->drawRect(mFillRect);
    }
}

// The Δx and Δy labels

void VNCoordinateToolManager::PlaceDeltaYLabel()
{
    if (!mDeltaYAnnotation || !mCoordToolAnnotation || !mDeltaToolAnnotation)
        return;
    const QRectF a1 = mCoordToolAnnotation->GetAnchor()->geometry();
    const QRectF a2 = mDeltaToolAnnotation->GetAnchor()->geometry();
    // The span runs between the top edges of the two anchors, sorted so that it holds whichever
    // point is higher.
    const double top = std::trunc(std::min(a1.top(), a2.top()));
    const double bottom = std::trunc(std::max(a1.top(), a2.top()));
    // A position saved from a file or from equal heights is held to the span between the points.
    const double fraction = std::isfinite(mDeltaYAnchorPos) ? qBound(0.0, mDeltaYAnchorPos, 1.0) : 0.5;
    ZSmartToolBox* label = mDeltaYAnnotation->GetAnchor();
    // Horizontally the label is centred on the delta anchor. Vertically, tops at 100 and 300 with
    // a fraction of 0.5 put its top edge at 200.
    const double centre = a2.left() + a2.width() / 2;
    label->setPos(
        std::trunc(centre - label->size().width() / 2), std::trunc(top + (bottom - top) * fraction));
    mDeltaYAnnotation->MoveBy(0, QPointF());
}

void VNCoordinateToolManager::OnDeltaYLabelMoved(unsigned int, QPointF offset)
{
    if (!mDeltaYAnnotation || !mCoordToolAnnotation || !mDeltaToolAnnotation)
        return;
    ZSmartToolBox* label = mDeltaYAnnotation->GetAnchor();
    // The horizontal part of the offset lasts only until PlaceDeltaYLabel runs again, which
    // centres the label on the delta anchor. Only the vertical place is stored.
    label->moveBy(offset.x(), offset.y());
    const QRectF a1 = mCoordToolAnnotation->GetAnchor()->geometry();
    const QRectF a2 = mDeltaToolAnnotation->GetAnchor()->geometry();
    const double upper = std::min(a1.top(), a2.top());
    const double lower = std::max(a1.top(), a2.top());
    // The label's top cannot leave the span. With anchor tops at 100 and 300, a label dragged to
    // 350 goes back to 300 and stores a fraction of 1, while one at 150 stays and stores 0.25.
    const double top = qBound(upper, label->geometry().top(), lower);
    label->setPos(label->pos().x(), top);
    // Equal heights give no span: the stored fraction stays as it was.
    if (lower > upper)
        mDeltaYAnchorPos = qBound(0.0, (top - upper) / (lower - upper), 1.0);
    mDeltaYAnnotation->MoveBy(0, QPointF());
}

void VNCoordinateToolManager::OnDeltaYLabelDragged(unsigned int reason, QPointF)
{
    // The drag's offset is dropped. A zero offset makes the handler hold the label to the span
    // from where it now stands and store its fraction, without shifting it a further time.
    OnDeltaYLabelMoved(reason, QPointF());
}

// Nearest-point markers

double VNCoordinateToolManager::SnapStrength(double distance, int snapDistance)
{
    // The lower bound of 1 prevents a division by zero. Strength falls evenly from 1 on the point
    // to 0 at the snap distance: 5 pixels away with a snap distance of 20 gives 0.75. An infinite
    // or NaN distance gives 0, meaning no snap.
    const int snap = qBound(1, snapDistance, 900);
    if (!std::isfinite(distance))
        return 0;
    return qBound(0.0, 1.0 - distance / snap, 1.0);
}

void VNCoordinateToolManager::UpdateCoordNearestMarker(const QPointF& boxPosition, const QSizeF& boxSize,
    const QPointF& dataPixel, const QColor& color, double strength, ZLinearAxis* axis)
{
    UpdateNearestMarker(
        mCoordToolNearestPointTool, true, boxPosition, boxSize, dataPixel, color, strength, axis);
}

void VNCoordinateToolManager::UpdateDeltaNearestMarker(const QPointF& boxPosition, const QSizeF& boxSize,
    const QPointF& dataPixel, const QColor& color, double strength, ZLinearAxis* axis)
{
    UpdateNearestMarker(
        mDeltaToolNearestPointTool, false, boxPosition, boxSize, dataPixel, color, strength, axis);
}

// The marker is a reference to the manager's own pointer, so what SetUpMarker leaves in it is
// there for the next preview. It may still be null afterwards, in which case nothing is drawn and
// the shown flag keeps its value.
void VNCoordinateToolManager::UpdateNearestMarker(ZAttachableAnnotation*& marker, bool primary,
    const QPointF& boxPosition, const QSizeF& boxSize, const QPointF& dataPixel, const QColor& color,
    double strength, ZLinearAxis* axis)
{
    SetUpMarker(marker, boxSize, axis);
    if (!marker)
        return;
    const double s = qBound(0.0, strength, 1.0);
    ZSmartToolBox* anchor = marker->GetAnchor();
    ZSmartToolLine* line = marker->GetLine();
    marker->SetAnchorBoxColors(color, color);
    marker->SetLineColors(color, color);
    marker->GetBox()->setPos(boxPosition);
    marker->MoveBy(0, QPointF());
    // Line width runs from 2 to 8 and alpha from 80 to 120 as the point gets closer. A strength of
    // 0.5 gives width 5 and alpha 100.
    const int width = int(s * 6 + 2);
    const int alpha = int(s * 40 + 80);
    line->mFocusedWidth = line->mNotFocusedWidth = width;
    // Focused and unfocused alpha are set alike, so the marker's look depends on the strength and
    // not on focus.
    for (ZSmartToolBase* part :
        { static_cast<ZSmartToolBase*>(anchor), static_cast<ZSmartToolBase*>(line) }) {
        part->mFocusedAlpha = alpha;
        part->mNotFocusedAlpha = alpha;
    }
    // At strength 0.5 each side is 18 + 17 * 0.5 = 26.5, rounded to 27.
    const QSizeF size(
        std::round(SmallestMarker.width() + (LargestMarker.width() - SmallestMarker.width()) * s),
        std::round(SmallestMarker.height() + (LargestMarker.height() - SmallestMarker.height()) * s));
    anchor->mSize = size;
    anchor->resize(size);
    // The anchor is placed by its top left corner, so half the new size is taken off to centre it
    // on the data point. The size must therefore be known first.
    anchor->setPos(dataPixel - QPointF(size.width() / 2, size.height() / 2));
    anchor->UpdateBorderLines();
    marker->Activate();
    // The box is switched off after Activate, so that this setting has the last word on whether it
    // shows.
    marker->mShowBox = false;
    marker->GetBox()->SetShow(false);
    marker->MoveBy(0, QPointF());
    (primary ? mPrimaryMarkerShown : mDeltaMarkerShown) = true;
}

void VNCoordinateToolManager::HideNearestMarker(bool primary)
{
    // A marker that does not exist yet is no problem, and the shown flag is cleared either way. A
    // caller that needs the flag must read it before calling this, as OnAnchorReleased does.
    if (ZAttachableAnnotation* marker = primary ? mCoordToolNearestPointTool : mDeltaToolNearestPointTool)
        marker->Deactivate();
    (primary ? mPrimaryMarkerShown : mDeltaMarkerShown) = false;
}

// Dragging a point

void VNCoordinateToolManager::SubscribeAnnotation(ZAttachableAnnotation* annotation)
{
    if (!annotation)
        return;
    // Removing first makes the call repeatable: subscribing the same annotation twice does not
    // leave a handler attached twice.
    UnsubscribeAnnotation(annotation);
    ZSmartToolBox* anchor = annotation->GetAnchor();
    ZSmartToolBox* box = annotation->GetBox();
    // Both points and the Δ labels come through here. Only the points get the press, drag and move
    // handlers; the labels share the release, focus and context menu handlers further down.
    const bool point = annotation == mCoordToolAnnotation || annotation == mDeltaToolAnnotation;
    if (point) {
        anchor->PressedAt.AddHandler(annotation == mDeltaToolAnnotation
                ? ZOneArgDelegate(this, &VNCoordinateToolManager::OnDeltaAnchorPressed)
                : ZOneArgDelegate(this, &VNCoordinateToolManager::OnCoordAnchorPressed));
        anchor->DraggedBy.AddHandler(annotation == mDeltaToolAnnotation
                ? ZTwoArgDelegate(this, &VNCoordinateToolManager::OnDeltaAnchorDragged)
                : ZTwoArgDelegate(this, &VNCoordinateToolManager::OnCoordAnchorDragged));
        anchor->MouseReleased.AddHandler(ZTwoArgDelegate(this, &VNCoordinateToolManager::OnAnchorReleased));
        box->Moved.AddHandler(ZTwoArgDelegate(this, &VNCoordinateToolManager::OnTextBoxMoved));
        box->PressedAt.AddHandler(annotation == mDeltaToolAnnotation
                ? ZOneArgDelegate(this, &VNCoordinateToolManager::OnDeltaTextPressed)
                : ZOneArgDelegate(this, &VNCoordinateToolManager::OnCoordTextPressed));
        box->FocusChanged.AddHandler(ZOneArgDelegate(this, &VNCoordinateToolManager::OnPartFocusChanged));
        annotation->AxisMeasurementChangedEvent.AddHandler(
            ZOneArgDelegate(this, &VNCoordinateToolManager::OnAnnotationMeasurementChanged));
    }
    // Unit and range changes are followed on the coordinates point alone, while measurement
    // changes are followed on both points.
    if (annotation == mCoordToolAnnotation) {
        annotation->AxisUnitChangedEvent.AddHandler(
            ZOneArgDelegate(this, &VNCoordinateToolManager::OnAnnotationUnitChanged));
        annotation->AxisRangeChangedEvent.AddHandler(
            ZOneArgDelegate(this, &VNCoordinateToolManager::OnAnnotationRangeChanged));
    }
    box->MouseReleased.AddHandler(ZTwoArgDelegate(this, &VNCoordinateToolManager::OnTextBoxReleased));
    anchor->FocusChanged.AddHandler(ZOneArgDelegate(this, &VNCoordinateToolManager::OnPartFocusChanged));
    for (ZSmartToolBox* part : { box, anchor })
        part->ContextMenuRequested.AddHandler(
            ZTwoArgDelegate(this, &VNCoordinateToolManager::OnBoxContextMenu));
}

void VNCoordinateToolManager::UnsubscribeAnnotation(ZAttachableAnnotation* annotation)
{
    ZSmartToolBox* anchor = annotation ? annotation->GetAnchor() : nullptr;
    ZSmartToolBox* box = annotation ? annotation->GetBox() : nullptr;
    if (!anchor || !box)
        return;
    // Handlers for both roles are removed without asking which role the annotation has, so this
    // still works if the member pointers have changed since it was subscribed. Every handler added
    // in SubscribeAnnotation needs its counterpart here, or it would pile up with each new
    // subscription.
    anchor->PressedAt.RemoveHandler(ZOneArgDelegate(this, &VNCoordinateToolManager::OnDeltaAnchorPressed));
    anchor->PressedAt.RemoveHandler(ZOneArgDelegate(this, &VNCoordinateToolManager::OnCoordAnchorPressed));
    anchor->DraggedBy.RemoveHandler(ZTwoArgDelegate(this, &VNCoordinateToolManager::OnCoordAnchorDragged));
    anchor->DraggedBy.RemoveHandler(ZTwoArgDelegate(this, &VNCoordinateToolManager::OnDeltaAnchorDragged));
    anchor->MouseReleased.RemoveHandler(ZTwoArgDelegate(this, &VNCoordinateToolManager::OnAnchorReleased));
    anchor->FocusChanged.RemoveHandler(ZOneArgDelegate(this, &VNCoordinateToolManager::OnPartFocusChanged));
    box->Moved.RemoveHandler(ZTwoArgDelegate(this, &VNCoordinateToolManager::OnTextBoxMoved));
    box->PressedAt.RemoveHandler(ZOneArgDelegate(this, &VNCoordinateToolManager::OnDeltaTextPressed));
    box->PressedAt.RemoveHandler(ZOneArgDelegate(this, &VNCoordinateToolManager::OnCoordTextPressed));
    box->FocusChanged.RemoveHandler(ZOneArgDelegate(this, &VNCoordinateToolManager::OnPartFocusChanged));
    box->MouseReleased.RemoveHandler(ZTwoArgDelegate(this, &VNCoordinateToolManager::OnTextBoxReleased));
    for (ZSmartToolBox* part : { box, anchor })
        part->ContextMenuRequested.RemoveHandler(
            ZTwoArgDelegate(this, &VNCoordinateToolManager::OnBoxContextMenu));
    annotation->AxisMeasurementChangedEvent.RemoveHandler(
        ZOneArgDelegate(this, &VNCoordinateToolManager::OnAnnotationMeasurementChanged));
    annotation->AxisUnitChangedEvent.RemoveHandler(
        ZOneArgDelegate(this, &VNCoordinateToolManager::OnAnnotationUnitChanged));
    annotation->AxisRangeChangedEvent.RemoveHandler(
        ZOneArgDelegate(this, &VNCoordinateToolManager::OnAnnotationRangeChanged));
}

void VNCoordinateToolManager::OnCoordAnchorPressed(QPointF&)
{
    // This flag tells DragPreview and OnAnchorReleased which of the two points the drag belongs
    // to.
    mPrimaryActive = true;
    mDragging = true;
    // Any snap target from an earlier drag is dropped. Unless DragPreview sets a new one, the
    // release leaves the point free.
    mSnapBundle = nullptr;
    ClearFloatingButtons();
    if (mCoordToolAnnotation) {
        // The setting is off during the drag, so the text box is not hidden when the anchor leaves
        // the view. OnAnchorReleased turns it on again.
        mCoordToolAnnotation->mHideBoxIfAnchorOffScreen = false;
        mPressValue = mCoordToolAnnotation->GetAnchorValue();
    }
    // Value, row, colour, axis and data association are kept as they were at the press. The
    // release passes them to the undo command as the state to go back to.
    mPressRow = mPrimaryIndex;
    mPressColor = mBaseColor;
    mPressAxis = mPrimaryAxis;
    mPressAssociated = mPrimaryAssociatedWithData;
}

void VNCoordinateToolManager::OnDeltaAnchorPressed(QPointF&)
{
    // This is the counterpart of OnCoordAnchorPressed for the delta point. Both fill the same
    // press members, so only one drag can be under way at a time.
    mPrimaryActive = false;
    mDragging = true;
    mSnapBundle = nullptr;
    ClearFloatingButtons();
    if (mDeltaToolAnnotation) {
        mDeltaToolAnnotation->mHideBoxIfAnchorOffScreen = false;
        mPressValue = mDeltaToolAnnotation->GetAnchorValue();
    }
    // The delta point's row, colour, axis and association are kept here, because the release
    // overwrites some of the originals before the undo command is built.
    mPressRow = mDeltaIndex;
    mPressColor = mAnchorColor;
    mPressAxis = mDeltaAxis;
    mPressAssociated = mDeltaAssociatedWithData;
}

void VNCoordinateToolManager::OnCoordAnchorDragged(unsigned int reason, QPointF)
{
    // The offset is not needed: OnPointMoved reads the anchor's present position itself.
    OnPointMoved(true, reason);
}

void VNCoordinateToolManager::OnDeltaAnchorDragged(unsigned int reason, QPointF)
{
    OnPointMoved(false, reason);
}

void VNCoordinateToolManager::OnPointMoved(bool primary, unsigned int reason)
{
    ZAttachableAnnotation* annotation = primary ? mCoordToolAnnotation : mDeltaToolAnnotation;
    if (!annotation)
        return;
    // The drawing, texts and label anchors follow every move, including one replayed by undo or
    // redo. Only the search below depends on the reason.
    UpdateDeltaGeometry();
    RefreshTexts();
    PlaceDeltaXLabel();
    PlaceDeltaYLabel();
    // A move replayed by undo or redo searches nothing and leaves the active side.
    ZPlotArea* plotArea = mPlotAreaGuard;
    // The plot area is held by a guarded pointer and may be gone, in which case the point still
    // moves but no search is made.
    ZRenderSetAggregator* aggregator = plotArea ? plotArea->GetRenderSetAggregator() : nullptr;
    if (aggregator && !(reason & ZSmartToolBox::UndoRedoDrag)) {
        // The drag's search replaces any search still unanswered.
        mDeltaSearchPending = false;
        const ZSmartToolBox* anchor = annotation->GetAnchor();
        aggregator->BeginFindNearestAt(anchor->mapToScene(anchor->rect().center()), this, nullptr);
        // The side is set again with each search, since DragPreview relies on it to decide which
        // point and marker an answer is for.
        mPrimaryActive = primary;
    }
    UpdateMoveButtonsEnabled();
}

void VNCoordinateToolManager::DragPreview(
    ZTwoDimensionDataRender* item, const ZData::ZFindNearestPointEventArgs& point, int distance)
{
    const bool primary = mPrimaryActive;
    ZAttachableAnnotation* annotation = primary ? mCoordToolAnnotation : mDeltaToolAnnotation;
    // A strength of 0 means the nearest point is at or beyond the snap distance, so exactly at
    // that distance there is no snap.
    const double strength = SnapStrength(distance, mSnapToPixelDistance);
    if (!annotation || !item || !point.mFound || distance < 0 || strength <= 0) {
        // Marker, bundle and found flag are all cleared together. Releasing the anchor now leaves
        // the point free, even if an earlier move had found something to snap to.
        HideNearestMarker(primary);
        mSnapBundle = nullptr;
        (primary ? mPrimaryNearestPoint : mDeltaNearestPoint).mFound = false;
        return;
    }
    const QPointF pixel = DataPixel(item, point.mPointX, point.mPointY);
    // DataPixel answers NaN when it lacks an axis or the parent. Nothing has been changed up to
    // here, so the previous preview and its snap target stay in force.
    if (!std::isfinite(pixel.x()) || !std::isfinite(pixel.y())) {
        qWarning().noquote() << "VNCoordinateToolManager: the nearest point maps to no pixel; ignored";
        return;
    }
    (primary ? mPrimaryNearestPoint : mDeltaNearestPoint) = point;
    // Bundle, axis, colour and token of the candidate are remembered together, because
    // OnAnchorReleased applies them as one set when the point snaps.
    mSnapBundle = item->GetBundle();
    mSnapAxis = item->GetDependentAxis();
    mSnapColor = item->GetRenderColor();
    mSnapToken = item->GetDataToken();
    // The marker takes the place and size of the point's own text box, while its anchor goes to
    // the data point.
    const ZSmartToolBox* box = annotation->GetBox();
    if (primary)
        UpdateCoordNearestMarker(box->pos(), box->size(), pixel, mSnapColor, strength, mSnapAxis);
    else
        UpdateDeltaNearestMarker(box->pos(), box->size(), pixel, mSnapColor, strength, mSnapAxis);
}

void VNCoordinateToolManager::OnAnchorReleased(bool& handled, ZMouseReleaseEventArgs&)
{
    handled = true;
    const bool primary = mPrimaryActive;
    mDragging = false;
    ZAttachableAnnotation* annotation = primary ? mCoordToolAnnotation : mDeltaToolAnnotation;
    // This is a copy, so the undo command gets the point as found at release, whatever happens to
    // the member later.
    const ZData::ZFindNearestPointEventArgs point = primary ? mPrimaryNearestPoint : mDeltaNearestPoint;
    // A snap needs a bundle, a found point and a marker on show. The shown flag has to be read
    // before the next line hides the marker and clears it.
    const bool snap = mSnapBundle && point.mFound && (primary ? mPrimaryMarkerShown : mDeltaMarkerShown);
    HideNearestMarker(primary);
    if (!annotation)
        return;
    // The old bundle is read before either branch below replaces or clears it, since the undo
    // command needs it.
    ZData::IDataBundle2D* pressBundle = primary ? mPrimaryBundle : mDeltaBundle;
    ZData::IDataBundle2D* releaseBundle = nullptr;
    QPointer<ZLinearAxis> releaseAxis = primary ? mPrimaryAxis : mDeltaAxis;
    // These are the values for a release without a snap: light grey, no bundle, and the row and
    // axis the point already has. The snap branch replaces them with those of the data it snapped
    // to.
    QColor releaseColor = Qt::lightGray;
    int releaseRow = primary ? mPrimaryIndex : mDeltaIndex;
    if (snap) {
        SetPointBundle(mSnapBundle, primary);
        releaseBundle = mSnapBundle;
        releaseRow = point.mRow;
        releaseAxis = mSnapAxis;
        releaseColor = mSnapColor;
        (primary ? mPrimaryAssociatedWithData : mDeltaAssociatedWithData) = true;
        if (primary)
            SetDataToken(mSnapToken);
    } else {
        (primary ? mPrimaryAssociatedWithData : mDeltaAssociatedWithData) = false;
        // The unsubscription runs while the bundle pointer is still set; clearing the pointer
        // comes after it.
        primary ? SubscribePrimaryBundle(false) : SubscribeDeltaBundle(false);
        (primary ? mPrimaryBundle : mDeltaBundle) = nullptr;
        // A free coordinates point reads no data set, so no data set's deletion hides it.
        if (primary)
            SetDataToken(ZDataToken());
    }
    // The target is cleared only now, after its last use above, so that it cannot carry over into
    // the next drag.
    mSnapBundle = nullptr;
    annotation->mHideBoxIfAnchorOffScreen = true;
    // The command receives both ends of the drag: row, colour, axis, value and bundle at the press
    // and at the release. The third argument is true for the delta point.
    auto* command = new UndoSmartToolDeltaMouseRelease(this, point, !primary, mPressRow, releaseRow,
        releaseColor, mPressColor, releaseAxis, mPressAxis, mPressValue, annotation->GetAnchorValue(),
        pressBundle, releaseBundle);
    // The association at the press is not among the constructor's arguments, so it has to be set
    // before the command is pushed.
    command->SetAssociatedAtPress(mPressAssociated);
    PushCommand(command, 11358);
    // The labels are placed again after the push, so that they match where the point stands by
    // then.
    PlaceDeltaXLabel();
    PlaceDeltaYLabel();
}

QPointF VNCoordinateToolManager::DataPixel(ZTwoDimensionDataRender* renderer, double x, double y) const
{
    ZLinearAxis* horizontal = renderer->GetIndependentAxis();
    ZLinearAxis* vertical = renderer->GetDependentAxis();
    const QGraphicsWidget* parent = mParentWidget;
    // A missing axis or parent is reported as NaN in both coordinates, which callers must test
    // with isfinite before using the result. The renderer itself must not be null.
    if (!horizontal || !vertical || !parent)
        return QPointF(qQNaN(), qQNaN());
    // The axes turn the values into pixels in the renderer's own coordinates. These go through the
    // scene into the parent widget's coordinates, in which UpdateNearestMarker positions the
    // marker's anchor.
    const QPointF scene
        = renderer->mapToScene(QPointF(horizontal->ValueToPixel(x), vertical->ValueToPixel(y)));
    return parent->mapFromScene(scene);
}
