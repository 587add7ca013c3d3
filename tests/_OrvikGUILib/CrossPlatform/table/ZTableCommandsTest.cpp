/*
 * Pushes table commands on the shared undo stack and checks that data, bundle inputs, column
 * widths and selection change, come back on undo and change again on redo. Column 0 shows the user
 * data, which starts as 1 2 3, and column 1 a calculation with four values. A command works on the
 * selection it recorded, so tests select first and push afterwards. Other tests call the table
 * directly, for the availability queries, the data selection mode and inserting or removing
 * several column spans.
 */
#include "tests/_OrvikGUILib/CrossPlatform/table/DataTableFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ProgramPictures.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikGUILib/CrossPlatform/table/ZChangeNumberFormatCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZEditCellTextCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZExcludeAllHighlightedDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZExcludeDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZIncludeDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZInsertColumnCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZInsertDataColumnCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZInsertDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZLockColumnDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZMoveColumnCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZRemoveAllExcludedDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZRemoveAllHighlightedDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZRemoveColumnCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZRemoveDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZReplaceColumnDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCellSelectionBehavior.h"

#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"

#include <QFocusEvent>

#include <gtest/gtest.h>

#include <functional>

using ZTableSupport::Cell;
using ZTableSupport::CellRange;

namespace {
// The values of a data set, "-" for unset ones, joined by blanks.
QString Values(ZDataSet* dataSet)
{
    QStringList values;
    for (uint32_t row = 0; row < dataSet->GetCount(); ++row) {
        ZDataValue value;
        dataSet->GetValue(row, value);
        values << (value.IsSet() ? QString::number(value.GetValue()) : QStringLiteral("-"));
    }
    return values.join(QLatin1Char(' '));
}

// The excluded rows of a data set's column in the table.
QString ExcludedRows(ZDataContentTable* table, int column)
{
    // Looks at rows 0 to 9 only. An empty result means that none of them is excluded.
    QStringList rows;
    for (int row = 0; row < 10; ++row)
        if (table->GetCellValue(row, column).GetAttribute() & 0x20000)
            rows << QString::number(row);
    return rows.join(QLatin1Char(' '));
}
} // namespace

TEST_F(DataTableTest, DataCommandsChangeTheDataAndUndoAndRedoRestoreItWithTheSelection)
{
    // One stack serves the whole process, so checks on its index have to be relative to a starting
    // value.
    ZUndoStack* stack = ZUndoStack::Instance();
    const QVector<CellRange> rows1To2 = { CellRange(Cell(1, 0), Cell(2, 1)) };
    struct Step
    {
        const char* name;
        // A factory and not a ready command, because the command may only be made once the
        // selection for its step is in place.
        std::function<QUndoCommand*()> make;
        std::function<QString()> observe;
        // What observe returns before the push and after it. Undo has to lead back to the first,
        // redo to the second.
        QString before, after;
    };
    const auto user = [this] { return Values(mUserData); };
    // The calculation's rows come first, then the user data's, so "1 2|1 2" means rows 1 and 2 are
    // excluded in both columns.
    const auto calculated = [this] { return ExcludedRows(mTable, 1) + "|" + ExcludedRows(mTable, 0); };
    // With rows 1 and 2 selected, insert puts two unset values ahead of the old row 1, giving "1 -
    // - 2 3", and remove leaves just the value of row 0. Neither touches the calculation. Lock
    // turns input tracking off for both inputs, from "11" to "00".
    const Step steps[] = {
        { "exclude", [this] { return new ZExcludeDataCommand(mTable, "x"); }, calculated, "|", "1 2|1 2" },
        { "insert", [this] { return new ZInsertDataCommand(mTable, "x"); }, user, "1 2 3", "1 - - 2 3" },
        { "remove", [this] { return new ZRemoveDataCommand(mTable, "x"); }, user, "1 2 3", "1" },
        { "lock", [this] { return new ZLockColumnDataCommand(mTable, nullptr, true, "x"); },
            [this] {
                return QString::number(mBundle->IsInputTracking(0))
                    + QString::number(mBundle->IsInputTracking(1));
            },
            "11", "00" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        mTable->SetSelectionRanges(rows1To2, true);
        ASSERT_EQ(step.observe(), step.before);
        // Pushing also carries the command out, so the result can be read straight away.
        stack->Push(step.make());
        EXPECT_EQ(step.observe(), step.after);
        // Elsewhere in the meantime: each step starts from the selection the command recorded.
        mTable->SetSelectionRanges({ CellRange(Cell(0, 0), Cell(0, 0)) }, true);
        stack->Undo();
        EXPECT_EQ(step.observe(), step.before);
        EXPECT_EQ(mTable->GetSelectionRanges(), rows1To2);
        mTable->SetSelectionRanges({ CellRange(Cell(0, 1), Cell(0, 1)) }, true);
        stack->Redo();
        EXPECT_EQ(step.observe(), step.after);
        EXPECT_EQ(mTable->GetSelectionRanges(), rows1To2);
        stack->Undo();
        // The last undo hands unchanged data to the next step. A failure stops the test here,
        // since later steps would start from wrong values.
        ASSERT_EQ(step.observe(), step.before);
    }
}

TEST_F(DataTableTest, IncludingAndRemovingExcludedValuesAreUndoneAsOneStep)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    // Done on the table itself and not through the stack, so undoing a command leads back to these
    // three exclusions.
    mTable->ExcludeCells({ Cell(0, 0), Cell(2, 0), Cell(1, 1) });
    // Which 0: only the selected rows; which 1: every excluded value of the columns.
    mTable->SetSelectionRanges({ CellRange(Cell(0, 0), Cell(1, 1)) }, true);
    // Rows 0 and 1 are selected: row 0 of column 0 and row 1 of column 1 are included again, while
    // row 2 of column 0 lies outside and stays excluded.
    stack->Push(new ZIncludeDataCommand(mTable, 0, "x"));
    EXPECT_EQ(ExcludedRows(mTable, 0), "2");
    EXPECT_EQ(ExcludedRows(mTable, 1), "");
    stack->Undo();
    EXPECT_EQ(ExcludedRows(mTable, 0), "0 2");
    EXPECT_EQ(ExcludedRows(mTable, 1), "1");
    // Same selection as before, but now row 2 of column 0 is included as well.
    stack->Push(new ZIncludeDataCommand(mTable, 1, "x"));
    EXPECT_EQ(ExcludedRows(mTable, 0), "");
    stack->Undo();
    EXPECT_EQ(ExcludedRows(mTable, 0), "0 2");

    // Column 0 loses rows 0 and 2, which leaves the value 2. The calculation loses row 1 and goes
    // from four values to three.
    stack->Push(new ZRemoveAllExcludedDataCommand(mTable, "x"));
    EXPECT_EQ(Values(mUserData), "2");
    EXPECT_EQ(mCalculatedData->GetCount(), 3u);
    stack->Undo();
    EXPECT_EQ(mCalculatedData->GetCount(), 4u);
    EXPECT_EQ(Values(mUserData), "1 2 3");
    stack->Redo();
    EXPECT_EQ(Values(mUserData), "2");
}

TEST_F(DataTableTest, HighlightedValuesAreExcludedOrRemovedThroughTheBundle)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    mBundle->SetSelectionSetId(QUuid::createUuid());
    // The highlight covers rows 1 and 2 of input 0, while the table's selection is just cell (0,
    // 0). The commands have to follow the highlight: a result of row 0 would mean they used the
    // selected cell.
    mBundle->SelectIndexRange(0, 1, 2);
    mTable->SetSelectionRanges({ CellRange(Cell(0, 0), Cell(0, 0)) }, true);
    EXPECT_TRUE(mTable->CanExcludeHighlightedData());
    EXPECT_TRUE(mTable->SelectedKindColumnHasSelection());
    EXPECT_TRUE(mTable->CanClearDataSelection());
    stack->Push(new ZExcludeAllHighlightedDataCommand(mTable, "x"));
    EXPECT_EQ(ExcludedRows(mTable, 0), "1 2");
    EXPECT_TRUE(mTable->SelectedColumnsHaveExcludedValues());
    EXPECT_TRUE(mTable->SelectedKindColumnHasExclusions());
    stack->Undo();
    EXPECT_EQ(ExcludedRows(mTable, 0), "");
    // Removes the values 2 and 3 and leaves the unhighlighted 1.
    stack->Push(new ZRemoveAllHighlightedDataCommand(mTable, "x"));
    EXPECT_EQ(Values(mUserData), "1");
    stack->Undo();
    EXPECT_EQ(Values(mUserData), "1 2 3");
}

TEST_F(DataTableTest, AvailabilityFollowsTheSelectionAndTheData)
{
    mTable->ClearSelection(false);
    EXPECT_FALSE(mTable->CanCut()) << "no selection";
    EXPECT_FALSE(mTable->CanInsertData());
    EXPECT_FALSE(mTable->CanExcludeValues());
    mTable->SetSelectionRanges({ CellRange(Cell(1, 0), Cell(1, 0)) }, true);
    EXPECT_TRUE(mTable->CanCut());
    EXPECT_TRUE(mTable->CanInsertData());
    EXPECT_TRUE(mTable->CanRemoveData());
    EXPECT_TRUE(mTable->CanExcludeValues());
    EXPECT_TRUE(mTable->CanSetDataSelection());
    EXPECT_FALSE(mTable->CanIncludeValues());
    EXPECT_TRUE(mTable->HasRemovableValuesInSelection());
    EXPECT_FALSE(mTable->CanClearDataSelection());
    // The calculation is neither user-entered nor editable.
    mTable->SetSelectionRanges({ CellRange(Cell(1, 0), Cell(1, 1)) }, true);
    // One column that cannot be edited is enough to refuse inserting and removing for the whole
    // range. Cutting is still offered.
    EXPECT_FALSE(mTable->CanInsertData());
    EXPECT_FALSE(mTable->CanRemoveData());
    EXPECT_TRUE(mTable->CanCut());
    // Below the user data: only the calculation has a value at row 3.
    mTable->SetSelectionRanges({ CellRange(Cell(3, 0), Cell(3, 0)) }, true);
    EXPECT_FALSE(mTable->CanExcludeValues());
    EXPECT_FALSE(mTable->CanInsertData());
    // Only the first column with a value at the range's first row decides inclusion.
    mTable->ExcludeCells({ Cell(3, 1) });
    mTable->SetSelectionRanges({ CellRange(Cell(3, 0), Cell(3, 1)) }, true);
    // Column 0 has no value at row 3, so it is passed over and column 1, where row 3 is excluded,
    // decides.
    EXPECT_TRUE(mTable->CanIncludeValues());
    mTable->ExcludeCells({ Cell(0, 1) });
    // Here column 0 does have a value at row 0, so the exclusion in column 1 is not considered.
    mTable->SetSelectionRanges({ CellRange(Cell(0, 0), Cell(0, 1)) }, true);
    EXPECT_FALSE(mTable->CanIncludeValues()) << "column 0 decides, and has nothing excluded";
}

TEST_F(DataTableTest, ThreePrecisionStepsOnOneSelectionAreOneUndoStep)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    mTable->SetSelectionRanges({ CellRange(Cell(0, 0), Cell(0, 1)) }, true);
    const ZNumberFormatter before0 = mBundle->GetColumnFormatter(0);
    const int start = stack->ActiveIndex();
    for (int i = 0; i < 3; ++i)
        stack->Push(new ZChangeNumberFormatCommand(mTable, 0, "x"));
    // Three pushes move the index by one: they were merged into a single step.
    EXPECT_EQ(stack->ActiveIndex(), start + 1);
    // The expected digits come from taking the same three steps on a copy of the original format,
    // so the test does not depend on how many digits the source has.
    ZNumberFormatter expected = before0;
    for (int i = 0; i < 3; ++i)
        expected.IncreaseDigits();
    EXPECT_EQ(mBundle->GetColumnFormatter(0).GetDigits(), expected.GetDigits());
    EXPECT_FALSE(mBundle->IsInputUsingDefaultNumberFormat(0));
    // Another selection starts a step of its own; the default mode returns to the source's format.
    mTable->SetSelectionRanges({ CellRange(Cell(0, 0), Cell(0, 0)) }, true);
    stack->Push(new ZChangeNumberFormatCommand(mTable, 2, "x"));
    EXPECT_EQ(stack->ActiveIndex(), start + 2);
    EXPECT_TRUE(mBundle->IsInputUsingDefaultNumberFormat(0));
    // The first undo takes back the default mode, the second all three precision steps at once,
    // along with the selection they were made on.
    stack->Undo();
    stack->Undo();
    EXPECT_EQ(mBundle->GetColumnFormatter(0).GetDigits(), before0.GetDigits());
    EXPECT_EQ(mTable->GetSelectionRanges(), QVector<CellRange>({ CellRange(Cell(0, 0), Cell(0, 1)) }));
}

TEST_F(DataTableTest, ColumnInsertRemoveAndMoveUndoRestoreWidthsAndSelectors)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    mTable->AppendColumns(3);
    // Widths 40, 50, 60, 70 and 80, with columns 0, 2 and 4 marked as user-sized, so a restored
    // column with the wrong width or the wrong mark shows up in the string.
    for (int column = 0; column < 5; ++column)
        mTable->SetColumnWidth(column, 40 + 10 * column, column % 2 == 0);
    // One entry per column, with "u" added for user-sized ones. The column count is part of the
    // string, as a missing column shortens it.
    const auto widths = [this] {
        QStringList list;
        for (int column = 0; column < mTable->GetColumnCount(); ++column)
            list << QString::number(mTable->GetColumnWidth(column))
                    + (mTable->IsColumnUserSized(column) ? "u" : "");
        return list.join(QLatin1Char(' '));
    };
    const QString original = widths();

    // Removing columns 2 and 3.
    mTable->SetSelectionRanges({ CellRange(Cell(-2, 2), Cell(-2, 3)) }, true);
    // Read back from the table and not taken from the argument above, so undo is compared with the
    // form in which the table keeps it.
    const auto selection = mTable->GetSelectionRanges();
    stack->Push(new ZRemoveColumnCommand(mTable, false, "x"));
    EXPECT_EQ(mTable->GetColumnCount(), 3);
    stack->Undo();
    EXPECT_EQ(mTable->GetColumnCount(), 5);
    EXPECT_EQ(widths(), original);
    EXPECT_EQ(mTable->GetSelectionRanges(), selection);

    // Inserting after column 1 selects the new column; undo takes it out and selects as before.
    mTable->SetSelectionRanges({ CellRange(Cell(-2, 1), Cell(-2, 1)) }, true);
    const auto selectedColumn1 = mTable->GetSelectionRanges();
    stack->Push(new ZInsertColumnCommand(mTable, false, "x"));
    EXPECT_EQ(mTable->GetColumnCount(), 6);
    EXPECT_TRUE(mTable->GetSelectionRanges().first().CoversColumn(2));
    EXPECT_EQ(mBundle->GetNumberOfInputs(), 6) << "the new column has its bundle input";
    stack->Undo();
    EXPECT_EQ(mTable->GetColumnCount(), 5);
    EXPECT_EQ(widths(), original);
    EXPECT_EQ(mTable->GetSelectionRanges(), selectedColumn1);
    // Undoing an insertion must take out the new input itself: had another one gone, the tokens
    // would no longer stand at 0 and 1.
    EXPECT_EQ(mBundle->GetInputToken(0), mUserData->GetToken()) << "the inputs kept their places";
    EXPECT_EQ(mBundle->GetInputToken(1), mCalculatedData->GetToken());

    // A one-column block 1 moved to 4 and a two-column block 1-2 moved to 5 come back.
    for (const QPair<int, int>& block : { qMakePair(1, 1), qMakePair(1, 2) }) {
        // Both moves go to the right, past the block's own end, and reach the end of the five
        // columns.
        const int target = block.second == 1 ? 4 : 5;
        stack->Push(new ZMoveColumnCommand(mTable, block.first, block.second, target, "x"));
        // Shows that the move changed something. Without it the check after the undo would also
        // pass for a command that does nothing.
        EXPECT_NE(widths(), original);
        stack->Undo();
        EXPECT_EQ(widths(), original) << block.first << "-" << block.second;
        EXPECT_EQ(mBundle->GetInputToken(1), mCalculatedData->GetToken());
    }
    // A block moved to the left comes back too.
    stack->Push(new ZMoveColumnCommand(mTable, 3, 4, 0, "x"));
    stack->Undo();
    EXPECT_EQ(widths(), original);
}

TEST_F(DataTableTest, DataColumnCommandsBindTheColumnsInputToAToken)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    // The user data now appears twice, in columns 0 and 1, so row 2 of the new column reads 3. The
    // calculation is in column 2, recognised by its fourth value, which the user data lacks.
    stack->Push(new ZInsertDataColumnCommand(mTable, 1, mUserData->GetToken(), "x"));
    ASSERT_EQ(mTable->GetColumnCount(), 3);
    EXPECT_EQ(mTable->GetCellText(2, 1), "3");
    EXPECT_FALSE(mTable->GetCellText(3, 2).isEmpty()) << "the calculation moved right";
    stack->Undo();
    EXPECT_EQ(mTable->GetColumnCount(), 2);

    // Kept before the replacement, as the text can no longer be read from the column afterwards.
    const QString calculated = mTable->GetCellText(0, 1);
    // Replacing keeps the column and changes what it shows: row 0 goes from the calculation's
    // value to 1, the first user value.
    stack->Push(new ZReplaceColumnDataCommand(mTable, 1, mUserData->GetToken(), "x"));
    EXPECT_EQ(mTable->GetCellText(0, 1), "1");
    stack->Undo();
    EXPECT_EQ(mTable->GetCellText(0, 1), calculated);
    stack->Redo();
    EXPECT_EQ(mTable->GetCellText(0, 1), "1");
}

TEST_F(DataTableTest, ACellTextEditSelectsItsCellAndCommandsOfAGoneTableDoNothing)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    stack->Push(new ZEditCellTextCommand(mTable, 1, 0, "2", "8", "x"));
    EXPECT_EQ(ValueAt(mUserData, 1), "8");
    // No cell was selected by the test, so the command itself moved the current cell to (1, 0).
    EXPECT_EQ(mTable->GetCurrentCell(), Cell(1, 0));
    stack->Undo();
    EXPECT_EQ(ValueAt(mUserData, 1), "2");

    mTable->SetSelectionRanges({ CellRange(Cell(0, 0), Cell(0, 0)) }, true);
    // These two are never pushed, so the test still owns them, calls redo and undo by hand and
    // deletes them at the end.
    auto* exclude = new ZExcludeDataCommand(mTable, "x");
    auto* move = new ZMoveColumnCommand(mTable, 0, 0, 2, "x");
    delete mTable;
    mTable = nullptr;
    exclude->redo();
    move->undo();
    // QUndoStack drops a command that reports itself obsolete, so a step for a table that is gone
    // does not linger as an undo step without effect.
    EXPECT_TRUE(exclude->isObsolete());
    EXPECT_TRUE(move->isObsolete());
    delete exclude;
    delete move;
    // Gives the fixture a live table again in place of the deleted one.
    mTable = new TestDataContentTable(nullptr, mBundle);
}

TEST_F(DataTableTest, TheDataSelectionModeCreatesAndNarrowsBundleSelections)
{
    // Brings both data sets to ten values, the user data from row 3 and the calculation from row
    // 4, so that rows 3 to 7 exist in both columns.
    for (int row = 3; row < 10; ++row)
        mUserData->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(row + 1));
    for (int row = 4; row < 10; ++row)
        mCalculatedData->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(10.0 * (row + 1)));
    mBundle->SetSelectionSetId(QUuid::createUuid());
    // The cursor picture is loaded when the mode is switched on, so the program's pictures are in
    // place just for that call and the former folder is put back right after it.
    const QDir resources = GetBaseDir();
    UseProgramPictures();
    mTable->SetDataSelectionMode(true);
    SetResourceDir(resources);
    EXPECT_TRUE(mTable->IsDataSelectionMode());
    const QCursor cursor = mTable->FindCellSelectionBehavior()->GetCursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << "the data-selection picture";
    EXPECT_EQ(cursor.hotSpot(), QPoint(1, 23));

    // Rows 3 to 7 of both columns: one selection per input, remembered.
    mTable->SetSelectionRanges({ CellRange(Cell(3, 0), Cell(7, 1)) }, false);
    // Asserted because the loop below stands for one selection per input. The number of remembered
    // selections falls to one when column 1 drops out.
    ASSERT_EQ(mTable->GetHighlightSelections().size(), 2);
    for (int input = 0; input < 2; ++input)
        EXPECT_EQ(mBundle->GetInputSelectedRanges(input), (QVector<QPair<int, int>> { { 3, 7 } })) << input;
    // Narrowed to column 0, rows 4 to 5: its selection is limited, column 1's is removed.
    mTable->SetSelectionRanges({ CellRange(Cell(4, 0), Cell(5, 0)) }, false);
    EXPECT_EQ(mBundle->GetInputSelectedRanges(0), (QVector<QPair<int, int>> { { 4, 5 } }));
    EXPECT_TRUE(mBundle->GetInputSelectedRanges(1).isEmpty());
    EXPECT_EQ(mTable->GetHighlightSelections().size(), 1);

    // A popup keeps the mode; any other loss of focus ends it and tells the handlers once.
    struct FinishedListener : ZEventHandlerHost
    {
        int count = 0;
        void OnFinished(ZDataContentTable*) { ++count; }
    } listener;
    mTable->DataSelectionFinishedEvent.AddHandler(ZOneArgDelegate(&listener, &FinishedListener::OnFinished));
    ASSERT_EQ(mTable->DataSelectionFinishedEvent.HandlerCount(), 1);
    // The events are handed to the table directly, so the test needs no real focus change. The
    // reason carried by the event makes the difference.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    mTable->focusOutEvent(&popup);
    EXPECT_TRUE(mTable->IsDataSelectionMode());
    QFocusEvent elsewhere(QEvent::FocusOut, Qt::MouseFocusReason);
    mTable->focusOutEvent(&elsewhere);
    EXPECT_FALSE(mTable->IsDataSelectionMode());
    EXPECT_EQ(listener.count, 1);
    // The mode has already ended, so a second loss of focus must not tell the handlers again.
    mTable->focusOutEvent(&elsewhere);
    EXPECT_EQ(listener.count, 1);
}

TEST_F(DataTableTest, RemovableValuesAreThoseTheBundleLetsGo)
{
    // The calculation's rows 4 and 5 hold no values: nothing there may be removed.
    for (int row = 4; row < 6; ++row)
        mCalculatedData->AppendValue(ZDataValue::MakeSet(row), ZDataValue());
    // The two unset values count as entries of the input: four and two make six. This sets rows 4
    // and 5 apart from rows 6 and 7, which do not exist at all.
    ASSERT_EQ(mBundle->GetInputNumberOfValues(1), 6);
    struct Case
    {
        CellRange range;
        bool removable;
    };
    // One removable value makes the whole range removable: rows 3 to 5 qualify through row 3
    // alone. Unset rows do not count, nor do rows past the end, and a range reaching beyond the
    // data, such as rows 0 to 9 of column 0, still qualifies by the values it has.
    const Case cases[] = {
        { CellRange(Cell(4, 1), Cell(5, 1)), false },
        { CellRange(Cell(3, 1), Cell(5, 1)), true },
        { CellRange(Cell(0, 0), Cell(9, 0)), true },
        { CellRange(Cell(6, 1), Cell(7, 1)), false },
    };
    for (const Case& c : cases) {
        mTable->SetSelectionRanges({ c.range }, true);
        EXPECT_EQ(mTable->HasRemovableValuesInSelection(), c.removable)
            << c.range.anchor.row << ".." << c.range.far.row << " of column " << c.range.anchor.column;
    }
}

TEST_F(DataTableTest, MarkingRowsLeavesALockedSelectionsStateAlone)
{
    mBundle->SetSelectionSetId(QUuid::createUuid());
    // The selections are read through GetInputSelections on the bundle class, so the test stops
    // here if the fixture's bundle is of another type.
    auto* bundle = dynamic_cast<ZDataBundle*>(mBundle);
    ASSERT_NE(bundle, nullptr);
    // Both inputs have an inactive selection of rows 0 to 1; only column 0's is locked.
    for (int input = 0; input < 2; ++input) {
        mBundle->SelectIndexRange(input, 0, 1);
        ASSERT_EQ(bundle->GetInputSelections(input).size(), 1);
        // A copy: the changes to it reach the bundle only through UpdateSelection below.
        ZSelection selection = bundle->GetInputSelections(input).first();
        selection.SetActive(false);
        selection.SetLocked(input == 0);
        mBundle->UpdateSelection(input, selection, 0);
    }
    mTable->SetDataSelectionMode(true);
    mTable->SetSelectionRanges({ CellRange(Cell(1, 0), Cell(2, 1)) }, false);
    for (int input = 0; input < 2; ++input) {
        // value(0) gives a default selection when the list is empty, so a lost selection shows as
        // failed checks and not as a crash.
        const ZSelection selection = bundle->GetInputSelections(input).value(0);
        uint32_t first = 0;
        uint32_t last = 0;
        selection.GetIndexRange(first, last);
        // Both selections move from rows 0 to 1 to the marked rows 1 to 2. The lock keeps the
        // active state as it was, not the range.
        EXPECT_EQ(first, 1u) << input;
        EXPECT_EQ(last, 2u) << input;
        EXPECT_EQ(selection.IsActive(), input == 1) << "only the unlocked selection is switched on";
        EXPECT_EQ(selection.IsLocked(), input == 0);
    }
    mTable->SetDataSelectionMode(false);
}

TEST_F(DataTableTest, ColumnsGoInAfterEverySelectedSpanAndComeOutSpanBySpan)
{
    mTable->AppendColumns(3);
    for (int column = 0; column < 5; ++column)
        mTable->SetColumnWidth(column, 40 + 10 * column, true);
    // The section stretches its columns to its width: each user-sized width as 40 times its share of
    // column 0's, "*" for a column the table made itself.
    const auto widths = [this] {
        QStringList list;
        // For example, if stretching makes column 0 60 wide, the unit is 1.5 and a column 75 wide
        // reads as 50. Rounding absorbs what the stretching leaves over.
        const double unit = mTable->GetColumnWidth(0) / 40;
        for (int column = 0; column < mTable->GetColumnCount(); ++column)
            list << (mTable->IsColumnUserSized(column)
                    ? QString::number(qRound(mTable->GetColumnWidth(column) / unit))
                    : QStringLiteral("*"));
        return list.join(QLatin1Char(' '));
    };
    ASSERT_EQ(widths(), "40 50 60 70 80");
    // Whole columns 3 and 1, in that order, as a column selection of several spans leaves them.
    const auto selectColumns = [this](std::initializer_list<int> columns) {
        // SelectColumnRange adds a span to those already there, so the old ones have to go first.
        mTable->ClearSelection(false);
        for (int column : columns)
            mTable->SelectColumnRange(0, column, column);
    };

    selectColumns({ 3, 1 });
    ASSERT_EQ(mTable->GetSelectionRanges().size(), 2);
    // The new columns go in after 1 and after 3. The first becomes column 2 and pushes the old
    // column 3 to 4, so the second becomes column 5.
    mTable->InsertColumnsAtSelection(true, -1);
    EXPECT_EQ(widths(), "40 50 * 60 70 * 80");
    EXPECT_EQ(mBundle->GetNumberOfInputs(), 7);
    // The new spans are listed from left to right, although the columns were selected as 3 and
    // then 1.
    EXPECT_EQ(mTable->GetSelectionRanges(),
        QVector<CellRange>({ CellRange(Cell(0, 2), Cell(-2, 2)), CellRange(Cell(0, 5), Cell(-2, 5)) }));
    // The new columns out again: each span from the right, so none moves under another.
    mTable->RemoveSelectedColumns();
    // Works without selecting again, since the insertion left exactly the new columns selected.
    EXPECT_EQ(widths(), "40 50 60 70 80");
    EXPECT_EQ(mBundle->GetInputToken(1), mCalculatedData->GetToken());

    // Before the spans; overlapping spans count once.
    mTable->ClearSelection(false);
    mTable->SelectColumnRange(0, 1, 2);
    mTable->SelectColumnRange(0, 2, 2);
    mTable->SelectColumnRange(0, 4, 4);
    // The spans cover columns 1 to 2 and 4, with column 2 named twice. As many columns go in as
    // each joined span has: two before column 1 and one before column 4, not three and one.
    mTable->InsertColumnsAtSelection(false, 3);
    EXPECT_EQ(widths(), "40 * * 50 60 70 * 80");
    // Row 3 is the one passed in, and column 1 is the first of the new columns.
    EXPECT_EQ(mTable->GetCurrentCell(), Cell(3, 1));
    mTable->RemoveSelectedColumns();
    EXPECT_EQ(widths(), "40 50 60 70 80");

    // The remove command takes exactly the selected columns; undo brings each back at its place.
    selectColumns({ 3, 1 });
    // Column 2 lies between the two selected ones and has to stay: "40 60 80" keeps columns 0, 2
    // and 4.
    ZUndoStack::Instance()->Push(new ZRemoveColumnCommand(mTable, false, "x"));
    EXPECT_EQ(widths(), "40 60 80");
    EXPECT_EQ(mBundle->GetInputToken(0), mUserData->GetToken());
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(widths(), "40 50 60 70 80");
}
