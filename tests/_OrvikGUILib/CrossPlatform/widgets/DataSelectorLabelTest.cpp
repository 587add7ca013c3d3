/*
 * Checks the functions that build and read a selector's label: the text composed from names and
 * units, the flags and rules that decide when units appear, the run label, the part under the
 * pointer, and the place where a name ends. No selector or scene is needed, because the functions
 * take plain input structs or values and return their result. The larger tests run a table of
 * rows, copy a row into the inputs, call the function and compare. The composing and measuring
 * tests hold a LabelTemplateScope first, since their expected texts are written in fixed English
 * templates.
 */
#include "tests/_OrvikGUILib/CrossPlatform/widgets/LabelTemplateScope.h"

#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorLabel.h"

#include <gtest/gtest.h>

using namespace DataSelectorLabel;

namespace {
// Each field holds a different text, so a composed label shows which field it was taken from.
SourceNames PositionNames()
{
    SourceNames names;
    names.mGenericType = QStringLiteral("Distance");
    names.mShort = QStringLiteral("Pos");
    names.mLong = QStringLiteral("Position");
    names.mSymbol = QStringLiteral("x");
    names.mMeasurement = QStringLiteral("Displacement");
    return names;
}

constexpr int32_t LabelMetres = 1280;
// Equals -32768 + 168, the 16-bit code 0x80A8 read as a signed number. NameFlagsAndUnitRules shows
// that IsCustomUnitCode accepts it.
constexpr int32_t LabelCustomUnit = -32600;
} // namespace

TEST(DataSelectorLabel, ComposesTheNameOfTheModeWithOrWithoutUnits)
{
    // Must live as long as the Compose calls below: it sets the patterns "%1 (%2)" and "%1\n(%2)"
    // that the expected texts assume, whatever language was active before.
    LabelTemplateScope templates;
    struct Row
    {
        int mMode;
        bool mWithUnits;
        bool mWrap;
        int32_t mDefaultUnit;
        int32_t mGenericType;
        QString mUnit;
        bool mForce;
        QString mExpected;
    };
    // The mode picks the name: 0 the generic type, 1 the short name, 2 the long name, 3 the
    // symbol, 4 the measurement, 5 the custom display name. Mode 9 stands for a number outside
    // that list and falls back to the custom name "Mine". With units on, the name and unit go into
    // the template, so mode 2 with "m" gives "Position (m)", and wrapping puts the unit on a
    // second line.
    const Row rows[] = {
        { 0, true, false, LabelMetres, 5, "m", false, "Distance (m)" },
        { 0, false, false, LabelMetres, 5, "m", false, "Distance" },
        // A user-defined unit turns the generic type name into the custom name, in mode 0 only.
        { 0, true, false, LabelCustomUnit, 5, "furlong", false, "Mine (furlong)" },
        { 2, true, false, LabelCustomUnit, 5, "furlong", false, "Position (furlong)" },
        { 1, true, false, LabelMetres, 5, "m", false, "Pos (m)" },
        { 1, false, false, LabelMetres, 5, "m", false, "Pos" },
        { 2, true, false, LabelMetres, 5, "m", false, "Position (m)" },
        { 2, false, false, LabelMetres, 5, "m", false, "Position" },
        { 2, true, true, LabelMetres, 5, "m", false, "Position\n(m)" },
        // Symbols stay on one line even when wrapped.
        { 3, true, true, LabelMetres, 5, "m", false, "x (m)" },
        { 3, false, false, LabelMetres, 5, "m", false, "x" },
        { 4, true, false, LabelMetres, 5, "m", false, "Displacement (m)" },
        { 4, false, false, LabelMetres, 5, "m", false, "Displacement" },
        { 5, true, false, LabelMetres, 5, "m", false, "Track A (m)" },
        { 5, false, false, LabelMetres, 5, "m", false, "Track A" },
        { 9, true, false, LabelMetres, 5, "m", false, "Mine (m)" },
        // Empty units: left out, in brackets when forced; generic type 2 leaves them out even then.
        { 2, true, false, 0, 5, "", false, "Position" },
        { 2, true, false, 0, 5, "", true, "Position ()" },
        { 2, true, false, 0, UnitOptionalGenericType, "", true, "Position" },
        { 2, true, false, LabelMetres, UnitOptionalGenericType, "m", false, "Position (m)" },
    };
    for (const Row& row : rows) {
        LabelInputs inputs;
        inputs.mBound = true;
        inputs.mNamingMode = row.mMode;
        inputs.mNames = PositionNames();
        inputs.mCustomName = QStringLiteral("Mine");
        // Differs from mCustomName so that mode 5, which shows "Track A", can be told from the
        // fallback, which shows "Mine".
        inputs.mCustomDisplayName = QStringLiteral("Track A");
        inputs.mDefaultUnit = row.mDefaultUnit;
        inputs.mGenericType = row.mGenericType;
        inputs.mUnitText = row.mUnit;
        inputs.mWithUnits = row.mWithUnits;
        inputs.mForce = row.mForce;
        inputs.mWrap = row.mWrap;
        EXPECT_EQ(Compose(inputs).mText, row.mExpected)
            << "mode " << row.mMode << " units " << row.mWithUnits;
    }

    // mBound keeps its default here. The custom name then wins although the source names are
    // filled in, which is how a selector without data shows its prompt.
    LabelInputs unbound;
    unbound.mCustomName = QStringLiteral("Choose");
    unbound.mNames = PositionNames();
    EXPECT_EQ(Compose(unbound).mText, "Choose");
}

TEST(DataSelectorLabel, NameFlagsAndUnitRules)
{
    // The result is a set of bits. 4 is present in each of these results, a true first argument
    // adds 1 except in mode 0, and the call with mode 3 and a true third argument adds 8: 8 + 4 +
    // 1 = 13.
    EXPECT_EQ(NameFlags(false, 2, false), 4);
    EXPECT_EQ(NameFlags(true, 2, false), 5);
    // The generic type name never carries the channel.
    EXPECT_EQ(NameFlags(true, 0, false), 4);
    EXPECT_EQ(NameFlags(true, 3, true), 13);

    // Units need both a usable unit code and a text. The first line meets both conditions and each
    // line after it breaks one: code 0, code -1, empty text.
    EXPECT_TRUE(UnitsOnForSource(LabelMetres, "m"));
    EXPECT_FALSE(UnitsOnForSource(0, "m"));
    EXPECT_FALSE(UnitsOnForSource(-1, "m"));
    EXPECT_FALSE(UnitsOnForSource(LabelMetres, ""));

    // The first call is the accepted case; each later one changes a single argument from it, so
    // every condition is shown to be able to switch the units off alone.
    EXPECT_TRUE(UnitsOnForInputUnit(LabelMetres, 1000, "m", true, false));
    EXPECT_FALSE(UnitsOnForInputUnit(LabelMetres, 1006, "m", true, false));
    EXPECT_FALSE(UnitsOnForInputUnit(0, 1000, "m", true, false));
    EXPECT_FALSE(UnitsOnForInputUnit(LabelMetres, 1000, "m", false, false));
    EXPECT_FALSE(UnitsOnForInputUnit(LabelMetres, 1000, "m", true, true));

    EXPECT_TRUE(IsCustomUnitCode(LabelCustomUnit));
    // The sum is -32768 + 256 = -32512. It is 256 above -32768 and no longer counts as custom,
    // while LabelCustomUnit, 168 above it, does.
    EXPECT_FALSE(IsCustomUnitCode(0x8000 - 0x10000 + 0x100));
    EXPECT_FALSE(IsCustomUnitCode(LabelMetres));
}

TEST(DataSelectorLabel, RunLabelsFollowTheNameAndSymbolSwitches)
{
    struct Row
    {
        bool mName;
        bool mSymbol;
        bool mHasRun;
        QString mAfterName;
        QString mAfterSymbol;
    };
    // Both functions get the same inputs and differ only in the third row, symbol on and name off
    // with a run present: the name switch leaves "No run", the symbol switch leaves "Run 2". With
    // both switches off the label is empty, with or without a run.
    const Row rows[] = {
        { true, false, true, "Run 2", "Run 2" },
        { true, true, true, "Run 2", "Run 2" },
        // Symbol only: the text is kept for the size but not drawn.
        { false, true, true, "No run", "Run 2" },
        { false, false, true, "", "" },
        { true, false, false, "No run", "No run" },
        { false, true, false, "No run", "No run" },
        { false, false, false, "", "" },
    };
    for (const Row& row : rows) {
        RunInputs inputs;
        inputs.mShowRunName = row.mName;
        inputs.mShowRunSymbol = row.mSymbol;
        inputs.mHasRun = row.mHasRun;
        inputs.mRunName = QStringLiteral("Run 2");
        inputs.mNoRunText = QStringLiteral("No run");
        EXPECT_EQ(RunLabelAfterNameSwitch(inputs), row.mAfterName) << row.mName << row.mSymbol << row.mHasRun;
        EXPECT_EQ(RunLabelAfterSymbolSwitch(inputs), row.mAfterSymbol)
            << row.mName << row.mSymbol << row.mHasRun;
    }
}

TEST(DataSelectorLabel, ThePartUnderThePointerTakesTheFirstMatchingRule)
{
    struct Row
    {
        bool mText, mUnits, mName, mSelectable, mMeasurement, mUnit, mRun, mRunShown, mParameter;
        Part mExpected;
    };
    // Outside the text nothing is picked, even with everything enabled, as the last row shows.
    // Over selectable units only the unit part can result: the fourth row has it disabled and
    // gives NoPart instead of falling back to the name. The run part needs a run that is both
    // enabled and shown.
    const Row rows[] = {
        { true, false, true, true, true, true, false, false, false, NamePart },
        { true, true, false, true, true, true, false, false, false, UnitPart },
        // Units that cannot be chosen belong to the name.
        { true, true, false, false, true, true, false, false, false, NamePart },
        { true, true, false, true, true, false, false, false, false, NoPart },
        { true, false, false, true, true, true, false, false, false, NoPart },
        { true, false, false, true, false, false, true, true, false, RunPart },
        { true, false, false, true, false, false, true, false, false, NoPart },
        { true, false, false, false, false, false, false, false, true, ParameterPart },
        { false, false, false, false, true, true, true, true, true, NoPart },
    };
    for (const Row& row : rows) {
        HoverInputs in;
        in.mInText = row.mText;
        in.mInUnits = row.mUnits;
        in.mInName = row.mName;
        in.mUnitsSelectable = row.mSelectable;
        in.mMeasurementEnabled = row.mMeasurement;
        in.mUnitEnabled = row.mUnit;
        in.mRunEnabled = row.mRun;
        in.mRunShown = row.mRunShown;
        in.mParameterEnabled = row.mParameter;
        // row is a reference into the array, so the pointer difference is its index, 0 for the
        // first row. Looping by value would break this.
        EXPECT_EQ(PickPart(in), row.mExpected) << &row - rows;
    }
}

TEST(DataSelectorLabel, TheMeasurementNameEndsBeforeItsUnits)
{
    LabelTemplateScope templates;
    // Starts with U+200F, the invisible right-to-left mark, so the opening bracket is the second
    // character of the format and not the first.
    const QString rightToLeftUnits = QString(QChar(0x200F)) + QStringLiteral("[%1]");
    struct Row
    {
        QString mLabel;
        QString mUnitsFormat;
        bool mTwoLine;
        int mExpected;
    };
    // The expected number is the index just behind the name, where the separating space or line
    // break stands: "Temperature" has 11 characters, so 11. In "Flow (in) (L/s)" the bracket that
    // counts is the last one, at index 10, which gives 9; the first one, at index 5, belongs to
    // the name.
    const Row rows[] = {
        { "Temperature (°C)", "(%1)", false, 11 },
        { "Temperature\n(°C)", "(%1)", true, 11 },
        { "Flow (in) (L/s)", "(%1)", false, 9 },
        { "Level [m]", rightToLeftUnits, false, 5 },
        // No units in the label: all of it is the name, none of it the units.
        { "Count", "(%1)", false, -1 },
        { "Count", "", false, -1 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(MeasurementNameEnd(row.mLabel, row.mUnitsFormat, row.mTwoLine), row.mExpected)
            << row.mLabel.toStdString();
    // The leading mark has to be skipped; taking the format's first character would return the
    // invisible U+200F.
    EXPECT_EQ(UnitsOpeningCharacter(rightToLeftUnits), QChar('['));
}

TEST(DataSelectorLabel, DataSetsFollowTheRunsByTheKindOfSource)
{
    // The flag decides only for 1001, which is tried with both values. 1006 stays out even with
    // the flag set, and 1000 and 1002 follow the runs without it.
    EXPECT_TRUE(SourceFollowsRuns(1000, false));
    EXPECT_FALSE(SourceFollowsRuns(1006, true));
    EXPECT_TRUE(SourceFollowsRuns(1001, true));
    EXPECT_FALSE(SourceFollowsRuns(1001, false));
    EXPECT_TRUE(SourceFollowsRuns(1002, false)) << "time is recorded in runs";
    EXPECT_FALSE(SourceFollowsRuns(1007, false));
}
