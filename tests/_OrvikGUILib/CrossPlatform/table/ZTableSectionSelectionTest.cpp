/*
 * Checks how a table section turns mouse, keyboard and direct calls into a selection, and what
 * becomes of it when columns go or a second section is linked. The tests use the fixture's section
 * of ten rows and four columns and look at its ranges and its current cell. A range is held as a
 * starting cell and a far cell, and an extending step moves the far one. Event counters are
 * attached after the setup steps, so they count just what is being tested. The closing tests cover
 * the clear command, both through the undo stack and called by hand.
 */
#include "tests/_OrvikGUILib/CrossPlatform/table/TableInteractionFixture.h"

#include "_OrvikGUILib/CrossPlatform/table/ZClearSelectionCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCellSelectionBehavior.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnSelectionBehavior.h"

#include <QUndoCommand>

#include <memory>

using ZTableSupport::Cell;
using ZTableSupport::CellRange;

namespace {
using SelectionTest = TableInteractionTest;

// A plain click and a Ctrl click both start afresh, while Shift keeps the current cell and moves
// the far one: after (1,1), a Shift click on (3,2) gives rows 1 to 3 and columns 1 to 2. The
// change count must rise by exactly one per click, so clearing and then selecting with two
// notifications would fail here.
TEST_F(SelectionTest, ClickShiftClickAndCtrlClickGiveOneRangeAndOneNotificationEach)
{
    SelectionEventCounter events(*mSection);
    Click(At(1, 1));
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(1, 1, 1, 1) }));
    EXPECT_EQ(mSection->GetCurrentCell(), Cell(1, 1));
    EXPECT_EQ(events.changes, 1);

    Click(At(3, 2), Qt::ShiftModifier);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(1, 1, 3, 2) }));
    EXPECT_EQ(mSection->GetCurrentCell(), Cell(1, 1)) << "the first click stays current";
    EXPECT_EQ(events.changes, 2);

    Click(At(5, 0), Qt::ControlModifier);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(5, 0, 5, 0) })) << "Ctrl starts a new selection";
    EXPECT_EQ(mSection->GetCurrentCell(), Cell(5, 0));
    EXPECT_EQ(events.changes, 3);
    EXPECT_EQ(events.pressed, QVector<Cell>({ Cell(1, 1), Cell(3, 2), Cell(5, 0) }));
}

TEST_F(SelectionTest, DraggingExtendsToTheCellUnderTheMouse)
{
    // The range runs from the pressed cell to the last one reached. The stop at (4,1) leaves no
    // trace once the mouse arrives at (6,3).
    Press(At(2, 0));
    DragTo(At(4, 1));
    DragTo(At(6, 3));
    Release(At(6, 3));
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(2, 0, 6, 3) }));
}

TEST_F(SelectionTest, RightClickInsideTheSelectionKeepsItAndOutsideSelectsTheCellWithoutExtending)
{
    Click(At(1, 1));
    Click(At(3, 2), Qt::ShiftModifier);
    SelectionEventCounter events(*mSection);
    // (2,2) lies within rows 1 to 3 and columns 1 to 2, so the block has to survive for a menu
    // that acts on it.
    Click(At(2, 2), Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(1, 1, 3, 2) }));
    EXPECT_EQ(events.changes, 0);
    EXPECT_TRUE(events.pressed.isEmpty()) << "the press is left to the display's menu";

    // Shift is held on purpose: with the right button it must not extend from (1,1), so (6,3) ends
    // up selected by itself.
    Click(At(6, 3), Qt::ShiftModifier, Qt::RightButton);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(6, 3, 6, 3) }));
    EXPECT_EQ(events.changes, 1);
}

TEST_F(SelectionTest, ShiftClickWithoutACurrentCellStartsANewSelection)
{
    // Nothing has been selected yet, so Shift has no start to extend from and the clicked cell
    // becomes both ends of the range.
    Click(At(4, 2), Qt::ShiftModifier);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(4, 2, 4, 2) }));
    EXPECT_EQ(mSection->GetCurrentCell(), Cell(4, 2));
}

TEST_F(SelectionTest, APressOutsideTheCellsIsAcceptedAndReportsAnInvalidCell)
{
    // The added height leaves room under the grid for a click that hits the section but none of
    // its rows.
    mSection->setGeometry(QRectF(0, 0, 300, 290));
    mSection->SelectCell(1, 1, false);
    SelectionEventCounter events(*mSection);
    Click(QPointF(10, mSection->GetGridRect().bottom() + 20));
    ASSERT_EQ(events.pressed.size(), 1);
    EXPECT_GE(events.pressed.last().row, mSection->GetRowCount()) << "no row of the section";
    EXPECT_EQ(events.changes, 0);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(1, 1, 1, 1) }));
}

TEST_F(SelectionTest, ProgrammaticSelectionClampsAndMinusTwoIsTheLastRowOrColumn)
{
    mSection->SelectAll();
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(0, 0, 9, 3) }));
    // Row and column are clamped separately: row -5 becomes 0 and column 99 becomes 3, the last
    // one.
    mSection->SelectCell(-5, 99, false);
    EXPECT_EQ(mSection->GetCurrentCell(), Cell(0, 3));
    mSection->SelectColumn(1, false);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(0, 1, 9, 1) }));
    // Extending keeps column 1 as the start and moves the far column to 2, still over the full
    // height of rows 0 to 9.
    mSection->SelectColumn(2, true);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(0, 1, 9, 2) }));
    mSection->SelectRow(4, false);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(4, 0, 4, 3) }));
    EXPECT_TRUE(mSection->IsRowFullySelected(4));
    EXPECT_FALSE(mSection->IsRowFullySelected(5));
    EXPECT_TRUE(mSection->IsRowSelected(4));
    // The end of the queried span is included: row 4 is the only selected row, so 0 to 4 finds it
    // and 5 to 9 does not.
    EXPECT_TRUE(mSection->IsAnyRowSelected(0, 4));
    EXPECT_FALSE(mSection->IsAnyRowSelected(5, 9));
    EXPECT_EQ(mSection->GetSelectedColumnCount(), 4);
}

TEST_F(SelectionTest, MovingTheSelectionByKeysStepsTheFarCellInRangesAndTheCurrentCellInOneCellMode)
{
    mSection->SelectCell(2, 1, false);
    // The start (2,1) stays while the far cell steps to (4,2). The next step would take it to row
    // 24, so it stops at row 9.
    mSection->MoveSelectionBy(2, 1);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(2, 1, 4, 2) }));
    mSection->MoveSelectionBy(20, 0);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(2, 1, 9, 2) }));

    mSection->SetSelectionMode(1);
    mSection->SelectCell(2, 1, false);
    mSection->SelectCell(5, 3, true);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(5, 3, 5, 3) })) << "one cell mode never extends";
    // A single cell has no far end to move, so the current cell itself goes from (5,3) to (4,2).
    mSection->MoveSelectionBy(-1, -1);
    EXPECT_EQ(mSection->GetCurrentCell(), Cell(4, 2));
}

TEST_F(SelectionTest, ModeZeroClearsOnceRemovesTheBehaviourAndSelectsNothing)
{
    mSection->SelectCell(1, 1, false);
    SelectionEventCounter events(*mSection);
    // Switching the mode off has to clear the selection and report that once. The count is read
    // again after the click and SelectAll, which must both stay silent in mode 0.
    mSection->SetSelectionMode(0);
    EXPECT_EQ(events.changes, 1);
    EXPECT_TRUE(Ranges(*mSection).isEmpty());
    EXPECT_EQ(mSection->FindCellSelectionBehavior(), nullptr);
    EXPECT_EQ(mSection->focusPolicy(), Qt::NoFocus);
    Click(At(2, 2));
    mSection->SelectAll();
    EXPECT_TRUE(Ranges(*mSection).isEmpty());
    EXPECT_FALSE(mSection->IsCellSelected(2, 2));
    EXPECT_EQ(events.changes, 1);

    mSection->SetSelectionMode(2);
    mSection->SetSelectionMode(2);
    int cellBehaviours = 0;
    for (ZTableSupport::IMouseTrackingBehavior* behavior : mSection->GetBehaviors())
        cellBehaviours += dynamic_cast<ZTableSupport::CellSelectionBehavior*>(behavior) != nullptr;
    EXPECT_EQ(cellBehaviours, 1) << "a new mode replaces the behaviour";
    EXPECT_EQ(mSection->focusPolicy(), Qt::ClickFocus);
}

TEST_F(SelectionTest, RestoringRangesTakesOnlyTheFirstAndNothingWhenItIsTheSame)
{
    mSection->SetSelectionRanges({ Range(1, 1, 2, 3), Range(5, 0, 6, 0) }, false);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(1, 1, 2, 3) }));
    SelectionEventCounter events(*mSection);
    mSection->SetSelectionRanges({ Range(1, 1, 2, 3) }, false);
    EXPECT_EQ(events.changes, 0);
    // An empty list is not a request to clear: the range restored before stays.
    mSection->SetSelectionRanges({}, false);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(1, 1, 2, 3) }));
}

TEST_F(SelectionTest, ColumnRangesAddToTheSelectionWithTheCurrentCellInTheGivenRow)
{
    mSection->SelectColumnRange(3, 0, 0);
    // The first argument is the row of the current cell, the other two the first and last column.
    // This call adds a second range instead of replacing the first, and its last column 7 is cut
    // to 3. Columns 0, 2 and 3 are then selected, which gives the count of 3 and the gap at 1.
    mSection->SelectColumnRange(3, 2, 7);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(0, 0, 9, 0), Range(0, 2, 9, 3) }));
    EXPECT_EQ(mSection->GetCurrentCell(), Cell(3, 2));
    EXPECT_EQ(mSection->GetSelectedColumnCount(), 3);
    EXPECT_FALSE(mSection->IsColumnSelected(1));
}

TEST_F(SelectionTest, RemovingSelectedColumnsClampsTheSelectionIntoTheRest)
{
    mSection->SelectCell(1, 2, false);
    mSection->SelectCell(3, 3, true);
    // The whole selection sat in the two removed columns. With columns 0 and 1 left, both of its
    // ends are clamped to column 1 and rows 1 to 3 are kept. After the second removal there is no
    // column to clamp to, so the selection becomes empty.
    mSection->RemoveColumns(2, 2);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(1, 1, 3, 1) }));
    mSection->RemoveColumns(0, 2);
    EXPECT_TRUE(Ranges(*mSection).isEmpty());
}

TEST_F(SelectionTest, AHeaderSelectsColumnsInTheSectionItFollows)
{
    auto* header = new TestTableSection;
    mScene.addItem(header);
    header->setGeometry(QRectF(0, 250, 240, 30));
    header->AppendRows(1);
    header->SetColumnNeighbour(mSection, true);
    ASSERT_NE(header->FindColumnSelectionBehavior(), nullptr);
    // Columns are 60 wide, so the press at x 70 falls in column 1 and the move to x 190 in column
    // 3. The range appears in the followed section over its ten rows, and the header itself holds
    // none.
    Mouse(QEvent::MouseButtonPress, QPointF(70, 10), Qt::LeftButton, Qt::LeftButton, {}, header);
    Mouse(QEvent::MouseMove, QPointF(190, 10), Qt::NoButton, Qt::LeftButton, {}, header);
    Mouse(QEvent::MouseButtonRelease, QPointF(190, 10), Qt::LeftButton, Qt::NoButton, {}, header);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(0, 1, 9, 3) }));
    EXPECT_TRUE(Ranges(*header).isEmpty());
    delete header;
}

TEST_F(SelectionTest, TheCompanionsColumnSelectsItsRowsThereAndAnyOtherCellEndsThat)
{
    TestTableSection companion;
    companion.AppendColumns(1);
    companion.AppendRows(10);
    mSection->SetCompanionSection(&companion);
    // Column -3 stands for the companion's column. The section keeps the starting row as its own
    // current cell in column 0, while the range over rows 2 to 4 is made in the companion, which
    // is switched to mode 2 for as long as that lasts.
    mSection->SelectCell(2, -3, false);
    mSection->SelectCell(4, -3, true);
    EXPECT_EQ(mSection->GetCurrentCell(), Cell(2, 0));
    EXPECT_EQ(companion.GetSelectionMode(), 2);
    EXPECT_EQ(Ranges(companion), QVector<CellRange>({ Range(2, 0, 4, 0) }));
    EXPECT_EQ(companion.GetCurrentCell(), Cell());
    mSection->SelectCell(6, 1, false);
    EXPECT_EQ(companion.GetSelectionMode(), 0);
    EXPECT_TRUE(Ranges(companion).isEmpty());
    // The companion is a local that ends with this scope while the section lives on, so the link
    // is cut first.
    mSection->SetCompanionSection(nullptr);
}

TEST_F(SelectionTest, ClearingTheSelectedCellsIsOneCommandThatUndoRestores)
{
    mSection->SetCellText(1, 1, QStringLiteral("a"));
    mSection->SetCellText(2, 1, QStringLiteral("b"));
    mSection->SetCellText(5, 3, QStringLiteral("outside"));
    mSection->SelectCell(0, 0, false);
    mSection->SelectCell(2, 1, true);
    mSection->setFocus();
    Key(Qt::Key_Delete);
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(mSection->GetCellText(1, 1), QString());
    EXPECT_EQ(mSection->GetCellText(2, 1), QString());
    EXPECT_EQ(mSection->GetCellText(5, 3), QStringLiteral("outside"));

    // Moving the selection away before the undo proves that the command restores the range it
    // recorded and not whatever is selected at that moment.
    mSection->SelectCell(7, 0, false);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mSection->GetCellText(1, 1), QStringLiteral("a"));
    EXPECT_EQ(mSection->GetCellText(2, 1), QStringLiteral("b"));
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(0, 0, 2, 1) })) << "the recorded selection";
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(mSection->GetCellText(2, 1), QString());
}

TEST_F(SelectionTest, ClearingACellWithItsOwnWidgetNeverBringsTheDeletedWidgetBack)
{
    auto* widget = new QGraphicsWidget;
    widget->resize(10, 10);
    mSection->SetCellWidget(1, 1, widget, true);
    mSection->SelectCell(1, 1, false);
    // The section owns the widget, so redo deletes it. Undo may bring back other cell contents but
    // must leave this cell without a widget, since the old pointer no longer leads to an object.
    std::unique_ptr<QUndoCommand> clear(new ZClearSelectionCommand(mSection, QStringLiteral("clear")));
    clear->redo();
    clear->undo();
    EXPECT_EQ(mSection->GetCellWidget(1, 1), nullptr);
    // A layout walks every cell widget: a restored dangling one would be touched here.
    mSection->LayoutCellWidgets();
}

TEST_F(SelectionTest, AClearCommandOfASectionThatIsGoneDoesNothing)
{
    mSection->SelectCell(1, 1, false);
    std::unique_ptr<QUndoCommand> clear(new ZClearSelectionCommand(mSection, QStringLiteral("clear")));
    delete mSection;
    mSection = nullptr;
    // The command outlives its section here, as one waiting on an undo stack can. Both directions
    // must notice that and do nothing, and the command then marks itself obsolete.
    clear->redo();
    clear->undo();
    EXPECT_TRUE(clear->isObsolete());
}
} // namespace
