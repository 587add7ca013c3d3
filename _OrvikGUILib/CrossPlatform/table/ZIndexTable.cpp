#include "_OrvikGUILib/CrossPlatform/table/ZIndexTable.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QStaticText>

namespace {
// Texts kept for painting; the visible rows of a tall table are far fewer.
constexpr int KeptNumberTexts = 512;

bool IsCentredPlainText(const ZTableSupport::CellFormat& format)
{
    if (format.wordWrap)
        return false;
    if (format.alignmentMode == 0)
        return !format.decimalAlignment && format.alignment == int(Qt::AlignCenter);
    return format.alignmentMode == 2;
}
} // namespace

struct ZIndexTable::NumberTexts
{
    QFont mFont;
    qreal mHeight = 0.0;
    QHash<QString, QStaticText> mTexts;
};

ZIndexTable::ZIndexTable(QGraphicsItem* parent)
    : ZMergeableTableSection(parent, false, true)
{
    AppendColumns(1);
    SetStretchColumns(true);
    setFocusPolicy(Qt::NoFocus);
}

ZIndexTable::~ZIndexTable() = default;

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

void ZIndexTable::PaintCell(
    QPainter* painter, int row, int column, const QRectF& textRect, const ZTableSupport::CellFormat& format)
{
    // Under a scaling painter (printing, a zoomed view) the kept layout would round otherwise; right to
    // left, the text's direction is the painter's, which the kept layout does not follow.
    if (IsEditing() || !IsCentredPlainText(format) || painter->transform().type() > QTransform::TxTranslate
        || painter->layoutDirection() != Qt::LeftToRight) {
        ZMergeableTableSection::PaintCell(painter, row, column, textRect, format);
        return;
    }
    const QString text = GetCellText(row, column);
    if (text.isEmpty())
        return;
    const QFont& font = painter->font();
    if (!mNumberTexts || mNumberTexts->mFont != font) {
        mNumberTexts = std::make_unique<NumberTexts>();
        mNumberTexts->mFont = font;
        const QFontMetricsF metrics(font);
        mNumberTexts->mHeight = metrics.ascent() + metrics.descent();
    }
    auto found = mNumberTexts->mTexts.find(text);
    if (found == mNumberTexts->mTexts.end()) {
        if (mNumberTexts->mTexts.size() >= KeptNumberTexts)
            mNumberTexts->mTexts.clear();
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
        laidOut.prepare(painter->transform(), font);
        found = mNumberTexts->mTexts.insert(text, laidOut);
    }
    // Placed where drawText places a centred single line: its box centred in the rectangle.
    const qreal width = found->size().width();
    const qreal height = mNumberTexts->mHeight;
    // A text inside its rectangle needs no clip; one that does not fit is cut as every cell's is.
    if (width > textRect.width() || height > textRect.height()) {
        ZMergeableTableSection::PaintCell(painter, row, column, textRect, format);
        return;
    }
    // drawText takes the line's place to 1/64 pixel before the painter moves it; so does this.
    const auto onGrid = [](qreal v) { return qreal(int(v * 64.0)) / 64.0; };
    painter->drawStaticText(QPointF(onGrid(textRect.x() + (textRect.width() - width) / 2.0),
                                onGrid(textRect.y() + (textRect.height() - height) / 2.0)),
        *found);
}
