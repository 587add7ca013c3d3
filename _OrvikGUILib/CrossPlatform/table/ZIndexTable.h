#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZMergeableTableSection.h"

#include <QMap>

// The row-number column left of a data table's content, sharing its rows: 1, 2, 3 ... or, for a table
// organised by trials, a number per row from a row-number map whose runs of equal numbers merge into
// one cell. GUI thread.
class ZIndexTable : public ZMergeableTableSection
{
    Q_OBJECT

public:
    explicit ZIndexTable(QGraphicsItem* parent);

    void SetUseRowNumberMap(bool use);
    bool UsesRowNumberMap() const { return mUseRowNumberMap; }
    void SetRowNumbers(const QMap<int, int>& numbers);
    // The width of the last row's number + 10, at least 40.
    double RequiredWidth() const;
    void FitWidth();

    QString GetCellText(int row, int column) const override;
    void OnRowsInserted(int position, int count) override;

    static constexpr double MinimumWidth = 40.0;

protected:
    void AfterRowNeighbourSet(ZTableSection* section) override;
    void PaintRowBackground(QPainter* painter, int row, int column, const QRectF& cellRect,
        const ZTableSupport::CellFormat& format) override;

private:
    bool mUseRowNumberMap = false;
    QMap<int, int> mRowNumbers;
};
