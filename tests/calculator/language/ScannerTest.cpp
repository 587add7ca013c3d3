/*
 * Runs the scanner on short texts and checks the codes, texts and locations of the tokens it
 * delivers. ScanAll resets the front end, drives the scanner to the end of input and collects the
 * tokens. Lexical errors go to the parser that is passed to the scan, so the tests read them there
 * afterwards. The last test also uses the front end's ScanTokens, which records the tokens in the
 * parser.
 */
#include "calculator/language/CalcTokenCodes.h"
#include "calculator/language/ZCalcLocation.h"
#include "calculator/language/ZCalcScanner.h"
#include "calculator/language/ZCalcTokenValue.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "tests/support/LogCapture.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <QVector>

#include <gtest/gtest.h>

using namespace CalcToken;

namespace {

// Keeps the text itself, because the ZCalcTokenValue it comes from lives for one pass of the scan
// loop.
struct ScannedToken
{
    int code;
    QByteArray text;
    ZCalcLocation location;
};

// Every token of the text as the scanner hands it to the grammar, for a front end just reset.
QVector<ScannedToken> ScanAll(FormulaFrontEnd& frontEnd, const QByteArray& text)
{
    // Clears an error reported for an earlier text; the tables run many texts through one front
    // end.
    frontEnd.Parser().ResetParseState(true);
    ZCalcScanner scanner;
    scanner.SetTextLimit(1 << 20);
    ZCalcScanner::Buffer* buffer = scanner.ScanText(text);
    scanner.UseBuffer(buffer);
    // Declared outside the loop, so lines and columns run on from token to token.
    ZCalcLocation location;
    QVector<ScannedToken> tokens;
    for (;;) {
        ZCalcTokenValue value;
        const int code = scanner.Scan(value, location, frontEnd.Parser());
        if (code == EndOfInput)
            break;
        QByteArray tokenText;
        if (value.Text())
            tokenText = value.Text();
        else if (value.Symbol())
            tokenText = value.Symbol()->name;
        else if (code == COMPARISON)
            tokenText = QByteArray::number(value.Integer());
        tokens.append({ code, tokenText, location });
    }
    scanner.DeleteBuffer(buffer);
    return tokens;
}

QVector<int> Codes(const QVector<ScannedToken>& tokens)
{
    QVector<int> codes;
    for (const ScannedToken& token : tokens)
        codes.append(token.code);
    return codes;
}

} // namespace

TEST(ZCalcScanner, TokensOfThePointMode)
{
    FormulaFrontEnd frontEnd;
    // The surroundings decide the code. "1..2" is one NUMBER, but "0 .. 1" with blanks has a
    // DOTDOT; "1e" without exponent digits is a number and a name. A minus is unary at the start
    // of the text and binary after a number, so "2--1" gives MINUS, then UNARY_MINUS.
    const struct
    {
        const char* text;
        QVector<int> codes;
        // The expected check state, 0 for no error. An error does not stop the scan: "_x" reports
        // UnknownCharacter and still yields SYMBOL, and "[a" before a line feed still yields
        // NEWLINE.
        int lexicalError;
    } cases[] = {
        { "2x", { NUMBER, SYMBOL }, 0 },
        { "x2 x_1 x.y", { SYMBOL, SYMBOL, SYMBOL }, 0 },
        { "_x", { SYMBOL }, UnknownCharacter },
        { ". ... ..", { NUMBER, NUMBER, DOTDOT }, 0 },
        { "1..2", { NUMBER }, 0 },
        { "1e5 1E+5 .e3", { NUMBER, NUMBER, NUMBER }, 0 },
        { "1e", { NUMBER, SYMBOL }, 0 },
        { "1,5", { NUMBER, COMMA, NUMBER }, 0 },
        { "1° x° °", { DEGREE_NUMBER, SYMBOL, SYMBOL }, 0 },
        { "x²⁻¹", { SYMBOL, SUPERSCRIPT, SUPERSCRIPT }, 0 },
        { "⁻", {}, UnknownCharacter },
        { "ℝx ℝ ∞", { SYMBOL, REALS, INFINITY_SIGN }, 0 },
        { "a×b÷c˖d˗e", { SYMBOL, TIMES, SYMBOL, DIVIDE, SYMBOL, PLUS, SYMBOL, MINUS, SYMBOL }, 0 },
        { "a\xC2\xA0"
          "b",
            { SYMBOL, SYMBOL }, 0 },
        { "٣٫٥", { NUMBER }, 0 },
        // Only a line feed ends a line.
        { "1\r", { NUMBER }, UnknownCharacter },
        { "[]", {}, UnknownCharacter },
        { "[a\n", { NEWLINE }, UnterminatedReference },
        { "[a\nb]", { DATA_REFERENCE }, 0 },
        { "\"my var\" \"\"", { SYMBOL, SYMBOL }, 0 },
        { "\"a\n", { NEWLINE }, UnterminatedQuotedName },
        { "- -1", { UNARY_MINUS, MINUS, NUMBER }, 0 },
        { "2--1", { NUMBER, MINUS, UNARY_MINUS, NUMBER }, 0 },
        { "+1", { PLUS, NUMBER }, 0 },
        { "{0 .. 1; +2}", { LBRACE, NUMBER, DOTDOT, NUMBER, SEMICOLON, UNARY_PLUS, NUMBER, RBRACE }, 0 },
        { "sin(x)^2=y", { FUNCTION, LPAREN, SYMBOL, RPAREN, CARET, NUMBER, ASSIGN, SYMBOL }, 0 },
        { "1 // a note\n2", { NUMBER, NEWLINE, NUMBER }, 0 },
        { "1 \\\n+ 2", { NUMBER, PLUS, NUMBER }, 0 },
        { "@@", {}, UnknownCharacter },
    };
    for (const auto& c : cases) {
        const QVector<ScannedToken> tokens = ScanAll(frontEnd, c.text);
        EXPECT_EQ(Codes(tokens), c.codes) << c.text;
        if (c.lexicalError)
            EXPECT_EQ(frontEnd.Parser().GetCheckState(), c.lexicalError) << c.text;
        else
            EXPECT_FALSE(frontEnd.Parser().IsErrorReported()) << c.text;
    }
}

TEST(ZCalcScanner, TokenValues)
{
    FormulaFrontEnd frontEnd;
    const QVector<ScannedToken> tokens = ScanAll(frontEnd, "x²⁻¹ ⁻² 1..2 \"q\" < > <= >= <> ==");
    QVector<QByteArray> texts;
    for (const ScannedToken& token : tokens)
        texts.append(token.text);
    // Superscripts arrive as plain digits with their sign, "1..2" as typed and the quoted name
    // without its quotes. The numbers from "16" on stand for < > <= >= <> == in that order.
    EXPECT_EQ(texts,
        QVector<QByteArray>({ "x", "2", "-1", "-2", "1..2", "q", "16", "15", "20", "19", "17", "18" }));
    EXPECT_EQ(ScanAll(frontEnd, "sin SIN").at(1).text, QByteArray("SIN"));
}

TEST(ZCalcScanner, ColumnsCountBytes)
{
    FormulaFrontEnd frontEnd;
    const QVector<ScannedToken> tokens = ScanAll(frontEnd, "π +1\n2");
    // The five are π, "+", 1, the line feed and 2. Columns start at 1 and an end is exclusive: π
    // fills columns 1 and 2, the blank is 3, so "+" begins at 4.
    ASSERT_EQ(tokens.size(), 5);
    // π is two bytes.
    EXPECT_EQ(tokens.at(0).location.begin.column, 1);
    EXPECT_EQ(tokens.at(0).location.end.column, 3);
    // Blanks are not part of the next token.
    EXPECT_EQ(tokens.at(1).location.begin.column, 4);
    EXPECT_EQ(tokens.at(3).code, NEWLINE);
    EXPECT_EQ(tokens.at(3).location.end.line, 2);
    EXPECT_EQ(tokens.at(3).location.end.column, 1);
    EXPECT_EQ(tokens.at(4).location.begin.line, 2);
    EXPECT_EQ(tokens.at(4).location.begin.column, 1);
    // Skipped text other than blanks stays in the next token's span.
    const QVector<ScannedToken> skipped = ScanAll(frontEnd, "@@@@@@x");
    ASSERT_EQ(skipped.size(), 1);
    EXPECT_EQ(skipped.at(0).location.begin.column, 1);
    // Seven bytes, from 1 to 8: the six "@" yield no token of their own and are counted to x.
    EXPECT_EQ(skipped.at(0).location.end.column, 8);
}

TEST(ZCalcScanner, LineFeedsCountAndContinuationsDoNot)
{
    FormulaFrontEnd frontEnd;
    // The count is static and runs on between scans, so the test looks at the difference: of the
    // two line feeds, the one after the backslash is not counted.
    const int before = ZCalcScanner::LineCount();
    LogCapture log;
    ScanAll(frontEnd, "1 \\\n+ 2 // x\n");
    EXPECT_EQ(ZCalcScanner::LineCount(), before + 1);
    EXPECT_TRUE(log.Contains(QStringLiteral("c> ")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Found comment")));
}

TEST(ZCalcScanner, CommaModeReadsCommaNumbers)
{
    FormulaFrontEnd frontEnd(true);
    // "1,5" is one number here, while the point in "1.5" is an error and leaves two. ".." stays a
    // range sign, and the Arabic decimal separator is read in both modes.
    const struct
    {
        const char* text;
        QVector<int> codes;
        bool error;
    } cases[] = {
        { "max(1;2)", { FUNCTION, LPAREN, NUMBER, SEMICOLON, NUMBER, RPAREN }, false },
        { "1,5", { NUMBER }, false },
        // A comma outside a number is skipped.
        { "a,b", { SYMBOL, SYMBOL }, false },
        { "1.5", { NUMBER, NUMBER }, true },
        { ".", {}, true },
        { "{0 .. 1; 2}", { LBRACE, NUMBER, DOTDOT, NUMBER, SEMICOLON, NUMBER, RBRACE }, false },
        { "٣٫٥", { NUMBER }, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Codes(ScanAll(frontEnd, c.text)), c.codes) << c.text;
        // Reads the error of the scan one line up, so the order of the two checks matters.
        EXPECT_EQ(frontEnd.Parser().IsErrorReported(), c.error) << c.text;
    }
    EXPECT_EQ(ScanAll(frontEnd, "1,5").at(0).text, QByteArray("1,5"));
}

TEST(ZCalcScanner, MarkedModeHandsEveryTokenToTheFrontEnd)
{
    FormulaFrontEnd frontEnd(true);
    // Between the "@@@" markers the six tokens of "max(1;2)" lose their own codes; the records
    // made by ScanTokens keep them.
    EXPECT_EQ(Codes(ScanAll(frontEnd, "@@@max(1;2)@@@")), QVector<int>(6, MARKED_TOKEN));
    // Without a line feed after the closing marker the token scan ends in a syntax error.
    EXPECT_EQ(frontEnd.ScanTokens("max(1;2)"), 1);
    QVector<int> recorded;
    QVector<int> columns;
    for (const ZCalcTokenRecord& token : frontEnd.Parser().GetTokens()) {
        recorded.append(token.code);
        columns.append(token.column);
    }
    EXPECT_EQ(recorded, QVector<int>({ FUNCTION, LPAREN, NUMBER, SEMICOLON, NUMBER, RPAREN }));
    // These columns start at 0, unlike those in ZCalcLocation: "max" fills 0 to 2, so "(" is at 3.
    EXPECT_EQ(columns, QVector<int>({ 0, 3, 4, 5, 6, 7 }));

    // In the token scan "+" and "-" are binary, "," is a separator, blanks and line feeds are skipped,
    // unknown bytes are recorded with their text (269 for a lone "[").
    FormulaFrontEnd pointMode;
    pointMode.ScanTokens("-a, b\n§¬ [");
    recorded.clear();
    for (const ZCalcTokenRecord& token : pointMode.Parser().GetTokens())
        recorded.append(token.code);
    EXPECT_EQ(recorded,
        QVector<int>({ MINUS, SYMBOL, COMMA, SYMBOL, SYMBOL, MARKED_TOKEN, MARKED_TOKEN, UNKNOWN_BRACKET }));
    // The character after "§" is two bytes long and makes two MARKED_TOKEN records; index 5 is the
    // first of them.
    EXPECT_EQ(pointMode.Parser().GetTokens().at(5).text, QByteArray("\xC2"));
}
