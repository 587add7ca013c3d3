#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"

#include <QFontMetricsF>
#include <QGraphicsSceneResizeEvent>

#include <algorithm>
#include <cmath>
#include <limits>

using ZTableSupport::Cell;

namespace {
// Sizes from callers: NaN and negative sizes become 0.
double ClampedSize(double size)
{
    return size > 0.0 ? size : 0.0;
}

// The integer part of a quotient, kept inside int.
int TruncatedIndex(double value)
{
    if (!(value == value))
        return -1;
    const double limit = double(std::numeric_limits<int>::max());
    return int(std::max(-limit, std::min(limit, std::trunc(value))));
}
} // namespace

// ---- widths and heights ----

double ZTableSection::GetColumnWidth(int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return 0.0;
    if (mColumnNeighbour)
        return mColumnNeighbour->GetColumnWidth(column);
    const auto found = mColumns.constFind(Cell(-2, column));
    return found == mColumns.constEnd() ? mDefaultColumnWidth : found->width;
}

double ZTableSection::OwnRowHeight(int row) const
{
    const double height = mRows.GetHeight(row);
    return height == height ? std::trunc(height) : mDefaultRowHeight;
}

double ZTableSection::GetRowHeight(int row) const
{
    if (row < 0 || row >= GetRowCount())
        return 0.0;
    if (mRowNeighbour)
        return mRowNeighbour->GetRowHeight(row);
    return OwnRowHeight(row);
}

bool ZTableSection::RowSumsFit() const
{
    return mRowSumsValid && mRowSums.GetRowCount() == mRowCount;
}

const ZTableRowHeightSums& ZTableSection::RowSums() const
{
    if (!RowSumsFit() || mRowSums.IsStale()) {
        mRowSums.Rebuild(mRowCount, mDefaultRowHeight, [this](auto visit) { mRows.ForEachHeight(visit); });
        mRowSumsValid = true;
    }
    return mRowSums;
}

double ZTableSection::RowTop(int row) const
{
    const ZTableSection* owner = GetRowLayoutOwner();
    if (!owner->mVariableRowHeights)
        return row * owner->GetRowHeight(0);
    return owner->RowSums().GetTop(row);
}

double ZTableSection::RowsTotal() const
{
    const ZTableSection* owner = GetRowLayoutOwner();
    if (!owner->mVariableRowHeights)
        return owner->mRowCount * owner->GetRowHeight(0);
    if (!owner->RowSumsFit())
        return owner->RowSums().GetTotal();
    // The total answers also while the sums wait for a rebuild; after many changes it is counted
    // again, which is cheaper than the rebuild.
    if (!owner->mRowSums.IsCounting())
        owner->mRowSums.Recount([owner](auto visit) { owner->mRows.ForEachHeightRun(visit); });
    return owner->mRowSums.GetTotal();
}

double ZTableSection::ColumnLeft(int column) const
{
    double left = 0.0;
    for (int i = 0; i < column; ++i)
        left += GetColumnWidth(i);
    return left;
}

double ZTableSection::ColumnsTotal() const
{
    return ColumnLeft(GetColumnCount());
}

// ---- origin and rectangles ----

QPointF ZTableSection::GetOrigin() const
{
    QPointF origin = mOrigin;
    if (mColumnNeighbour)
        origin.setX(mColumnNeighbour->GetOrigin().x());
    if (mRowNeighbour)
        origin.setY(mRowNeighbour->GetOrigin().y());
    return origin;
}

void ZTableSection::SetOrigin(const QPointF& origin)
{
    mOrigin = origin;
    LayoutCellWidgets();
    update();
}

QRectF ZTableSection::ComputeCellRect(int row, int column) const
{
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= GetColumnCount())
        return QRectF();
    const QPointF origin = GetOrigin();
    return QRectF(
        origin.x() + ColumnLeft(column), origin.y() + RowTop(row), GetColumnWidth(column), GetRowHeight(row));
}

QRectF ZTableSection::GetColumnRect(int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return QRectF();
    const QPointF origin = GetOrigin();
    return QRectF(origin.x() + ColumnLeft(column), origin.y(), GetColumnWidth(column), RowsTotal());
}

QRectF ZTableSection::GetGridRect() const
{
    return QRectF(GetOrigin(), QSizeF(ColumnsTotal(), RowsTotal()));
}

// ---- hit tests ----

Cell ZTableSection::GetCellAt(const QPointF& point) const
{
    const QPointF origin = GetOrigin();
    Cell cell;
    const double dy = point.y() - origin.y();
    if (HasVariableRowHeights()) {
        cell.row = GetRowLayoutOwner()->RowSums().GetRowAt(dy);
    } else {
        const double h0 = GetRowHeight(0);
        cell.row = h0 > 0.0 ? TruncatedIndex(dy / h0) : -1;
    }
    if (point.x() < origin.x()) {
        const bool underCompanion
            = mCompanion && mCompanion->isVisible() && mCompanion->GetColumnWidth(0) > origin.x() - point.x();
        cell.column = underCompanion ? -3 : -1;
        return cell;
    }
    double left = origin.x();
    const int count = GetColumnCount();
    for (int column = 0; column < count; ++column) {
        const double width = GetColumnWidth(column);
        if (point.x() >= left && point.x() < left + width) {
            cell.column = column;
            return cell;
        }
        left += width;
    }
    cell.column = -1;
    return cell;
}

int ZTableSection::GetFirstVisibleRow(bool partial) const
{
    if (mRowNeighbour)
        return mRowNeighbour->GetFirstVisibleRow(partial);
    const double d = rect().top() - GetOrigin().y();
    if (!mVariableRowHeights) {
        if (mRowCount == 0)
            return 0;
        const double h0 = GetRowHeight(0);
        if (!(h0 > 0.0))
            return 0;
        const int whole = TruncatedIndex(d / h0);
        if (partial)
            return whole;
        return d > whole * h0 ? whole + 1 : whole;
    }
    const ZTableRowHeightSums& sums = RowSums();
    if (partial) {
        // The first row whose bottom edge is at or below the top.
        const int row = sums.CountRowsEndingBy(d, true);
        return row < mRowCount ? row : 0;
    }
    // The first row whose top edge lies between the top and the bottom.
    const int row = d > 0.0 ? sums.CountRowsEndingBy(d, true) + 1 : 0;
    if (row < mRowCount && sums.GetTop(row) <= rect().bottom() - GetOrigin().y())
        return row;
    return 0;
}

int ZTableSection::GetLastVisibleRow(bool partial) const
{
    if (mRowNeighbour)
        return mRowNeighbour->GetLastVisibleRow(partial);
    const double b = rect().bottom() - GetOrigin().y();
    int last = -1;
    if (!mVariableRowHeights) {
        const double h0 = GetRowHeight(0);
        if (h0 > 0.0) {
            const int whole = TruncatedIndex(b / h0);
            last = partial ? whole : whole - 1;
        }
    } else {
        const ZTableRowHeightSums& sums = RowSums();
        last = sums.CountRowsEndingBy(b, false) - 1;
        if (partial) {
            const int crossing = sums.GetRowAt(b);
            if (crossing >= 0 && sums.GetTop(crossing) < b)
                last = crossing;
        }
    }
    return std::min(last, mRowCount - 1);
}

int ZTableSection::GetVisibleRowCount() const
{
    return GetLastVisibleRow(false) - GetFirstVisibleRow(false) + 1;
}

bool ZTableSection::HitColumnBorder(const QPointF& point, int& column) const
{
    double x = GetGridRect().left();
    const int count = GetColumnCount();
    for (int i = 0; i <= count; ++i) {
        if (x - 2.0 <= point.x() && point.x() <= x + 2.0) {
            column = i;
            return true;
        }
        x += GetColumnWidth(i);
    }
    return false;
}

bool ZTableSection::HitRowBorder(const QPointF& point, double tolerance, int& row) const
{
    const double top = GetGridRect().top();
    const int count = GetRowCount();
    const double low = point.y() - tolerance - top;
    // Start one border before the first one that can lie within reach: no walk over the rows above.
    int start = 0;
    if (low > 0.0) {
        if (HasVariableRowHeights()) {
            start = GetRowLayoutOwner()->RowSums().CountRowsEndingBy(low, false) - 1;
        } else {
            const double h0 = GetRowHeight(0);
            start = h0 > 0.0 ? TruncatedIndex(low / h0) - 1 : 0;
        }
        start = std::max(0, std::min(start, count));
    }
    for (int i = start; i <= count; ++i) {
        const double y = top + RowTop(i);
        if (y > point.y() + tolerance)
            break;
        if (y >= point.y() - tolerance) {
            row = i;
            return true;
        }
    }
    return false;
}

// ---- text sizes ----

QSizeF ZTableSection::GetCellTextSize(int row, int column) const
{
    if (QGraphicsWidget* widget = GetCellWidget(row, column))
        return widget->size();
    if (mCellEditor && mEditedCell == Cell(row, column))
        return mCellEditor->boundingRect().size() - QSizeF(10.0, 10.0);
    const QString text = GetCellText(row, column);
    if (text.isEmpty())
        return QSizeF(GetMinimumColumnWidth(column), mDefaultRowHeight - 10.0);
    const QFontMetricsF metrics(mFont);
    if (GetCellFormat(row, column).wordWrap) {
        const QRectF inside = ComputeCellRect(row, column).adjusted(5.0, 5.0, -5.0, -5.0);
        return metrics.boundingRect(inside, Qt::TextWordWrap, text).size();
    }
    return metrics.boundingRect(text).size() + QSizeF(2.0, 0.0);
}

QPair<double, int> ZTableSection::GetWidestCellInColumn(int column) const
{
    QPair<double, int> widest(0.0, -1);
    const int rows = GetRowCount();
    for (int row = 0; row < rows; ++row) {
        const double width = GetCellTextSize(row, column).width();
        if (widest.second < 0 || width > widest.first)
            widest = { width, row };
    }
    return widest;
}

QPair<double, int> ZTableSection::GetTallestCellInRow(int row) const
{
    QPair<double, int> tallest(0.0, -1);
    const int columns = GetColumnCount();
    for (int column = 0; column < columns; ++column) {
        const double height = GetCellTextSize(row, column).height();
        if (tallest.second < 0 || height > tallest.first)
            tallest = { height, column };
    }
    return tallest;
}

// ---- sizing ----

void ZTableSection::SetColumnWidth(int column, double width, bool userSized)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    if (mColumnNeighbour) {
        mColumnNeighbour->SetColumnWidth(column, width, userSized);
        return;
    }
    double w = std::max(ClampedSize(width), GetMinimumColumnWidth(column));
    const bool sharing = mStretchColumns && !mAdjustingWidths && column + 1 < mColumnCount;
    double nextWidth = 0.0;
    if (sharing) {
        const double total = GetColumnWidth(column) + GetColumnWidth(column + 1);
        w = std::min(w, total - GetMinimumColumnWidth(column + 1));
        nextWidth = total - w;
    }
    ZTableSupport::ColumnRecord& record = OwnColumnRecord(column);
    record.width = w;
    record.userSized = userSized;
    if (sharing)
        OwnColumnRecord(column + 1).width = nextWidth;
    AutoSizeRows();
    AfterColumnResized(column, w, userSized);
    if (sharing)
        AfterColumnResized(column + 1, nextWidth, userSized);
    ColumnResizedEvent.Raise(column);
    if (GetColumnFormat(column).decimalAlignment)
        UpdateDecimalAlignment(column);
    if (sharing) {
        if (GetColumnFormat(column + 1).decimalAlignment)
            UpdateDecimalAlignment(column + 1);
        ColumnResizedEvent.Raise(column + 1);
    }
    FitWidthToColumns();
    LayoutCellWidgets();
    update();
}

void ZTableSection::StoreRowHeightInOtherPage(int row, double stored, bool userSized)
{
    mRowSums.Change(row, mRows.SetSize(row, stored, userSized), stored);
}

void ZTableSection::ResizeRow(int row, double height, bool userSized)
{
    ZTableSection* owner = RowOwner();
    // Rows below 0 wrap to large numbers: one comparison refuses them and those from the count on.
    if (unsigned(row) >= unsigned(owner->mRowCount))
        return;
    owner->ResizeOwnRow(row, height, userSized);
}

void ZTableSection::ResizeOwnRow(int row, double height, bool userSized)
{
    const double asked = StoreRowHeight(row, height, userSized);
    if (!mVariableRowHeights) {
        // Rows without records had the default height, row 0 possibly another: rebuild once.
        mVariableRowHeights = true;
        InvalidateRowSums();
        NoteRowResizeIdle();
    }
    FitHeightToRows();
    UpdateScrollBar();
    LayoutCellWidgets();
    RepaintOncePerTurn();
    AfterRowResized(row, asked < 2147483647.0 ? int(asked) : 2147483647, userSized);
    RowResizedEvent.Raise(row);
}

// Out of line: rows resized one by one come here once in a turn, and each pays only the test.
Q_NEVER_INLINE void ZTableSection::AskRepaintThisTurn()
{
    mRepaintAsked = true;
    NoteRowResizeIdle();
    update();
    QMetaObject::invokeMethod(
        this,
        [this] {
            mRepaintAsked = false;
            NoteRowResizeIdle();
        },
        Qt::QueuedConnection);
}

void ZTableSection::FitColumnToContents(int column, int margin)
{
    SetColumnWidth(column, GetWidestCellInColumn(column).first + 2.0 * margin, false);
}

void ZTableSection::FitRowToContents(int row, int margin)
{
    SetRowHeight(row, GetTallestCellInRow(row).first + 2.0 * margin, false);
}

void ZTableSection::FitHeightToRows()
{
    if (!mFitHeightToRows)
        return;
    resize(size().width(), RowsTotal());
    SizeChangedEvent.Raise(*this);
}

void ZTableSection::FitWidthToColumns()
{
    if (!mFitWidthToColumns)
        return;
    resize(ColumnsTotal(), size().height());
    SizeChangedEvent.Raise(*this);
}

void ZTableSection::FitSizeToGrid(bool height, bool width, bool notify)
{
    QSizeF wanted = size();
    const QRectF grid = GetGridRect();
    if (height)
        wanted.setHeight(grid.height());
    if (width)
        wanted.setWidth(grid.width());
    if (wanted != size())
        resize(wanted);
    if (notify)
        SizeChangedEvent.Raise(*this);
}

void ZTableSection::StretchColumnsToWidth(double, double width)
{
    // Only the column-layout owner decides the widths.
    if (!mStretchColumns || mStretching || mColumnNeighbour)
        return;
    double target = ClampedSize(width);
    for (int pass = 0; pass < 2; ++pass) {
        mStretching = true;
        mAdjustingWidths = true;
        const int n = mColumnCount;
        if (n > 0) {
            double sum = 0.0;
            QVector<double> widths(n);
            for (int i = 0; i < n; ++i) {
                widths[i] = GetColumnWidth(i);
                sum += widths[i];
            }
            if (IsAnyColumnUserSized() && sum > 0.0) {
                double others = 0.0;
                for (int i = 0; i + 1 < n; ++i) {
                    SetColumnWidth(i, target * widths[i] / sum, IsColumnUserSized(i));
                    others += GetColumnWidth(i);
                }
                SetColumnWidth(n - 1, target - others, IsColumnUserSized(n - 1));
            } else {
                const double share = target / n;
                for (int i = 0; i + 1 < n; ++i)
                    SetColumnWidth(i, share, false);
                SetColumnWidth(n - 1, target - (n - 1) * share, false);
            }
        }
        mStretching = false;
        mAdjustingWidths = false;
        // A hook that resized the section gets one more pass at the width it set.
        if (qFuzzyCompare(size().width() + 1.0, target + 1.0))
            break;
        target = size().width();
    }
}

void ZTableSection::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    if (!mColumnNeighbour && event->oldSize().width() != event->newSize().width())
        StretchColumnsToWidth(event->oldSize().width(), event->newSize().width());
    LayoutCellWidgets();
}

void ZTableSection::AutoSizeRows()
{
    if (!mAutoRowHeight)
        return;
    int n = GetUsedRowCount();
    const ZTableSection* owner = GetRowLayoutOwner();
    owner->mRows.ForEachHeight([&](int row, double height) {
        if (std::trunc(height) != mDefaultRowHeight)
            n = std::max(n, row + 1);
    });
    n = std::min(n, GetRowCount());
    for (int row = 0; row < n; ++row)
        AutoSizeRow(row);
}

void ZTableSection::AutoSizeRow(int row)
{
    // A fitted row of one line is as tall as the rows not fitted.
    SetRowHeight(row, GetTallestCellInRow(row).first + RowTextMargin, false);
}

void ZTableSection::SetAutoRowHeight(bool on)
{
    mAutoRowHeight = on;
    if (on)
        AutoSizeRows();
}

void ZTableSection::ResetRowHeights()
{
    ZTableSection* owner = RowOwner();
    owner->mRows.Clear();
    owner->mVariableRowHeights = false;
    owner->NoteRowResizeIdle();
    owner->InvalidateRowSums();
    owner->FitHeightToRows();
    owner->update();
}
