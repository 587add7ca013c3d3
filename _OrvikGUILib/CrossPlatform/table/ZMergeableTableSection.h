#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

// A table section in which rectangular blocks of cells show as one cell: one background, one text
// and one frame; any cell of a block selects the whole block and the cell editor covers it. The
// owner sets the blocks and recomputes them after structural changes; the section only honours them.
// Where blocks overlap, the first in the list counts. Painting merges blocks that span rows of one
// column; with any block over several columns no cells and no grid are painted. GUI thread.
class ZMergeableTableSection : public ZTableSection
{
    Q_OBJECT

public:
    ZMergeableTableSection(QGraphicsItem* parent, bool fitHeightToRows, bool fitWidthToColumns);

    // Nothing is repainted: the owner repaints after changing the blocks.
    void AddMergedBlock(const ZTableSupport::CellRange& block);
    void ClearMergedBlocks();
    const QVector<ZTableSupport::CellRange>& GetMergedBlocks() const { return mMergedBlocks; }
    // The first block containing the cell, or -1.
    int FindMergedBlock(const ZTableSupport::Cell& cell) const;
    // The first and last block (list order) whose smallest column is `column` and whose rows overlap
    // firstRow..lastRow; false when there is none.
    bool FindMergedBlocksInColumn(int column, int firstRow, int lastRow, int& first, int& last) const;
    bool HasOnlyRowMerges() const;
    bool HasOnlyColumnMerges() const;
    bool HasTwoWayMerge() const;
    // Widens the range over every block its edge rows touch (and the companion's selection);
    // whether it changed.
    bool ExpandToMergedBlocks(ZTableSupport::CellRange& range) const;

    void AddSelectionRange(const ZTableSupport::Cell& cell, bool noMerge) override;
    void AddSelectionCell(const ZTableSupport::Cell& cell, bool noMerge) override;
    bool IsCurrentCell(int row, int column) const override;
    QRectF GetCellRect(const ZTableSupport::Cell& cell) const override;

protected:
    void PaintGridLines(QPainter* painter) override;
    void PaintCells(QPainter* painter) override;
    void PaintCurrentCell(QPainter* painter, int firstRow, int lastRow, bool draw, QRectF& outline) override;
    void PaintSelectedCells(
        QPainter* painter, int firstRow, int lastRow, bool draw, QRectF& outline) override;
    virtual void PaintMergedBlockBackground(QPainter* painter, const ZTableSupport::CellRange& block,
        const QRectF& rect, const ZTableSupport::CellFormat& format);

private:
    // At least one block spans several rows (columns) and none several columns (rows).
    bool MergesOnlyAlong(bool rows) const;
    // The rectangle from the block's first cell to its last.
    QRectF BlockRect(const ZTableSupport::CellRange& block) const;
    // Paints one column's visible rows from a0 to b, merging its blocks; false stops the column.
    void PaintColumnWithBlocks(
        QPainter* painter, int column, int a0, int b, int firstBlock, const QRectF& visible);
    void PaintColumnRowLines(QPainter* painter, int column, int a0, int b);

    QVector<ZTableSupport::CellRange> mMergedBlocks;
};
