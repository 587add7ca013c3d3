/*
 * Pins the MathML that ZCalcFormulaRenderer writes for formula trees. Most tests parse a text with
 * FormulaFrontEnd, render the tree through MathML and compare what Body cuts out of the display
 * frame; others build nodes by hand to reach names, error lines and definitions directly. A
 * ZCalcCheckResult passed by pointer influences square roots and the value shown behind a formula,
 * while option bits choose the frame. WellFormed adds a real XML reader to the string comparisons.
 */
#include "calculator/expressions/ZCalcCheckResult.h"
#include "calculator/expressions/ZCalcFormulaRenderer.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolRef.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/CalcText.h"
#include "calculator/tree/SyntaxTree.h"
#include "framework/constants/CalculatorConstants.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <QUuid>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// What a test may vary in one rendering. The defaults give no check result, a decimal point and
// the display frame that Body expects; check is borrowed and must stay alive until MathML returns.
struct MathOptions
{
    const ZCalcCheckResult* check = nullptr;
    bool decimalComma = false;
    int options = 0;
};

QString MathML(const ASTNode* root, const MathOptions& with = {})
{
    ZCalcExpressionSettings settings;
    settings.usesDC = with.decimalComma;
    ZCalcFormulaRenderer renderer(settings, root, with.check, false, false, false, false, false);
    QString text;
    EXPECT_EQ(renderer.ToMathML(text, QUuid(), with.options), 0);
    return text;
}

// The entities the function table writes are the display kit's own; declared here so a plain XML
// reader can judge the rest.
bool WellFormed(const QString& markup)
{
    // The declarations go in front of the markup, so the markup must not bring a DOCTYPE of its
    // own. The reader treats an undeclared entity as an error: an operator that renders to a new
    // named entity needs an entry here, while lt and amp are built into XML.
    QXmlStreamReader reader(QStringLiteral("<!DOCTYPE math [<!ENTITY int \"&#8747;\"><!ENTITY le \"&#8804;\">"
                                           "<!ENTITY GreaterEqual \"&#8805;\"><!ENTITY equiv \"&#8801;\">"
                                           "<!ENTITY NotEqual \"&#8800;\">]>")
        + markup);
    // atEnd also turns true at the first error, so broken markup ends the loop too.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

const QString Head = QStringLiteral("<math><mstyle color=\"white\">");
const QString Tail = QStringLiteral("</mstyle></math>");

// The formula's MathML between the display header and its end, with the whole text well-formed.
QString Body(const QString& markup)
{
    EXPECT_TRUE(WellFormed(markup)) << markup.toStdString();
    // The marker makes an exact comparison fail and puts the whole markup into its message.
    if (!markup.startsWith(Head) || !markup.endsWith(Tail))
        return QStringLiteral("<no display frame>") + markup;
    // Head and Tail cannot overlap, because Tail starts with a closing tag and Head holds none, so
    // the length never goes below zero.
    return markup.mid(Head.size(), markup.size() - Head.size() - Tail.size());
}

// One reference to a symbol of the given name, which the fixture owns.
class BoundName
{
public:
    // Builds the reference without the parser, so a name reaches the renderer as given, even one
    // that would need quotes in a formula.
    explicit BoundName(const QByteArray& name)
        : mSymbol(NewSymbol(name.constData()))
        , mNode(NewNode(ASTNode::MeasRef, nullptr))
    {
        mNode->left.symbol = mSymbol;
    }
    ~BoundName()
    {
        // The node goes first, so it never points at a destroyed symbol.
        FreeNode(mNode);
        DestroySymbol(mSymbol);
    }
    // Borrowed: valid while this object lives, and not to be freed by the caller.
    ASTNode* Node() const { return mNode; }

private:
    ZCalcSymbol* mSymbol;
    ASTNode* mNode;
};

} // namespace

TEST(FormulaMathML, ParsedFormulas)
{
    FormulaFrontEnd frontEnd;
    // Both 2*3 and 2 3 give an explicit asterisk. Typed brackets stay as a fence, which in
    // 2/(3-1)^2 becomes the base of the msup. The first argument of derivative(2, y, x) does not
    // appear in the fraction, and a quoted name loses its quotes and has its ampersand escaped.
    const struct
    {
        const char* text;
        const char* body;
    } cases[] = {
        { "derivative(2, y, x)",
            "<mstyle color=\"white\"><mfrac><mrow><mi>d</mi><mstyle "
            "color=\"white\"><mi>y</mi></mstyle></mrow><mrow>"
            "<mi>d</mi><mstyle color=\"white\"><mi>x</mi></mstyle></mrow></mfrac></mstyle>" },
        { "integral(y, x)",
            "<mstyle color=\"white\"><mo>&int;</mo></mstyle><mstyle "
            "color=\"white\"><mi>y</mi></mstyle><mi>d</mi>"
            "<mstyle color=\"white\"><mi>x</mi></mstyle>" },
        { "x = 2", "<mi>x</mi><mo>=</mo><mn>2</mn>" },
        { "x = 2/(3-1)^2",
            "<mi>x</mi><mo>=</mo><mfrac><mrow><mn>2</mn></mrow><mrow><msup><mrow><mfenced open=\"(\" "
            "close=\")\" "
            "separators=\"\"><mn>3</mn><mo>-</mo><mn>1</mn></mfenced></mrow><mrow><mn>2</mn></mrow></msup></"
            "mrow>"
            "</mfrac>" },
        { "x = 2*3 + 2 3",
            "<mi>x</mi><mo>=</mo><mn>2</mn><mo>*</mo><mn>3</mn><mo>+</mo><mn>2</mn><mo>*</mo><mn>3</mn>" },
        { "x = -(1+2)",
            "<mi>x</mi><mo>=</mo><mo>-</mo><mfenced open=\"(\" close=\")\" "
            "separators=\"\"><mn>1</mn><mo>+</mo>"
            "<mn>2</mn></mfenced>" },
        { "x = 1 <= 2", "<mi>x</mi><mo>=</mo><mn>1</mn><mo>&le;</mo><mn>2</mn>" },
        { "x = 1 < 2", "<mi>x</mi><mo>=</mo><mn>1</mn><mo>&lt;</mo><mn>2</mn>" },
        { "r = {0 .. 10; 11}",
            "<mi>r</mi><mo>=</mo><mfenced open=\"{\" close=\"}\" separators=\"\"><mn>0</mn> .. "
            "<mn>10</mn>;<mn>11</mn>"
            "</mfenced>" },
        { "\"a&b\" = 1", "<mi>a&amp;b</mi><mo>=</mo><mn>1</mn>" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        frontEnd.ParseText(c.text);
        // Ends the whole test, as there is nothing to render; the comparison below lets the
        // remaining rows run.
        ASSERT_NE(frontEnd.Tree(), nullptr);
        EXPECT_EQ(Body(MathML(frontEnd.Tree())).toStdString(), std::string(c.body));
    }
}

TEST(FormulaMathML, OmittedArgumentShowsItsSeparatorInRed)
{
    FormulaFrontEnd frontEnd;
    frontEnd.ParseText("y = max(a,)");
    const QString markup = MathML(frontEnd.Tree());
    EXPECT_TRUE(WellFormed(markup));
    EXPECT_TRUE(markup.contains(QStringLiteral("<mstyle color=\"red\"><mo>,</mo></mstyle>")))
        << markup.toStdString();
    FormulaFrontEnd comma(true);
    comma.ParseText("y = max(a;)");
    MathOptions with;
    // The renderer has its own settings, built in MathML, so the flag given to the front end does
    // not reach it; without this line usesDC would stay false.
    with.decimalComma = true;
    EXPECT_TRUE(
        MathML(comma.Tree(), with).contains(QStringLiteral("<mstyle color=\"red\"><mo>;</mo></mstyle>")));
}

// The tree is the same in each pass, so the difference comes from the check alone: states 0 and 1
// give a root sign, the two named states a plain function call with a fenced argument.
TEST(FormulaMathML, SqrtNeedsAUsableState)
{
    FormulaFrontEnd frontEnd;
    frontEnd.ParseText("y = sqrt(2)");
    ZCalcCheckResult check;
    for (int state : { 0, 1, int(ZCalcCheckResult::SymbolGone), int(ZCalcCheckResult::NoTree) }) {
        SCOPED_TRACE(state);
        check.state = state;
        MathOptions with;
        with.check = &check;
        const QString body = Body(MathML(frontEnd.Tree(), with));
        // This split relies on both named states being greater than 1.
        if (state <= 1)
            EXPECT_EQ(body, QStringLiteral("<mi>y</mi><mo>=</mo><msqrt><mn>2</mn></msqrt>"));
        else
            EXPECT_EQ(body,
                QStringLiteral(
                    "<mi>y</mi><mo>=</mo><mo>sqrt</mo><mfenced open=\"(\" close=\")\" separators=\"\">"
                    "<mn>2</mn></mfenced>"));
    }
}

TEST(FormulaMathML, ValueBehindTheFormula)
{
    FormulaFrontEnd frontEnd;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A null tail means that no value may be shown. State 0 with resultKind 1 or 4 shows one;
    // state 1, resultKind 2 and the plain x = 2 show none. Numbers get six significant digits, so
    // 1234567 reads 1.23457e+06, and NaN leaves the equals sign with nothing behind it.
    const struct
    {
        const char* text;
        int state;
        int resultKind;
        double value;
        bool decimalComma;
        const char* tail;
    } cases[] = {
        { "x = 1 + 2", 0, 1, 3.5, true, "<mpadded width=\"+2em\"/>=3,5" },
        { "x = 1 + 2", 0, 4, 3.5, false, "<mpadded width=\"+2em\"/>=3.5" },
        { "x = 1 + 2", 0, 1, 1234567.0, false, "<mpadded width=\"+2em\"/>=1.23457e+06" },
        { "x = 1 + 2", 0, 1, -inf, false, "<mpadded width=\"+2em\"/>=-\xE2\x88\x9E" },
        { "x = 1 + 2", 0, 1, inf, false, "<mpadded width=\"+2em\"/>=\xE2\x88\x9E" },
        { "x = 1 + 2", 0, 1, nan, false, "<mpadded width=\"+2em\"/>=" },
        { "x = 2", 0, 1, 2.0, false, nullptr },
        { "x = 1 + 2", 1, 1, 3.0, false, nullptr },
        { "x = 1 + 2", 0, 2, 3.0, false, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 state %2 class %3")
                         .arg(QString::fromUtf8(c.text))
                         .arg(c.state)
                         .arg(c.resultKind)
                         .toStdString());
        frontEnd.ParseText(c.text);
        ZCalcCheckResult check;
        check.state = c.state;
        check.resultKind = c.resultKind;
        check.value = c.value;
        MathOptions with;
        with.check = &check;
        with.decimalComma = c.decimalComma;
        // The same bit is set for each row, so a missing tail comes from the check or the formula
        // and not from the options.
        with.options = 0x2000;
        const QString body = Body(MathML(frontEnd.Tree(), with));
        if (c.tail)
            EXPECT_TRUE(body.endsWith(QString::fromUtf8(c.tail))) << body.toStdString();
        else
            EXPECT_FALSE(body.contains(QStringLiteral("mpadded"))) << body.toStdString();
    }

    frontEnd.ParseText("x = 1 + 2");
    ZCalcCheckResult check;
    check.state = 0;
    check.resultKind = 1;
    check.value = 3.0;
    ZCalcFormulaRenderer renderer({}, frontEnd.Tree(), &check, false, false, false, false, false);
    QString text;
    // Called directly to pass a width: 1em takes the place of the +2em seen above. The closing
    // frame in the expected text proves that the value sits inside it.
    renderer.RenderMathML(text, QUuid(), false, true, false, QStringLiteral("1em"));
    EXPECT_TRUE(text.contains(QStringLiteral("<mpadded width=\"1em\"/>=3</mstyle></math>")))
        << text.toStdString();
}

TEST(FormulaMathML, FramesForDisplayTableAndExport)
{
    FormulaFrontEnd frontEnd;
    frontEnd.ParseText("y = a_1 + \"b c\"");
    MathOptions with;
    // With this bit a table row replaces the math element, so Body would reject the text and both
    // ends are checked here instead.
    with.options = 0x1000;
    const QString row = MathML(frontEnd.Tree(), with);
    EXPECT_TRUE(row.startsWith(QStringLiteral("<mtr><mtd columnalign='left'><mstyle color=\"white\">")));
    EXPECT_TRUE(row.endsWith(QStringLiteral("</mstyle></mtd></mtr>")));

    with.options = 0x4000;
    const QString exported = MathML(frontEnd.Tree(), with);
    EXPECT_TRUE(WellFormed(exported));
    EXPECT_TRUE(exported.startsWith(MathMLRootStart)) << exported.toStdString();
    EXPECT_TRUE(exported.endsWith(QStringLiteral("</math>")));
    EXPECT_FALSE(exported.contains(QStringLiteral("white"))) << exported.toStdString();
    // Read without the DOCTYPE of WellFormed. The declarations must be taken while the reader
    // still stands on the root, and the list has to hold exactly these two prefixes in this order.
    QXmlStreamReader reader(exported);
    ASSERT_TRUE(reader.readNextStartElement());
    QStringList prefixes;
    for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations())
        prefixes << declaration.prefix().toString();
    EXPECT_EQ(prefixes, QStringList({ QStringLiteral("mml"), QStringLiteral("m") }));
}

TEST(FormulaMathML, Names)
{
    const QString white = QStringLiteral("<mstyle color=\"white\">");
    const QString fence = QStringLiteral("<mfenced open=\"[\" close=\"]\" separators=\"\">");
    // An underscore opens a subscript set as mi, even for the digit in v_0, while subscript
    // characters become ordinary digits in mn. Subscripts nest to the right: in a_b_c, c is the
    // subscript of b. A letter right after subscript digits starts a new part, and an mrow joins
    // the parts. A leading underscore has no base, so _a is just a. A name with neither kind of
    // subscript carries the colour on its mi.
    const struct
    {
        const char* name;
        QString markup;
    } cases[] = {
        { "v_0", white + "<msub><mi>v</mi><mi>0</mi></msub></mstyle>" },
        { "v\xE2\x82\x81\xE2\x82\x82", white + "<msub><mi>v</mi><mn>12</mn></msub></mstyle>" },
        { "v__a", white + "<msub><mi>v</mi><mi>a</mi></msub></mstyle>" },
        { "v_\xE2\x82\x81", white + "<msub><mi>v</mi><mn>1</mn></msub></mstyle>" },
        { "\xE2\x82\x83", white + "<mn>3</mn></mstyle>" },
        { "_a", white + "<mi>a</mi></mstyle>" },
        { "a_b_c", white + "<msub><mi>a</mi><msub><mi>b</mi><mi>c</mi></msub></msub></mstyle>" },
        { "x\xE2\x82\x81y", white + "<mrow><msub><mi>x</mi><mn>1</mn></msub><mi>y</mi></mrow></mstyle>" },
        { "x\xE2\x82\x81y\xE2\x82\x82",
            white
                + "<mrow><msub><mi>x</mi><mn>1</mn></msub><msub><mi>y</mi><mn>2</mn></msub></mrow></"
                  "mstyle>" },
        { "t\xE2\x82\x81_a", white + "<msub><mi>t</mi><msub><mn>1</mn><mi>a</mi></msub></msub></mstyle>" },
        { "t\xE2\x82\x81s_a",
            white
                + "<mrow><msub><mi>t</mi><mn>1</mn></msub><msub><mi>s</mi><mi>a</mi></msub></mrow></"
                  "mstyle>" },
        { "m_a\xE2\x82\x82", white + "<msub><mi>m</mi><msub><mi>a</mi><mn>2</mn></msub></msub></mstyle>" },
        { "[v_0]", fence + white + "<msub><mi>v</mi><mi>0</mi></msub></mstyle></mfenced>" },
        { "[a<b]", fence + "<mi color=\"white\">a&lt;b</mi></mfenced>" },
        { "p&q", "<mi color=\"white\">p&amp;q</mi>" },
        { "x_</mi><b>", white + "<msub><mi>x</mi><mi>&lt;/mi&gt;&lt;b&gt;</mi></msub></mstyle>" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoundName name(c.name);
        EXPECT_EQ(Body(MathML(name.Node())).toStdString(), c.markup.toStdString());
    }
}

TEST(FormulaMathML, NormaliseUnderscores)
{
    // A run of underscores shrinks to one, and an underscore right before a subscript digit is
    // dropped. It stays when such a digit also stands in front of it, since the two digits would
    // otherwise run together into one number.
    const struct
    {
        const char* text;
        const char* normalised;
    } cases[] = {
        { "a__b", "a_b" },
        { "a___", "a_" },
        { "a_\xE2\x82\x81", "a\xE2\x82\x81" },
        { "a__\xE2\x82\x81", "a\xE2\x82\x81" },
        { "a\xE2\x82\x81_\xE2\x82\x82", "a\xE2\x82\x81_\xE2\x82\x82" },
        { "_\xE2\x82\x81", "\xE2\x82\x81" },
        { "plain", "plain" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZCalcFormulaRenderer::NormaliseUnderscores(QString::fromUtf8(c.text)),
            QString::fromUtf8(c.normalised))
            << c.text;
}

TEST(FormulaMathML, ErrorTextSplitsAtTheErrorBytes)
{
    // column is zero-based and counts in the raw text. A length of 0 still marks one character,
    // and a position past the end is pulled back: column 9 in a text of seven marks the g at index
    // 6. The parts are cut before they are escaped, so a length of 1 covers a whole ampersand
    // entity.
    const struct
    {
        const char* text;
        int column;
        int length;
        const char* before;
        const char* error;
        const char* after;
    } cases[] = {
        { "abcdefg", 3, 2, "abc", "de", "fg" },
        { "abcdefg", 3, 0, "abc", "d", "efg" },
        { "abcdefg", 5, 2, "abcde", "fg", "" },
        { "abcdefg", 9, 4, "abcdef", "g", "" },
        { "a&b<c", 1, 1, "a", "&amp;", "b&lt;c" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString before;
        QString error;
        QString after;
        ZCalcFormulaRenderer::SplitErrorText(c.text, c.column, c.length, before, error, after);
        EXPECT_EQ(before, QString::fromUtf8(c.before));
        EXPECT_EQ(error, QString::fromUtf8(c.error));
        EXPECT_EQ(after, QString::fromUtf8(c.after));
    }

    // A line kept as text: the error bytes take the surrounding style.
    ASTNode* line = NewNode(ASTNode::ExpressionString, nullptr);
    // The node carries the data of the first table row: the text on the left, column 3 on the
    // right and length 2 in wsCount[3].
    line->left.text = CalcDupText("abcdefg");
    line->right.integer = 3;
    line->wsCount[3] = 2;
    EXPECT_EQ(Body(MathML(line)),
        QStringLiteral("<mstyle color=\"white\">abc</mstyle>de<mstyle color=\"white\">fg</mstyle>"));
    // A failed check wraps the line in red. The outer parts set white again for themselves, so de
    // is what shows in red.
    line->evalState = ASTNode::CheckError;
    EXPECT_EQ(Body(MathML(line)),
        QStringLiteral(
            "<mstyle color=\"red\"><mstyle color=\"white\">abc</mstyle>de<mstyle color=\"white\">fg</mstyle>"
            "</mstyle>"));
    FreeTree(line);
}

TEST(FormulaMathML, HostileNamesStayText)
{
    FormulaFrontEnd frontEnd;
    for (const char* text : { "\"<script>\" = 1", "y = \"a&b\" + \"</mi></math>\"", "\"x\\\"y\" = 2",
             "y = [</mfenced>] * 2", "q = 1 +* <b> &", "\"_<i>_\" = 3" }) {
        SCOPED_TRACE(text);
        frontEnd.ParseText(text);
        // The same tree goes through the display, table row and export frames; Body knows just the
        // first, so the full markup is checked.
        for (int options : { 0, 0x1000, 0x4000 }) {
            MathOptions with;
            with.options = options;
            const QString markup = MathML(frontEnd.Tree(), with);
            EXPECT_TRUE(WellFormed(markup)) << markup.toStdString();
            // Needed besides WellFormed, because a name with balanced tags could get into the
            // markup unescaped and still parse.
            EXPECT_FALSE(markup.contains(QStringLiteral("<script")));
            EXPECT_FALSE(markup.contains(QStringLiteral("<b>")));
            EXPECT_FALSE(markup.contains(QStringLiteral("<i>")));
        }
    }
}

TEST(FormulaMathML, DefinitionFencesItsParametersInOrder)
{
    FormulaFrontEnd frontEnd;
    // Parsing puts x and y into the calculator scope for the lookups below. The text never names
    // f, yet LookupSymbol must return a symbol for it.
    frontEnd.ParseText("x + y");
    ASSERT_NE(frontEnd.Tree(), nullptr);
    ZCalcScopeContainer* scope = frontEnd.Scope(ZCalcScopeSet::CalculatorScope);
    ZCalcSymbol* function = scope->LookupSymbol("f");
    ZCalcSymbol* x = scope->FindSymbol("x");
    ZCalcSymbol* y = scope->FindSymbol("y");
    ASSERT_TRUE(function && x && y);
    // y is listed before x, the reverse of the formula, which proves that the fence follows this
    // list and not the order of use.
    function->references = new ZCalcSymbolRef { y, new ZCalcSymbolRef { x, nullptr } };
    ASTNode* definition = NewNode(ASTNode::FunctionDefinition, nullptr);
    definition->left.symbol = function;
    // A copy, because the front end keeps its own tree and FreeTree(definition) releases this one.
    definition->right.node = CloneTree(frontEnd.Tree());

    const QString body = Body(MathML(definition));
    EXPECT_TRUE(
        body.startsWith(QStringLiteral("{<mo>f</mo><mfenced open=\"(\" close=\")\" separators=\"\">"
                                       "<mi color=\"white\">y</mi><mo>,</mo><mi color=\"white\">x</mi>"
                                       "</mfenced>}<mo>=</mo>")))
        << body.toStdString();
    // The symbol outlives the definition, so its list can still be read afterwards.
    FreeTree(definition);
    EXPECT_EQ(function->references, nullptr) << "the definition's parameter list goes with it";
}
