/*
 * Keeps the run-name column as wide as its widest name without measuring every name at each
 * change. SetCellText compares the old and new width of one cell with a cached maximum and
 * measures the whole column only when that cannot settle it. Row changes, reported by this section
 * or by its row neighbour, and font changes adjust or drop the cache.
 */
#include "CrossPlatform/tables/VNDataLegendIndexTable.h"

#include "CrossPlatform/tables/VNDataLegend.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <algorithm>

namespace {

constexpr int NameMargin = 5;

} // namespace

VNDataLegendIndexTable::VNDataLegendIndexTable(VNDataLegend* legend)
    : ZTableSection(legend, false, true)
    , mLegend(legend)
{
    SetStretchColumns(false);
    setAttribute(Qt::WA_NoSystemBackground);
    SetGridColor(Qt::black);
}

void VNDataLegendIndexTable::SetCellText(int row, int column, const QString& text)
{
    // The old width must be read before the base call replaces the text. With a widest of 80, a
    // cell going from 50 to 60 keeps 80 and one going from 50 to 90 gives 90. A cell going from 80
    // to 60 has every name measured again, as another may now be the widest.
    const bool known = column >= 0 && column < mWidest.size() && mWidest[column] >= 0.0;
    const double before = known ? GetCellTextSize(row, column).width() : 0.0;
    ZTableSection::SetCellText(row, column, text);
    if (column < 0 || column >= GetColumnCount())
        return;
    double widest = 0.0;
    const double after = known ? GetCellTextSize(row, column).width() : 0.0;
    if (known && after >= mWidest[column])
        widest = after;
    else if (known && before < mWidest[column])
        widest = mWidest[column];
    else
        widest = GetWidestCellInColumn(column).first;
    if (mWidest.size() <= column)
        mWidest.resize(column + 1);
    mWidest[column] = widest;
    // As FitColumnToContents sets it, from the widest text.
    SetColumnWidth(column, widest + 2.0 * NameMargin, false);
}

QRectF VNDataLegendIndexTable::GetPreferredRect() const
{
    const QRectF grid = GetGridRect();
    return QRectF(rect().topLeft(), QSizeF(grid.width(), mLegend->GetSectionHeight(grid.height())));
}

void VNDataLegendIndexTable::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    mLegend->ClearHeaderHighlight();
    ZTableSection::mousePressEvent(event);
}

void VNDataLegendIndexTable::AfterRowsInserted(int position, int count)
{
    ZTableSection::AfterRowsInserted(position, count);
    NoteRowsInserted(position, count);
}

void VNDataLegendIndexTable::AfterRowsRemoved(int position, int count)
{
    ZTableSection::AfterRowsRemoved(position, count);
    NoteRowsRemoved(position, count);
}

// The old neighbour is let go before the new one is watched, because WatchRows overwrites
// mWatchedRows. With a null section nothing is watched afterwards.
void VNDataLegendIndexTable::AfterRowNeighbourSet(ZTableSection* section)
{
    ZTableSection::AfterRowNeighbourSet(section);
    WatchRows(mWatchedRows, false);
    WatchRows(section, true);
    ForgetWidths();
}

// A new font changes every text's width, so no cached one holds.
void VNDataLegendIndexTable::AfterFontChanged()
{
    ZTableSection::AfterFontChanged();
    ForgetWidths();
}

void VNDataLegendIndexTable::NoteRowsInserted(int, int)
{
    // New rows are empty, and an empty cell measures the column's least width.
    for (int column = 0; column < mWidest.size(); ++column) {
        if (mWidest[column] >= 0.0)
            mWidest[column] = std::max(mWidest[column], GetMinimumColumnWidth(column));
    }
}

// A removed row may have held the widest name. The next SetCellText measures the column afresh.
void VNDataLegendIndexTable::NoteRowsRemoved(int, int)
{
    ForgetWidths();
}

// Removal builds its delegates from the same object and methods as the adding did. mWatchedRows is
// a QPointer, so a neighbour destroyed in the meantime reads as null and is skipped.
void VNDataLegendIndexTable::WatchRows(ZTableSection* section, bool watch)
{
    if (!section)
        return;
    const ZTwoArgDelegate inserted(this, &VNDataLegendIndexTable::NoteRowsInserted);
    const ZTwoArgDelegate removed(this, &VNDataLegendIndexTable::NoteRowsRemoved);
    if (watch) {
        section->RowsInsertedEvent.AddHandler(inserted);
        section->RowsRemovedEvent.AddHandler(removed);
    } else {
        section->RowsInsertedEvent.RemoveHandler(inserted);
        section->RowsRemovedEvent.RemoveHandler(removed);
    }
    mWatchedRows = watch ? section : nullptr;
}
