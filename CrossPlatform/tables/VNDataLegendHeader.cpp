/*
 * Draws the header row and keeps the range of columns highlighted with the mouse. A press sets the
 * start of the range, moves and the release set its end, and painting asks for each column whether
 * it lies between them. Presses on the legend's other sections clear the range through the legend.
 */
#include "CrossPlatform/tables/VNDataLegendHeader.h"

#include "CrossPlatform/tables/VNDataLegend.h"

#include <QCursor>
#include <QGraphicsSceneEvent>
#include <QPainter>
#include <algorithm>

VNDataLegendHeader::VNDataLegendHeader(VNDataLegend* legend)
    : ZTableSection(legend, true, true)
    , mLegend(legend)
{
    SetColumnResizeEnabled(true);
    SetStretchColumns(false);
    setAttribute(Qt::WA_NoSystemBackground);
    SetGridColor(Qt::black);
}

// The header's texts size the column and the row at once, so a longer measurement name widens its
// column as it is set.
void VNDataLegendHeader::SetCellText(int row, int column, const QString& text)
{
    ZTableSection::SetCellText(row, column, text);
    FitColumnToContents(column, 10);
    FitRowToContents(0, 5);
}

void VNDataLegendHeader::ClearHighlight()
{
    mHighlightStart = ZTableSupport::Cell();
    mHighlightEnd = ZTableSupport::Cell();
    update();
}

bool VNDataLegendHeader::IsColumnHighlighted(int column) const
{
    if (mHighlightStart.row == -1 || mHighlightStart.column == -1 || mHighlightEnd.row == -1
        || mHighlightEnd.column == -1)
        return false;
    // A drag may run leftwards: from column 4 to column 2 the range is 2 to 4, so column 3 is
    // highlighted and column 5 is not.
    const int low = std::min(mHighlightStart.column, mHighlightEnd.column);
    const int high = std::max(mHighlightStart.column, mHighlightEnd.column);
    return column >= low && column <= high;
}

void VNDataLegendHeader::PaintRowBackground(
    QPainter* painter, int row, int column, const QRectF& cellRect, const ZTableSupport::CellFormat&)
{
    const bool rowShown = row >= GetFirstVisibleRow(true) && row <= GetLastVisibleRow(true);
    if (!rowShown || !IsColumnHighlighted(column)) {
        painter->eraseRect(cellRect);
        if (QGraphicsWidget* item = GetCellWidget(row, column))
            item->hide();
        return;
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::yellow);
    painter->drawRect(cellRect.translated(-1.0, -1.0));
}

// Without runs the base section's hover handling is skipped and the pointer is simply a hand.
void VNDataLegendHeader::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    if (mLegend->GetRowCount() > 0)
        ZTableSection::hoverMoveEvent(event);
    else
        setCursor(Qt::PointingHandCursor);
}

void VNDataLegendHeader::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A press off the cells stores a start of -1, which IsColumnHighlighted takes as no highlight
    // at all.
    mHighlightStart = GetCellAt(event->pos());
    ZTableSection::mousePressEvent(event);
}

void VNDataLegendHeader::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    TakeHighlightEnd(event->pos());
    ZTableSection::mouseMoveEvent(event);
}

void VNDataLegendHeader::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    TakeHighlightEnd(event->pos());
    ZTableSection::mouseReleaseEvent(event);
    // The range is unknown to the base section, so the repaint that shows it is asked for here.
    update();
}

// A position off the cells keeps the last end, so dragging out of the header leaves the highlight
// at the last column passed.
void VNDataLegendHeader::TakeHighlightEnd(const QPointF& position)
{
    const ZTableSupport::Cell cell = GetCellAt(position);
    if (cell.row != -1 && cell.column != -1)
        mHighlightEnd = cell;
}
