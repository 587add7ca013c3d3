#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZIndexTable.h"

class VNTrialContentTable;
class VNTrialTable;

// The trial-number column of a trial table: one merged cell per trial, the rows the content section
// has selected shaded, and the left edge of the current-trial frame. Owned by the trial table. GUI
// thread.
class VNTrialIndexTable : public ZIndexTable
{
    Q_OBJECT

public:
    explicit VNTrialIndexTable(QGraphicsItem* parent);

    void SetTable(VNTrialTable* table) { mTable = table; }
    void SetContent(VNTrialContentTable* content) { mContent = content; }

protected:
    bool IsSelectionAlwaysActive() const override { return true; }
    void PaintRowBackground(QPainter* painter, int row, int column, const QRectF& cellRect,
        const ZTableSupport::CellFormat& format) override;
    void PaintMergedBlockBackground(QPainter* painter, const ZTableSupport::CellRange& block,
        const QRectF& rect, const ZTableSupport::CellFormat& format) override;
    void PaintOverlay(QPainter* painter) override;

private:
    bool ContentHighlights(int firstRow, int lastRow) const;
    void PaintHighlight(QPainter* painter, const QRectF& rect) const;

    VNTrialTable* mTable = nullptr;
    VNTrialContentTable* mContent = nullptr;
};
