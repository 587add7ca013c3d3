/*
 * Converts values between units of a small catalog written in XML below and checks grouping,
 * refused units and how quantities are saved. A unit code is the group number times 256 plus the
 * unit's index, so 513 is index 1 of group 2. The fixture loads the catalog into the static
 * ZUnitGroups table before the tests, and ZUnitConversion works from a source and a target code.
 * Codes from other groups, such as 1281, are also used, for names and compatibility that need no
 * entry in this catalog.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "tests/support/LogCapture.h"

#include <QBuffer>
#include <QDomDocument>
#include <QPair>
#include <QVector>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {
// Group 2 (temperature) has a base unit and an offset unit; group 3 has a gap at index 2. Group 4
// holds units whose scale or offset cannot convert; group 99999999 lies outside the unit codes.
const char* const Catalog = R"(<Datasheets><Units>
  <UnitGroup ID="2" Default="degF" USDefault="degF">
    <Unit ID="0" Tag="degC" Scale="1" Offset="0"/>
    <Unit ID="1" Tag="degF" Scale="1.8" Offset="32"/>
  </UnitGroup>
  <UnitGroup ID="3" Default="three0">
    <Unit ID="0" Tag="three0" Scale="1" Offset="0"/>
    <Unit ID="1" Tag="three1" Scale="10" Offset="0"/>
    <Unit ID="3" Tag="three3" Scale="1000" Offset="0"/>
  </UnitGroup>
  <UnitGroup ID="4" Default="four0">
    <Unit ID="0" Tag="four0" Scale="1" Offset="0"/>
    <Unit ID="1" Tag="fourZero" Scale="0" Offset="0"/>
    <Unit ID="2" Tag="fourNaN" Scale="nan" Offset="0"/>
    <Unit ID="3" Tag="fourInf" Scale="2" Offset="inf"/>
    <Unit ID="4" Tag="four4" Scale="100" Offset="0"/>
  </UnitGroup>
  <UnitGroup ID="99999999" Default="far0">
    <Unit ID="0" Tag="far0" Scale="1" Offset="0"/>
  </UnitGroup>
</Units></Datasheets>)";

class UnitConversionTest : public ::testing::Test
{
protected:
    // gtest runs this once for the whole suite. The catalog is static and so lives on after this
    // function returns; a failed ASSERT leaves the function before the groups are loaded.
    static void SetUpTestSuite()
    {
        static ZDatasheetCatalog catalog;
        QByteArray bytes(Catalog);
        QBuffer buffer(&bytes);
        ASSERT_TRUE(catalog.LoadFrom(buffer));
        ZUnitGroups::LoadFrom(catalog);
    }
};

TEST_F(UnitConversionTest, GroupsAndCompatibility)
{
    struct Case
    {
        int a;
        int b;
        bool sameGroup;
        bool compatible;
    };
    // Compatible is wider than same group: 7937 of group 31 pairs with 256 and 257 of group 1,
    // whichever comes first, while -1 and 0x8000 do not even match themselves.
    for (const Case& c :
        { Case { 256, 7937, false, true }, Case { 7937, 257, false, true }, Case { 0, 0, true, true },
            Case { 0, 5, true, true }, Case { -1, -1, false, false }, Case { 0x8000, 0x8000, false, false },
            Case { 1280, 1281, true, true }, Case { 1280, 1536, false, false } }) {
        EXPECT_EQ(AreUnitsInSameGroup(c.a, c.b), c.sameGroup) << c.a << " " << c.b;
        EXPECT_EQ(AreUnitsCompatible(c.a, c.b), c.compatible) << c.a << " " << c.b;
    }
    EXPECT_EQ(GetUnitCodeName(1281), QStringLiteral("cm"));
    EXPECT_EQ(GetUnitCodeName(1285), QStringLiteral("***Bad value***"));
    // degF is index 1 of group 2, so the default is 2 * 256 + 1 = 513.
    EXPECT_EQ(ZUnitGroups::GetDefaultUnit(512), 513);
    EXPECT_EQ(ZUnitGroups::GetDefaultUnit(768), 768); // a default naming index 0 is not stored
    EXPECT_EQ(ZUnitGroups::GetDefaultUnit(0x8001), -1);
    QList<ZUnitChoice> units;
    // A code that is not the group's first works as the key. The list stops at the gap at index 2,
    // so it holds 768 and 769 but not 771.
    ZUnitGroups::GetUnitsOfGroup(769, units);
    ASSERT_EQ(units.size(), 2);
    EXPECT_EQ(units.at(1).mUnit, 769);
}

TEST_F(UnitConversionTest, ConvertsThroughTheBaseUnitAndBack)
{
    ZUnitConversion conversion;
    EXPECT_EQ(conversion.SetSourceUnit(512), ZUnitConversion::Ready);
    EXPECT_EQ(conversion.SetTargetUnit(513), ZUnitConversion::Ready);
    // 100 * 1.8 + 32 = 212, and back (212 - 32) / 1.8 = 100.
    ZDataValue value = ZDataValue::MakeSet(100);
    conversion.Convert(value);
    EXPECT_NEAR(value.GetValue(), 212, 1e-9);
    conversion.ConvertBack(value);
    EXPECT_NEAR(value.GetValue(), 100, 1e-9);
    ZDataValue unset;
    conversion.Convert(unset);
    EXPECT_TRUE(unset.IsUnset());

    ZUnitConversion timeToFrequency;
    timeToFrequency.SetSourceUnit(256);
    // These two units are compatible, yet conversion needs one group, and 1 and 31 differ.
    EXPECT_EQ(timeToFrequency.SetTargetUnit(7937), ZUnitConversion::DifferentGroups);
    // Setting the same source again does not recompute, whatever the last answer was.
    EXPECT_EQ(timeToFrequency.SetSourceUnit(256), ZUnitConversion::Ready);

    ZUnitConversion userDefined;
    EXPECT_EQ(userDefined.SetSourceUnit(0x8000), ZUnitConversion::DifferentGroups);
    EXPECT_TRUE(userDefined.IsIdentity());

    ZUnitConversion targetOnly;
    // With no source set, the target becomes the source as well.
    EXPECT_EQ(targetOnly.SetTargetUnit(1281), ZUnitConversion::Ready);
    EXPECT_EQ(targetOnly.GetSourceUnit(), 1281);
}

// A block converts every value exactly as the value alone does, from the base unit (where the division
// is left out) and from other units, the values that keep their number included.
TEST_F(UnitConversionTest, ABlockConvertsAsEachValueAlone)
{
    // The mix covers states other than a plain set number (text, unset, imaginary, excluded) and
    // numbers that an ordinary comparison can blur, such as negative zero and NaN.
    QVector<ZDataValue> values { ZDataValue::MakeSet(100), ZDataValue::MakeSet(-0.0),
        ZDataValue::MakeSet(std::nan("")), ZDataValue::MakeSet(-INFINITY),
        ZDataValue(ZDataValue::StateText, 5), ZDataValue(ZDataValue::StateUnset, -0.0),
        ZDataValue::MakeImaginary(3), ZDataValue(ZDataValue::StateSet | ZData::AttributeExclusion, 1e300),
        ZDataValue::MakeSet(0.1) };
    // From 769 to 771 a value goes through the base: 0.1 / 10 * 1000 = 10. Unit 771 converts
    // although the gap keeps it out of the group's list.
    const QPair<int, int> conversions[] = { { 512, 513 }, { 513, 512 }, { 768, 771 }, { 769, 771 } };
    for (const auto& units : conversions) {
        SCOPED_TRACE(QStringLiteral("%1 to %2").arg(units.first).arg(units.second).toStdString());
        ZUnitConversion conversion;
        conversion.SetSourceUnit(units.first);
        ASSERT_EQ(conversion.SetTargetUnit(units.second), ZUnitConversion::Ready);
        QVector<ZDataValue> block = values;
        conversion.ConvertBlock(block.data(), block.size());
        for (int i = 0; i < values.size(); ++i) {
            ZDataValue alone = values.at(i);
            conversion.Convert(alone);
            const double a = alone.GetValue();
            const double b = block.at(i).GetValue();
            EXPECT_EQ(block.at(i).GetAttribute(), alone.GetAttribute()) << i;
            // Bytes are compared because == would call NaN unequal to itself and would not tell
            // -0.0 from 0.0.
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << i << ": " << a << " and " << b;
        }
    }
}

// The table holds what the catalog validated: a unit whose scale is 0 or not finite, or whose
// offset is not finite, is not in it and converts nothing, with one log line for the whole run.
TEST_F(UnitConversionTest, UnitsTheCatalogRefusedConvertNothing)
{
    for (const int unit : { 1025, 1026, 1027 })
        EXPECT_EQ(ZUnitGroups::GetUnitInfo(unit).mUnit, -1) << unit;
    EXPECT_EQ(ZUnitGroups::GetUnitInfo(1028).mScale, 100.0);
    QList<ZUnitChoice> units;
    ZUnitGroups::GetUnitsOfGroup(1024, units);
    EXPECT_EQ(units.size(), 1) << "the refused index 1 ends the group's list";
    // Where the group number times 256 would wrap to, no unit lies.
    EXPECT_EQ(ZUnitGroups::GetUnitInfo(int32_t(99999999u * 256u)).mUnit, -1);

    LogCapture log;
    for (int round = 0; round < 3; ++round) {
        for (const auto& pair : { std::pair<int, int> { 1024, 1025 }, std::pair<int, int> { 1025, 1028 },
                 std::pair<int, int> { 1028, 1025 } }) {
            ZUnitConversion conversion;
            conversion.SetSourceUnit(pair.first);
            // Ready says that both codes belong to group 4, not that the numbers can be converted.
            // From 1028 to 1025 the value stays 7.5; it is not even divided by 100.
            EXPECT_EQ(conversion.SetTargetUnit(pair.second), ZUnitConversion::Ready);
            ZDataValue value = ZDataValue::MakeSet(7.5);
            conversion.Convert(value);
            EXPECT_EQ(value.GetValue(), 7.5) << pair.first << " to " << pair.second;
            conversion.ConvertBack(value);
            EXPECT_EQ(value.GetValue(), 7.5) << pair.first << " to " << pair.second;
        }
    }
    // Nine conversions above name unit 1025, and a single line is expected for them.
    EXPECT_EQ(log.Count(QStringLiteral("unit 1025 has no usable entry")), 1)
        << log.Lines().join('\n').toStdString();

    // Units the catalog holds still convert.
    ZUnitConversion valid;
    valid.SetSourceUnit(1024);
    valid.SetTargetUnit(1028);
    ZDataValue value = ZDataValue::MakeSet(2);
    valid.Convert(value);
    EXPECT_EQ(value.GetValue(), 200.0);
}

TEST_F(UnitConversionTest, QuantityTextsAndPersistence)
{
    ZPhysicalQuantity quantity(2.5, 1281);
    // The text has six decimals and the unit's name; the debug string shows the bare code.
    EXPECT_EQ(quantity.ToText(), QStringLiteral("2.500000 cm"));
    EXPECT_EQ(quantity.ToDebugString(), QStringLiteral("{Value: 2.5, Units: 1281}"));
    quantity.SetValidFlag(false);
    EXPECT_FALSE(quantity.IsValid());

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Quantity"));
    ZPhysicalQuantity(7.0, 2304).Save(element);
    ZPhysicalQuantity loaded;
    loaded.Load(element);
    EXPECT_EQ(loaded.GetUnit(), 2304);
    EXPECT_DOUBLE_EQ(loaded.GetValue(), 7.0);
    // Without the Units attribute Load sets unit 0 and does not keep the 2304 loaded before.
    element.removeAttribute(QStringLiteral("Units"));
    loaded.Load(element);
    EXPECT_EQ(loaded.GetUnit(), 0);
}
} // namespace
