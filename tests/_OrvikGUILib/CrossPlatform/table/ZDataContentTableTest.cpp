#include "tests/_OrvikGUILib/CrossPlatform/table/DataTableFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnMemento.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNoticeItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <QKeyEvent>
#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

using ZTableSupport::Cell;
using ZTableSupport::CellRange;

namespace {
// A typed edit of a cell, committed as the editor commits it.
void Type(ZTableSection* section, Cell cell, const QString& text)
{
    section->BeginCellEdit(cell, text, false);
    if (section->IsEditing())
        section->FinishCellEdit(true, false);
}

// Trial 1 with the runs "Run 1" to "Run <count>", current.
void MakeRuns(ZDataRepository& repository, int32_t count)
{
    repository.CreateTrial(1, QStringLiteral("Trial 1"));
    repository.SetCurrentTrial(1);
    for (int32_t run = 1; run <= count; ++run)
        repository.CreateParameterRun(0, run, QStringLiteral("Run %1").arg(run));
}

// The input shows the run parameter's data set of all runs, as a table's parameter column does.
void ShowAllRunsOf(
    ZDataRepository& repository, ZData::IDataBundlenD& bundle, int input, const QUuid& parameter)
{
    const ZDataToken made = repository.CreateDataParameterMeasurement(parameter);
    ASSERT_FALSE(made.GetEUID().isNull());
    bundle.SetInput(
        input, repository.GetDataSetToken(made.GetEUID(), DataModelIdentifiers::RunParameterGroup));
}

// Whether some pixel of the rectangle has the colour.
bool HasColour(const QImage& image, const QRect& area, QColor colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}
} // namespace

TEST_F(DataTableTest, ColumnsShowTheirInputsValuesAndOnlyUserDataIsEditable)
{
    EXPECT_EQ(mTable->GetCellText(0, 0), "1");
    EXPECT_EQ(mTable->GetCellText(2, 0), "3");
    EXPECT_EQ(mTable->GetCellText(3, 0), "") << "past the end of the input";
    EXPECT_FALSE(mTable->GetCellText(3, 1).isEmpty());
    EXPECT_TRUE(mTable->IsColumnEditable(0));
    EXPECT_FALSE(mTable->IsColumnEditable(1));
    EXPECT_TRUE(mTable->IsUserEnteredColumn(0));
    EXPECT_TRUE(mTable->IsRemovableKindColumn(1));
    EXPECT_FALSE(mTable->IsColumnEditable(7));
    EXPECT_EQ(mTable->GetCellText(0, 7), "");
    // Numbers are centred and line up on their decimal separator.
    const ZTableSupport::CellFormat format = mTable->GetColumnFormat(0);
    EXPECT_TRUE(format.decimalAlignment);
    EXPECT_FALSE(format.wordWrap);
    EXPECT_EQ(format.alignment, 0x84);
    EXPECT_EQ(mTable->GetUsedRowCount(), 4);
    EXPECT_TRUE(mTable->HasData());
}

TEST_F(DataTableTest, ATypedValueGoesIntoTheDataAndOneUndoTakesItBack)
{
    Type(mTable, Cell(1, 0), QStringLiteral("2.5"));
    EXPECT_EQ(ValueAt(mUserData, 1), "2.5");
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(ValueAt(mUserData, 1), "2");

    // A row after the last value grows the data set.
    Type(mTable, Cell(3, 0), QStringLiteral("7"));
    EXPECT_EQ(ValueAt(mUserData, 3), "7");

    // Text the number column cannot read: no undo step, the value stays.
    const int steps = ZUndoStack::Instance()->ActiveIndex();
    Type(mTable, Cell(0, 0), QStringLiteral("heavy"));
    EXPECT_EQ(ValueAt(mUserData, 0), "1");
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps);

    // The calculation refuses: no editor, and a write straight to the cell changes nothing.
    Type(mTable, Cell(0, 1), QStringLiteral("99"));
    mTable->SetCellText(0, 1, QStringLiteral("99"));
    EXPECT_EQ(ValueAt(mCalculatedData, 0), "10");
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps);
}

// A run parameter's column shows a row per run: a typed value goes into the run's parameter, and one
// undo brings the one before back; a read-only parameter (the run's number) takes no typing.
TEST_F(DataTableTest, ATypedValueGoesIntoTheRunsParameterUnlessTheParameterIsReadOnly)
{
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    ASSERT_NE(manager, nullptr);
    MakeRuns(*mRepository, 3);
    const QUuid comment = BuiltInParameterIds[RunCommentParameter];
    const QUuid number = BuiltInParameterIds[RunNumberParameter];
    ASSERT_NO_FATAL_FAILURE(ShowAllRunsOf(*mRepository, *mBundle, 0, number));
    ASSERT_NO_FATAL_FAILURE(ShowAllRunsOf(*mRepository, *mBundle, 1, comment));
    EXPECT_EQ(mTable->GetCellText(2, 0), "3");
    EXPECT_FALSE(mTable->IsColumnEditable(0));
    ASSERT_TRUE(mTable->IsColumnEditable(1));

    Type(mTable, Cell(1, 1), QStringLiteral("0.4"));
    const auto commentOf = [&](uint32_t run) {
        QVariant value;
        manager->GetRunParameterValue(value, run, comment);
        return value.toString();
    };
    EXPECT_EQ(commentOf(2), "0.4");
    EXPECT_EQ(commentOf(1), "");
    EXPECT_EQ(mTable->GetCellText(1, 1), "0.4");
    Type(mTable, Cell(1, 1), QStringLiteral("0.6"));
    EXPECT_EQ(commentOf(2), "0.6");
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(commentOf(2), "0.4");

    Type(mTable, Cell(0, 0), QStringLiteral("7"));
    EXPECT_EQ(mTable->GetCellText(0, 0), "1") << "the run's number took a typed value";
    mTable->ClearCell(0, 0);
    EXPECT_NE(mBundle->ClearInputDataRange(0, 0, 0), ZData::NoError) << "a cleared run number says nothing";
    EXPECT_EQ(mTable->GetCellText(0, 0), "1") << "the run's number was cleared";

    // A comment typed by mistake can be taken back: the run's comment is empty (unset) again, and
    // the other runs keep theirs.
    const auto isUnset = [&](uint32_t run) {
        QVariant value;
        return manager->GetRunParameterValue(value, run, comment) == 0 && !value.isValid();
    };
    const auto pressDelete = [&] {
        mTable->SelectCell(1, 1, false);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        mTable->keyPressEvent(&press);
    };
    const struct
    {
        const char* name;
        std::function<void()> takeBack;
    } cases[] = {
        { "cleared by the table", [&] { mTable->ClearCell(1, 1); } },
        { "cleared by the Delete key", pressDelete },
        { "a typed value undone", [&] { ZUndoStack::Instance()->Undo(); } },
        { "an empty text written",
            [&] { EXPECT_EQ(mBundle->SetInputStringAtIndex(1, 1, QString(), 2), ZData::NoError); } },
        { "a blank text written",
            [&] {
                EXPECT_EQ(mBundle->SetInputStringAtIndex(1, 1, QStringLiteral("  "), 2), ZData::NoError);
            } },
        { "an unset value written",
            [&] { EXPECT_EQ(mBundle->SetInputDataAtIndex(1, 1, ZDataValue(), 2), ZData::NoError); } },
        { "two typed values undone one by one",
            [&] {
                Type(mTable, Cell(1, 1), QStringLiteral("dropped"));
                ZUndoStack::Instance()->Undo();
                EXPECT_EQ(commentOf(2), "first");
                ZUndoStack::Instance()->Undo();
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->SetRunParameterValue(2, comment, QVariant());
        manager->SetRunParameterValue(3, comment, QStringLiteral("kept"));
        Type(mTable, Cell(1, 1), QStringLiteral("first"));
        ASSERT_EQ(commentOf(2), "first");
        const int steps = ZUndoStack::Instance()->ActiveIndex();
        c.takeBack();
        EXPECT_TRUE(isUnset(2)) << "run 2's comment reads " << commentOf(2).toStdString();
        EXPECT_EQ(mTable->GetCellText(1, 1), "");
        EXPECT_EQ(commentOf(3), "kept");
        EXPECT_EQ(commentOf(1), "");
        // A clear is a step of its own, and its undo brings the comment back.
        if (ZUndoStack::Instance()->ActiveIndex() > steps) {
            ZUndoStack::Instance()->Undo();
            EXPECT_EQ(commentOf(2), "first");
        }
    }
}

// A run's comment is a text: typed into a column of comments that all read as numbers, "50 cm", "tall",
// "55,5" and "55.5" are each taken and shown as typed, and the other runs' comments keep their look.
TEST_F(DataTableTest, ACommentColumnOfNumbersTakesAnyTextAndShowsEachAsTyped)
{
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    ASSERT_NE(manager, nullptr);
    MakeRuns(*mRepository, 4);
    const QUuid comment = BuiltInParameterIds[RunCommentParameter];
    for (uint32_t run = 1; run <= 4; ++run)
        manager->SetRunParameterValue(run, comment, QString::number(10 * run));
    ASSERT_NO_FATAL_FAILURE(ShowAllRunsOf(*mRepository, *mBundle, 1, comment));
    ASSERT_TRUE(mTable->IsColumnEditable(1));
    ASSERT_EQ(mTable->GetCellText(3, 1), "40");
    const auto commentOf = [&](uint32_t run) {
        QVariant value;
        manager->GetRunParameterValue(value, run, comment);
        return value.toString();
    };
    for (const char* typed : { "50 cm", "tall", "55,5", "55.5" }) {
        SCOPED_TRACE(typed);
        const int steps = ZUndoStack::Instance()->ActiveIndex();
        Type(mTable, Cell(3, 1), QString::fromUtf8(typed));
        EXPECT_EQ(commentOf(4), QString::fromUtf8(typed));
        EXPECT_EQ(mTable->GetCellText(3, 1), QString::fromUtf8(typed));
        EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps + 1);
        EXPECT_EQ(mTable->GetCellText(0, 1), "10") << "the other comments changed their look";
        EXPECT_EQ(mTable->GetCellText(2, 1), "30");
    }
}

// A cell that refuses what was typed says why beside the cell, naming the text and showing how a
// number is written here, in lines that fit the table; the word goes after a few seconds.
TEST_F(DataTableTest, ACellThatRefusesTheTypedTextSaysWhyBesideTheCell)
{
    UseEnglishNumberTexts();
    const struct
    {
        const char* typed;
        const char* point;
        const char* why;
    } cases[] = {
        { "heavy", ".", "\u201cheavy\u201d is not a number: this column takes numbers, such as 12.5." },
        { "55.5", ",", "\u201c55.5\u201d is not a number: this column takes numbers, such as 12,5." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        UseDecimalPoint(QString::fromLatin1(c.point));
        Type(mTable, Cell(1, 0), QString::fromUtf8(c.typed));
        EXPECT_EQ(ValueAt(mUserData, 1), "2");
        const ZNoticeItem* notice = mTable->GetRefusalNotice();
        ASSERT_NE(notice, nullptr) << "nothing was said";
        ASSERT_TRUE(notice->isVisible()) << "nothing was said";
        EXPECT_EQ(notice->text().replace(QLatin1Char('\n'), QLatin1Char(' ')), QString::fromUtf8(c.why));
        // Beside the cell, not over it nor over the value typed.
        const QRectF cell = mTable->mapRectToScene(mTable->ComputeCellRect(1, 0));
        const QRectF shown = notice->sceneBoundingRect();
        EXPECT_FALSE(shown.intersects(cell.adjusted(1, 1, -1, -1)));
        EXPECT_LE(std::min(std::abs(shown.top() - cell.bottom()), std::abs(shown.bottom() - cell.top())),
            2 * ZNoticeItem::Padding + 1);
        EXPECT_TRUE(mTable->mapRectToScene(mTable->boundingRect()).contains(shown));
        mClock.AdvanceMs(ZNoticeItem::ShownMs);
        EXPECT_FALSE(notice->isVisible()) << "the word stays";
    }
}

TEST_F(DataTableTest, TextANumberColumnCannotHoldLeavesTheValueAndEmptyTextClearsIt)
{
    const struct
    {
        const char* text;
        const char* value;
    } cases[] = {
        { "abc", "2" },
        { "2e308", "2" },
        { "-1e400", "2" },
        { " 4 ", "4" },
        { "12.75", "12.75" },
        { "", "-" },
    };
    for (const auto& c : cases) {
        mTable->SetCellText(1, 0, QString::fromUtf8(c.text));
        EXPECT_EQ(ValueAt(mUserData, 1), c.value) << c.text;
    }
    // Read in the locale the numbers are shown in.
    UseDecimalPoint(QStringLiteral(","));
    mTable->SetCellText(2, 0, QStringLiteral("0,5"));
    EXPECT_EQ(ValueAt(mUserData, 2), "0.5");
    mTable->SetCellText(2, 0, QStringLiteral("0.25"));
    EXPECT_EQ(ValueAt(mUserData, 2), "0.5");
    // The cleared row stays.
    EXPECT_EQ(mUserData->GetCount(), 3u);
    EXPECT_EQ(mTable->GetCellText(1, 0), "");
    mTable->SetCellText(0, 0, QStringLiteral("5"));
    mTable->ClearCell(0, 0);
    EXPECT_EQ(ValueAt(mUserData, 0), "-");
    EXPECT_EQ(mUserData->GetCount(), 3u);
}

TEST_F(DataTableTest, ColumnsAddAndRemoveTheirBundleInputs)
{
    mTable->InsertColumns(1, 2);
    ASSERT_EQ(mBundle->GetNumberOfInputs(), 4);
    EXPECT_EQ(mTable->GetColumnInfo(1).inputIndex, 2);
    EXPECT_EQ(mTable->GetColumnInfo(2).inputIndex, 3);
    EXPECT_EQ(mTable->GetColumnInfo(3).inputIndex, 1);
    EXPECT_EQ(mTable->GetCellText(0, 3), mTable->GetCellText(0, 4 - 1));
    EXPECT_FALSE(mTable->GetCellText(0, 3).isEmpty());

    // Removing the first column takes its input; the later inputs move down.
    mTable->RemoveColumns(0, 1);
    ASSERT_EQ(mBundle->GetNumberOfInputs(), 3);
    EXPECT_EQ(mTable->GetColumnInfo(0).inputIndex, 1);
    EXPECT_EQ(mTable->GetColumnInfo(1).inputIndex, 2);
    EXPECT_EQ(mTable->GetColumnInfo(2).inputIndex, 0);
    EXPECT_FALSE(mTable->GetCellText(0, 2).isEmpty());
    EXPECT_EQ(mTable->GetCellText(0, 0), "");
}

TEST_F(DataTableTest, ValuesAreDrawnWithTheirMarks)
{
    // Rows of the calculation: 0 plain, 1 excluded, 2 highlighted, 3 highlighted and excluded, 4 in
    // italics.
    auto flagged = [&](int row, uint32_t flags) {
        ZDataValue value = ZDataValue::MakeSet(7.0);
        value.AddFlags(flags);
        if (row < int(mCalculatedData->GetCount()))
            mCalculatedData->SetValueAt(uint32_t(row), ZDataValue::MakeSet(row), value);
        else
            mCalculatedData->AppendValue(ZDataValue::MakeSet(row), value);
    };
    flagged(2, 0x10000);
    flagged(3, 0x10000);
    flagged(4, 0x100);
    ASSERT_EQ(mBundle->ExcludeDataRanges({ { 1, 1, 1 }, { 1, 3, 3 } }), 0);
    ASSERT_TRUE(mTable->GetCellValue(1, 1).GetAttribute() & 0x20000);
    ASSERT_TRUE(mTable->GetCellValue(2, 1).GetAttribute() & 0x10000);
    ASSERT_TRUE(mTable->GetCellValue(4, 1).GetAttribute() & 0x100);
    const QImage image = Paint(mTable);
    auto inner = [&](int row, int column) {
        return mTable->ComputeCellRect(row, column).adjusted(5, 5, -5, -5).toRect();
    };
    const QColor yellow(Qt::yellow);
    const QColor grey(Qt::darkGray);
    const struct
    {
        int row;
        bool yellow, grey;
    } cases[] = {
        { 0, false, false },
        { 1, false, true },
        { 2, true, false },
        // Highlight is tested before exclusion.
        { 3, true, false },
        { 4, false, true },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasColour(image, inner(c.row, 1), yellow), c.yellow) << "row " << c.row;
        EXPECT_EQ(HasColour(image, inner(c.row, 1), grey), c.grey) << "row " << c.row;
    }
    EXPECT_FALSE(HasColour(image, inner(0, 0), grey)) << "user data in black";
}

TEST_F(DataTableTest, SelectedCellsAreExcludedIncludedAndLockedThroughTheBundle)
{
    // Rows 1 to 5 of both columns: each cut to its input's values.
    mTable->SetSelectionRanges({ CellRange(Cell(1, 0), Cell(5, 1)) }, true);
    mTable->ExcludeSelectedData();
    QList<Cell> excluded;
    EXPECT_TRUE(mTable->CollectExcludedCells(excluded, false));
    EXPECT_EQ(excluded, QList<Cell>({ Cell(1, 0), Cell(2, 0), Cell(1, 1), Cell(2, 1), Cell(3, 1) }));
    mTable->UndoExclusion();
    excluded.clear();
    EXPECT_FALSE(mTable->CollectExcludedCells(excluded, true));

    mTable->ExcludeCells({ Cell(0, 0), Cell(3, 1), Cell(0, 9) });
    mTable->SetSelectionRanges({ CellRange(Cell(2, 0), Cell(2, 1)) }, true);
    mTable->IncludeSelectedData(true);
    excluded.clear();
    EXPECT_FALSE(mTable->CollectExcludedCells(excluded, true)) << "whole columns included";

    // Locks of the first range's columns.
    bool mixed = true;
    EXPECT_FALSE(mTable->AreSelectedColumnsLocked(mixed));
    EXPECT_FALSE(mixed);
    mTable->SetSelectionRanges({ CellRange(Cell(0, 1), Cell(0, 1)) }, true);
    mTable->LockColumnData(true);
    EXPECT_TRUE(mTable->AreSelectedColumnsLocked(mixed));
    EXPECT_FALSE(mBundle->IsInputTracking(1));
    mTable->SetSelectionRanges({ CellRange(Cell(0, 0), Cell(0, 1)) }, true);
    EXPECT_FALSE(mTable->AreSelectedColumnsLocked(mixed));
    EXPECT_TRUE(mixed);
    mTable->LockColumnData(false);
    EXPECT_TRUE(mBundle->IsInputTracking(1));
}
