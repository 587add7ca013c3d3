/*
 * Checks how the parser turns names, bracketed references and literal texts into symbols, data
 * references and numbers. Function names are sought in a table of spellings and among the user
 * functions of the scopes; other names resolve in the scope they are asked for. Bracketed texts
 * come in a readable form, split into name, unit and data set, and in an encoded form with marker
 * bytes. Number texts are converted with a point or a comma as the decimal sign, depending on how
 * the front end was made.
 */
#include "calculator/language/ZCalcDataReference.h"
#include "calculator/language/ZCalcEncodedReference.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/CalcText.h"
#include "tests/calculator/TreeText.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

using namespace ZCalcParserLib;

TEST(ParserNames, FunctionNamesFoldAsciiCaseOnly)
{
    FormulaFrontEnd frontEnd;
    ZCalcParser& parser = frontEnd.Parser();
    ASSERT_EQ(frontEnd.Parse("Sin(x)"), 0);
    // The tree shows the name as it was typed, while the symbol behind it carries the function's
    // type.
    EXPECT_EQ(TreeText(frontEnd.Tree()), QStringLiteral("Sin(x)"));
    EXPECT_EQ(frontEnd.Tree()->left.symbol->ftype, FuncSin);
    const ZCalcSymbol* added = parser.GetFunctionSymbolTable().Find("Sin");
    ASSERT_NE(added, nullptr) << "the spelling as typed joins the table";
    EXPECT_EQ(added->stype, ZCalcSymbol::BuiltInFunction);
    // Both spellings of valueAt are registered.
    EXPECT_NE(parser.FindFunctionSymbol("valueat"), nullptr);
    // "VALUEAT" folds to "valueat", which would not match "valueAt"; it is found because the
    // lower-case spelling is registered as well.
    EXPECT_NE(parser.FindFunctionSymbol("VALUEAT"), nullptr);
    // A lower-case fallback never folds bytes outside ASCII.
    parser.AddFunctionSymbol("ésin", FuncSin, 1, 0);
    // Folding leaves the bytes of "É" as they are, so the name differs from the registered "ésin".
    // In "éSIN" only ASCII letters need folding, and the name is found.
    EXPECT_EQ(parser.FindFunctionSymbol("ÉSIN"), nullptr);
    EXPECT_NE(parser.FindFunctionSymbol("éSIN"), nullptr);

    // An excluded function is a plain name.
    ASSERT_EQ(frontEnd.Parse("neg(x)"), 0);
    // As a plain name, neg is multiplied by the parenthesis after it instead of being called.
    EXPECT_EQ(TreeText(frontEnd.Tree()), QStringLiteral("imp(neg,()(x))"));
    // Lifting the exclusion is enough for the next parse; the names need not be registered again.
    parser.SetFunctionExcluded(FuncNeg, false);
    ASSERT_EQ(frontEnd.Parse("neg(x)"), 0);
    EXPECT_EQ(frontEnd.Tree()->nodeType, ASTNode::FunctionCall);
}

TEST(ParserNames, LocalisedNamesAndAliases)
{
    FormulaFrontEnd frontEnd;
    // The name and the language id have to be in the table before RegisterFunctionNames reads
    // them.
    frontEnd.Table().SetLocalisedName(FuncSin, QStringLiteral("Sinus"));
    frontEnd.Table().SetLanguageId(0x407);
    ZCalcParser& parser = frontEnd.Parser();
    ASSERT_TRUE(parser.RegisterFunctionNames());
    const ZCalcSymbol* localised = parser.GetFunctionSymbolTable().Find("Sinus");
    ASSERT_NE(localised, nullptr);
    EXPECT_EQ(localised->ftype, FuncSin);
    EXPECT_EQ(localised->tokenSet, 0x407);
    // A local name is entered as written and in lower case, both with the language id, so that the
    // fallback to lower case can find it too.
    EXPECT_EQ(parser.GetFunctionSymbolTable().Find("sinus")->tokenSet, 0x407);

    // Ids and names are paired by position: 0x409 goes with "sin" and 0x40C with "sinx".
    EXPECT_TRUE(parser.AddAliasesOfRow(
        QStringLiteral("sin"), { 0x409, 0x40C }, { QStringLiteral("sin"), QStringLiteral("sinx") }));
    const ZCalcSymbol* alias = parser.GetFunctionSymbolTable().Find("sinx");
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->tokenSet, 0x40C);
    // The alias takes its argument count from the function it stands for.
    EXPECT_EQ(alias->argumentCount, 1);
    EXPECT_FALSE(parser.AddAlias(QStringLiteral("nosuch"), 0x409, QStringLiteral("x")));
    // Removing an alias requires that the name belongs to the function given, so cos cannot be
    // lost through a request about sin.
    EXPECT_FALSE(parser.RemoveAlias(QStringLiteral("sin"), QStringLiteral("cos")))
        << "another function's name";
    EXPECT_TRUE(parser.RemoveAlias(QStringLiteral("sin"), QStringLiteral("sinx")));
    EXPECT_EQ(parser.GetFunctionSymbolTable().Find("sinx"), nullptr);
    // Only the alias is gone; the function's own name remains.
    EXPECT_NE(parser.GetFunctionSymbolTable().Find("sin"), nullptr);
}

TEST(ParserNames, NamesResolveAlongTheScopes)
{
    FormulaFrontEnd frontEnd;
    ZCalcParser& parser = frontEnd.Parser();
    ZCalcScopeSet* scopes = parser.GetScopeSet();
    ZCalcSymbol* speed = frontEnd.Scope(1)->LookupSymbol("speed");
    // Scope 1 already holds speed. A lookup from scope 0 ends at that symbol, while scope 3 makes
    // one of its own and does not see it. Scope 4 is never created, so a lookup there gives null.
    scopes->CreateScope(0, true);
    scopes->CreateScope(3, false);
    EXPECT_EQ(parser.LookupSymbolForName("speed", 0, true), speed);
    EXPECT_EQ(parser.LookupSymbolForName("speed", 1, true), speed);
    ZCalcSymbol* temporary = parser.LookupSymbolForName("speed", 3, true);
    ASSERT_NE(temporary, nullptr);
    EXPECT_NE(temporary, speed);
    EXPECT_EQ(temporary->scope, 3);
    EXPECT_EQ(parser.LookupSymbolForName("speed", 4, true), nullptr);

    // Greek-letter names, subscripts and quoted names.
    ZCalcSymbol* alpha = parser.LookupSymbolForName("alpha", 1, true);
    EXPECT_STREQ(alpha->name, "α");
    // The symbol is stored under the Greek letter, and the spelling that was typed is kept beside
    // it.
    EXPECT_EQ(parser.GetTypedAlias(alpha), QByteArray("alpha"));
    EXPECT_STREQ(parser.LookupSymbolForName("ALPHA", 1, true)->name, "Α");
    // The underscore is dropped and the digits after it become subscripts, so the stored name
    // differs from the typed one.
    EXPECT_STREQ(parser.LookupSymbolForName("v_12", 1, true)->name, "v₁₂");
    ZCalcSymbol* quoted = parser.LookupSymbolForName("\"my var\"", 1, true);
    EXPECT_STREQ(quoted->name, "my var");
    // The quotes are not part of the name; the name class records that they were there.
    EXPECT_EQ(quoted->nameClass, 1);

    // A user function of the scopes is a function; a variable named like one is not.
    ZCalcSymbol* f = frontEnd.Scope(1)->LookupSymbol("f");
    EXPECT_EQ(parser.FindFunctionSymbol("f"), nullptr);
    // The symbol's type alone decides: the same symbol is found as a function once it is marked as
    // one, without being registered. Until then "f(2)" would read as a product.
    f->stype = ZCalcSymbol::UserFunction;
    EXPECT_EQ(parser.FindFunctionSymbol("f"), f);
    ASSERT_EQ(frontEnd.Parse("f(2)"), 0);
    EXPECT_EQ(frontEnd.Tree()->nodeType, ASTNode::UserFunctionCall);

    // Without a scope set nothing resolves.
    ZCalcParser bare;
    EXPECT_EQ(bare.LookupSymbolForName("x", 1, true), nullptr);
    EXPECT_EQ(bare.ResolveDataReference("[x]"), nullptr);
}

// A data set is split off at a comma followed by a space, and a unit is the parenthesised text
// after the name, which may contain parentheses itself. "[Speed (m/s), Run #2]" gives "[Speed]",
// "m/s" and "Run #2"; the name keeps its brackets. The result is false when there is nothing to
// split, as in "[Speed]", or when the unit's parenthesis is not closed.
TEST(ParserNames, ReferenceTextsSplitIntoNameUnitAndDataSet)
{
    FormulaFrontEnd frontEnd;
    const struct
    {
        const char* text;
        bool split;
        const char* name;
        const char* unit;
        const char* dataSet;
    } cases[] = {
        { "[Speed (m/s), Run #2]", true, "[Speed]", "m/s", "Run #2" },
        { "[Position (m), Run 1]", true, "[Position]", "m", "Run 1" },
        { "[Speed (m/(s))]", true, "[Speed]", "m/(s)", nullptr },
        { "[Speed, Run 2]", true, "[Speed]", nullptr, "Run 2" },
        { "[Speed]", false, nullptr, nullptr, nullptr },
        { "[Speed,Run 2]", false, nullptr, nullptr, nullptr },
        { "[Speed (m]", false, nullptr, nullptr, nullptr },
    };
    for (const auto& c : cases) {
        QByteArray name;
        QByteArray unit;
        QByteArray dataSet;
        EXPECT_EQ(frontEnd.Parser().SplitReferenceText(c.text, name, unit, dataSet), c.split) << c.text;
        if (!c.split)
            continue;
        EXPECT_EQ(name, QByteArray(c.name)) << c.text;
        // A null and an empty QByteArray compare equal, so a part that is absent may come back as
        // either.
        EXPECT_EQ(unit, c.unit ? QByteArray(c.unit) : QByteArray()) << c.text;
        EXPECT_EQ(dataSet, c.dataSet ? QByteArray(c.dataSet) : QByteArray()) << c.text;
    }
}

TEST(ParserNames, UnknownReferencesKeepTheirText)
{
    FormulaFrontEnd frontEnd;
    ZCalcParser& parser = frontEnd.Parser();
    // The caller owns the result. An unknown name still gives an object, with a null symbol and
    // the whole text including the unit, unlike the null pointer from a parser without scopes.
    std::unique_ptr<ZCalcDataReference> reference(parser.ResolveDataReference("[Voltage (V)]"));
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->symbol, nullptr);
    EXPECT_EQ(reference->text, QByteArray("[Voltage (V)]"));
    EXPECT_EQ(reference->unitCode, -1);

    // In a transaction the names of scope 5 answer bracketed references.
    ZCalcScopeContainer* transaction = parser.GetScopeSet()->CreateScope(5, false);
    ZCalcSymbol* line = transaction->LookupSymbol("x");
    // Creating scope 5 is followed by making it current, since the bracketed name is to be
    // answered from there.
    parser.SetCurrentScope(5);
    reference.reset(parser.ResolveDataReference("[x]"));
    EXPECT_EQ(reference->symbol, line);
    // Once a symbol is found, the reference no longer carries a text.
    EXPECT_TRUE(reference->text.isNull());
    // An encoded reference needs the data source it names.
    reference.reset(parser.ResolveDataReference("[\x1A{11111111-2222-3333-4444-555555555555}\x1A]"));
    EXPECT_EQ(reference->symbol, nullptr);
}

TEST(ZCalcEncodedReference, SectionsAreReadWithinTheText)
{
    const QByteArray source = "{11111111-2222-3333-4444-555555555555}";
    const QByteArray dataSet = "{aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee}";
    const auto encoded = [](const QByteArray& body) { return "[\x1A" + body + "\x1A]"; };
    // The same object serves for every parse, so values from an earlier text must not linger: the
    // data set read in the third parse has to be null again in the last.
    ZCalcEncodedReference parts;
    ASSERT_TRUE(ZCalcEncodedReference::Parse(encoded(source), parts));
    EXPECT_EQ(parts.sourceId, QUuid(source));
    EXPECT_FALSE(parts.hasUnitCode);

    // The literal is split after the marker because a hexadecimal escape takes in every
    // hexadecimal digit that follows; in one piece, "\x1B1234" would be a single escape.
    ASSERT_TRUE(ZCalcEncodedReference::Parse(encoded(source
                                                 + "\x1B"
                                                   "1234"),
        parts));
    EXPECT_EQ(parts.unitCode, 1234) << "the last digit belongs to the code";
    ASSERT_TRUE(ZCalcEncodedReference::Parse(encoded(source
                                                 + "\x1C"
                                                   "m/s"
                                                   "\x1D"
                                                 + dataSet),
        parts));
    EXPECT_EQ(parts.unitText, QByteArray("m/s"));
    EXPECT_EQ(parts.dataSetId, QUuid(dataSet));
    // A unit code that does not begin with a digit is left out, but the reference as a whole is
    // still accepted.
    ASSERT_TRUE(ZCalcEncodedReference::Parse(encoded(source
                                                 + "\x1B"
                                                   "x1"),
        parts));
    EXPECT_FALSE(parts.hasUnitCode);
    // A data-set marker without its 38 characters reads no data set.
    ASSERT_TRUE(ZCalcEncodedReference::Parse(encoded(source
                                                 + "\x1D"
                                                   "{aaaa"),
        parts));
    EXPECT_TRUE(parts.dataSetId.isNull());

    // A source id takes 38 characters, braces included. The texts fail for having no id, an id one
    // character short, 38 characters that form no id, and no closing marker.
    for (const QByteArray& bad : { QByteArray("[\x1A\x1A]"), encoded(source.left(37)),
             encoded(QByteArray(38, 'x')), QByteArray("[\x1A") + source + "]" }) {
        EXPECT_FALSE(ZCalcEncodedReference::Parse(bad, parts)) << bad.toHex().constData();
    }
}

TEST(ParserLiterals, NumberTextsConvertInEveryLocaleForm)
{
    FormulaFrontEnd pointMode;
    FormulaFrontEnd commaMode(true);
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* text;
        double point;
        double comma;
    } cases[] = {
        { "1.5e3", 1500.0, 1500.0 },
        { "1,5", 1.0, 1.5 },
        { "2°", 2.0, 2.0 },
        { "1..2", 1.0, 1.0 },
        { ".5", 0.5, 0.5 },
        { ",5", 0.0, 0.5 },
        { "-3", -3.0, -3.0 },
        { "+3", 3.0, 3.0 },
        { "+-3", 0.0, 0.0 },
        { "-", 0.0, 0.0 },
        { ".e3", 0.0, 0.0 },
        { "", 0.0, 0.0 },
        { "٣٫٥", 3.5, 3.5 },
        { "１２", 12.0, 12.0 },
        { "۱۲x", 12.0, 12.0 },
        { "1e400", infinity, infinity },
        { "-1e400", -infinity, -infinity },
        { "1e-400", 0.0, 0.0 },
        { "1000000000000000000000000000000000000000e-40", 0.1, 0.1 },
    };
    // Conversion reads as far as the text makes sense and ignores the rest: "1,5" gives 1 with a
    // decimal point and 1.5 with a decimal comma, and "1..2" gives 1. Too large a value becomes
    // infinity and too small a one zero. In the last case the digits alone make 1e39, and with the
    // exponent -40 the result is 0.1.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(pointMode.Parser().ConvertNumberText(c.text), c.point) << c.text;
        EXPECT_DOUBLE_EQ(commaMode.Parser().ConvertNumberText(c.text), c.comma) << c.text;
    }
    // A null text counts as zero, like an empty one.
    EXPECT_EQ(pointMode.Parser().ConvertNumberText(nullptr), 0.0);
}

TEST(ParserLiterals, SuperscriptsBecomeAsciiDigits)
{
    const struct
    {
        const char* text;
        const char* digits;
    } cases[] = { { "²", "2" }, { "⁻¹", "-1" }, { "⁺⁰¹²³⁴⁵⁶⁷⁸⁹", "+0123456789" }, { "²⁻", "2" }, { "", "" } };
    // Reading stops at a sign that follows a digit, so "²⁻" gives "2".
    for (const auto& c : cases) {
        char* digits = ZCalcParser::SuperscriptToDigits(c.text);
        EXPECT_STREQ(digits, c.digits) << c.text;
        // The digits come back in a buffer that the caller has to free, also when it is empty.
        // EXPECT rather than ASSERT above lets a failed case still get here.
        CalcFreeText(digits);
    }
}
