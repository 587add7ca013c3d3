/*
 * Checks a mergeable table section through simulated clicks and direct calls: selection, editing,
 * classification of merged blocks and painting. The fixture swaps its plain section for a 4 x 10
 * one in the same scene, and each test adds the blocks it needs. Clicks go to the centre of a
 * single cell, and the resulting selection is read back as ranges. Painting goes straight into an
 * image, while the section's subclass records the cells it was asked to draw, so a test can
 * compare both pixels and cells.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZMergeableTableSection.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "tests/_OrvikGUILib/CrossPlatform/table/TableInteractionFixture.h"

#include <QDir>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

using ZTableSupport::Cell;
using ZTableSupport::CellRange;

namespace {
// A mergeable section that records the cells whose text it paints.
class TestMergeableSection : public ZMergeableTableSection
{
public:
    TestMergeableSection()
        : ZMergeableTableSection(nullptr, false, false)
    {
    }
    void Scroll(double y) { SetOrigin(QPointF(0, y)); }
    using ZTableSection::SetGridColor;

    // Grows with every PaintCell call and keeps duplicates, so a count above 1 shows text drawn
    // twice. Paint() empties it before each pass.
    QVector<Cell> painted;

protected:
    void PaintCell(QPainter* painter, int row, int column, const QRectF& textRect,
        const ZTableSupport::CellFormat& format) override
    {
        // Recorded first and then passed on, so the cell is still really drawn and the image stays
        // usable for pixel checks.
        painted.append(Cell(row, column));
        ZTableSection::PaintCell(painter, row, column, textRect, format);
    }
};

// A 4 x 10 mergeable section in place of the plain one.
class MergeableTest : public TableInteractionTest
{
protected:
    void SetUp() override
    {
        TableInteractionTest::SetUp();
        // removeItem takes the item out of the scene without deleting it, so mSection still exists
        // afterwards.
        mScene.removeItem(mSection);
        mMerged = new TestMergeableSection;
        mScene.addItem(mMerged);
        // The same size as the image in Paint(), so section coordinates can be used as pixel
        // coordinates there.
        mMerged->setGeometry(QRectF(0, 0, 240, 290));
        mMerged->AppendColumns(4);
        mMerged->AppendRows(10);
        mMerged->SetSelectionMode(2);
        ZTableSupport::CellFormat editable;
        editable.editable = true;
        for (int column = 0; column < 4; ++column)
            mMerged->SetColumnFormat(column, editable);
    }
    void TearDown() override
    {
        // Deleting the item also takes it out of mScene, so this has to come before the base class
        // takes down the scene's side.
        delete mMerged;
        TableInteractionTest::TearDown();
    }
    void ClickMerged(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // ComputeCellRect gives the cell's own rectangle even inside a block, so a click can land
        // on a covered cell and not just on the block's first one.
        const QPointF at = mMerged->ComputeCellRect(row, column).center();
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers, mMerged);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers, mMerged);
    }
    QImage Paint()
    {
        QImage image(240, 290, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionGraphicsItem option;
        // Without this the cells of an earlier pass would count towards this one.
        mMerged->painted.clear();
        mMerged->paint(&painter, &option, nullptr);
        return image;
    }

    TestMergeableSection* mMerged = nullptr;
};

TEST_F(MergeableTest, AnyCellOfABlockSelectsTheBlockAndItsEditorCoversIt)
{
    const CellRange block = Range(2, 1, 3, 3);
    mMerged->AddMergedBlock(block);
    // Put together from the corners of two single cells, so the expected rectangle does not depend
    // on the merged lookup under test.
    const QRectF blockRect(
        mMerged->ComputeCellRect(2, 1).topLeft(), mMerged->ComputeCellRect(3, 3).bottomRight());
    for (const Cell& cell : block.GetCells()) {
        ClickMerged(cell.row, cell.column);
        EXPECT_EQ(Ranges(*mMerged), QVector<CellRange>({ block })) << cell.row << ", " << cell.column;
        // Both opposite corners answer as current, whichever of the six cells was clicked: the
        // block acts as one cell. Row 4 lies just below it and does not.
        EXPECT_TRUE(mMerged->IsCurrentCell(2, 1));
        EXPECT_TRUE(mMerged->IsCurrentCell(3, 3));
        EXPECT_FALSE(mMerged->IsCurrentCell(4, 1));
        EXPECT_EQ(mMerged->GetCellRect(cell), blockRect);
    }
    mMerged->BeginCellEdit(mMerged->GetCurrentCell(), QStringLiteral("x"), false);
    ASSERT_TRUE(mMerged->IsEditing());
    EXPECT_EQ(mMerged->GetCellEditor()->geometry(), blockRect);

    ClickMerged(5, 0);
    EXPECT_EQ(Ranges(*mMerged), QVector<CellRange>({ Range(5, 0, 5, 0) })) << "outside, cells are cells";
}

TEST_F(MergeableTest, ExtendingWidensOverEveryBlockItsEdgeRowsTouch)
{
    mMerged->AddMergedBlock(Range(3, 1, 6, 1));
    mMerged->AddMergedBlock(Range(8, 1, 9, 1));
    ClickMerged(4, 1);
    // The click on row 4 selects rows 3 to 6, and row 8 brings in rows 8 to 9, so the range runs
    // from 3 to 9 and includes the unmerged row 7.
    ClickMerged(8, 1, Qt::ShiftModifier);
    EXPECT_EQ(Ranges(*mMerged), QVector<CellRange>({ Range(3, 1, 9, 1) }));

    // From column 0 to inside the first block, the range grows over the block's rows.
    ClickMerged(1, 0);
    // The plain range would be rows 1 to 4. Row 4 lies in the block of rows 3 to 6, so the end
    // moves to row 6.
    ClickMerged(4, 1, Qt::ShiftModifier);
    EXPECT_EQ(Ranges(*mMerged), QVector<CellRange>({ Range(1, 0, 6, 1) }));

    // Whole columns are selected without widening.
    mMerged->ClearMergedBlocks();
    mMerged->AddMergedBlock(Range(2, 1, 3, 2));
    // The block also covers column 2, yet the selection stays at column 1.
    mMerged->SelectColumn(1, false);
    EXPECT_EQ(Ranges(*mMerged), QVector<CellRange>({ Range(0, 1, 9, 1) }));
}

TEST_F(MergeableTest, TheCompanionsSelectionWidensTheRows)
{
    auto* companion = new TestTableSection;
    mScene.addItem(companion);
    companion->AppendColumns(1);
    companion->AppendRows(10);
    companion->SetSelectionMode(2);
    mMerged->SetCompanionSection(companion);
    mMerged->AddMergedBlock(Range(8, 3, 9, 3));
    mMerged->SelectCell(3, 2, false);
    EXPECT_EQ(companion->GetSelectionMode(), 0) << "a plain selection here ends the companion's";
    // SelectCell on the merged section has just reset this mode, so it is set again before the
    // companion selects anything.
    companion->SetSelectionMode(2);
    companion->SelectCell(2, 0, false);
    companion->SelectCell(4, 0, true);
    // The section's own range is rows 3 to 5, the companion's rows 2 to 4. Together they give rows
    // 2 to 5, from column 0 to column 2. The block in rows 8 to 9 is not touched and adds nothing.
    mMerged->SelectCell(5, 2, true);
    EXPECT_EQ(Ranges(*mMerged), QVector<CellRange>({ Range(2, 0, 5, 2) }));
    delete companion;
}

TEST_F(MergeableTest, BlocksClassifyAsRowColumnOrTwoWayMerges)
{
    // The "only" flags need all blocks to agree: a row block next to a column block sets neither,
    // and no two-way flag either, since that takes one block spanning both directions. A block of
    // a single cell counts as no merge.
    const struct
    {
        QVector<CellRange> mBlocks;
        bool mRows;
        bool mColumns;
        bool mTwoWay;
    } cases[] = {
        { { Range(1, 0, 3, 0) }, true, false, false },
        { { Range(1, 0, 1, 2) }, false, true, false },
        { { Range(1, 0, 3, 0), Range(5, 1, 5, 2) }, false, false, false },
        { { Range(1, 0, 2, 1) }, false, false, true },
        { { Range(1, 0, 1, 0) }, false, false, false },
    };
    for (const auto& c : cases) {
        mMerged->ClearMergedBlocks();
        for (const CellRange& block : c.mBlocks)
            mMerged->AddMergedBlock(block);
        EXPECT_EQ(mMerged->HasOnlyRowMerges(), c.mRows);
        EXPECT_EQ(mMerged->HasOnlyColumnMerges(), c.mColumns);
        EXPECT_EQ(mMerged->HasTwoWayMerge(), c.mTwoWay);
    }
    mMerged->ClearMergedBlocks();
    mMerged->AddMergedBlock(Range(0, 1, 1, 1));
    mMerged->AddMergedBlock(Range(3, 2, 6, 2));
    mMerged->AddMergedBlock(Range(7, 2, 8, 2));
    int first = -1;
    int last = -1;
    // Rows 5 to 9 of column 2 meet block 1 (rows 3 to 6) in part and block 2 (rows 7 to 8) in
    // full. Block 0 lies in column 1 and ends at row 1, so the later search from row 2 finds
    // nothing.
    EXPECT_TRUE(mMerged->FindMergedBlocksInColumn(2, 5, 9, first, last));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
    EXPECT_FALSE(mMerged->FindMergedBlocksInColumn(1, 2, 9, first, last));
}

TEST_F(MergeableTest, ARowBlockPaintsItsTextOnceWithoutInnerGridLines)
{
    mMerged->SetGridColor(QColor(255, 0, 0));
    mMerged->AddMergedBlock(Range(3, 1, 6, 1));
    QImage image = Paint();
    EXPECT_EQ(mMerged->painted.count(Cell(3, 1)), 1);
    for (int row = 4; row <= 6; ++row)
        EXPECT_FALSE(mMerged->painted.contains(Cell(row, 1))) << row;
    EXPECT_TRUE(mMerged->painted.contains(Cell(4, 0)));
    // The boundary between rows 3 and 4, which is inside the block in column 1 but an ordinary
    // grid line in column 0.
    const int y = int(std::trunc(mMerged->ComputeCellRect(3, 1).bottom()));
    const int inside = int(mMerged->ComputeCellRect(3, 1).center().x());
    const int beside = int(mMerged->ComputeCellRect(3, 0).center().x());
    EXPECT_NE(image.pixelColor(inside, y), QColor(255, 0, 0)) << "no line inside the block";
    EXPECT_EQ(image.pixelColor(beside, y), QColor(255, 0, 0)) << "the next column keeps its line";

    // Scrolled so that only the block's rows 5 and 6 show: the text of row 5, once.
    mMerged->Scroll(-mMerged->ComputeCellRect(5, 0).top());
    Paint();
    EXPECT_EQ(mMerged->painted.count(Cell(5, 1)), 1);
    EXPECT_FALSE(mMerged->painted.contains(Cell(3, 1)));

    // This block is in row 0, scrolled out of view, and still keeps every cell from being painted.
    mMerged->AddMergedBlock(Range(0, 2, 0, 3));
    Paint();
    EXPECT_TRUE(mMerged->painted.isEmpty()) << "a block over columns stops the cells";
}

TEST_F(MergeableTest, PictureOfTheEditFrameOverACellAndABlockForLooking)
{
    mMerged->SetAlternatingRowsEnabled(true);
    mMerged->AddMergedBlock(Range(2, 1, 5, 1));
    for (int row = 0; row < 10; ++row) {
        mMerged->SetCellText(row, 0, QString::number(row + 1));
        mMerged->SetCellText(row, 2, QString::number(row * 0.5));
    }
    mMerged->SetCellText(2, 1, QStringLiteral("trial 1"));
    auto* plain = new TestTableSection;
    mScene.addItem(plain);
    plain->setGeometry(QRectF(250, 0, 140, 120));
    plain->AppendColumns(2);
    plain->AppendRows(4);
    plain->SetSelectionMode(2);
    ZTableSupport::CellFormat editable;
    editable.editable = true;
    plain->SetColumnFormat(1, editable);
    plain->SetCellText(1, 0, QStringLiteral("0.25"));
    plain->SelectCell(1, 1, false);
    plain->BeginCellEdit(Cell(1, 1), QStringLiteral("12.5"), false);
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The two halves are rendered at different times, split at x = 245 between the sections,
    // because the two editors are not open together. Each keeps its place in the shared image.
    const QRectF right(245, 0, 155, 300);
    mScene.render(&painter, right, right);
    // A new editor takes the focus, which commits the one open in the other section.
    ClickMerged(3, 1);
    mMerged->BeginCellEdit(mMerged->GetCurrentCell(), QStringLiteral("trial 1"), true);
    EXPECT_FALSE(plain->IsEditing());
    const QRectF left(0, 0, 245, 300);
    mScene.render(&painter, left, left);
    // Ends painting on the image before it is saved.
    painter.end();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(image.save(folder + QStringLiteral("/table-edit-frames.png")));
    delete plain;
}
} // namespace
