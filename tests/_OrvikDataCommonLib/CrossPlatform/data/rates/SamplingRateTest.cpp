/*
 * Checks unit conversion, texts and constants of SamplingRate and ZDuration. Rates cross between
 * frequency and period, so many conversions take a reciprocal; durations have a separate table.
 * ExpectConversions runs rows of cases for either type and also checks that a refused conversion
 * changes nothing. The text test compares display output with the unit chosen from the period.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/ZDuration.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"

#include "framework/core/format/ZNumberFormatter.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
using R = SamplingRate;
// NaN is unequal even to itself, so rows are tested for it with std::isnan, never with ==.
constexpr double kNoConversion = std::numeric_limits<double>::quiet_NaN();

// Units are plain integer codes, so one row type serves both rates and durations.
struct Conversion
{
    int32_t from;
    double value;
    int32_t to;
    double expected; // kNoConversion: the pair is not in the table
};

// For each row the question (CanConvertToUnit) and the act (ConvertToUnit) must agree. After a
// refusal the quantity must still have its old unit and value.
void ExpectConversions(const QVector<Conversion>& cases, bool duration)
{
    for (const Conversion& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 -> %3").arg(c.value).arg(c.from).arg(c.to).toStdString());
        ZPhysicalQuantity converted;
        bool converts = false;
        bool canConvert = false;
        if (duration) {
            ZDuration d(c.value, c.from);
            canConvert = d.CanConvertToUnit(c.to);
            converts = d.ConvertToUnit(c.to);
            // Copies only the ZPhysicalQuantity part, which holds the unit and value that the
            // common checks below read.
            converted = d;
        } else {
            SamplingRate r(c.value, c.from);
            // A rate converts to its own unit without a table entry, so equal units are added
            // here, whatever CanConvertToUnit says of them.
            canConvert = r.CanConvertToUnit(c.to) || c.from == c.to;
            converts = r.ConvertToUnit(c.to);
            converted = r;
        }
        const bool expectConverts = !std::isnan(c.expected);
        EXPECT_EQ(converts, expectConverts);
        EXPECT_EQ(canConvert, expectConverts);
        EXPECT_EQ(converted.GetUnit(), expectConverts ? c.to : c.from);
        EXPECT_DOUBLE_EQ(converted.GetValue(), expectConverts ? c.expected : c.value);
    }
}
} // namespace

TEST(SamplingRateTest, ConvertsOnlyThePairsOfItsTable)
{
    // Traced: 50 Hz is a period of 1/50 = 0.02 s; 4000 Hz is 1/4000 s = 250 microseconds; 0.001 s
    // is 1000 Hz = 1 kHz. Pairs are not chained: minutes to seconds and seconds to hertz both
    // exist, yet minutes to hertz is refused.
    ExpectConversions(
        {
            { R::Hertz, 50, R::Seconds, 0.02 },
            { R::Seconds, 0.02, R::Hertz, 50 },
            { R::Milliseconds, 2, R::Hertz, 500 },
            { R::Microseconds, 250, R::Hertz, 4000 },
            { R::Hertz, 4000, R::Microseconds, 250 },
            { R::Seconds, 90, R::Minutes, 1.5 },
            { R::Seconds, 7200, R::Hours, 2 },
            { R::Seconds, 43200, R::Days, 0.5 },
            { R::Seconds, 0.001, R::Kilohertz, 1 },
            { R::Seconds, 2, R::Milliseconds, 2000 },
            { R::Hours, 36, R::Days, 1.5 },
            { R::Days, 1, R::Seconds, 86400 },
            { R::Kilohertz, 2, R::Hertz, 2000 },
            { R::Megahertz, 1, R::Seconds, 1e-6 },
            { R::Gigahertz, 2, R::Hertz, 2e9 },
            { R::Hertz, 2500, R::Kilohertz, 2.5 },
            { R::Minutes, 2, R::Minutes, 2 }, // same unit: always
            { R::Minutes, 2, R::Hertz, kNoConversion },
            { R::Milliseconds, 2, R::Microseconds, kNoConversion },
            { R::Kilohertz, 2, R::Megahertz, kNoConversion },
        },
        false);

    SamplingRate zero(0.0, R::Hertz);
    EXPECT_TRUE(zero.ConvertToUnit(R::Seconds));
    EXPECT_TRUE(std::isinf(zero.GetValue())) << "a zero rate has an infinite period, without an error";

    // Converting makes a quantity set and valid, even one that was neither, so check those flags
    // before the conversion, not after.
    SamplingRate unset;
    unset.SetUnit(R::Hertz);
    unset.SetValidFlag(false);
    ASSERT_TRUE(unset.ConvertToUnit(R::Kilohertz));
    EXPECT_TRUE(unset.IsSet());
    EXPECT_TRUE(unset.GetValidFlag());

    SamplingRate flagged(ZDataValue(ZDataValue::StateSet | ZData::AttributeExclusion, 4), R::Hertz);
    flagged.ConvertToUnit(R::Seconds);
    EXPECT_EQ(flagged.GetAttribute(), uint32_t(ZDataValue::StateSet)) << "attribute bits are not kept";

    EXPECT_DOUBLE_EQ(SamplingRate(20.0, R::Milliseconds).InHertz().GetValue(), 50);
    // InHertz reports no failure: the caller must look at the unit, or 2 minutes would be read as
    // 2 Hz.
    EXPECT_EQ(SamplingRate(2.0, R::Minutes).InHertz().GetUnit(), R::Minutes)
        << "kept when the pair is missing";
    EXPECT_DOUBLE_EQ(SamplingRate(2.0, R::Minutes).InSeconds().GetValue(), 120);
}

TEST(SamplingRateTest, DurationsConvertThroughTheirOwnTable)
{
    // Every pair that converts has 256 on one side, so 259 to 260 is refused although both convert
    // to 256. 256 to itself converts, 259 to itself does not.
    ExpectConversions(
        {
            { 256, 90, 259, 1.5 },
            { 256, 1.5, 257, 1500 },
            { 256, 2, 258, 2e6 },
            { 256, 5400, 260, 1.5 },
            { 257, 250, 256, 0.25 },
            { 258, 5, 256, 5e-6 },
            { 259, 2, 256, 120 },
            { 260, 1, 256, 3600 },
            { 256, 4, 256, 4 },
            { 259, 2, 259, kNoConversion }, // no same-unit shortcut
            { 259, 2, 260, kNoConversion },
            { 256, 2, 261, kNoConversion },
            { 256, 2, 7936, kNoConversion },
        },
        true);
}

TEST(SamplingRateTest, TextsAndConstants)
{
    EXPECT_EQ(SamplingRate(0.5, R::Hertz).ToDebugString(), "{Value: 0.5, UnitType: 7936}");
    EXPECT_EQ(SamplingRate(1.0 / 3.0, R::Seconds).ToDebugString(), "{Value: 0.333333, UnitType: 256}");
    // Converts, then formats; when the pair is missing, the next check gets the text in the rate's
    // own unit.
    EXPECT_EQ(SamplingRate(50.0, R::Hertz).ToTextInUnit(R::Seconds), SamplingRate(0.02, R::Seconds).ToText());
    EXPECT_EQ(SamplingRate(2.0, R::Minutes).ToTextInUnit(R::Hertz), SamplingRate(2.0, R::Minutes).ToText());
    EXPECT_EQ(SamplingRate(2.5, R::Hertz).ToText(), QStringLiteral("2.500000 ") + GetUnitCodeName(R::Hertz));

    struct Shown
    {
        SamplingRate rate;
        double number;
        int32_t unit;
    };
    // The unit follows the period, not the unit given: 0.5 Hz has a period of 2 s and is shown as
    // 2 seconds, while 1 Hz stays in hertz. 3600 s becomes 1 hour, but 60 s stays 60 seconds.
    const QVector<Shown> shown = {
        { SamplingRate(0.5, R::Hertz), 2, R::Seconds },
        { SamplingRate(1000.0, R::Hertz), 1, R::Kilohertz }, // a period of exactly 1 ms is not above 1 ms
        { SamplingRate(999.0, R::Hertz), 999, R::Hertz }, { SamplingRate(1.0, R::Hertz), 1, R::Hertz },
        { SamplingRate(60.0, R::Seconds), 60, R::Seconds }, { SamplingRate(2.0, R::Minutes), 2, R::Minutes },
        { SamplingRate(3600.0, R::Seconds), 1, R::Hours }, { SamplingRate(2.0, R::Days), 2, R::Days },
        { SamplingRate(5.0, R::NoUnit), 5, R::Seconds }, // no unit: the number itself, labelled from it
    };
    // Static, so it is shared by all rates; it is cleared after the loop to keep the label out of
    // other tests.
    SamplingRate::HoursLabel = QStringLiteral("hours");
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.rate.ToDebugString().toStdString());
        ZNumberFormatter formatter(1.0, 1, 2);
        // Hours take their label from HoursLabel, the other units from the resource catalog.
        const QString label
            = s.unit == R::Hours ? QStringLiteral("hours") : ZHWResourceInfo::Instance().GetUnitName(s.unit);
        EXPECT_EQ(s.rate.ToDisplayText(1, 2), formatter.FormatValue(s.number) + QLatin1Char(' ') + label);
    }
    SamplingRate::HoursLabel.clear();

    // NaN compares false with any limit, yet a unit must come back. Of the others, 1e-7 s is 10
    // MHz, and 86400 s is exactly one day, which already counts as days.
    EXPECT_EQ(R::GetDisplayUnitForPeriod(std::nan("")), R::Seconds);
    EXPECT_EQ(R::GetDisplayUnitForPeriod(0.0), R::Gigahertz);
    EXPECT_EQ(R::GetDisplayUnitForPeriod(1e-7), R::Megahertz);
    EXPECT_EQ(R::GetDisplayUnitForPeriod(86400.0), R::Days);

    // Both "none" constants count as set, so IsSet does not reveal them; the unit -1 does.
    for (const ZPhysicalQuantity* none : { static_cast<const ZPhysicalQuantity*>(&SamplingRate::NoRate),
             static_cast<const ZPhysicalQuantity*>(&ZDuration::None) }) {
        EXPECT_TRUE(none->IsSet());
        EXPECT_EQ(none->GetUnit(), -1);
        EXPECT_EQ(none->GetValue(), 0.0);
    }
    EXPECT_EQ(SamplingRate::MaximumRate.GetUnit(), R::Hertz);
    EXPECT_EQ(SamplingRate::MaximumPeriod.GetValue(), std::numeric_limits<double>::max());
    EXPECT_EQ(ZDuration::Zero.GetUnit(), 256);
    EXPECT_EQ(ZDuration::Maximum.GetUnit(), 256);
}
