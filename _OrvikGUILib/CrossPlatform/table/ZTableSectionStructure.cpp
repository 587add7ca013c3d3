/*
 * Changes the columns and rows of a table section and keeps linked sections in step. Column edits
 * on a linked section go to the column owner, whereas row edits on a section with a row neighbour
 * are ignored. An edit shifts the tables, updates the count, calls the hook and raises the event,
 * and only then fits sizes and places cell widgets. Subscribed sections replay the event on their
 * own tables. The selection supplies the column spans for removing and inserting several blocks at
 * once.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportRemapping.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QLoggingCategory>

#include <algorithm>
#include <limits>

Q_LOGGING_CATEGORY(tableStructureLog, "velmarin.table.structure")

using ZTableSupport::Cell;

namespace {
// True when linking `section` to `neighbour` would close a chain onto itself.
bool ClosesChain(const ZTableSection* section, const ZTableSection* neighbour, bool columns)
{
    // The walk starts at the neighbour itself, so linking a section to itself is caught too. A
    // null neighbour gives false, which lets unlinking through.
    for (const ZTableSection* s = neighbour; s;
         s = columns ? s->GetColumnNeighbour() : s->GetRowNeighbour()) {
        if (s == section)
            return true;
    }
    return false;
}

// -2 in a selection range stands for the last row or column.
QPair<int, int> ResolvedSpan(QPair<int, int> span, int count)
{
    // Replacing -2 can turn the order round, hence the min and max: span (-2, 3) with a count of 5
    // becomes 4 and 3, and is returned as (3, 4). With a count of 0, -2 becomes -1.
    const int a = span.first == -2 ? count - 1 : span.first;
    const int b = span.second == -2 ? count - 1 : span.second;
    return { std::min(a, b), std::max(a, b) };
}
} // namespace

// ---- linking ----

void ZTableSection::SetColumnNeighbour(ZTableSection* neighbour, bool withColumnSelection)
{
    if (ClosesChain(this, neighbour, true)) {
        qCWarning(tableStructureLog) << "a section cannot share the columns of a section that shares its own";
        return;
    }
    // Unsubscribes from the old neighbour while mColumnNeighbour still points to it; after the
    // assignment its handlers could no longer be reached.
    ConnectColumnNeighbour(false);
    mColumnNeighbour = neighbour;
    // The columns are counted by the owner while linked. Unlinking with null passes here too, so
    // the section then starts with no columns of its own.
    mColumnCount = 0;
    ConnectColumnNeighbour(neighbour != nullptr);
    if (neighbour && withColumnSelection)
        AddColumnSelectionBehavior();
    FitWidthToColumns();
    AfterColumnNeighbourSet(neighbour);
}

void ZTableSection::SetRowNeighbour(ZTableSection* neighbour, bool withRowSelection)
{
    if (ClosesChain(this, neighbour, false)) {
        qCWarning(tableStructureLog) << "a section cannot share the rows of a section that shares its own";
        return;
    }
    ConnectRowNeighbour(false);
    mRowNeighbour = neighbour;
    mRowCount = 0;
    // The cached sums came from the former rows and must go before anything below asks for
    // heights.
    InvalidateRowSums();
    NoteRowResizeIdle();
    ConnectRowNeighbour(neighbour != nullptr);
    if (neighbour && withRowSelection)
        AddRowSelectionBehavior();
    FitHeightToRows();
    AfterRowNeighbourSet(neighbour);
}

namespace {
template <typename Event, typename Delegate>
void Subscribe(Event& event, const Delegate& delegate, bool connect)
{
    if (connect)
        event.AddHandler(delegate);
    else
        event.RemoveHandler(delegate);
}
} // namespace

// Connecting and disconnecting share one list, so a handler added here is also taken off. A new
// subscription belongs in this list, or it would outlive the link.
void ZTableSection::ConnectColumnNeighbour(bool connect)
{
    ZTableSection* n = mColumnNeighbour;
    if (!n)
        return;
    Subscribe(n->ColumnsInsertedEvent, ZTwoArgDelegate(this, &ZTableSection::OnColumnsInserted), connect);
    Subscribe(n->ColumnsRemovedEvent, ZTwoArgDelegate(this, &ZTableSection::OnColumnsRemoved), connect);
    Subscribe(n->ColumnsAboutToBeRemovedEvent,
        ZTwoArgDelegate(this, &ZTableSection::OnColumnsAboutToBeRemoved), connect);
    Subscribe(n->ColumnResizedEvent, ZOneArgDelegate(this, &ZTableSection::OnColumnLayoutChanged), connect);
    Subscribe(n->SelectionChangedEvent, ZOneArgDelegate(this, &ZTableSection::OnNeighbourUpdated), connect);
    Subscribe(n->DestroyedEvent, ZOneArgDelegate(this, &ZTableSection::DetachSection), connect);
    Subscribe(n->ColumnsMovedEvent, ZOneArgDelegate(this, &ZTableSection::OnColumnsMoved), connect);
}

void ZTableSection::ConnectRowNeighbour(bool connect)
{
    ZTableSection* n = mRowNeighbour;
    if (!n)
        return;
    Subscribe(n->RowsInsertedEvent, ZTwoArgDelegate(this, &ZTableSection::OnRowsInserted), connect);
    Subscribe(n->RowsRemovedEvent, ZTwoArgDelegate(this, &ZTableSection::OnRowsRemoved), connect);
    Subscribe(n->RowResizedEvent, ZOneArgDelegate(this, &ZTableSection::OnRowLayoutChanged), connect);
    Subscribe(n->SelectionChangedEvent, ZOneArgDelegate(this, &ZTableSection::OnNeighbourUpdated), connect);
    Subscribe(n->DestroyedEvent, ZOneArgDelegate(this, &ZTableSection::DetachSection), connect);
}

// ---- columns ----

void ZTableSection::FinishColumnChange()
{
    FitWidthToColumns();
    // Old and new width are the same because the section keeps its size; it is the columns that
    // changed.
    if (!mFitWidthToColumns)
        StretchColumnsToWidth(size().width(), size().width());
}

void ZTableSection::AppendColumns(int count)
{
    InsertColumns(GetColumnCount(), count);
}

void ZTableSection::InsertColumns(int position, int count)
{
    if (mColumnNeighbour) {
        ColumnOwner()->InsertColumns(position, count);
        return;
    }
    if (count <= 0)
        return;
    // Written as a subtraction so that a huge count cannot overflow. With 498 columns, adding 3 is
    // refused because 3 > 2. The limit comes from the cell key row * 500 + column, where a wider
    // table would run into the next row.
    if (count > ZTableSupport::MaxColumns - mColumnCount) {
        qCWarning(tableStructureLog) << "inserting" << count << "columns refused: a table holds at most"
                                     << ZTableSupport::MaxColumns << "columns and has" << mColumnCount;
        return;
    }
    position = std::max(0, std::min(position, mColumnCount));
    // At the end there is nothing behind the position to shift, so raising the count is enough.
    if (position < mColumnCount) {
        ZTableSupport::InsertColumnsIntoTable(mColumns, position, count);
        ZTableSupport::InsertColumnsIntoTable(mCells, position, count);
    }
    // Updated before the hook and the event, so that their handlers already see the new count.
    mColumnCount += count;
    AfterColumnsInserted(position, count);
    ColumnsInsertedEvent.Raise(position, count);
    FinishColumnChange();
    LayoutCellWidgets();
}

void ZTableSection::RemoveColumns(int position, int count)
{
    if (mColumnNeighbour) {
        ColumnOwner()->RemoveColumns(position, count);
        return;
    }
    if (position < 0 || position >= mColumnCount || count <= 0)
        return;
    // Cut to what exists: removing 5 columns from position 4 of 6 removes 2.
    count = std::min(count, mColumnCount - position);
    // The hook and the event come while the columns and their cells still exist, which is the last
    // chance to read them.
    BeforeColumnsRemoved(position, count);
    ColumnsAboutToBeRemovedEvent.Raise(position, count);
    ZTableSupport::RemoveColumnsFromTable(mColumns, position, count);
    ZTableSupport::RemoveColumnsFromTable(mCells, position, count);
    mColumnCount -= count;
    AfterColumnsRemoved(position, count);
    ColumnsRemovedEvent.Raise(position, count);
    // Comes after the count was reduced, because clamping against the old count would leave the
    // selection on removed columns.
    ClampSelection();
    FinishColumnChange();
    LayoutCellWidgets();
}

void ZTableSection::MoveColumns(int first, int last, int to)
{
    // These targets end the call silently. For the block 2 to 4, targets 2 and 5 keep the order as
    // it is, and 3 and 4 lie inside the block. For the larger block 2 to 6, targets 4 and 5 reach
    // the refusal below.
    if (to == last || to == last + 1 || to == first || to == first + 1)
        return;
    if (mColumnNeighbour) {
        ColumnOwner()->MoveColumns(first, last, to);
        return;
    }
    // A target inside the block would map two columns onto one key.
    if (first < 0 || last < first || last >= mColumnCount || to < 0 || to > mColumnCount
        || (to > first && to <= last)) {
        qCWarning(tableStructureLog) << "column move refused:" << first << last << "to" << to << "of"
                                     << mColumnCount << "columns";
        return;
    }
    // The target is numbered before the move: in A B C D E, moving columns 1 to 2 in front of 4
    // gives A D B C E.
    ZTableSupport::MoveColumnsInTable(mColumns, first, last, to);
    ZTableSupport::MoveColumnsInTable(mCells, first, last, to);
    AfterColumnsMoved(first, last, to);
    // A named variable, because the handlers take the move by reference.
    ZTableSupport::ColumnMoveInfo info { first, last, to };
    ColumnsMovedEvent.Raise(info);
    FinishColumnChange();
    LayoutCellWidgets();
    update();
}

// ---- rows ----

void ZTableSection::AppendRows(int count)
{
    InsertRows(GetRowCount(), count);
}

void ZTableSection::InsertRows(int position, int count)
{
    if (mRowNeighbour || count <= 0)
        return;
    // Compared by subtraction, as the sum itself could overflow. Rows have no fixed limit like the
    // one for columns.
    if (count > std::numeric_limits<int>::max() - mRowCount) {
        qCWarning(tableStructureLog) << "inserting" << count << "rows refused: the row count would overflow";
        return;
    }
    position = std::max(0, std::min(position, mRowCount));
    if (position < mRowCount) {
        // Row data and cells are both keyed by row number and have to shift together, or cells
        // would end up in rows with other settings.
        mRows.InsertRows(position, count);
        ZTableSupport::InsertRowsIntoTable(mCells, position, count);
    }
    mRowCount += count;
    InvalidateRowSums();
    NoteRowResizeIdle();
    AfterRowsInserted(position, count);
    RowsInsertedEvent.Raise(position, count);
    FitHeightToRows();
    LayoutCellWidgets();
}

void ZTableSection::RemoveRows(int position, int count)
{
    if (mRowNeighbour || position < 0 || position >= mRowCount || count <= 0)
        return;
    count = std::min(count, mRowCount - position);
    mRows.RemoveRows(position, count);
    ZTableSupport::RemoveRowsFromTable(mCells, position, count);
    mRowCount -= count;
    // Dropped before the hook and the event, so that a handler asking for row positions does not
    // get sums that still include the removed rows.
    InvalidateRowSums();
    NoteRowResizeIdle();
    AfterRowsRemoved(position, count);
    RowsRemovedEvent.Raise(position, count);
    ClampSelection();
    FitHeightToRows();
    LayoutCellWidgets();
}

// ---- handlers of a linked section ----

void ZTableSection::OnColumnsInserted(int position, int count)
{
    // The neighbour has already made the change; the section's own column data and cells follow
    // with the same numbers. Its mColumnCount is left alone, as the count is the owner's.
    ZTableSupport::InsertColumnsIntoTable(mColumns, position, count);
    ZTableSupport::InsertColumnsIntoTable(mCells, position, count);
    LayoutCellWidgets();
    update();
}

void ZTableSection::OnColumnsAboutToBeRemoved(int, int)
{
}

void ZTableSection::OnColumnsRemoved(int position, int count)
{
    ZTableSupport::RemoveColumnsFromTable(mColumns, position, count);
    ZTableSupport::RemoveColumnsFromTable(mCells, position, count);
    LayoutCellWidgets();
    update();
}

void ZTableSection::OnColumnsMoved(ZTableSupport::ColumnMoveInfo& info)
{
    // Uses the numbers from before the move, which is right because this section's tables have not
    // been shifted yet.
    ZTableSupport::MoveColumnsInTable(mColumns, info.first, info.last, info.to);
    ZTableSupport::MoveColumnsInTable(mCells, info.first, info.last, info.to);
    LayoutCellWidgets();
    update();
}

void ZTableSection::OnRowsInserted(int position, int count)
{
    mRows.InsertRows(position, count);
    ZTableSupport::InsertRowsIntoTable(mCells, position, count);
    InvalidateRowSums();
    LayoutCellWidgets();
    update();
}

void ZTableSection::OnRowsRemoved(int position, int count)
{
    mRows.RemoveRows(position, count);
    ZTableSupport::RemoveRowsFromTable(mCells, position, count);
    // The sums are cached in each section, so a linked one has to drop its own.
    InvalidateRowSums();
    LayoutCellWidgets();
    update();
}

void ZTableSection::OnColumnLayoutChanged(int)
{
    // A repaint alone does not move the widgets in cells, so they are placed again first.
    LayoutCellWidgets();
    update();
}

void ZTableSection::OnRowLayoutChanged(int)
{
    LayoutCellWidgets();
    update();
}

void ZTableSection::OnNeighbourUpdated(ZTableSection&)
{
    update();
}

// Runs when a neighbour is destroyed. The handlers are taken off before the pointer is cleared, as
// disconnecting works through it. The two tests are independent because one section can be both
// the column and the row neighbour.
void ZTableSection::DetachSection(ZTableSection* section)
{
    if (section && section == mColumnNeighbour) {
        ConnectColumnNeighbour(false);
        mColumnNeighbour = nullptr;
    }
    if (section && section == mRowNeighbour) {
        ConnectRowNeighbour(false);
        mRowNeighbour = nullptr;
        InvalidateRowSums();
        NoteRowResizeIdle();
    }
}

// ---- columns from the selection ----

// The column spans of the selection ranges, in column order, overlapping or touching spans joined.
QVector<QPair<int, int>> ZTableSection::SelectedColumnSpans() const
{
    QVector<QPair<int, int>> spans;
    for (const ZTableSupport::CellRange& range : mSelectionRanges) {
        const QPair<int, int> span = ResolvedSpan(range.GetColumnSpan(), GetColumnCount());
        // A span that ends below 0 holds no column, as when -2 is resolved in a table without
        // columns. A start below 0 is raised to 0.
        if (span.second >= 0)
            spans.append({ std::max(0, span.first), span.second });
    }
    std::sort(spans.begin(), spans.end());
    QVector<QPair<int, int>> joined;
    for (const QPair<int, int>& span : qAsConst(spans)) {
        // After sorting, a comparison with the last joined span is enough. The + 1 joins
        // neighbours: 1 to 2, 3 to 4 and 7 to 7 give 1 to 4 and 7 to 7.
        if (!joined.isEmpty() && span.first <= joined.last().second + 1)
            joined.last().second = std::max(joined.last().second, span.second);
        else
            joined.append(span);
    }
    return joined;
}

void ZTableSection::RemoveSelectedColumns()
{
    // From the right, so that each removal leaves the columns of the spans still to come in place.
    const QVector<QPair<int, int>> spans = SelectedColumnSpans();
    // The spans are a copy taken beforehand, because RemoveColumns clamps the selection and so
    // changes the ranges.
    for (int i = spans.size() - 1; i >= 0; --i)
        RemoveColumns(spans.at(i).first, spans.at(i).second - spans.at(i).first + 1);
}

void ZTableSection::InsertColumnsAtSelection(bool after, int row)
{
    if (mSelectionRanges.isEmpty()) {
        const int before = GetColumnCount();
        AppendColumns(1);
        // InsertColumns can refuse without a return value, so success is read from the count.
        if (GetColumnCount() == before + 1)
            SelectNewColumns({ { before, before } }, row, true);
        return;
    }
    // Every span gets its copy; working from the right keeps the spans still to come in place, and
    // each insertion pushes the columns added before it to the right.
    const QVector<QPair<int, int>> spans = SelectedColumnSpans();
    QVector<QPair<int, int>> added;
    // With spans 1 to 1 and 3 to 4 and after false, two columns go in at 3 first. Inserting one at
    // 1 then pushes them to 4 and 5, so added ends as 1 to 1 and 4 to 5.
    for (int i = spans.size() - 1; i >= 0; --i) {
        const int count = spans.at(i).second - spans.at(i).first + 1;
        const int position = after ? spans.at(i).second + 1 : spans.at(i).first;
        const int before = GetColumnCount();
        InsertColumns(position, count);
        // A refused insertion ends the loop; the columns added up to then stay and are selected.
        if (GetColumnCount() != before + count)
            break;
        for (QPair<int, int>& span : added) {
            span.first += count;
            span.second += count;
        }
        added.prepend({ position, position + count - 1 });
    }
    if (added.isEmpty())
        return;
    if (row != -1) {
        // Cleared without an event; the new columns' selection raises it.
        mSelectionRanges.clear();
        mCurrentCell = Cell();
        OnSelectionChanged();
    }
    SelectNewColumns(added, row, true);
}
