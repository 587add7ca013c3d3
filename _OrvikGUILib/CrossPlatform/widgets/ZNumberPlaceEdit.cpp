#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceEdit.h"

#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>
#include <limits>

namespace {

// Changes smaller than this are no change of the value.
constexpr double PlaceEditEpsilon = std::numeric_limits<double>::epsilon();

bool DiffersFrom(double a, double b)
{
    return std::fabs(a - b) >= PlaceEditEpsilon;
}

} // namespace

ZNumberPlaceEdit::ZNumberPlaceEdit(QWidget* parent)
    : ZNumberPlaceEdit(0.0, 0, parent)
{
}

ZNumberPlaceEdit::ZNumberPlaceEdit(double value, int place, QWidget* parent)
    : ZNumberEdit(RealKind, value, parent)
{
    Initialize(place);
    mValue = std::isfinite(value) ? value : 0.0;
}

void ZNumberPlaceEdit::Initialize(int place)
{
    mPlace = place;
    connect(this, &QLineEdit::editingFinished, this, &ZNumberPlaceEdit::OnEditingFinished);
    connect(this, &ZLineEdit::specialKeyPressed, this, &ZNumberPlaceEdit::OnSpecialKeyPressed);
}

bool ZNumberPlaceEdit::SetPlace(int place)
{
    if (place == mPlace)
        return true;
    if (place < mMinimumPlace || place > mMaximumPlace)
        return false;
    mPlace = place;
    UpdatePlaceSelection();
    return true;
}

void ZNumberPlaceEdit::SetPlaceRange(int minimum, int maximum)
{
    mMinimumPlace = minimum;
    mMaximumPlace = maximum;
    const int clamped = qBound(minimum, mPlace, maximum);
    if (clamped != mPlace) {
        mPlace = clamped;
        UpdatePlaceSelection();
    }
    SetPlaces(maximum - minimum + 1);
    SetDecimals(minimum < 0 ? -minimum : 0);
}

void ZNumberPlaceEdit::SetPlaceAndRange(int place, int minimum, int maximum)
{
    mMinimumPlace = minimum;
    mMaximumPlace = maximum;
    mPlace = qBound(minimum, place, maximum);
    SetPlaces(maximum - minimum + 1);
    SetDecimals(minimum < 0 ? -minimum : 0);
    UpdatePlaceSelection();
}

bool ZNumberPlaceEdit::MovePlaceLeft()
{
    const bool moved = mPlace < mMaximumPlace;
    if (moved)
        ++mPlace;
    UpdatePlaceSelection();
    return moved;
}

bool ZNumberPlaceEdit::MovePlaceRight()
{
    const bool moved = mPlace > mMinimumPlace;
    if (moved)
        --mPlace;
    UpdatePlaceSelection();
    return moved;
}

void ZNumberPlaceEdit::StepUp()
{
    Step(1.0);
}

void ZNumberPlaceEdit::StepDown()
{
    Step(-1.0);
}

void ZNumberPlaceEdit::Step(double direction)
{
    const double next = mValue + direction * std::pow(10.0, mPlace);
    if (!mFreeStepping) {
        double bottom = 0.0;
        double top = 0.0;
        if (!GetDoubleRange(bottom, top) || next < bottom || next > top)
            return;
    }
    SetValue(next);
    UpdatePlaceSelection();
}

void ZNumberPlaceEdit::SetDigitHighlight(bool on)
{
    if (on == mDigitHighlight)
        return;
    mDigitHighlight = on;
    UpdatePlaceSelection();
}

void ZNumberPlaceEdit::SetArrowKeysEnabled(bool on)
{
    if (on == mArrowKeys)
        return;
    mArrowKeys = on;
    SetSpecialKeys(on ? std::vector<int> { Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right }
                      : std::vector<int> {});
}

bool ZNumberPlaceEdit::SetRange(double bottom, double top)
{
    if (!ZNumberEdit::SetRange(bottom, top))
        return false;
    const double shown = ParseText();
    if (DiffersFrom(shown, mValue)) {
        UpdatePlaceSelection();
        mValue = shown;
        emit ValueChangedByConstraint();
    }
    return true;
}

bool ZNumberPlaceEdit::SetRange(int bottom, int top)
{
    return ZNumberEdit::SetRange(bottom, top);
}

bool ZNumberPlaceEdit::SetValue(int value)
{
    if (!ZNumberEdit::SetValue(value))
        return false;
    UpdatePlaceSelection();
    mValue = value;
    return true;
}

bool ZNumberPlaceEdit::SetValue(double value)
{
    if (!ZNumberEdit::SetValue(value))
        return false;
    UpdatePlaceSelection();
    mValue = value;
    return true;
}

void ZNumberPlaceEdit::OnSpecialKeyPressed(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Left:
        MovePlaceLeft();
        break;
    case Qt::Key_Right:
        MovePlaceRight();
        break;
    case Qt::Key_Up:
        StepUp();
        emit ValueChangedByArrowKey();
        break;
    case Qt::Key_Down:
        StepDown();
        emit ValueChangedByArrowKey();
        break;
    default:
        break;
    }
}

void ZNumberPlaceEdit::OnEditingFinished()
{
    const double typed = ParseText();
    UpdatePlaceSelection();
    if (std::isfinite(typed) && DiffersFrom(typed, mValue)) {
        mValue = typed;
        emit ValueChangedByTextEdit();
    }
}

void ZNumberPlaceEdit::mousePressEvent(QMouseEvent* event)
{
    ZNumberEdit::mousePressEvent(event);
    mPressCursor = cursorPosition();
}

void ZNumberPlaceEdit::mouseReleaseEvent(QMouseEvent* event)
{
    ZNumberEdit::mouseReleaseEvent(event);
    const int selected = selectedText().size();
    if (selected > 1)
        return;
    int position = cursorPosition();
    // A digit selected by dragging: its left end.
    if (selected == 1 && mPressCursor < position)
        position = mPressCursor;
    const QString shown = text();
    const QString point = ZLocaleSettings::GetDecimalPoint();
    const int pointAt = point.isEmpty() ? -1 : shown.indexOf(point);
    int place = 0;
    if (pointAt >= 0)
        place = position <= pointAt ? pointAt - position - 1 : pointAt - position + (point.size() - 1);
    else
        place = shown.size() - position - 1;
    mPlace = std::max(place, mMinimumPlace);
    if (selected == 0)
        UpdatePlaceSelection();
}

void ZNumberPlaceEdit::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (delta == 0) {
        event->ignore();
        return;
    }
    if (delta < 0)
        StepDown();
    else
        StepUp();
    event->accept();
    emit ValueChangedByWheel();
}

void ZNumberPlaceEdit::focusInEvent(QFocusEvent* event)
{
    ZNumberEdit::focusInEvent(event);
    // Tabbing in selects the whole text, and a field shown without the focus selects nothing: show the
    // current digit instead.
    if (selectedText().size() != 1)
        UpdatePlaceSelection();
}

void ZNumberPlaceEdit::UpdatePlaceSelection()
{
    if (!mDigitHighlight)
        return;
    const double value = ParseText();
    const QString point = ZLocaleSettings::GetDecimalPoint();
    const QString minus = ZNumberFormatter::GetMinusText();
    const QString zero = FormatNumber(0.0, 0);
    QString written = FormatNumber(value, mMaximumPlace - mMinimumPlace + 1);
    // The zeros for a high place go after a leading sign.
    const int signEnd = !minus.isEmpty() && written.startsWith(minus) ? minus.size() : 0;
    const int pointAt = point.isEmpty() ? -1 : written.indexOf(point);
    // The highest place the text has a digit for (0 below 1), counted on the text itself so that
    // rounding cannot set the two apart.
    const int integerEnd = pointAt >= 0 ? pointAt : written.size();
    const int lead = std::max(0, integerEnd - signEnd - 1);
    bool rewrite = true;
    int digitAt = 0;
    if (pointAt >= 0) {
        const int fractionStart = pointAt + point.size();
        if (mPlace < 0) {
            while (written.size() - fractionStart < -mPlace)
                written += zero;
            digitAt = fractionStart - 1 - mPlace;
        } else if (mPlace > lead) {
            written.insert(signEnd, zero.repeated(mPlace - lead));
            digitAt = signEnd;
        } else {
            digitAt = pointAt - mPlace - 1;
            rewrite = written != text();
        }
    } else if (mPlace < 0) {
        written += point + zero.repeated(-mPlace);
        digitAt = written.size() - 1;
    } else if (mPlace > lead) {
        written.insert(signEnd, zero.repeated(mPlace - lead));
        digitAt = signEnd;
    } else {
        digitAt = signEnd + lead - mPlace;
        rewrite = written != text();
    }
    if (rewrite)
        setText(written);
    // Only the field being edited shows its digit: a selection in a field without the focus reads as
    // selected text.
    if (hasFocus())
        setSelection(qBound(0, digitAt, std::max(0, text().size() - 1)), 1);
    else
        deselect();
}
