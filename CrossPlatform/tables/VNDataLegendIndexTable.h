#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

#include <QPointer>
#include <QVector>

class VNDataLegend;

// The legend's single index column, one run name per row. Its width fits the widest name; a new name
// is measured alone against the widest so far, and every name again only after rows went, the font
// changed or the widest name was replaced by a narrower one.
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
    void AfterRowsInserted(int position, int count) override;
    void AfterRowsRemoved(int position, int count) override;
    void AfterRowNeighbourSet(ZTableSection* section) override;
    void AfterFontChanged() override;

private:
    void NoteRowsInserted(int position, int count);
    void NoteRowsRemoved(int position, int count);
    void WatchRows(ZTableSection* section, bool watch);
    void ForgetWidths() { mWidest.clear(); }

    VNDataLegend* mLegend;
    QPointer<ZTableSection> mWatchedRows;
    // The widest cell's text width per column; none (or a negative one) when unknown.
    QVector<double> mWidest;
};
