/*
 * Turns wheel, key, mouse, hover and focus events into changes of the axis, and paints it. Wheel
 * and arrow keys run as one complete undoable gesture, while a mouse drag opens its undo change on
 * press and settles it on release. Both share mPendingUndo, which losing focus discards. The mouse
 * handlers stand back while the owner reports an interaction of its own. paint also records the
 * boxes of the labels it draws, and mouseMoveEvent tests against those to pick a cursor.
 */
#include "_OrvikGUILib/CrossPlatform/plot/IInterdependentSizeObjectContainer.h"
#include "_OrvikGUILib/CrossPlatform/plot/ILinearAxisOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextLayoutCache.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsSceneEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Shared by the hover cursor and the double click, so that the pointing hand shows where a double
// click edits an end of the range.
const double AxisEndHitPixels = 50.0;
// A drawn division count never exceeds what the scale values allow on a loaded or clock-time scale.
const int MaximumDrawnMajorTicks = int(ZLinearScaleValues::MaximumClockMajorDivisions) + 1;

} // namespace

bool ZLinearAxis::IsInteractionIdle() const
{
    // An axis without an owner has nobody to wait for and counts as idle.
    return !mOwner || mOwner->GetInteractionState() == 0;
}

void ZLinearAxis::SizeCursor()
{
    setCursor(IsHorizontal() ? Qt::SizeHorCursor : Qt::SizeVerCursor);
}

void ZLinearAxis::BeginDrag(const QPointF& point)
{
    mDrag = mMapping.BeginDrag(point);
    // A change still pending is reused with a fresh starting state instead of being replaced, so
    // at most one is held at a time.
    if (mPendingUndo)
        mPendingUndo->CaptureOldState();
    else
        mPendingUndo = new UndoLinearAxisChange(this, !mPressed, false);
}

// Wraps a gesture that starts and ends within one event. The old state has to be held before the
// gesture runs, and the new one is taken straight after it. The gesture must leave mPendingUndo in
// place, because it is used again as soon as the gesture returns.
template <typename Gesture> void ZLinearAxis::RunUndoableGesture(bool zooms, bool mayMerge, Gesture gesture)
{
    if (mPendingUndo)
        mPendingUndo->CaptureOldState();
    else
        mPendingUndo = new UndoLinearAxisChange(this, !zooms && !mPressed, mayMerge);
    gesture();
    // A false result from CaptureNewState drops the change, so it is not committed as an undo
    // step.
    if (mPendingUndo->CaptureNewState())
        CommitUndoableChange();
    else
        DiscardUndoableChange();
}

void ZLinearAxis::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    const int delta = event->delta();
    // Ignoring the event leaves Qt free to offer it to another item, so a locked axis does not
    // swallow the wheel.
    if (delta == 0 || IsManualScaleSettings() || IsScalingLocked() || IsTranslationLocked()) {
        event->ignore();
        return;
    }
    event->accept();
    const bool horizontal = IsHorizontal();
    const QPointF pos = event->pos();
    // Any modifier key turns the wheel from zooming into panning. The sign differs by direction: a
    // positive delta pans a horizontal axis by positive pixels and a vertical one by negative
    // pixels, as pixel y grows downwards.
    if (event->modifiers() != Qt::NoModifier) {
        const bool negative = horizontal ? delta < 0 : delta > 0;
        const double pixels = 1.1 * GetSnapDistance();
        RunUndoableGesture(false, true, [&] { TranslateByPixels(negative ? -pixels : pixels, true); });
        return;
    }
    // Touchpads and fine wheels send small deltas: the zoom follows the delta, a notch of 120 being
    // one step of 1.1, so that a gesture of small deltas adds up to the notches it stands for.
    const double factor = std::pow(1.1, delta / 120.0);
    // The value under the pointer, taken at a whole pixel, is read before the zoom changes the
    // mapping. A delta of 240 then zooms about it by 1.21, and one of -120 by about 0.91.
    const double anchor = PixelToValue(std::trunc(horizontal ? pos.x() : pos.y()));
    RunUndoableGesture(true, true, [&] { ZoomAboutValue(factor, anchor, true); });
}

void ZLinearAxis::PanByKey(double pixels)
{
    // Unlike a wheel step, a key step is marked as one that may not merge.
    RunUndoableGesture(false, false, [&] { TranslateByPixels(pixels, true); });
}

void ZLinearAxis::keyPressEvent(QKeyEvent* event)
{
    const bool horizontal = IsHorizontal();
    const double step = 1.1 * GetSnapDistance();
    ZLinearScaleValues& values = GetScaleValues();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Arrow keys across the axis are ignored rather than accepted, so that they can still
        // serve another item.
        if (!horizontal) {
            event->ignore();
            return;
        }
        PanByKey(event->key() == Qt::Key_Left ? -step : step);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (horizontal) {
            event->ignore();
            return;
        }
        PanByKey(event->key() == Qt::Key_Up ? -step : step);
        break;
    case Qt::Key_Home: {
        // The difference is taken before the thickness is reset, since the container is told how
        // much was given up: from 40 to 25 it is 15.
        const int difference = int(mRequiredThickness - 25.0);
        mRequiredThickness = 25.0;
        if (mSizeContainer)
            mSizeContainer->HorizontalAxisThicknessChanged(this, difference);
        break;
    }
    case Qt::Key_D:
    case Qt::Key_V:
        SetShowScaleValues(!mShowScaleValues);
        break;
    case Qt::Key_M:
        SetShowMinorDivisions(!mShowMinorDivisions);
        break;
    case Qt::Key_T:
        SetShowMajorDivisions(!mShowMajorDivisions);
        break;
    case Qt::Key_I:
        SetIntegerScaleValues(!mIntegerScaleValues);
        UpdateLabelPrecision();
        break;
    case Qt::Key_L:
        SetManualScaleSettings(!IsManualScaleSettings());
        break;
    case Qt::Key_Apostrophe: {
        const bool manual = !values.IsManualMinorDivisionCount();
        values.SetManualMinorDivisionCount(manual);
        const QVector<double>& counts = values.GetMinorCountList();
        const int index = values.GetMinorDivisionIndex();
        // Switching to a manual count applies the listed count at the current index at once.
        // Switching back leaves the number alone here.
        if (manual && index >= 0 && index < counts.size())
            values.SetNumberOfMinorDivisions(counts.at(index));
        update();
        break;
    }
    case Qt::Key_N:
    case Qt::Key_P: {
        const QVector<double>& counts = values.GetMinorCountList();
        if (counts.isEmpty())
            break;
        const int size = counts.size();
        // Steps through the list and wraps at both ends. Adding size before the second remainder
        // is needed because C++ keeps the sign: with 4 counts, P at index 0 gives -1 % 4 = -1,
        // then (-1 + 4) % 4 = 3.
        const int index
            = ((values.GetMinorDivisionIndex() + (event->key() == Qt::Key_N ? 1 : -1)) % size + size) % size;
        values.SetMinorDivisionIndex(index);
        values.SetNumberOfMinorDivisions(counts.at(index));
        UpdateScaleValueLayout();
        NotifyCustomers(DivisionsChanged, true);
        break;
    }
    case Qt::Key_O:
        mFadeWhenInactive = !mFadeWhenInactive;
        update();
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

void ZLinearAxis::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // An ignored press keeps this item from becoming the mouse grabber, so the moves and the
    // release of that press go elsewhere.
    if (!IsInteractionIdle() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Must be set before BeginDrag, which passes the pressed state to a new undo change.
    mPressed = true;
    mMoved = false;
    BeginDrag(event->pos());
    event->accept();
}

void ZLinearAxis::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!IsInteractionIdle())
        return;
    if ((event->buttons() & Qt::LeftButton) && mPressed && !mInDoubleClick) {
        // Any move with the button down, however small, means that the release no longer counts as
        // a click.
        mMoved = true;
        ScaleByDragStep(event->pos(), true);
        event->accept();
        return;
    }
    const bool overLabel = std::any_of(mLabelRects.cbegin(), mLabelRects.cend(),
        [&](const QRectF& rect) { return rect.contains(event->pos()); });
    if (overLabel)
        setCursor(IsHorizontal() ? Qt::SplitHCursor : Qt::SplitVCursor);
    else
        setCursor(Qt::ClosedHandCursor);
}

void ZLinearAxis::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!IsInteractionIdle())
        return;
    // Qt sends press, release, double click, release. This last release belongs to the double
    // click, so it only clears the flag and cannot open the floating buttons.
    if (mInDoubleClick) {
        mInDoubleClick = false;
        return;
    }
    SizeCursor();
    if (mPendingUndo) {
        if (mPendingUndo->CaptureNewState())
            CommitUndoableChange();
        else
            DiscardUndoableChange();
    }
    // Worked out before the two flags are cleared, as it depends on both.
    const bool clicked = mPressed && !mMoved;
    mPressed = false;
    mMoved = false;
    event->accept();
    if (clicked && GetOwner() && GetOwner()->AllowsMeasurementSelector())
        ShowFloatingButtons();
}

void ZLinearAxis::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (!IsInteractionIdle())
        return;
    mInDoubleClick = true;
    const QRectF r = rect();
    const QPointF p = event->pos();
    // Distances run along the axis from each end; a vertical axis has its maximum at the top.
    const double fromMaximum = IsHorizontal() ? r.right() - p.x() : p.y() - r.top();
    const double fromMinimum = IsHorizontal() ? p.x() - r.left() : r.bottom() - p.y();
    // The maximum is tested first, so it wins where the two zones overlap: on an axis 80 pixels
    // long, a double click in the middle is 40 from both ends and edits the maximum.
    if (fromMaximum <= AxisEndHitPixels)
        EditMaximum();
    else if (fromMinimum < AxisEndHitPixels)
        EditMinimum();
    event->accept();
}

void ZLinearAxis::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    mHovered = true;
    NotifyCustomers(HoverChanged, true);
    // A gesture in progress may show this axis as its target.
    if (!IsInteractionIdle())
        update();
}

void ZLinearAxis::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    // During a drag the cursor stays as it is even when the pointer leaves the axis; the release
    // restores it.
    if (!mPressed)
        SizeCursor();
    mHovered = false;
    NotifyCustomers(HoverChanged, true);
    if (!IsInteractionIdle())
        update();
}

void ZLinearAxis::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    const QRectF r = rect();
    const double along = IsHorizontal() ? event->pos().x() : event->pos().y();
    const double start = IsHorizontal() ? r.left() : r.top();
    const double end = IsHorizontal() ? r.right() : r.bottom();
    if (along - start <= AxisEndHitPixels || end - along <= AxisEndHitPixels)
        setCursor(Qt::PointingHandCursor);
    else
        SizeCursor();
    if (!IsInteractionIdle())
        update();
}

void ZLinearAxis::focusInEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusInEvent(event);
    NotifyCustomers(FocusChanged, true);
    UpdateRequiredThickness();
    update();
}

void ZLinearAxis::focusOutEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusOutEvent(event);
    NotifyCustomers(FocusChanged, true);
    UpdateRequiredThickness();
    // A drag cut short by losing focus leaves no undo step, which is why mouseReleaseEvent checks
    // for a pending change first.
    DiscardUndoableChange();
    update();
}

void ZLinearAxis::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    // The mapping needs the new rectangle before the pixel scale, the divisions and the label
    // precision are worked out from it. Customers are told last, when all of these agree.
    mMapping.SetGeometry(rect());
    UpdatePixelsPerUnit();
    // The division count that fits depends on the length.
    UpdateScaleValueLayout();
    UpdateLabelPrecision();
    NotifyCustomers(GeometryChanged, true);
}

void ZLinearAxis::moveEvent(QGraphicsSceneMoveEvent* event)
{
    QGraphicsWidget::moveEvent(event);
    // While the owner has an interaction under way the pixel scale is left alone, but customers
    // still hear of the move.
    if (IsInteractionIdle())
        UpdatePixelsPerUnit();
    NotifyCustomers(GeometryChanged, true);
}

// Collects the tick lines and major values first, then draws labels, ticks and finally a frame.
// Labels and ticks share one branch, so hiding the scale values hides the ticks as well.
void ZLinearAxis::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const bool horizontal = IsHorizontal();
    const QRectF r = rect();
    int alpha = 255;
    // A fading axis is most visible with focus, less under the pointer and faintest otherwise. The
    // chosen alpha replaces the one stored in each colour.
    if (mFadeWhenInactive)
        alpha = hasFocus() ? 220 : (mHovered ? 128 : 64);
    auto faded = [alpha](QColor colour) {
        colour.setAlpha(alpha);
        return colour;
    };
    const QColor majorColour = faded(mMajorGridColor);
    const QColor minorColour = faded(mMinorGridColor);
    const QColor valueColour = faded(mScaleValueColor);

    const ZLinearScaleValues& values = GetScaleValues();
    const double first = values.GetFirstMajorDivisionValue();
    const double size = values.GetMajorDivisionSize();
    const int majorCount
        = std::min(MaximumDrawnMajorTicks, std::max(0, int(values.GetNumberOfMajorDivisions())));
    const int minorCount = mMinorDivisionsEnabled ? std::min(int(ZLinearScaleValues::MaximumMinorDivisions),
                               std::max(0, int(values.GetNumberOfMinorDivisions())))
                                                  : 0;
    // Allows for rounding, so that a tick on the very end of the range is kept: 3 * 0.1 comes out
    // slightly above 0.3, yet lies well within the slack of 1e-10.
    const double slack = size * 1e-9;

    QVector<QLineF> majorLines;
    QVector<QLineF> minorLines;
    QVector<double> majorValues;
    auto tick = [&](double value, double length, QVector<QLineF>& lines) {
        // Whole pixels, so that an aliased line lands on the row or column the mapping names.
        const double pixel = std::round(ValueToPixel(value));
        if (horizontal) {
            const double y0 = mMirrored ? r.bottom() : r.top();
            const double y1 = mMirrored ? y0 - length : y0 + length;
            lines.append(QLineF(pixel, y0, pixel, y1));
        } else {
            const double x0 = mMirrored ? r.left() : r.right();
            const double x1 = mMirrored ? x0 + length : x0 - length;
            lines.append(QLineF(x0, pixel, x1, pixel));
        }
    };
    // A size that is zero, negative or not finite would give meaningless positions, so no ticks or
    // labels are made.
    if (std::isfinite(first) && std::isfinite(size) && size > 0.0) {
        for (int i = 0; i <= majorCount; ++i) {
            const double value = first + i * size;
            if (value > GetMaximum() + slack)
                break;
            if (value >= GetMinimum() - slack) {
                majorValues.append(value);
                tick(value, mMajorTickLength, majorLines);
            }
            // Starts at 1 because the major tick stands at 0: with size 10 and 5 minor divisions,
            // the major at 20 gets minors at 22, 24, 26 and 28. This runs even for a major below
            // the minimum, as its minors may already be in range.
            for (int j = 1; j < minorCount; ++j) {
                const double minor = value + j * size / minorCount;
                if (minor >= GetMinimum() - slack && minor <= GetMaximum() + slack)
                    tick(minor, mMinorTickLength, minorLines);
            }
        }
    }

    // Cleared even when no labels are drawn, so that mouseMoveEvent never tests against boxes from
    // an earlier paint.
    mLabelRects.clear();
    if (mShowScaleValues) {
        painter->save();
        painter->setFont(mScaleValueFont);
        painter->setPen(valueColour);
        painter->setBrush(Qt::NoBrush);
        painter->setRenderHint(QPainter::Antialiasing, true);
        // Where the labels would run into each other, only every so many are drawn.
        const QVector<PlacedLabel> labels = PlaceLabels(majorValues, mMapping.GetPixelsPerUnit());
        for (int index : ChooseDrawnLabels(labels)) {
            const PlacedLabel& label = labels.at(index);
            // A text with any digit in it is laid out left to right even in a right-to-left
            // layout.
            const bool rightToLeft = layoutDirection() == Qt::RightToLeft
                && std::none_of(
                    label.mText.cbegin(), label.mText.cend(), [](QChar c) { return c.isDigit(); });
            painter->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
            mLabelLayouts->Draw(*painter, label.mBox, label.mFlags, label.mText);
            mLabelRects.append(label.mBox);
        }
        mLabelLayouts->Prune();
        painter->setRenderHint(QPainter::Antialiasing, false);
        QPen pen(majorColour, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        pen.setCosmetic(true);
        if (mShowMajorDivisions) {
            painter->setPen(pen);
            painter->drawLines(majorLines);
        }
        if (mShowMinorDivisions && minorCount > 0) {
            pen.setColor(minorColour);
            painter->setPen(pen);
            painter->drawLines(minorLines);
        }
        painter->restore();
    }

    const int state = mOwner ? mOwner->GetInteractionState() : 0;
    // AskRenderSet comes last, so the owner is asked only for a hovered vertical axis in state 1.
    // This highlight takes precedence over the focus frame.
    if (mDragHighlight || (state != 0 && !horizontal && mHovered && state == 1 && AskRenderSet())) {
        // The target of the gesture in progress.
        painter->save();
        painter->setBrush(QColor(255, 255, 224, 128));
        painter->setPen(QPen(QColor(139, 0, 0, 128), 3, Qt::DotLine));
        // The inset of 3 keeps the whole pen, which reaches 1.5 pixels to either side of the line,
        // inside the axis.
        painter->drawRect(r.adjusted(3, 3, -3, -3));
        painter->restore();
    } else if (hasFocus()) {
        painter->save();
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(QColor(188, 202, 255, 180), 2, Qt::SolidLine));
        painter->drawRect(r.adjusted(2, 2, -2, -2));
        painter->restore();
    }
}

void ZLinearAxis::SetDragHighlight(bool on)
{
    // An unchanged value costs no repaint, so this can be called on every step of a drag.
    if (mDragHighlight == on)
        return;
    mDragHighlight = on;
    update();
}

bool ZLinearAxis::AskRenderSet()
{
    return mOwner != nullptr && mOwner->AskRenderSet(this);
}
