/*
 * Drives the free functions that read and edit a calculation as text: finding "[...]" references
 * around a cursor, widening selections over them, inserting references and function templates,
 * making names, and turning state codes into messages. The cursor tests build a small document
 * through TextAt and compare plain positions, where position n lies just before character n,
 * counted from 0. Tests that need known names or units first register sources through the fixture,
 * since resolving, formatting and unique names depend on them. Out parameters are often preset to
 * a value that no row expects, so a call that fails to write them is noticed.
 */
#include "tests/CrossPlatform/calculatorui/CalculatorUiFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZExperimentalConstant.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// The direction marks are invisible but count as characters, so each one shifts every position
// behind it by one.
const QChar RtlMark(0x200F);
const QChar LtrMark(0x200E);

// A document holding the text, with a cursor at pos (or selecting from anchor to pos).
struct TextAt
{
    // The first setPosition() puts both ends of the cursor on the anchor, the second moves the
    // caret away from it or takes the anchor along. An anchor of -1 means no selection, while 0 is
    // a real anchor, hence the test for >= 0. An anchor above pos gives a selection made
    // backwards.
    TextAt(const QString& text, int pos, int anchor = -1)
    {
        document.setPlainText(text);
        cursor = QTextCursor(&document);
        cursor.setPosition(anchor >= 0 ? anchor : pos);
        cursor.setPosition(pos, anchor >= 0 ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    }
    // Declared before the cursor, so it is destroyed after it and the cursor never outlives its
    // document.
    QTextDocument document;
    QTextCursor cursor;
};

class CalculationTextHelpersTest : public CalculatorUiTest
{
protected:
    // A sensor measurement "Voltage" in volts with a run, known to the calculator.
    void AddVoltage()
    {
        FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(1);
        FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&sensor);
        hardware.mFacts.mName = QStringLiteral("Voltage");
        // 0x0400 is 1024 in decimal, the number MakeReferenceKey() is expected to write for this
        // source, while FormatReference() writes the same unit as "V".
        hardware.mFacts.mBaseUnit = 0x0400;
        hardware.mFacts.mDefaultUnit = 0x0400;
        hardware.mFacts.mVisible = true;
        mVoltage = RegisterSensorOf(hardware);
        mRun = AddRunDataSet(*mVoltage, 1);
        StartCalculator();
    }

    // A token of the source without a data set or unit.
    static ZDataToken BareToken(const QUuid& euid, int32_t type)
    {
        ZDataToken token;
        token.SetEUID(euid);
        token.SetDataSourceType(type);
        return token;
    }

    // Both pointers stay null in a test that does not call AddVoltage().
    ZSensorMeasurement* mVoltage = nullptr;
    ZDataSet* mRun = nullptr;
};

// In "x+[ref]" the "[" is character 2 and the "]" character 6, so a cursor behind the reference
// stands at 7. Each function reports the position at the far side: 2 for the start, and 7 for the
// end, one past the "]". The range between cursor and result is therefore exactly the reference.
TEST_F(CalculationTextHelpersTest, ReferencesAreFoundAsWholes)
{
    // Backspace after a reference deletes it from its "[", Delete before it to past its "]".
    int start = -1;
    TextAt afterReference(QStringLiteral("x+[ref]"), 7);
    EXPECT_TRUE(IsCursorAfterReference(afterReference.cursor, start));
    EXPECT_EQ(start, 2);
    int end = -1;
    TextAt beforeReference(QStringLiteral("x+[ref]+1"), 2);
    EXPECT_TRUE(IsCursorBeforeReference(beforeReference.cursor, end));
    EXPECT_EQ(end, 7);

    // Position 3 of "[a][b]" lies between two references, so it is after the first, which starts
    // at 0, and before the second, which ends at 6. In "[a]]" the last bracket closes nothing, and
    // position 6 of "x+[ref]" is still inside, so neither function accepts them.
    const struct
    {
        const char* mText;
        int mPos;
        bool mAfter;
        int mStart;
        bool mBefore;
        int mEnd;
    } rows[] = {
        { "x+[ref]", 6, false, -1, false, -1 },
        { "[a]]", 4, false, -1, false, -1 },
        { "[a][b]", 3, true, 0, true, 6 },
        { "[", 0, false, -1, false, -1 },
        { "", 0, false, -1, false, -1 },
        { "a]", 2, false, -1, false, -1 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mText);
        TextAt at(QString::fromUtf8(row.mText), row.mPos);
        // Reset for each row, so that a result left over from the row before cannot pass for a
        // fresh one.
        start = end = -7;
        EXPECT_EQ(IsCursorAfterReference(at.cursor, start), row.mAfter);
        // The position is compared only when a reference was found; the -1 entries of the other
        // rows are not checked.
        if (row.mAfter)
            EXPECT_EQ(start, row.mStart);
        EXPECT_EQ(IsCursorBeforeReference(at.cursor, end), row.mBefore);
        if (row.mBefore)
            EXPECT_EQ(end, row.mEnd);
    }
}

// An end of a selection that lies inside a reference moves outwards to that reference's edge: in
// "[ab]+[cd]" the anchor goes from 2 to 0 and the position from 7 to 9. An end in plain text or
// already on an edge stays where it is.
TEST_F(CalculationTextHelpersTest, SelectionsAndCaretsSnapToReferences)
{
    // In the caret rows "[abcdef]" reaches from 2 to 10. A caret at 4 is 2 away from the start and
    // 6 from the end, so it goes to 2. At 6 it is 4 away from both, and the tie goes to the end,
    // 10.
    const struct
    {
        const char* mText;
        int mAnchor;
        int mPos;
        bool mSelecting;
        bool mChanged;
        int mNewAnchor;
        int mNewPos;
    } rows[] = {
        // From inside one reference to inside the next: both whole.
        { "[ab]+[cd]", 2, 7, true, true, 0, 9 },
        // Ends inside one reference only.
        { "1+[ab]+2", 0, 4, true, true, 0, 6 },
        { "1+[ab]+2", 4, 8, true, true, 2, 8 },
        // Strictly inside one reference.
        { "x+[abcd]", 4, 5, true, true, 2, 8 },
        // Around whole references nothing changes.
        { "[ab]+[cd]", 0, 9, true, false, 0, 9 },
        { "1+2", 0, 3, true, false, 0, 3 },
        // An unfinished reference does not widen.
        { "1+[ab", 0, 4, true, false, 0, 4 },
        // Carets move to the nearer edge: before "[" when nearer it, after "]" otherwise.
        { "x+[abcdef]", -1, 4, false, true, 2, 2 },
        { "x+[abcdef]", -1, 9, false, true, 10, 10 },
        { "x+[abcdef]", -1, 6, false, true, 10, 10 },
        { "x+[abcdef]", -1, 2, false, false, 2, 2 },
        { "x+[abcdef]", -1, 10, false, false, 10, 10 },
        { "[a]+b", -1, 4, false, false, 4, 4 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 %2..%3").arg(row.mText).arg(row.mAnchor).arg(row.mPos).toStdString());
        // The anchor column counts only in the selecting rows; a caret row passes -1, which leaves
        // the cursor without a selection.
        TextAt at(QString::fromUtf8(row.mText), row.mPos, row.mSelecting ? row.mAnchor : -1);
        // The call moves the cursor itself and returns whether it did. Rows that expect no change
        // repeat their own positions, so an unreported move fails as well.
        EXPECT_EQ(SnapToReferences(at.cursor, row.mSelecting), row.mChanged);
        EXPECT_EQ(at.cursor.anchor(), row.mNewAnchor);
        EXPECT_EQ(at.cursor.position(), row.mNewPos);
    }
}

TEST_F(CalculationTextHelpersTest, ReferenceQueriesAnswerByTheBrackets)
{
    int start = -1;
    int end = -1;
    TextAt text(QStringLiteral("2*[Voltage]+sin(3)"), 0);
    // The end reported here is the index of the "]" itself, 10, and not the position past it that
    // IsCursorBeforeReference() gives. Mixing up the two conventions cuts off or adds one
    // character.
    EXPECT_TRUE(FindReferenceAround(text.cursor, 5, start, end));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 10);
    // The two edges are treated differently: 10, just before the "]", is still inside the
    // reference, while 2, just before the "[", is outside.
    EXPECT_TRUE(FindReferenceAround(text.cursor, 10, start, end));
    EXPECT_FALSE(FindReferenceAround(text.cursor, 2, start, end)) << "the position of the [ itself";
    EXPECT_FALSE(FindReferenceAround(text.cursor, 13, start, end));
    EXPECT_FALSE(FindReferenceAround(text.cursor, 1, start, end));

    QString word;
    // The end of a word is the index of its last character: "sin" covers 12 to 14, so its length
    // is end - start + 1.
    EXPECT_TRUE(FindWordAt(text.cursor, 13, start, end, word));
    EXPECT_EQ(word, QStringLiteral("sin"));
    EXPECT_EQ(start, 12);
    EXPECT_EQ(end, 14);
    EXPECT_FALSE(FindWordAt(text.cursor, 1, start, end, word)) << "not a letter or digit";
    EXPECT_FALSE(FindWordAt(text.cursor, 16, start, end, word)) << "digits without a letter";
    // The character at the position matters, not only the word around it. In "12ab" position 1 is
    // a digit and finds nothing, while position 2 is a letter and gives the whole word, its
    // leading digits included.
    TextAt mixed(QStringLiteral("12ab"), 0);
    EXPECT_FALSE(FindWordAt(mixed.cursor, 1, start, end, word));
    EXPECT_TRUE(FindWordAt(mixed.cursor, 2, start, end, word));
    EXPECT_EQ(word, QStringLiteral("12ab"));

    // The selection from 3 to 6 covers "abc" and has its centre within the brackets. The one from
    // 7 to 9 below covers "+2", with its centre at 8, behind the reference.
    TextAt inside(QStringLiteral("1+[abc]"), 6, 3);
    EXPECT_TRUE(IsSelectionCentreInReference(inside.cursor));
    TextAt outside(QStringLiteral("1+[abc]+2"), 9, 7);
    EXPECT_FALSE(IsSelectionCentreInReference(outside.cursor));

    int referenceEnd = -1;
    // These two work on a plain string instead of a cursor but report like the cursor versions:
    // the end is 4, one past the "]" at 3.
    EXPECT_TRUE(IsReferenceStartAt(QStringLiteral("a[b]"), 1, referenceEnd));
    EXPECT_EQ(referenceEnd, 4);
    // A second "[" before the "]" means that the first one opens no reference; the reference
    // starts at the inner bracket.
    EXPECT_FALSE(IsReferenceStartAt(QStringLiteral("[a[b]"), 0, referenceEnd));
    int referenceStart = -1;
    EXPECT_TRUE(IsReferenceEndAt(QStringLiteral("a[b]"), 4, referenceStart));
    EXPECT_EQ(referenceStart, 1);
    // The mirror case: the "]" before position 5 follows another "]", so it closes nothing.
    EXPECT_FALSE(IsReferenceEndAt(QStringLiteral("a[b]]"), 5, referenceStart));
}

// The text is a single paragraph, so its first and last lines differ only through wrapping. A
// check that looked at paragraphs would call every position both first and last.
TEST_F(CalculationTextHelpersTest, FirstAndLastLinesFollowTheWrappedLayout)
{
    QTextEdit editor;
    editor.setLineWrapMode(QTextEdit::FixedColumnWidth);
    editor.setLineWrapColumnOrWidth(10);
    // At ten columns the text breaks into "aaaa bbbb" and "cccc dddd". Position 2 is in the first
    // line, position 17 within "dddd" in the second.
    editor.setPlainText(QStringLiteral("aaaa bbbb cccc dddd"));
    editor.resize(400, 200);
    // The wrapped lines exist once the document is laid out.
    editor.document()->size();
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(2);
    EXPECT_TRUE(IsCursorOnFirstLine(cursor));
    EXPECT_FALSE(IsCursorOnLastLine(cursor, editor.document()));
    cursor.setPosition(17);
    EXPECT_FALSE(IsCursorOnFirstLine(cursor));
    EXPECT_TRUE(IsCursorOnLastLine(cursor, editor.document()));
    // Without a document the answer is false, although the cursor still stands on the last line.
    EXPECT_FALSE(IsCursorOnLastLine(cursor, nullptr));
}

TEST_F(CalculationTextHelpersTest, ReferencePartsTellWhatDoesNotResolve)
{
    AddVoltage();
    QUuid euid;
    // The position passed decides, not the cursor's own: the cursor stands at 5, in the middle of
    // the name, while 10 is the blank right after "Voltage".
    TextAt resolving(QStringLiteral("2*[Voltage (V), Run 1]"), 5);
    EXPECT_TRUE(ResolveReferenceBeforeCursor(resolving.cursor, 10, euid));
    EXPECT_EQ(euid, mVoltage->GetEUID());
    // Here 10 is the index of the "]", so a blank and a mark stand between the name and that
    // position; the lookup must drop both to match "Voltage".
    TextAt marked(QStringLiteral("[Voltage ") + RtlMark + QStringLiteral("]"), 0);
    EXPECT_TRUE(ResolveReferenceBeforeCursor(marked.cursor, 10, euid)) << "marks and trailing blanks go";
    // The beginning of a known name is not enough, the whole name has to match.
    TextAt unknown(QStringLiteral("[Volt]"), 0);
    EXPECT_FALSE(ResolveReferenceBeforeCursor(unknown.cursor, 5, euid));

    // Parts are half-open ranges, and -1 marks a missing one. In "[Voltage (V), Run 1]" the unit
    // runs from the "(" at 9 to 12, one past its ")", and the run from the comma at 12 to the "]"
    // at 19. In "(J/(mol K))" the inner pair belongs to the unit, which therefore reaches from 9
    // to 20. Whether the name exists plays no part, as the "Nothing" rows show.
    const struct
    {
        const char* mText;
        bool mFound;
        int mUnitStart;
        int mUnitEnd;
        int mRunStart;
        int mRunEnd;
    } rows[] = {
        // A source's reference has parts too: the editor changes its unit and run through them.
        { "[Voltage (V), Run 1]", true, 9, 12, 12, 19 },
        { "[Voltage, Run 1]", true, -1, -1, 8, 15 },
        { "[Voltage]", false, -1, -1, -1, -1 },
        { "[Nothing (V)]", true, 9, 12, -1, -1 },
        { "[Nothing (J/(mol K)), Run 1]", true, 9, 20, 20, 27 },
        // A comma without a blank is no run part.
        { "[Nothing,Run (V)]", true, 13, 16, -1, -1 },
        // A run part that starts before the unit group is none.
        { "[a, b (V)]", true, 6, 9, -1, -1 },
        { "[Nothing]", false, -1, -1, -1, -1 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mText);
        const QString text = QString::fromUtf8(row.mText);
        // No row expects 0, so each missing part has to be written as -1 by the call itself.
        int unitStart = 0;
        int unitEnd = 0;
        int runStart = 0;
        int runEnd = 0;
        EXPECT_EQ(
            LocateReferenceParts(text, 0, text.size() - 1, unitStart, unitEnd, runStart, runEnd), row.mFound);
        EXPECT_EQ(unitStart, row.mUnitStart);
        EXPECT_EQ(unitEnd, row.mUnitEnd);
        EXPECT_EQ(runStart, row.mRunStart);
        EXPECT_EQ(runEnd, row.mRunEnd);
    }
}

// Names as typed, read from experiment files or supplied by devices.
const char* const HostileNames[] = { "a<b & <img src=x>", "&lt;", "Tom & Jerry", "\"quoted\"", "two  blanks",
    " leading", "x(y)", "tab\there", "\xE2\x80\x8Fmarked\xE2\x80\x8E", "<b>bold</b>", "%1 %2" };

// Names must go in as plain text. Read as HTML, "&lt;" would turn into "<" and "<b>bold</b>" would
// lose its tags; used as a format string, "%1 %2" could be filled in.
TEST_F(CalculationTextHelpersTest, ReferencesInsertNamesExactlyAsTheyRead)
{
    QStringList names;
    for (const char* name : HostileNames)
        names << QString::fromUtf8(name);
    names << QString(500, QLatin1Char('n'));
    for (const QString& name : qAsConst(names)) {
        SCOPED_TRACE(name.toStdString());
        for (const bool withRun : { false, true }) {
            QTextDocument document;
            document.setPlainText(QStringLiteral("x+"));
            QTextCursor cursor(&document);
            cursor.movePosition(QTextCursor::End);
            ASSERT_TRUE(InsertMeasurementReference(name, withRun, cursor));
            const QString inner = withRun ? name + QStringLiteral(", Run") : name;
            EXPECT_EQ(document.toPlainText(), QStringLiteral("x+[") + inner + QStringLiteral("]"));
            // The brackets keep the text's colour; what lies between them is blue.
            QString blue;
            for (QTextBlock::iterator it = document.firstBlock().begin(); !it.atEnd(); ++it) {
                // A fragment is a stretch of text with one character format. The blue part may
                // consist of several, so their texts are joined before the comparison.
                if (it.fragment().charFormat().foreground().color() == QColor(0, 0, 255))
                    blue += it.fragment().text();
            }
            // Fragments give the stored characters, while toPlainText() turns no-break spaces into
            // ordinary blanks. This comparison therefore also catches blanks that were replaced on
            // the way in.
            EXPECT_EQ(blue, inner);
            // The inserted reference is found again as one.
            QTextCursor after(&document);
            after.movePosition(QTextCursor::End);
            int start = -1;
            // A bracket within a name would itself look like the edge of a reference, so the
            // search is only tried with names that have none.
            if (!name.contains(QLatin1Char('[')) && !name.contains(QLatin1Char(']'))) {
                EXPECT_TRUE(IsCursorAfterReference(after, start));
                EXPECT_EQ(start, 2);
            }
        }
    }
}

TEST_F(CalculationTextHelpersTest, AReferenceReplacesTheTypedBracket)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("x+[+1"));
    QTextCursor cursor(&document);
    cursor.setPosition(3);
    // The last two arguments give the range to replace: 2 to 3 is the typed "[" alone, so the "+1"
    // behind it survives. The calls without them insert at the cursor.
    ASSERT_TRUE(InsertMeasurementReference(QStringLiteral("Voltage"), true, cursor, 2, 3));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("x+[Voltage, Run]+1"));
    // Positions beyond the text are held to it.
    ASSERT_TRUE(InsertMeasurementReference(QStringLiteral("End"), false, cursor, 40, 50));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("x+[Voltage, Run]+1[End]"));
}

TEST_F(CalculationTextHelpersTest, TemplatesPutTheCaretIntoTheirFirstEmptyArgument)
{
    // The caret belongs behind the mark that follows the "(" and right before the comma: in this
    // string the "(" is character 4, the mark 5 and the comma 6.
    const QString rtlPow = QStringLiteral("pow") + RtlMark + "(" + RtlMark + "," + RtlMark + ")";
    const struct
    {
        QString mText;
        bool mMoved;
        // The caret's position after "a+" and the insertion.
        int mCaret;
    } rows[] = {
        { QStringLiteral("pow(,)"), true, 2 + 4 },
        { QStringLiteral("random()"), true, 2 + 7 },
        { QStringLiteral("limit(-10,10,)"), true, 2 + 13 },
        { QStringLiteral("smooth(7,)"), true, 2 + 9 },
        { QStringLiteral("timeAtValue(,0.0)"), true, 2 + 12 },
        { QStringLiteral("pow(2,3)"), false, 2 + 8 },
        { QStringLiteral("x"), false, 2 + 1 },
        { QStringLiteral(")"), false, 2 + 1 },
        { QStringLiteral("abc"), false, 2 + 3 },
        { QStringLiteral("a)"), false, 2 + 2 },
        { rtlPow, true, 2 + 6 },
        { QStringLiteral("sin") + RtlMark + "(" + RtlMark + ")", true, 2 + 6 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mText.toStdString());
        TextAt at(QStringLiteral("a+"), 2);
        EXPECT_EQ(InsertFunctionTemplate(row.mText, at.cursor), row.mMoved);
        EXPECT_EQ(at.document.toPlainText(), QStringLiteral("a+") + row.mText);
        EXPECT_EQ(at.cursor.position(), row.mCaret);
    }
    // An empty template returns false and leaves the document as it was.
    TextAt empty(QStringLiteral("a"), 1);
    EXPECT_FALSE(InsertFunctionTemplate(QString(), empty.cursor));
    EXPECT_EQ(empty.document.toPlainText(), QStringLiteral("a"));

    // From here on ";" separates the arguments, and an empty argument has to be recognised next to
    // it: in "pow(2;)" the caret goes to 6, between the ";" and the ")".
    CalculatorLanguage semicolon({ QStringLiteral("xsc"), QStringLiteral(","), QStringLiteral(";") });
    TextAt limit(QString(), 0);
    EXPECT_TRUE(InsertFunctionTemplate(QStringLiteral("limit(-10;10;)"), limit.cursor));
    EXPECT_EQ(limit.cursor.position(), 13);
    TextAt filled(QString(), 0);
    EXPECT_TRUE(InsertFunctionTemplate(QStringLiteral("pow(2;)"), filled.cursor));
    EXPECT_EQ(filled.cursor.position(), 6);
}

// An empty editor gets a complete definition, a new name with "=" and the text. An editor with
// content gets only the text at its caret, which then moves as for any function template: 2 for
// "x=" plus 4 gives 6.
TEST_F(CalculationTextHelpersTest, AModelRangeDefinesANewRangeInAnEmptyEditor)
{
    EXPECT_FALSE(InsertModelRangeText(nullptr, QStringLiteral("0..10")));
    QTextEdit empty;
    ASSERT_TRUE(InsertModelRangeText(&empty, QStringLiteral("0..10")));
    const QString text = empty.toPlainText();
    EXPECT_TRUE(text.endsWith(QStringLiteral("=0..10"))) << text.toStdString();
    // The generated name depends on the names already given, so only its presence before the "="
    // is checked.
    EXPECT_GT(text.indexOf(QLatin1Char('=')), 0) << "a new name comes first";
    QTextEdit filled;
    filled.setPlainText(QStringLiteral("x="));
    QTextCursor end = filled.textCursor();
    end.movePosition(QTextCursor::End);
    // textCursor() returns a copy, so moving it has no effect on the editor until it is set back.
    filled.setTextCursor(end);
    ASSERT_TRUE(InsertModelRangeText(&filled, QStringLiteral("pow(,)")));
    EXPECT_EQ(filled.toPlainText(), QStringLiteral("x=pow(,)"));
    EXPECT_EQ(filled.textCursor().position(), 6);
}

TEST_F(CalculationTextHelpersTest, UniqueNamesCountOnFromTheTrailingNumber)
{
    // These two names are taken and force the count to skip: "Calc12" would become "Calc13" and
    // goes on to "Calc14", while "Speed", which has no number, starts at 2 and goes on to
    // "Speed3".
    Register(1007, QStringLiteral("Calc13"));
    Register(1007, QStringLiteral("Speed2"));
    // A closing quote stays behind the number, so "a" in quotes becomes "a2" in quotes. A single
    // quote character is an ordinary name and gets a 2 appended.
    const struct
    {
        const char* mName;
        const char* mNext;
    } rows[] = {
        { "\"Speed 7\"", "\"Speed 8\"" },
        { "Speed", "Speed3" },
        { "Calc12", "Calc14" },
        { "Speed 99", "Speed 100" },
        { "\"", "\"2" },
        { "\"a\"", "\"a2\"" },
        // More digits than a number holds stay part of the name.
        { "x123456789012345678901234567890", "x1234567890123456789012345678902" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(MakeNextUniqueName(QString::fromUtf8(row.mName)), QString::fromUtf8(row.mNext))
            << row.mName;

    // Names made only of digits, or of nothing, get a fresh calculation name.
    for (const char* name : { "123", "", "\"\"", "\"42\"" }) {
        // Only the form is checked, since the number in a fresh name is not fixed. Counting "123"
        // on to "124" would fail at the digit check.
        const QString fresh = MakeNextUniqueName(QString::fromUtf8(name));
        EXPECT_FALSE(fresh.isEmpty()) << name;
        EXPECT_FALSE(fresh.at(0).isDigit()) << name;
    }
}

// Names written bare in the formula go into brackets as whole words only, never inside quotes, brackets
// or the assigned name, the longer of two overlapping names first.
TEST_F(CalculationTextHelpersTest, BareNamesOfTheFormulaGoIntoBrackets)
{
    // Only names with a blank are listed by SpacedDataSourceNames(), so "Voltage" must not appear
    // in the result. The two other names overlap, which tests the order of replacement.
    Register(1000, QStringLiteral("Sound Wave"));
    Register(1000, QStringLiteral("Sound Wave 2"));
    Register(1000, QStringLiteral("Voltage"));
    const QStringList spaced = SpacedDataSourceNames();
    EXPECT_TRUE(
        spaced.contains(QStringLiteral("Sound Wave")) && spaced.contains(QStringLiteral("Sound Wave 2")))
        << spaced.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(spaced.contains(QStringLiteral("Voltage")));
    // An empty second column means that the text stays as it is. If the shorter name went first,
    // "Sound Wave 2" would become "[Sound Wave] 2". "Sound Waves" and "LoudSound Wave" contain the
    // name only as part of longer words, and two blanks in "Sound  Wave" do not match one.
    const struct
    {
        const char* mText;
        const char* mBracketed;
    } rows[] = {
        { "Dbl = Sound Wave * 2", "Dbl = [Sound Wave] * 2" },
        { "Dbl = Sound Wave 2 - Sound Wave", "Dbl = [Sound Wave 2] - [Sound Wave]" },
        { "Dbl = \"Sound Wave\" + [Sound Wave] + [Sound Wave, Run 1]", "" },
        { "Sound Wave = Sound Wave", "Sound Wave = [Sound Wave]" },
        { "x = Sound Waves + LoudSound Wave", "" },
        { "Sound Wave*2", "[Sound Wave]*2" },
        { "x = Sound  Wave", "" },
    };
    for (const auto& row : rows) {
        const QString text = QString::fromUtf8(row.mText);
        const QString expected = *row.mBracketed ? QString::fromUtf8(row.mBracketed) : text;
        EXPECT_EQ(BracketNamesInFormula(text, spaced), expected) << row.mText;
    }
    // The list passed in decides what gets brackets, even a name without a blank. The "c" within
    // "cc" is no whole word and stays.
    EXPECT_EQ(BracketNamesInFormula(QStringLiteral("b = a*2 + c + cc"), { QStringLiteral("c") }),
        QStringLiteral("b = a*2 + [c] + cc"));
}

// The first bracketed name that no source of the experiment has, in each form a reference takes.
TEST_F(CalculationTextHelpersTest, AnUnknownReferenceIsTheFirstBracketThatNamesNoSource)
{
    Register(1000, QStringLiteral("Voltage"));
    Register(1000, QStringLiteral("Sound Wave"));
    // The name itself ends in parentheses, so cutting off every trailing "(...)" as a unit would
    // leave "f" and report a known source as unknown.
    Register(1007, QStringLiteral("f(x)"));
    // The result is the whole bracket with its unit and run, not just the name, and an empty
    // string when nothing is unknown. With two unknown names, "[Voltag (V)]" is reported because
    // it comes first.
    const struct
    {
        const char* mText;
        const char* mUnknown;
    } rows[] = {
        { "Sq = [Voltage (V)]^2", "" },
        { "Sq = [Sound Wave, Run]^2", "" },
        { "Sq = [Voltage (V), Run 1]*[f(x)]", "" },
        { "Sq = [Voltage (V), Run 1] + [Sound Wav]^2", "[Sound Wav]" },
        { "Sq = [Voltag (V)]^2 + [Soun]", "[Voltag (V)]" },
        { "Sq = [Voltages, Run]", "[Voltages, Run]" },
        { "x = 2*3", "" },
        // An encoded reference names its source by id, not by name.
        { "x = [\x1A{00000000-0000-0000-0000-000000000001}\x1A]", "" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(FindUnknownReference(QString::fromUtf8(row.mText)), QString::fromUtf8(row.mUnknown))
            << row.mText;
}

// The two functions number their kinds differently: kind 2 gives "Model Range " in one and
// "Calculation " in the other. A number meant for one must not be passed to the other.
TEST_F(CalculationTextHelpersTest, NewNamesComeFromTheNamespaceOfTheirKind)
{
    const struct
    {
        int mKind;
        const char* mCalculationPrefix;
        const char* mExpressionPrefix;
    } rows[] = {
        { 0, "Calculation ", "Calculation " },
        { 1, "Constant ", "Constant " },
        { 2, "Model Range ", "Calculation " },
        { 3, nullptr, "Model Range " },
        { 4, nullptr, "Constant " },
        { 6, nullptr, "Model Range " },
        { 7, nullptr, "Calculation " },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mKind);
        // Kinds without a prefix in this column are not tried with MakeUniqueCalculationName().
        if (row.mCalculationPrefix)
            EXPECT_TRUE(
                MakeUniqueCalculationName(row.mKind).startsWith(QString::fromUtf8(row.mCalculationPrefix)));
        EXPECT_TRUE(
            MakeUniqueNameForExpressionKind(row.mKind).startsWith(QString::fromUtf8(row.mExpressionPrefix)));
    }
    // No source is registered between the two calls, yet the names must differ: a name once handed
    // out is not given again.
    EXPECT_NE(MakeUniqueCalculationName(0), MakeUniqueCalculationName(0));
}

TEST_F(CalculationTextHelpersTest, QuotesAssignmentsAndRenames)
{
    // The lone quote is replaced by a blank, not removed, so the text keeps its length and later
    // positions stay valid. Only a quote left of a single "=" is repaired; with "==", "<=" or a
    // second "=" the text stays untouched.
    const struct
    {
        const char* mText;
        bool mRepaired;
        const char* mAfter;
    } repairs[] = {
        { "\"a=5", true, " a=5" },
        { "a b\"=5", true, "a b =5" },
        { "a=\"5", false, "a=\"5" },
        { "\"a\"=5", false, "\"a\"=5" },
        { "\"a==5", false, "\"a==5" },
        { "\"a=b=5", false, "\"a=b=5" },
        { "\"ab<=5", false, "\"ab<=5" },
    };
    for (const auto& row : repairs) {
        QString text = QString::fromUtf8(row.mText);
        EXPECT_EQ(RepairLoneQuote(text), row.mRepaired) << row.mText;
        EXPECT_EQ(text, QString::fromUtf8(row.mAfter));
    }

    // Only a "=" that is not part of a comparison counts. In "ab=c==d=e" the signs at 2 and 7 are
    // found and the pair at 4 and 5 is passed over.
    const struct
    {
        const char* mText;
        QList<int> mSigns;
    } signs[] = {
        { "abc=5", { 3 } },
        { "=5", { 0 } },
        { "ab==c", {} },
        { "ab<=c", {} },
        { "ab>=c", {} },
        { "ab=c==d=e", { 2, 7 } },
        // The search ends at a sign in the second place.
        { "a=b", {} },
        { "", {} },
    };
    for (const auto& row : signs) {
        // The 99 has to be gone afterwards: the call replaces the list instead of adding to it,
        // and returns its length.
        QList<int> positions { 99 };
        EXPECT_EQ(FindAssignmentSigns(QString::fromUtf8(row.mText), positions), row.mSigns.size())
            << row.mText;
        EXPECT_EQ(positions, row.mSigns) << row.mText;
    }

    // The quotes at 0, 2 and 4 go alternately into the two lists, giving 0 and 4 in the first and
    // 2 in the second. Lists of unequal length mean that one quote has no partner.
    QList<int> first;
    QList<int> second;
    bool flag = true;
    EXPECT_FALSE(AreQuotesBalanced(QStringLiteral("\"a\" \"b"), first, second, flag));
    EXPECT_EQ(first, QList<int>({ 0, 4 }));
    EXPECT_EQ(second, QList<int>({ 2 }));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(AreQuotesBalanced(QStringLiteral("\"a\""), first, second, flag));

    // Everything left of the "=" is replaced, quotes included, as long as the old name occurs
    // there: "c+a=1" becomes "b=1". When it does not occur, the output stays empty.
    const struct
    {
        const char* mNew;
        const char* mOld;
        const char* mExpression;
        bool mFound;
        const char* mOut;
    } renames[] = {
        { "Speed", "v", "v=2*x", true, "Speed=2*x" },
        { "New Name", "Old Name", "\"Old Name\"=3", true, "New Name=3" },
        { "b", "a", "x=1", false, "" },
        { "b", "a", "c+a=1", true, "b=1" },
    };
    for (const auto& row : renames) {
        QString out;
        EXPECT_EQ(ReplaceAssignedName(QString::fromUtf8(row.mNew), QString::fromUtf8(row.mOld),
                      QString::fromUtf8(row.mExpression), out),
            row.mFound)
            << row.mExpression;
        EXPECT_EQ(out, QString::fromUtf8(row.mOut));
    }

    EXPECT_EQ(
        StripDirectionMarks(QStringLiteral("a") + RtlMark + "(" + LtrMark + "b"), QStringLiteral("a(b"));
}

TEST_F(CalculationTextHelpersTest, StateCodesGiveTheirMessages)
{
    // Valid codes run from 0 to 49; the values just outside on both sides give an empty text.
    EXPECT_EQ(GetExpressionStateMessage(50), QString());
    EXPECT_EQ(GetExpressionStateMessage(-1), QString());
    EXPECT_EQ(GetExpressionStateMessage(0), ZResourceManager::GetString(15100));
    EXPECT_EQ(GetExpressionStateMessage(49), ZResourceManager::GetString(15506));
    // This message carries the offending character, here U+00E4, whose UTF-8 bytes are C3 A4. It
    // is checked before the marked texts are loaded, while the shipped sentence can still be read.
    EXPECT_EQ(GetExpressionStateMessage(32, QChar(0x00E4)),
        QString::fromUtf8("The character \xC3\xA4 cannot be used here."));
    ASSERT_NO_FATAL_FAILURE(LoadMarkedTexts({}));
    // The ids do not follow the codes: 4 gives 15104, but 5 gives 15137 and 7 gives 15105. An
    // offset added to the code would not do, so each pair is listed.
    const QMap<int, int> expected { { 0, 15100 }, { 4, 15104 }, { 5, 15137 }, { 6, 15136 }, { 7, 15105 },
        { 8, 15106 }, { 9, 15109 }, { 10, 15108 }, { 11, 15110 }, { 12, 15138 }, { 13, 15139 }, { 14, 15145 },
        { 15, 15107 }, { 16, 15111 }, { 28, 15123 }, { 29, 15146 }, { 30, 15124 }, { 31, 15125 },
        { 33, 15127 }, { 41, 15135 }, { 42, 15140 }, { 46, 15144 }, { 47, 15507 }, { 48, 15505 },
        { 49, 15506 } };
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(GetExpressionStateMessage(it.key()), QStringLiteral("#%1").arg(it.value())) << it.key();
}

TEST_F(CalculationTextHelpersTest, ReferenceTextsNameSourceUnitAndRun)
{
    AddVoltage();
    // A copy of the source's token, so setting the data set here leaves the source's own token
    // alone.
    ZDataToken inRun = mVoltage->GetDataToken();
    inRun.SetDataSetID(mRun->GetID());
    ASSERT_EQ(inRun.GetUnitType(), 0x0400);
    const struct
    {
        ZDataToken mToken;
        bool mWritten;
        const char* mText;
    } rows[] = {
        { inRun, true, "[Voltage (V), Run 1]" },
        { BareToken(mVoltage->GetEUID(), 1000), true, "[Voltage]" },
        { ZDataToken(), false, "" },
        { BareToken(QUuid::createUuid(), 1000), false, "" },
        // A unit without a name is left out.
        { mRepository->GetIndexToken(), true, "[Index]" },
        { Register(200, QStringLiteral("Camera"))->GetDataToken(), false, "" },
    };
    for (const auto& row : rows) {
        // The reference is appended, so "x=" must survive in every row, and must be left alone
        // when nothing is written.
        QString out = QStringLiteral("x=");
        EXPECT_EQ(FormatReference(row.mToken, out), row.mWritten) << row.mText;
        EXPECT_EQ(out, QStringLiteral("x=") + QString::fromUtf8(row.mText));
    }
    // A unit of the user's own is named by the source; a constant has no run.
    TestDataMeasurement* speed = Register(1007, QStringLiteral("Speed"));
    // A unit entered as text has the type 0x8000 instead of a number of its own, so the name "m/s"
    // can only come from the source.
    speed->SetCustomUnitString(QStringLiteral("m/s"), 0);
    QString out;
    ASSERT_EQ(speed->GetDataToken().GetUnitType(), 0x8000);
    EXPECT_TRUE(FormatReference(speed->GetDataToken(), out));
    EXPECT_EQ(out, QStringLiteral("[Speed (m/s)]"));
    const ZDataToken g = mRepository->CreateConstant(QStringLiteral("g"), ZDataValue::MakeSet(9.81), true);
    // Needed because FormatReference() appends; otherwise the text of the speed reference would
    // still stand in front.
    out.clear();
    EXPECT_TRUE(FormatReference(g, out));
    EXPECT_EQ(out, QStringLiteral("[g]"));

    // The character after the id tells how the unit is given: 0x1B comes before a unit type in
    // decimal, 0x1C before the text of a custom unit.
    EXPECT_EQ(MakeReferenceKey(mVoltage->GetDataSourceInterface()),
        QChar(0x1A) + mVoltage->GetEUID().toString() + QChar(0x1B) + QStringLiteral("1024"));
    EXPECT_EQ(MakeReferenceKey(speed->GetDataSourceInterface()),
        QChar(0x1A) + speed->GetEUID().toString() + QChar(0x1C) + QStringLiteral("m/s"));
}

} // namespace
