/*
 * Computes, compares and stores numbers that carry a state and flags. Most operations hand a small
 * lambda to one of a few private templates: the template decides from the operands' states whether
 * there is a result and which state and flags it gets, and the lambda does only the arithmetic. An
 * unset operand makes an arithmetic result unset, while the comparisons that return a value give a
 * set 1 or 0 even then. The in-place operations have rules of their own, so a += b can end
 * differently from a + b.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
// Save and Load share these names; changing one leaves elements saved under the old name unread.
const QString kValueAttribute = QStringLiteral("Value");
const QString kAttributeAttribute = QStringLiteral("Attribute");
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kOneThird = 0.3333333333333333;

// The callers test for exactly -1, 0 and 1, so the helper must return no other magnitudes.
int Compare(double a, double b)
{
    return CompareWithTolerance(a, b, ZDataValue::Tolerance);
}

// NaN counts as true, because it does not compare equal to zero; LogicalNot agrees and gives 0 for
// it.
bool Truthy(double x)
{
    return !(x == 0.0);
}
} // namespace

ZDataValue ZDataValue::FromTextValue(const ZTextValue& text)
{
    ZDataValue result;
    // An unset text is never parsed. Both this exit and a failed parse return a default value,
    // without the text's flags.
    if ((text.GetAttribute() & ZData::AttributeStateMask) == 0)
        return result;
    bool ok = false;
    const double number = ZTextValue::ParseNumber(text.GetText(), ok);
    // The text's state byte is replaced: an attribute of 0x10002 whose text parses as 2.5 gives
    // 0x10001 and 2.5.
    if (ok)
        result = ZDataValue((text.GetAttribute() & ~ZData::AttributeStateMask) | StateSet, number);
    return result;
}

void ZDataValue::SetWithKind(int32_t word, double value)
{
    // The low byte of word is dropped, so 0x20003 is stored as 0x20001, a set real number. The
    // flags held before are replaced, where SetValue keeps them.
    mAttribute = (uint32_t(word) & ~ZData::AttributeStateMask) | StateSet;
    mValue = value;
}

void ZDataValue::SetValue(double value)
{
    mAttribute = GetFlags() | StateSet;
    mValue = value;
}

// Flags spread to results: operands with 0x10001 and 0x20001 give 0x30000, so a result shows the
// selection or exclusion of either input. The state byte is left clear for the caller to fill.
uint32_t ZDataValue::CombinedFlags(const ZDataValue& a, const ZDataValue& b)
{
    return (a.mAttribute | b.mAttribute) & ~ZData::AttributeStateMask;
}

bool ZDataValue::BothComparable(const ZDataValue& b) const
{
    // Two imaginary values are of the same kind but fail IsUsable, so they do not compare; neither
    // does NaN or a value with one of the top four flag bits.
    return IsSet() && b.IsSet() && SameKind(b) && IsUsable() && b.IsUsable();
}

bool ZDataValue::EqualsWithTolerance(const ZDataValue& b) const
{
    if (IsUnset() && b.IsUnset())
        return true;
    return BothComparable(b) && Compare(mValue, b.mValue) == 0;
}

// Not the negation of EqualsWithTolerance: a real and an imaginary value give false from both.
bool ZDataValue::NotEqualsWithTolerance(const ZDataValue& b) const
{
    if (IsUnset() && b.IsUnset())
        return false;
    // Must come before the test for one unset side: unset against imaginary ends here with false,
    // unset against real goes on and gives true.
    if (IsImaginary() != b.IsImaginary())
        return false;
    if (IsUnset() || b.IsUnset())
        return true;
    return !(IsUsable() && b.IsUsable() && Compare(mValue, b.mValue) == 0);
}

bool ZDataValue::IsLessThan(const ZDataValue& b) const
{
    return BothComparable(b) && Compare(mValue, b.mValue) == -1;
}

bool ZDataValue::IsGreaterThan(const ZDataValue& b) const
{
    return BothComparable(b) && Compare(mValue, b.mValue) == 1;
}

bool ZDataValue::IsLessOrEqual(const ZDataValue& b) const
{
    // Two unset values count as equal, so they pass here although IsLessThan refuses them.
    if (IsUnset() && b.IsUnset())
        return true;
    return BothComparable(b) && Compare(mValue, b.mValue) != 1;
}

bool ZDataValue::IsGreaterOrEqual(const ZDataValue& b) const
{
    if (IsUnset() && b.IsUnset())
        return true;
    return BothComparable(b) && Compare(mValue, b.mValue) != -1;
}

// For operands of one kind; a mix gives an unset value without flags. The result takes the left
// operand's state, so 3i + 4i stays imaginary as 7i. Product and Quotient correct that state
// afterwards.
template <typename Op> ZDataValue ZDataValue::Binary(const ZDataValue& b, Op op) const
{
    if (IsUnset() || b.IsUnset() || !SameKind(b))
        return ZDataValue();
    return ZDataValue(CombinedFlags(*this, b) | GetState(), op(mValue, b.mValue));
}

ZDataValue ZDataValue::Sum(const ZDataValue& b) const
{
    return Binary(b, [](double x, double y) { return x + y; });
}

ZDataValue ZDataValue::Difference(const ZDataValue& b) const
{
    return Binary(b, [](double x, double y) { return x - y; });
}

ZDataValue ZDataValue::Product(const ZDataValue& b) const
{
    ZDataValue result = Binary(b, [](double x, double y) { return x * y; });
    // Binary has left 2i * 3i as 6 in the imaginary state; since i * i is -1, the result becomes
    // the real number -6.
    if (IsImaginary() && b.IsImaginary())
        result = ZDataValue(result.GetFlags() | StateSet, -result.mValue);
    return result;
}

ZDataValue ZDataValue::Quotient(const ZDataValue& b) const
{
    // Division by zero follows IEEE rules: 1 / 0 gives a set infinity, 0 / 0 a set NaN that
    // IsUsable refuses.
    ZDataValue result = Binary(b, [](double x, double y) { return x / y; });
    // The i cancels, so only the state changes: 6i / 3i is the real number 2.
    if (IsImaginary() && b.IsImaginary())
        result = ZDataValue(result.GetFlags() | StateSet, result.mValue);
    return result;
}

// An imaginary operand gives a plain unset value with 0.0, not the NaN that RealFunction leaves.
template <typename Op> ZDataValue ZDataValue::WithDouble(Op op) const
{
    if (IsUnset() || IsImaginary())
        return ZDataValue();
    return ZDataValue(GetFlags() | StateSet, op(mValue));
}

ZDataValue ZDataValue::PlusDouble(double x) const
{
    return WithDouble([x](double a) { return a + x; });
}
ZDataValue ZDataValue::DoublePlus(double x) const
{
    return WithDouble([x](double a) { return x + a; });
}
ZDataValue ZDataValue::MinusDouble(double x) const
{
    return WithDouble([x](double a) { return a - x; });
}
// The double is the left operand: with a value of 3 and x = 10 this gives 7, MinusDouble gives -7.
ZDataValue ZDataValue::DoubleMinus(double x) const
{
    return WithDouble([x](double a) { return x - a; });
}
ZDataValue ZDataValue::TimesDouble(double x) const
{
    return WithDouble([x](double a) { return a * x; });
}
ZDataValue ZDataValue::DoubleTimes(double x) const
{
    return WithDouble([x](double a) { return x * a; });
}
ZDataValue ZDataValue::DivideByDouble(double x) const
{
    return WithDouble([x](double a) { return a / x; });
}
ZDataValue ZDataValue::DoubleDividedBy(double x) const
{
    return WithDouble([x](double a) { return x / a; });
}

ZDataValue ZDataValue::Negate() const
{
    if (IsUnset() || IsImaginary())
        return ZDataValue();
    return ZDataValue(mAttribute, -mValue);
}

ZDataValue ZDataValue::Square() const
{
    if (IsUnset())
        return ZDataValue();
    const double square = mValue * mValue;
    // The square of an imaginary number is real and negative: 3i gives -9, which SquareRoot turns
    // back into 3i.
    return ZDataValue(GetFlags() | StateSet, IsImaginary() ? -square : square);
}

ZDataValue ZDataValue::SquareRoot() const
{
    if (IsUnset())
        return ZDataValue();
    // Unset, but with NaN as the number, so GetValue can tell an undefined result from an empty
    // value's 0.0.
    if (IsImaginary())
        return ZDataValue(StateUnset, kNaN);
    // The root is taken of the magnitude and a negative input shows in the state instead: -9 gives
    // 3i, or -3i when the value carries AttributeNegativeRoot. That flag stays on the result.
    double root = std::sqrt(std::fabs(mValue));
    if (mAttribute & ZData::AttributeNegativeRoot)
        root = -root;
    return ZDataValue(GetFlags() | (mValue < 0 ? StateImaginary : StateSet), root);
}

template <typename Op> ZDataValue ZDataValue::RealFunction(Op op) const
{
    if (IsUnset())
        return ZDataValue();
    if (IsImaginary())
        return ZDataValue(StateUnset, kNaN);
    return ZDataValue(GetFlags() | StateSet, op(mValue));
}

ZDataValue ZDataValue::Cube() const
{
    return RealFunction([](double x) { return std::pow(x, 3.0); });
}

ZDataValue ZDataValue::CubeRoot() const
{
    // std::pow gives NaN for a negative base with a fractional exponent, so the sign is taken out
    // first: -8 gives about -2.
    return RealFunction([](double x) { return x < 0 ? -std::pow(-x, kOneThird) : std::pow(x, kOneThird); });
}

ZDataValue ZDataValue::Exp() const
{
    return RealFunction([](double x) { return std::exp(x); });
}

ZDataValue ZDataValue::Ln() const
{
    // Only negative numbers are caught here; zero goes on to std::log and gives a set minus
    // infinity.
    if (IsSet() && !IsImaginary() && mValue < 0)
        return ZDataValue(StateUnset, kNaN);
    return RealFunction([](double x) { return std::log(x); });
}

template <typename Op> ZDataValue ZDataValue::TwoOperandFunction(const ZDataValue& b, Op op) const
{
    // Tested before the imaginary case, so an unset operand beside an imaginary one gives 0.0
    // rather than NaN.
    if (IsUnset() || b.IsUnset())
        return ZDataValue();
    if (IsImaginary() || b.IsImaginary())
        return ZDataValue(StateUnset, kNaN);
    return ZDataValue(CombinedFlags(*this, b) | StateSet, op(mValue, b.mValue));
}

ZDataValue ZDataValue::Modulo(const ZDataValue& b) const
{
    // The result has the sign of the dividend: -7 modulo 3 is -1. A zero divisor gives a set NaN.
    return TwoOperandFunction(b, [](double x, double y) { return std::fmod(x, y); });
}

ZDataValue ZDataValue::Power(const ZDataValue& b) const
{
    return TwoOperandFunction(b, [](double x, double y) { return std::pow(x, y); });
}

ZDataValue ZDataValue::ModuloDouble(double x) const
{
    return RealFunction([x](double a) { return std::fmod(a, x); });
}
ZDataValue ZDataValue::DoubleModulo(double x) const
{
    return RealFunction([x](double a) { return std::fmod(x, a); });
}
ZDataValue ZDataValue::PowerDouble(double x) const
{
    return RealFunction([x](double a) { return std::pow(a, x); });
}
ZDataValue ZDataValue::DoublePower(double x) const
{
    return RealFunction([x](double a) { return std::pow(x, a); });
}

ZDataValue ZDataValue::LogicalAnd(const ZDataValue& b) const
{
    // Both operands must be set before truth is looked at, so false and unset gives unset, not 0.
    return TwoOperandFunction(b, [](double x, double y) { return Truthy(x) && Truthy(y) ? 1.0 : 0.0; });
}

ZDataValue ZDataValue::LogicalOr(const ZDataValue& b) const
{
    return TwoOperandFunction(b, [](double x, double y) { return Truthy(x) || Truthy(y) ? 1.0 : 0.0; });
}

ZDataValue ZDataValue::LogicalXor(const ZDataValue& b) const
{
    return TwoOperandFunction(b, [](double x, double y) { return Truthy(x) != Truthy(y) ? 1.0 : 0.0; });
}

ZDataValue ZDataValue::LogicalNot() const
{
    return RealFunction([](double x) { return x == 0.0 ? 1.0 : 0.0; });
}

// The flags are or-ed with the state, so their low byte must be clear; CombinedFlags sees to that.
ZDataValue ZDataValue::Truth(bool truth, uint32_t flags)
{
    return ZDataValue(flags | StateSet, truth ? 1.0 : 0.0);
}

ZDataValue ZDataValue::EqualValue(const ZDataValue& b) const
{
    return Truth(EqualsWithTolerance(b), CombinedFlags(*this, b));
}
ZDataValue ZDataValue::NotEqualValue(const ZDataValue& b) const
{
    return Truth(NotEqualsWithTolerance(b), CombinedFlags(*this, b));
}
ZDataValue ZDataValue::LessValue(const ZDataValue& b) const
{
    return Truth(IsLessThan(b), CombinedFlags(*this, b));
}
ZDataValue ZDataValue::LessOrEqualValue(const ZDataValue& b) const
{
    return Truth(IsLessOrEqual(b), CombinedFlags(*this, b));
}
ZDataValue ZDataValue::GreaterValue(const ZDataValue& b) const
{
    return Truth(IsGreaterThan(b), CombinedFlags(*this, b));
}
ZDataValue ZDataValue::GreaterOrEqualValue(const ZDataValue& b) const
{
    return Truth(IsGreaterOrEqual(b), CombinedFlags(*this, b));
}

// Safe against b being this same object only because of its order: the kinds are read first, and
// b's number is not read again once mValue is written.
template <typename Op> ZDataValue& ZDataValue::InPlace(const ZDataValue& b, Op op, ImaginaryRule rule)
{
    if (IsUnset())
        return *this;
    if (b.IsUnset()) {
        // One unset operand wipes the number and the flags, and a running sum then stays unset
        // through later additions.
        Clear();
        return *this;
    }
    // A mix of real and imaginary leaves this value untouched, where Binary would return an unset
    // one.
    if (!SameKind(b))
        return *this;
    const bool bothImaginary = IsImaginary() && b.IsImaginary();
    mValue = op(mValue, b.mValue);
    mAttribute |= b.GetFlags();
    // The state is still imaginary at this point. For 2i *= 3i the number is 6, which becomes real
    // and then -6; for 6i /= 3i the 2 only becomes real.
    if (bothImaginary && rule != ImaginaryStays) {
        mAttribute = GetFlags() | StateSet;
        if (rule == ImaginaryBecomesNegatedReal)
            mValue = -mValue;
    }
    return *this;
}

ZDataValue& ZDataValue::AddValue(const ZDataValue& b)
{
    return InPlace(
        b, [](double x, double y) { return x + y; }, ImaginaryStays);
}

ZDataValue& ZDataValue::SubtractValue(const ZDataValue& b)
{
    return InPlace(
        b, [](double x, double y) { return x - y; }, ImaginaryStays);
}

ZDataValue& ZDataValue::MultiplyByValue(const ZDataValue& b)
{
    return InPlace(
        b, [](double x, double y) { return x * y; }, ImaginaryBecomesNegatedReal);
}

ZDataValue& ZDataValue::DivideByValue(const ZDataValue& b)
{
    return InPlace(
        b, [](double x, double y) { return x / y; }, ImaginaryBecomesReal);
}

ZDataValue& ZDataValue::Add(double x)
{
    // Unset and imaginary values stay as they are, where PlusDouble returns an unset value.
    if (IsSet() && !IsImaginary())
        mValue += x;
    return *this;
}

ZDataValue& ZDataValue::Subtract(double x)
{
    if (IsSet() && !IsImaginary())
        mValue -= x;
    return *this;
}

ZDataValue& ZDataValue::MultiplyBy(double x)
{
    if (IsSet() && !IsImaginary())
        mValue *= x;
    return *this;
}

ZDataValue& ZDataValue::DivideBy(double x)
{
    if (IsSet() && !IsImaginary())
        mValue /= x;
    return *this;
}

void ZDataValue::Save(QDomElement& element) const
{
    XmlWriteDoubleAttribute(element, kValueAttribute, mValue);
    XmlWriteUIntAttribute(element, kAttributeAttribute, mAttribute);
}

void ZDataValue::Load(const QDomElement& element)
{
    // Cleared first, so the former number does not remain if the helper writes nothing.
    mValue = 0.0;
    XmlReadDoubleAttribute(element, kValueAttribute, mValue);
    unsigned int attribute = 0;
    XmlReadUIntAttribute(element, kAttributeAttribute, attribute);
    // The whole word comes back, state byte included, so unset and imaginary values keep their
    // state.
    mAttribute = attribute;
}
