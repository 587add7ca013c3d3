/*
 * Checks what a data source stores and which events its setters raise, by comparing lines of text.
 * An EventLog turns the events of a source into lines and FakeServices collects the calls to the
 * repository in mCalls; a test makes a change, drains both and compares the result with the
 * expected list. Lines that are not drained turn up in the next comparison, so tests empty the log
 * after their preparations. In the lines, "old>new" gives the value before and after a change.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/source/DataSourceTestKinds.h"

#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDataStream>
#include <QIODevice>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {
// The stream order is type, source id, data-set id, unit; a token built from another order would
// read its fields wrongly.
ZDataToken Token(const QUuid& euid, const QUuid& dataSet, int32_t type, int32_t unit)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(type) << euid << dataSet << qint32(unit);
    return ZDataToken(bytes);
}

// The declaration order matters: the services are built before the source and outlive it, and the
// log, declared last, is destroyed before the source it listens to.
class ZDataSourceTest : public ::testing::Test
{
protected:
    void SetUp() override { mLog.Listen(mSource); }

    // Returns and clears everything since the last call. Source events come first and repository
    // calls after them, so the result says nothing about the order between the two groups.
    QStringList Events()
    {
        QStringList lines = mLog.Take();
        lines += mServices.mCalls;
        mServices.mCalls.clear();
        return lines;
    }

    FakeServices mServices;
    TestSource mSource;
    EventLog mLog;
};

TEST_F(ZDataSourceTest, EachSetterRaisesItsEventOnceAndNothingWhenUnchanged)
{
    ZNumberFormatter fourDecimals;
    fourDecimals.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
    fourDecimals.SetFixedDecimals(4);
    // Created once and captured by reference: an id made inside the lambdas would differ on the
    // second call, and the repeat would count as a change.
    const QUuid accuracyId = QUuid::createUuid();
    struct Case
    {
        const char* name;
        std::function<void(TestSource&)> change;
        QStringList expected;
    };
    // A unit line holds the old unit, the new unit and the number passed as old default, so "unit
    // -1>1281 0" is a first unit set. The naming line puts the new value first: "naming 5<2" goes
    // from 2 to 5. The repository line for the generic type carries the values before the change.
    const QList<Case> cases = {
        { "long name", [](TestSource& s) { s.SetLongName("Force"); },
            { "name 2 ''>'Force'", "repo long ''>'Force'" } },
        { "short name", [](TestSource& s) { s.SetShortName("F"); }, { "name 1 ''>'F'" } },
        { "symbol name", [](TestSource& s) { s.SetSymbolName("f"); }, { "name 3 ''>'f'", "repo symbol" } },
        { "visible", [](TestSource& s) { s.SetVisible(false); }, { "visible 1>0" } },
        { "show units", [](TestSource& s) { s.SetShowUnits(false); }, { "showunits 0" } },
        { "show symbol", [](TestSource& s) { s.SetShowMeasurementSymbol(true); }, { "showsymbol 1" } },
        { "naming convention", [](TestSource& s) { s.SetNamingConvention(5); }, { "naming 5<2" } },
        { "default unit", [](TestSource& s) { s.SetDefaultUnit(1281); }, { "unit -1>1281 0" } },
        { "default accuracy", [](TestSource& s) { s.SetDefaultAccuracy(0.5); }, { "error" } },
        { "accuracy type", [](TestSource& s) { s.SetAccuracyType(2); }, { "error" } },
        { "kind-1 minimum", [](TestSource& s) { s.SetMinAccuracy(0.3, 1); }, { "error" } },
        { "kind-2 maximum", [](TestSource& s) { s.SetMaxAccuracy(0.3, 2); }, { "error" } },
        { "minimum source", [&](TestSource& s) { s.SetMinAccuracySource(Token(accuracyId, {}, 0, -1)); },
            { "error" } },
        { "maximum source", [&](TestSource& s) { s.SetMaxAccuracySource(Token(accuracyId, {}, 0, -1)); },
            { "error" } },
        { "number format", [&](TestSource& s) { s.SetNumberFormatter(fourDecimals); }, { "format" } },
        { "custom unit", [](TestSource& s) { s.SetCustomUnitString("blobs", 7); },
            { "base -1>32768 7", "unit -1>32768 7" } },
        { "generic type and unit", [](TestSource& s) { s.SetGenericTypeAndUnit(12, 1280, true, 3); },
            { "base -1>1280 3", "unit -1>1280 3", "repo generic 0 -1" } },
    };
    for (const Case& c : cases) {
        // A new source for each row, so the expected old values are those of an untouched source.
        TestSource source;
        EventLog log;
        log.Listen(source);
        c.change(source);
        EXPECT_EQ(log.Take() + mServices.mCalls, c.expected) << c.name;
        // Take empties the log, but reading mCalls does not empty the list, so it is cleared by
        // hand.
        mServices.mCalls.clear();
        // Wrapped in QByteArray because comparing two const char pointers would compare addresses,
        // not text.
        if (QByteArray(c.name) == "generic type and unit") {
            // Setting it again repeats only the repository's notice: the units did not change.
            c.change(source);
            EXPECT_EQ(log.Take() + mServices.mCalls, QStringList { "repo generic 12 1280" });
        } else {
            c.change(source);
            EXPECT_EQ(log.Take() + mServices.mCalls, QStringList()) << c.name << " again";
        }
        mServices.mCalls.clear();
    }
}

TEST_F(ZDataSourceTest, SettersWithoutEventsStoreQuietly)
{
    mSource.SetMeasurementName("internal");
    mSource.SetDefaultMinimumDisplayValue(-3);
    mSource.SetDefaultMaximumDisplayValue(30);
    mSource.SetUsePreferredColor(true);
    mSource.SetPreferredColor(0x00FF00);
    mSource.NotifyPreferredColorChanged(0x00FF00);
    // The result is the visibility after the call: false when hiding, true when showing again.
    // Unlike SetVisible, this raises no visible event.
    EXPECT_FALSE(mSource.SetHidden(true));
    EXPECT_FALSE(mSource.IsVisible());
    EXPECT_TRUE(mSource.IsHidden());
    EXPECT_EQ(Events(), QStringList());
    EXPECT_EQ(mSource.GetMeasurementName(), "internal");
    EXPECT_EQ(mSource.GetDefaultMinimumDisplayValue(), -3);
    EXPECT_EQ(mSource.GetDefaultMaximumDisplayValue(), 30);
    EXPECT_EQ(mSource.GetPreferredColor(), 0x00FF00);
    EXPECT_TRUE(mSource.SetHidden(false));
}

TEST_F(ZDataSourceTest, UnheardEventsBuildNothingAndCallNoHandler)
{
    // Nobody listens to this source; mLog is attached to mSource and must stay empty.
    TestSource quiet;
    quiet.SetLongName("A");
    quiet.SetVisible(false);
    quiet.SetDefaultAccuracy(2);
    EXPECT_EQ(mLog.Take(), QStringList());
    EXPECT_EQ(quiet.GetLongName(), "A");
}

TEST_F(ZDataSourceTest, AccuracyKindsReadAndWriteTheirFields)
{
    mSource.SetMaxAccuracy(0.5, 1);
    EXPECT_EQ(mSource.GetMaxAccuracy(1), 0.5);
    // Kind 0 is not symmetric: its maximum reads the 0.5 just set for kind 1, while its minimum,
    // checked below, reads the default accuracy.
    EXPECT_EQ(mSource.GetMaxAccuracy(0), 0.5);
    EXPECT_EQ(mSource.GetMaxAccuracy(2), 0.0);
    mSource.SetMinAccuracy(0.25, 2);
    EXPECT_EQ(mSource.GetMinAccuracy(2), 0.25);
    // Kind 3 follows the value last given for another kind, here the 0.25 of kind 2.
    EXPECT_EQ(mSource.GetMinAccuracy(3), 0.25);
    EXPECT_EQ(mSource.GetMinAccuracy(0), 1e-6); // kind 0 reads the default accuracy
    Events();

    // Kind 0 compares with 0, not with the stored value.
    mSource.SetMinAccuracy(0.0, 0);
    EXPECT_EQ(Events(), QStringList());
    mSource.SetMinAccuracy(0.1, 0);
    // The second call repeats the stored 0.1 and still raises the event, because 0.1 is compared
    // with 0. For the same reason the 0.0 before it was silent although 1e-6 was stored.
    mSource.SetMinAccuracy(0.1, 0);
    EXPECT_EQ(Events(), (QStringList { "error", "error" }));
    EXPECT_EQ(mSource.GetMinAccuracy(7), 0.1);

    // A NaN never equals the stored value.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    mSource.SetDefaultAccuracy(nan);
    mSource.SetDefaultAccuracy(nan);
    EXPECT_EQ(Events(), (QStringList { "error", "error" }));

    // Only the EUID, the data-set id and the unit of an accuracy source count.
    const QUuid id = QUuid::createUuid();
    mSource.SetMinAccuracySource(Token(id, {}, 0, -1));
    // The type alone differs, so no second event is raised, yet the new token is stored: its type
    // 1000 reads back.
    mSource.SetMinAccuracySource(Token(id, {}, 1000, -1));
    EXPECT_EQ(Events(), QStringList { "error" });
    EXPECT_EQ(mSource.GetMinAccuracySource().GetDataSourceType(), 1000);
}

// Sources of type 100 stay silent both when a setter changes an accuracy and when
// RaiseErrorChanged is called directly.
TEST_F(ZDataSourceTest, SingleValuesNeverAnnounceAccuracyChanges)
{
    TestSource single(100);
    EventLog log;
    log.Listen(single);
    single.SetDefaultAccuracy(3);
    single.SetAccuracyType(1);
    single.RaiseErrorChanged();
    EXPECT_EQ(log.Take(), QStringList());
    // Copying settings into it announces the change directly.
    mSource.SetDefaultAccuracy(0.01);
    // The copy brings 0.01 and accuracy type 0 over the 3 and 1 set before, and one event covers
    // both changes. A second copy changes nothing and is silent.
    mSource.CopyAccuracySettingsTo(single);
    EXPECT_EQ(log.Take(), QStringList { "error" });
    EXPECT_EQ(single.GetDefaultAccuracy(), 0.01);
    EXPECT_EQ(single.GetAccuracyType(), 0);
    mSource.CopyAccuracySettingsTo(single);
    EXPECT_EQ(log.Take(), QStringList());
}

TEST_F(ZDataSourceTest, InitDefaultsKeepsTheGeneralAccuracies)
{
    mSource.SetMinAccuracy(0.2, 1);
    mSource.SetMaxAccuracy(0.4, 2);
    mSource.SetAccuracyType(3);
    mSource.SetDefaultAccuracy(5);
    mSource.SetDefaultMaximumDisplayValue(99);
    // The setters above raised events of their own, which must not be taken for events of
    // InitDefaults.
    Events();
    mSource.InitDefaults();
    EXPECT_EQ(Events(), QStringList());
    EXPECT_EQ(mSource.GetMinAccuracy(1), 0.0);
    EXPECT_EQ(mSource.GetMaxAccuracy(2), 0.0);
    // A kind-1 or kind-2 setter also leaves its value where kind 3 reads it. InitDefaults clears
    // the fields of kinds 1 and 2 but not that one, so 0.2 and 0.4 remain.
    EXPECT_EQ(mSource.GetMinAccuracy(3), 0.2);
    EXPECT_EQ(mSource.GetMaxAccuracy(3), 0.4);
    EXPECT_EQ(mSource.GetAccuracyType(), 0);
    EXPECT_EQ(mSource.GetDefaultAccuracy(), 1e-6);
    EXPECT_EQ(mSource.GetDefaultMaximumDisplayValue(), 10.0);
}

TEST_F(ZDataSourceTest, CustomUnitsComeAndGo)
{
    mSource.SetCustomUnitString("drops", 0);
    EXPECT_EQ(mSource.GetUnitName(), "drops");
    QList<ZUnitChoice> units;
    mSource.GetUnitList(units);
    // With a custom unit the list offers that unit alone.
    ASSERT_EQ(units.size(), 1);
    EXPECT_EQ(units.at(0).mUnit, 0x8000);
    EXPECT_EQ(units.at(0).mName, "drops");
    Events();

    // A new text keeps the custom units; the old value is the custom base unit.
    mSource.SetCustomUnitString("beads", 2);
    EXPECT_EQ(Events(), (QStringList { "base 32768>32768 2", "unit 32768>32768 2" }));

    // Leaving the custom unit drops the text and moves the base unit along, both with the old default.
    mSource.SetDefaultUnit(1280);
    EXPECT_EQ(Events(), (QStringList { "base 32768>1280 0", "unit 32768>1280 0" }));
    EXPECT_FALSE(mSource.HasCustomUnitString());
    EXPECT_EQ(mSource.GetBaseUnit(), 1280);
    EXPECT_EQ(mSource.GetUnitName(), ZHWResourceInfo::Instance().GetUnitName(1280));

    // A kind that refuses custom units changes nothing.
    mSource.mCanUseCustomUnit = false;
    mSource.SetCustomUnitString("x", 0);
    mSource.SetGenericType(1000, "x", 0);
    EXPECT_EQ(Events(), QStringList());
    EXPECT_EQ(mSource.GetDefaultUnit(), 1280);

    // The repository restores without events.
    mSource.SetGenericTypeAndCustomUnit(1000, "cups", false, 0);
    EXPECT_EQ(Events(), QStringList());
    EXPECT_EQ(mSource.GetDefaultUnit(), 0x8000);
    EXPECT_EQ(mSource.GetGenericType(), 1000);
}

TEST_F(ZDataSourceTest, GenericTypeAndUnitFollowTheKindsPermissions)
{
    mSource.SetDefaultUnit(1281);
    Events();
    mSource.mCanChangeBaseUnit = false;
    // Without the permission to change the base unit the whole call is refused, generic type
    // included.
    mSource.SetGenericTypeAndUnit(5, 1280, true, 1);
    EXPECT_EQ(Events(), QStringList());
    EXPECT_EQ(mSource.GetGenericType(), 0);

    // Without the also-default flag only the base unit moves.
    mSource.ApplyGenericTypeAndUnit(5, 1280, false, true, 1);
    // The default unit was 1281 before the call, so the -1 told to the repository is the old base
    // unit.
    EXPECT_EQ(Events(), (QStringList { "base -1>1280 1", "repo generic 0 -1" }));
    EXPECT_EQ(mSource.GetDefaultUnit(), 1281);

    // The custom generic type's text refreshes labels through the unit event.
    mSource.SetCustomGenericTypeString("Wobble");
    // The generic type is 5 at this point, so the text is stored but no label depends on it.
    EXPECT_EQ(Events(), QStringList());
    mSource.ApplyGenericTypeAndUnit(1000, 1280, false, false, 0);
    Events();
    // The text is the same as before and the event still comes: with type 1000 the setter does not
    // compare texts. The unit line then has equal sides, 1281>1281.
    mSource.SetCustomGenericTypeString("Wobble");
    EXPECT_EQ(Events(), QStringList { "unit 1281>1281 0" });
    EXPECT_EQ(mSource.GetGenericTypeName(), "Wobble");
}

TEST_F(ZDataSourceTest, NumberFormatCountsSettingsOnly)
{
    ZNumberFormatter sameSettings = mSource.GetNumberFormatter();
    // Using the copy to format a value must not make it count as a different format.
    sameSettings.FormatValue(12.5);
    mSource.SetNumberFormatter(sameSettings);
    EXPECT_EQ(Events(), QStringList());

    ZNumberFormatter three;
    three.SetOutputFormatMode(ZNumberFormatter::SignificantFiguresMode);
    three.SetSignificantFigures(3);
    // Copied before the change, to compare with the old format that the event hands over.
    const ZNumberFormatter before = mSource.GetNumberFormatter();
    mSource.SetNumberFormatter(three);
    EXPECT_EQ(Events(), QStringList { "format" });
    EXPECT_EQ(mLog.mLastOldFormat.GetOutputFormatMode(), before.GetOutputFormatMode());
    EXPECT_EQ(mLog.mLastNewFormat.GetSignificantFigures(), 3);
    EXPECT_EQ(mSource.GetNumberFormatter().GetOutputFormatMode(), ZNumberFormatter::SignificantFiguresMode);
    EXPECT_EQ(mSource.GetNumberFormatter().GetSignificantFigures(), 3);
}

TEST_F(ZDataSourceTest, DisplayLabels)
{
    mSource.SetShortName("F");
    mSource.SetLongName("Force");
    mSource.SetMeasurementName("ForceMeas");
    struct Case
    {
        QString symbol;
        int kind;
        int flags;
        QString expected;
    };
    // Kinds 1 to 4 select short name, long name, symbol and measurement name. Flag 8 adds the
    // symbol, except where the label already is the symbol or the symbol is empty.
    for (const Case& c : { Case { "f", 1, 0, "F" }, Case { "f", 2, 0, "Force" }, Case { "f", 3, 0, "f" },
             Case { "f", 4, 0, "ForceMeas" }, Case { "f", 3, 8, "f" }, Case { "", 2, 8, "Force" } }) {
        mSource.SetSymbolName(c.symbol);
        EXPECT_EQ(mSource.GetDisplayLabel(c.kind, c.flags), c.expected) << c.kind << " " << c.flags;
    }
    mSource.SetSymbolName("f");
    const QString joined = mSource.GetDisplayLabel(2, 8);
    // The search is case-sensitive and "Force" has no small f, so finding "f" proves that the
    // symbol was added. How the two are joined is left open.
    EXPECT_TRUE(joined.contains("Force") && joined.contains("f") && joined != "Force")
        << joined.toStdString();
    EXPECT_TRUE(mSource.IsLongName("Force"));
    EXPECT_FALSE(mSource.IsLongName("force"));
}

TEST_F(ZDataSourceTest, UseCountNeverGoesBelowZero)
{
    // A decrement at zero leaves no debt: the next increment gives 1, not 0.
    EXPECT_EQ(mSource.DecrementUseCount(), 0);
    EXPECT_EQ(mSource.IncrementUseCount(), 1);
    EXPECT_EQ(mSource.IncrementUseCount(), 2);
    EXPECT_EQ(mSource.DecrementUseCount(), 1);
    EXPECT_EQ(mSource.GetUseCount(), 1);
}

TEST_F(ZDataSourceTest, TokenNamesTheSourceWithItsDefaultUnit)
{
    mSource.SetDefaultUnit(1282);
    const ZDataToken token = mSource.GetDataToken();
    EXPECT_EQ(token.GetEUID(), mSource.ZDataSource::GetEUID());
    EXPECT_TRUE(token.GetDataSetID().isNull());
    // 1001 is the type a TestSource has when none is given, and the token reports it beside the
    // default unit set above.
    EXPECT_EQ(token.GetDataSourceType(), 1001);
    EXPECT_EQ(token.GetUnitType(), 1282);
}
} // namespace
