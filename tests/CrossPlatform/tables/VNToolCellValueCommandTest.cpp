/*
 * Pushes cell-edit commands onto the fixture's undo stack and checks which of them collapse into
 * one step. The expected values are read back from the data bundle rather than from the cell's
 * text, so the tests prove what was stored. Consecutive tool writes into one cell merge, while a
 * different cell or an ordinary edit starts a new step.
 */
#include "tests/CrossPlatform/tables/TableDisplayFixture.h"

#include "CrossPlatform/tables/VNChangeCellValueCommand.h"
#include "CrossPlatform/tables/VNDataContentTable.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/tables/VNToolCellValueCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QUndoStack>

#include <limits>

namespace {

// A table whose column 0 shows user-entered values 1, 2, 3.
class VNToolCellValueCommandTest : public TableDisplayTest
{
protected:
    void SetUp() override
    {
        TableDisplayTest::SetUp();
        mTable = NewTable();
        ASSERT_NE(mTable, nullptr);
        mScene.addItem(mTable);
        mTable->UpdateLayout();
        mContent = qobject_cast<VNDataContentTable*>(mTable->GetContentTable());
        ASSERT_NE(mContent, nullptr);
        mBundle = mTable->GetDataBundle();
        mBundle->SetAlignmentMode(1);
        mBundle->Open();
        auto* force = new ZUserEnteredDataMeasurement(QUuid::createUuid(), 1, 2, false, true);
        force->SetLongName(QStringLiteral("Force"));
        mRepository->AddDataSource(force);
        QUuid id;
        force->CreateDataSet(id, QStringLiteral("Set"));
        ZDataSet* data = force->GetDataSet(id);
        // Each row index is paired with row + 1.0, so row 1 holds 2.0, the value that the undo in
        // the first test must bring back.
        for (int row = 0; row < 3; ++row)
            data->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(row + 1.0));
        mBundle->SetInput(mContent->GetColumnInfo(0).inputIndex, data->GetToken());
        // Delivers the events queued by the new input before a test reads a cell.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // A QGraphicsScene deletes the items it still holds when it is destroyed, and mScene lives
        // longer than this method, so the table has to leave it first.
        mScene.removeItem(mTable);
        TableDisplayTest::TearDown();
    }

    // An unset cell gives NaN, which compares unequal to every number, so an expectation on a
    // missing value fails instead of matching by chance.
    double Value(int row) const
    {
        ZDataValue value;
        mBundle->GetCellValue(mContent->GetColumnInfo(0).inputIndex, row, value);
        return value.IsSet() ? value.GetValue() : std::numeric_limits<double>::quiet_NaN();
    }
    // The old value is read at the moment of the push, so a second write into the cell carries the
    // first write's result as its old value.
    void ToolWrites(int row, const QString& text)
    {
        const ZTableSupport::Cell cell(row, 0);
        Stack()->push(
            new VNToolCellValueCommand(mContent, cell, mContent->GetCellValue(row, 0), ZTextValue(text)));
    }

    QGraphicsScene mScene;
    VNDataTable* mTable = nullptr;
    VNDataContentTable* mContent = nullptr;
    ZData::IDataBundlenD* mBundle = nullptr;
};

TEST_F(VNToolCellValueCommandTest, ToolWritesIntoOneCellAreOneStepThatRestoresTheValueBeforeThem)
{
    ToolWrites(1, QStringLiteral("7"));
    ToolWrites(1, QStringLiteral("9"));
    // The cell goes 2, 7, 9 in one step, so a single undo must skip the 7 and land on 2.
    EXPECT_EQ(Stack()->count(), 1);
    EXPECT_EQ(Value(1), 9.0);
    Stack()->undo();
    EXPECT_EQ(Value(1), 2.0);
    Stack()->redo();
    EXPECT_EQ(Value(1), 9.0);
}

TEST_F(VNToolCellValueCommandTest, AnotherCellOrAnOrdinaryEditIsAStepOfItsOwn)
{
    ToolWrites(0, QStringLiteral("7"));
    ToolWrites(2, QStringLiteral("8"));
    const ZTableSupport::Cell cell(2, 0);
    Stack()->push(new VNChangeCellValueCommand(
        mContent, cell, mContent->GetCellValue(2, 0), ZTextValue(QStringLiteral("5"))));
    ToolWrites(2, QStringLiteral("6"));
    // The steps are 7 in row 0, 8 in row 2, the ordinary 5 and the tool's 6. An undo stack offers
    // a new command only to the one before it, so the 6 meets the ordinary edit and can't join the
    // 8.
    EXPECT_EQ(Stack()->count(), 4);
    Stack()->undo();
    EXPECT_EQ(Value(2), 5.0);
    Stack()->undo();
    EXPECT_EQ(Value(2), 8.0);
}

} // namespace
