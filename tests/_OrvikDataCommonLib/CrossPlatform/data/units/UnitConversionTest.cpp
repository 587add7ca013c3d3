#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"

#include <QDomDocument>
#include <gtest/gtest.h>

#include <cmath>

namespace {
// Group 2 (temperature) has a base unit and an offset unit; group 3 has a gap at index 2.
const char* const Catalog = R"(<Catalog><Units>
  <UnitGroup ID="2" Default="degF" USDefault="degF">
    <Unit ID="0" Tag="degC" Scale="1" Offset="0"/>
    <Unit ID="1" Tag="degF" Scale="1.8" Offset="32"/>
  </UnitGroup>
  <UnitGroup ID="3" Default="three0">
    <Unit ID="0" Tag="three0" Scale="1" Offset="0"/>
    <Unit ID="1" Tag="three1" Scale="10" Offset="0"/>
    <Unit ID="3" Tag="three3" Scale="1000" Offset="0"/>
  </UnitGroup>
</Units></Catalog>)";

class UnitConversionTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        QDomDocument document;
        ASSERT_TRUE(document.setContent(QString::fromLatin1(Catalog)));
        ZUnitGroups::LoadFrom(document);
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
    for (const Case& c :
        { Case { 256, 7937, false, true }, Case { 7937, 257, false, true }, Case { 0, 0, true, true },
            Case { 0, 5, true, true }, Case { -1, -1, false, false }, Case { 0x8000, 0x8000, false, false },
            Case { 1280, 1281, true, true }, Case { 1280, 1536, false, false } }) {
        EXPECT_EQ(AreUnitsInSameGroup(c.a, c.b), c.sameGroup) << c.a << " " << c.b;
        EXPECT_EQ(AreUnitsCompatible(c.a, c.b), c.compatible) << c.a << " " << c.b;
    }
    EXPECT_EQ(GetUnitCodeName(1281), QStringLiteral("cm"));
    EXPECT_EQ(GetUnitCodeName(1285), QStringLiteral("***Bad value***"));
    EXPECT_EQ(ZUnitGroups::GetDefaultUnit(512), 513);
    EXPECT_EQ(ZUnitGroups::GetDefaultUnit(768), 768); // a default naming index 0 is not stored
    EXPECT_EQ(ZUnitGroups::GetDefaultUnit(0x8001), -1);
    QList<ZUnitChoice> units;
    ZUnitGroups::GetUnitsOfGroup(769, units);
    ASSERT_EQ(units.size(), 2);
    EXPECT_EQ(units.at(1).mUnit, 769);
}

TEST_F(UnitConversionTest, ConvertsThroughTheBaseUnitAndBack)
{
    ZUnitConversion conversion;
    EXPECT_EQ(conversion.SetSourceUnit(512), ZUnitConversion::Ready);
    EXPECT_EQ(conversion.SetTargetUnit(513), ZUnitConversion::Ready);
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
    EXPECT_EQ(timeToFrequency.SetTargetUnit(7937), ZUnitConversion::DifferentGroups);
    // Setting the same source again does not recompute, whatever the last answer was.
    EXPECT_EQ(timeToFrequency.SetSourceUnit(256), ZUnitConversion::Ready);

    ZUnitConversion userDefined;
    EXPECT_EQ(userDefined.SetSourceUnit(0x8000), ZUnitConversion::DifferentGroups);
    EXPECT_TRUE(userDefined.IsIdentity());

    ZUnitConversion targetOnly;
    EXPECT_EQ(targetOnly.SetTargetUnit(1281), ZUnitConversion::Ready);
    EXPECT_EQ(targetOnly.GetSourceUnit(), 1281);
}

TEST_F(UnitConversionTest, QuantityTextsAndPersistence)
{
    ZPhysicalQuantity quantity(2.5, 1281);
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
    element.removeAttribute(QStringLiteral("Units"));
    loaded.Load(element);
    EXPECT_EQ(loaded.GetUnit(), 0);
}
} // namespace
