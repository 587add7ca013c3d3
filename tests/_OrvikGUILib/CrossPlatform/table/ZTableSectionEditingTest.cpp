/*
 * Drives a table section with synthesized mouse and key events and checks how a cell is edited in
 * place. A click makes a cell current, typing or a double click opens an editor over it, and
 * Enter, Tab or a press elsewhere commits the text through a command on the undo stack. The tests
 * read the result back as cell text, undo steps, current cell and the cells a command was asked
 * for. The same keys are also checked with no edit open, where they move or extend the selection
 * and scroll. Commits depend on the setup, which makes the columns editable and turns the test
 * commands on.
 */
#include "tests/_OrvikGUILib/CrossPlatform/table/TableInteractionFixture.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"

#include <QTextCursor>

using ZTableSupport::Cell;
using ZTableSupport::CellRange;

namespace {
// Editable cells whose commits write through a test command.
class EditingTest : public TableInteractionTest
{
protected:
    void SetUp() override
    {
        // The base setup has to come first: the lines below already use mSection.
        TableInteractionTest::SetUp();
        ZTableSupport::CellFormat format;
        format.editable = true;
        for (int column = 0; column < 4; ++column)
            mSection->SetColumnFormat(column, format);
        // With this off a commit still asks for a command but gets none, and the typed text is
        // dropped.
        mSection->makesTextCommands = true;
        mSection->SetCellText(3, 1, QStringLiteral("old"));
    }
    // The cell made current by a click, the section focused.
    void Current(int row, int column)
    {
        Click(At(row, column));
        // An ASSERT here leaves just this helper; the calling test runs on.
        ASSERT_EQ(mSection->GetCurrentCell(), Cell(row, column));
        ASSERT_TRUE(mSection->hasFocus());
    }
    // A test body never returns to an event loop, so objects given to deleteLater stay alive until
    // their DeferredDelete events are sent by hand. A null receiver means the events of all
    // objects.
    void DeliverDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(EditingTest, TypingStartsAnEditAndEnterPushesOneCommandAndMovesDown)
{
    Current(3, 1);
    Key(Qt::Key_7);
    ZTextItemWidget* editor = mSection->GetCellEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetText(), QStringLiteral("7"));
    // The typed 7 replaces "old" instead of being added to it, so the text is one character long
    // and the cursor stands at 1.
    EXPECT_EQ(editor->GetTextCursor().position(), 1) << "the cursor after the typed text";
    EXPECT_EQ(editor->geometry(), mSection->ComputeCellRect(3, 1));
    EXPECT_EQ(mSection->GetCellText(3, 1), QStringLiteral("old")) << "nothing written while typing";

    Key(Qt::Key_Return);
    EXPECT_FALSE(mSection->IsEditing());
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(mSection->GetCellText(3, 1), QStringLiteral("7"));
    EXPECT_EQ(mSection->GetCurrentCell(), Cell(4, 1));
    EXPECT_TRUE(mSection->hasFocus());
    DeliverDeferredDeletes();

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mSection->GetCellText(3, 1), QStringLiteral("old"));
}

TEST_F(EditingTest, EscapeDiscardsTheEditAndPushesNothing)
{
    Current(3, 1);
    Type(QStringLiteral("99"));
    ASSERT_TRUE(mSection->IsEditing());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(mSection->IsEditing());
    EXPECT_EQ(UndoSteps(), 0);
    // Stronger than the undo count: commandCells also notes requests that yield no command, so
    // empty means that none was even asked for.
    EXPECT_TRUE(mSection->commandCells.isEmpty());
    EXPECT_EQ(mSection->GetCellText(3, 1), QStringLiteral("old"));
    EXPECT_EQ(mSection->GetCurrentCell(), Cell(3, 1));
}

TEST_F(EditingTest, TheTypedTextGoesToTheEditedCellWhenTheCurrentCellMovesMeanwhile)
{
    Current(3, 1);
    Type(QStringLiteral("42"));
    // Unlike SelectCell below, this moves the current cell and leaves the editor open, so the
    // commit has to remember (3, 1) by itself.
    mSection->MoveCurrentCellDirectly(Cell(7, 2));
    Key(Qt::Key_Return);
    EXPECT_EQ(mSection->commandCells, QVector<Cell>({ Cell(3, 1) }));
    EXPECT_EQ(mSection->GetCellText(3, 1), QStringLiteral("42"));
    EXPECT_EQ(mSection->GetCellText(7, 2), QString());
    DeliverDeferredDeletes();

    // A programmatic selection change commits the open edit before it moves.
    Current(5, 0);
    Type(QStringLiteral("8"));
    mSection->SelectCell(1, 3, false);
    EXPECT_FALSE(mSection->IsEditing());
    EXPECT_EQ(mSection->GetCellText(5, 0), QStringLiteral("8"));
    EXPECT_EQ(mSection->GetCellText(1, 3), QString());
    EXPECT_EQ(mSection->GetCurrentCell(), Cell(1, 3));
    // No edit is open now, so Return just moves down from (1, 3) to (2, 3) and adds no undo step;
    // the two steps are the commits of 42 and 8.
    Key(Qt::Key_Return);
    EXPECT_EQ(mSection->GetCellText(1, 3), QString());
    EXPECT_EQ(mSection->GetCurrentCell(), Cell(2, 3));
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(EditingTest, TabCommitsAndMovesRightWrappingAndTheLastRowHoldsTheCurrentCell)
{
    // The cases click cells of row 9, which have to lie within the section to be hit.
    mSection->setGeometry(QRectF(0, 0, 240, 290));
    const struct
    {
        Cell mFrom;
        Qt::Key mKey;
        // Tab wraps to column 0 of the next row, (2, 3) to (3, 0). On the last row the row is held
        // while the column still wraps, (9, 3) to (9, 0), and Return stays put.
        Cell mTo;
    } cases[] = {
        { { 2, 1 }, Qt::Key_Tab, { 2, 2 } },
        { { 2, 3 }, Qt::Key_Tab, { 3, 0 } },
        { { 9, 3 }, Qt::Key_Tab, { 9, 0 } },
        { { 9, 2 }, Qt::Key_Return, { 9, 2 } },
    };
    for (const auto& c : cases) {
        Current(c.mFrom.row, c.mFrom.column);
        Type(QStringLiteral("x"));
        Key(c.mKey);
        EXPECT_EQ(mSection->GetCellText(c.mFrom.row, c.mFrom.column), QStringLiteral("x"));
        EXPECT_EQ(mSection->GetCurrentCell(), c.mTo) << c.mFrom.row << ", " << c.mFrom.column;
        DeliverDeferredDeletes();
    }
}

TEST_F(EditingTest, ADoubleClickEditsTheWholeOldTextAndNotACellThatCannotBeEdited)
{
    Click(At(3, 1));
    Mouse(QEvent::MouseButtonDblClick, At(3, 1), Qt::LeftButton, Qt::LeftButton);
    Release(At(3, 1));
    ZTextItemWidget* editor = mSection->GetCellEditor();
    ASSERT_NE(editor, nullptr);
    // The old text starts out selected, so typing replaces it: the commit gives "new", not
    // "oldnew".
    EXPECT_EQ(editor->GetTextCursor().selectedText(), QStringLiteral("old"));
    Type(QStringLiteral("new"));
    Key(Qt::Key_Enter);
    EXPECT_EQ(mSection->GetCellText(3, 1), QStringLiteral("new"));
    DeliverDeferredDeletes();

    // A default format is not editable, which turns editing off for column 2 alone.
    mSection->SetColumnFormat(2, ZTableSupport::CellFormat());
    Click(At(3, 2));
    Mouse(QEvent::MouseButtonDblClick, At(3, 2), Qt::LeftButton, Qt::LeftButton);
    Release(At(3, 2));
    EXPECT_FALSE(mSection->IsEditing());
    Key(Qt::Key_5);
    EXPECT_FALSE(mSection->IsEditing()) << "typing on a cell that cannot be edited";
}

TEST_F(EditingTest, APressCommitsTheEditExceptARightClickOnTheEditedCell)
{
    Current(3, 1);
    Type(QStringLiteral("12"));
    Click(At(3, 1), Qt::NoModifier, Qt::RightButton);
    EXPECT_TRUE(mSection->IsEditing()) << "kept for the context menu";
    Click(At(6, 3));
    EXPECT_FALSE(mSection->IsEditing());
    EXPECT_EQ(mSection->GetCellText(3, 1), QStringLiteral("12"));
    EXPECT_EQ(mSection->GetCurrentCell(), Cell(6, 3));
}

TEST_F(EditingTest, TheKeysMoveTheCurrentCellWithinTheSection)
{
    // End goes to the last used row, not the last row: 6 used rows give row 5, although the
    // section has 10.
    mSection->usedRows = 6;
    const struct
    {
        Qt::Key mKey;
        Qt::KeyboardModifiers mModifiers;
        Cell mCurrent;
        // Shift with an arrow leaves the current cell as the anchor and grows the range, while a
        // plain move shrinks the range to the new cell. Backtab moves left in spite of its Shift.
        CellRange mRange;
    } cases[] = {
        { Qt::Key_Tab, Qt::NoModifier, { 3, 2 }, { { 3, 2 }, { 3, 2 } } },
        { Qt::Key_Right, Qt::NoModifier, { 3, 2 }, { { 3, 2 }, { 3, 2 } } },
        { Qt::Key_Left, Qt::NoModifier, { 3, 0 }, { { 3, 0 }, { 3, 0 } } },
        { Qt::Key_Down, Qt::NoModifier, { 4, 1 }, { { 4, 1 }, { 4, 1 } } },
        { Qt::Key_Up, Qt::NoModifier, { 2, 1 }, { { 2, 1 }, { 2, 1 } } },
        { Qt::Key_Backtab, Qt::ShiftModifier, { 3, 0 }, { { 3, 0 }, { 3, 0 } } },
        { Qt::Key_Home, Qt::NoModifier, { 0, 0 }, { { 0, 0 }, { 0, 0 } } },
        { Qt::Key_End, Qt::NoModifier, { 5, 3 }, { { 5, 3 }, { 5, 3 } } },
        { Qt::Key_Down, Qt::ShiftModifier, { 3, 1 }, { { 3, 1 }, { 4, 1 } } },
        { Qt::Key_Right, Qt::ShiftModifier, { 3, 1 }, { { 3, 1 }, { 3, 2 } } },
        { Qt::Key_PageDown, Qt::NoModifier, { 3, 1 }, { { 3, 1 }, { 3, 1 } } },
    };
    for (const auto& c : cases) {
        // The click starts each case from (3, 1) with a single-cell range, so no case inherits the
        // selection of the one before.
        Current(3, 1);
        Key(c.mKey, c.mModifiers);
        EXPECT_EQ(mSection->GetCurrentCell(), c.mCurrent) << c.mKey;
        EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ c.mRange })) << c.mKey;
        EXPECT_TRUE(mSection->hasFocus()) << c.mKey;
    }
    Current(0, 3);
    Key(Qt::Key_Right);
    Key(Qt::Key_Up);
    EXPECT_EQ(mSection->GetCurrentCell(), Cell(0, 3)) << "never past the edges";
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(0, 0, 9, 3) }));
    // Ctrl+A must not count as typing an "a" into the current cell.
    EXPECT_FALSE(mSection->IsEditing());
}

TEST_F(EditingTest, MovingDownScrollsTheAttachedScrollBarToKeepTheCurrentCellInView)
{
    mSection->AppendRows(40);
    QScrollBar bar(Qt::Vertical);
    AttachScrollBar(bar);
    // The argument false leaves out a row that is cut off. The bar counts in rows: if row 7 is the
    // last whole one, the page is 8 and the maximum 50 - 8 = 42.
    const int lastShown = mSection->GetLastVisibleRow(false);
    EXPECT_EQ(bar.pageStep(), lastShown + 1);
    EXPECT_EQ(bar.maximum(), 50 - (lastShown + 1));
    Current(lastShown, 0);
    Key(Qt::Key_Down);
    EXPECT_EQ(bar.value(), 1);
    EXPECT_TRUE(mSection->IsCellFullyVisible(lastShown + 1, 0));
    EXPECT_EQ(mSection->GetLastVisibleRow(false), lastShown + 1);
    Key(Qt::Key_PageDown);
    // A page is lastShown + 1 rows, counted from the current row lastShown + 1. With lastShown 7
    // that is 8 + 8 = 16.
    EXPECT_EQ(mSection->GetCurrentCell().row, 2 * lastShown + 2);
    EXPECT_TRUE(mSection->IsCellFullyVisible(2 * lastShown + 2, 0));
    Key(Qt::Key_Home);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_DOUBLE_EQ(mSection->GetScrollOffset(), 0.0);
}

TEST_F(EditingTest, AWrappingColumnGrowsItsRowAsTheTextWrapsAndASingleLineColumnNever)
{
    ZTableSupport::CellFormat wrapping;
    wrapping.editable = true;
    wrapping.wordWrap = true;
    mSection->SetColumnFormat(0, wrapping);
    const double height = mSection->GetRowHeight(2);
    Current(2, 0);
    Type(QStringLiteral("several words that cannot fit on one line"));
    EXPECT_GT(mSection->GetRowHeight(2), height);
    // The row grows while the text is still being typed, and the editor has to follow the larger
    // cell.
    EXPECT_EQ(mSection->GetCellEditor()->geometry(), mSection->ComputeCellRect(2, 0));
    Key(Qt::Key_Escape);
    DeliverDeferredDeletes();

    const double single = mSection->GetRowHeight(4);
    Current(4, 1);
    Type(QStringLiteral("several words that cannot fit on one line"));
    EXPECT_EQ(mSection->GetRowHeight(4), single);
}

TEST_F(EditingTest, TypedMarkupStaysPlainTextAndInputMethodQueriesAnswerTheCurrentCell)
{
    Current(3, 1);
    Type(QStringLiteral("<b>1</b>"));
    Key(Qt::Key_Return);
    EXPECT_EQ(mSection->GetCellText(3, 1), QStringLiteral("<b>1</b>"));
    // The scene passes the query on to its focus item. After the commit that is the section, which
    // answers for the new current cell (4, 1) without an editor.
    EXPECT_EQ(mScene.inputMethodQuery(Qt::ImCursorRectangle).toRectF(), mSection->ComputeCellRect(4, 1));
    EXPECT_EQ(mScene.inputMethodQuery(Qt::ImFont).value<QFont>(), mSection->GetFont());
}

TEST_F(EditingTest, WithoutACommandTheTextIsDroppedButTheCurrentCellStillMoves)
{
    mSection->makesTextCommands = false;
    Current(3, 1);
    Type(QStringLiteral("5"));
    Key(Qt::Key_Return);
    // The command was asked for with the edited cell, yet none came back, so nothing is written or
    // pushed.
    EXPECT_EQ(mSection->commandCells, QVector<Cell>({ Cell(3, 1) }));
    EXPECT_EQ(mSection->GetCellText(3, 1), QStringLiteral("old"));
    EXPECT_EQ(mSection->GetCurrentCell(), Cell(4, 1));
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(EditingTest, ASectionDeletedWithAnOpenEditorTakesTheEditorWithIt)
{
    Current(3, 1);
    Type(QStringLiteral("5"));
    ASSERT_TRUE(mSection->IsEditing());
    delete mSection;
    // Cleared at once so that nothing run later reaches the deleted section through the fixture.
    // The deferred deletes that follow would fail on an editor freed twice.
    mSection = nullptr;
    DeliverDeferredDeletes();
    EXPECT_EQ(UndoSteps(), 0);
}
} // namespace
