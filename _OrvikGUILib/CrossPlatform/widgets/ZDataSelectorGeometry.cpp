// ZDataSelector: the rectangles of the text's parts, the sizes that follow the text, and which part is
// under the pointer.
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorLabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZCursorNotifyEvent.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDelayedResizeEvent.h"
#include "framework/constants/DisplayConstants.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QStyle>

namespace {
// Large enough for any text height.
constexpr int SelectorUnboundedHeight = 1 << 20;
} // namespace

// Puts the unit into the selector pattern: a pattern "[%1]" and a unit "m" would give "[m]". A
// pattern without %1 has no place for the unit, so the bare unit text is returned instead.
QString ZDataSelector::UnitsText() const
{
    const QString& format = DisplayTexts::DataSelectorTexts[DisplayTexts::SelectorPattern];
    return format.contains(QLatin1String("%1")) ? format.arg(GetUnitText()) : GetUnitText();
}

QRect ZDataSelector::InnerRect() const
{
    return rect().adjusted(
        qRound(mMarginLeft), qRound(mMarginTop), -qRound(mMarginRight), -qRound(mMarginBottom));
}

QString ZDataSelector::MeasuredText(int width) const
{
    // Only a horizontal line has a width to elide to.
    if (!mElide || mMultiLine || mOrientation != Qt::Horizontal)
        return text();
    // A label narrower than its margins yields a negative width, which is raised to 0 before
    // eliding.
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, qMax(width, 0));
}

// The bounds lie where DrawFlags() aligns the text inside the margins. They are not clipped, so a
// text that does not fit can reach beyond the inner rectangle.
QRect ZDataSelector::GetTextBounds() const
{
    const QRect inner = InnerRect();
    return fontMetrics().boundingRect(inner, DrawFlags(), MeasuredText(inner.width()));
}

// The area that counts as text for the pointer. A single line fills the whole widget; a multi-line
// label shrinks it to a centred block around text, margins and any symbol.
QRect ZDataSelector::GetTextRect() const
{
    if (!mMultiLine)
        return rect();
    const QMargins margins(
        qRound(mMarginLeft), qRound(mMarginTop), qRound(mMarginRight), qRound(mMarginBottom));
    if (HasDataSetRoom() || HasIconRoom(true)) {
        const bool symbolRoom = mShowDataSetSymbol || mMeasurementPart;
        const int room = symbolRoom ? iconSize().width() + IconGap : 0;
        QRect inner = InnerRect();
        inner.setLeft(inner.left() + room);
        const QRect bounds = fontMetrics().boundingRect(inner, DrawFlags(), text());
        // The symbol counts in both directions: its room is added to the width and its height to
        // the text's height. With margins of 4, a text 60 wide and a room of 20, wide is 4 + 4 +
        // 60 + 20 = 88, so around a centre at x = 100 the block runs from 56 to 144. The
        // intersection then cuts off what lies outside the widget.
        int wanted = margins.top() + margins.bottom();
        if (mShowDataSetName || mMeasurementPart)
            wanted += bounds.height();
        if (symbolRoom)
            wanted += iconSize().height() + IconGap;
        const int wide = margins.left() + margins.right() + bounds.width() + room;
        const QPoint centre = rect().center();
        return QRect(QPoint(centre.x() - wide / 2, centre.y() - wanted / 2),
            QPoint(centre.x() + wide / 2, centre.y() + wanted / 2))
            .intersected(rect());
    }
    QRect bounds = GetTextBounds();
    bounds.moveCenter(rect().center());
    return bounds.marginsAdded(margins);
}

// The area of the name without its units. GetUnitRect builds on its edges for single-line and
// vertical labels, so a change here moves the units' area as well. Without a bundle the result is
// empty and contains no point.
QRect ZDataSelector::GetMeasurementRect() const
{
    if (!mBundle)
        return QRect();
    ZData::IDataSource* source = InputSource();
    const bool iconRoom = NeedsIconRoom(source);
    const int room = iconSize().width() + IconGap;
    const QRect inner = InnerRect();
    // Elided to the width that remains beside the icon, so the name's end is searched in the
    // shortened text.
    const QString whole = MeasuredText(inner.width() - (iconRoom ? room : 0));
    const int end = DataSelectorLabel::MeasurementNameEnd(
        whole, DisplayTexts::DataSelectorTexts[DisplayTexts::SelectorPattern], mMultiLine);
    // The name is cut off before the units only if they are shown and a positive end was found: an
    // end of 6 keeps the first six characters. Otherwise the whole text counts as the name.
    const QString name = mShowUnits && end > 0 ? whole.left(end) : whole;
    const QFontMetrics metrics = fontMetrics();
    if (mOrientation != Qt::Horizontal) {
        // Turned by -90 degrees, the text reads upwards from the bottom.
        QRect part = rect();
        // The name's length is measured up from the bottom edge: with a height of 200, a name 80
        // long and a button margin of 6, top is 114. With an icon, the whole area then moves up by
        // the icon's width.
        part.setTop(height() - metrics.horizontalAdvance(name)
            - style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this));
        if (iconRoom)
            part.translate(0, -iconSize().width());
        return part;
    }
    if (mMultiLine)
        return GetTextRect();
    // The name alone gives the horizontal extent; the area then takes the full height, so the
    // pointer need not hit the letters.
    QRect part = metrics.boundingRect(inner, DrawFlags(), name);
    part.setTop(0);
    part.setBottom(height() - 1);
    if (layoutDirection() == Qt::LeftToRight) {
        if (!iconRoom) {
            part.setLeft(0);
        } else {
            // The name was measured as if there were no icon, so its right edge has to shift as
            // well. With an inner left of 4, a room of 20 and a name reaching from 4 to 63, the
            // area becomes 24 to 83.
            part.setLeft(inner.left() + room);
            part.setRight(part.right() + room);
        }
        return part;
    }
    const int textWidth = metrics.horizontalAdvance(whole);
    if (iconRoom)
        return QRect(
            QPoint(width() - textWidth - 27, 0), QPoint(width() - iconSize().width() - 12, height() - 1));
    if (source && source->GetShowUnits())
        GetRightToLeftMeasurementRect(part);
    else
        part = QRect(QPoint(width() - textWidth, 0), QPoint(width() - 1, height() - 1));
    return part;
}

// From right to left the name sits at the right edge and the units to its left. The name's width
// is the text's width less that of the units: in a widget 200 wide, a text of 100 with units of 30
// gives a left edge of 200 + 30 - 100 = 130.
void ZDataSelector::GetRightToLeftMeasurementRect(QRect& part) const
{
    const QFontMetrics metrics = fontMetrics();
    part.setRight(width() - 1);
    part.setLeft(width() + metrics.horizontalAdvance(UnitsText()) - metrics.horizontalAdvance(text()));
}

QRect ZDataSelector::GetUnitRect() const
{
    if (!mShowUnits || !HasInputDataSource())
        return QRect();
    const bool iconRoom = NeedsIconRoom(InputSource());
    if (mMultiLine) {
        const QFontMetrics metrics = fontMetrics();
        const QRect bounds = GetTextBounds();
        const int wide = metrics.boundingRect(rect(), DrawFlags(), UnitsText()).width();
        int centre = bounds.center().x();
        if (iconRoom)
            centre += iconSize().width() / 2 + 3;
        // The units are taken to be on the last line, so this is a strip one line high at the
        // bottom of the text. With a bottom of 59 and a line height of 16 it covers 44 to 59, and
        // the next step widens it by one pixel above and below.
        const QRect part(centre - wide / 2, bounds.bottom() - metrics.height() + 1, wide, metrics.height());
        return part.adjusted(-qRound(mMarginLeft), -1, qRound(mMarginRight), 1);
    }
    // A text without the units' opening character has no units to point at.
    if (DataSelectorLabel::MeasurementNameEnd(
            text(), DisplayTexts::DataSelectorTexts[DisplayTexts::SelectorPattern], false)
        < 0)
        return QRect();
    // The units' area starts where the name's ends, so the two do not overlap: above the name in a
    // vertical label, to its right when reading from left to right.
    const QRect name = GetMeasurementRect();
    if (mOrientation != Qt::Horizontal)
        return QRect(QPoint(0, 0), QPoint(width() - 1, name.top() - 1));
    if (layoutDirection() == Qt::LeftToRight)
        return QRect(QPoint(name.right() + 1, 0),
            QPoint(iconRoom ? GetTextBounds().right() : width() - 1, height() - 1));
    int left = width() - fontMetrics().horizontalAdvance(MeasuredText(InnerRect().width())) - 8;
    if (iconRoom)
        left -= style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, this) + IconGap;
    return QRect(QPoint(left, 0), QPoint(GetTextBounds().right(), height() - 1));
}

// Works as if the label were horizontal and swaps width and height at the end for a vertical one.
// A text of 60 x 14 with an icon height of 16, margins of 4 and no icon room gives 68 x 24, or 24
// x 68 when vertical.
QSize ZDataSelector::sizeHint() const
{
    // With both name and symbol hidden, a data set label asks for no space at all.
    if (mDataSetPart && !mShowDataSetName && !mShowDataSetSymbol)
        return QSize(0, 0);
    QRect bounds = fontMetrics().boundingRect(rect(), DrawFlags(), text());
    bounds.moveTo(0, 0);
    const int room = iconSize().width() + IconGap;
    const bool horizontalLine = mOrientation == Qt::Horizontal && !mMultiLine;
    if (mDataSetPart && horizontalLine && HasInputDataSet()) {
        if (mShowDataSetName && mShowDataSetSymbol)
            bounds.setWidth(bounds.width() + room);
        else if (mShowDataSetSymbol)
            bounds.setRight(room);
    } else if (HasIconRoom(true) && !mMultiLine) {
        bounds.setWidth(bounds.width() + room);
    }
    if (bounds.height() < iconSize().height())
        bounds.setHeight(iconSize().height());
    const QSize size
        = bounds.size() + QSize(qRound(mMarginLeft + mMarginRight), qRound(mMarginTop + mMarginBottom));
    return mOrientation == Qt::Horizontal ? size : size.transposed();
}

// An invalid size tells Qt's layouts that there is no minimum, so they may make the label narrower
// than its text.
QSize ZDataSelector::minimumSizeHint() const
{
    return QSize();
}

void ZDataSelector::SetDisplayText(const QString& displayText)
{
    setText(displayText);
    // Names come from sensors, files and users: an "&" in them is no shortcut.
    setShortcut(QKeySequence());
    // Has to follow setText, because the bounds are measured from text().
    QRect bounds = GetTextBounds();
    const bool horizontalLine = mOrientation == Qt::Horizontal && !mMultiLine;
    if (HasDataSetRoom() && mShowDataSetSymbol && horizontalLine)
        bounds.setWidth(bounds.width() + iconSize().width() + IconGap);
    if (bounds.height() < iconSize().height())
        bounds.setHeight(iconSize().height());
    const QSize wanted
        = bounds.size() + QSize(qRound(mMarginLeft + mMarginRight), qRound(mMarginTop + mMarginBottom));
    QSize size = wanted;
    // A multi-line label keeps the width it was given and only its height follows the text. The
    // other kinds take both dimensions from the text.
    if (mMultiLine)
        size = QSize(width(), wanted.height());
    else if (mOrientation != Qt::Horizontal)
        size = wanted.transposed();
    const QRect geometry(pos(), size);
    // The margins are reset for the geometry about to be applied; resizeEvent does the same again
    // if the size really changes.
    ResetMargins(geometry);
    setGeometry(geometry);
    updateGeometry();
    // The size above allows only for a data set's symbol. FitHeight also counts the icon of a
    // measurement.
    if (NeedsIconRoom(ResolvedSource()))
        FitHeight();
}

// Fits the label along the direction in which its text grows: the width of a horizontal line, the
// height of a vertical one, and the height of a multi-line label at its present width.
void ZDataSelector::FitHeight()
{
    if (!mMultiLine) {
        if (mOrientation == Qt::Horizontal)
            resize(sizeHint().width(), height());
        else
            resize(width(), sizeHint().height());
    } else {
        // The width left for wrapping: 120 wide with margins of 4 and an icon room of 20 leaves
        // 92. It is kept at 1 or more below, so a very narrow label still gives a valid rectangle.
        int available = width() - qRound(mMarginLeft + mMarginRight);
        if (NeedsIconRoom(ResolvedSource()))
            available -= iconSize().width() + IconGap;
        const QRect bounds = fontMetrics().boundingRect(
            QRect(0, 0, qMax(available, 1), SelectorUnboundedHeight), DrawFlags(), text());
        resize(width(), bounds.height() + qRound(mMarginTop + mMarginBottom));
    }
    updateGeometry();
    update();
}

// The height a multi-line label needs at its present width. resizeEvent compares it with the
// actual height and customEvent applies it. Beside a symbol the height is at least the icon's: a
// text 14 high, an icon of 16 and margins of 8 in total give 24.
int ZDataSelector::FittedHeight() const
{
    const int margins = qRound(mMarginTop + mMarginBottom);
    if (HasDataSetRoom() || HasIconRoom(true)) {
        QRect inner = InnerRect();
        inner.setLeft(inner.left() + iconSize().width() + IconGap);
        const QRect bounds = fontMetrics().boundingRect(inner, DrawFlags(), text());
        return qMax(bounds.height(), iconSize().height()) + margins;
    }
    return GetTextBounds().height() + margins;
}

void ZDataSelector::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    if (event->size() == event->oldSize())
        return;
    ResetMargins(geometry());
    // During editing the label neither refits itself nor reports its size.
    if (mMultiLine && mEditing)
        return;
    // The fit is posted, so the height is not changed again from inside this resize. mApplyingFit
    // keeps the resize made by customEvent from posting another event. The event queue owns and
    // deletes the posted object.
    if (mMultiLine && !mApplyingFit && FittedHeight() != event->size().height())
        QCoreApplication::postEvent(this, new ZDelayedResizeEvent, Qt::HighEventPriority);
    if (!mEditing && !mApplyingFit)
        emit SizeChanged(this, event->size());
}

void ZDataSelector::customEvent(QEvent* event)
{
    if (event->type() != ZDelayedResizeEvent::RegisteredEventType) {
        QAbstractButton::customEvent(event);
        return;
    }
    // Measured afresh, since text or width may have changed after the event was posted.
    const int fitted = FittedHeight();
    mApplyingFit = true;
    setGeometry(x(), y(), width(), fitted);
    mApplyingFit = false;
    // resizeEvent stays silent while mApplyingFit is set, so the fitted size is announced here.
    emit SizeChanged(this, size());
}

bool ZDataSelector::event(QEvent* event)
{
    // Tells the window about the new cursor. sendEvent returns only after delivery, so the notice
    // can live on the stack. A selector that is itself the window would only be notifying itself
    // and is left out.
    if (event->type() == QEvent::CursorChange && window() != this) {
        ZCursorNotifyEvent notice(cursor(), this);
        QCoreApplication::sendEvent(window(), &notice);
    }
    return QAbstractButton::event(event);
}

void ZDataSelector::mouseMoveEvent(QMouseEvent* event)
{
    // No hover is tracked while a button is held or the menu is open.
    if (event->buttons() != Qt::NoButton || (mMenu && mMenu->isVisible())) {
        event->ignore();
        mHotPart = NoPart;
        return;
    }
    QAbstractButton::mouseMoveEvent(event);
    const QPoint at = event->pos();
    DataSelectorLabel::HoverInputs inputs;
    // Without a bundle there is nothing to point at, and the three position inputs keep their
    // defaults.
    if (mBundle) {
        QRect textArea = rect();
        if (mMultiLine)
            textArea = mDataSetPart ? GetTextRect() : fontMetrics().boundingRect(rect(), DrawFlags(), text());
        inputs.mInText = textArea.contains(at);
        inputs.mInUnits = GetUnitRect().contains(at);
        inputs.mInName = GetMeasurementRect().contains(at);
    }
    inputs.mUnitsSelectable = HasInputDataSource() && mShowUnits;
    inputs.mMeasurementEnabled = mMeasurementPart && mNameEditMode;
    inputs.mUnitEnabled = mUnitPart;
    inputs.mRunEnabled = mDataSetPart;
    inputs.mRunShown = true;
    // The areas can overlap, as a multi-line name covers the whole text block, so the choice
    // between parts is left to PickPart.
    mHotPart = DataSelectorLabel::PickPart(inputs);
    // Only a change of cursor: each one is also announced to the window.
    const bool handCursor = testAttribute(Qt::WA_SetCursor) && cursor().shape() == Qt::PointingHandCursor;
    if (mHotPart != NoPart) {
        if (!handCursor)
            setCursor(Qt::PointingHandCursor);
        event->accept();
        // Set by hand so that underMouse() follows the selectable parts and not the whole widget.
        setAttribute(Qt::WA_UnderMouse, true);
    } else {
        if (testAttribute(Qt::WA_SetCursor))
            unsetCursor();
        event->ignore();
        setAttribute(Qt::WA_UnderMouse, false);
    }
    repaint();
}

void ZDataSelector::leaveEvent(QEvent* event)
{
    // An open menu keeps the part it was opened for lit.
    if (!mMenu || mMenu->isVisible())
        return;
    QAbstractButton::leaveEvent(event);
    // During editing the part stays hot even after the pointer has left.
    if (!mEditing)
        mHotPart = NoPart;
    update();
}

void ZDataSelector::mouseReleaseEvent(QMouseEvent* event)
{
    // The press did the work; a release only lets the button up.
    if (!isDown()) {
        event->ignore();
        return;
    }
    // The base handler is not called, so a release does not emit QAbstractButton's clicked().
    setDown(false);
    event->accept();
}
