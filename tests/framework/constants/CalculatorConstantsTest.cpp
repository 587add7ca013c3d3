/*
 * Checks the calculator's shared text constants against their exact wording and exercises the
 * helpers that put names into markup. Fragments are compared one by one, then joined into a small
 * MathML document that an XML parser must accept. The placeholder names are globals that a fill
 * call overwrites, so their starting values can only be asserted before that call.
 */
#include "framework/constants/CalculatorConstants.h"
#include "framework/constants/MarkupEscape.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

TEST(CalculatorConstants, MarkupPiecesArePinned)
{
    const struct
    {
        const QString& value;
        const char* expected;
    } cases[] = {
        { MathMLWhiteStyleStart, "<mstyle color=\"white\">" },
        { MathMLRedStyleStart, "<mstyle color=\"red\">" },
        { MathMLStyleEnd, "</mstyle>" },
        { MathMLAmpersandEntity, "&amp;" },
        { HtmlBlackSpanStart, "<span style=\"color:#000000;\">" },
        { HtmlRedSpanStart, "<span style=\"color:#ff0000;\">" },
        { HtmlBlueSpanStart, "<span style=\"color:#0000ff;\">" },
        { HtmlSpanEnd, "</span>" },
        { UserEnteredRunName, "!Run %1!" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, QLatin1String(c.expected));
    EXPECT_TRUE(MathMLRootStart.startsWith(QStringLiteral("<math ")));
    EXPECT_TRUE(MathMLRootStart.contains(QStringLiteral("xmlns:mml=\"http://www.w3.org/1998/Math/MathML\"")));
    EXPECT_TRUE(MathMLRootStart.contains(QStringLiteral(" xmlns:m=\"")));

    // The root start opens a well-formed document.
    QXmlStreamReader reader(MathMLRootStart + MathMLRedStyleStart + QStringLiteral("<mi>x</mi>")
        + MathMLStyleEnd + QStringLiteral("</math>"));
    // The reader also reports its end after an error, so malformed markup or an undeclared prefix
    // stops the loop and shows up in hasError().
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
}

TEST(CalculatorConstants, SubscriptDigitPatterns)
{
    // The bytes spell U+2081 and U+2082 between x and y, so in UTF-16 units x is at 0, the
    // subscripts at 1 and 2, and y at 3.
    const QString name = QString::fromUtf8("x\xE2\x82\x81\xE2\x82\x82y");
    const QRegularExpressionMatch first = SubscriptDigitExpression.match(name);
    ASSERT_TRUE(first.hasMatch());
    EXPECT_EQ(first.capturedStart(), 1);
    // The search starts at 1 to skip the x; from 0 it would stop there instead of at the y.
    EXPECT_EQ(NonSubscriptDigitExpression.match(name, 1).capturedStart(), 3);
    EXPECT_FALSE(SubscriptDigitExpression.match(QStringLiteral("x12")).hasMatch());
    // U+2089 is the last subscript digit and U+208A the plus sign after it, so these two lines fix
    // the upper edge of the range.
    EXPECT_TRUE(SubscriptDigitExpression.match(QString(QChar(0x2089))).hasMatch());
    EXPECT_FALSE(SubscriptDigitExpression.match(QString(QChar(0x208A))).hasMatch());
}

TEST(CalculatorConstants, NamesInMarkupAreEscaped)
{
    EXPECT_EQ(SourceReferenceHtml(QStringLiteral("Position")),
        QStringLiteral("[<span style=\"color:#0000ff;\">Position</span>]"));
    EXPECT_EQ(SourceReferenceHtml(QStringLiteral("a<b & \"c\"'"), QStringLiteral("Run <1>")),
        QStringLiteral(
            "[<span style=\"color:#0000ff;\">a&lt;b &amp; &quot;c&quot;&#39;, Run &lt;1&gt;</span>]"));
    EXPECT_EQ(EscapeForMarkup(QStringLiteral("R&D")),
        QStringLiteral("R") + MathMLAmpersandEntity + QStringLiteral("D"));
    // Characters XML cannot hold are replaced; a surrogate pair stays whole.
    EXPECT_EQ(EscapeForMarkup(QStringLiteral("a\x01\x0b\tb")), QStringLiteral("a\xFFFD\xFFFD\tb"));
    // This character takes two UTF-16 units; left(1) below cuts it to a lone high surrogate.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    EXPECT_EQ(EscapeForMarkup(emoji), emoji);
    EXPECT_EQ(EscapeForMarkup(emoji.left(1)), QString(QChar(0xFFFD)));
    // For a DOM writer only the forbidden characters change; it escapes markup itself.
    EXPECT_EQ(ReplaceMarkupForbidden(QStringLiteral("<a\x01&\x1f>") + emoji + emoji.left(1)),
        QStringLiteral("<a\xFFFD&\xFFFD>") + emoji + QChar(0xFFFD));
    // The first value contains %2 itself and must come out as text. Chained arg() calls would
    // replace that %2 with x as well.
    EXPECT_EQ(FillMarkupTemplate(
                  QStringLiteral("<a>%1</a><b>%2</b>"), { QStringLiteral("%2<"), QStringLiteral("x") }),
        QStringLiteral("<a>%2&lt;</a><b>x</b>"));
}

TEST(CalculatorConstants, RangeEndsAndPlaceholderNames)
{
    EXPECT_EQ(NegativeInfinityText, QString::fromUtf8("-\xE2\x88\x9E"));
    EXPECT_EQ(PositiveInfinityText, QString::fromUtf8("+\xE2\x88\x9E"));
    EXPECT_EQ(CalculationModelName, QStringLiteral("!Model!"));
    EXPECT_EQ(CalculationSetName, QStringLiteral("!Set!"));
    EXPECT_EQ(ModelRangeName, QStringLiteral("!Range!"));
    // The lookup returns the id as text, so each name shows which text id filled it.
    FillCalculationPlaceholderNames([](int id) { return QString::number(id); });
    EXPECT_EQ(CalculationModelName, QStringLiteral("11819"));
    EXPECT_EQ(CalculationSetName, QStringLiteral("10179"));
    EXPECT_EQ(ModelRangeName, QStringLiteral("11820"));
    EXPECT_EQ(UserEnteredRunName, QStringLiteral("!Run %1!"));
}
