/*
 * Pins the infix text that ZCalcFormulaRenderer writes from a tree, plain or as HTML, and the way
 * MatchSourceText carries typed spacing into a tree. Render turns a tree into text, and XmlText
 * reads the HTML form back as characters. The renderer tests are mostly round trips that compare
 * the result with the typed text or with a second parse. A test reuses one FormulaFrontEnd for its
 * rows, so each tree is examined before the next ParseText.
 */
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/expressions/ZCalcFormulaRenderer.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SourceTextMatch.h"
#include "calculator/tree/SyntaxTree.h"
#include "tests/calculator/TreeText.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <QXmlStreamReader>

#include <functional>

#include <gtest/gtest.h>

namespace {

QString Render(const ASTNode* root, bool html, bool decimalComma = false)
{
    ZCalcExpressionSettings settings;
    settings.usesDC = decimalComma;
    ZCalcFormulaRenderer renderer(settings, root, nullptr, html, false, false, false, false);
    // Without direction marks the text holds just the formula and can be compared byte for byte
    // with the typed one.
    renderer.SetDirectionMarks(false);
    QString text;
    renderer.ToInfixText(text);
    return text;
}

// The characters of an XML document's text, or a null string when it is no well-formed document.
QString XmlText(const QString& markup)
{
    // The wrapper gives the fragment the single root that XML demands. The reader resolves
    // escapes, so an escaped name comes back as the characters that were typed.
    QXmlStreamReader reader(QStringLiteral("<formula>") + markup + QStringLiteral("</formula>"));
    QString text;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters)
            text += reader.text();
    }
    return reader.hasError() ? QString() : text;
}

} // namespace

TEST(FormulaRenderer, ParsedFormulasComeBackAsTyped)
{
    const char* corpus[] = { "y = 2x", "1+2", "1 + 2", "  x  +  1", "a-b-c", "a-(b-c)", "a/(b*c)", "(a+b)*c",
        "2*x^2", "x^-1", "-x", "-(a+b)", "x+3", "sin(x)", "sin( x )", "pow(y, x)", "max(a,b)", "a<b", "a > b",
        "a<=b", "a >= b", "a==b", "a<>b", "y = sqrt(x+1)", "z=x*y", "f = 1/(1+exp(-x))", "2x y", "3.5",
        "1e-3", "2.5e+10", "30\xC2\xB0", "1e6*x", "-x*2", "{0 .. 10; 11}", "r = {1 .. 2; 3}", "\"a-b\" = 2",
        "\"a-b\" + 1", "\"a&b\" + 1", "v = \"a-b\"*2", "x\xC2\xB2", "(a+b)\xC2\xB3", "ln(x) + log(x)",
        "k*r^2", "((x))", "abs(x - 1)", "mod(x, 2)", "a*(b+c)/d", "y=2*(x+1)-3", "2 * x", "q = x / 2 + y / 3",
        "a*b*c" };
    FormulaFrontEnd frontEnd;
    for (const char* text : corpus) {
        SCOPED_TRACE(text);
        frontEnd.ParseText(text);
        ASSERT_NE(frontEnd.Tree(), nullptr);
        // A line kept as raw text could pass the comparison without testing how a tree is written,
        // so such trees are ruled out first.
        EXPECT_NE(frontEnd.Tree()->nodeType, ASTNode::ExpressionString);
        EXPECT_EQ(Render(frontEnd.Tree(), false).toUtf8(), QByteArray(text));
    }
}

TEST(FormulaRenderer, RewrittenTreesGetTheFewestBrackets)
{
    FormulaFrontEnd frontEnd;
    // The typed brackets are stripped, so those in the result follow from the shape of the tree:
    // (a - b) - c groups that way anyway and loses them, while a - (b - c) and (a ^ b) ^ c need
    // them. 2 x closes up to 2x, but a b keeps its blank, since ab would be one name.
    const struct
    {
        const char* text;
        const char* rendered;
    } cases[] = {
        { "a - (b - c)", "a-(b-c)" },
        { "a / (b / c)", "a/(b/c)" },
        { "(a - b) - c", "a-b-c" },
        { "(a * b) + c", "a*b+c" },
        { "a * (b + c)", "a*(b+c)" },
        { "(a ^ b) ^ c", "(a^b)^c" },
        { "2 x", "2x" },
        { "a b", "a b" },
        { "y = pow(a , b)", "y=pow(a,b)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        frontEnd.ParseText(c.text);
        ASSERT_NE(frontEnd.Tree(), nullptr);
        // A clone without the typed blanks and brackets, as a rewrite builds it.
        ASTNode* rewritten = CloneTree(frontEnd.Tree());
        // Returns the node that takes the place of the given one, so that a parent can relink its
        // child. wsCount[3] is left alone, as it holds the separator of an argument list and not a
        // blank count.
        std::function<ASTNode*(ASTNode*)> strip = [&](ASTNode* node) -> ASTNode* {
            if (!node)
                return node;
            std::fill(std::begin(node->wsCount), std::begin(node->wsCount) + 3, 0);
            if (node->nodeType == ASTNode::Parens) {
                ASTNode* inner = node->left.node;
                // Detached first, since FreeTree would otherwise release the inner tree together
                // with the brackets. The recursion on inner then removes directly nested brackets
                // too.
                node->left.node = nullptr;
                FreeTree(node);
                return strip(inner);
            }
            // The check is needed because left and right can also hold a symbol, a text or a
            // number in place of a node.
            if (HasLeftChild(node))
                node->left.node = strip(node->left.node);
            if (HasRightChild(node))
                node->right.node = strip(node->right.node);
            return node;
        };
        // The root may itself be a bracket node that gets freed, so the returned pointer must
        // replace the old one.
        rewritten = strip(rewritten);
        EXPECT_EQ(Render(rewritten, false).toUtf8(), QByteArray(c.rendered));
        FreeTree(rewritten);
    }
    // The separator follows the setting and not the typed comma, while the typed blank is kept.
    frontEnd.ParseText("pow(a, b)");
    EXPECT_EQ(Render(frontEnd.Tree(), false, true), QStringLiteral("pow(a; b)"));
}

TEST(FormulaRenderer, HtmlKeepsHostileNamesAsText)
{
    FormulaFrontEnd frontEnd;
    // shown needs to be just a part of the visible text; null leaves the well-formedness and the
    // tag searches as the row's checks.
    const struct
    {
        const char* text;
        const char* shown;
    } cases[] = {
        { "\"<img src=x>\" = 1", "\"<img src=x>\" = 1" },
        { "\"a&b\"", "a&b" },
        { "\"x\\\"y\"", nullptr },
        { "a < b", "a < b" },
        { "a <= b", "a <= b" },
        { "y = 2 ** \"<b>\"", "2 ** \"<b>\"" },
        { "\"</span><i>\" + 1", "\"</span><i>\" + 1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        frontEnd.ParseText(c.text);
        ASSERT_NE(frontEnd.Tree(), nullptr);
        const QString html = Render(frontEnd.Tree(), true);
        QString shown = XmlText(html);
        ASSERT_FALSE(shown.isNull()) << html.toStdString();
        EXPECT_FALSE(html.contains(QStringLiteral("<img")));
        EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
        EXPECT_FALSE(html.contains(QStringLiteral("<i>")));
        // No-break spaces become plain blanks first, so the typed text is found whichever kind the
        // HTML uses.
        if (c.shown)
            EXPECT_TRUE(shown.replace(QChar(0xA0), QLatin1Char(' ')).contains(QString::fromUtf8(c.shown)))
                << shown.toStdString();
    }
}

// A name or reference is kept as C text and written as UTF-16: a NUL byte would cut it short and a
// malformed byte would come back as U+FFFD, so the written formula would read as another one. Such
// texts are refused as unknown characters.
TEST(FormulaRenderer, NamesTheWrittenTextCannotCarryAreRefused)
{
    // Rows with a NUL byte pass their length, because a plain C string would end there: the first
    // row counts 7 bytes including the NUL.
    const QByteArray refused[] = {
        QByteArray("n\0n = 1", 7),
        QByteArray("n 1 n\0 = 1 n", 12),
        QByteArray("\xEF\xEF y = 2x"),
        QByteArray("\"a\xFF\" + 1"),
        QByteArray("\"\xED\xA0\x80\" = 1"),
        QByteArray("[a\0b] + 1", 9),
    };
    FormulaFrontEnd frontEnd;
    for (const QByteArray& text : refused) {
        SCOPED_TRACE(text.toPercentEncoding(" =+[]\"").toStdString());
        frontEnd.ParseText(text);
        ASSERT_NE(frontEnd.Tree(), nullptr);
        EXPECT_TRUE(frontEnd.Tree()->nodeType == ASTNode::ExpressionString
            || frontEnd.Tree()->nodeType == ASTNode::BadAssignment)
            << Render(frontEnd.Tree(), false).toUtf8().toPercentEncoding(" =+[]\"").toStdString();
    }
}

// Names that only quotes keep whole: the written formula reads back to the same tree and names.
TEST(FormulaRenderer, WrittenNamesReadBackAsTheyWere)
{
    const char* texts[] = { "y = \"\" + 1", "\"\" = 1", "\" \" = 1", "\" a\" = 2", "\"a \" = 2",
        "\"\xF0\x9F\x98\x80\" = 1", "\"\xC3\xA4 b\" = [\xC3\x9C] + 1", "\"my var\" = 2" };
    FormulaFrontEnd frontEnd;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        frontEnd.ParseText(text);
        ASSERT_NE(frontEnd.Tree(), nullptr);
        ASSERT_NE(frontEnd.Tree()->nodeType, ASTNode::ExpressionString);
        // Taken as a string before the second ParseText, after which the front end holds the tree
        // of the written formula.
        const QString tree = TreeText(frontEnd.Tree());
        const QString written = Render(frontEnd.Tree(), false);
        frontEnd.ParseText(written.toUtf8());
        EXPECT_EQ(TreeText(frontEnd.Tree()).toStdString(), tree.toStdString()) << written.toStdString();
    }
}

TEST(SourceTextMatch, BlanksAndSeparators)
{
    FormulaFrontEnd frontEnd;
    frontEnd.ParseText("  x  +  1");
    const ASTNode* sum = frontEnd.Tree();
    ASSERT_EQ(sum->nodeType, ASTNode::Plus);
    // wsCount[0] counts the blanks in front of a node's own token, so the name, the plus sign and
    // the number each own the two typed before them.
    EXPECT_EQ(sum->left.node->wsCount[0], 2);
    EXPECT_EQ(sum->wsCount[0], 2);
    EXPECT_EQ(sum->right.node->wsCount[0], 2);

    // The one-character comparison matches where the two-character one is missing.
    ASTNode* comparison = CloneTree(frontEnd.Tree());
    comparison->nodeType = ASTNode::LessEqual;
    EXPECT_TRUE(MatchSourceText(comparison, "x \xE2\x89\xA4 1", {}));
    // The clone came with 2 from the parsed text; the match replaced it with the single blank of
    // the new text.
    EXPECT_EQ(comparison->wsCount[0], 1);
    FreeTree(comparison);

    frontEnd.ParseText("max(a; b)");
    const ASTNode* arguments = frontEnd.Tree()->right.node;
    ASSERT_EQ(arguments->nodeType, ASTNode::ArgList);
    EXPECT_EQ(arguments->wsCount[3], ';');

    // A text that does not hold the tree's tokens stops the match.
    ASTNode* tree = CloneTree(frontEnd.Tree());
    EXPECT_FALSE(MatchSourceText(tree, "min(a, b)", {}));
    // The formula was typed with a semicolon, yet a comma matches as well, and the failed match
    // before does not prevent this one.
    EXPECT_TRUE(MatchSourceText(tree, "max  (a,b)", {}));
    EXPECT_EQ(tree->wsCount[0], 0);
    // Index 1 counts the blanks between the function name and its bracket.
    EXPECT_EQ(tree->wsCount[1], 2);
    FreeTree(tree);
}
