#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

class VNDataLegend;

// The legend's single index column, one run name per row.
class VNDataLegendIndexTable : public ZTableSection
{
public:
    explicit VNDataLegendIndexTable(VNDataLegend* legend);

    void SetCellText(int row, int column, const QString& text) override;
    // The index fits its width only, so it never fits its height to the data area.
    virtual void FitHeightToDataArea() { }
    virtual QRectF GetPreferredRect() const;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    VNDataLegend* mLegend;
};
