/*
 * Checks lists of arithmetic steps that run over blocks of data values, either in place with Apply
 * or while stored records are read with ReadRecords. Results are compared bit by bit, since the
 * quicker ways may not change a rounding, the sign of a zero or a NaN. Apply is held to arithmetic
 * done one value at a time, and then serves as the measure for ReadRecords. Marks, which set or
 * clear the selection flag at one point in the list, are checked for their place among the steps.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZValueSteps.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QVector>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {
using Change = std::function<double(double)>;
// A step as the test makes it by hand: which values it reaches, and the arithmetic for one number.
// That arithmetic must keep the order of operations of the step it stands for, because another
// order can round differently.
struct StepCase
{
    ZValueSteps::Reach mReach;
    Change mChange;
};

// A number's bits, to tell NaNs apart in a message.
uint64_t Bits(double number)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    return bits;
}

// The narrower reach takes set values alone; the wider one takes text values too and leaves out
// only unset and imaginary ones.
bool InReach(ZValueSteps::Reach reach, const ZDataValue& value)
{
    const uint32_t state = value.GetState();
    return reach == ZValueSteps::SetValues
        ? state == ZDataValue::StateSet
        : state != ZDataValue::StateUnset && state != ZDataValue::StateImaginary;
}

// The steps made one value at a time, one after the other: what the block must give, bit for bit.
void ExpectStepwise(
    const QVector<ZDataValue>& values, const ZValueSteps& steps, const QVector<StepCase>& expected)
{
    QVector<ZDataValue> block = values;
    steps.Apply(block.data(), block.size());
    for (int i = 0; i < values.size(); ++i) {
        ZDataValue alone = values.at(i);
        // The reach is looked up again before each step, and a value out of reach passes that step
        // unchanged. With a scale for all numbers and then a shift by 10 for set ones, a set 100
        // becomes (100 - 273.15) * 1.8 + 32 = -279.67 and then -269.67, while a text 5 stops at
        // -450.67.
        for (const StepCase& step : expected) {
            if (InReach(step.mReach, alone))
                alone = ZDataValue(alone.GetAttribute(), step.mChange(alone.GetValue()));
        }
        const double a = alone.GetValue();
        const double b = block.at(i).GetValue();
        EXPECT_EQ(block.at(i).GetAttribute(), alone.GetAttribute()) << i;
        // Comparing with == would fail for two equal NaNs and would take -0 for 0, so the bytes
        // are compared.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << i << ": " << a << " and " << b;
    }
}
} // namespace

// Blocks of set values alone take the quick form; a block with other states, or a step that divides,
// takes the masked one. Both give what the steps give one by one, for every state and odd number.
TEST(ZValueStepsTest, ABlockStepsAsEachValueAlone)
{
    // These are the numbers where a shortcut in the arithmetic would show: -0, NaN, an infinity,
    // 0.1, which has no exact binary form, and the very large 1e300.
    const QVector<ZDataValue> setOnly { ZDataValue::MakeSet(100), ZDataValue::MakeSet(-0.0),
        ZDataValue::MakeSet(std::nan("")), ZDataValue::MakeSet(-INFINITY), ZDataValue::MakeSet(0.1),
        ZDataValue(ZDataValue::StateSet | ZData::AttributeExclusion | ZData::AttributeSelection, 1e300) };
    QVector<ZDataValue> mixed = setOnly;
    mixed << ZDataValue(ZDataValue::StateText, 5) << ZDataValue(ZDataValue::StateUnset, -0.0)
          << ZDataValue::MakeImaginary(3) << ZDataValue(4, 2.5);
    // More values than one stretch of the masked form, so that the stretches join up.
    QVector<ZDataValue> long_;
    for (int i = 0; i < 150; ++i)
        long_ << mixed.at(i % mixed.size());

    ZValueSteps scaleThenShift;
    ASSERT_TRUE(scaleThenShift.AddScale(ZValueSteps::NumberValues, 273.15, 1.8, 32));
    ASSERT_TRUE(scaleThenShift.AddShift(ZValueSteps::SetValues, 10));
    const QVector<StepCase> scaleThenShiftSteps {
        { ZValueSteps::NumberValues, [](double x) { return (x - 273.15) * 1.8 + 32; } },
        { ZValueSteps::SetValues, [](double x) { return x + 10; } },
    };
    ZValueSteps withRatio = scaleThenShift;
    ASSERT_TRUE(withRatio.AddRatio(ZValueSteps::NumberValues, 1.5, 3.0, 7.0, -2));
    QVector<StepCase> withRatioSteps = scaleThenShiftSteps;
    // The division comes before the multiplication. Folding 7.0 / 3.0 into one factor could round
    // differently and break the comparison of bits.
    withRatioSteps << StepCase { ZValueSteps::NumberValues,
        [](double x) { return (x - 1.5) / 3.0 * 7.0 - 2; } };

    for (const QVector<ZDataValue>& values : { setOnly, mixed, long_ }) {
        SCOPED_TRACE(values.size());
        ExpectStepwise(values, scaleThenShift, scaleThenShiftSteps);
        ExpectStepwise(values, withRatio, withRatioSteps);
    }
}

TEST(ZValueStepsTest, AFullListTakesNoMoreSteps)
{
    ZValueSteps steps;
    EXPECT_TRUE(steps.IsEmpty());
    for (int i = 0; i < ZValueSteps::MaxSteps; ++i)
        ASSERT_TRUE(steps.AddShift(ZValueSteps::SetValues, 1));
    EXPECT_FALSE(steps.AddShift(ZValueSteps::SetValues, 1));
    ZValueSteps one;
    one.AddShift(ZValueSteps::SetValues, 100);
    // Append takes a list whole or not at all: had the shift by 100 got in, the result below would
    // be 104.
    EXPECT_FALSE(steps.Append(one));
    // Refused steps left the list as it was: four shifts by 1.
    QVector<ZDataValue> block { ZDataValue::MakeSet(0) };
    steps.Apply(block.data(), block.size());
    EXPECT_EQ(block.at(0).GetValue(), 4.0);
    ZValueSteps none;
    EXPECT_TRUE(none.Append(one));
    EXPECT_FALSE(none.IsEmpty());
}

// Reading stored records with the steps gives, bit for bit, what reading them, shifting them and then
// stepping the block gives: for every state, with and without a shift (a shift of 0 keeps -0), for lists
// of every length and with a dividing step.
TEST(ZValueStepsTest, RecordsReadWithTheStepsAreTheRecordsReadThenStepped)
{
    QVector<ZDataValue> values { ZDataValue::MakeSet(100), ZDataValue::MakeSet(-0.0),
        ZDataValue::MakeSet(std::nan("")), ZDataValue::MakeSet(-INFINITY), ZDataValue::MakeSet(0.1),
        ZDataValue(ZDataValue::StateSet | ZData::AttributeExclusion | ZData::AttributeSelection, 1e300),
        ZDataValue(ZDataValue::StateText, 5), ZDataValue(ZDataValue::StateUnset, -0.0),
        ZDataValue::MakeImaginary(3), ZDataValue(4, 2.5) };
    QVector<unsigned char> records(values.size() * ZDataValue::StoredSize);
    for (int i = 0; i < values.size(); ++i)
        ZDataValue::WriteRecord(records.data() + i * ZDataValue::StoredSize, values.at(i));

    // The list at index n holds n steps, being the one before it plus one more: a scale for odd n,
    // a shift for even n, such as -20 for n = 2. List 0 stays empty, so reading without steps is
    // covered too.
    QVector<ZValueSteps> lists(1);
    for (int n = 1; n <= ZValueSteps::MaxSteps; ++n) {
        ZValueSteps steps = lists.last();
        if (n % 2)
            steps.AddScale(ZValueSteps::NumberValues, 273.15 * n, 1.8, 32);
        else
            steps.AddShift(ZValueSteps::SetValues, -10.0 * n);
        lists << steps;
    }
    ZValueSteps withRatio = lists.at(2);
    withRatio.AddRatio(ZValueSteps::NumberValues, 1.5, 3.0, 7.0, -2);
    lists << withRatio;

    for (const double shift : { 0.0, 2.5 }) {
        for (int l = 0; l < lists.size(); ++l) {
            SCOPED_TRACE(QStringLiteral("shift %1, list %2").arg(shift).arg(l).toStdString());
            QVector<ZDataValue> expected(values.size());
            for (int i = 0; i < values.size(); ++i) {
                ZDataValue::ReadRecord(records.constData() + i * ZDataValue::StoredSize, expected[i]);
                // Adding 0.0 would turn -0.0 into 0.0, so a shift of 0 must mean no addition at
                // all. The storage's shift reaches every record whatever its state, unset and
                // imaginary ones included, unlike the steps that follow it.
                if (shift != 0.0)
                    expected[i] = ZDataValue(expected[i].GetAttribute(), expected[i].GetValue() + shift);
            }
            lists.at(l).Apply(expected.data(), expected.size());
            QVector<ZDataValue> read(values.size());
            lists.at(l).ReadRecords(records.constData(), shift, read.data(), read.size());
            for (int i = 0; i < values.size(); ++i) {
                const double a = expected.at(i).GetValue();
                const double b = read.at(i).GetValue();
                EXPECT_EQ(read.at(i).GetAttribute(), expected.at(i).GetAttribute()) << i;
                EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << i << ": " << a << " and " << b;
            }
        }
    }
}

// Only finite constants and scales other than 0 keep every number a number.
TEST(ZValueStepsTest, StepsKeepNaNsOnlyWithFiniteConstantsAndScalesOtherThanZero)
{
    // Puts a plain shift in front, so the step under test is the second in its list and the answer
    // cannot rest on the first step alone.
    const auto make = [](const std::function<void(ZValueSteps&)>& add) {
        ZValueSteps steps;
        steps.AddShift(ZValueSteps::SetValues, 1);
        add(steps);
        return steps;
    };
    // An infinity times 0 is NaN, and so is an infinity plus the opposite one; with a divisor of 0
    // it is 0 / 0 that gives NaN. A NaN constant turns every number it meets into NaN. Finite
    // constants with scales other than 0 can overflow to an infinity, but not to a NaN.
    const struct
    {
        const char* mName;
        ZValueSteps mSteps;
        bool mKeeps;
    } cases[] = {
        { "none", ZValueSteps(), true },
        { "shift and scale", make([](ZValueSteps& s) { s.AddScale(ZValueSteps::SetValues, -3, 0.01, 5); }),
            true },
        { "ratio", make([](ZValueSteps& s) { s.AddRatio(ZValueSteps::NumberValues, 1, 3, 7, 2); }), true },
        { "scale by 0", make([](ZValueSteps& s) { s.AddScale(ZValueSteps::SetValues, 0, 0, 5); }), false },
        { "ratio over 0", make([](ZValueSteps& s) { s.AddRatio(ZValueSteps::SetValues, 0, 0, 1, 0); }),
            false },
        { "ratio times 0", make([](ZValueSteps& s) { s.AddRatio(ZValueSteps::SetValues, 0, 2, 0, 0); }),
            false },
        { "infinite shift", make([](ZValueSteps& s) { s.AddShift(ZValueSteps::SetValues, INFINITY); }),
            false },
        { "NaN offset", make([](ZValueSteps& s) { s.AddScale(ZValueSteps::SetValues, std::nan(""), 1, 0); }),
            false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mSteps.KeepsNaNs(), c.mKeeps) << c.mName;
}

// Marks in the list are made between the steps before them and those after: read with the records
// (steps that keep NaNs, and one that does not), applied to a block, and for a block that starts inside
// the first (From), each value takes the selection flag inside a stretch and loses it outside, where a
// value can carry it: as the steps, then the marks by hand, then the later steps give.
TEST(ZValueStepsTest, MarksGoBetweenTheStepsBeforeAndAfterThem)
{
    QVector<ZDataValue> values;
    for (int i = 0; i < 40; ++i) {
        // Eight kinds of rows repeat five times: 0 and 2 are plain set numbers, apart from the
        // infinities at rows 2, 18 and 34; 1 starts out selected, 3 is NaN, 4 is excluded and
        // selected, 5 unset yet selected, 6 imaginary and 7 a selected text.
        const int kind = i % 8;
        ZDataValue value = ZDataValue::MakeSet(0.25 * i - 3);
        if (kind == 1)
            value = ZDataValue(ZDataValue::StateSet | ZData::AttributeSelection, 2.0 * i);
        else if (kind == 2 && i % 16 == 2)
            value = ZDataValue::MakeSet(INFINITY);
        else if (kind == 3)
            value = ZDataValue::MakeSet(std::nan(""));
        else if (kind == 4)
            value
                = ZDataValue(ZDataValue::StateSet | ZData::AttributeExclusion | ZData::AttributeSelection, 1);
        else if (kind == 5)
            value = ZDataValue(ZDataValue::StateUnset | ZData::AttributeSelection, 0);
        else if (kind == 6)
            value = ZDataValue::MakeImaginary(3);
        else if (kind == 7)
            value = ZDataValue(ZDataValue::StateText | ZData::AttributeSelection, 5);
        values << value;
    }
    QVector<unsigned char> records(values.size() * ZDataValue::StoredSize);
    for (int i = 0; i < values.size(); ++i)
        ZDataValue::WriteRecord(records.data() + i * ZDataValue::StoredSize, values.at(i));
    // Both ends belong to a stretch, and the last one runs past row 39, the end of the block.
    const std::pair<int, int> stretches[] = { { 2, 9 }, { 20, 21 }, { 30, 45 } };

    // One scale before the marks; after them a shift, or a scale by 0 that turns an infinity into NaN.
    for (const bool keepsNaNs : { true, false }) {
        SCOPED_TRACE(keepsNaNs ? "steps keep NaNs" : "a step makes NaNs");
        ZValueSteps before;
        before.AddScale(ZValueSteps::NumberValues, 1.5, 100, 0);
        ZValueSteps after;
        // The scale by 0 gives 1 for a finite number and NaN for an infinity. Row 2 is infinite
        // and inside a stretch, so it is selected first and turns NaN afterwards; if the marks
        // came after this step, it would be passed over.
        if (keepsNaNs)
            after.AddShift(ZValueSteps::SetValues, 10);
        else
            after.AddScale(ZValueSteps::SetValues, 0, 0, 1);
        ZValueSteps marks;
        ASSERT_TRUE(marks.AddMarks(stretches, 3));
        ASSERT_TRUE(marks.Append(after));
        ZValueSteps list = before;
        ASSERT_TRUE(list.Append(marks));
        EXPECT_TRUE(list.HasMarks());
        // The steps alone would still fit, three of four, so it is the second list of marks that
        // is refused.
        EXPECT_FALSE(list.Append(marks)) << "a second list of marks";

        // Works out the result by hand for the rows from offset on. The stretches count from the
        // start of the full block, hence k + offset: the part from row 5 on meets the first
        // stretch, 2 to 9, at its own rows 0 to 4.
        const auto expectedFrom = [&](int offset) {
            QVector<ZDataValue> expected = values.mid(offset);
            before.Apply(expected.data(), expected.size());
            for (int k = 0; k < expected.size(); ++k) {
                const int position = k + offset;
                bool inside = false;
                for (const auto& stretch : stretches)
                    inside = inside || (position >= stretch.first && position <= stretch.second);
                const ZDataValue& v = expected.at(k);
                const uint32_t state = v.GetState();
                // Tested where the marks stand, after the earlier steps and before the later ones.
                // Rows that cannot carry a mark keep the flag they have: row 12, excluded and
                // selected, lies outside the stretches and stays selected, while row 1, a plain
                // selected number, loses the flag.
                const bool carries = state != ZDataValue::StateUnset && state != ZDataValue::StateImaginary
                    && !v.HasFlags(ZData::AttributeExclusion) && !std::isnan(v.GetValue());
                if (carries)
                    expected[k].SetAttribute(inside ? v.GetAttribute() | ZData::AttributeSelection
                                                    : v.GetAttribute() & ~ZData::AttributeSelection);
            }
            after.Apply(expected.data(), expected.size());
            return expected;
        };
        const auto expectSame = [](const QVector<ZDataValue>& got, const QVector<ZDataValue>& expected,
                                    const char* how) {
            ASSERT_EQ(got.size(), expected.size()) << how;
            for (int i = 0; i < got.size(); ++i) {
                const double a = expected.at(i).GetValue();
                const double b = got.at(i).GetValue();
                EXPECT_EQ(got.at(i).GetAttribute(), expected.at(i).GetAttribute()) << how << " " << i;
                EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << how << " " << i << ": " << a << " and " << b;
            }
        };

        QVector<ZDataValue> read(values.size());
        list.ReadRecords(records.constData(), 0.0, read.data(), read.size());
        expectSame(read, expectedFrom(0), "read");
        QVector<ZDataValue> applied = values;
        list.Apply(applied.data(), applied.size());
        expectSame(applied, expectedFrom(0), "applied");
        // A part of the block from position 5 on, read with the marks moved to it.
        QVector<ZDataValue> part(values.size() - 5);
        // From moves the marks and the caller moves the pointer into the records; both must move
        // by the same 5 rows.
        list.From(5).ReadRecords(
            records.constData() + 5 * ZDataValue::StoredSize, 0.0, part.data(), part.size());
        expectSame(part, expectedFrom(5), "part");
    }
}

// Runs of records that carry one attribute are read in a quicker way; reading them with the steps and
// marks must still give, bit for bit, what reading them, shifting them and stepping and marking the
// block gives: for blocks of every length and parity, attributes with and without flags, NaN rows and
// infinities, a record of another attribute at any place of a pair, marks whose edges fall on the
// block's edges, steps of every form (a shift, a scale from 0 or -0 or another offset, a ratio), steps
// that make NaNs, with and without the storage's shift, and from the block's start or one record on.
TEST(ZValueStepsTest, RunsOfOneAttributeReadAsTheirValuesStepAndMarkOneByOne)
{
    // A block is mCount records of one attribute with the numbers 0.37 * i - 5, in which mOthers
    // then replaces single rows, given by their index from 0.
    struct BlockCase
    {
        const char* mName;
        int mCount;
        uint32_t mAttribute;
        QVector<std::pair<int, ZDataValue>> mOthers;
    };
    const uint32_t set = ZDataValue::StateSet;
    // Arithmetic turns a signalling NaN into a quiet one, and the other NaN differs from a plain
    // one in its sign, so their bits can show a row that was handled differently.
    const double signalling = std::numeric_limits<double>::signaling_NaN();
    const double negativeNaN = -std::nan("7");
    // Pairs are rows 0 and 1, 2 and 3 and so on, so row 5 is the second of its pair and row 2 the
    // first; in a block of nine, row 8 has no partner. The selected blocks have flags that marks
    // must clear, the excluded one has flags that must stay.
    const BlockCase blocks[] = {
        { "one", 1, set, {} },
        { "two", 2, set, {} },
        { "three", 3, set, {} },
        { "five", 5, set, {} },
        { "long", 1001, set, {} },
        { "selected", 9, set | ZData::AttributeSelection, {} },
        { "excluded", 9, set | ZData::AttributeExclusion | ZData::AttributeSelection, {} },
        { "literal preview", 7, set | ZData::AttributeLiteralRow | ZData::AttributePreview, {} },
        { "unusable", 6, set | 0x10000000u | ZData::AttributeSelection, {} },
        { "NaN rows", 11, set,
            { { 0, ZDataValue::MakeSet(std::nan("")) }, { 5, ZDataValue::MakeSet(negativeNaN) },
                { 10, ZDataValue::MakeSet(signalling) } } },
        { "selected NaN rows", 10, set | ZData::AttributeSelection,
            { { 3, ZDataValue(set | ZData::AttributeSelection, std::nan("")) },
                { 9, ZDataValue(set | ZData::AttributeSelection, signalling) } } },
        { "infinities and -0", 8, set,
            { { 0, ZDataValue::MakeSet(-0.0) }, { 3, ZDataValue::MakeSet(INFINITY) },
                { 4, ZDataValue::MakeSet(-INFINITY) } } },
        { "other last", 9, set, { { 8, ZDataValue(set | ZData::AttributeSelection, 4.0) } } },
        { "other second of a pair", 8, set, { { 5, ZDataValue(ZDataValue::StateText, 6.0) } } },
        { "other first of a pair", 8, set, { { 2, ZDataValue(set | ZData::AttributeExclusion, 1.0) } } },
        { "unset inside", 12, set, { { 7, ZDataValue(ZDataValue::StateUnset, 0.0) } } },
        { "all NaN", 6, set,
            { { 0, ZDataValue::MakeSet(std::nan("")) }, { 1, ZDataValue::MakeSet(std::nan("")) },
                { 2, ZDataValue::MakeSet(std::nan("")) }, { 3, ZDataValue::MakeSet(std::nan("")) },
                { 4, ZDataValue::MakeSet(std::nan("")) }, { 5, ZDataValue::MakeSet(std::nan("")) } } },
    };

    using Adder = std::function<void(ZValueSteps&)>;
    // The builders return a function rather than a list, because the same step is added later
    // either before or behind the marks. Scales and ratios reach all number values, shifts only
    // set ones, so a text row in a block is scaled but not shifted.
    const auto scale = [](double a, double c, double d) -> Adder {
        return [=](ZValueSteps& s) { s.AddScale(ZValueSteps::NumberValues, a, c, d); };
    };
    const auto shiftBy
        = [](double d) -> Adder { return [=](ZValueSteps& s) { s.AddShift(ZValueSteps::SetValues, d); }; };
    const auto ratio = [](double a, double b, double c, double d) -> Adder {
        return [=](ZValueSteps& s) { s.AddRatio(ZValueSteps::NumberValues, a, b, c, d); };
    };
    // Zeros of both signs matter here. Subtracting 0 keeps -0, while -0 minus -0 is 0, so an
    // offset of -0 cannot simply be dropped. Likewise -0 * 1 + -0 stays -0, where adding 0 would
    // give 0. The last three lists can turn numbers into NaN.
    const struct
    {
        const char* mName;
        QVector<Adder> mSteps;
    } stepLists[] = {
        { "none", {} },
        { "shift", { shiftBy(10) } },
        { "scale from 0", { scale(0.0, 100, 0) } },
        { "scale from -0", { scale(-0.0, 100, 0) } },
        { "scale by 1 from 0 to -0", { scale(0.0, 1, -0.0) } },
        { "scale", { scale(273.15, 1.8, 32) } },
        { "ratio", { ratio(1.5, 3.0, 7.0, -2) } },
        { "ratio over 1", { ratio(0.0, 1.0, 1.0, 5) } },
        { "scale then shift", { scale(0.0, 100, 0), shiftBy(10) } },
        { "shift then ratio", { shiftBy(-3), ratio(1.5, 3.0, 7.0, -2) } },
        { "three", { shiftBy(1), scale(0.0, 100, 0), scale(273.15, 1.8, 32) } },
        { "four", { shiftBy(1), scale(0.0, 100, 0), ratio(2, 3.0, 7.0, -2), scale(273.15, 1.8, 32) } },
        { "scale by 0 (makes NaN of infinities)", { scale(0.0, 0.0, 1) } },
        { "infinite shift", { shiftBy(-INFINITY) } },
        { "NaN scale", { scale(0.0, std::nan(""), 1) } },
    };

    // Stretches include both ends and may reach past the block. An empty list of marks is not the
    // same as no marks: it takes the selection flag off every row that can carry it.
    const auto marksOf = [](int count) {
        using Stretches = QVector<std::pair<int, int>>;
        return QVector<std::pair<const char*, Stretches>> {
            { "whole block", { { 0, count - 1 } } },
            { "none selected", {} },
            { "beyond the block", { { count + 2, count + 5 } } },
            { "first row", { { 0, 0 } } },
            { "last row", { { count - 1, count - 1 } } },
            { "inner rows", { { 1, count - 2 } } },
            { "two stretches", { { 1, 2 }, { 5, count + 3 } } },
        };
    };

    for (const BlockCase& blockCase : blocks) {
        QVector<ZDataValue> values;
        for (int i = 0; i < blockCase.mCount; ++i)
            values << ZDataValue(blockCase.mAttribute, 0.37 * i - 5);
        for (const auto& other : blockCase.mOthers)
            values[other.first] = other.second;
        QVector<unsigned char> records(values.size() * ZDataValue::StoredSize);
        for (int i = 0; i < values.size(); ++i)
            ZDataValue::WriteRecord(records.data() + i * ZDataValue::StoredSize, values.at(i));

        for (const auto& stepsCase : stepLists) {
            // Without marks, and with each list of marks at each place among the steps.
            QVector<ZValueSteps> lists(1);
            for (const Adder& add : stepsCase.mSteps)
                add(lists[0]);
            for (const auto& marks : marksOf(blockCase.mCount)) {
                // Short blocks give backward stretches, such as 1 to 0 for the inner rows of two
                // records; such a list of marks is left out.
                if (std::any_of(marks.second.begin(), marks.second.end(),
                        [](const std::pair<int, int>& stretch) { return stretch.second < stretch.first; }))
                    continue;
                // The number of steps in front of the marks. For two steps it runs from 0 to 2:
                // marks first, between the steps, and last.
                for (int at = 0; at <= stepsCase.mSteps.size(); ++at) {
                    ZValueSteps before;
                    ZValueSteps after;
                    ASSERT_TRUE(after.AddMarks(marks.second.constData(), marks.second.size()));
                    for (int s = 0; s < stepsCase.mSteps.size(); ++s)
                        stepsCase.mSteps.at(s)(s < at ? before : after);
                    // The longest case has four steps, the full number, so this also shows that
                    // marks take no step's place.
                    ASSERT_TRUE(before.Append(after));
                    lists << before;
                }
            }
            // To find the list named in a failure: 0 has no marks. In blocks of three records or
            // more, with n steps, (l - 1) / (n + 1) is the index of the marks and (l - 1) % (n +
            // 1) their place. With two steps, list 8 gives 2 and 1: the marks beyond the block,
            // put after the first step.
            for (int l = 0; l < lists.size(); ++l) {
                for (const double shift : { 0.0, 2.5 }) {
                    // Starting one record on changes the parity of the count and swaps the places
                    // in a pair: row 5 becomes row 4, the first of its pair. A block of one record
                    // has nothing left then and is skipped.
                    for (const int offset : { 0, 1 }) {
                        if (offset >= blockCase.mCount)
                            continue;
                        const ZValueSteps steps = lists.at(l).From(offset);
                        const int count = blockCase.mCount - offset;
                        const unsigned char* from = records.constData() + offset * ZDataValue::StoredSize;
                        QVector<ZDataValue> expected(count);
                        for (int i = 0; i < count; ++i) {
                            ZDataValue::ReadRecord(from + i * ZDataValue::StoredSize, expected[i]);
                            if (shift != 0.0)
                                expected[i]
                                    = ZDataValue(expected[i].GetAttribute(), expected[i].GetValue() + shift);
                        }
                        // Apply is the measure here, so a mistake it shared with ReadRecords would
                        // not show; the tests above that step values by hand guard against that.
                        steps.Apply(expected.data(), count);
                        QVector<ZDataValue> read(count);
                        steps.ReadRecords(from, shift, read.data(), count);
                        for (int i = 0; i < count; ++i) {
                            const double a = expected.at(i).GetValue();
                            const double b = read.at(i).GetValue();
                            if (read.at(i).GetAttribute() == expected.at(i).GetAttribute()
                                && std::memcmp(&a, &b, sizeof a) == 0)
                                continue;
                            // Only the first differing row of a combination is reported, and the
                            // other combinations still run. Each std::hex needs its std::dec, as
                            // the stream would otherwise print the integers after it in
                            // hexadecimal.
                            ADD_FAILURE()
                                << blockCase.mName << ", " << stepsCase.mName << ", list " << l << ", shift "
                                << shift << ", offset " << offset << ": row " << i << " reads "
                                << read.at(i).GetAttribute() << " " << b << " (" << std::hex << Bits(b)
                                << std::dec << ") for " << expected.at(i).GetAttribute() << " " << a << " ("
                                << std::hex << Bits(a) << std::dec << ")";
                            break;
                        }
                    }
                }
            }
        }
    }
}
