/*
 * Keeps a text box, an anchor box and a leader line together, so that a change to one part carries
 * through to the others. Drags and resizes arrive through the boxes' events; the handlers
 * re-attach the line, refresh the positions held in axis units and record the box's offset from
 * its anchor. Each line end is found from the other one, which is why the attach calls run in
 * alternating passes. For placement among other read-outs, DescribeReadout reports where the box
 * wishes to be and PlaceReadout applies the answer. Parts can disappear singly, so their pointers
 * may be null.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZReadoutArranger.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <cmath>
#include <utility>

namespace {

// 180 / 3.14159, the factor the arrow angles were always turned with.
constexpr double ArrowDegreesPerRadian = 57.295827908797776;

// A missing part gives an empty rectangle, which intersects nothing, so overlap tests treat it as
// not overlapping.
QRectF PartRect(const QGraphicsWidget* part)
{
    return part ? part->geometry() : QRectF();
}

// The keep-inside rules in their order, all judged on the rectangle before any change: a later rule
// wins, so a part wider than the bounds ends right-aligned. Nothing without bounds.
bool KeepPartInside(QGraphicsWidget* part, const QRectF& bounds)
{
    if (!part || bounds.isEmpty())
        return false;
    const QRectF r = part->geometry();
    if (bounds.contains(r))
        return false;
    QPointF position = r.topLeft();
    if (r.left() <= bounds.left())
        position.setX(bounds.left());
    if (r.top() <= bounds.top())
        position.setY(bounds.top());
    // With bounds from 0 to 100 and a part 150 wide at -10, the left rule has set x to 0; the
    // part's right edge at 140 then passes 100 and x becomes -50.
    if (r.right() >= bounds.right())
        position.setX(bounds.right() - r.width());
    if (r.bottom() >= bounds.bottom())
        position.setY(bounds.bottom() - r.height());
    if (position == r.topLeft())
        return false;
    part->setPos(position);
    return true;
}

} // namespace

ZAttachableAnnotation::ZAttachableAnnotation(QObject* parent, ZPlotArea* plotArea, const QSizeF& boxSize,
    const QPointF& anchorPos, const QPointF& boxPos, ZSmartToolBaseObjectOwner* owner)
    : QObject(parent)
    , mOwner(owner)
    , mParent(parent)
{
    auto* parentItem = qobject_cast<QGraphicsObject*>(parent);
    mLine = new ZSmartToolLine(parentItem, this);
    mBox = new ZSmartToolBox(parentItem, true, this);
    mAnchor = new ZSmartToolBox(parentItem, true, this);
    ZReadoutArranger::MarkAsReadout(*mBox, this);
    mLine->setGeometry(ParentRect());

    AttachAxesFromPlotArea(plotArea);

    SetBoxSize(boxSize);
    mBox->setPos(boxPos);
    MoveBy(0, QPointF());

    // Starting values for both ends, needed because each attach call reads the opposite end. A box
    // at (100,50) of size 80 by 20 starts its end at the centre, (140,60).
    mLine->mAnchorPoint = anchorPos;
    mLine->mBoxPoint = boxPos + QPointF(boxSize.width() / 2, boxSize.height() / 2);
    mAnchor->setPos(anchorPos);
    OnAnchorMoved(0, QPointF());

    // Connected after the first layout, so nothing raised while the parts are being set up reaches
    // the handlers.
    mAnchor->DraggedBy.AddHandler(ZTwoArgDelegate(this, &ZAttachableAnnotation::OnAnchorMoved));
    mBox->DraggedBy.AddHandler(ZTwoArgDelegate(this, &ZAttachableAnnotation::OnBoxMoved));
    mBox->SizeChanged.AddHandler(ZOneArgDelegate(this, &ZAttachableAnnotation::OnBoxSizeChanged));
    mAnchor->SizeChanged.AddHandler(ZOneArgDelegate(this, &ZAttachableAnnotation::OnAnchorResized));
    mBox->FocusChanged.AddHandler(ZOneArgDelegate(this, &ZAttachableAnnotation::OnPartFocusChanged));
    mAnchor->FocusChanged.AddHandler(ZOneArgDelegate(this, &ZAttachableAnnotation::OnPartFocusChanged));
    AttachLineAtBox();
    AttachLineAtAnchor();
    AttachLineAtBox();

    Activate();
    UpdateFromUnits();
    UpdateBoxPreferredUnits();
    // Comes last, so that the offset is taken from where UpdateFromUnits leaves the parts.
    RecordBoxOffset();
}

ZAttachableAnnotation::~ZAttachableAnnotation()
{
    DetachAxes();
    // Each member is nulled and the part told to forget its owner before the delete, to keep
    // ObjectDestroyed from being called back from here. That method runs delete this once all
    // three pointers are null, which would destroy the annotation a second time.
    if (ZSmartToolLine* line = std::exchange(mLine, nullptr)) {
        line->ForgetObjectOwner();
        delete line;
    }
    if (ZSmartToolBox* box = std::exchange(mBox, nullptr)) {
        ZReadoutArranger::Unmark(*box);
        box->ForgetObjectOwner();
        delete box;
    }
    if (ZSmartToolBox* anchor = std::exchange(mAnchor, nullptr)) {
        anchor->ForgetObjectOwner();
        delete anchor;
    }
    if (mOwner)
        mOwner->ObjectDestroyed(this);
}

ZPlotArea* ZAttachableAnnotation::GetPlotArea() const
{
    return mPlotArea.data();
}

QGraphicsWidget* ZAttachableAnnotation::ParentWidget() const
{
    if (mLine)
        return mLine->parentWidget();
    if (mBox)
        return mBox->parentWidget();
    return mAnchor ? mAnchor->parentWidget() : nullptr;
}

// In the parent's own coordinates, the same frame as the parts' geometry. Without a parent the
// result is empty, and KeepPartInside then leaves the part where it is.
QRectF ZAttachableAnnotation::ParentRect() const
{
    const QGraphicsWidget* parent = ParentWidget();
    return parent ? QRectF(QPointF(0, 0), parent->size()) : QRectF();
}

void ZAttachableAnnotation::SetPartsParent(QGraphicsObject* parent)
{
    for (QGraphicsWidget* part : { static_cast<QGraphicsWidget*>(mLine), static_cast<QGraphicsWidget*>(mBox),
             static_cast<QGraphicsWidget*>(mAnchor) }) {
        if (part)
            part->setParentItem(parent);
    }
}

void ZAttachableAnnotation::SetUndoText(const QString& text)
{
    if (mBox)
        mBox->SetUndoText(text);
    if (mAnchor)
        mAnchor->SetUndoText(text);
    ZSmartToolBase::SetUndoText(text);
}

bool ZAttachableAnnotation::OwnsItem(QGraphicsItem* item) const
{
    // While a box is missing its pointer is null, and a null item would compare equal to it; hence
    // the extra test.
    if (!mBox || !mAnchor)
        return item && (item == mBox || item == mAnchor);
    return item == mBox || item == mAnchor || mBox->OwnsItem(item) || mAnchor->OwnsItem(item);
}

bool ZAttachableAnnotation::HasFocus() const
{
    return (mBox && mBox->hasFocus()) || (mAnchor && mAnchor->hasFocus());
}

void ZAttachableAnnotation::SetBoxSize(const QSizeF& size)
{
    if (!mBox)
        return;
    mBox->mSize = size;
    mBox->resize(size);
    mBox->update();
    if (mLine)
        mLine->update();
    // Moves nothing; it re-attaches the line to the new outline and refreshes the box's units.
    MoveBy(0, QPointF());
    if (mAnchor)
        mAnchor->update();
    KeepBoxClearOfReadouts();
}

void ZAttachableAnnotation::SetBoxPosition(const QPointF& position)
{
    if (!mBox)
        return;
    mBox->setPos(position);
    mBox->update();
    if (mLine)
        mLine->update();
    MoveBy(0, QPointF());
}

void ZAttachableAnnotation::PlaceBoxClearOfReadouts(bool nearItsAnchor)
{
    mKeepClearOfReadouts = true;
    // The wish is captured once for each mode. A repeated call with the same mode keeps it,
    // because the box may by now stand where the arranger put it, and that spot must not be taken
    // for the wish.
    if (!mHasWish || nearItsAnchor != mWishFollowsAnchor) {
        mWishFollowsAnchor = nearItsAnchor;
        // Cleared first, since WishOffset returns the stored offset as long as a wish is held.
        mHasWish = false;
        CaptureWish();
    }
    KeepBoxClearOfReadouts();
}

bool ZAttachableAnnotation::IsPlacedAmongReadouts() const
{
    // A dragged box drops out of the arrangement. Undoing its first drag clears mDragged again,
    // and the box is then placed with the others as before.
    return mKeepClearOfReadouts && mBox && !mBox->mDragged;
}

bool ZAttachableAnnotation::HasAnchorBeside() const
{
    // Shown or not, the anchor stands on the point the box reads out.
    return mAnchor && mBox && mAnchor->parentItem() == mBox->parentItem();
}

bool ZAttachableAnnotation::WishFollowsAnchor() const
{
    // The offset from the anchor means something only while both boxes share a parent and so a
    // coordinate frame; otherwise the wish is read as a plain position in the parent.
    return mWishFollowsAnchor && HasAnchorBeside();
}

QPointF ZAttachableAnnotation::WishOffset() const
{
    if (mHasWish || !mBox)
        return mWishOffset;
    // A box at (120,40) with its anchor centred on (100,70) gives the offset (20,-30). When the
    // anchor's centre later moves to (150,70), WishInParent returns (170,40), so the wish travels
    // with the anchor.
    return WishFollowsAnchor() ? mBox->pos() - PartRect(mAnchor).center() : mBox->pos();
}

void ZAttachableAnnotation::CaptureWish()
{
    if (!mBox)
        return;
    mWishOffset = WishOffset();
    mHasWish = true;
}

QPointF ZAttachableAnnotation::WishInParent() const
{
    return WishFollowsAnchor() ? PartRect(mAnchor).center() + mWishOffset : mWishOffset;
}

void ZAttachableAnnotation::KeepBoxClearOfReadouts()
{
    if (mKeepClearOfReadouts && mBox)
        ZReadoutArranger::RequestFor(mBox);
}

bool ZAttachableAnnotation::DescribeReadout(
    const ZDataArea& area, bool printing, ZReadoutLayout::Box& box) const
{
    const QGraphicsItem* parent = mBox ? mBox->parentItem() : nullptr;
    if (!parent || !mBox->isVisible())
        return false;
    box.mKind = ZReadoutLayout::Readout;
    box.mKey = mReadoutKey.isEmpty() ? objectName() : mReadoutKey;
    box.mSize = mBox->size();
    if (printing || !IsPlacedAmongReadouts()) {
        // Where it shows: a dragged box, or one no arrangement places, is the others' to keep clear of.
        box.mStays = true;
        box.mWish = area.mapFromItem(mBox, QPointF());
        // A box that stays reports the size it shows at its present scale. One to be arranged
        // reports its unscaled size, since its place brings a scale along.
        box.mSize *= mBox->scale();
        return true;
    }
    box.mWish = area.mapFromItem(parent, WishInParent());
    // A tool's read-out leaves the point it reads in view: a small square around the anchor's centre.
    if (WishFollowsAnchor()) {
        const QPointF centre = area.mapFromItem(parent, PartRect(mAnchor).center());
        box.mOwnPoint = QRectF(centre - QPointF(6, 6), QSizeF(12, 12));
    }
    return true;
}

void ZAttachableAnnotation::PlaceReadout(const ZDataArea& area, const ZReadoutLayout::Place& place)
{
    QGraphicsItem* parent = mBox ? mBox->parentItem() : nullptr;
    // Checked again here because the box may have been dragged since it was described; it then
    // stays where it was put.
    if (!parent || !IsPlacedAmongReadouts())
        return;
    const QPointF position = parent->mapFromItem(&area, place.mTopLeft);
    // Scaled about its own origin, as the places are worked out; set only when it changes.
    if (mBox->transformOriginPoint() != QPointF())
        mBox->setTransformOriginPoint(QPointF());
    const bool rescaled = mBox->scale() != place.mScale;
    if (rescaled)
        mBox->setScale(place.mScale);
    // An unchanged place is skipped. A new one also becomes the recorded offset and preferred
    // position, so that later moves of the anchor start from it.
    if (position != mBox->pos() || rescaled) {
        SetBoxPosition(position);
        RecordBoxPlacement();
    }
}

void ZAttachableAnnotation::SetAnchorBoxPosition(const QPointF& position)
{
    if (!mAnchor)
        return;
    mAnchor->setPos(position);
    mAnchor->update();
    if (mLine)
        mLine->update();
    OnAnchorMoved(0, QPointF());
}

void ZAttachableAnnotation::CenterAnchorBoxOn(const QPointF& point)
{
    if (!mAnchor)
        return;
    const QSizeF size = mAnchor->size();
    SetAnchorBoxPosition(QPointF(point.x() - size.width() / 2, point.y() - size.height() / 2));
}

void ZAttachableAnnotation::SetAnchorBoxSize(const QSizeF& size)
{
    if (!mAnchor)
        return;
    mAnchor->mSize = size;
    mAnchor->resize(size);
    mAnchor->UpdateBorderLines();
    mAnchor->update();
    // Bit 4 keeps OnAnchorMoved from reloading the box's position from its units, as only the
    // anchor's size has changed.
    OnAnchorMoved(4, QPointF());
}

void ZAttachableAnnotation::DetachFromParent()
{
    if (mDetached)
        return;
    mDetached = true;
    // Geometry and parent are saved before the parts lose their parent, because the geometry is
    // relative to it and the parent can no longer be asked for afterwards.
    mDetachedBoxGeometry = mBox ? mBox->geometry() : QRectF();
    mDetachedLineGeometry = mLine ? mLine->geometry() : QRectF();
    mDetachedAnchorGeometry = mAnchor ? mAnchor->geometry() : QRectF();
    QGraphicsWidget* boxParent = mBox ? mBox->parentWidget() : nullptr;
    mDetachedParent = boxParent ? static_cast<QObject*>(boxParent) : mParent.data();
    SetPartsParent(nullptr);
    setParent(nullptr);
    mParent = nullptr;
    DetachAxes();
}

void ZAttachableAnnotation::ReattachToParent()
{
    if (!mDetached)
        return;
    mDetached = false;
    QObject* parent = mDetachedParent.data();
    SetPartsParent(qobject_cast<QGraphicsObject*>(parent));
    setParent(parent);
    mParent = parent;
    ReattachAxes();
    // Restored after the parent and the axes are back, so the saved places have the last word over
    // anything those steps moved.
    if (mBox)
        mBox->setGeometry(mDetachedBoxGeometry);
    if (mLine)
        mLine->setGeometry(mDetachedLineGeometry);
    if (mAnchor)
        mAnchor->setGeometry(mDetachedAnchorGeometry);
}

void ZAttachableAnnotation::SetBoxColors(const QColor& focused, const QColor& notFocused)
{
    if (!mBox)
        return;
    mBox->mFocusedFillColor = focused;
    mBox->mNotFocusedFillColor = notFocused;
    mBox->update();
}

void ZAttachableAnnotation::SetAnchorBoxColors(const QColor& focused, const QColor& notFocused)
{
    if (!mAnchor)
        return;
    mAnchor->mFocusedFillColor = focused;
    mAnchor->mNotFocusedFillColor = notFocused;
    mAnchor->update();
}

void ZAttachableAnnotation::SetLineColors(const QColor& focused, const QColor& notFocused)
{
    if (!mLine)
        return;
    mLine->mFocusedFillColor = focused;
    mLine->mNotFocusedFillColor = notFocused;
    mLine->update();
}

void ZAttachableAnnotation::Activate()
{
    ZSmartToolBase::SetShow(true);
    mShowBox = mShowAnchor = mShowLine = true;
    if (mBox)
        mBox->SetShow(true);
    if (mAnchor)
        mAnchor->SetShow(true);
    if (mLine) {
        mLine->SetShow(true);
        mLine->UpdateGeometry();
    }
}

void ZAttachableAnnotation::Deactivate()
{
    ZSmartToolBase::SetShow(false);
    mShowBox = mShowAnchor = mShowLine = false;
    if (mBox)
        mBox->SetShow(false);
    if (mAnchor)
        mAnchor->SetShow(false);
    if (mLine)
        mLine->SetShow(false);
}

// Shows or hides only the parts whose mShow flag is on and leaves the flags alone, so a temporary
// hiding can be reversed without losing which parts were wanted. A line hidden because the boxes
// overlap stays hidden.
void ZAttachableAnnotation::SetPartsVisible(bool visible)
{
    for (ZSmartToolBox* part : { mBox, mAnchor }) {
        if (!part || !(part == mBox ? mShowBox : mShowAnchor))
            continue;
        part->SetShow(visible);
        if (part->mAllowResizing)
            part->SetControlPointsVisible(visible);
    }
    if (mLine && mShowLine && !mLineHiddenByOverlap)
        mLine->SetShow(visible);
}

void ZAttachableAnnotation::SetPartsFocused(bool focused)
{
    if (mLine)
        mLine->SetFocused(focused);
    if (mAnchor)
        mAnchor->SetFocused(focused);
    if (mBox)
        mBox->SetFocused(focused);
    for (QGraphicsWidget* part : { static_cast<QGraphicsWidget*>(mLine), static_cast<QGraphicsWidget*>(mBox),
             static_cast<QGraphicsWidget*>(mAnchor) }) {
        if (part)
            part->update();
    }
}

// The line shows only if it is wanted, not suspended, and not hidden along with an anchor that is
// off screen. Overlap is not considered here, so callers deal with it afterwards.
void ZAttachableAnnotation::ApplyLineRule()
{
    if (!mLine)
        return;
    mLine->SetShow(
        mShowLine && !mLine->mSuspended && !(mHideBoxIfAnchorOffScreen && mHiddenBecauseAnchorOffScreen));
}

// Puts the line's box end where the way from its anchor end to the box's attachment point crosses
// the box's outline. Without a crossing the old end stays. While the two boxes overlap the end is
// left alone, unless one of them is an arrow head.
void ZAttachableAnnotation::AttachLineAtBox()
{
    if (!mBox || !mLine)
        return;
    const bool overlap = mAnchor && PartRect(mBox).intersects(PartRect(mAnchor));
    if (!overlap || mBox->mShape == ZSmartToolBox::ArrowHeadShape
        || (mAnchor && mAnchor->mShape == ZSmartToolBox::ArrowHeadShape)) {
        const QPointF target = mBox->GetAttachmentPoint(mLine->mAnchorPoint);
        QPointF hit;
        if (mBox->IntersectOutline(mLine->mAnchorPoint, target, hit)) {
            mLine->mBoxPoint = hit;
            ApplyLineRule();
        }
        mBox->update();
    }
    // Has to follow the block above, where ApplyLineRule may just have shown the line although the
    // boxes overlap.
    mLineHiddenByOverlap = overlap;
    if (overlap)
        mLine->SetShow(false);
}

void ZAttachableAnnotation::AttachLineAtAnchor()
{
    if (!mAnchor || !mLine)
        return;
    const bool overlap = mBox && PartRect(mBox).intersects(PartRect(mAnchor));
    if (!overlap || mAnchor->mShape == ZSmartToolBox::ArrowHeadShape
        || (mBox && mBox->mShape == ZSmartToolBox::ArrowHeadShape)) {
        const QPointF target = mAnchor->GetAttachmentPoint(mLine->mBoxPoint);
        QPointF hit;
        // In this mode the line runs to the anchor's centre and the outline is not consulted.
        if (mLineEndsAtAnchorCentre) {
            mLine->mAnchorPoint = PartRect(mAnchor).center();
            ApplyLineRule();
        } else if (mAnchor->IntersectOutline(mLine->mBoxPoint, target, hit)) {
            mLine->mAnchorPoint = hit;
            ApplyLineRule();
        }
        mAnchor->update();
    }
    if (mHideBoxIfAnchorOffScreen) {
        // Judged on the rectangles, so an anchor that is partly in view still counts as on screen.
        if (!PartRect(mAnchor).intersects(ParentRect())) {
            SetPartsVisible(false);
            mHiddenBecauseAnchorOffScreen = true;
        } else {
            // An anchor that comes back into view must not bring back an annotation that is itself
            // switched off.
            if (mShown)
                SetPartsVisible(true);
            mHiddenBecauseAnchorOffScreen = false;
        }
    }
    mLineHiddenByOverlap = overlap;
    if (overlap)
        mLine->SetShow(false);
}

void ZAttachableAnnotation::UpdateLineGeometry()
{
    if (mLine)
        mLine->UpdateGeometry();
}

void ZAttachableAnnotation::OrientAnchorArrow()
{
    if (!mAnchor || !mBox || !mLine || mAnchor->mShape != ZSmartToolBox::ArrowHeadShape)
        return;
    const QPointF& a1 = mLine->mAnchorPoint;
    const QPointF& b1 = mLine->mBoxPoint;
    if (a1.x() == 0 || a1.y() == 0 || b1.x() == 0 || b1.y() == 0)
        return;
    const QPointF b = PartRect(mBox).center();
    const QPointF a = PartRect(mAnchor).center();
    const double dx = a.x() - b.x();
    // Guards the division below; the angle set earlier stays in use.
    if (dx == 0)
        return;
    const double angle = std::atan((a.y() - b.y()) / dx) * ArrowDegreesPerRadian;
    // The arctangent covers only -90 to 90 degrees, so the side the box is on picks the half turn.
    // With the anchor centred on (100,100), boxes centred on (200,200) and (50,50) both give 45,
    // which becomes 315 for the first and 135 for the second.
    mAnchor->mPointerAngle = b.x() > a.x() ? angle + 270 : angle + 90;
    mAnchor->update();
}

void ZAttachableAnnotation::ObjectDestroyed(QObject* object)
{
    if (object == mBox)
        mBox = nullptr;
    else if (object == mAnchor)
        mAnchor = nullptr;
    else if (object == mLine)
        mLine = nullptr;
    // The annotation deletes itself with its last part, so it must live on the heap, and a caller
    // must not touch it after this call.
    if (!mBox && !mAnchor && !mLine)
        delete this;
}

bool ZAttachableAnnotation::KeepBoxOnScreen()
{
    return KeepPartInside(mBox, ParentRect());
}

bool ZAttachableAnnotation::KeepAnchorOnScreen()
{
    return KeepPartInside(mAnchor, ParentRect());
}

void ZAttachableAnnotation::RecordBoxOffset()
{
    if (!mBox || !mAnchor)
        return;
    // The offset is recorded only while the box lies wholly inside the parent with one pixel to
    // spare at the right and bottom. In a parent 400 wide, a box 100 wide is recorded at x = 299
    // but not at 300. Past that the last good offset is kept, so a box at the edge does not
    // replace it.
    const QRectF grown = PartRect(mBox).adjusted(0, 0, 1, 1);
    if (ParentRect().contains(grown))
        mBoxOffset = mBox->pos() - mAnchor->pos();
}

void ZAttachableAnnotation::RecordBoxPlacement()
{
    RecordBoxOffset();
    UpdateBoxPreferredUnits();
}

void ZAttachableAnnotation::PlaceBoxRelativeToAnchor()
{
    if (!mBox || !mAnchor)
        return;
    mBox->setPos(mAnchor->pos() + mBoxOffset);
    mBox->update();
    if (mLine)
        mLine->update();
    // Reason 0 takes the other branch of MoveBy, which does not call back here, so the two methods
    // do not recurse without end.
    MoveBy(0, QPointF());
}

// Bit 1 of the reason means that both boxes move together by the offset. Without it the offset is
// not used: the parts already stand where they belong, and only the line and the box's units are
// brought up to date.
void ZAttachableAnnotation::MoveBy(unsigned int reason, QPointF offset)
{
    if (reason & 1) {
        if (mKeepBoxOnScreen)
            UpdateBoxFromUnits();
        if (mBox)
            mBox->moveBy(offset.x(), offset.y());
        if (mAnchor)
            mAnchor->moveBy(offset.x(), offset.y());
        UpdateAnchorUnits();
        UpdateBoxUnits();
        AttachLineAtBox();
        AttachLineAtAnchor();
        // Puts the box back at its recorded distance from the moved anchor, whatever place the
        // steps above gave it.
        PlaceBoxRelativeToAnchor();
        // Pushed inside only after the units have been stored, so they keep the place the box
        // would have without the edge. Only the line's box end is attached again, because the
        // anchor has not moved.
        if (mKeepBoxOnScreen) {
            KeepBoxOnScreen();
            AttachLineAtBox();
        }
    } else {
        AttachLineAtAnchor();
        AttachLineAtBox();
        AttachLineAtAnchor();
        if (!mCenterAnchorInUnitSpace)
            UpdateBoxUnits();
    }
    UpdateLineGeometry();
    OrientAnchorArrow();
}

void ZAttachableAnnotation::OnBoxMoved(unsigned int reason, QPointF offset)
{
    MoveBy(reason, offset);
    // Taken after MoveBy, which for a joint move sets the box from the old offset first.
    RecordBoxOffset();
    UpdateBoxPreferredUnits();
    if (mBoxFollowsAnchor)
        UpdateBoxUnits();
    mCenterBoxInUnitSpace = false;
}

// Handles a moved anchor. With bit 1 set or mBoxFollowsAnchor on, the box is shifted by the offset
// as well; otherwise only the line, the units and the recorded offset follow. Bit 4 stops the box
// from being reloaded from its units first.
void ZAttachableAnnotation::OnAnchorMoved(unsigned int reason, QPointF offset)
{
    const bool together = reason & 1;
    if (together || mBoxFollowsAnchor) {
        if (mKeepBoxOnScreen && !(reason & 4))
            UpdateBoxFromUnits();
        if (mBox)
            mBox->moveBy(offset.x(), offset.y());
        // When the box follows the anchor, the anchor is taken to be in place already and only the
        // box catches up; moving it here would apply the offset twice.
        if (!mBoxFollowsAnchor && mAnchor)
            mAnchor->moveBy(offset.x(), offset.y());
        UpdateAnchorUnits();
        UpdateBoxUnits();
        if (mKeepBoxOnScreen)
            KeepBoxOnScreen();
    }
    UpdateAnchorUnits();
    // The box end is attached again at the end because the anchor end it was worked out from has
    // changed in between.
    AttachLineAtBox();
    AttachLineAtAnchor();
    AttachLineAtBox();
    UpdateLineGeometry();
    OrientAnchorArrow();
    // Only an anchor that moves alone changes the distance to its box. In the other cases the old
    // offset is kept, so a box pushed inside by the screen edge does not alter it.
    if (!mBoxFollowsAnchor && !together) {
        RecordBoxOffset();
        UpdateBoxPreferredUnits();
    }
    mCenterAnchorInUnitSpace = false;
}

void ZAttachableAnnotation::OnBoxResized()
{
    UpdateBoxUnits();
    AttachLineAtAnchor();
    AttachLineAtBox();
    UpdateLineGeometry();
    RecordBoxOffset();
    // A new size can make the box cover another read-out, so a new arrangement is requested.
    KeepBoxClearOfReadouts();
}

void ZAttachableAnnotation::OnBoxSizeChanged(int*)
{
    OnBoxResized();
}

void ZAttachableAnnotation::OnAnchorResized(int*)
{
    UpdateAnchorUnits();
    AttachLineAtBox();
    AttachLineAtAnchor();
    UpdateLineGeometry();
}

void ZAttachableAnnotation::OnPartFocusChanged(QGraphicsWidget*)
{
    // Looks at the focus of both boxes together, so a change in one that leaves the joint state as
    // it was raises nothing. mFocusKnown lets the first notification through whatever mLastFocus
    // holds.
    const bool focus = HasFocus();
    if (mFocusKnown && focus == mLastFocus)
        return;
    if (mBox)
        mBox->SetFocused(focus);
    if (mAnchor)
        mAnchor->SetFocused(focus);
    if (mLine)
        mLine->SetFocused(focus);
    // Stored before the event is raised, so a handler that shifts the focus again is compared with
    // the new state.
    mLastFocus = focus;
    mFocusKnown = true;
    ZSmartToolBase::SetFocused(focus);
    FocusChanged.Raise(focus);
}

QString ZAttachableAnnotation::GetOwnerName() const
{
    return QStringLiteral("VNMultiPlotAreaDisplay");
}

bool ZAttachableAnnotation::WantsSnapshotTimeOffset() const
{
    return false;
}

bool ZAttachableAnnotation::AcceptsSourceReplacement(const QUuid&) const
{
    // The answer is the same for every id, which is why the parameter has no name.
    return false;
}
