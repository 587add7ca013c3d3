/*
 * Round-trips formula trees through the XML form in which they are saved, and feeds the loader
 * damaged, outdated and oversized markup. Most tests go the same way: a tree comes from the front
 * end, from NewNode or from literal markup, SavedMarkup and LoadMarkup carry it across the XML
 * border, and TreeText or a second save shows whether anything changed. LoadedTree owns what a
 * load returns, while trees that a test builds or clones itself are freed by hand. The last test
 * needs no markup: it drives the context's queue of lines that wait for symbols.
 */
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSerializationContext.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/CalcText.h"
#include "calculator/tree/SyntaxTree.h"
#include "tests/calculator/TreeText.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// An "Expression" element holding the given markup, read with the front end's names.
struct LoadedTree
{
    // Owned by this struct once LoadTree has filled it. It stays null when a load yields no tree,
    // and the destructor hands that null to FreeTree as well.
    ASTNode* root = nullptr;
    ZCalcScopeSerializationContext::LoadResult result = ZCalcScopeSerializationContext::NoTree;
    // A copied LoadedTree would free the same tree twice, so helpers take it by reference and each
    // load gets a fresh one.
    ~LoadedTree() { FreeTree(root); }
};

// The function returns void because ASSERT_TRUE needs that. A failed assertion leaves only this
// helper, not the calling test: out then still holds a null root and NoTree, which is why callers
// check the root before they use it.
void LoadMarkup(FormulaFrontEnd& frontEnd, const QString& markup, LoadedTree& out, double rulesVersion = 1.1,
    int decimalMode = 0)
{
    QDomDocument document;
    // XML allows a single root element, so the wrapper lets markup be empty or hold any number of
    // nodes and still parse.
    ASSERT_TRUE(
        document.setContent(QStringLiteral("<Expression>") + markup + QStringLiteral("</Expression>")))
        << markup.toStdString();
    ZCalcScopeSerializationContext context(&frontEnd.Parser(), 1, rulesVersion);
    // Mode 2 sets the first flag, mode 1 the second and mode 0 neither, so the two are never set
    // together.
    context.SetDecimalMode(decimalMode == 2, decimalMode == 1);
    out.result = context.LoadTree(document.documentElement(), out.root);
}

// Saves without taking over the tree; the caller still has to free it.
QString SavedMarkup(const ASTNode* root)
{
    QDomDocument document;
    QDomElement expression = document.createElement(QStringLiteral("Expression"));
    document.appendChild(expression);
    SaveTree(nullptr, expression, root);
    // An indent of -1 makes Qt add no white space, so two saves can be compared as plain strings
    // and SavedNodes can rely on the exact opening tag.
    return document.toString(-1);
}

// What a saved "Expression" element holds.
QString SavedNodes(const QString& saved)
{
    const QString open = QStringLiteral("<Expression>");
    const QString close = QStringLiteral("</Expression>");
    // The tags are 12 and 13 characters long, so a saved text of 60 characters yields the 35 from
    // position 12 on. A text in any other form, such as the short form <Expression/>, gives a null
    // string, which LoadMarkup then reads as no tree.
    return saved.startsWith(open) && saved.endsWith(close)
        ? saved.mid(open.size(), saved.size() - open.size() - close.size())
        : QString();
}

// Depth 2 gives open, open, leaf, close, close: the leaf sits inside depth elements, which makes
// depth + 1 nodes in all.
QString Nested(const QString& open, const QString& leaf, const QString& close, int depth)
{
    return open.repeated(depth) + leaf + close.repeated(depth);
}

} // namespace

TEST(TreePersistence, ParsedFormulasSurviveSaveAndLoad)
{
    // The degree sign and the superscript two are written as UTF-8 bytes. Unfinished or odd input
    // such as "y = 3 +" and "a = b = c" is in the list on purpose, since such lines must also
    // yield a tree that can be saved.
    const char* corpus[] = { "y = 2x + 1", "a-(b-c)/d", "-x^2", "sin(x) + max(a, b; c)", "abs(x - 1)",
        "{0 .. 10; 11}", "r = {1 .. 2}", "30\xC2\xB0 + 1", "x\xC2\xB2", "1e-3*y", "2.5e+10", "0.1+0.2", "a>b",
        "a<>b", "smooth(5, x)", "z = 1/(1+exp(-x))", "y = 3 +", "a = b = c", "\"a-b\" + 1" };
    FormulaFrontEnd frontEnd;
    for (const char* text : corpus) {
        SCOPED_TRACE(text);
        frontEnd.ParseText(text);
        // Only borrowed from the front end: it is not freed here, whereas the loaded copies go
        // with their LoadedTree at the end of each round.
        const ASTNode* parsed = frontEnd.Tree();
        ASSERT_NE(parsed, nullptr);
        const QString saved = SavedMarkup(parsed);
        QDomDocument document;
        ASSERT_TRUE(document.setContent(saved));
        LoadedTree loaded;
        ZCalcScopeSerializationContext context(&frontEnd.Parser(), 1, 1.1);
        EXPECT_EQ(context.LoadTree(document.documentElement(), loaded.root),
            ZCalcScopeSerializationContext::TreeRead);
        EXPECT_EQ(TreeText(loaded.root), TreeText(parsed));
        // Series calls come back as plain calls until their line binds them again; from then on a save of
        // a loaded tree is the same as the one before.
        const QString again = SavedMarkup(loaded.root);
        // Comparing the two booleans tests both directions: without a series call in the first
        // save the texts must be equal, and with one they must differ.
        EXPECT_EQ(again == saved, !saved.contains(QStringLiteral("Type=\"24\"")));
        ASSERT_TRUE(document.setContent(again));
        LoadedTree reloaded;
        // The result is not looked at here; a load that went wrong shows in the comparison of the
        // saved texts.
        context.LoadTree(document.documentElement(), reloaded.root);
        EXPECT_EQ(SavedMarkup(reloaded.root).toStdString(), again.toStdString());
    }
}

TEST(TreePersistence, NumbersAreWrittenInCNotationAndReadBackExactly)
{
    FormulaFrontEnd frontEnd;
    // A third has no finite binary or decimal form and 0.1 no finite binary one, so they come back
    // bit for bit only if enough digits are written. The comparison below is therefore exact,
    // without a tolerance.
    for (double value : { 3.5, 0.1, 1.0 / 3.0, -2.5e-300, 6.02214076e23 }) {
        ASTNode* number = NewNode(ASTNode::Number, nullptr);
        // A Number node keeps its value in left.number and the text as typed in right.text; only
        // the value is set here.
        number->left.number = value;
        const QString saved = SavedMarkup(number);
        FreeTree(number);
        QDomDocument document;
        ASSERT_TRUE(document.setContent(saved));
        const QDomElement node = document.documentElement().firstChildElement();
        // A comma would mean that the decimal sign of the user's locale had got into the file.
        EXPECT_FALSE(node.attribute(QStringLiteral("Value")).contains(QLatin1Char(',')))
            << saved.toStdString();
        LoadedTree loaded;
        ZCalcScopeSerializationContext context(&frontEnd.Parser(), 1, 1.1);
        context.LoadTree(document.documentElement(), loaded.root);
        ASSERT_NE(loaded.root, nullptr);
        EXPECT_EQ(loaded.root->left.number, value);
        EXPECT_NE(loaded.root->right.text, nullptr) << "an empty String reads as an empty text";
    }
    ASTNode* number = NewNode(ASTNode::Number, nullptr);
    // 3.5 is exact in binary, so its shortest text is also the exact one and the attribute can be
    // compared literally.
    number->left.number = 3.5;
    EXPECT_TRUE(SavedMarkup(number).contains(QStringLiteral("Value=\"3.5\"")));
    FreeTree(number);
}

TEST(TreePersistence, SavedElementsReadAsTheirRulesSay)
{
    const QString x = QStringLiteral("<ASTNode Type=\"3\" Name=\"x\"/>");
    const QString n2 = QStringLiteral("<ASTNode Type=\"1\" Value=\"2\" String=\"2\"/>");
    // Value and String are separate parameters because the text may spell the number differently,
    // as "3.0" does for 3. Both go into one arg call, which fills %1 and %2 in a single pass.
    const auto smooth = [](const char* value, const char* text) {
        return QStringLiteral(
            "<ASTNode Type=\"21\" FuncType=\"49\" Name=\"smooth\"><ASTNode Type=\"25\">"
            "<ASTNode Type=\"1\" Value=\"%1\" String=\"%2\"/><ASTNode Type=\"3\" Name=\"x\"/>"
            "</ASTNode></ASTNode>")
            .arg(QLatin1String(value), QLatin1String(text));
    };
    // Each row gives markup, the settings it is read under and the expected tree in TreeText
    // notation. Only the tree is compared, not the load result.
    const struct
    {
        const char* what;
        QString markup;
        // Matters for the first argument of smooth. Under 1.0 the values 2, 3 and 4 read as 5, and
        // 6 and 7 as 7; under 1.1 a 2 stays 2. The literal text changes along with the value, so
        // "3.0" turns into "5.0".
        double rulesVersion;
        // Passed on to SetDecimalMode. In mode 2 "3,5,1" reads as "3.5,1", so only the first comma
        // is exchanged; in mode 1 "3.5" reads as "3,5".
        int decimalMode;
        // A missing child prints as null. An argument list of one is filled up with "_", while an
        // empty list has null on both sides. References whose source or name is missing start with
        // "?".
        const char* tree;
    } cases[] = {
        { "empty literal text", "<ASTNode Type=\"1\" Value=\"3\" String=\"\"/>", 1.1, 0, "" },
        { "literal without text", "<ASTNode Type=\"1\" Value=\"3\"/>", 1.1, 0, "?" },
        { "comma file, point program", "<ASTNode Type=\"1\" Value=\"3.5\" String=\"3,5,1\"/>", 1.1, 2,
            "3.5,1" },
        { "point file, comma program", "<ASTNode Type=\"2\" Value=\"3.5\" String=\"3.5\"/>", 1.1, 1, "3,5" },
        { "argument list of one",
            "<ASTNode Type=\"21\" Name=\"max\" FuncType=\"-1\"><ASTNode Type=\"25\">" + x
                + "</ASTNode></ASTNode>",
            1.1, 0, "max(list(x,_))" },
        { "empty argument list", "<ASTNode Type=\"25\"/>", 1.1, 0, "list(null,null)" },
        { "model range of one", "<ASTNode Type=\"31\">" + n2 + "</ASTNode>", 1.1, 0, "range(2,null)" },
        { "binary operator of one child", "<ASTNode Type=\"5\">" + x + "</ASTNode>", 1.1, 0, "+(x,null)" },
        { "smooth 2 in 1.0", smooth("2", "2"), 1.0, 0, "smooth(list(5,x))" },
        { "smooth 3 in 1.0", smooth("3", "3.0"), 1.0, 0, "smooth(list(5.0,x))" },
        { "smooth 4 in 1.0", smooth("4", "4"), 1.0, 0, "smooth(list(5,x))" },
        { "smooth 6 in 1.0", smooth("6", "6e0"), 1.0, 0, "smooth(list(7,x))" },
        { "smooth 7 in 1.0", smooth("7", "7"), 1.0, 0, "smooth(list(7,x))" },
        { "smooth 2 in 1.1", smooth("2", "2"), 1.1, 0, "smooth(list(2,x))" },
        { "series call read as call",
            "<ASTNode Type=\"24\" FuncType=\"49\" Name=\"sin\" SymLangID=\"1033\">" + x + "</ASTNode>", 1.1,
            0, "sin(x)" },
        { "missing source",
            "<ASTNode Type=\"3\" Name=\"[Voltage]\" EUID=\"{6c4e3c52-1111-4a7b-9b0e-000000000001}\"/>", 1.1,
            0, "?[Voltage]" },
        { "missing source of run 2",
            "<ASTNode Type=\"3\" Name=\"[Voltage]\" EUID=\"{6c4e3c52-1111-4a7b-9b0e-000000000001}\">"
            "<ASTNode Type=\"4\" BaseUnit=\"-1\"><ASTNode Type=\"37\" DataGroup=\"1\" DataGroupNumber=\"2\"/>"
            "</ASTNode></ASTNode>",
            1.1, 0, "?[Voltage, 1:2]" },
        { "reference without name", "<ASTNode Type=\"3\"/>", 1.1, 0, "?[Unknown]" },
        { "unknown kind as a child", "<ASTNode Type=\"12\"><ASTNode Type=\"999\"/></ASTNode>", 1.1, 0,
            "neg(null)" },
        { "error text", "<ASTNode Type=\"29\" String=\"1+\" ErrCol=\"2\" ErrLen=\"300\"/>", 1.1, 0, "'1+'" },
    };
    FormulaFrontEnd frontEnd;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedTree loaded;
        LoadMarkup(frontEnd, c.markup, loaded, c.rulesVersion, c.decimalMode);
        // A null root ends the whole test, so later rows are not run; the trace names the row that
        // failed.
        ASSERT_NE(loaded.root, nullptr);
        EXPECT_EQ(TreeText(loaded.root), QString::fromUtf8(c.tree));
    }
}

// Opening and saving an experiment must not change it, even where the file lost part of a tree: a
// reference without its name keeps a placeholder that a reload cannot take for a new variable, and
// an argument that reads as nothing stays in its place.
TEST(TreePersistence, DamagedElementsSaveAsTheyRead)
{
    const QString voltage = QStringLiteral("EUID=\"{5e000000-0000-4000-8000-000000000001}\"");
    // XML attribute names are case-sensitive, so "name" and "Na1me" count as no name at all, and a
    // node with a misspelt "Type" has no kind.
    const struct
    {
        const char* what;
        QString markup;
    } cases[] = {
        { "no attribute at all", "<ASTNode Type=\"3\"/>" },
        { "name misspelt", "<ASTNode Type=\"3\" Na1me=\"[Voltage]\" " + voltage + "/>" },
        { "name in lower case, with a unit and an older data set",
            "<ASTNode Type=\"3\" name=\"[Voltage]\" " + voltage
                + "><ASTNode Type=\"4\" BaseUnit=\"-1\" DataSetID=\"3\"/></ASTNode>" },
        { "first argument without a kind",
            "<ASTNode Type=\"25\"><ASTNode Tytaupe=\"1\" Value=\"4\"/>"
            "<ASTNode Type=\"3\" Name=\"x\"/></ASTNode>" },
        { "second argument of no known kind",
            "<ASTNode Type=\"25\"><ASTNode Type=\"1\" Value=\"5\" String=\"5\"/>"
            "<ASTNode Type=\"99\"/></ASTNode>" },
    };
    FormulaFrontEnd frontEnd;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedTree loaded;
        LoadMarkup(frontEnd, c.markup, loaded);
        ASSERT_NE(loaded.root, nullptr);
        // The first save is the yardstick, not the markup from the table, which may be spelt
        // differently from what the writer produces.
        const QString saved = SavedMarkup(loaded.root);
        LoadedTree reloaded;
        // LoadMarkup adds its own "Expression" element, so the saved one has to come off first;
        // otherwise the loader would find an element within an element instead of the nodes.
        LoadMarkup(frontEnd, SavedNodes(saved), reloaded);
        EXPECT_EQ(TreeText(reloaded.root).toStdString(), TreeText(loaded.root).toStdString());
        EXPECT_EQ(SavedMarkup(reloaded.root).toStdString(), saved.toStdString());
    }
    // The front end is shared by all rows, so a symbol left behind by any of the loads would still
    // be found here.
    EXPECT_EQ(frontEnd.Scope(ZCalcScopeSet::CalculatorScope)->FindSymbol("Unknown"), nullptr)
        << "no variable is made of the placeholder";
}

TEST(TreePersistence, OutsideInputIsBounded)
{
    FormulaFrontEnd frontEnd;
    const struct
    {
        const char* what;
        QString markup;
        // Also decides whether a root is expected: TreeRead comes with a tree, the other results
        // in this table with none.
        ZCalcScopeSerializationContext::LoadResult result;
    } cases[] = {
        { "no tree", QString(), ZCalcScopeSerializationContext::NoTree },
        { "bad node", "<ASTNode Type=\"0\"/>", ZCalcScopeSerializationContext::NoTree },
        { "kind out of range", "<ASTNode Type=\"999\"/>", ZCalcScopeSerializationContext::NoTree },
        { "kind not a number", "<ASTNode Type=\"x1\"/>", ZCalcScopeSerializationContext::NoTree },
        // Read twice per level this would never end.
        { "40 nested one-child sums",
            Nested(QStringLiteral("<ASTNode Type=\"5\">"),
                QStringLiteral("<ASTNode Type=\"1\" Value=\"1\"/>"), QStringLiteral("</ASTNode>"), 40),
            ZCalcScopeSerializationContext::TreeRead },
        { "deeper than a formula",
            Nested(QStringLiteral("<ASTNode Type=\"28\">"),
                QStringLiteral("<ASTNode Type=\"1\" Value=\"1\"/>"), QStringLiteral("</ASTNode>"), 600),
            ZCalcScopeSerializationContext::OverLimits },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedTree loaded;
        LoadMarkup(frontEnd, c.markup, loaded);
        EXPECT_EQ(loaded.result, c.result);
        // This covers the nesting of 600 too: once a load goes over the limits, it must not hand
        // back the part it had already read.
        EXPECT_EQ(loaded.root != nullptr, c.result == ZCalcScopeSerializationContext::TreeRead);
    }

    // Numbers out of their range and counts of the wrong length read as 0 or change nothing.
    LoadedTree loaded;
    // BaseUnit does not fit into 32 bits and reads as 0. The nine counts on the outer node are too
    // many, so all of them are ignored, while the pair "300,x" on the child is taken value by
    // value.
    LoadMarkup(frontEnd,
        QStringLiteral(
            "<ASTNode Type=\"4\" WSCount=\"1,2,3,4,5,6,7,8,9\" BaseUnit=\"99999999999\">"
            "<ASTNode Type=\"37\" WSCount=\"300,x\" DataGroup=\"1\" DataGroupNumber=\"-1\"/></ASTNode>"),
        loaded);
    ASSERT_NE(loaded.root, nullptr);
    EXPECT_EQ(loaded.root->wsCount[0] + loaded.root->wsCount[1] + loaded.root->wsCount[2], 0);
    EXPECT_EQ(loaded.root->left.integer, 0);
    const ASTNode* selector = loaded.root->right.node;
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->right.integer, 0);
    // Counts are not clamped: 300 is 256 + 44, so 44 is kept.
    EXPECT_EQ(selector->wsCount[0], 300 & 0xFF);
    EXPECT_EQ(selector->wsCount[1], 0);
}

TEST(TreePersistence, OlderDataSetIdsBecomeSelectors)
{
    FormulaFrontEnd frontEnd;
    // Data set 3 becomes a child selector holding 1 and 3. Data set 0 must leave the right side
    // empty instead of making a selector for 0.
    for (int dataSet : { 3, 0 }) {
        LoadedTree loaded;
        LoadMarkup(frontEnd,
            QStringLiteral("<ASTNode Type=\"4\" BaseUnit=\"-1\" DataSetID=\"%1\"/>").arg(dataSet), loaded);
        ASSERT_NE(loaded.root, nullptr);
        // A negative BaseUnit is kept, unlike the DataGroupNumber of -1 in the test above, which
        // reads as 0.
        EXPECT_EQ(loaded.root->left.integer, -1);
        const ASTNode* selector = loaded.root->right.node;
        EXPECT_EQ(selector != nullptr, dataSet != 0);
        if (selector) {
            EXPECT_EQ(selector->nodeType, ASTNode::DataSetSelector);
            EXPECT_EQ(selector->left.integer, 1);
            EXPECT_EQ(selector->right.integer, dataSet);
        }
    }
}

TEST(TreePersistence, FunctionLanguageIsWrittenInHexForCallsAndDecimalForSeriesCalls)
{
    FormulaFrontEnd frontEnd;
    frontEnd.ParseText("sin(x)");
    // A clone belongs to the test and must be freed here; the front end's own tree is left alone.
    ASTNode* call = CloneTree(frontEnd.Tree());
    ASSERT_EQ(call->nodeType, ASTNode::FunctionCall);
    const qint16 tokenSet = call->left.symbol->tokenSet;
    // 1033 is 4 * 256 + 9, hence 409 in hexadecimal. The value sits in the symbol rather than in
    // the node, so the old one is put back before the tree is freed.
    call->left.symbol->tokenSet = 1033;
    EXPECT_TRUE(SavedMarkup(call).contains(QStringLiteral("SymLangID=\"409\"")));
    call->left.symbol->tokenSet = tokenSet;
    FreeTree(call);

    frontEnd.ParseText("smooth(5, x)");
    ASTNode* series = CloneTree(frontEnd.Tree());
    ZCalcNodeList calls;
    calls.append(series);
    // The call is converted in place: the same series pointer is saved and freed afterwards, now
    // as kind 24.
    ASSERT_EQ(BuildTransforms(0, calls), 1);
    const QString saved = SavedMarkup(series);
    EXPECT_TRUE(saved.contains(QStringLiteral("Type=\"24\""))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("FuncType=\"49\"")));
    FreeTree(series);
}

TEST(TreePersistence, ControlCharactersNeverBreakTheDocument)
{
    FormulaFrontEnd frontEnd;
    ASTNode* text = NewNode(ASTNode::ExpressionString, nullptr);
    // XML 1.0 forbids the character 1 even as an escape, so it has to be replaced, whereas "<"
    // only needs escaping. In the literal, "<" also ends the hex escape; a letter from a to f
    // there would be read as part of it.
    text->left.text = CalcDupText(QByteArray("a\x01<b"));
    const QString saved = SavedMarkup(text);
    FreeTree(text);
    QXmlStreamReader reader(saved);
    QString read;
    // atEnd also turns true after an error, so the loop ends on broken XML and hasError has to
    // tell the two endings apart.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("ASTNode"))
            read = reader.attributes().value(QStringLiteral("String")).toString();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(read, QStringLiteral("a\xFFFD<b"));
}

TEST(TreePersistence, LinesWaitForTheSymbolsTheyNeed)
{
    // No parser is needed, as the test works only with the lists of pending and ready lines.
    ZCalcScopeSerializationContext context(nullptr, 1, 1.1);
    ZCalcSymbol a;
    ZCalcSymbol b;
    ZCalcSymbol c;
    ZCalcSymbol alias;
    ZCalcSymbolList needsAB;
    needsAB.Append(&a);
    needsAB.Append(&b);
    needsAB.Append(&b);
    ZCalcSymbolList needsB;
    needsB.Append(&b);
    ZCalcSymbolList needsAlias;
    needsAlias.Append(&alias);
    context.AddPending(0, needsAB);
    context.AddPending(3, needsB);
    context.AddPending(5, needsAlias);
    EXPECT_FALSE(context.SymbolDefined(&a));
    EXPECT_TRUE(context.SymbolDefined(&b)) << "both lines waiting for b are ready";
    EXPECT_EQ(context.ReadyCount(), 2);
    EXPECT_EQ(context.TakeReady(), 3) << "last in, first out";
    // Here 0 is the number of the line added first, not a sign of an empty queue; ReadyCount tells
    // whether anything is left.
    EXPECT_EQ(context.TakeReady(), 0);
    EXPECT_EQ(context.ReadyCount(), 0);

    // A symbol that speaks for another releases the lines waiting for that one.
    c.partner = &alias;
    EXPECT_TRUE(context.SymbolDefined(&c));
    EXPECT_EQ(context.TakeReady(), 5);

    ZCalcSymbolList later;
    later.Append(&a);
    later.Append(&c);
    later.Append(&alias);
    // a and c were announced. alias was only reached through its partner c, so it stays in the
    // list.
    context.DropDefinedSymbols(later);
    ASSERT_EQ(later.Size(), 1);
    EXPECT_EQ(later.At(0), &alias) << "only what was announced itself is dropped";
    // alias is declared after c and so destroyed before it; cutting the link here keeps c from
    // pointing at a dead symbol.
    c.partner = nullptr;
}
