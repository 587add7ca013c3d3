#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

class VNDataLegend;

// The legend's single header row, one measurement name per column; its texts set the column widths of
// the whole legend. Pressing and dragging over it highlights the columns passed over in yellow.
class VNDataLegendHeader : public ZTableSection
{
public:
    explicit VNDataLegendHeader(VNDataLegend* legend);

    void SetCellText(int row, int column, const QString& text) override;
    void ClearHighlight();
    bool IsColumnHighlighted(int column) const;

    ZTableSupport::Cell mHighlightStart;
    ZTableSupport::Cell mHighlightEnd;

protected:
    void PaintRowBackground(QPainter* painter, int row, int column, const QRectF& cellRect,
        const ZTableSupport::CellFormat& format) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void TakeHighlightEnd(const QPointF& position);

    VNDataLegend* mLegend;
};
