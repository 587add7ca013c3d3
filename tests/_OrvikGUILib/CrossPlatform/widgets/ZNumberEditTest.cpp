/*
 * Checks how a line edit for numbers chooses a validator for its kind, keeps its value within a
 * range, and writes and reads numbers in the program's language. Kind, range and validator depend
 * on each other: integer bounds can change the kind, and calls with the wrong number type for the
 * kind are refused. Many cases are tables whose rows run through the same calls, with the text set
 * anew for each row. The language of the numbers is shared by the whole program, so the fixture
 * sets it around each test.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDoubleValidator.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include <QIntValidator>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class NumberEditTest : public ::testing::Test
{
protected:
    void SetUp() override { UseEnglishNumberTexts(); }
    // Set again afterwards because a test may switch the language, and a decimal comma would
    // otherwise reach the tests that follow.
    void TearDown() override { UseEnglishNumberTexts(); }
};

// Asks the edit's validator about a text without putting it into the edit. validate takes text and
// position by reference and may change them, hence the local copies. The edit must have a
// validator, as the pointer is used unchecked.
QValidator::State Judge(const ZNumberEdit& edit, const QString& text)
{
    QString input = text;
    int position = 0;
    return edit.validator()->validate(input, position);
}

TEST_F(NumberEditTest, AFreshEditHoldsAnUnfinishedZeroOfThePositiveIntegers)
{
    ZNumberEdit edit;
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.GetKind(), ZNumberEdit::PositiveIntegerKind);
    EXPECT_EQ(edit.GetPlaces(), 6);
    EXPECT_FALSE(edit.mClampToRange);
    // The positive integers start at 1, so 0 is unfinished rather than wrong. The fresh edit
    // therefore shows "0" and yet has no acceptable input.
    EXPECT_EQ(Judge(edit, QStringLiteral("0")), QValidator::Intermediate);
    EXPECT_EQ(Judge(edit, QStringLiteral("7")), QValidator::Acceptable);
    EXPECT_FALSE(edit.hasAcceptableInput());
}

TEST_F(NumberEditTest, KindsChooseTheirValidator)
{
    const struct
    {
        int mKind;
        const char* mNegative;
        QValidator::State mNegativeState;
        bool mReal;
    } cases[] = {
        { ZNumberEdit::PositiveIntegerKind, "-3", QValidator::Invalid, false },
        { ZNumberEdit::NonNegativeIntegerKind, "-3", QValidator::Invalid, false },
        { ZNumberEdit::IntegerKind, "-3", QValidator::Acceptable, false },
        { ZNumberEdit::RealKind, "-3.5", QValidator::Acceptable, true },
        { ZNumberEdit::ScientificRealKind, "-3.5E2", QValidator::Acceptable, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mKind);
        ZNumberEdit edit(c.mKind, 2.5, nullptr);
        EXPECT_EQ(edit.GetKind(), c.mKind);
        EXPECT_EQ(edit.text(), "2.5") << "the first value is written as a real for every kind";
        EXPECT_EQ(Judge(edit, QString::fromLatin1(c.mNegative)), c.mNegativeState);
        // The cast gives null for the integer kinds, so it also tells which family of validator
        // was chosen.
        const auto* real = qobject_cast<const ZDoubleValidator*>(edit.validator());
        EXPECT_EQ(real != nullptr, c.mReal);
        if (real)
            EXPECT_EQ(real->notation(),
                c.mKind == ZNumberEdit::RealKind ? QDoubleValidator::StandardNotation
                                                 : QDoubleValidator::ScientificNotation);
        // This counts the validators the edit still owns; a replaced one left behind as a child
        // would make it two.
        EXPECT_EQ(edit.findChildren<QValidator*>().size(), 1) << "a new validator replaces the old one";
    }
}

TEST_F(NumberEditTest, IntegerRangesAdjustTheKindAndPullTheValueIn)
{
    const struct
    {
        int mBottom;
        int mTop;
        // A range is taken only if its top lies above its bottom, so both 3..3 and 5..2 are
        // refused.
        bool mTaken;
        // The kind follows the bottom: -5 gives all integers, 0 the non-negative and 1 the
        // positive ones. A refused range leaves the kind as it was.
        int mKind;
    } cases[] = {
        { -5, 5, true, ZNumberEdit::IntegerKind },
        { 0, 10, true, ZNumberEdit::NonNegativeIntegerKind },
        { 1, 10, true, ZNumberEdit::PositiveIntegerKind },
        { 3, 3, false, ZNumberEdit::PositiveIntegerKind },
        { 5, 2, false, ZNumberEdit::PositiveIntegerKind },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mBottom << ".." << c.mTop);
        ZNumberEdit edit;
        // 4 lies inside all three accepted ranges, so no row has to move the value.
        edit.setText(QStringLiteral("4"));
        EXPECT_EQ(edit.SetRange(c.mBottom, c.mTop), c.mTaken);
        EXPECT_EQ(edit.GetKind(), c.mKind);
        int bottom = 0;
        int top = 0;
        ASSERT_TRUE(edit.GetIntRange(bottom, top));
        // After a refusal the bottom is still 1, that of a fresh edit.
        EXPECT_EQ(bottom, c.mTaken ? c.mBottom : 1);
    }

    // Pulled in even with clamping off.
    ZNumberEdit edit;
    edit.setText(QStringLiteral("20"));
    // The value goes to the nearer bound: 20 drops to 10 here, and 10 then rises to 12 for the
    // range 12..30.
    ASSERT_TRUE(edit.SetRange(1, 10));
    EXPECT_EQ(edit.text(), "10");
    ASSERT_TRUE(edit.SetRange(12, 30));
    EXPECT_EQ(edit.text(), "12");
    // The type of the literals picks the overload: 0.0 and 1.0 call the one for doubles, which an
    // integer kind refuses.
    EXPECT_FALSE(edit.SetRange(0.0, 1.0)) << "a real range for an integer edit";
}

TEST_F(NumberEditTest, RealValuesOutsideTheRangeAreRefusedOrClamped)
{
    ZNumberEdit edit(ZNumberEdit::RealKind, 5, nullptr);
    ASSERT_TRUE(edit.SetRange(0.0, 10.0));
    EXPECT_FALSE(edit.SetRange(0, 10)) << "an integer range for a real edit";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        bool mClamp;
        double mValue;
        // Tells whether the value was taken unchanged. A clamped real returns false although the
        // text does change, so false does not mean that nothing happened.
        bool mTaken;
        // Without clamping a refused value leaves the 5 in place. With it, 12 shows the top and -1
        // the bottom, and NaN, which is neither above nor below any bound, ends at the top.
        const char* mShown;
    } cases[] = {
        { false, 7.25, true, "7.25" },
        { false, 12.0, false, "5" },
        { false, nan, false, "5" },
        { true, 12.0, false, "10" },
        { true, -1.0, false, "0" },
        { true, nan, false, "10" },
        { true, infinity, false, "10" },
        { true, -infinity, false, "0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mClamp << ' ' << c.mValue);
        // Each row starts from 5 again, a text that no clamped row produces, so a value left alone
        // can be told from one moved to a bound.
        edit.setText(QStringLiteral("5"));
        edit.mClampToRange = c.mClamp;
        EXPECT_EQ(edit.SetValue(c.mValue), c.mTaken);
        EXPECT_EQ(edit.text(), c.mShown);
    }

    // A new range pulls the shown value in whatever the switch.
    edit.mClampToRange = false;
    edit.setText(QStringLiteral("9"));
    ASSERT_TRUE(edit.SetRange(0.0, 2.5));
    EXPECT_EQ(edit.text(), "2.5");
    // An empty range and one with a NaN bound are refused, and the bounds read below are still 0
    // and 2.5.
    EXPECT_FALSE(edit.SetRange(3.0, 3.0));
    EXPECT_FALSE(edit.SetRange(nan, 3.0));
    double bottom = 0.0;
    double top = 0.0;
    ASSERT_TRUE(edit.GetDoubleRange(bottom, top));
    EXPECT_EQ(bottom, 0.0);
    EXPECT_EQ(top, 2.5);

    // With a formatter, its own text.
    ZNumberFormatter threeDecimals(0.0, ZNumberFormatter::FixedDecimalsMode, 3);
    EXPECT_TRUE(edit.SetValue(1.5, threeDecimals));
    EXPECT_EQ(edit.text(), "1.500");
    edit.mClampToRange = true;
    // The bound goes through the formatter as well: 7 is clamped to 2.5 and written with three
    // decimals as "2.500".
    EXPECT_FALSE(edit.SetValue(7.0, threeDecimals));
    EXPECT_EQ(edit.text(), "2.500");
}

TEST_F(NumberEditTest, IntegerValuesClampToTheNearerBoundAndSayTheyWereTaken)
{
    ZNumberEdit edit(ZNumberEdit::NonNegativeIntegerKind, 0, nullptr);
    ASSERT_TRUE(edit.SetRange(0, 10));
    EXPECT_TRUE(edit.SetValue(7));
    EXPECT_EQ(edit.text(), "7");
    EXPECT_FALSE(edit.SetValue(12));
    EXPECT_EQ(edit.text(), "7");
    edit.mClampToRange = true;
    // Unlike the real overload, the integer one returns true for a clamped value: 12 becomes 10
    // and counts as taken. Callers cannot read the two results alike.
    EXPECT_TRUE(edit.SetValue(12));
    EXPECT_EQ(edit.text(), "10");
    EXPECT_FALSE(edit.SetValue(2.5)) << "a real value for an integer edit";
}

// An exponent typed with a small letter is taken as with a capital one, and read as the same value.
TEST_F(NumberEditTest, ALowercaseExponentIsTypedAndRead)
{
    for (const char* typed : { "1.5e3", "1.5E3" }) {
        SCOPED_TRACE(typed);
        ZNumberEdit edit(ZNumberEdit::ScientificRealKind, 0, nullptr);
        // The constructor has already written a first value, and without this the typed keys would
        // be added to it.
        edit.clear();
        // Keys pass through the validator one by one, whereas setText would go around it.
        // Unfinished texts such as "1.5e" must therefore be let through on the way to "1.5e3".
        QTest::keyClicks(&edit, QString::fromLatin1(typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(typed));
        EXPECT_TRUE(edit.hasAcceptableInput());
        EXPECT_DOUBLE_EQ(edit.GetLineEditValue(), 1500.0);
    }
}

TEST_F(NumberEditTest, NumbersAreWrittenWithoutTrailingZerosInTheProgramsForm)
{
    const struct
    {
        // The comma language comes last on purpose or not, but the checks after the loop rely on
        // it: they expect "1,23456".
        const char* mLanguage;
        double mValue;
        // The most decimals to write, not a fixed count. -2 acts like 0, so 7.9 becomes "8", and
        // 40 still gives "0.1" instead of the long tail of digits that the binary value of 0.1
        // has.
        int mPlaces;
        // Large and small values are written out without an exponent, and -0.125 at two places is
        // rounded away from zero to "-0.13".
        const char* mText;
    } cases[] = {
        { "enu", 2.5, 6, "2.5" },
        { "enu", 3, 6, "3" },
        { "enu", -0.125, 2, "-0.13" },
        { "enu", 1.23456789, 3, "1.235" },
        { "enu", 0.1, 40, "0.1" },
        { "enu", 7.9, -2, "8" },
        { "enu", 1.5e7, 6, "15000000" },
        { "enu", 0.00005, 8, "0.00005" },
        { "dex", 2.5, 6, "2,5" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mLanguage << ' ' << c.mValue << ' ' << c.mPlaces);
        UseProgramLanguage(QString::fromLatin1(c.mLanguage));
        EXPECT_EQ(ZNumberEdit::FormatNumber(c.mValue, c.mPlaces), QString::fromUtf8(c.mText));
    }

    // Places apply from the next value on.
    ZNumberEdit edit(ZNumberEdit::RealKind, 1.23456, nullptr);
    EXPECT_EQ(edit.text(), "1,23456");
    edit.SetPlaces(2);
    EXPECT_EQ(edit.text(), "1,23456");
    ASSERT_TRUE(edit.SetValue(1.23456));
    EXPECT_EQ(edit.text(), "1,23");
    // The value is read back from the text, comma included, so the digits that were rounded off
    // are gone: 1.23456 comes back as 1.23.
    EXPECT_DOUBLE_EQ(edit.GetLineEditValue(), 1.23);
}

TEST_F(NumberEditTest, TheIntegerValueIsTruncatedAndKeptWithinTheIntegers)
{
    const struct
    {
        const char* mText;
        // The fraction is cut toward zero, so -2.7 gives -2 where rounding down would give -3.
        // 1E20 does not fit an int and ends at the limit; a plain cast of it would be undefined.
        // An empty text counts as 0.
        int mValue;
    } cases[] = {
        { "-2.7", -2 },
        { "2.7", 2 },
        { "1E20", std::numeric_limits<int>::max() },
        { "-1E20", std::numeric_limits<int>::min() },
        { "", 0 },
    };
    ZNumberEdit edit(ZNumberEdit::RealKind, 0, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mText);
        edit.setText(QString::fromLatin1(c.mText));
        EXPECT_EQ(edit.GetIntValue(), c.mValue);
    }
}

TEST_F(NumberEditTest, AnUnknownKindKeepsTheValidatorAndTheRangeOperationsRefuseIt)
{
    ZNumberEdit edit(ZNumberEdit::RealKind, 1, nullptr);
    ASSERT_TRUE(edit.SetRange(0.0, 5.0));
    // The number is stored although it matches no kind, while the validator and its top of 5 stay.
    // Range and value calls of both number types are then refused, as the edit counts as neither
    // real nor integer.
    edit.SetKind(7);
    EXPECT_EQ(edit.GetKind(), 7);
    const auto* kept = qobject_cast<const ZDoubleValidator*>(edit.validator());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->top(), 5.0);
    double bottom = 0.0;
    double top = 0.0;
    int intBottom = 0;
    int intTop = 0;
    EXPECT_FALSE(edit.GetDoubleRange(bottom, top));
    EXPECT_FALSE(edit.GetIntRange(intBottom, intTop));
    EXPECT_FALSE(edit.SetRange(0.0, 2.0));
    EXPECT_FALSE(edit.SetRange(0, 2));
    EXPECT_FALSE(edit.SetValue(1.0));
    EXPECT_FALSE(edit.SetValue(1));
    EXPECT_EQ(edit.text(), "1");
}

TEST_F(NumberEditTest, NewDecimalsKeepTheRangeNotationAndTheOwnersChoices)
{
    ZNumberEdit edit(ZNumberEdit::ScientificRealKind, 1, nullptr);
    ASSERT_TRUE(edit.SetRange(-2.0, 8.0));
    // validator() returns a const pointer, and the cast is needed to set the two flags on the
    // validator itself, as an owner would.
    auto* first = qobject_cast<ZDoubleValidator*>(const_cast<QValidator*>(edit.validator()));
    ASSERT_NE(first, nullptr);
    first->mAllowExponent = false;
    first->mSingleIntegerDigit = true;
    edit.SetDecimals(2);
    // Asked for afresh instead of read through first, which would dangle if the edit had replaced
    // its validator.
    const auto* second = qobject_cast<const ZDoubleValidator*>(edit.validator());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->decimals(), 2);
    EXPECT_EQ(second->bottom(), -2.0);
    EXPECT_EQ(second->top(), 8.0);
    EXPECT_EQ(second->notation(), QDoubleValidator::ScientificNotation);
    EXPECT_FALSE(second->mAllowExponent);
    EXPECT_TRUE(second->mSingleIntegerDigit);
    ASSERT_TRUE(edit.SetRange(0.0, 9.0));
    EXPECT_FALSE(qobject_cast<const ZDoubleValidator*>(edit.validator())->mAllowExponent);

    ZNumberEdit integers;
    integers.SetDecimals(2);
    // Decimals mean nothing for integers, so the call must not swap in a validator for reals.
    EXPECT_NE(qobject_cast<const QIntValidator*>(integers.validator()), nullptr);
}

} // namespace
