#include "CrossPlatform/tables/VNDataLegendIndexTable.h"

#include "CrossPlatform/tables/VNDataLegend.h"

VNDataLegendIndexTable::VNDataLegendIndexTable(VNDataLegend* legend)
    : ZTableSection(legend, false, true)
    , mLegend(legend)
{
    SetStretchColumns(false);
    setAttribute(Qt::WA_NoSystemBackground);
    SetGridColor(Qt::black);
}

void VNDataLegendIndexTable::SetCellText(int row, int column, const QString& text)
{
    ZTableSection::SetCellText(row, column, text);
    FitColumnToContents(column, 5);
}

QRectF VNDataLegendIndexTable::GetPreferredRect() const
{
    const QRectF grid = GetGridRect();
    const double height = std::min(grid.height(), mLegend->GetMaximumSectionRect().height());
    return QRectF(rect().topLeft(), QSizeF(grid.width(), std::max(0.0, height)));
}

void VNDataLegendIndexTable::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    mLegend->ClearHeaderHighlight();
    ZTableSection::mousePressEvent(event);
}
