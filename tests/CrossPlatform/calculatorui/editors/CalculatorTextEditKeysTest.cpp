/*
 * Sends keys and clicks to a calculator text editor and compares its text, cursor and anchor with
 * expected values, mostly from tables of cases. The shared fixture CalculatorTextEditTest supplies
 * the editor and helpers such as Show, SetCursor and ClickOver; a test calls MakeEditor before it
 * uses them. The main rule under test is that a bracketed reference acts as one unit, so the
 * cursor and selections stop at its ends. Other tests cover the measurement menu behind the
 * opening bracket, direction marks, the shared undo stack and the calls an owner makes on the
 * editor.
 */
#include "tests/CrossPlatform/calculatorui/editors/CalculatorTextEditFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/calculatorui/editors/CalculatorMenu.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTextFragment>
#include <QUndoCommand>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

const QString EditorReference = QStringLiteral("[Voltage (V), Run 1]");
// "2*" + the reference + "+3": the reference runs from 2 to 22.
const QString EditorFormula = QStringLiteral("2*") + EditorReference + QStringLiteral("+3");
constexpr int EditorReferenceStart = 2;
// One past the closing bracket: the reference is 20 characters long, and 2 + 20 is 22.
constexpr int EditorReferenceEnd = 22;

// Counts its undos and redos on the application's stack.
class CountingCommand : public QUndoCommand
{
public:
    // The counters are held by reference, so the test can read them after the stack has taken the
    // command.
    CountingCommand(int& undos, int& redos)
        : QUndoCommand(QStringLiteral("counted"))
        , mUndos(undos)
        , mRedos(redos)
    {
    }
    void undo() override { ++mUndos; }
    void redo() override { ++mRedos; }

private:
    int& mUndos;
    int& mRedos;
};

// Lists each entry's text and measurement name, to show in a failure message what the menu really
// offered.
QStringList EditorMenuEntries(const QMenu& menu)
{
    QStringList entries;
    for (QAction* action : menu.actions())
        entries << action->text() + QLatin1Char(' ') + action->property("MeasurementName").toString();
    return entries;
}

} // namespace

TEST_F(CalculatorTextEditTest, ReferencesAreRemovedAndJumpedOverAsOneUnit)
{
    MakeEditor();
    const struct
    {
        const char* mCase;
        Qt::LayoutDirection mDirection;
        int mCursor;
        Qt::Key mKey;
        Qt::KeyboardModifiers mModifiers;
        const char* mText; // null: unchanged
        // Position is where the cursor ends and anchor where the selection began; the two are
        // equal when nothing is selected. Shift+Left from 22 gives position 2 and anchor 22.
        int mPosition;
        int mAnchor;
    } rows[] = {
        { "backspace after it", Qt::LeftToRight, EditorReferenceEnd, Qt::Key_Backspace, {}, "2*+3", 2, 2 },
        { "delete before it", Qt::LeftToRight, EditorReferenceStart, Qt::Key_Delete, {}, "2*+3", 2, 2 },
        { "backspace elsewhere", Qt::LeftToRight, 1, Qt::Key_Backspace, {}, "*[Voltage (V), Run 1]+3", 0, 0 },
        { "left after it", Qt::LeftToRight, EditorReferenceEnd, Qt::Key_Left, {}, nullptr, 2, 2 },
        { "shift+left selects it", Qt::LeftToRight, EditorReferenceEnd, Qt::Key_Left, Qt::ShiftModifier,
            nullptr, 2, 22 },
        { "right before it", Qt::LeftToRight, EditorReferenceStart, Qt::Key_Right, {}, nullptr, 22, 22 },
        { "left elsewhere", Qt::LeftToRight, 2, Qt::Key_Left, {}, nullptr, 1, 1 },
        { "right to left: left before it", Qt::RightToLeft, EditorReferenceStart, Qt::Key_Left, {}, nullptr,
            22, 22 },
        { "right to left: right after it", Qt::RightToLeft, EditorReferenceEnd, Qt::Key_Right, {}, nullptr, 2,
            2 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mCase);
        // The layout direction belongs to the whole application, so each row sets its own. In
        // right-to-left layout the Left key moves forward through the text, from 2 to 22.
        QGuiApplication::setLayoutDirection(row.mDirection);
        Show(EditorFormula, row.mCursor);
        QTest::keyClick(mEditor, row.mKey, row.mModifiers);
        EXPECT_EQ(Text(), row.mText ? QString::fromLatin1(row.mText) : EditorFormula);
        EXPECT_EQ(Position(), row.mPosition);
        EXPECT_EQ(Anchor(), row.mAnchor);
    }
}

TEST_F(CalculatorTextEditTest, ClicksAndMouseSelectionsNeverEndInsideAReference)
{
    MakeEditor();
    Show(EditorFormula, 0);
    // Character 4 is 2 away from the reference's start and 18 from its end, so the cursor goes to
    // 2. Character 19, clicked next, is 17 and 3 away, so it goes to 22.
    ClickOver(EditorReferenceStart + 2);
    EXPECT_EQ(Position(), EditorReferenceStart) << "nearer the opening bracket";
    ClickOver(EditorReferenceEnd - 3);
    EXPECT_EQ(Position(), EditorReferenceEnd) << "nearer the end";

    // Pressed before the reference, released inside it.
    const QPoint from = OverCharacter(0);
    const QPoint to = OverCharacter(EditorReferenceStart + 4);
    QTest::mousePress(mEditor->viewport(), Qt::LeftButton, {}, from);
    MoveOver(EditorReferenceStart + 4, Qt::LeftButton);
    ASSERT_TRUE(mEditor->textCursor().hasSelection());
    QTest::mouseRelease(mEditor->viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(mEditor->textCursor().selectionStart(), 0);
    // Character 6 is nearer to the opening bracket, yet the selection ends at 22: a selection that
    // reaches into a reference grows to cover it, where a plain click goes to the nearer end.
    EXPECT_EQ(mEditor->textCursor().selectionEnd(), EditorReferenceEnd);
}

TEST_F(CalculatorTextEditTest, ShiftUpSelectsWholeReferencesOnly)
{
    MakeEditor();
    // Put there by the program: the selection to the line's start is widened over the whole reference.
    Show(EditorFormula, EditorReferenceStart + 5);
    QTest::keyClick(mEditor, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(mEditor->textCursor().selectionStart(), 0);
    EXPECT_EQ(mEditor->textCursor().selectionEnd(), EditorReferenceEnd);
    // Attached after Shift+Up, so only the plain Up press below is counted.
    QSignalSpy up(mEditor, &ZTextEdit::UpArrowPressed);
    SetCursor(5);
    QTest::keyClick(mEditor, Qt::Key_Up);
    EXPECT_EQ(up.count(), 1) << "reported, not moved";
}

TEST_F(CalculatorTextEditTest, TypingTheOpeningBracketOffersTheMeasurements)
{
    // Created before the editor, so that the menu has a measurement to offer.
    mRepository->CreateUserEnteredData(QStringLiteral("Force"), 0, 0, 0);
    MakeEditor();
    mEditor->setFocus();
    QTest::keyClicks(mEditor, QStringLiteral("2*"));
    QTest::keyClick(mEditor, Qt::Key_BracketLeft, {}, '[');
    QMenu* measurements = mEditor->GetInsertMenu()->FindInsertMeasurementMenu();
    ASSERT_NE(measurements, nullptr);
    // The menu may appear only once events are processed, so the test waits for it. It doesn't
    // block, which is why the test can go on to pick an action itself.
    ASSERT_TRUE(QTest::qWaitFor([measurements] { return measurements->isVisible(); }, 2000));
    QAction* force = nullptr;
    for (QAction* action : measurements->actions()) {
        // The name alone isn't enough; the entry must also be marked as a measurement.
        if (action->property("MeasurementName").toString() == QStringLiteral("Force")
            && action->property("IsMeasurement").toBool())
            force = action;
    }
    ASSERT_NE(force, nullptr) << EditorMenuEntries(*measurements).join('|').toStdString();
    force->trigger();
    // Triggering an action from code doesn't close the popup, so it is hidden by hand.
    measurements->hide();
    // The wording for all runs comes from the manager, so the expected text isn't tied to one
    // language.
    const QString allRuns = mManager->GetDisplayText(1);
    ASSERT_FALSE(allRuns.isEmpty());
    const QString inner = QStringLiteral("Force, ") + allRuns;
    EXPECT_EQ(Text(), QStringLiteral("2*[") + inner + QStringLiteral("]"));
    QString blue;
    // A block is split into fragments wherever the format changes. Joining the blue ones shows
    // that the colour covers the text between the brackets, but not the brackets themselves.
    for (QTextBlock::iterator it = mEditor->document()->firstBlock().begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().foreground().color() == QColor(0, 0, 255))
            blue += it.fragment().text();
    }
    EXPECT_EQ(blue, inner);

    // A dismissed menu leaves the bracket.
    QTest::keyClick(mEditor, Qt::Key_BracketLeft, {}, '[');
    ASSERT_TRUE(QTest::qWaitFor([measurements] { return measurements->isVisible(); }, 2000));
    measurements->hide();
    // The cursor stood behind the finished reference, so the new bracket directly follows its "]".
    EXPECT_TRUE(Text().endsWith(QStringLiteral("][")));
}

TEST_F(CalculatorTextEditTest, OperatorsAndQuotesGetDirectionMarks)
{
    MakeEditor();
    mEditor->setFocus();
    const QChar rtl(0x200F);
    const QChar ltr(0x200E);
    const struct
    {
        Qt::LayoutDirection mDirection;
        const char* mTyped;
        QString mExpected;
    } rows[] = {
        { Qt::RightToLeft, "a+b", QStringLiteral("a") + rtl + QStringLiteral("+b") },
        { Qt::RightToLeft, "\"x", QString(rtl) + QStringLiteral("\"x") },
        { Qt::LeftToRight, "a+b", QStringLiteral("a+b") },
        { Qt::LeftToRight, "\"x", QString(ltr) + QStringLiteral("\"x") },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mTyped);
        QGuiApplication::setLayoutDirection(row.mDirection);
        mEditor->clear();
        QTest::keyClicks(mEditor, QString::fromLatin1(row.mTyped));
        EXPECT_EQ(Text(), row.mExpected);
    }
}

TEST_F(CalculatorTextEditTest, UndoKeysActOnTheApplicationsStack)
{
    MakeEditor();
    int undos = 0;
    int redos = 0;
    ZUndoStack::Instance()->Push(new CountingCommand(undos, redos));
    // Pushing a command runs its redo at once, so the count starts at 1 and the Redo key later
    // brings it to 2.
    ASSERT_EQ(redos, 1);
    mEditor->setFocus();
    ASSERT_TRUE(mEditor->hasFocus());
    QTest::keyClicks(mEditor, QStringLiteral("xy"));
    QTest::keySequence(mEditor, QKeySequence::Undo);
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(Text(), QStringLiteral("xy")) << "typing is not undone";
    QTest::keySequence(mEditor, QKeySequence::Redo);
    EXPECT_EQ(redos, 2);
    EXPECT_TRUE(ZUndoStack::Instance()->IsEditStackActive()) << "the editor keeps its own stack active";
}

TEST_F(CalculatorTextEditTest, SpecialKeysAreReportedInsteadOfHandled)
{
    MakeEditor();
    mEditor->AddSpecialKey(Qt::Key_A);
    // Adding the same key twice must not make one press report twice.
    mEditor->AddSpecialKey(Qt::Key_A);
    QList<int> special;
    QObject::connect(
        mEditor, &CalculatorTextEdit::SpecialKeyPressed, [&special](Qt::Key key) { special << key; });
    QTest::keyClicks(mEditor, QStringLiteral("ab"));
    EXPECT_EQ(Text(), QStringLiteral("b"));
    EXPECT_EQ(special, QList<int> { Qt::Key_A }) << "listed once";
}

TEST_F(CalculatorTextEditTest, TheCursorsLineIsReported)
{
    MakeEditor();
    QSignalSpy lines(mEditor, &CalculatorTextEdit::CursorMovedToLine);
    Show(QStringLiteral("a\nb\nc"), 0);
    SetCursor(4);
    SetCursor(5);
    SetCursor(0);
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.at(0).at(0).toInt(), 2);
    EXPECT_EQ(lines.at(1).at(0).toInt(), 0);
}

TEST_F(CalculatorTextEditTest, InsertedTemplatesPlaceTheCursorInTheirFirstEmptyArgument)
{
    MakeEditor();
    const struct
    {
        const char* mInserted;
        int mPosition;
    } rows[] = { { "sin()", 4 }, { "limit(,,)", 6 }, { "pow(2,3)", 8 }, { "x", 1 }, { "", 0 } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mInserted);
        mEditor->clear();
        mEditor->OnInsertText(QString::fromLatin1(row.mInserted));
        EXPECT_EQ(Text(), QString::fromLatin1(row.mInserted));
        EXPECT_EQ(Position(), row.mPosition);
    }
}

TEST_F(CalculatorTextEditTest, OwnersSelectAndRestrictTheMeasurements)
{
    MakeEditor();
    Show(EditorFormula, 0);
    // The first argument becomes the anchor and the second the cursor, so a range given backwards
    // stays backwards.
    mEditor->SelectRange(EditorReferenceEnd, EditorReferenceStart);
    EXPECT_EQ(Anchor(), EditorReferenceEnd);
    EXPECT_EQ(Position(), EditorReferenceStart);
    // Values outside the text are clamped: -4 becomes 0 and 1000 becomes 24, the formula's length.
    mEditor->SelectRange(-4, 1000);
    EXPECT_EQ(Anchor(), 0);
    EXPECT_EQ(Position(), EditorFormula.size()) << "kept inside the text";
    EXPECT_EQ(mEditor->GetTextEditPlainText(), EditorFormula);
    mEditor->SetDataParameterMode(true);
    // The mode is passed on to the insert menu, and has to be taken back there when it is switched
    // off.
    EXPECT_TRUE(mEditor->GetInsertMenu()->IsParametersOnly());
    mEditor->SetDataParameterMode(false);
    EXPECT_FALSE(mEditor->GetInsertMenu()->IsParametersOnly());
}
