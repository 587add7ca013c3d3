#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZMergeableTableSection.h"

#include <QMap>

#include <memory>

// The row-number column left of a data table's content, sharing its rows: 1, 2, 3 ... or, for a table
// organised by trials, a number per row from a row-number map whose runs of equal numbers merge into
// one cell. GUI thread.
class ZIndexTable : public ZMergeableTableSection
{
    Q_OBJECT

public:
    explicit ZIndexTable(QGraphicsItem* parent);
    ~ZIndexTable() override;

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
    // Centred numbers are drawn from texts laid out once (the same few rows are painted again and
    // again while the table scrolls or records); other formats as every section draws them.
    void PaintCell(QPainter* painter, int row, int column, const QRectF& textRect,
        const ZTableSupport::CellFormat& format) override;

private:
    struct NumberTexts;

    bool mUseRowNumberMap = false;
    QMap<int, int> mRowNumbers;
    std::unique_ptr<NumberTexts> mNumberTexts;
};
