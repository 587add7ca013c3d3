/*
 * Pins down how a data value, a number with an attribute word of state and flags, compares,
 * calculates and survives being stored. Comparisons and arithmetic run as tables, so a new rule is
 * a new row; stored bytes, saved XML and text conversion are checked against exact bytes or by
 * reading back. The last test covers the code tables and needs no data value.
 */
#include "tests/support/data/DataValues.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"

#include <QDomDocument>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const ZDataValue kUnset;

// One pair with the expected answer of all six operators, because != cannot be derived from ==: a
// real 2 against an imaginary 2 is neither equal nor unequal.
struct ComparisonCase
{
    const char* name;
    ZDataValue a;
    ZDataValue b;
    bool equal, notEqual, less, greater, lessOrEqual, greaterOrEqual;
};

TEST(ZDataValueTest, ComparisonsFollowStatesAndTolerance)
{
    // The differences tried are 5e-10, which still counts as equal, and about 1e-9, which does
    // not. States count as well as numbers: two unset values are equal, an unset one differs from
    // 3 without being less or greater, and two imaginary 2s are unequal, as are two 5s with the
    // flag 0x10000000.
    const ComparisonCase cases[] = {
        { "within tolerance", Value(1.0), Value(1.0 + 5e-10), true, false, false, false, true, true },
        { "tolerance is strict", Value(1.0), Value(1.0 + 1e-9), false, true, true, false, true, false },
        { "both unset", kUnset, kUnset, true, false, false, false, true, true },
        { "unset against set", kUnset, Value(3.0), false, true, false, false, false, false },
        { "real against imaginary", Value(2.0), Imaginary(2.0), false, false, false, false, false, false },
        { "two imaginary", Imaginary(2.0), Imaginary(2.0), false, true, false, false, false, false },
        { "unusable flag", Value(5.0, 0x10000000), Value(5.0, 0x10000000), false, true, false, false, false,
            false },
        { "NaN", Value(kNaN), Value(kNaN), false, true, false, false, false, false },
        { "greater", Value(3.0), Value(2.0), false, true, false, true, false, true },
    };
    for (const ComparisonCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, c.notEqual);
        EXPECT_EQ(c.a < c.b, c.less);
        EXPECT_EQ(c.a > c.b, c.greater);
        EXPECT_EQ(c.a <= c.b, c.lessOrEqual);
        EXPECT_EQ(c.a >= c.b, c.greaterOrEqual);
        // The answer is itself a data value, 1 or 0, and it is set even when an operand is unset.
        EXPECT_EQ(c.a.EqualValue(c.b).GetValue(), c.equal ? 1.0 : 0.0);
        EXPECT_EQ(c.a.NotEqualValue(c.b).GetValue(), c.notEqual ? 1.0 : 0.0);
        EXPECT_EQ(c.a.EqualValue(c.b).GetState(), uint32_t(ZDataValue::StateSet));
    }
}

struct ArithmeticCase
{
    const char* name;
    ZDataValue result;
    uint32_t state;
    double value;
};

TEST(ZDataValueTest, ArithmeticKeepsStatesAndFlags)
{
    // Imaginary 3 times imaginary 2 is a real -6, and the units cancel in their quotient, leaving
    // 1.5. The flag 0x800 picks the negative root, -3 for 9 and an imaginary -3 for -9. Rows that
    // expect an unset result carry a 0 that is not compared.
    const ArithmeticCase cases[] = {
        { "root of negative is imaginary", Value(-4).SquareRoot(), ZDataValue::StateImaginary, 2 },
        { "square of imaginary is negative", Imaginary(2).Square(), ZDataValue::StateSet, -4 },
        { "product of imaginaries", Imaginary(3).Product(Imaginary(2)), ZDataValue::StateSet, -6 },
        { "quotient of imaginaries", Imaginary(3).Quotient(Imaginary(2)), ZDataValue::StateSet, 1.5 },
        { "negative root flag", Value(9, 0x800).SquareRoot(), ZDataValue::StateSet, -3 },
        { "negative root flag on negative", Value(-9, 0x800).SquareRoot(), ZDataValue::StateImaginary, -3 },
        { "sum of imaginaries", Imaginary(2).Sum(Imaginary(3)), ZDataValue::StateImaginary, 5 },
        { "sum of mixed kinds", Value(2).Sum(Imaginary(3)), ZDataValue::StateUnset, 0 },
        { "negate imaginary", Imaginary(2).Negate(), ZDataValue::StateUnset, 0 },
        { "cube root keeps sign", Value(-8).CubeRoot(), ZDataValue::StateSet, -2 },
        { "ln of zero", Value(0).Ln(), ZDataValue::StateSet, -INFINITY },
        { "plus double on unset", kUnset.PlusDouble(1), ZDataValue::StateUnset, 0 },
        { "divide by zero is IEEE", Value(1).DivideByDouble(0), ZDataValue::StateSet, INFINITY },
        { "NaN counts as true", Value(kNaN).LogicalAnd(Value(1)), ZDataValue::StateSet, 1 },
        { "not of zero", Value(0).LogicalNot(), ZDataValue::StateSet, 1 },
        { "power", Value(2).Power(Value(10)), ZDataValue::StateSet, 1024 },
    };
    for (const ArithmeticCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.GetState(), c.state);
        if (c.state != ZDataValue::StateUnset) {
            // Infinity minus infinity is NaN, which no tolerance accepts, so infinite results are
            // compared exactly.
            if (std::isinf(c.value))
                EXPECT_EQ(c.result.GetValue(), c.value);
            else
                EXPECT_NEAR(c.result.GetValue(), c.value, 1e-12);
        }
    }

    // Functions of imaginary values and out-of-domain logarithms give an unset NaN.
    for (const ZDataValue& nanResult : { Value(-1).Ln(), Imaginary(2).Exp(), Imaginary(2).Power(Value(2)),
             Imaginary(1).LogicalOr(Value(1)) }) {
        EXPECT_TRUE(nanResult.IsUnset());
        EXPECT_TRUE(std::isnan(nanResult.GetValue()));
    }

    // The flags of both operands are joined: 0x400 | 0x20000 is 0x20400, next to the set state.
    const ZDataValue joined = Value(1, 0x400).Sum(Value(2, 0x20000));
    EXPECT_EQ(joined.GetAttribute(), 0x20400u | ZDataValue::StateSet);
}

TEST(ZDataValueTest, InPlaceArithmetic)
{
    // Adding an unset value clears the whole attribute, so the flag 0x400 goes along with the
    // state.
    ZDataValue value = Value(5, 0x400);
    value += kUnset;
    EXPECT_TRUE(value.IsUnset());
    EXPECT_EQ(value.GetAttribute(), 0u);

    value = Value(5);
    // Here += differs from Sum: a real plus an imaginary gives an unset Sum but leaves the 5 in
    // place.
    value += Imaginary(1);
    EXPECT_EQ(value.GetValue(), 5.0);

    value = Imaginary(3);
    value *= Imaginary(2, 0x20000);
    EXPECT_EQ(value.GetState(), uint32_t(ZDataValue::StateSet));
    EXPECT_EQ(value.GetValue(), -6.0);
    EXPECT_TRUE(value.HasFlags(0x20000));

    value = kUnset;
    value.Add(3.0);
    EXPECT_TRUE(value.IsUnset());
}

TEST(ZDataValueTest, StoredRecordIsTwelveLittleEndianBytes)
{
    // Four spare bytes follow the record; the mark in the first of them shows a write that runs
    // past the twelfth byte.
    unsigned char slot[ZDataValue::StoredSize + 4] = {};
    slot[12] = 0xAB;
    EXPECT_EQ(ZDataValue::WriteRecord(slot, 1.0, 0x20400 | 0x7), 12);
    // The attribute comes first: 0x20401 as 01 04 02 00, since the low bits 7 passed in are stored
    // as 1. Then comes 1.0, whose bits are 0x3FF0000000000000, so its top bytes F0 and 3F stand
    // last.
    const unsigned char expected[12] = { 0x01, 0x04, 0x02, 0x00, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F };
    EXPECT_EQ(std::memcmp(slot, expected, 12), 0);
    EXPECT_EQ(slot[12], 0xAB);

    ZDataValue read;
    // The offset is added to the number read, 1 + 5, and leaves the attribute alone.
    EXPECT_EQ(ZDataValue::ReadRecordWithOffset(slot, read, 5.0), 12);
    EXPECT_EQ(read.GetValue(), 6.0);
    EXPECT_EQ(read.GetAttribute(), 0x20401u);
}

TEST(ZDataValueTest, SaveKeepsEveryDigit)
{
    QDomDocument document;
    // A double can need 17 significant digits in text to come back with the same bits, as 1/3
    // does, so a shorter text would fail the exact comparison below.
    for (const double value : { 3.14159265, 0.1, 1.0 / 3.0, 1e-300, -2.5e17, 123456789.123456789 }) {
        QDomElement element = document.createElement(QStringLiteral("V"));
        const ZDataValue original(0x20401, value);
        original.Save(element);
        ZDataValue loaded;
        loaded.Load(element);
        EXPECT_EQ(loaded.GetValue(), value) << element.attribute(QStringLiteral("Value")).toStdString();
        EXPECT_EQ(loaded.GetAttribute(), 0x20401u);
    }
    QDomElement unset = document.createElement(QStringLiteral("V"));
    ZDataValue().Save(unset);
    EXPECT_EQ(unset.attribute(QStringLiteral("Attribute")), QStringLiteral("0"));

    QDomElement malformed = document.createElement(QStringLiteral("V"));
    malformed.setAttribute(QStringLiteral("Value"), QStringLiteral("abc"));
    // Starting from 7 shows that a load that cannot read the number replaces the old number and
    // state instead of keeping them.
    ZDataValue loaded = Value(7);
    loaded.Load(malformed);
    EXPECT_EQ(loaded.GetValue(), 0.0);
    EXPECT_TRUE(loaded.IsUnset());
}

TEST(ZDataValueTest, FromTextValue)
{
    ZTextValue number(QStringLiteral(" 12.5 "));
    // The flag passes over to the number while the text's own state gives way to that of a set
    // value, which makes 0x20001. Spaces around the digits are ignored.
    number.SetAttribute(number.GetAttribute() | 0x20000);
    const ZDataValue parsed = ZDataValue::FromTextValue(number);
    EXPECT_EQ(parsed.GetValue(), 12.5);
    EXPECT_EQ(parsed.GetAttribute(), 0x20001u);
    EXPECT_TRUE(ZDataValue::FromTextValue(ZTextValue(QStringLiteral("abc"))).IsUnset());
    EXPECT_TRUE(ZDataValue::FromTextValue(ZTextValue()).IsUnset());
}

TEST(ZDataCommonTest, CodeTables)
{
    // Codes around the known groups give a fixed name, while 4095 has a name of its own.
    for (const int group : { 0, 12, -1, 4093 })
        EXPECT_EQ(ZData::DataGroupName(group), QStringLiteral("InvalidDataGroupEnum"));
    EXPECT_EQ(ZData::DataGroupName(11), QStringLiteral("HistogramSnapshot"));
    EXPECT_EQ(ZData::DataGroupName(4095), QStringLiteral("None"));
    EXPECT_EQ(ZData::DataErrorName(13), QStringLiteral("StorageBufferOverflow"));
    // Unlike groups, error codes without a name give an empty string.
    EXPECT_EQ(ZData::DataErrorName(16), QString());
    EXPECT_EQ(ZData::DataErrorName(99), QString());
    EXPECT_EQ(ZData::ChangeTypeName(8), QStringLiteral("FrameComplete"));
    EXPECT_EQ(ZData::DataSourceTypeName(1008), QStringLiteral("Unrecognized Type"));

    EXPECT_TRUE(IsMeasurementOrMediaSourceType(202));
    EXPECT_FALSE(IsMeasurementOrMediaSourceType(201));
    EXPECT_TRUE(IsCalculatedSourceType(1005));
    EXPECT_FALSE(IsFormulaSourceType(1005));
    EXPECT_TRUE(IsUserDefinedUnitCode(0x80FF));
    EXPECT_FALSE(IsUserDefinedUnitCode(0x7FFF));
    EXPECT_FALSE(IsWirelessDeviceModelExcept1024And1057(1057));
    EXPECT_TRUE(IsWirelessDeviceModelExcept1024And1057(29));
}
} // namespace
