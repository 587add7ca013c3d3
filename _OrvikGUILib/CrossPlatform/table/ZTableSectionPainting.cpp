#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextLayoutCache.h"

#include "framework/core/format/TextHelpers.h"
#include "framework/core/language/ZLocaleSettings.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using ZTableSupport::Cell;
using ZTableSupport::CellFormat;

namespace {
// Above this many used rows the decimal offset is not computed; the texts are centred.
constexpr int DecimalAlignmentRowLimit = 50000;

int TextFlags(const CellFormat& format)
{
    int flags = Qt::AlignCenter;
    switch (format.alignmentMode) {
    case 0:
        flags = format.alignment;
        break;
    case 1:
        flags = Qt::AlignLeft;
        break;
    case 3:
        flags = Qt::AlignRight;
        break;
    default:
        break;
    }
    if (format.wordWrap && format.alignmentMode >= 0 && format.alignmentMode <= 3)
        flags |= Qt::TextWordWrap;
    return flags;
}

// Where the locale's decimal point stands in a text; -1 without one, also while no locale has set
// a point (an empty one would be found at 0).
int DecimalPointPosition(const QString& text)
{
    const QString point = ZLocaleSettings::GetDecimalPoint();
    return point.isEmpty() ? -1 : text.indexOf(point);
}

bool UsesDecimalAlignment(const CellFormat& format)
{
    return format.alignmentMode == 4 || (format.alignmentMode == 0 && format.decimalAlignment);
}

QPen FramePen(const QColor& color)
{
    QPen pen(color, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    return pen;
}
} // namespace

void ZTableSection::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(Qt::gray);
    const bool clipped = painter->hasClipping();
    const QPainterPath clip = painter->clipPath();
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setClipRect(rect(), Qt::IntersectClip);

    QRectF outline;
    PaintBackground(painter);
    PaintSelection(painter, outline);
    PaintCells(painter);
    mCellLayouts->Prune();
    PaintGridLines(painter);
    PaintColumnMoveIndicator(painter);
    PaintEditCellFrame(painter);
    PaintSelectionFrame(painter, outline);
    PaintOverlay(painter);
    // The border is clipped by what clipped the section on entry (its table's frame), not by the
    // section's own rectangle, which its right and bottom lines overstep.
    if (clipped)
        painter->setClipPath(clip, Qt::ReplaceClip);
    else
        painter->setClipping(false);
    PaintBorder(painter);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

void ZTableSection::PaintBackground(QPainter* painter)
{
    painter->setBrush(Qt::NoBrush);
}

void ZTableSection::PaintOverlay(QPainter*)
{
}

void ZTableSection::PaintBorder(QPainter* painter)
{
    // The frame's right and bottom lines fall one pixel outside the section. A clip widened by that
    // pixel keeps them; painting with clipping switched off would cost the raster engine far more
    // than the lines themselves. Intersected, so that a table's frame still bounds a section that
    // reaches past it.
    painter->save();
    painter->setClipRect(rect().adjusted(0.0, 0.0, 1.0, 1.0), Qt::IntersectClip);
    painter->setPen(Qt::gray);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect());
    painter->restore();
}

bool ZTableSection::IsSelectionAlwaysActive() const
{
    return false;
}

// ---- selection ----

void ZTableSection::PaintSelection(QPainter* painter, QRectF& outline)
{
    if (mSelectionRanges.isEmpty())
        return;
    const int alpha = hasFocus() || IsSelectionAlwaysActive() ? 255 : 80;
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(222, 230, 255, alpha));
    int first = GetFirstVisibleRow(true);
    if (first >= 2)
        --first;
    const int last = GetLastVisibleRow(true) + 1;
    PaintSelectedCells(painter, first, last, true, outline);
    painter->setBrush(QColor(237, 245, 255, hasFocus() || IsSelectionAlwaysActive() ? 255 : 80));
    PaintCurrentCell(painter, first, last, true, outline);
}

void ZTableSection::PaintSelectedCells(
    QPainter* painter, int firstRow, int lastRow, bool draw, QRectF& outline)
{
    const int rows = GetRowCount();
    const int columns = GetColumnCount();
    for (const ZTableSupport::CellRange& selected : mSelectionRanges) {
        const ZTableSupport::CellRange range = selected.Resolved(rows, columns);
        for (const Cell& cell : range.GetCellsInRows(firstRow, lastRow)) {
            const QRectF cellRect = GetCellRect(cell);
            if (cellRect.isNull())
                continue;
            if (draw && !IsCurrentCell(cell.row, cell.column))
                painter->drawRect(cellRect);
            outline = outline.isNull() ? cellRect : outline.united(cellRect);
        }
    }
}

void ZTableSection::PaintCurrentCell(QPainter* painter, int firstRow, int lastRow, bool draw, QRectF& outline)
{
    if (mCurrentCell.row < firstRow || mCurrentCell.row > lastRow)
        return;
    const QRectF cellRect = GetCellRect(mCurrentCell);
    if (cellRect.isNull())
        return;
    if (draw)
        painter->drawRect(cellRect);
    outline = outline.isNull() ? cellRect : outline.united(cellRect);
}

void ZTableSection::PaintSelectionFrame(QPainter* painter, const QRectF& outline)
{
    if (mSelectionRanges.size() != 1)
        return;
    painter->setPen(FramePen(QColor(80, 80, 80, hasFocus() ? 255 : 80)));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(outline);
}

void ZTableSection::PaintEditCellFrame(QPainter* painter)
{
    if (!mEditedCell.IsValid() || !mCellEditor)
        return;
    painter->setPen(FramePen(QColor(100, 100, 100)));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(GetCellRect(mEditedCell));
}

// ---- cells ----

void ZTableSection::PaintCells(QPainter* painter)
{
    painter->setFont(mFont);
    painter->setPen(Qt::black);
    painter->setBrush(Qt::NoBrush);
    const int columns = GetColumnCount();
    const int first = GetFirstVisibleRow(true);
    const int last = GetLastVisibleRow(true);
    const QRectF visible = rect();
    for (int column = 0; column < columns; ++column) {
        const CellFormat format = GetColumnFormat(column);
        for (int row = std::max(first, 0); row <= last; ++row) {
            if (PaintCellAt(painter, row, column, format, visible))
                break;
        }
    }
}

bool ZTableSection::PaintCellAt(
    QPainter* painter, int row, int column, const CellFormat& format, const QRectF& visible)
{
    const QRectF cellRect = ComputeCellRect(row, column);
    if (cellRect.isNull() || cellRect.bottom() < visible.top())
        return false;
    PaintRowBackground(painter, row, column, cellRect, format);
    painter->setPen(Qt::black);
    painter->setBrush(Qt::NoBrush);
    PaintCell(painter, row, column, cellRect.adjusted(5.0, 5.0, -5.0, -5.0), format);
    return cellRect.top() > visible.bottom();
}

void ZTableSection::PaintRowBackground(
    QPainter* painter, int row, int, const QRectF& cellRect, const CellFormat&)
{
    if (!mAlternatingRows)
        return;
    painter->setPen(Qt::NoPen);
    painter->setBrush(row % 2 == 1 ? mOddRowColor : mEvenRowColor);
    painter->drawRect(cellRect);
}

void ZTableSection::PaintCell(
    QPainter* painter, int row, int column, const QRectF& textRect, const CellFormat& format)
{
    if (mCellEditor && IsCurrentCell(row, column))
        return;
    const bool clipped = painter->hasClipping();
    const QPainterPath clip = painter->clipPath();
    painter->setClipRect(textRect.adjusted(-1.0, 0.0, 0.0, 0.0), Qt::IntersectClip);
    if (UsesDecimalAlignment(format))
        DrawDecimalAligned(painter, row, column, textRect);
    else
        mCellLayouts->Draw(*painter, textRect, TextFlags(format), GetCellText(row, column));
    if (clipped)
        painter->setClipPath(clip, Qt::ReplaceClip);
    else
        painter->setClipping(false);
}

void ZTableSection::DrawDecimalAligned(QPainter* painter, int row, int column, const QRectF& textRect)
{
    const QString text = GetCellText(row, column);
    const int point = DecimalPointPosition(text);
    const double offset = GetColumnRecord(column).decimalOffset;
    const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    const bool digits = ContainsDigit(text);
    if (offset == -1.0) {
        int flags = Qt::AlignCenter;
        if (!rightToLeft || digits)
            flags |= Qt::TextForceLeftToRight;
        painter->drawText(textRect, flags, text);
        return;
    }
    const QFontMetricsF metrics(mFont);
    QRectF target = textRect;
    if (!rightToLeft || digits) {
        const double w = metrics.boundingRect(point < 0 ? text : text.left(point + 1)).width();
        target.setLeft(textRect.left() - 5.0 + offset - w);
        painter->drawText(target, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceLeftToRight, text);
    } else {
        const double w = metrics.boundingRect(point < 0 ? text : text.mid(point)).width();
        target.setRight(textRect.left() - 5.0 + offset + w);
        painter->drawText(target, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

void ZTableSection::UpdateDecimalAlignment(int column)
{
    if (!GetColumnFormat(column).decimalAlignment || RefuseColumn(column, "UpdateDecimalAlignment"))
        return;
    ZTableSupport::ColumnRecord& record = OwnColumnRecord(column);
    record.decimalOffset = -1.0;
    const int n = GetUsedRowCount();
    if (n <= 0 || n > DecimalAlignmentRowLimit)
        return;
    QString longest;
    for (int row = 0; row < n; ++row) {
        const QString text = GetCellText(row, column);
        if (text.size() > longest.size())
            longest = text;
    }
    if (longest.isEmpty())
        return;
    const QFontMetricsF metrics(mFont);
    const double textWidth = metrics.boundingRect(longest).width();
    const double columnWidth = GetColumnWidth(column);
    const int point = DecimalPointPosition(longest);
    if (point < 0)
        record.decimalOffset = columnWidth / 2.0 + textWidth / 2.0;
    else
        record.decimalOffset
            = metrics.boundingRect(longest.left(point + 1)).width() + (columnWidth / 2.0 - textWidth / 2.0);
}

// ---- grid ----

void ZTableSection::ApplyGridPen(QPainter* painter) const
{
    QPen pen(mGridColor, 1);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
}

void ZTableSection::PaintGridLines(QPainter* painter)
{
    if (!mShowGrid)
        return;
    ApplyGridPen(painter);
    const QRectF grid = GetGridRect();
    PaintRowLines(painter, grid, rect());
    PaintColumnLines(painter, grid, rect());
}

void ZTableSection::PaintRowLines(QPainter* painter, const QRectF& grid, const QRectF& visible) const
{
    PaintGridLinesIn(painter, grid, visible, true);
}

void ZTableSection::PaintColumnLines(QPainter* painter, const QRectF& grid, const QRectF& visible) const
{
    PaintGridLinesIn(painter, grid, visible, false);
}

void ZTableSection::PaintGridLinesIn(
    QPainter* painter, const QRectF& grid, const QRectF& visible, bool rows) const
{
    const int count = rows ? GetRowCount() : GetColumnCount();
    const double start = rows ? GetOrigin().y() : GetOrigin().x();
    const double low = rows ? visible.top() : visible.left();
    const double high = rows ? visible.bottom() : visible.right();
    // A column line spans every row, which is far taller than the section in a long table; the
    // stroker walks each of its pixels, so the line is cut to what shows, with a margin for its ends.
    const double top = std::max(grid.top(), visible.top() - 2.0);
    const double bottom = std::min(grid.bottom(), visible.bottom() + 2.0);
    if (!rows && top > bottom)
        return;
    // Rows above the visible area are skipped at once: a long table draws only what shows.
    int index = 0;
    if (rows) {
        const int firstVisible = GetFirstVisibleRow(true);
        index = std::max(0, std::min(firstVisible, count));
    }
    double position = start + (rows ? RowTop(index) : 0.0);
    for (; index <= count; ++index) {
        if (position > high)
            break;
        if (position >= low) {
            if (rows)
                painter->drawLine(QPointF(grid.left(), position), QPointF(grid.right(), position));
            else
                painter->drawLine(QPointF(position, top), QPointF(position, bottom));
        }
        if (index < count)
            position += rows ? GetRowHeight(index) : GetColumnWidth(index);
    }
}

// ---- column-move indicator ----

void ZTableSection::PaintColumnMoveIndicator(QPainter* painter)
{
    if (!mMoveIndicatorShown)
        return;
    const int count = GetColumnCount();
    double x = 0.0;
    if (mMoveTargetColumn >= 0 && mMoveTargetColumn < count)
        x = GetColumnRect(mMoveTargetColumn).left();
    else if (count > 0)
        x = GetColumnRect(count - 1).right();
    if (!mMoveImage.isNull()) {
        const qreal opacity = painter->opacity();
        painter->setOpacity(0.4);
        painter->drawPixmap(QPointF(int(mMoveImagePosition.x() - mMoveImage.width() / 2.0), 0.0), mMoveImage);
        painter->setOpacity(opacity);
    }
    QPen pen(Qt::blue, 3);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->drawLine(QPointF(x, rect().top()), QPointF(x, rect().bottom()));
}

void ZTableSection::SetAlternatingRowColors(const QColor& odd, const QColor& even)
{
    mOddRowColor = odd;
    mEvenRowColor = even;
    update();
}

void ZTableSection::SetAlternatingRowsEnabled(bool enabled)
{
    mAlternatingRows = enabled;
    update();
}

void ZTableSection::ShowColumnMoveIndicator(int movedColumn, int targetColumn)
{
    mMovedColumn = movedColumn;
    mMoveTargetColumn = targetColumn;
    mMoveIndicatorShown = true;
    mMoveImagePosition = GetColumnRect(movedColumn).topLeft();
    update();
}

void ZTableSection::MoveColumnMoveIndicator(int targetColumn, const QPointF& position)
{
    mMoveTargetColumn = targetColumn;
    mMoveImagePosition = position;
    update();
}

void ZTableSection::HideColumnMoveIndicator()
{
    mMoveIndicatorShown = false;
    mMovedColumn = -1;
    mMoveTargetColumn = -1;
    update();
}
