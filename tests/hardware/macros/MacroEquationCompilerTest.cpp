// The macro-equation language from text to a bound tree: scanning, the minus folded into literals,
// precedence, groups and calls, the assignment prefix, the failures with their log lines, the limits on
// what a device's datasheet may ask, and binding the input references to the sensor's macros.
#include "tests/hardware/macros/MacroKindFixtures.h"
#include "tests/support/LogCapture.h"

#include "hardware/macros/MacroEquationParser.h"
#include "hardware/macros/OrvikMacroCalc.h"
#include "hardware/macros/OrvikMacroOpInput.h"
#include "hardware/macros/OrvikMacroOperation.h"

#include <cmath>
#include <limits>

namespace {

// The value of an equation without inputs.
std::optional<double> ConstantValue(const QString& equation)
{
    // Compiling and binding must both succeed before the tree can be evaluated. A failure at any
    // of the three stages comes back as nullopt, so a caller can't tell from the result which one
    // failed.
    OrvikMacroCalc calc;
    if (!calc.Compile(equation) || !calc.BindInputs())
        return std::nullopt;
    double time = 7.0;
    double value = 0.0;
    if (!calc.Evaluate(time, value))
        return std::nullopt;
    return value;
}

// The equation becomes an XML attribute value, so characters such as a quote, an ampersand or an
// angle bracket must be escaped or the datasheet would not parse.
QString EquationEntry(int id, const QString& equation)
{
    return QStringLiteral("<Measurement ID=\"%1\" Equation=\"%2\"/>").arg(id).arg(equation.toHtmlEscaped());
}

} // namespace

// A minus joins the number after it when it follows an operator, so "2*-3" ends in "-3", but
// stands alone after an operand, a closing parenthesis or the "=" of an assignment. An exponent's
// sign stays inside "0.5e-3", while ".5e-3", which starts with a point, splits into three tokens.
// A space separates tokens and a tab does not.
TEST(MacroEquationCompilerTest, ScanningSplitsAtDelimitersAndKeepsExponentSigns)
{
    struct Case
    {
        const char* mText;
        QStringList mTokens;
    };
    const Case cases[] = {
        { "0.5e-3", { "0.5e-3" } },
        { ".5e-3", { ".5e", "-", "3" } },
        { "2*-3", { "2", "*", "-3" } },
        { "2--3", { "2", "-", "-3" } },
        { "[1]-3", { "[1]", "-", "3" } },
        { "(1)-3", { "(", "1", ")", "-", "3" } },
        { "1e5-3", { "1e5", "-", "3" } },
        { "2[0]x", { "2", "[0]x" } },
        { "a\tb ; c", { "a\tb", ";", "c" } },
        { "v = -2*[1]", { "v", "=", "-", "2", "*", "[1]" } },
    };
    for (const Case& c : cases) {
        MacroEquationParser parser;
        // The result of Parse is not checked, because some of these texts scan but form no tree,
        // such as "v = -2*[1]". The tokens can be compared either way.
        parser.Parse(QString::fromLatin1(c.mText));
        EXPECT_EQ(parser.GetTokenTexts(), c.mTokens) << c.mText;
    }
}

// Operators of equal rank group from the right: 8-4-2 is 8-(4-2) = 6, 16/4/2 is 16/(4/2) = 8 and
// 2^3^2 is 2^9 = 512. Since ".5e-3" scans as ".5e" minus 3 and gives -3, the first part counts as
// 0. A missing closing parenthesis is tolerated around a plain group, an extra one ends the
// reading, so "2)+1" is 2, and of "1, 2" the last value remains.
TEST(MacroEquationCompilerTest, OperatorsGroupByPrecedenceAndEqualOnesFromTheRight)
{
    struct Case
    {
        const char* mText;
        double mValue;
    };
    const Case cases[] = {
        { "8-4-2", 6 },
        { "2^3^2", 512 },
        { "2*3+4", 10 },
        { "2+3*4", 14 },
        { "(2+3)*4", 20 },
        { "16/4/2", 8 },
        { "2*-3", -6 },
        { "2--3", 5 },
        { "1.5e-3*4", 0.006 },
        { ".5e-3", -3 },
        { "7%4", 3 },
        { "-7%4", -3 },
        { "SQRT(16)", 4 },
        { "Atan2(1, 1)*4", 3.14159265358979 },
        { "v = 2*3", 6 },
        { "1, 2", 2 },
        { "(1+2", 3 },
        { "2)+1", 2 },
        { "log(1000) + ln(1)", 3 },
    };
    for (const Case& c : cases) {
        const std::optional<double> value = ConstantValue(QString::fromLatin1(c.mText));
        // An assertion that ends the test, because the next line dereferences the optional.
        ASSERT_TRUE(value.has_value()) << c.mText;
        EXPECT_NEAR(*value, c.mValue, 1e-12) << c.mText;
    }
    MacroEquationParser parser;
    // The name before "=" is kept apart from the tree; "v = 2*3" above still evaluates to 6.
    ASSERT_TRUE(parser.Parse(QStringLiteral("v = [1]*2")));
    EXPECT_EQ(parser.GetAssignedName(), QStringLiteral("v"));
    // Division by zero and the root of a negative number count as values, infinity and NaN, and
    // not as a failed evaluation.
    EXPECT_TRUE(std::isinf(*ConstantValue(QStringLiteral("1/0"))));
    EXPECT_TRUE(std::isnan(*ConstantValue(QStringLiteral("sqrt(-1)"))));
}

// A minus in front of a reference, a group or the number after "=" is not folded into a literal,
// so it remains an operator without a left operand and the tree fails. Function names are logged
// in the case they were written in, as with 'ATAN2'.
TEST(MacroEquationCompilerTest, TextsThatDoNotFormATreeFailWithTheirLogLines)
{
    struct Case
    {
        const char* mText;
        QStringList mLog;
    };
    const Case cases[] = {
        { "-[0]", { "Failed to build tree from infix" } },
        { "v = -2*[1]", { "Failed to build tree from infix" } },
        { "-(1+2)", { "Failed to build tree from infix" } },
        { "x+1", { "Variable 'x' does not start with '['" } },
        { "frobnicate([0])", { "Unrecognized operator/function 'frobnicate'" } },
        { "2 ! 3", { "Unrecognized operator/function '!'" } },
        { "()", { "Failed to build tree from infix", "Failed to build tree:1", "Failed to build tree" } },
        { "max(1,)",
            { "Failed to build tree from infix", "Failed to build tree:1", "Failed to build tree" } },
        { "1 2", { "Failed to build tree from infix", "Failed to build tree:2" } },
        { "", { "Failed to build tree:2" } },
        // A call with fewer arguments than the operation reads, or without its closing parenthesis.
        { "limit([0], 1)", { "Function 'limit' needs 3 arguments, 2 given" } },
        { "sqrt(4", { "Function 'sqrt' needs 1 arguments, 0 given" } },
        { "ATAN2(1)", { "Function 'ATAN2' needs 2 arguments, 1 given" } },
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a line logged by an earlier text can't satisfy a later
        // one.
        LogCapture log;
        OrvikMacroCalc calc;
        EXPECT_EQ(calc.Compile(QString::fromLatin1(c.mText)), nullptr) << c.mText;
        EXPECT_EQ(calc.GetRoot(), nullptr);
        // Holds also for texts that name an input, such as "limit([0], 1)": a failed compile
        // leaves no reference behind.
        EXPECT_TRUE(calc.GetInputs().empty());
        for (const QString& line : c.mLog)
            EXPECT_TRUE(log.Contains(line)) << c.mText << ": " << line.toStdString();
    }
}

TEST(MacroEquationCompilerTest, TextsLongerOrDeeperThanADatasheetMayHoldAreRefused)
{
    // The limit lies between the two texts: 63 nested parentheses compile and 64 are refused.
    const QString deep = QString(64, QLatin1Char('(')) + QStringLiteral("1") + QString(64, QLatin1Char(')'));
    const QString deepest
        = QString(63, QLatin1Char('(')) + QStringLiteral("1") + QString(63, QLatin1Char(')'));
    QString longest = QStringLiteral("1");
    // The text grows two characters at a time from one, so its length stays odd. Under a limit of
    // 4096 it stops at 4095 characters, and one more "+1" makes 4097.
    while (longest.size() + 2 <= MacroEquationParser::MaxLength)
        longest += QStringLiteral("+1");
    LogCapture log;
    EXPECT_EQ(ConstantValue(deepest), 1.0);
    EXPECT_FALSE(ConstantValue(deep).has_value());
    EXPECT_TRUE(log.Contains(QStringLiteral("nests more than 64 groups")));
    // The sum equals the number of ones in the text: (4095 + 1) / 2 = 2048.
    EXPECT_EQ(ConstantValue(longest), (longest.size() + 1) / 2);
    EXPECT_FALSE(ConstantValue(longest + QStringLiteral("+1")).has_value());
    EXPECT_TRUE(log.Contains(QStringLiteral("longer than 4096")));
}

TEST(MacroEquationCompilerTest, InputsBindToTheSensorsMacrosAndAMissingOneDestroysTheTree)
{
    LogCapture log;
    // Measurement 12 refers to 9, which the sensor lacks, and 13 has a stray parenthesis after its
    // only reference. The log capture must exist before this line, since binding happens while the
    // sensor is built.
    KindSensor sensor(EquationEntry(10, QStringLiteral("v = [1]*2 + [2]*[1]")) + EquationEntry(11, "[3]")
        + EquationEntry(12, QStringLiteral("[9]+1")) + EquationEntry(13, QStringLiteral("[1])+1")));
    OrvikMeasurementMacro* macro = sensor.Macro(10);
    ASSERT_NE(macro->GetEquation(), nullptr);
    EXPECT_EQ(macro->GetInputIds(), (QVector<int32_t> { 1, 2, 1 })) << "each reference in text order";
    EXPECT_EQ(macro->GetInputClass(), -1);
    EXPECT_EQ(macro->GetDataSize(), 0);
    ASSERT_EQ(macro->GetEquation()->GetInputs().size(), 3u);
    // The inputs stand in text order, so index 1 is the reference to measurement 2, and it points
    // at this sensor's own macro.
    EXPECT_EQ(macro->GetEquation()->GetInputs()[1]->GetBoundMacro(), sensor.Macro(2));
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to find measurement id 9")));
    // The equation object stays after the failed binding, and only its tree is gone.
    EXPECT_EQ(sensor.Macro(12)->GetEquation()->GetRoot(), nullptr);

    const MacroOutput first = sensor.Feed(10, { 3, 4, 5 });
    EXPECT_TRUE(first.mHasValue);
    // 3*2 + 4*3 = 18.
    EXPECT_EQ(first.mValue, 18.0);
    EXPECT_EQ(sensor.Feed(11, { 3, 4, 5 }).mValue, 5.0);
    EXPECT_FALSE(sensor.Feed(12, { 3, 4, 5 }).mHasValue) << "an unbound equation yields nothing for good";
    const MacroOutput cut = sensor.Feed(13, { 3, 4, 5 });
    EXPECT_TRUE(cut.mHasValue);
    EXPECT_EQ(cut.mValue, 3.0) << "the text after the outer ')' is not read";
}

// An equation without references has no input to take a time from, so it yields at the time of the
// row itself: 0 for the first and 0.01 for the second. It counts as periodic and on the sample
// clock.
TEST(MacroEquationCompilerTest, AConstantEquationYieldsAtEachSamplesOwnTime)
{
    KindSensor sensor(EquationEntry(10, QStringLiteral("2*3")));
    sensor.Feed(10, { 0 });
    const MacroOutput second = sensor.Feed(10, { 0 });
    EXPECT_TRUE(second.mHasValue);
    EXPECT_EQ(second.mValue, 6.0);
    EXPECT_DOUBLE_EQ(second.mTime, 0.01);
    EXPECT_TRUE(sensor.Macro(10)->IsPeriodic());
    EXPECT_TRUE(sensor.Macro(10)->IsOnSampleClock());
}
