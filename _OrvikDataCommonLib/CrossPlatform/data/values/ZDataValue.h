/*
 * Defines the number type of the data model and its fixed 12-byte stored form. State and flags
 * share one word: the low byte says what the number is, the bits above travel through calculations
 * and are or-ed together. Tests such as IsUsable read that word, and the operators forward to
 * named methods that follow its state. The record helpers move word and number to and from raw
 * bytes, and some touch the word alone so that flags can be scanned or changed without the number.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QtEndian>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Used by reference only, so the header needs no full definition of either class.
class QDomElement;

class ZTextValue;

// A double with a 32-bit attribute word (low byte the state, upper bits attribute flags): the value every
// part of the data model stores, reads and computes. A plain value: copy it freely between threads.
class ZDataValue
{
public:
    // Zero means unset, so a record of zero bytes reads as an unset value. Every other state
    // counts as set; for StateImaginary the number is the coefficient of i.
    enum State : uint32_t { StateUnset = 0, StateSet = 1, StateText = 2, StateImaginary = 3 };

    // Bytes of one stored value: the attribute word, then the double, little-endian, no padding.
    static constexpr int StoredSize = 12;
    static constexpr double Tolerance = 1e-9;

    ZDataValue() = default;
    // Takes the word as it is: flags without a state, such as 0x10000, make an unset value.
    ZDataValue(uint32_t attribute, double value)
        : mAttribute(attribute)
        , mValue(value)
    {
    }

    static ZDataValue MakeSet(double value) { return ZDataValue(StateSet, value); }
    static ZDataValue MakeImaginary(double coefficient) { return ZDataValue(StateImaginary, coefficient); }
    // The number that a text holds, with the text's flags; unset when the text is empty or no number.
    static ZDataValue FromTextValue(const ZTextValue& text);

    void SetWithKind(int32_t word, double value);
    void SetValue(double value);
    void Copy(const ZDataValue& other) { *this = other; }
    void Clear() { *this = ZDataValue(); }
    // The result is 0 in every case, the same number as ZData::NoError.
    int Reset()
    {
        Clear();
        return 0;
    }

    uint32_t GetAttribute() const { return mAttribute; }
    // Replaces the state as well as the flags, unlike AddFlags and RemoveFlags.
    void SetAttribute(uint32_t attribute) { mAttribute = attribute; }
    uint32_t GetState() const { return mAttribute & ZData::AttributeStateMask; }
    uint32_t GetFlags() const { return mAttribute & ~ZData::AttributeStateMask; }
    // State bits in the argument are ignored: adding 0x10003 to a word of 0x00001 gives 0x10001,
    // still a set real number.
    void AddFlags(uint32_t flags) { mAttribute |= flags & ~ZData::AttributeStateMask; }
    void RemoveFlags(uint32_t flags) { mAttribute &= ~(flags & ~ZData::AttributeStateMask); }
    // One matching bit is enough: HasFlags(0x30000) holds for a value that is selected or
    // excluded. The argument is not masked, so low bits would test the state.
    bool HasFlags(uint32_t flags) const { return (mAttribute & flags) != 0; }
    // The word or-ed with this value's attribute, state byte cleared: gathers the flags of many values.
    uint32_t MergeFlags(uint32_t word) const { return (word | mAttribute) & ~ZData::AttributeStateMask; }
    double GetValue() const { return mValue; }
    // The number as a plain real: NaN for an imaginary value.
    double GetRealValue() const;

    bool IsUnset() const { return GetState() == StateUnset; }
    bool IsSet() const { return GetState() != StateUnset; }
    bool IsImaginary() const { return GetState() == StateImaginary; }
    bool IsUsable() const;

    // Stored-record helpers of the value files.
    // A set value with the flags.
    static int WriteRecord(unsigned char* slot, double value, uint32_t flags);
    // A record of the attribute word and the number as they are, without making a value first.
    static int WriteRecordParts(unsigned char* slot, uint32_t attribute, double value);
    static int WriteRecord(unsigned char* slot, const ZDataValue& value);
    static int ReadRecord(const unsigned char* slot, ZDataValue& out);
    static int ReadRecordWithOffset(const unsigned char* slot, ZDataValue& out, double offset);
    static uint32_t ReadRecordAttribute(const unsigned char* slot);
    static void WriteRecordAttribute(unsigned char* slot, uint32_t attribute);

    // The state byte of the result is clear; or a state onto it before making a value from it.
    static uint32_t CombinedFlags(const ZDataValue& a, const ZDataValue& b);

    // NaN, imaginary and otherwise unusable values fail these tests, except
    // NotEqualsWithTolerance, which has its own rules. Two unset values count as equal.
    bool EqualsWithTolerance(const ZDataValue& other) const;
    bool NotEqualsWithTolerance(const ZDataValue& other) const;
    bool IsLessThan(const ZDataValue& other) const;
    bool IsGreaterThan(const ZDataValue& other) const;
    bool IsLessOrEqual(const ZDataValue& other) const;
    bool IsGreaterOrEqual(const ZDataValue& other) const;

    ZDataValue Sum(const ZDataValue& b) const;
    ZDataValue Difference(const ZDataValue& b) const;
    ZDataValue Product(const ZDataValue& b) const;
    ZDataValue Quotient(const ZDataValue& b) const;
    // In the pairs below, a name that starts with Double has the double as the left operand, which
    // matters for difference, quotient, modulo and power.
    ZDataValue PlusDouble(double x) const;
    ZDataValue DoublePlus(double x) const;
    ZDataValue MinusDouble(double x) const;
    ZDataValue DoubleMinus(double x) const;
    ZDataValue TimesDouble(double x) const;
    ZDataValue DoubleTimes(double x) const;
    ZDataValue DivideByDouble(double x) const;
    ZDataValue DoubleDividedBy(double x) const;
    ZDataValue Negate() const;
    ZDataValue Square() const;
    ZDataValue SquareRoot() const;
    ZDataValue Cube() const;
    ZDataValue CubeRoot() const;
    ZDataValue Exp() const;
    ZDataValue Ln() const;
    ZDataValue Modulo(const ZDataValue& b) const;
    ZDataValue Power(const ZDataValue& b) const;
    ZDataValue ModuloDouble(double x) const;
    ZDataValue DoubleModulo(double x) const;
    ZDataValue PowerDouble(double x) const;
    ZDataValue DoublePower(double x) const;
    ZDataValue LogicalAnd(const ZDataValue& b) const;
    ZDataValue LogicalOr(const ZDataValue& b) const;
    ZDataValue LogicalXor(const ZDataValue& b) const;
    ZDataValue LogicalNot() const;
    // These give the comparison as a set 1 or 0 with the flags of both operands, so the result can
    // go on into further calculation.
    ZDataValue EqualValue(const ZDataValue& b) const;
    ZDataValue NotEqualValue(const ZDataValue& b) const;
    ZDataValue LessValue(const ZDataValue& b) const;
    ZDataValue LessOrEqualValue(const ZDataValue& b) const;
    ZDataValue GreaterValue(const ZDataValue& b) const;
    ZDataValue GreaterOrEqualValue(const ZDataValue& b) const;

    // These change this value and return it for chaining. An operand of the other kind is ignored
    // here, while Sum and its companions return an unset value for it.
    ZDataValue& AddValue(const ZDataValue& b);
    ZDataValue& SubtractValue(const ZDataValue& b);
    ZDataValue& MultiplyByValue(const ZDataValue& b);
    ZDataValue& DivideByValue(const ZDataValue& b);
    ZDataValue& Add(double x);
    ZDataValue& Subtract(double x);
    ZDataValue& MultiplyBy(double x);
    ZDataValue& DivideBy(double x);

    // Do not rewrite one of these as the negation of another: real against imaginary is false for
    // both == and !=, and NaN is false for both < and >=.
    bool operator==(const ZDataValue& b) const { return EqualsWithTolerance(b); }
    bool operator!=(const ZDataValue& b) const { return NotEqualsWithTolerance(b); }
    bool operator<(const ZDataValue& b) const { return IsLessThan(b); }
    bool operator>(const ZDataValue& b) const { return IsGreaterThan(b); }
    bool operator<=(const ZDataValue& b) const { return IsLessOrEqual(b); }
    bool operator>=(const ZDataValue& b) const { return IsGreaterOrEqual(b); }
    // A bare double does not convert to a ZDataValue, since the constructor takes two arguments;
    // use PlusDouble and the like for mixed arithmetic.
    ZDataValue operator+(const ZDataValue& b) const { return Sum(b); }
    ZDataValue operator-(const ZDataValue& b) const { return Difference(b); }
    ZDataValue operator*(const ZDataValue& b) const { return Product(b); }
    ZDataValue operator/(const ZDataValue& b) const { return Quotient(b); }
    ZDataValue operator-() const { return Negate(); }
    ZDataValue& operator+=(const ZDataValue& b) { return AddValue(b); }
    ZDataValue& operator-=(const ZDataValue& b) { return SubtractValue(b); }
    ZDataValue& operator*=(const ZDataValue& b) { return MultiplyByValue(b); }
    ZDataValue& operator/=(const ZDataValue& b) { return DivideByValue(b); }

    // "Value" is written as the shortest text that reads back to the same double.
    void Save(QDomElement& element) const;
    void Load(const QDomElement& element);

private:
    // Unset counts as real here, so callers test for unset separately.
    bool SameKind(const ZDataValue& b) const { return IsImaginary() == b.IsImaginary(); }
    bool BothComparable(const ZDataValue& b) const;
    // These templates are defined in the source file, so only code there can instantiate them.
    template <typename Op> ZDataValue Binary(const ZDataValue& b, Op op) const;
    template <typename Op> ZDataValue WithDouble(Op op) const;
    template <typename Op> ZDataValue RealFunction(Op op) const;
    template <typename Op> ZDataValue TwoOperandFunction(const ZDataValue& b, Op op) const;
    // What InPlace does when both operands are imaginary: sums stay imaginary, a quotient becomes
    // real, a product becomes real with its sign turned.
    enum ImaginaryRule { ImaginaryStays, ImaginaryBecomesReal, ImaginaryBecomesNegatedReal };
    template <typename Op> ZDataValue& InPlace(const ZDataValue& b, Op op, ImaginaryRule rule);
    static ZDataValue Truth(bool truth, uint32_t flags);

    uint32_t mAttribute = StateUnset;
    double mValue = 0.0;
};

// The record helpers and the tests of a value sit on every read and append of a value file, so they are
// inline.
inline double ZDataValue::GetRealValue() const
{
    // An unset value gives its stored number, which is 0.0 after Clear, so test IsSet first where
    // that matters.
    return IsImaginary() ? std::numeric_limits<double>::quiet_NaN() : mValue;
}

inline bool ZDataValue::IsUsable() const
{
    const uint32_t state = GetState();
    // The last test refuses any bit of AttributeUnusableMask: 0x10000001 is unusable, while
    // 0x30001, selected and excluded, still passes. Infinity passes too, as only NaN is tested
    // for.
    return state != StateUnset && state != StateImaginary && !std::isnan(mValue) && mAttribute < 0x10000000u;
}

// The slot must have room for 12 bytes. A set 1.0 becomes 01 00 00 00, then 00 00 00 00 00 00 F0
// 3F.
inline int ZDataValue::WriteRecordParts(unsigned char* slot, uint32_t attribute, double value)
{
    quint64 bits;
    // The double's bits are copied into an integer so that the byte order can be fixed without
    // reading the double through a pointer of another type.
    std::memcpy(&bits, &value, sizeof(bits));
    qToLittleEndian<quint32>(attribute, slot);
    qToLittleEndian<quint64>(bits, slot + 4);
    // The size is returned so that a caller can step to the next record.
    return StoredSize;
}

inline int ZDataValue::WriteRecord(unsigned char* slot, const ZDataValue& value)
{
    return WriteRecordParts(slot, value.mAttribute, value.mValue);
}

inline int ZDataValue::WriteRecord(unsigned char* slot, double value, uint32_t flags)
{
    // The state is forced to set, so state bits in flags have no effect; an unset or imaginary
    // record needs one of the other two writers.
    return WriteRecordParts(slot, (flags & ~ZData::AttributeStateMask) | StateSet, value);
}

inline int ZDataValue::ReadRecord(const unsigned char* slot, ZDataValue& out)
{
    // The word is taken over whole, so flags and state return just as they were written.
    out.mAttribute = qFromLittleEndian<quint32>(slot);
    const quint64 bits = qFromLittleEndian<quint64>(slot + 4);
    std::memcpy(&out.mValue, &bits, sizeof(bits));
    return StoredSize;
}

inline int ZDataValue::ReadRecordWithOffset(const unsigned char* slot, ZDataValue& out, double offset)
{
    ReadRecord(slot, out);
    // The offset is added whatever the state is: a stored 5.0 with offset 2.5 reads as 7.5, and an
    // unset record stays unset although its number moves. The slot itself is not changed.
    out.mValue += offset;
    return StoredSize;
}

inline uint32_t ZDataValue::ReadRecordAttribute(const unsigned char* slot)
{
    // Reads the first 4 bytes only, which lets a scan over many records look at flags without
    // decoding numbers.
    return qFromLittleEndian<quint32>(slot);
}

inline void ZDataValue::WriteRecordAttribute(unsigned char* slot, uint32_t attribute)
{
    // Leaves the 8 bytes of the number alone but replaces the state too, so to change one flag,
    // read the word, alter it and write it back.
    qToLittleEndian<quint32>(attribute, slot);
}
