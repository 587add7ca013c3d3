#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class CatalogUnits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetResourceDir(QDir(QCoreApplication::applicationDirPath()));
        ASSERT_TRUE(mCatalog.Load());
    }
    void TearDown() override { SetResourceDir(QDir()); }

    double Convert(int from, int to, double value) const
    {
        double factor = 0;
        double offset = 0;
        EXPECT_TRUE(mCatalog.ConvertUnit(from, to, factor, offset)) << from << " -> " << to;
        return value * factor + offset;
    }

    ZDatasheetCatalog mCatalog;
};

TEST_F(CatalogUnits, TemperatureScalesConvertExactly)
{
    const struct
    {
        int from, to;
        double value, expected;
    } exact[] = {
        { 512, 513, 100, 212 },
        { 512, 513, -40, -40 },
        { 513, 512, 212, 100 },
        { 513, 512, -40, -40 },
        { 512, 513, 0, 32 },
        { 513, 512, 32, 0 },
        { 512, 514, 0, 273.15 },
        { 514, 512, 273.15, 0 },
    };
    for (const auto& c : exact)
        EXPECT_DOUBLE_EQ(Convert(c.from, c.to, c.value), c.expected)
            << c.from << " -> " << c.to << " of " << c.value;

    // Kelvin against Fahrenheit goes through two offsets; it stays within rounding of the decimal values.
    EXPECT_NEAR(Convert(514, 513, 373.15), 212.0, 1e-12);
    EXPECT_NEAR(Convert(513, 514, -459.67), 0.0, 1e-12);
}

TEST_F(CatalogUnits, UnitsMatchTheirPhysicalDefinitions)
{
    const struct
    {
        int from, to;
        double value, expected;
    } cases[] = {
        { 259, 256, 1, 60 },
        { 260, 256, 1, 3600 },
        { 256, 257, 1, 1000 },
        { 261, 260, 1, 24 },
        { 1283, 1281, 1, 2.54 },
        { 1284, 1280, 1, 0.3048 },
        { 1286, 1280, 1, 1000 },
        { 1288, 1280, 1e9, 1 },
        { 1537, 1536, 1, 4.4482216152605 },
        { 2049, 2048, 1, 9.80665 },
        { 2307, 2304, 1, 0.44704 },
        { 2306, 2304, 3.6, 1 },
        { 2308, 2304, 1, 1852.0 / 3600 },
        { 2561, 2560, 180, M_PI },
        { 2817, 2816, 180, M_PI },
        { 2818, 2816, 60, 2 * M_PI },
        { 770, 768, 1, 101.325 },
        { 772, 768, 1, 6.894757293168361 },
        { 771, 770, 760, 1 },
        { 1025, 1024, 1500, 1.5 },
        { 7937, 7936, 1, 1000 },
        { 7938, 7936, 1, 1e6 },
        { 7939, 7936, 1, 1e9 },
        { 10499, 10496, 1, 0.45359237 },
        { 3841, 3840, 250, 0.25 },
        { 4097, 4096, 60, 1 },
        { 4353, 4352, 1, 1000 },
        { 4610, 4608, 1, 1e6 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Convert(c.from, c.to, c.value), c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected)))
            << c.from << " -> " << c.to;
}

TEST_F(CatalogUnits, EveryPairOfAGroupRoundTrips)
{
    int pairs = 0;
    for (int group : mCatalog.GetUnitCodes()) {
        if ((group & 0xFF) != 0)
            continue;
        const QVector<int> units = mCatalog.FindUnitGroup(group >> 8)->mUnits;
        for (int a : units) {
            for (int b : units) {
                for (double value : { -17.25, 0.0, 1.0, 12345.678 }) {
                    const double back = Convert(b, a, Convert(a, b, value));
                    EXPECT_NEAR(back, value, 1e-9 * std::max(1.0, std::fabs(value))) << a << " <-> " << b;
                }
                ++pairs;
            }
        }
    }
    EXPECT_GT(pairs, 300);
}

TEST_F(CatalogUnits, GroupsAndGapsOfTheCodeScheme)
{
    double factor = 7;
    double offset = 7;
    // Time and frequency are compatible for sampling rates only; the catalog does not convert them.
    EXPECT_FALSE(mCatalog.ConvertUnit(256, 7936, factor, offset));
    EXPECT_FALSE(mCatalog.ConvertUnit(0x8000, 0x8001, factor, offset));
    EXPECT_TRUE(mCatalog.ConvertUnit(0x8000, 0x8000, factor, offset));
    EXPECT_EQ(factor, 1.0);
    EXPECT_EQ(offset, 0.0);

    // A group lists its units without gaps from index 0, so every unit is offered.
    for (int group : mCatalog.GetUnitCodes()) {
        if ((group & 0xFF) != 0)
            continue;
        const QVector<int> units = mCatalog.FindUnitGroup(group >> 8)->mUnits;
        for (int i = 0; i < units.size(); ++i)
            EXPECT_EQ(units[i], group + i);
        EXPECT_LE(units.size(), 20);
        EXPECT_DOUBLE_EQ(mCatalog.FindUnitInfo(group)->mScale, 1.0) << "base of group " << (group >> 8);
        EXPECT_EQ(mCatalog.FindUnitInfo(group)->mOffset, 0.0);
    }
}

} // namespace
