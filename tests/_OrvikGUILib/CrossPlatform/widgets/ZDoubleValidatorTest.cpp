#include "_OrvikGUILib/CrossPlatform/widgets/ZDoubleValidator.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double Unbounded = std::numeric_limits<double>::infinity();

// Each test speaks the program's English unless it chooses another language; the layout direction goes
// back to left-to-right.
class DoubleValidatorTest : public ::testing::Test
{
protected:
    void SetUp() override { UseEnglishNumberTexts(); }
    void TearDown() override
    {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        UseEnglishNumberTexts();
    }
};

struct ValidatorCase
{
    const char* mLanguage;
    double mBottom;
    double mTop;
    int mDecimals;
    bool mSingleIntegerDigit;
    bool mAllowExponent;
    const char* mInput;
    QValidator::State mExpected;
};

QValidator::State Validate(const ValidatorCase& c)
{
    ZDoubleValidator validator(c.mBottom, c.mTop, c.mDecimals);
    validator.mSingleIntegerDigit = c.mSingleIntegerDigit;
    validator.mAllowExponent = c.mAllowExponent;
    QString input = QString::fromUtf8(c.mInput);
    int position = input.size();
    return validator.validate(input, position);
}

TEST_F(DoubleValidatorTest, TypedNumbersAreJudgedByRangeDecimalsAndTheLanguagesTokens)
{
    const auto I = QValidator::Invalid;
    const auto M = QValidator::Intermediate;
    const auto A = QValidator::Acceptable;
    const ValidatorCase cases[] = {
        // A range of 0 to 100.
        { "enu", 0, 100, 32, false, true, "-", I },
        { "enu", 0, 100, 32, false, true, "1E", M },
        { "enu", 0, 100, 32, false, true, "1E5", I },
        { "enu", 0, 100, 32, false, true, "50", A },
        { "enu", 0, 100, 32, false, true, "1E-2", A },
        { "enu", 0, 100, 32, false, true, "1E+", M },
        { "enu", 0, 100, 32, false, true, "", M },
        { "enu", 0, 100, 32, false, true, "abc", I },
        { "enu", 0, 100, 32, false, true, "5-", I },
        { "enu", 0, 100, 32, false, true, "+-5", I },
        { "enu", 0, 100, 32, false, true, "1E2E1", I },
        // The marker letter in either case.
        { "enu", 0, 100, 32, false, true, "1.5e1", A },
        { "enu", 0, 100, 32, false, true, "1e", M },
        { "enu", 0, 100, 32, false, true, "1e-2", A },
        { "enu", 0, 100, 32, false, true, "1e5", I },
        { "enu", 0, 100, 32, false, true, "1e2E1", I },
        { "dex", 0, 100, 32, false, true, "1,5e1", A },
        // Unfinished power-of-ten forms count as the marker; whole ones read as the exponent.
        { "enu", 0, 100, 32, false, true, "1×", M },
        { "enu", 0, 100, 32, false, true, "5×10^1", A },
        { "enu", 0, 100, 32, false, true, "5·10^", M },
        { "enu", 0, 100, 32, false, true, "5·10^3", I },
        // Digits of any script.
        { "enu", 0, 100, 32, false, true, "٥٠", A },
        // The language's decimal point only.
        { "dex", 0, 100, 32, false, true, "5,5", A },
        { "dex", 0, 100, 32, false, true, "5.5", I },
        { "enu", 0, 100, 32, false, true, "5,5", I },
        // A small bottom is reached through zero.
        { "enu", 0.001, 100, 32, false, true, "0", M },
        { "enu", 0.001, 100, 32, false, true, "0.0", M },
        { "enu", 0.001, 100, 32, false, true, "0.0005", I },
        { "enu", 2, 100, 32, false, true, "0", I },
        // Decimals count before the exponent only.
        { "enu", 0, 100, 3, false, true, "1.234", A },
        { "enu", 0, 100, 3, false, true, "1.2345", I },
        { "enu", 0, 100, 3, false, true, "1.234E-12", A },
        { "enu", 0, 100, 0, false, true, "1.", A },
        { "enu", 0, 100, 0, false, true, "1.5", I },
        // One integer digit.
        { "enu", 0, 100, 32, true, true, "4.7", A },
        { "enu", 0, 100, 32, true, true, "47", A },
        { "enu", 0, 100, 32, true, true, "47.5", I },
        // The exponent can be turned off.
        { "enu", 0, 100, 32, false, false, "1E1", I },
        // Signs against the range.
        { "enu", -10, -1, 32, false, true, "+5", I },
        { "enu", -10, -1, 32, false, true, "-5", A },
        { "enu", -10, 10, 32, false, true, "+5", A },
        // Overflowing and vanishing exponents are refused, not read as the largest double, infinity or 0.
        { "enu", -Unbounded, Unbounded, 32, false, true, "1E999", I },
        { "enu", -Unbounded, Unbounded, 32, false, true, "-1E400", I },
        { "enu", -Unbounded, Unbounded, 32, false, true, "1E-999", I },
        { "enu", -Unbounded, Unbounded, 32, false, true, "0.001E309", A },
        // A point inside the exponent would be read as more exponent digits.
        { "enu", -Unbounded, Unbounded, 32, false, true, "1E5.5", I },
        // Signs, points and markers without a digit are no number yet, never 0.
        { "enu", -10, 10, 32, false, true, "-", M },
        { "enu", -10, 10, 32, false, true, ".", M },
        { "enu", -10, 10, 32, false, true, "E5", M },
        { "enu", 1, 10, 32, false, true, ".", M },
    };
    for (const ValidatorCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mLanguage << " [" << c.mBottom << ", " << c.mTop << "] "
                                        << c.mDecimals << " \"" << c.mInput << '"');
        UseProgramLanguage(QString::fromLatin1(c.mLanguage));
        EXPECT_EQ(Validate(c), c.mExpected);
    }
}

TEST_F(DoubleValidatorTest, NativeDigitsInARightToLeftLayoutTakeTheirSignAtTheEnd)
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const ValidatorCase cases[] = {
        { "enu", -10, 10, 32, false, true, "٥-", QValidator::Acceptable },
        { "enu", -10, 10, 32, false, true, "-٥", QValidator::Invalid },
        { "enu", 0, 10, 32, false, true, "٥-", QValidator::Invalid },
        // Western digits keep the sign in front.
        { "enu", -10, 10, 32, false, true, "-5", QValidator::Acceptable },
        { "enu", -10, 10, 32, false, true, "5-", QValidator::Invalid },
    };
    for (const ValidatorCase& c : cases) {
        SCOPED_TRACE(c.mInput);
        EXPECT_EQ(Validate(c), c.mExpected);
    }
}

TEST_F(DoubleValidatorTest, FixupPullsANumberToTheNearerEndInTheLanguagesOwnForm)
{
    const struct
    {
        const char* mLanguage;
        double mBottom;
        double mTop;
        const char* mInput;
        const char* mFixed;
    } cases[] = {
        { "enu", 0, 100, "150", "100" },
        { "enu", 0, 100, "-3", "0" },
        { "enu", 0, 100, "2E3", "100" },
        { "enu", 0.5, 100, ".", "0.5" },
        { "enu", 0, 100, "abc", "abc" },
        { "enu", 0, 100, "-", "-" },
        { "dex", 0, 100, "150,5", "100" },
        { "dex", 0.5, 2.5, "3", "2,5" },
        { "dex", 0.5, 2.5, ",", "0,5" },
        // An open end gives nothing to pull to.
        { "enu", 0, Unbounded, "-3", "0" },
        { "enu", 0, Unbounded, "1E999", "1E999" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.mLanguage << " [" << c.mBottom << ", " << c.mTop << "] \"" << c.mInput << '"');
        UseProgramLanguage(QString::fromLatin1(c.mLanguage));
        const ZDoubleValidator validator(c.mBottom, c.mTop, 32);
        QString text = QString::fromUtf8(c.mInput);
        validator.fixup(text);
        EXPECT_EQ(text, QString::fromUtf8(c.mFixed));
        // What fixup writes, the validator takes.
        if (text != QString::fromUtf8(c.mInput)) {
            int position = 0;
            EXPECT_EQ(validator.validate(text, position), QValidator::Acceptable);
        }
    }
}

} // namespace
