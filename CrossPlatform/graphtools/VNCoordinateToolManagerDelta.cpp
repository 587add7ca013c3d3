// VNCoordinateToolManager: showing and hiding the delta tool, where the delta point and its Δx and Δy
// labels go, and how the labels stay inside the plot area.
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The two margins set how far inside the plot edge an arranged label's centre is aimed. The move
// handlers may still shift the label from there to respect the anchors.
constexpr double LabelMarginX = 10;
constexpr double LabelMarginY = 5;

// The ends are sorted first because an axis may run backwards. On an axis from 100 down to 0, a
// value of 40 is inside, while 0 and 100 themselves are not. NaN fails both comparisons and counts
// as outside.
bool StrictlyInside(double value, const ZLinearAxis* axis)
{
    const double low = std::min(axis->GetMinimum(), axis->GetMaximum());
    const double high = std::max(axis->GetMinimum(), axis->GetMaximum());
    return value > low && value < high;
}

void SetLabelMouseInput(ZAttachableAnnotation* annotation, bool enabled)
{
    for (ZSmartToolBox* box : { annotation->GetBox(), annotation->GetAnchor() }) {
        if (box)
            box->SetMouseInputEnabled(enabled);
    }
}

void SetHiddenFlags(ZAttachableAnnotation* annotation, bool hidden)
{
    // The casts give the list one common pointer type. A missing box, anchor or line stays null
    // through its cast and is skipped by the test in the loop.
    for (ZSmartToolBase* part :
        { static_cast<ZSmartToolBase*>(annotation), static_cast<ZSmartToolBase*>(annotation->GetBox()),
            static_cast<ZSmartToolBase*>(annotation->GetAnchor()),
            static_cast<ZSmartToolBase*>(annotation->GetLine()) }) {
        if (part)
            part->mSuspended = hidden;
    }
}

} // namespace

// Showing and hiding

void VNCoordinateToolManager::ShowDeltaTool(bool show)
{
    // The request is recorded before the annotations are checked, so it is kept even when there is
    // nothing to show yet.
    mDeltaShowRequested = show;
    if (!mDeltaToolAnnotation || !mCoordToolAnnotation) {
        mDeltaToolVisible = false;
        return;
    }
    // On the very first showing the point has no place yet, so the tool stays inactive here, and
    // the rest of the method places it before it appears.
    if (show && !mDeltaToolFirstShow) {
        mDeltaToolVisible = true;
        mDeltaToolAnnotation->Activate();
    } else {
        mDeltaToolVisible = false;
        mDeltaToolAnnotation->Deactivate();
        UpdateDeltaGeometry();
    }
    // Hiding ends here. HideDeltaXLabel and HideDeltaYLabel save the label positions, which the
    // next showing restores.
    if (!show) {
        SubscribeDeltaBundle(false);
        HideDeltaXLabel();
        HideDeltaYLabel();
        return;
    }
    SubscribeDeltaBundle(true);
    if (!mDeltaToolAnnotation->GetAnchorVerticalAxis() && mDeltaAxis)
        SetDeltaVerticalAxis(mDeltaAxis);
    // The Δy label is asked for only when both points use the same vertical axis and the delta
    // point sits on data.
    const bool sameAxis
        = mDeltaToolAnnotation->GetAnchorVerticalAxis() == mCoordToolAnnotation->GetAnchorVerticalAxis()
        && mDeltaAssociatedWithData;
    // A search result that shows the tool has just placed the point: it is not placed again.
    const bool inRange = mShowingFromResult || IsDeltaValueInAxisRanges();
    if (!mDeltaToolFirstShow && inRange) {
        UpdateDeltaLabels(mDeltaToolStyle, sameAxis);
        return;
    }
    // Reaching this test with the first showing already past means the range check failed, so the
    // flags return to the state they have before a first placement.
    if (!mDeltaToolFirstShow) {
        // Shown again with its point outside the axes' ranges: placed again as at the first showing.
        mDeltaToolCreated = true;
        // With this flag off, neither UpdateDeltaGeometry nor paint handles the bounding lines
        // while the point is being placed again.
        mDrawBoundingLines = false;
        mDeltaToolVisible = false;
        mDeltaToolAnnotation->Deactivate();
    }
    mDeltaToolFirstShow = false;
    mDeltaToolCreated = true;
    // This call also sets mDeltaSearchPending, which the next test reads to tell whether an answer
    // is still to come.
    PlaceDeltaOnFirstShow();
    if (!mDeltaSearchPending) {
        // Nothing to search: shown where it was placed.
        mDeltaToolCreated = false;
        PlaceDeltaOnResult(nullptr, ZData::ZFindNearestPointEventArgs());
        return;
    }
    // Both routes to this point have cleared mDeltaToolVisible, so the labels are hidden here
    // unless the placement above has set it again.
    if (mDeltaToolVisible) {
        UpdateDeltaLabels(mDeltaToolStyle, sameAxis);
    } else {
        HideDeltaXLabel();
        HideDeltaYLabel();
    }
    LayoutDeltaLabels();
    UpdateDeltaGeometry();
    RefreshTexts();
    RefreshDeltaLabels();
}

bool VNCoordinateToolManager::IsDeltaValueInAxisRanges() const
{
    if (!mDeltaToolAnnotation)
        return false;
    const ZLinearAxis* horizontal = mDeltaToolAnnotation->GetHorizontalAxis();
    const ZLinearAxis* vertical = mDeltaToolAnnotation->GetAnchorVerticalAxis();
    // Without both axes there is no range to fail, so the answer is true and ShowDeltaTool leaves
    // the point where it is.
    if (!horizontal || !vertical)
        return true;
    const QPointF value = mDeltaToolAnnotation->GetAnchorValue();
    return StrictlyInside(value.x(), horizontal) && StrictlyInside(value.y(), vertical);
}

void VNCoordinateToolManager::PlaceDeltaOnFirstShow()
{
    if (!mCoordToolAnnotation || !mDeltaToolAnnotation)
        return;
    // The point goes a quarter of the plot away from the coordinates anchor, towards the side with
    // more room. In a plot 400 wide starting at 0, an anchor at 300 with width 20 ends at 320,
    // past the centre at 200, so x becomes 300 - 100 = 200. An anchor at 50 ends at 70, short of
    // the centre, so x becomes 70 + 100 = 170. The vertical rule is the same.
    const QRectF parent = ParentRect();
    const QRectF c = mCoordToolAnnotation->GetAnchor()->geometry();
    const double right = c.x() + c.width();
    const double bottom = c.y() + c.height();
    const double x = parent.center().x() <= right ? c.x() - parent.width() / 4 : right + parent.width() / 4;
    const double y
        = parent.center().y() <= bottom ? c.y() - parent.height() / 4 : bottom + parent.height() / 4;
    mDeltaToolAnnotation->SetAnchorBoxPosition(QPointF(std::trunc(x), std::trunc(y)));
    mDeltaSearchPending = SearchAtAnchor(mDeltaToolAnnotation);
}

// The result says only that a search was started, not that a point was found. It is false when the
// plot area, its aggregator or the annotation is missing, and ShowDeltaTool then finishes the
// placement itself.
bool VNCoordinateToolManager::SearchAtAnchor(ZAttachableAnnotation* annotation)
{
    ZPlotArea* plotArea = mPlotAreaGuard;
    ZRenderSetAggregator* aggregator = plotArea ? plotArea->GetRenderSetAggregator() : nullptr;
    if (!aggregator || !annotation)
        return false;
    const ZSmartToolBox* anchor = annotation->GetAnchor();
    // The centre of the anchor box is the searched spot, converted from the box's own coordinates
    // to scene coordinates.
    aggregator->BeginFindNearestAt(anchor->mapToScene(anchor->rect().center()), this, nullptr);
    return true;
}

// The labels

void VNCoordinateToolManager::UpdateDeltaLabels(int style, bool withY)
{
    if (!mDeltaToolVisible) {
        HideDeltaXLabel();
        HideDeltaYLabel();
        return;
    }
    // Style 0 is the one that uses the separate Δx and Δy labels, and styles 1 to 4 hide them. Any
    // other number changes nothing. For style 0, withY only adds the Δy label: passing false does
    // not take away one already showing.
    if (style == 0) {
        ShowDeltaXLabel();
        if (withY)
            ShowDeltaYLabel();
        mDeltaPlacementFlag = false;
    } else if (style >= 1 && style <= 4) {
        HideDeltaXLabel();
        HideDeltaYLabel();
        // Styles 2 and 3 join the points with a line; 1 and 4 do not.
        if (withY)
            mDeltaPlacementFlag = style == 2 || style == 3;
    }
}

void VNCoordinateToolManager::ClearLabelHiddenFlags(ZAttachableAnnotation* annotation)
{
    // These three calls reverse the three settings made by HideLabel. A setting added to one must
    // be added to the other, or a label shown again keeps part of its hidden state.
    annotation->SetPartsVisible(true);
    SetLabelMouseInput(annotation, true);
    SetHiddenFlags(annotation, false);
}

void VNCoordinateToolManager::ShowDeltaXLabel()
{
    if (!mDeltaToolVisible)
        return;
    // Creation may leave the pointer null, hence the test after it. A label that is already active
    // is left alone, so repeated calls do not lay it out again.
    CreateDeltaX();
    if (!mDeltaXAnnotation || IsAnnotationActive(mDeltaXAnnotation))
        return;
    mDeltaXAnnotation->Activate();
    UpdateDeltaGeometry();
    // A position saved by HideLabel takes precedence. Without one, the label gets its default
    // place from LayoutDeltaLabels.
    if (mHasDeltaXPosition) {
        mDeltaXAnnotation->SetBoxPosition(mDeltaXPosition);
        RefreshDeltaLabels(4);
    } else {
        PlaceDeltaXLabel();
        LayoutDeltaLabels();
        mDeltaXAnnotation->MoveBy(0, QPointF());
    }
    ClearLabelHiddenFlags(mDeltaXAnnotation);
}

void VNCoordinateToolManager::ShowDeltaYLabel()
{
    if (!mDeltaToolVisible || !mCoordToolAnnotation || !mDeltaToolAnnotation)
        return;
    if (!mDeltaYAnnotation) {
        CreateDeltaY();
        if (!mDeltaYAnnotation)
            return;
        // First shown beside the delta point, away from the coordinates point, halfway up.
        const QRectF c = mCoordToolAnnotation->GetAnchor()->geometry();
        const QRectF d = mDeltaToolAnnotation->GetAnchor()->geometry();
        const double gap = ParentRect().width() / 20;
        // With the delta anchor at 200, 20 wide, the coordinates anchor at 300 and a plot 400
        // wide, the gap is 20 and x is 200 - 20 - 20 = 160.
        const double x = d.left() <= c.left() ? d.left() - d.width() - gap : d.left() + d.width() + gap;
        mDeltaYAnnotation->SetBoxPosition(QPointF(x, (c.top() + d.top()) / 2));
    }
    if (IsAnnotationActive(mDeltaYAnnotation))
        return;
    mDeltaYAnnotation->Activate();
    // This places the label's anchor between the two points. The text box is positioned separately
    // below, from the saved position or by the default layout.
    PlaceDeltaYLabel();
    if (mHasDeltaYPosition) {
        mDeltaYAnnotation->SetBoxPosition(mDeltaYPosition);
        RefreshDeltaLabels(4);
    } else {
        LayoutDeltaLabels();
        mDeltaYAnnotation->MoveBy(0, QPointF());
    }
    ClearLabelHiddenFlags(mDeltaYAnnotation);
}

// The position and its flag are references to the members of the label concerned, so one routine
// serves both labels without mixing up their saved places.
void VNCoordinateToolManager::HideLabel(
    ZAttachableAnnotation* annotation, QPointF& position, bool& hasPosition)
{
    if (!annotation)
        return;
    // Kept while hidden, so the label comes back where the user left it.
    if (annotation->mShown) {
        // Only a label that is on show has its position saved, so hiding a hidden label again does
        // not overwrite the earlier one.
        position = annotation->GetBox()->pos();
        hasPosition = true;
    }
    annotation->SetPartsVisible(false);
    SetLabelMouseInput(annotation, false);
    annotation->Deactivate();
    SetHiddenFlags(annotation, true);
}

void VNCoordinateToolManager::HideDeltaXLabel()
{
    HideLabel(mDeltaXAnnotation, mDeltaXPosition, mHasDeltaXPosition);
}

void VNCoordinateToolManager::HideDeltaYLabel()
{
    HideLabel(mDeltaYAnnotation, mDeltaYPosition, mHasDeltaYPosition);
}

// The argument is ignored, so callers passing 4 get the same result as with any other value.
void VNCoordinateToolManager::RefreshDeltaLabels(int)
{
    // Arranging comes first because it can change the stored fractions, from which
    // PlaceDeltaXLabel and PlaceDeltaYLabel then compute the anchors' places.
    if (mArrangeBoxes) {
        ArrangeDeltaXLabel();
        ArrangeDeltaYLabel();
    }
    for (ZAttachableAnnotation* label : { mDeltaXAnnotation, mDeltaYAnnotation }) {
        if (label)
            label->MoveBy(0, QPointF());
    }
    PlaceDeltaXLabel();
    PlaceDeltaYLabel();
    UpdateDeltaGeometry();
}

void VNCoordinateToolManager::LayoutDeltaLabels()
{
    // Only the text boxes are moved here, never the anchors, and any position they had is
    // overwritten. Callers that hold a saved position therefore restore it instead of calling
    // this.
    if (mDeltaToolStyle != 0 || !mCoordToolAnnotation || !mDeltaToolAnnotation)
        return;
    const QRectF parent = ParentRect();
    const double w = parent.width() / 20;
    const double h = parent.height() / 20;
    const QPointF c = mCoordToolAnnotation->GetAnchor()->pos();
    const QRectF d = mDeltaToolAnnotation->GetAnchor()->geometry();
    const bool right = d.x() > c.x();
    const bool below = d.y() > c.y();
    // Each box goes on the side of the delta point that faces away from the coordinates point.
    // With c at (100, 100), d at (200, 160) measuring 20 by 20, and a plot of 400 by 400, w and h
    // are 20. Δx goes to (150, 200), Δy to (240, 130) and the delta text to (220, 180).
    const std::pair<ZAttachableAnnotation*, QPointF> places[] = {
        { mDeltaXAnnotation,
            QPointF((c.x() + d.x()) / 2, below ? d.y() + d.height() + h : d.y() - d.height() - h) },
        { mDeltaYAnnotation,
            QPointF(right ? d.x() + d.width() + w : d.x() - d.width() - w, (c.y() + d.y()) / 2) },
        { mDeltaToolAnnotation, QPointF(right ? d.x() + w : d.x() - 2 * w, below ? d.y() + h : d.y() - h) },
    };
    for (const auto& place : places) {
        if (place.first)
            place.first->SetBoxPosition(place.second);
    }
}

bool VNCoordinateToolManager::DeltaXSpan(double& left, double& right) const
{
    if (!mCoordToolAnnotation || !mDeltaToolAnnotation)
        return false;
    // The span runs between the left edges of the two anchors, smaller one first, whichever point
    // it belongs to. When an annotation is missing the outputs are left untouched and the result
    // is false.
    const QRectF c = mCoordToolAnnotation->GetAnchor()->geometry();
    const QRectF d = mDeltaToolAnnotation->GetAnchor()->geometry();
    const bool deltaLeft = d.left() <= c.left();
    left = std::trunc(deltaLeft ? d.left() : c.left());
    right = std::trunc(deltaLeft ? c.left() : d.left());
    return true;
}

void VNCoordinateToolManager::PlaceDeltaXLabel()
{
    double left = 0;
    double right = 0;
    if (!mDeltaXAnnotation || !DeltaXSpan(left, right))
        return;
    const QRectF d = mDeltaToolAnnotation->GetAnchor()->geometry();
    // The fraction is 0 at the left end of the span and 1 at the right end. With a span from 100
    // to 300, 0.25 puts the label's left edge at 150. A NaN or infinite fraction falls back to the
    // middle.
    const double fraction = std::isfinite(mDeltaXAnchorPos) ? mDeltaXAnchorPos : 0.5;
    ZSmartToolBox* label = mDeltaXAnnotation->GetAnchor();
    label->setPos(std::trunc((right - left) * fraction + left),
        std::trunc(d.center().y() - label->size().height() / 2));
    mDeltaXAnnotation->MoveBy(0, QPointF());
}

void VNCoordinateToolManager::OnDeltaXLabelMoved(unsigned int, QPointF offset)
{
    if (!mDeltaXAnnotation || !mCoordToolAnnotation || !mDeltaToolAnnotation)
        return;
    ZSmartToolBox* label = mDeltaXAnnotation->GetAnchor();
    label->moveBy(offset.x(), offset.y());
    const QRectF c = mCoordToolAnnotation->GetAnchor()->geometry();
    const QRectF d = mDeltaToolAnnotation->GetAnchor()->geometry();
    // This copy is taken after the offset is applied, and both corrections below measure from it.
    const QRectF x = label->geometry();
    // Clear of both anchor boxes horizontally.
    if (x.left() < d.right() && c.center().x() > x.left()) {
        // With the delta anchor at 100 to 120 and the coordinates anchor to its right, a label
        // dragged to 90 is pushed back to 120. If the coordinates anchor is the left one, the
        // limit is its centre instead of its right edge.
        const double target = d.left() < c.left() ? d.right() : c.center().x();
        label->moveBy(target - x.left(), 0);
    } else if (x.right() > d.left() && x.right() > c.left()) {
        // Here the label's right edge is held. With the coordinates anchor at 100, the delta
        // anchor at 300 and a label 40 wide dragged to 290, its left edge returns to 300 - 40 =
        // 260.
        const double target = d.left() > c.left() ? d.left() : c.center().x();
        label->moveBy(target - x.width() - x.left(), 0);
    }
    // The fraction is taken from the corrected place, so later calls to PlaceDeltaXLabel keep the
    // label there relative to the points. A left edge at 260 in a span from 100 to 300 stores 0.8.
    double left = 0;
    double right = 0;
    // Both anchors at the same left edge give no span: the stored fraction stays.
    if (DeltaXSpan(left, right) && right != left)
        mDeltaXAnchorPos = (label->geometry().left() - left) / (right - left);
    mDeltaXAnnotation->MoveBy(0, QPointF());
}

void VNCoordinateToolManager::ArrangeDeltaXLabel()
{
    if (!mDeltaXAnnotation || !mCoordToolAnnotation || !mDeltaToolAnnotation)
        return;
    const QRectF p = ParentRect();
    const QRectF x = mDeltaXAnnotation->GetAnchor()->geometry();
    if (p.contains(x))
        return;
    const QRectF c = mCoordToolAnnotation->GetAnchor()->geometry();
    const QRectF d = mDeltaToolAnnotation->GetAnchor()->geometry();
    const auto inside
        = [&p](const QRectF& box) { return box.left() >= p.left() && box.right() <= p.right(); };
    // The label is pulled back only if the points' span still crosses the plot: the anchors lie
    // beyond opposite sides, or one is inside and the other beyond a side. If both are off the
    // same side, the label is left outside with them.
    double target = 0;
    if ((c.right() <= p.left() && d.left() >= p.right()) || (c.left() >= p.right() && d.right() <= p.left()))
        target = x.left() <= p.left() ? p.left() + LabelMarginX : p.right() - LabelMarginX;
    else if ((inside(d) && c.right() <= p.left()) || (inside(c) && d.right() <= p.left()))
        target = p.left() + LabelMarginX;
    else if ((inside(c) && d.left() >= p.right()) || (inside(d) && c.left() >= p.right()))
        target = p.right() - LabelMarginX;
    else
        return;
    mBoxesArranged = true;
    // The offset is measured from the label's centre. For a left plot edge at 0 the target is 10,
    // so a label centred at -30 moves by 40. Going through the move handler also keeps the label
    // off the anchors and updates the stored fraction.
    OnDeltaXLabelMoved(1, QPointF(std::trunc(target) - x.center().x(), 0));
}

void VNCoordinateToolManager::ArrangeDeltaYLabel()
{
    if (!mDeltaYAnnotation || !mCoordToolAnnotation || !mDeltaToolAnnotation)
        return;
    const QRectF p = ParentRect();
    const QRectF y = mDeltaYAnnotation->GetAnchor()->geometry();
    if (p.contains(y))
        return;
    const QRectF c = mCoordToolAnnotation->GetAnchor()->geometry();
    const QRectF d = mDeltaToolAnnotation->GetAnchor()->geometry();
    const auto inside
        = [&p](const QRectF& box) { return box.top() >= p.top() && box.bottom() <= p.bottom(); };
    // The first case needs the anchors only to reach over opposite edges, not to lie wholly
    // outside as in the horizontal version. In the last case an anchor that just touches the
    // bottom edge already counts.
    double target = 0;
    if ((d.top() < p.top() && c.bottom() > p.bottom()) || (c.top() < p.top() && d.bottom() > p.bottom()))
        target = y.top() <= p.top() ? p.top() + LabelMarginY : p.bottom() - LabelMarginY;
    else if ((inside(d) && c.bottom() <= p.top()) || (inside(c) && d.bottom() <= p.top()))
        target = p.top() + LabelMarginY;
    else if ((inside(c) && d.bottom() >= p.bottom()) || (inside(d) && c.bottom() >= p.bottom()))
        target = p.bottom() - LabelMarginY;
    else
        return;
    mBoxesArranged = true;
    // The move handler keeps the label's top between the tops of the two anchors, so the label may
    // stop short of the target.
    OnDeltaYLabelMoved(1, QPointF(0, std::trunc(target) - y.center().y()));
}
