#include "_OrvikGUILib/CrossPlatform/table/ZIndexTable.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

ZIndexTable::ZIndexTable(QGraphicsItem* parent)
    : ZMergeableTableSection(parent, false, true)
{
    AppendColumns(1);
    SetStretchColumns(true);
    setFocusPolicy(Qt::NoFocus);
}

void ZIndexTable::SetUseRowNumberMap(bool use)
{
    mUseRowNumberMap = use;
    update();
}

QString ZIndexTable::GetCellText(int row, int) const
{
    if (!mUseRowNumberMap)
        return QString::number(qint64(row) + 1);
    const auto found = mRowNumbers.constFind(row);
    return found == mRowNumbers.constEnd() ? QString() : QString::number(found.value());
}

void ZIndexTable::SetRowNumbers(const QMap<int, int>& numbers)
{
    mRowNumbers = numbers;
    ClearMergedBlocks();
    // Rows missing from the map are passed over without ending a run; runs of 0 never merge.
    int runFirst = -1;
    int runLast = -1;
    int runNumber = 0;
    auto finish = [&] {
        if (runFirst >= 0 && runNumber != 0 && runLast > runFirst)
            AddMergedBlock(
                ZTableSupport::CellRange(ZTableSupport::Cell(runFirst, 0), ZTableSupport::Cell(runLast, 0)));
    };
    for (auto it = mRowNumbers.constBegin(); it != mRowNumbers.constEnd(); ++it) {
        if (runFirst < 0 || it.value() != runNumber) {
            finish();
            runFirst = it.key();
            runNumber = it.value();
        }
        runLast = it.key();
    }
    finish();
    update();
}

double ZIndexTable::RequiredWidth() const
{
    const int rows = GetRowCount();
    const QString text = rows > 0 ? GetCellText(rows - 1, 0) : QString();
    const double width = QFontMetricsF(GetFont()).boundingRect(text).width();
    return std::max(MinimumWidth, width + 10.0);
}

void ZIndexTable::FitWidth()
{
    SetColumnWidth(0, RequiredWidth(), false);
}

void ZIndexTable::OnRowsInserted(int position, int count)
{
    ZMergeableTableSection::OnRowsInserted(position, count);
    FitWidth();
}

void ZIndexTable::AfterRowNeighbourSet(ZTableSection* section)
{
    ZMergeableTableSection::AfterRowNeighbourSet(section);
    FitWidth();
}

void ZIndexTable::PaintRowBackground(
    QPainter* painter, int row, int, const QRectF& cellRect, const ZTableSupport::CellFormat&)
{
    ZTableSection* content = GetRowNeighbour();
    if (!content || !content->hasFocus() || !IsRowSelected(row))
        return;
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0, QColor(255, 255, 255, 100));
    gradient.setColorAt(1, QColor(150, 150, 150, 100));
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawRect(cellRect);
}
