/*
 * Shades the trial-number column to echo the content section and draws the left part of the frame
 * around the current trial. A row or merged block is shaded when the content section has focus and
 * one of the rows in that range is selected there. For merged blocks and the overlay the base
 * class paints first, so shade and frame lie on top. The rows to frame come from the trial table.
 */
#include "CrossPlatform/tables/VNTrialIndexTable.h"

#include "CrossPlatform/tables/VNTrialContentTable.h"
#include "CrossPlatform/tables/VNTrialTable.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>

VNTrialIndexTable::VNTrialIndexTable(QGraphicsItem* parent)
    : ZIndexTable(parent)
{
}

bool VNTrialIndexTable::ContentHighlights(int firstRow, int lastRow) const
{
    // A range with a row selected in this table itself gets no second shade.
    if (IsAnyRowSelected(firstRow, lastRow) || !mContent || !mContent->hasFocus())
        return false;
    for (int row = firstRow; row <= lastRow; ++row)
        if (mContent->IsRowSelected(row))
            return true;
    return false;
}

void VNTrialIndexTable::PaintHighlight(QPainter* painter, const QRectF& rect) const
{
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    gradient.setColorAt(0, QColor(255, 255, 255, 100));
    gradient.setColorAt(1, QColor(150, 150, 150, 100));
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawRect(rect);
}

void VNTrialIndexTable::PaintRowBackground(
    QPainter* painter, int row, int, const QRectF& cellRect, const ZTableSupport::CellFormat&)
{
    if (painter && ContentHighlights(row, row))
        PaintHighlight(painter, cellRect);
}

void VNTrialIndexTable::PaintMergedBlockBackground(QPainter* painter, const ZTableSupport::CellRange& block,
    const QRectF& rect, const ZTableSupport::CellFormat& format)
{
    ZIndexTable::PaintMergedBlockBackground(painter, block, rect, format);
    const QPair<int, int> rows = block.GetRowSpan();
    if (painter && ContentHighlights(rows.first, rows.second))
        PaintHighlight(painter, rect);
}

void VNTrialIndexTable::PaintOverlay(QPainter* painter)
{
    ZIndexTable::PaintOverlay(painter);
    int first = 0;
    int last = 0;
    if (!painter || !mTable || GetColumnCount() == 0 || !mTable->GetCurrentTrialRows(first, last))
        return;
    const QRectF firstCell = GetCellRect(ZTableSupport::Cell(first, 0));
    const QRectF lastCell = GetCellRect(ZTableSupport::Cell(last, 0));
    // In row 0 the frame starts one unit lower: a cell top of 0 gives 1, while a trial starting at
    // row 3 keeps its cell's own top.
    const double a = first == 0 ? 1.0 : 0.0;
    const QRectF frame(
        QPointF(firstCell.left() + 1, firstCell.top() + a), QPointF(firstCell.right(), lastCell.bottom()));
    QPen pen(mTable->GetSelectedTrialBorderColor(), VNTrialContentTable::FrameWidth, Qt::SolidLine,
        Qt::SquareCap, Qt::MiterJoin);
    // A cosmetic pen keeps its width in device pixels, however the view is scaled.
    pen.setCosmetic(true);
    painter->save();
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // Four points give three lines, top, left and bottom; the right side stays open.
    const QPointF points[] = { frame.topRight(), frame.topLeft(), frame.bottomLeft(), frame.bottomRight() };
    painter->drawPolyline(points, 4);
    painter->restore();
}
