/*
 * Runs the undoable commands of a data table against real tables and compares the state after the
 * push, after undo and after redo. The fixture keeps pointers to the content, header and bundle of
 * one table at a time, and small helpers translate a column position into the input, token or
 * selections behind it. Tests usually prepare columns directly on the bundle or content, push a
 * command, then step through the shared undo stack. Checks on identifiers matter as much as column
 * counts, because a redo has to bring back the same objects, not similar ones.
 */
#include "tests/CrossPlatform/tables/TableDisplayFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/tables/VNCreateDataParameterBaseCommand.h"
#include "CrossPlatform/tables/VNCreateUserEnteredDataSetCommand.h"
#include "CrossPlatform/tables/VNDataContentTable.h"
#include "CrossPlatform/tables/VNDataTableCommands.h"
#include "CrossPlatform/tables/VNInsertDataParameterColumnCommand.h"
#include "CrossPlatform/tables/VNInsertUserEnteredDataCommand.h"
#include "CrossPlatform/tables/VNSetColumnAlignmentCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/language/ZResourceManager.h"

using ZTableSupport::Cell;
using ZTableSupport::CellRange;

namespace {

class VNTableCommandsTest : public TableDisplayTest
{
protected:
    void SetUp() override
    {
        TableDisplayTest::SetUp();
        RegisterTableNamespaces();
        mTable = NewTable();
        ASSERT_NE(mTable, nullptr);
        Use(mTable);
    }

    // Points the fixture at another table. The pointers are borrowed from that table, so they are
    // good only while it lives. Each call gives the bundle a fresh selection set id, so two tables
    // used in one test do not share one.
    void Use(VNDataTable* table)
    {
        mContent = table->GetContentTable();
        mHeader = table->GetDataHeader();
        mBundle = table->GetDataBundle();
        mBundle->SetAlignmentMode(1);
        mBundle->SetSelectionSetId(QUuid::createUuid());
        mBundle->Open();
    }
    // Column positions shift when columns are inserted or removed, so the input index is looked up
    // on each call and not kept by the tests.
    int InputOf(int column) const { return mContent->GetColumnInfo(column).inputIndex; }
    ZDataToken TokenOf(int column) const { return mBundle->GetInputToken(InputOf(column)); }
    QList<ZSelection> SelectionsOf(int column) const
    {
        // The member is held as the interface, so this works only for bundles that really are a
        // ZDataBundle.
        return dynamic_cast<ZDataBundle*>(mBundle)->GetInputSelections(InputOf(column));
    }
    // Both ends are inclusive: a highlight on rows 2, 3 and 4 comes back as (2, 4).
    static QPair<uint32_t, uint32_t> Rows(const ZSelection& selection)
    {
        uint32_t first = 0, last = 0;
        selection.GetSortedIndexRange(first, last);
        return { first, last };
    }
    // The push also runs the command's redo, which is why the tests can check the result straight
    // after it.
    static void Push(QUndoCommand* command) { ZUndoStack::Instance()->Push(command); }

    VNDataTable* mTable = nullptr;
    ZDataContentTable* mContent = nullptr;
    VNDataHeaderTable* mHeader = nullptr;
    ZData::IDataBundlenD* mBundle = nullptr;
};

TEST_F(VNTableCommandsTest, ARunParameterColumnComesBackWithTheSameParameterOnRedo)
{
    // The trial table itself comes with its own sections; the table in trial mode stands in for it.
    auto trial = std::make_unique<VNDataTable>(nullptr, 2, false);
    Use(trial.get());
    ZDataParameterManager* parameters = ZDataParameterManager::Instance();
    ASSERT_NE(parameters, nullptr);
    mContent->SelectCell(0, 0, false);
    Push(new VNInsertDataParameterColumnCommand(trial.get(), mHeader, mContent,
        VNCreateDataParameterBaseCommand::RunParameterKind, false,
        VNInsertDataParameterColumnCommand::NoFunction, -1));

    EXPECT_EQ(Stack()->text(0), ZResourceManager::GetString(13359).arg(ZResourceManager::GetString(13363)));
    ASSERT_EQ(mContent->GetColumnCount(), 3);
    // Copied before the undo, since the column it came from is gone by the time the id is needed
    // again.
    const ZDataToken token = TokenOf(1);
    ASSERT_FALSE(token.GetEUID().isNull());
    EXPECT_EQ(token.GetDataSetID(), DataModelIdentifiers::RunParameterGroup);
    int32_t group = 0, attributes = 0;
    QString name;
    // A result of 0 means the parameter was found; the check after the undo relies on any other
    // value meaning it was not.
    ASSERT_EQ(parameters->GetParameterInfo(token.GetEUID(), group, name, attributes), 0);
    EXPECT_EQ(name, QStringLiteral("RunParameter1"));
    ZData::IDataSource* source = mRepository->FindDataSource(token.GetEUID());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetSymbolName(), ZResourceManager::GetString(13369).arg(1));

    Stack()->undo();
    EXPECT_EQ(mContent->GetColumnCount(), 2);
    EXPECT_NE(parameters->GetParameterInfo(token.GetEUID(), group, name, attributes), 0);
    EXPECT_EQ(mRepository->FindDataSource(token.GetEUID()), nullptr);

    Stack()->redo();
    ASSERT_EQ(mContent->GetColumnCount(), 3);
    // A redo that created a fresh parameter would also give three columns, so only comparing the
    // ids shows that the old one returned.
    EXPECT_EQ(TokenOf(1).GetEUID(), token.GetEUID());
    ASSERT_EQ(parameters->GetParameterInfo(token.GetEUID(), group, name, attributes), 0);
    EXPECT_EQ(name, QStringLiteral("RunParameter1")) << "the second redo makes no new name";

    // The next one gets its own number.
    mContent->SelectCell(0, 1, false);
    // Column 1 is selected now, so the new column lands at 2.
    Push(new VNInsertDataParameterColumnCommand(trial.get(), mHeader, mContent,
        VNCreateDataParameterBaseCommand::RunParameterKind, false,
        VNInsertDataParameterColumnCommand::NoFunction, -1));
    ZData::IDataSource* second = mRepository->FindDataSource(TokenOf(2).GetEUID());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetSymbolName(), ZResourceManager::GetString(13369).arg(2));
    // The commands hold a raw pointer to the local trial table, so they are dropped while it still
    // exists.
    Stack()->clear();
}

TEST_F(VNTableCommandsTest, AParameterColumnWithoutASelectionDoesNothing)
{
    mContent->ClearSelection(true);
    VNInsertDataParameterColumnCommand command(mTable, mHeader, mContent,
        VNCreateDataParameterBaseCommand::TrialParameterKind, false,
        VNInsertDataParameterColumnCommand::NoFunction, -1);
    // Called directly, without the stack. The undo that follows must also cope with a redo that
    // inserted nothing, and must not remove one of the two existing columns.
    command.redo();
    EXPECT_EQ(mContent->GetColumnCount(), 2);
    command.undo();
    EXPECT_EQ(mContent->GetColumnCount(), 2);
}

TEST_F(VNTableCommandsTest, HighlightsMarkedInTheModeAreOneUndoStep)
{
    mBundle->SetInput(InputOf(1), mUserData->GetToken());
    mTable->SetDataHighlight(true);
    ASSERT_TRUE(mContent->IsDataSelectionMode());
    const int before = Stack()->count();
    mContent->SetSelectionRanges({ CellRange(Cell(1, 1), Cell(3, 1)) }, false);
    // Replaces the first marking: rows 1 to 3 followed by rows 2 to 4 leave 2 to 4, not the union
    // 1 to 4. The step count still rises by just one, so the undo below goes back to no highlight
    // at all, not to rows 1 to 3.
    mContent->SetSelectionRanges({ CellRange(Cell(2, 1), Cell(4, 1)) }, false);
    EXPECT_EQ(Stack()->count(), before + 1);
    ASSERT_EQ(SelectionsOf(1).size(), 1);
    EXPECT_EQ(Rows(SelectionsOf(1).first()), qMakePair(2u, 4u));

    Stack()->undo();
    EXPECT_TRUE(SelectionsOf(1).isEmpty()) << "the selection made in the mode goes";
    Stack()->redo();
    ASSERT_EQ(SelectionsOf(1).size(), 1);
    EXPECT_EQ(Rows(SelectionsOf(1).first()), qMakePair(2u, 4u));
}

TEST_F(VNTableCommandsTest, ClearingHighlightsOfTwoColumnsGivesOnePerColumnBackOnUndo)
{
    mBundle->SetInput(InputOf(0), mUserData->GetToken());
    mBundle->SetInput(InputOf(1), mCalculatedData->GetToken());
    mBundle->SelectIndexRange(InputOf(0), 0, 1);
    mBundle->SelectIndexRange(InputOf(1), 2, 3);
    ASSERT_EQ(SelectionsOf(1).size(), 1);

    // The selection covers only row 0 of both columns, yet the highlight on rows 2 to 3 of column
    // 1 must go too: clearing works by column, not by the selected rows.
    mContent->SetSelectionRanges({ CellRange(Cell(0, 0), Cell(0, 1)) }, false);
    Push(VNDataTableCommands::Instance().ClearDataHighlight(mContent, mBundle));
    EXPECT_TRUE(SelectionsOf(0).isEmpty());
    EXPECT_TRUE(SelectionsOf(1).isEmpty());

    Stack()->undo();
    ASSERT_EQ(SelectionsOf(0).size(), 1);
    EXPECT_EQ(Rows(SelectionsOf(0).first()), qMakePair(0u, 1u));
    ASSERT_EQ(SelectionsOf(1).size(), 1);
    EXPECT_EQ(Rows(SelectionsOf(1).first()), qMakePair(2u, 3u));
    Stack()->redo();
    EXPECT_TRUE(SelectionsOf(1).isEmpty());
}

TEST_F(VNTableCommandsTest, InsertingColumnsAfterTwoSelectedOnesAndRedoingGivesTheirContentBack)
{
    mContent->SetSelectionRanges({ CellRange(Cell(0, 0), Cell(0, 1)) }, false);
    // Two selected columns make two new ones, at positions 2 and 3, so the count goes from 2 to 4.
    Push(VNDataTableCommands::Instance().InsertColumn(mHeader, mContent, false));
    ASSERT_EQ(mContent->GetColumnCount(), 4);
    // Filled after the push and outside the stack, so the command can only give this content back
    // if its undo saves the columns as they are at that moment.
    mBundle->SetInput(InputOf(2), mUserData->GetToken());

    Stack()->undo();
    EXPECT_EQ(mContent->GetColumnCount(), 2);
    Stack()->redo();
    ASSERT_EQ(mContent->GetColumnCount(), 4);
    EXPECT_EQ(TokenOf(2).GetDataSetID(), mUserData->GetToken().GetDataSetID());
}

TEST_F(VNTableCommandsTest, UndoingANewRunSwitchesTheColumnBack)
{
    mBundle->SetInput(InputOf(0), mUserData->GetToken());
    Push(new VNCreateUserEnteredDataSetCommand(mHeader, 0));
    const QUuid made = TokenOf(0).GetDataSetID();
    EXPECT_NE(made, mUserData->GetID());
    EXPECT_NE(mUser->GetDataSet(made), nullptr);

    Stack()->undo();
    EXPECT_EQ(TokenOf(0).GetDataSetID(), mUserData->GetID());
    // Undo takes the new data set out of its source as well as out of the column; redo has to
    // return it under the same id.
    EXPECT_EQ(mUser->GetDataSet(made), nullptr);
    Stack()->redo();
    EXPECT_EQ(TokenOf(0).GetDataSetID(), made);
}

TEST_F(VNTableCommandsTest, ColumnAlignmentUndoGivesEachColumnItsOwnAlignment)
{
    for (int column = 0; column < 2; ++column) {
        ZTableSupport::CellFormat format = mContent->GetColumnFormat(column);
        // Gives alignments 1 and 2, which differ from each other and from the 3 set below, so an
        // undo that restored a single value to both columns would fail.
        format.alignmentMode = column + 1;
        mContent->SetColumnFormat(column, format);
    }
    mContent->SetSelectionRanges({ CellRange(Cell(0, 0), Cell(0, 1)) }, false);
    Push(new VNSetColumnAlignmentCommand(static_cast<ZDataContentTable*>(mContent), 3));
    EXPECT_EQ(mContent->GetColumnFormat(0).alignmentMode, 3);
    EXPECT_EQ(mContent->GetColumnFormat(1).alignmentMode, 3);
    Stack()->undo();
    EXPECT_EQ(mContent->GetColumnFormat(0).alignmentMode, 1);
    EXPECT_EQ(mContent->GetColumnFormat(1).alignmentMode, 2);
}

TEST_F(VNTableCommandsTest, ACalculatedColumnGoesRightOfTheSelectionWithItsNeighbourInTheEditor)
{
    mBundle->SetInput(InputOf(0), mUserData->GetToken());
    mContent->SelectCell(0, 0, false);
    Push(VNDataTableCommands::Instance().InsertCalculationColumn(mTable, mHeader, mContent));
    ASSERT_EQ(mContent->GetColumnCount(), 3);
    ZData::IDataSource* calculation = mRepository->FindDataSource(TokenOf(1).GetEUID());
    ASSERT_NE(calculation, nullptr);
    EXPECT_EQ(calculation->GetLongName(), QStringLiteral("Calculation1"));
    ASSERT_FALSE(Editor(mTable)->mInserted.isEmpty());
    // The new column sits at 1, and the last source put into the editor is the one shown in column
    // 0, its left neighbour.
    EXPECT_EQ(Editor(mTable)->mInserted.last().GetEUID(), mUser->GetEUID());

    const QUuid euid = TokenOf(1).GetEUID();
    Stack()->undo();
    EXPECT_EQ(mContent->GetColumnCount(), 2);
    EXPECT_EQ(mRepository->FindDataSource(euid), nullptr);
    Stack()->redo();
    EXPECT_EQ(TokenOf(1).GetEUID(), euid);
}

// Steps of a table that went: undo and redo walk past each without touching a table, the data the
// user-entered data step made goes and comes back with it, and the other table stays as it was.
TEST_F(VNTableCommandsTest, CommandsWhoseTableIsGoneDoNothing)
{
    // Taken before Use switches the fixture to the second table, so the first one can still be
    // checked at the end.
    ZDataContentTable* kept = mContent;
    const int keptColumns = kept->GetColumnCount();
    const int keptAlignment = kept->GetColumnFormat(0).alignmentMode;
    VNDataTable* table = NewTable();
    Use(table);
    table->GetContentTable()->SelectCell(0, 1, false);
    // The saved column is an argument, so it records column 1 as it was before the command changes
    // anything.
    Push(new VNInsertUserEnteredDataCommand(table->GetDataHeader(), 1, false,
        VNDataTableCommands::Instance().SaveColumn(
            table->GetDataHeader(), table->GetContentTable(), 1, true, false),
        false));
    const QUuid made = TokenOf(1).GetEUID();
    ASSERT_NE(mRepository->FindDataSource(made), nullptr);
    Push(VNDataTableCommands::Instance().InsertColumn(
        table->GetDataHeader(), table->GetContentTable(), false));
    Push(VNDataTableCommands::Instance().SetColumnAlignment(table->GetContentTable(), 2));
    Push(
        VNDataTableCommands::Instance().ClearDataHighlight(table->GetContentTable(), table->GetDataBundle()));
    // Drops the newest table while its four steps stay on the stack. From here on neither the
    // local pointer nor the fixture's content, header and bundle may be used, which is why the
    // checks go through the repository, the stack and the kept table.
    mTables.pop_back();
    const int steps = Stack()->count();
    // One step for each of the four pushes; this also needs the stack to have been empty when the
    // test began.
    ASSERT_EQ(steps, 4);
    for (int step = 0; step < steps; ++step)
        Stack()->undo();
    // The index has to move through every step even though none of them finds its table, otherwise
    // the stack would stall partway.
    EXPECT_EQ(Stack()->index(), 0);
    EXPECT_EQ(mRepository->FindDataSource(made), nullptr);
    for (int step = 0; step < steps; ++step)
        Stack()->redo();
    EXPECT_EQ(Stack()->index(), steps);
    EXPECT_NE(mRepository->FindDataSource(made), nullptr);
    EXPECT_EQ(kept->GetColumnCount(), keptColumns);
    EXPECT_EQ(kept->GetColumnFormat(0).alignmentMode, keptAlignment);
    Stack()->clear();
}

} // namespace
