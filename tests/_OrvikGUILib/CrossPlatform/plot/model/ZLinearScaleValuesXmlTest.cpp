/*
 * Saves scale values to a DOM element and loads them back, checking which attributes are written
 * and what Load does with values it cannot use. The fixture builds one sound saved element, and a
 * case changes a few of its attributes before the parent goes to Load. Ranges that cannot be laid
 * out become a default chosen by the owner's orientation, and undrawable divisions are fitted
 * anew; LogCapture counts the log line left by either. Where a layout would follow, the test calls
 * FitDivisions and then checks that the results are finite and bounded.
 */
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"
#include "tests/_OrvikGUILib/CrossPlatform/plot/model/ScaleDivisionExpectations.h"
#include "tests/support/LogCapture.h"
#include "tests/support/plot/FakeScaleValueOwner.h"
#include "tests/support/xml/DomComparison.h"

#include <QDomDocument>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Part of the text that is logged when a load refits. The tests count matches of this wording, so
// a reworded log line would show as 0 refits.
const char* const RefitLine = "fitted afresh";

// A parent element holding one saved scale: manual settings over 0 .. 10 with size 2, which loads as
// it was saved, with the attributes of the case replaced or added.
class ScaleValuesXmlTest : public ::testing::Test
{
protected:
    // A null value in the changes removes the attribute, while an empty but non-null string would
    // be written as an empty attribute. This is how a case tells a missing value from a bad one.
    QDomElement SavedScale(const QMap<QString, QString>& changes = {})
    {
        // The base set agrees with itself: 5 divisions of 2 from 0 cover 0 .. 10. The wish for 8
        // divisions differs from the saved 5, so a refit, which gives 10 of size 1, cannot be
        // mistaken for the saved state.
        QMap<QString, QString> attributes { { "ZLASVCLockEndPoints", "0" },
            { "ZLASVCManuallyControlScaleSettings", "1" },
            { "ZLASVCCurrentlySelectedTickSettingsIndex", "1" },
            { "ZLASVCManuallyControlMinorDivisionCount", "0" },
            { "ZLASVCCurrentlySelectedMinorDivisionIndex", "0" }, { "ZLASVCMinimumUnitValue", "0" },
            { "ZLASVCMaximumUnitValue", "10" }, { "ZLASVCUnitRange", "10" },
            { "ZLASVCDesiredNumberOfMajorDivisions", "8" }, { "ZLASVCNumberOfMajorDivisions", "5" },
            { "ZLASVCNumberOfMinorDivisions", "4" }, { "ZLASVCFirstMajorDivisionValue", "0" },
            { "ZLASVCMajorDivisionSize", "2" }, { "ZLASVCUnitRangeMantissa", "1" },
            { "ZLASVCUnitRangeExponent", "1" }, { "ZLASVCLastCommandedMinimum", "0" },
            { "ZLASVCLastCommandedMaximum", "10" } };
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            if (it.value().isNull())
                attributes.remove(it.key());
            else
                attributes.insert(it.key(), it.value());
        }
        QDomElement parent = NewParent();
        QDomElement element = mDocument.createElement("ZLinearAxisScaleValueController");
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            element.setAttribute(it.key(), it.value());
        parent.appendChild(element);
        return parent;
    }

    QDomElement NewParent()
    {
        QDomElement parent = mDocument.createElement("ZLinearAxis");
        mDocument.appendChild(parent);
        return parent;
    }

    QDomElement Saved(const ZLinearScaleValues& values)
    {
        QDomElement parent = NewParent();
        values.Save(parent);
        return parent.firstChildElement();
    }

    // The nodes belong to this document, so it has to outlive the elements the helpers hand out;
    // as a fixture member it lasts for the whole test.
    QDomDocument mDocument;
};

void ExpectDrawable(const ZLinearScaleValues& values, const char* name)
{
    EXPECT_TRUE(std::isfinite(values.GetMajorDivisionSize()) && values.GetMajorDivisionSize() > 0) << name;
    EXPECT_TRUE(std::isfinite(values.GetFirstMajorDivisionValue())) << name;
    EXPECT_LE(values.GetNumberOfMajorDivisions(), ZLinearScaleValues::MaximumMajorDivisions) << name;
    // The stored count alone is not enough: a size of 0.1 over 0 .. 10 means 100 divisions,
    // whatever count was saved beside it.
    EXPECT_LE(
        values.CountMajorDivisions(values.GetMajorDivisionSize()), ZLinearScaleValues::MaximumMajorDivisions)
        << name;
    EXPECT_GE(values.GetNumberOfMinorDivisions(), 1) << name;
    EXPECT_LE(values.GetNumberOfMinorDivisions(), ZLinearScaleValues::MaximumMinorDivisions) << name;
}

} // namespace

TEST_F(ScaleValuesXmlTest, SaveWritesEveryFieldAndTheLastCommandedRange)
{
    FakeScaleValueOwner owner(4, 20);
    ZLinearScaleValues values(&owner);
    ASSERT_TRUE(values.SetRange(-10.5, 10.5));
    ASSERT_TRUE(values.FitDivisions(6));
    // This call separates the sources of the saved fields. Minimum, maximum and span follow the
    // new -9 .. 9. The divisions, mantissa and exponent stay with the fit over a span of 21, which
    // is 2.1 x 10^1, and the last commanded range stays at -10.5 .. 10.5.
    ASSERT_TRUE(values.SetRangeKeepingDivisions(-9, 9));
    const QDomElement saved = Saved(values);
    ASSERT_EQ(saved.tagName(), "ZLinearAxisScaleValueController");
    const QMap<QString, QString> expected { { "ZLASVCLockEndPoints", "0" },
        { "ZLASVCManuallyControlScaleSettings", "0" }, { "ZLASVCCurrentlySelectedTickSettingsIndex", "1" },
        { "ZLASVCManuallyControlMinorDivisionCount", "0" },
        { "ZLASVCCurrentlySelectedMinorDivisionIndex", "0" }, { "ZLASVCMinimumUnitValue", "-9" },
        { "ZLASVCMaximumUnitValue", "9" }, { "ZLASVCUnitRange", "18" },
        { "ZLASVCDesiredNumberOfMajorDivisions", "8" }, { "ZLASVCNumberOfMajorDivisions", "12" },
        { "ZLASVCNumberOfMinorDivisions", "4" }, { "ZLASVCFirstMajorDivisionValue", "-12" },
        { "ZLASVCMajorDivisionSize", "2" }, { "ZLASVCUnitRangeMantissa", "2.1" },
        { "ZLASVCUnitRangeExponent", "1" }, { "ZLASVCLastCommandedMinimum", "-10.5" },
        { "ZLASVCLastCommandedMaximum", "10.5" } };
    // The loop finds missing or wrong attributes, and this count finds additional ones. The
    // expected wish of 8 also shows that the 6 given to FitDivisions is not what gets saved.
    EXPECT_EQ(saved.attributes().count(), expected.size());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(saved.attribute(it.key()), it.value()) << qPrintable(it.key());
}

TEST_F(ScaleValuesXmlTest, SaveLoadSaveGivesTheSameElement)
{
    FakeScaleValueOwner owner(4, 10);
    for (const bool clockTime : { false, true }) {
        ZLinearScaleValues values(&owner);
        values.SetClockTime(clockTime);
        ASSERT_TRUE(clockTime ? values.SetRange(0, 400) : values.SetRange(-10.5, 10.5));
        ASSERT_TRUE(values.FitDivisions(6));
        QDomElement parent = NewParent();
        values.Save(parent);

        ZLinearScaleValues loaded(&owner);
        // Clock time is not among the saved attributes, so the loading scale has to be told about
        // it before it reads a range that was laid out as time.
        loaded.SetClockTime(clockTime);
        loaded.Load(parent);
        QString difference;
        EXPECT_TRUE(SameElement(parent.firstChildElement(), Saved(loaded), &difference))
            << qPrintable(difference) << (clockTime ? " (clock time)" : "");
    }
}

TEST_F(ScaleValuesXmlTest, TheLastCommandedRangeLoadsWhenSavedAndSound)
{
    struct Case
    {
        const char* mName;
        const char* mMinimum; // null: attribute missing
        const char* mMaximum;
        double mExpectedMinimum;
        double mExpectedMaximum;
    };
    // The pair is taken or dropped as a whole: -2 without a maximum gives 0 .. 10, the loaded
    // range, and so do reversed or equal ends. A NaN reads as 0 first, which leaves the sound pair
    // 0 .. 12.
    const Case cases[] = { { "saved", "-2", "12", -2, 12 }, { "missing", nullptr, nullptr, 0, 10 },
        { "only one end", "-2", nullptr, 0, 10 }, { "reversed", "12", "-2", 0, 10 },
        { "equal", "3", "3", 0, 10 }, { "not a number", "nan", "12", 0, 12 } };
    for (const Case& c : cases) {
        ZLinearScaleValues values;
        values.Load(
            SavedScale({ { "ZLASVCLastCommandedMinimum", c.mMinimum ? QString(c.mMinimum) : QString() },
                { "ZLASVCLastCommandedMaximum", c.mMaximum ? QString(c.mMaximum) : QString() } }));
        const ZLinearScaleValues::Snapshot state = values.GetSnapshot();
        EXPECT_EQ(state.mLastCommandedMinimum, c.mExpectedMinimum) << c.mName;
        EXPECT_EQ(state.mLastCommandedMaximum, c.mExpectedMaximum) << c.mName;
        EXPECT_EQ(values.GetMinimum(), 0) << c.mName;
        EXPECT_EQ(values.GetMaximum(), 10) << c.mName;
    }
}

TEST_F(ScaleValuesXmlTest, UnusableRangesLoadAsTheDefaultOfTheOrientation)
{
    // The last argument is the orientation, which chooses the default range: -1 .. 10 for a
    // horizontal owner or none, -1 .. 1 for a vertical one.
    FakeScaleValueOwner horizontal(4, 15, true);
    FakeScaleValueOwner vertical(6, 12, false);
    FakeScaleValueOwner fixedRange(4, 50, true);
    fixedRange.mFixedIndependentRange = true;
    struct Case
    {
        const char* mName;
        IScaleValueControllerOwner* mOwner;
        QMap<QString, QString> mChanges;
        double mMinimum;
        double mMaximum;
    };
    // The maximum lies past the doubles and reads as 0; rounded out to divisions of 5e307 the
    // minimum would pass the largest double.
    const QMap<QString, QString> pastTheDoubles { { "ZLASVCMinimumUnitValue", "-1.7076931348623157e308" },
        { "ZLASVCMaximumUnitValue", "1.9767931348623157e308" } };
    // An unreadable number turns into 0 and is then judged like another value. A maximum of inf or
    // 10,5 thus gives the empty range 0 .. 0 and so the default, while a NaN minimum becomes the 0
    // that the base element has anyway, and the range survives. A saved span of 0 is enough to
    // drop the ends 0 .. 10, sound as they are.
    const Case cases[] = {
        { "span 0, horizontal", &horizontal, { { "ZLASVCUnitRange", "0" } }, -1, 10 },
        { "span 0, vertical", &vertical, { { "ZLASVCUnitRange", "0" } }, -1, 1 },
        { "span 0, no owner", nullptr, { { "ZLASVCUnitRange", "0" } }, -1, 10 },
        { "no numbers at all", &vertical,
            { { "ZLASVCMinimumUnitValue", {} }, { "ZLASVCMaximumUnitValue", {} }, { "ZLASVCUnitRange", {} } },
            -1, 1 },
        { "largest double", &horizontal, { { "ZLASVCMaximumUnitValue", "1.7976931348623157e308" } }, -1, 10 },
        { "infinite maximum reads as 0", &horizontal, { { "ZLASVCMaximumUnitValue", "inf" } }, -1, 10 },
        { "NaN minimum reads as 0", &horizontal, { { "ZLASVCMinimumUnitValue", "nan" } }, 0, 10 },
        { "reversed ends", &vertical,
            { { "ZLASVCMinimumUnitValue", "10" }, { "ZLASVCMaximumUnitValue", "0" } }, -1, 1 },
        { "span beyond the doubles", &vertical,
            { { "ZLASVCMinimumUnitValue", "-1e308" }, { "ZLASVCMaximumUnitValue", "1e308" } }, -1, 1 },
        { "a number in another locale's form", &horizontal, { { "ZLASVCMaximumUnitValue", "10,5" } }, -1,
            10 },
        { "a range past the doubles, fixed range", &fixedRange, pastTheDoubles, -1, 10 },
        { "a range past the doubles, vertical", &vertical, pastTheDoubles, -1, 1 },
        { "ends too near the largest double", &fixedRange,
            { { "ZLASVCMinimumUnitValue", "-2e306" }, { "ZLASVCMaximumUnitValue", "0" } }, -1, 10 },
    };
    for (const Case& c : cases) {
        LogCapture log;
        ZLinearScaleValues values(c.mOwner);
        values.Load(SavedScale(c.mChanges));
        EXPECT_EQ(values.GetMinimum(), c.mMinimum) << c.mName;
        EXPECT_EQ(values.GetMaximum(), c.mMaximum) << c.mName;
        EXPECT_EQ(values.GetUnitRange(), c.mMaximum - c.mMinimum) << c.mName;
        // A range replaced by the default is noted; one read with a 0 in place of an end is sound.
        EXPECT_EQ(log.Count("cannot be laid out"), c.mMinimum == -1 ? 1 : 0) << c.mName;
        values.FitDivisions(8);
        ExpectDrawable(values, c.mName);
    }
    // The widest range that loads as saved is laid out with finite divisions by every owner.
    for (IScaleValueControllerOwner* owner : { static_cast<IScaleValueControllerOwner*>(nullptr),
             static_cast<IScaleValueControllerOwner*>(&vertical),
             static_cast<IScaleValueControllerOwner*>(&fixedRange) }) {
        ZLinearScaleValues values(owner);
        // Manual settings are off in this element, because with them on FitDivisions would refuse
        // and no fit over the span of 2e306 would be tried.
        values.Load(SavedScale({ { "ZLASVCMinimumUnitValue", "-1e306" },
            { "ZLASVCMaximumUnitValue", "1e306" }, { "ZLASVCManuallyControlScaleSettings", "0" } }));
        EXPECT_EQ(values.GetMinimum(), -1e306);
        EXPECT_EQ(values.GetMaximum(), 1e306);
        values.FitDivisions(8);
        ExpectDrawable(values, "the widest range");
    }

    // A scale fresh from its constructor ends at 1, so that is the value to expect when Load finds
    // no element.
    ZLinearScaleValues untouched;
    untouched.Load(NewParent());
    EXPECT_EQ(untouched.GetMaximum(), 1) << "without the element nothing changes";
}

// Saved sizes and minor counts that could not be drawn in bounded time are fitted afresh, also with
// manual settings, which otherwise keep what was saved.
TEST_F(ScaleValuesXmlTest, UndrawableDivisionsAreFittedAfreshWithOneLogLine)
{
    struct Case
    {
        const char* mName;
        QMap<QString, QString> mChanges;
        bool mRefit;
    };
    // Size 0.1 fails by its count, 10 / 0.1 = 100, and not by its sign. A first major value of
    // 1e308 needs no refit: the first value comes out as 0 and the other divisions are kept. A
    // wish for 1e9 divisions has to end at the same ten as the wish for 8.
    const Case cases[] = {
        { "sound manual divisions", {}, false },
        { "size 0", { { "ZLASVCMajorDivisionSize", "0" } }, true },
        { "size 1e-300", { { "ZLASVCMajorDivisionSize", "1e-300" } }, true },
        { "size -2", { { "ZLASVCMajorDivisionSize", "-2" } }, true },
        { "size NaN", { { "ZLASVCMajorDivisionSize", "nan" } }, true },
        { "size 0.1, 100 divisions", { { "ZLASVCMajorDivisionSize", "0.1" } }, true },
        { "minor count 0", { { "ZLASVCNumberOfMinorDivisions", "0" } }, true },
        { "minor count 11", { { "ZLASVCNumberOfMinorDivisions", "11" } }, true },
        { "minor count 1e9", { { "ZLASVCNumberOfMinorDivisions", "1e9" } }, true },
        { "minor count 1e9, automatic minor count on its own",
            { { "ZLASVCNumberOfMinorDivisions", "1e9" }, { "ZLASVCManuallyControlScaleSettings", "0" },
                { "ZLASVCManuallyControlMinorDivisionCount", "1" } },
            true },
        { "locked end points, 1e9 major divisions",
            { { "ZLASVCLockEndPoints", "1" }, { "ZLASVCNumberOfMajorDivisions", "1e9" } }, true },
        { "first major value 1e308", { { "ZLASVCFirstMajorDivisionValue", "1e308" } }, false },
        { "desired count 1e9 for the refit",
            { { "ZLASVCMajorDivisionSize", "0" }, { "ZLASVCDesiredNumberOfMajorDivisions", "1e9" } }, true },
        { "huge exponent", { { "ZLASVCUnitRangeExponent", "1e300" }, { "ZLASVCMajorDivisionSize", "0" } },
            true },
    };
    for (const Case& c : cases) {
        LogCapture log;
        ZLinearScaleValues values;
        values.Load(SavedScale(c.mChanges));
        EXPECT_EQ(log.Count(RefitLine), c.mRefit ? 1 : 0) << c.mName;
        if (c.mRefit) {
            // Eight divisions wanted over 0 .. 10 with at most 10 allowed: size 1, first 0.
            ExpectDivisions(values, { 1, 0, 10, 5 }, c.mName);
        } else {
            ExpectDivisions(values, { 2, 0, 5, 4 }, c.mName);
        }
        // A refit replaces the divisions and not the modes, so the lock and the manual flag have
        // to read as saved. The manual flag defaults to 1 here because the base element switches
        // it on.
        EXPECT_EQ(values.AreEndPointsLocked(), c.mChanges.value("ZLASVCLockEndPoints") == "1") << c.mName;
        EXPECT_EQ(values.IsManualScaleSettings(),
            c.mChanges.value("ZLASVCManuallyControlScaleSettings", "1") == "1")
            << c.mName;

        // The layout that follows a load.
        const qint64 steps = values.GetStepCount();
        // Steps are counted from after the load, so the limit of 700 x 3 + 2 = 2102 holds for this
        // call alone.
        values.FitDivisions(8);
        EXPECT_LE(values.GetStepCount() - steps, 700 * 3 + 2) << c.mName;
        ExpectDrawable(values, c.mName);
    }
}

TEST_F(ScaleValuesXmlTest, LoadedIndicesStayInsideTheirLists)
{
    struct Case
    {
        const char* mIndex;
        int mExpected;
    };
    // 7 is cut to the highest tick setting, 2, and -4 to 0. 99999999999 does not fit a 32-bit int
    // and abc is no number, so both end at 0. The saved minor index of 3 comes back as 0 in each
    // row.
    for (const Case& c :
        { Case { "7", 2 }, Case { "-4", 0 }, Case { "99999999999", 0 }, Case { "abc", 0 } }) {
        ZLinearScaleValues values;
        values.Load(SavedScale({ { "ZLASVCCurrentlySelectedTickSettingsIndex", c.mIndex },
            { "ZLASVCCurrentlySelectedMinorDivisionIndex", "3" } }));
        EXPECT_EQ(values.GetTickSettingsIndex(), c.mExpected) << c.mIndex;
        EXPECT_EQ(values.GetMinorDivisionIndex(), 0) << c.mIndex;
    }
}
