#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

#include <QFontMetricsF>
#include <QVector>

#include <functional>

// A concrete section for tests: it opens the selection state and the origin, and can stand in a
// row count that holds data and a text for every cell without storing them.
class TestTableSection : public ZTableSection
{
public:
    TestTableSection(bool fitHeightToRows = false, bool fitWidthToColumns = false)
        : ZTableSection(nullptr, fitHeightToRows, fitWidthToColumns)
    {
    }

    void Select(const QVector<ZTableSupport::CellRange>& ranges, ZTableSupport::Cell current = {})
    {
        mSelectionRanges = ranges;
        mCurrentCell = current;
    }
    void Scroll(const QPointF& origin) { SetOrigin(origin); }
    void SetGridShown(bool shown) { ShowGrid(shown); }

    int GetUsedRowCount() const override
    {
        return usedRows < 0 ? ZTableSection::GetUsedRowCount() : usedRows;
    }
    QString GetCellText(int row, int column) const override
    {
        return generatedText ? generatedText(row, column) : ZTableSection::GetCellText(row, column);
    }
    bool IsSelectionAlwaysActive() const override { return alwaysActive; }

    int usedRows = -1;
    std::function<QString(int, int)> generatedText;
    bool alwaysActive = false;

    // Rows whose text PaintCell was asked to draw.
    QVector<int> paintedRows;

protected:
    void PaintCell(QPainter* painter, int row, int column, const QRectF& textRect,
        const ZTableSupport::CellFormat& format) override
    {
        paintedRows.append(row);
        ZTableSection::PaintCell(painter, row, column, textRect, format);
    }
};

// The default row height of the section font: the "Mj" box plus 10.
inline double ExpectedDefaultRowHeight()
{
    return QFontMetricsF(QFont(QStringLiteral("DejaVu Sans"), 8)).boundingRect(QStringLiteral("Mj")).height()
        + 10.0;
}
