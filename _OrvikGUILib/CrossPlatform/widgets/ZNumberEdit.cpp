#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZDoubleValidator.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QIntValidator>

#include <cmath>
#include <limits>

namespace {

// The decimals of the range a real edit is given; the place editor narrows them.
constexpr int NumberEditRangeDecimals = 32;

ZDoubleValidator* MakeDoubleValidator(double bottom, double top, int decimals,
    QDoubleValidator::Notation notation, const ZDoubleValidator* like, QObject* parent)
{
    auto* made = new ZDoubleValidator(bottom, top, decimals, parent);
    made->setNotation(notation);
    // The owner's choices about exponents and integer digits outlive a new range.
    if (like) {
        made->mAllowExponent = like->mAllowExponent;
        made->mSingleIntegerDigit = like->mSingleIntegerDigit;
    }
    return made;
}

} // namespace

ZNumberEdit::ZNumberEdit(QWidget* parent)
    : ZLineEdit(parent)
{
    SetKind(PositiveIntegerKind);
    setText(ZNumberFormatter::IntegerToString(0, false, false));
}

ZNumberEdit::ZNumberEdit(int kind, double initialValue, QWidget* parent)
    : ZLineEdit(parent)
{
    SetKind(kind);
    setText(FormatNumber(std::isfinite(initialValue) ? initialValue : 0.0, DefaultPlaces));
}

void ZNumberEdit::SetKind(int kind)
{
    mKind = kind;
    constexpr int most = std::numeric_limits<int>::max();
    switch (kind) {
    case PositiveIntegerKind:
        InstallValidator(new QIntValidator(1, most, this));
        break;
    case NonNegativeIntegerKind:
        InstallValidator(new QIntValidator(0, most, this));
        break;
    case IntegerKind:
        InstallValidator(new QIntValidator(this));
        break;
    case RealKind:
    case ScientificRealKind: {
        auto* real = new ZDoubleValidator(this);
        real->setNotation(
            kind == RealKind ? QDoubleValidator::StandardNotation : QDoubleValidator::ScientificNotation);
        InstallValidator(real);
        break;
    }
    default:
        break;
    }
}

void ZNumberEdit::InstallValidator(QValidator* validator)
{
    const QValidator* previous = this->validator();
    setValidator(validator);
    if (previous && previous->parent() == this)
        delete previous;
}

QString ZNumberEdit::FormatNumber(double value, int places)
{
    // Always fixed decimals: the field's validator and the place editor read no power-of-ten form.
    return ZNumberFormatter::FormatDouble(
        value, true, qBound(0, places, ZNumberFormatter::MaxDigits), false, false);
}

double ZNumberEdit::GetLineEditValue() const
{
    return ZNumberFormatter::ParseNumberText(text());
}

int ZNumberEdit::GetIntValue() const
{
    const double value = std::trunc(GetLineEditValue());
    if (std::isnan(value))
        return 0;
    // A conversion out of the integer range would be undefined.
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(value);
}

bool ZNumberEdit::GetIntRange(int& bottom, int& top) const
{
    const auto* integers = qobject_cast<const QIntValidator*>(validator());
    if (!IsIntegerKind(mKind) || !integers)
        return false;
    bottom = integers->bottom();
    top = integers->top();
    return true;
}

bool ZNumberEdit::GetDoubleRange(double& bottom, double& top) const
{
    const auto* reals = qobject_cast<const ZDoubleValidator*>(validator());
    if (!IsRealKind(mKind) || !reals)
        return false;
    bottom = reals->bottom();
    top = reals->top();
    return true;
}

void ZNumberEdit::SetDecimals(int decimals)
{
    const auto* reals = qobject_cast<const ZDoubleValidator*>(validator());
    if (!reals)
        return;
    InstallValidator(
        MakeDoubleValidator(reals->bottom(), reals->top(), decimals, reals->notation(), reals, this));
}

bool ZNumberEdit::SetRange(int bottom, int top)
{
    if (bottom >= top || !IsIntegerKind(mKind))
        return false;
    const int current = GetIntValue();
    InstallValidator(new QIntValidator(bottom, top, this));
    if (bottom < 0)
        mKind = IntegerKind;
    else if (bottom == 0 && mKind == PositiveIntegerKind)
        mKind = NonNegativeIntegerKind;
    // Pulled in whatever the clamping switch; the base setter, so that an override sees the change.
    if (current < bottom)
        ZNumberEdit::SetValue(bottom);
    else if (current > top)
        ZNumberEdit::SetValue(top);
    return true;
}

bool ZNumberEdit::SetRange(double bottom, double top)
{
    if (!(bottom < top) || !IsRealKind(mKind))
        return false;
    const double current = GetLineEditValue();
    const auto* previous = qobject_cast<const ZDoubleValidator*>(validator());
    InstallValidator(MakeDoubleValidator(bottom, top, NumberEditRangeDecimals,
        mKind == ScientificRealKind ? QDoubleValidator::ScientificNotation
                                    : QDoubleValidator::StandardNotation,
        previous, this));
    if (current < bottom)
        ZNumberEdit::SetValue(bottom);
    else if (current > top)
        ZNumberEdit::SetValue(top);
    return true;
}

bool ZNumberEdit::SetValue(int value)
{
    int bottom = 0;
    int top = 0;
    if (!GetIntRange(bottom, top))
        return false;
    if (value >= bottom && value <= top) {
        setText(QString::number(value));
        return true;
    }
    if (!mClampToRange)
        return false;
    setText(QString::number(value < bottom ? bottom : top));
    return true;
}

bool ZNumberEdit::SetValue(double value, const ZNumberFormatter& format)
{
    return ShowRealValue(value, &format);
}

bool ZNumberEdit::SetValue(double value)
{
    return ShowRealValue(value, nullptr);
}

QString ZNumberEdit::WriteReal(double value, const ZNumberFormatter* format) const
{
    return format ? format->FormatValueParts(value) : FormatNumber(value, mPlaces);
}

bool ZNumberEdit::ShowRealValue(double value, const ZNumberFormatter* format)
{
    double bottom = 0.0;
    double top = 0.0;
    if (!GetDoubleRange(bottom, top))
        return false;
    // An infinite or missing value is never shown; it counts as outside the range.
    if (std::isfinite(value) && value >= bottom && value <= top) {
        setText(WriteReal(value, format));
        return true;
    }
    if (!mClampToRange)
        return false;
    const double bound = value < bottom ? bottom : top;
    if (std::isfinite(bound))
        setText(WriteReal(bound, format));
    return false;
}
