/*
 * Ties the annotation's parts to a horizontal axis and to a vertical axis each for the box and the
 * anchor, by converting between pixel positions and stored axis values. Data runs two ways:
 * UpdateBoxUnits and UpdateAnchorUnits read values from where the parts stand, while FollowAxes
 * and UpdateFromUnits move the parts back to the stored values. A change of axis range or geometry
 * normally takes the second way; when such changes are ignored, or when the unit or measurement
 * changes, the first is taken. The axes have to be attached, with a sound scale, before either
 * conversion does anything.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

#include <cmath>

// The annotation against its axes: which axes it follows, and the parts' positions in units.

namespace {

// An axis whose scale is zero or not finite cannot place anything: no division by it.
bool MapsSoundly(const ZLinearAxis* axis)
{
    const double pixelsPerUnit = axis->GetPixelsPerUnit();
    return std::isfinite(pixelsPerUnit) && pixelsPerUnit != 0.0;
}

// The null tests come first because MapsSoundly dereferences its argument.
bool Usable(const ZLinearAxis* horizontal, const ZLinearAxis* vertical)
{
    return horizontal && vertical && MapsSoundly(horizontal) && MapsSoundly(vertical);
}

// Like PixelsOf, this checks neither pointer nor scale: callers test HasBoxAxes or HasAnchorAxes
// first.
QPointF UnitsOf(const ZLinearAxis* horizontal, const ZLinearAxis* vertical, const QPointF& pixel)
{
    return QPointF(horizontal->PixelToValue(pixel.x()), vertical->PixelToValue(pixel.y()));
}

QPointF PixelsOf(const ZLinearAxis* horizontal, const ZLinearAxis* vertical, const QPointF& units)
{
    return QPointF(horizontal->ValueToPixel(units.x()), vertical->ValueToPixel(units.y()));
}

QPointF CentreOf(const QGraphicsWidget* part)
{
    return part->geometry().center();
}

} // namespace

ZLinearAxis* ZAttachableAnnotation::GetHorizontalAxis() const
{
    return mHorizontalAxis.data();
}

ZLinearAxis* ZAttachableAnnotation::GetBoxVerticalAxis() const
{
    return mBoxVerticalAxis.data();
}

ZLinearAxis* ZAttachableAnnotation::GetAnchorVerticalAxis() const
{
    return mAnchorVerticalAxis.data();
}

bool ZAttachableAnnotation::HasBoxAxes() const
{
    return Usable(mHorizontalAxis, mBoxVerticalAxis);
}

bool ZAttachableAnnotation::HasAnchorAxes() const
{
    return Usable(mHorizontalAxis, mAnchorVerticalAxis);
}

// A missing axis passes here, whereas HasBoxAxes and HasAnchorAxes fail on one. FollowAxes
// therefore still runs for an annotation that has no axes at all.
bool ZAttachableAnnotation::AxesMapSoundly() const
{
    for (const ZLinearAxis* axis :
        { mHorizontalAxis.data(), mBoxVerticalAxis.data(), mAnchorVerticalAxis.data() }) {
        if (axis && !MapsSoundly(axis))
            return false;
    }
    return true;
}

void ZAttachableAnnotation::AttachAxesFromPlotArea(ZPlotArea* plotArea)
{
    DetachAxes();
    mPlotArea = plotArea;
    if (plotArea) {
        if (ZLinearAxis* horizontal = plotArea->GetIndependentAxis()) {
            mHorizontalAxis = horizontal;
            horizontal->AddCustomer(this);
        }
        // Box and anchor both start on the first render set's dependent axis. Without one the
        // vertical axes stay null and the unit updates below read nothing from pixels.
        const QList<ZRenderSet*>& renderSets = plotArea->GetRenderSets();
        if (!renderSets.isEmpty() && renderSets.first()->GetDependentAxis()) {
            ZLinearAxis* vertical = renderSets.first()->GetDependentAxis();
            mBoxVerticalAxis = vertical;
            mAnchorVerticalAxis = vertical;
            vertical->AddCustomer(this);
        }
    }
    // The parts stay at their pixels and take their values from the new axes. AttachToPlotArea
    // does the reverse: it keeps the values and moves the parts.
    UpdateAnchorUnits();
    UpdateBoxUnits();
}

void ZAttachableAnnotation::AttachToPlotArea(ZPlotArea* plotArea, ZLinearAxis* verticalAxis)
{
    DetachAxes();
    mBoxVerticalAxis = verticalAxis;
    mAnchorVerticalAxis = verticalAxis;
    if (verticalAxis)
        verticalAxis->AddCustomer(this);
    mPlotArea = plotArea;
    if (!plotArea)
        return;
    mHorizontalAxis = plotArea->GetIndependentAxis();
    if (mHorizontalAxis)
        mHorizontalAxis->AddCustomer(this);
    // The tools live in the data area, whose coordinates are the axes' pixels.
    ZDataArea* displayItem = plotArea->GetDataArea();
    // As its QObject parent, the data area also deletes the annotation when it is itself deleted.
    setParent(displayItem);
    mParent = displayItem;
    SetPartsParent(displayItem);
    FollowAxes();
}

void ZAttachableAnnotation::DetachAxes()
{
    // Only axes that are set are remembered, so a second detach in a row does not wipe what
    // ReattachAxes needs.
    if (mBoxVerticalAxis)
        mRememberedBoxVerticalAxis = mBoxVerticalAxis;
    if (mAnchorVerticalAxis)
        mRememberedAnchorVerticalAxis = mAnchorVerticalAxis;
    if (mHorizontalAxis)
        mRememberedHorizontalAxis = mHorizontalAxis;
    // An anchor axis of its own is left here; one shared with the box is left once, together with
    // the box's below.
    if (mAnchorVerticalAxis && mAnchorVerticalAxis != mBoxVerticalAxis) {
        mAnchorVerticalAxis->RemoveCustomer(this);
        mAnchorVerticalAxis = nullptr;
    }
    if (mBoxVerticalAxis) {
        mBoxVerticalAxis->RemoveCustomer(this);
        // Compared before the box's pointer is cleared; afterwards a shared axis would no longer
        // match and the anchor would keep it.
        if (mAnchorVerticalAxis == mBoxVerticalAxis)
            mAnchorVerticalAxis = nullptr;
        mBoxVerticalAxis = nullptr;
    }
    if (mHorizontalAxis) {
        mHorizontalAxis->RemoveCustomer(this);
        mHorizontalAxis = nullptr;
    }
}

// Takes up the axes DetachAxes remembered. One deleted in the meantime reads as null through its
// QPointer and is skipped. The parts are not laid out here.
void ZAttachableAnnotation::ReattachAxes()
{
    if (mRememberedBoxVerticalAxis) {
        mBoxVerticalAxis = mRememberedBoxVerticalAxis;
        mBoxVerticalAxis->AddCustomer(this);
    }
    if (mRememberedAnchorVerticalAxis) {
        mAnchorVerticalAxis = mRememberedAnchorVerticalAxis;
        mAnchorVerticalAxis->AddCustomer(this);
    }
    if (mRememberedHorizontalAxis) {
        mHorizontalAxis = mRememberedHorizontalAxis;
        mHorizontalAxis->AddCustomer(this);
    }
}

// Call this after the member has been given its new axis, or the old one still counts as used.
// Example: box and anchor share axis A. Moving the box to B keeps A, since the anchor uses it;
// moving the anchor to B as well then leaves A.
void ZAttachableAnnotation::LeaveAxisUnlessUsed(ZLinearAxis* axis)
{
    if (axis && axis != mBoxVerticalAxis && axis != mAnchorVerticalAxis && axis != mHorizontalAxis)
        axis->RemoveCustomer(this);
}

void ZAttachableAnnotation::SetBoxVerticalAxis(ZLinearAxis* axis, bool relayout)
{
    if (!axis)
        return;
    ZLinearAxis* old = mBoxVerticalAxis;
    mBoxVerticalAxis = axis;
    LeaveAxisUnlessUsed(old);
    axis->AddCustomer(this);
    // With relayout the box keeps its pixels and its values are read afresh on the new axis.
    // Without it the old numbers stay and are mapped through the new axis at the next layout.
    if (relayout)
        UpdateBoxUnits();
}

void ZAttachableAnnotation::SetAnchorVerticalAxis(ZLinearAxis* axis, bool relayout)
{
    if (!axis)
        return;
    ZLinearAxis* old = mAnchorVerticalAxis;
    mAnchorVerticalAxis = axis;
    LeaveAxisUnlessUsed(old);
    axis->AddCustomer(this);
    if (relayout)
        UpdateAnchorUnits();
}

bool ZAttachableAnnotation::GetBoxVerticalRange(double& minimum, double& maximum) const
{
    if (!mBoxVerticalAxis)
        return false;
    minimum = mBoxVerticalAxis->GetMinimum();
    maximum = mBoxVerticalAxis->GetMaximum();
    return true;
}

bool ZAttachableAnnotation::GetHorizontalRange(double& minimum, double& maximum) const
{
    if (!mHorizontalAxis)
        return false;
    minimum = mHorizontalAxis->GetMinimum();
    maximum = mHorizontalAxis->GetMaximum();
    return true;
}

// Both corner and centre are stored, because UpdateBoxFromUnits restores from one or the other.
// While the axes cannot map, the last values are kept.
void ZAttachableAnnotation::UpdateBoxUnits()
{
    if (!mBox || !HasBoxAxes())
        return;
    mBoxOrigin = UnitsOf(mHorizontalAxis, mBoxVerticalAxis, mBox->pos());
    mBoxCenterOrigin = UnitsOf(mHorizontalAxis, mBoxVerticalAxis, CentreOf(mBox));
}

void ZAttachableAnnotation::UpdateAnchorUnits()
{
    // A centre held in units is the value that was given, so it is not read back from pixels,
    // where an anchor moved to stay on screen would alter it.
    if (mCenterAnchorInUnitSpace || !mAnchor || !HasAnchorAxes()) {
        mAnchorOrigin = mAnchorCenterOrigin;
        return;
    }
    mAnchorCenterOrigin = UnitsOf(mHorizontalAxis, mAnchorVerticalAxis, CentreOf(mAnchor));
    mAnchorOrigin = UnitsOf(mHorizontalAxis, mAnchorVerticalAxis, mAnchor->pos());
}

void ZAttachableAnnotation::UpdateBoxPreferredUnits()
{
    if (mBox && HasBoxAxes())
        mBoxPreferredOrigin = UnitsOf(mHorizontalAxis, mBoxVerticalAxis, mBox->pos());
}

void ZAttachableAnnotation::CentreBoxOn(const QPointF& pixel)
{
    // The inverse of CentreOf: for an 80 by 40 box centred on (200, 100) the corner goes to (160,
    // 80).
    mBox->setPos(pixel - QPointF(mBox->size().width() / 2, mBox->size().height() / 2));
    mBox->update();
    if (mLine)
        mLine->update();
    MoveBy(0, QPointF());
}

void ZAttachableAnnotation::CentreAnchorOn(const QPointF& pixel)
{
    mAnchor->setPos(pixel - QPointF(mAnchor->size().width() / 2, mAnchor->size().height() / 2));
    mAnchor->update();
    if (mLine)
        mLine->update();
}

void ZAttachableAnnotation::UpdateBoxFromUnits()
{
    if (!mBox)
        return;
    // Holding the centre rather than the corner keeps a box over its point when its size changes.
    if (mCenterBoxInUnitSpace) {
        if (HasBoxAxes())
            CentreBoxOn(PixelsOf(mHorizontalAxis, mBoxVerticalAxis, mBoxCenterOrigin));
        return;
    }
    // A missing axis sends the box to the parent's origin, while axes that are set but have an
    // unsound scale leave it where it is. The anchor stays put in both cases.
    if (!mHorizontalAxis || !mBoxVerticalAxis)
        mBox->setPos(0, 0);
    else if (HasBoxAxes())
        mBox->setPos(PixelsOf(mHorizontalAxis, mBoxVerticalAxis, mBoxOrigin));
}

void ZAttachableAnnotation::UpdateAnchorFromUnits()
{
    if (!mAnchor || !HasAnchorAxes())
        return;
    if (mCenterAnchorInUnitSpace)
        CentreAnchorOn(PixelsOf(mHorizontalAxis, mAnchorVerticalAxis, mAnchorCenterOrigin));
    else
        mAnchor->setPos(PixelsOf(mHorizontalAxis, mAnchorVerticalAxis, mAnchorOrigin));
}

bool ZAttachableAnnotation::SetBoxCenterInUnits(const QPointF& value)
{
    const bool placed = mBox && HasBoxAxes();
    if (placed)
        CentreBoxOn(PixelsOf(mHorizontalAxis, mBoxVerticalAxis, value));
    // Stored last and even when nothing could be placed, so the centre is exactly the value passed
    // in and a later layout can use it once axes are attached. The result tells only whether the
    // box was moved now.
    mBoxCenterOrigin = value;
    mCenterBoxInUnitSpace = true;
    return placed;
}

bool ZAttachableAnnotation::SetAnchorValue(const QPointF& value, bool centreInUnits, bool relayout)
{
    const bool placed = mAnchor && HasAnchorAxes();
    if (placed)
        CentreAnchorOn(PixelsOf(mHorizontalAxis, mAnchorVerticalAxis, value));
    // Kept whether or not the anchor could be placed. With centreInUnits set, the value takes
    // effect at the first layout with usable axes.
    mCenterAnchorInUnitSpace = centreInUnits;
    mAnchorCenterOrigin = value;
    if (relayout)
        PlaceBoxRelativeToAnchor();
    for (QGraphicsWidget* part : { static_cast<QGraphicsWidget*>(mLine), static_cast<QGraphicsWidget*>(mBox),
             static_cast<QGraphicsWidget*>(mAnchor) }) {
        if (part)
            part->update();
    }
    AttachLineAtAnchor();
    AttachLineAtBox();
    FollowAxes();
    if (relayout) {
        UpdateBoxUnits();
        UpdateAnchorUnits();
        KeepBoxClearOfReadouts();
    }
    return placed;
}

QPointF ZAttachableAnnotation::GetAnchorValue() const
{
    // The stored value is returned as given, wherever the anchor is drawn. Otherwise the value
    // comes from the drawn position, or is (0, 0) when there is nothing to read it from.
    if (mCenterAnchorInUnitSpace)
        return mAnchorCenterOrigin;
    if (!mAnchor || !HasAnchorAxes())
        return QPointF();
    return UnitsOf(mHorizontalAxis, mAnchorVerticalAxis, CentreOf(mAnchor));
}

QPointF ZAttachableAnnotation::GetBoxValue() const
{
    if (mCenterBoxInUnitSpace)
        return mBoxCenterOrigin;
    if (!mBox || !HasBoxAxes())
        return QPointF();
    return UnitsOf(mHorizontalAxis, mBoxVerticalAxis, CentreOf(mBox));
}

void ZAttachableAnnotation::FollowAxes()
{
    if (!AxesMapSoundly())
        return;
    if (mBoxFollowsAxes)
        UpdateBoxFromUnits();
    UpdateAnchorFromUnits();
    // A box that does not follow the axes is placed from the anchor, so the anchor has to be moved
    // first; the box's values are then read from the result.
    if (!mBoxFollowsAxes) {
        PlaceBoxRelativeToAnchor();
        UpdateBoxUnits();
    }
    const QRectF parentRect = ParentRect();
    const QRectF anchorRect = mAnchor ? mAnchor->geometry() : QRectF();
    // When the box is to vanish with its anchor, it is held on screen only while the anchor lies
    // wholly inside the parent.
    if (mKeepBoxOnScreen && (!mHideBoxIfAnchorOffScreen || parentRect.contains(anchorRect))) {
        KeepBoxOnScreen();
        if (!mBoxFollowsAxes)
            UpdateBoxPreferredUnits();
    }
    if (mKeepAnchorOnScreen)
        KeepAnchorOnScreen();
    AttachLineAtAnchor();
    AttachLineAtBox();
    UpdateLineGeometry();
    if (mHideBoxIfAnchorOffScreen && mShowAnchor && !mSuspended) {
        // Read again because KeepAnchorOnScreen may have moved the anchor since the first reading.
        // In a parent 400 wide, an anchor from 395 to 405 still intersects and the parts stay
        // visible; from 410 to 420 it does neither and they are hidden. A missing anchor gives a
        // null rectangle, which counts as off screen.
        const QRectF anchorNow = mAnchor ? mAnchor->geometry() : QRectF();
        if (!parentRect.contains(anchorNow) && !parentRect.intersects(anchorNow)) {
            SetPartsVisible(false);
            // Records the reason for hiding, so that parts hidden for another reason are not shown
            // again just because the anchor is in view.
            mHiddenBecauseAnchorOffScreen = true;
        } else if (mHiddenBecauseAnchorOffScreen) {
            SetPartsVisible(true);
            mHiddenBecauseAnchorOffScreen = false;
        }
    }
    // Moved with the axes (a run that rescales them), a placed read-out keeps clear of the others and
    // inside the plot.
    KeepBoxClearOfReadouts();
}

// A plainer layout than FollowAxes: the box comes from its own values even if it does not follow
// the axes, and neither hiding nor the read-out arrangement is applied.
void ZAttachableAnnotation::UpdateFromUnits()
{
    if (!AxesMapSoundly())
        return;
    UpdateBoxFromUnits();
    UpdateAnchorFromUnits();
    if (mKeepBoxOnScreen)
        KeepBoxOnScreen();
    if (mKeepAnchorOnScreen)
        KeepAnchorOnScreen();
    AttachLineAtAnchor();
    AttachLineAtBox();
    UpdateLineGeometry();
}

void ZAttachableAnnotation::OnAxisRangeSet()
{
    // Take an axis over pixels 0 to 400 whose range goes from 0–10 to 0–20, and a box corner at
    // value 2, pixel 80. Ignoring the change leaves it at pixel 80 and its value becomes 4;
    // following keeps the value 2 and moves it to pixel 40, before any on-screen or read-out
    // adjustment.
    if (mIgnoreAxesChanges) {
        UpdateBoxUnits();
        UpdateAnchorUnits();
    } else {
        FollowAxes();
        AxisRangeChangedEvent.Raise(nullptr);
    }
    // Done in both cases, since the line item spans the whole parent.
    if (mLine)
        mLine->setGeometry(ParentRect());
}

void ZAttachableAnnotation::AxisRangeChanged(ZLinearAxis*)
{
    OnAxisRangeSet();
}

void ZAttachableAnnotation::AxisGeometryChanged(ZLinearAxis*)
{
    OnAxisRangeSet();
}

void ZAttachableAnnotation::AxisRangeChangedByUser(ZLinearAxis*)
{
    if (mIgnoreAxesChanges) {
        UpdateBoxUnits();
        UpdateAnchorUnits();
        // No event is raised when the change is ignored, so listeners hear only of scrolls that
        // were followed.
        return;
    }
    FollowAxes();
    AxisScrolled.Raise(nullptr);
}

void ZAttachableAnnotation::AxisMeasurementChanged(ZLinearAxis*, const ZDataToken&)
{
    UpdateAnchorUnits();
    UpdateBoxUnits();
    AxisMeasurementChangedEvent.Raise(nullptr);
}

void ZAttachableAnnotation::AxisUnitChanged(ZLinearAxis*, int, int)
{
    // The parts stay at their pixels and the values are read again, as the old numbers belong to
    // the previous unit.
    UpdateAnchorUnits();
    UpdateBoxUnits();
    AxisUnitChangedEvent.Raise(nullptr);
}

void ZAttachableAnnotation::AxisRemoved(ZLinearAxis* axis)
{
    if (!axis)
        return;
    if (axis == mAnchorVerticalAxis || axis == mBoxVerticalAxis)
        axis->RemoveCustomer(this);
    if (axis == mHorizontalAxis) {
        // Forgotten, and no longer listened to: the axis would otherwise keep a pointer to this.
        axis->RemoveCustomer(this);
        mHorizontalAxis = nullptr;
    }
}

void ZAttachableAnnotation::AxisDestroyed(ZLinearAxis* axis)
{
    // The remembered axes are cleared too, so that ReattachAxes cannot return to this one.
    for (QPointer<ZLinearAxis>* stored : { &mBoxVerticalAxis, &mAnchorVerticalAxis, &mHorizontalAxis,
             &mRememberedBoxVerticalAxis, &mRememberedAnchorVerticalAxis, &mRememberedHorizontalAxis }) {
        if (*stored == axis)
            *stored = nullptr;
    }
}

bool ZAttachableAnnotation::GetValueRange(ZLinearAxis* axis, double& minimum, double& maximum)
{
    if (!axis || mSuspended || !mShown || !mInDataRange)
        return false;
    QPointF value;
    if (mShowAnchor)
        value = GetAnchorValue();
    else if (mShowBox)
        value = GetBoxValue();
    else
        return false;
    // The range is a single point, the anchor's if shown and otherwise the box's. An anchor at (3,
    // 7) gives 3 to 3 on a horizontal axis and 7 to 7 on a vertical one.
    minimum = maximum = axis->IsHorizontal() ? value.x() : value.y();
    return true;
}
