/*
 * Holds a table section's selection as ranges with an anchor and a far corner, plus one current
 * cell, and passes mouse input to a list of behaviours. SelectCell forwards to the column owner,
 * clamps the cell, changes the ranges and ends in AnnounceSelection, which repaints and can raise
 * the event. An index of -2 means the last row or column, and a stored range can hold it until it
 * is resolved against the current counts. The order of mBehaviors decides which behaviour gets a
 * press, and that behaviour keeps the gesture until release.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

#include "_OrvikGUILib/CrossPlatform/table/ZClearSelectionCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCellSelectionBehavior.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnMoveBehavior.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnResizeBehavior.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnSelectionBehavior.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportRowResizeBehavior.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportRowSelectionBehavior.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(tableSelectionLog, "velmarin.table.selection")

using ZTableSupport::Cell;
using ZTableSupport::CellRange;

namespace {
// Brings an index into the table, reading -2 as the last one. With a count of 5, both -2 and 7
// give 4, while -1 and -3 give 0.
int ClampedIndex(int index, int count)
{
    if (index == -2 || index >= count)
        return count - 1;
    return index < 0 ? 0 : index;
}
} // namespace

// ---- mode ----

void ZTableSection::SetSelectionMode(int mode)
{
    if (mode < 0 || mode > 2) {
        qCWarning(tableSelectionLog) << "selection mode" << mode << "refused: 0 none, 1 one cell, 2 ranges";
        return;
    }
    // The selection goes, and a running edit ends, before the mode changes, so neither is carried
    // over into a mode with other rules.
    ClearSelection(true);
    if (mSelectionMode != 0)
        RemoveBehavior<ZTableSupport::CellSelectionBehavior>();
    mSelectionMode = mode;
    setFocusPolicy(mode != 0 ? Qt::ClickFocus : Qt::NoFocus);
    // Appended at the back, so that the resize and move behaviours, which are put in front, get
    // the first chance at a press.
    if (mode != 0)
        InsertBehavior(new ZTableSupport::CellSelectionBehavior(this), false);
}

// ---- changing the selection ----

void ZTableSection::AnnounceSelection(bool raise)
{
    // The repaint and the OnSelectionChanged hook run for silent changes too. Linked sections
    // subscribe to SelectionChangedEvent, so with raise false they are not told to repaint.
    update();
    OnSelectionChanged();
    if (raise)
        SelectionChangedEvent.Raise(*this);
}

Cell ZTableSection::ClampCell(int row, int column) const
{
    return Cell(ClampedIndex(row, GetRowCount()), ClampedIndex(column, GetColumnCount()));
}

// Sets or extends the selection. In mode 2 with extend, the far corner of the last range moves to
// the cell while the anchor and the current cell stay. Otherwise the old selection is replaced by
// a range of one cell. In a table of 10 rows and 4 columns, selecting (2, 1) and then extending to
// (-2, -2) gives (2, 1) to (9, 3).
void ZTableSection::SelectCell(int row, int column, bool extend, bool noMerge)
{
    ZTableSection* owner = ColumnOwner();
    if (owner != this) {
        owner->SelectCell(row, column, extend, noMerge);
        return;
    }
    if (mSelectionMode == 0)
        return;
    // The edit goes to the cell it was begun on before the selection moves.
    if (mCellEditor)
        EndCellEdit(true, true, false);
    // Noted before clamping, which turns -3 into column 0 and so loses the request to select in
    // the companion as well.
    const bool companionColumn = column == -3;
    // Mode 1 clears even when asked to extend, which keeps it at one cell. The clearing is silent
    // because AnnounceSelection below reports the change as a whole.
    if (!(extend && mSelectionMode == 2))
        ClearSelection(false);
    const Cell cell = ClampCell(row, column);
    if (mSelectionMode == 2 && extend) {
        AddSelectionCell(cell, noMerge);
    } else {
        mCurrentCell = cell;
        AddSelectionRange(cell, noMerge);
    }
    if (mSelectionMode == 2 && mCompanion && !mSelectionRanges.isEmpty()) {
        // With column -3 the companion shows the same rows in its column 0. Any other column takes
        // the companion's selection away again.
        if (companionColumn) {
            const CellRange& first = mSelectionRanges.first();
            const CellRange companionRange(Cell(first.anchor.row, 0), Cell(first.far.row, 0));
            // SetSelectionRanges returns at once in mode 0, so the companion's mode has to be
            // switched on first.
            if (mCompanion->GetSelectionMode() == 0)
                mCompanion->SetSelectionMode(2);
            mCompanion->SetSelectionRanges({ companionRange }, false);
            // Applying the range gave the companion a current cell. It is reset because the
            // current cell belongs to this section.
            mCompanion->mCurrentCell = Cell();
        } else if (mCompanion->GetSelectionMode() != 0) {
            // Cleared silently first: the ClearSelection(true) inside SetSelectionMode then finds
            // nothing to clear and raises no event.
            mCompanion->ClearSelection(false);
            mCompanion->SetSelectionMode(0);
        }
    }
    AnnounceSelection(true);
}

void ZTableSection::ClearSelection(bool raise)
{
    // A running edit is ended even when nothing is selected, which is why this stands before the
    // early return.
    if (mCellEditor)
        EndCellEdit(true, true, false);
    // An already empty selection is not announced again.
    if (mSelectionRanges.isEmpty() && !mCurrentCell.IsValid())
        return;
    mSelectionRanges.clear();
    mCurrentCell = Cell();
    AnnounceSelection(raise);
}

// Rebuilds a selection from the first range: its anchor is selected afresh, then in mode 2 the
// range is extended to its far corner. An empty list leaves the present selection as it is, and so
// do mode 0 and a list equal to the current one.
void ZTableSection::SetSelectionRanges(const QVector<CellRange>& ranges, bool noMerge)
{
    if (mSelectionMode == 0 || ranges.isEmpty() || ranges == mSelectionRanges)
        return;
    ClearSelection(false);
    const CellRange& first = ranges.first();
    SelectCell(first.anchor.row, first.anchor.column, false, noMerge);
    if (mSelectionMode == 2)
        SelectCell(first.far.row, first.far.column, true, noMerge);
}

// Mode 1 moves the current cell. Mode 2 moves the far corner of the last range and leaves its
// anchor: (2, 1) to (4, 1) moved by one row becomes (2, 1) to (5, 1).
void ZTableSection::MoveSelectionBy(int rowOffset, int columnOffset)
{
    ZTableSection* owner = ColumnOwner();
    if (owner != this) {
        owner->MoveSelectionBy(rowOffset, columnOffset);
        return;
    }
    if (mSelectionMode == 1) {
        SelectCell(mCurrentCell.row + rowOffset, mCurrentCell.column + columnOffset, false, false);
    } else if (mSelectionMode == 2 && !mSelectionRanges.isEmpty()) {
        const Cell far = mSelectionRanges.last().far;
        SelectCell(far.row + rowOffset, far.column + columnOffset, true, false);
    }
}

void ZTableSection::SelectAll()
{
    SelectCell(0, 0, false, false);
    SelectCell(-2, -2, true, false);
}

// Without extend, a new range starts at row 0 and is then stretched to the last row. With extend,
// just the far corner moves: column 2 selected first and column 4 with extend gives columns 2 to 4
// over the full height.
void ZTableSection::SelectColumn(int column, bool extend)
{
    ZTableSection* owner = ColumnOwner();
    if (!extend)
        owner->SelectCell(0, column, false, true);
    owner->SelectCell(-2, column, true, true);
}

// Goes through the row owner, where SelectColumn uses the column owner. The end of the row is
// given as -2, so the caller needs no column count.
void ZTableSection::SelectRow(int row, bool extend)
{
    ZTableSection* owner = RowOwner();
    if (!extend)
        owner->SelectCell(row, 0, false, true);
    owner->SelectCell(row, -2, true, true);
}

// Adds a range of whole columns to the ranges already there and announces it once. With 10 rows,
// the arguments (3, 1, 2) make (3, 1) the current cell and append the range (0, 1) to (9, 2).
void ZTableSection::SelectColumnRange(int currentRow, int firstColumn, int lastColumn)
{
    ZTableSection* owner = ColumnOwner();
    if (owner != this) {
        owner->SelectColumnRange(currentRow, firstColumn, lastColumn);
        return;
    }
    if (mSelectionMode == 0)
        return;
    if (mCellEditor)
        EndCellEdit(true, true, false);
    const Cell current = ClampCell(currentRow, firstColumn);
    const int last = ClampCell(0, lastColumn).column;
    mCurrentCell = current;
    AddSelectionRange(Cell(0, current.column), true);
    // Stretches the range appended just before, so these two calls must stay in this order.
    AddSelectionCell(Cell(GetRowCount() - 1, last), true);
    AnnounceSelection(true);
}

// Brings the selection back into the table after rows or columns were removed. RemoveColumns and
// RemoveRows call it once the count is reduced, since clamping relies on the new count.
void ZTableSection::ClampSelection()
{
    if (mSelectionRanges.isEmpty())
        return;
    // Nothing can stay selected in a table without cells.
    if (GetRowCount() == 0 || GetColumnCount() == 0) {
        ClearSelection(true);
        return;
    }
    for (const CellRange& range : mSelectionRanges) {
        const CellRange clamped(
            ClampCell(range.anchor.row, range.anchor.column), ClampCell(range.far.row, range.far.column));
        // A -2 corner differs from its clamped form as well, so such a range is replaced by one
        // with real indices.
        if (clamped != range) {
            // SelectCell empties the list being walked, so the work goes on with the copied
            // corners and the loop is left at once.
            SelectCell(clamped.anchor.row, clamped.anchor.column, false, false);
            SelectCell(clamped.far.row, clamped.far.column, true, false);
            return;
        }
    }
}

// Writes the ranges directly, without clamping and without looking at the mode. Span (3, 4) with
// row 2 gives the range (0, 3) to (-2, 4) and the current cell (2, 3). With no spans the current
// cell stays as it was.
void ZTableSection::SelectNewColumns(const QVector<QPair<int, int>>& spans, int row, bool raise)
{
    // Whole columns run from row 0 to the last row (-2).
    mSelectionRanges.clear();
    for (const QPair<int, int>& span : spans)
        mSelectionRanges.append(CellRange(Cell(0, span.first), Cell(-2, span.second)));
    if (!spans.isEmpty())
        mCurrentCell = Cell(row < 0 ? 0 : row, spans.first().first);
    AnnounceSelection(raise);
}

void ZTableSection::AddSelectionRange(const Cell& cell, bool)
{
    mSelectionRanges.append(CellRange(cell, cell));
}

// Moves the far corner of the last range, which is what extending means here. With no range yet,
// the cell starts one and serves as both corners.
void ZTableSection::AddSelectionCell(const Cell& cell, bool)
{
    if (mSelectionRanges.isEmpty())
        mSelectionRanges.append(CellRange(cell, cell));
    else
        mSelectionRanges.last().far = cell;
}

void ZTableSection::OnSelectionChanged()
{
}

// ---- reading the selection ----

bool ZTableSection::IsCurrentCell(int row, int column) const
{
    return mCurrentCell.row == row && mCurrentCell.column == column;
}

bool ZTableSection::IsCellSelected(int row, int column) const
{
    // SelectNewColumns can fill the ranges in mode 0 too. This test makes the section report
    // nothing selected in that mode.
    if (mSelectionMode == 0)
        return false;
    return std::any_of(mSelectionRanges.cbegin(), mSelectionRanges.cend(),
        [&](const CellRange& range) { return range.Contains(Cell(row, column)); });
}

bool ZTableSection::IsColumnSelected(int column) const
{
    if (mSelectionMode == 0)
        return false;
    return std::any_of(mSelectionRanges.cbegin(), mSelectionRanges.cend(),
        [&](const CellRange& range) { return range.CoversColumn(column); });
}

bool ZTableSection::IsRowSelected(int row) const
{
    if (mSelectionMode == 0)
        return false;
    return std::any_of(mSelectionRanges.cbegin(), mSelectionRanges.cend(),
        [&](const CellRange& range) { return range.CoversRow(row); });
}

bool ZTableSection::IsAnyRowSelected(int firstRow, int lastRow) const
{
    if (mSelectionMode == 0)
        return false;
    return std::any_of(mSelectionRanges.cbegin(), mSelectionRanges.cend(), [&](const CellRange& range) {
        const QPair<int, int> rows = range.GetRowSpan();
        // A corner of -2 counts as touching the asked rows whatever they are, because it is not
        // resolved here. Otherwise two spans overlap if each starts before the other ends: rows 3
        // to 6 meet 5 to 9, as 3 <= 9 and 6 >= 5.
        return range.anchor.row == -2 || range.far.row == -2
            || (rows.first <= lastRow && rows.second >= firstRow);
    });
}

// Checks cell by cell, so several ranges can cover a row together. A table without columns gives
// false, where the loop alone would give true.
bool ZTableSection::IsRowFullySelected(int row) const
{
    const int columns = GetColumnCount();
    if (columns == 0)
        return false;
    for (int column = 0; column < columns; ++column) {
        if (!IsCellSelected(row, column))
            return false;
    }
    return true;
}

// Adds up the widths of the ranges, so a column in two ranges counts twice: columns 1 to 2 and 2
// to 3 give 4.
int ZTableSection::GetSelectedColumnCount() const
{
    int count = 0;
    for (const CellRange& range : mSelectionRanges) {
        const QPair<int, int> columns = range.Resolved(GetRowCount(), GetColumnCount()).GetColumnSpan();
        count += columns.second - columns.first + 1;
    }
    return count;
}

QRectF ZTableSection::GetCellRect(const Cell& cell) const
{
    return ComputeCellRect(cell.row, cell.column);
}

// ---- cells of the selection ----

void ZTableSection::CollectSelectedCells(CellTable& table)
{
    // Resolved once up front, so that Contains compares the stored cells with real row and column
    // numbers and not with -2.
    QVector<CellRange> ranges;
    for (const CellRange& range : mSelectionRanges)
        ranges.append(range.Resolved(GetRowCount(), GetColumnCount()));
    // Walks the stored cells and not the area of the ranges, so a selected cell without a record
    // adds nothing to the snapshot.
    for (auto it = mCells.constBegin(); it != mCells.constEnd(); ++it) {
        const Cell& cell = it.key();
        if (!std::any_of(
                ranges.cbegin(), ranges.cend(), [&](const CellRange& r) { return r.Contains(cell); }))
            continue;
        ZTableSupport::CellRecord record = it.value();
        record.text = GetCellText(cell.row, cell.column);
        // Clearing deletes the cell's own widget and object: a snapshot must not bring them back.
        record.widget = nullptr;
        record.object = nullptr;
        record.ownsWidget = false;
        record.ownsObject = false;
        table.insert(cell, record);
    }
}

void ZTableSection::ClearSelectedCells()
{
    // A copy is walked, so the loop stays valid even if the selection changes while cells are
    // cleared.
    const QVector<CellRange> ranges = mSelectionRanges;
    for (const CellRange& range : ranges) {
        for (const Cell& cell : range.Resolved(GetRowCount(), GetColumnCount()).GetCells())
            ClearCell(cell.row, cell.column);
    }
}

// Creates the command without running it; the caller takes it over.
QUndoCommand* ZTableSection::CreateClearSelectionCommand()
{
    return new ZClearSelectionCommand(this, QStringLiteral("??Delete Table Selection??"));
}

// ---- behaviours ----

template <typename Behavior> Behavior* ZTableSection::FindBehavior() const
{
    // Returns the first match in list order. The dynamic_cast also accepts classes derived from
    // the one asked for.
    for (ZTableSupport::IMouseTrackingBehavior* behavior : mBehaviors) {
        if (auto* found = dynamic_cast<Behavior*>(behavior))
            return found;
    }
    return nullptr;
}

template <typename Behavior> void ZTableSection::RemoveBehavior()
{
    Behavior* behavior = FindBehavior<Behavior>();
    if (!behavior)
        return;
    // Dropped before the delete, or the next move or release event would call a destroyed
    // behaviour.
    if (mActiveBehavior == behavior)
        mActiveBehavior = nullptr;
    mBehaviors.removeOne(behavior);
    delete behavior;
}

// The position in the list is the priority, since presses and hovering take the first behaviour
// active at the point. The list owns its entries: RemoveBehavior deletes what it takes out. Null
// is ignored.
void ZTableSection::InsertBehavior(ZTableSupport::IMouseTrackingBehavior* behavior, bool atFront)
{
    if (!behavior)
        return;
    if (atFront)
        mBehaviors.prepend(behavior);
    else
        mBehaviors.append(behavior);
}

ZTableSupport::CellSelectionBehavior* ZTableSection::FindCellSelectionBehavior() const
{
    return FindBehavior<ZTableSupport::CellSelectionBehavior>();
}

ZTableSupport::ColumnMoveBehavior* ZTableSection::FindColumnMoveBehavior() const
{
    return FindBehavior<ZTableSupport::ColumnMoveBehavior>();
}

ZTableSupport::ColumnSelectionBehavior* ZTableSection::FindColumnSelectionBehavior() const
{
    return FindBehavior<ZTableSupport::ColumnSelectionBehavior>();
}

void ZTableSection::AddColumnSelectionBehavior()
{
    if (FindColumnSelectionBehavior())
        return;
    auto* behavior = new ZTableSupport::ColumnSelectionBehavior(this);
    // Matches the selection to an existing move behaviour. SetColumnMoveEnabled keeps the same
    // rule, so the result does not depend on which of the two is added first.
    behavior->SetBottomEdgeOnly(FindColumnMoveBehavior() != nullptr);
    InsertBehavior(behavior, true);
}

void ZTableSection::AddRowSelectionBehavior()
{
    if (!FindBehavior<ZTableSupport::RowSelectionBehavior>())
        InsertBehavior(new ZTableSupport::RowSelectionBehavior(this), false);
}

void ZTableSection::SetColumnMoveEnabled(bool enabled)
{
    ZTableSupport::ColumnSelectionBehavior* selection = FindColumnSelectionBehavior();
    if (!enabled) {
        RemoveBehavior<ZTableSupport::ColumnMoveBehavior>();
        if (selection)
            selection->SetBottomEdgeOnly(false);
        return;
    }
    if (!FindColumnMoveBehavior())
        InsertBehavior(CreateColumnMoveBehavior(), true);
    // Looked up again because InsertBehavior ignores null: the limit is set just when a move
    // behaviour is really in the list.
    if (selection && FindColumnMoveBehavior())
        selection->SetBottomEdgeOnly(true);
}

void ZTableSection::SetColumnResizeEnabled(bool enabled)
{
    if (!enabled)
        RemoveBehavior<ZTableSupport::ColumnResizeBehavior>();
    else if (!FindBehavior<ZTableSupport::ColumnResizeBehavior>())
        InsertBehavior(CreateColumnResizeBehavior(), true);
}

void ZTableSection::SetRowResizeEnabled(bool enabled)
{
    if (!enabled)
        RemoveBehavior<ZTableSupport::RowResizeBehavior>();
    else if (!FindBehavior<ZTableSupport::RowResizeBehavior>())
        InsertBehavior(CreateRowResizeBehavior(), true);
}

ZTableSupport::IMouseTrackingBehavior* ZTableSection::CreateColumnResizeBehavior()
{
    return new ZTableSupport::ColumnResizeBehavior(this, QStringLiteral("@@Column Resize@@"));
}

ZTableSupport::IMouseTrackingBehavior* ZTableSection::CreateRowResizeBehavior()
{
    return new ZTableSupport::RowResizeBehavior(this, QStringLiteral("@@Row Resize@@"));
}

ZTableSupport::IMouseTrackingBehavior* ZTableSection::CreateColumnMoveBehavior()
{
    return new ZTableSupport::ColumnMoveBehavior(this);
}

// Acts on the behaviour that SetSelectionMode creates, so the call has no effect in mode 0.
void ZTableSection::SetAutoScrollEnabled(bool enabled)
{
    if (ZTableSupport::CellSelectionBehavior* behavior = FindCellSelectionBehavior())
        behavior->SetAutoScrollEnabled(enabled);
}

void ZTableSection::SetCellSelectionCursor(const QCursor& cursor)
{
    if (ZTableSupport::CellSelectionBehavior* behavior = FindCellSelectionBehavior())
        behavior->SetCursor(cursor);
}

void ZTableSection::ResetCellSelectionCursor()
{
    if (ZTableSupport::CellSelectionBehavior* behavior = FindCellSelectionBehavior())
        behavior->ResetCursor();
}

// ---- mouse dispatch ----

void ZTableSection::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    mTabRunColumn = -1;
    const Cell cell = GetCellAt(event->pos());
    if ((event->buttons() & Qt::RightButton)
        && ((mCellEditor && IsCurrentCell(cell.row, cell.column)) || IsCellSelected(cell.row, cell.column))) {
        // The edit and the selection stay for the display's context menu.
        event->ignore();
        return;
    }
    // The edit is finished before a behaviour sees the press, because the behaviour may move the
    // selection.
    FinishCellEdit(true, true);
    mActiveBehavior = nullptr;
    for (ZTableSupport::IMouseTrackingBehavior* behavior : mBehaviors) {
        // The first active behaviour takes the whole gesture: moves and the release go to it even
        // if the mouse leaves its area.
        if (behavior->IsActiveAt(event->pos())) {
            mActiveBehavior = behavior;
            behavior->OnMousePress(event);
            break;
        }
    }
    // Accepted even without an active behaviour, since Qt sends no move or release events to an
    // item that ignored the press.
    event->accept();
    CellPressedEvent.Raise(*this, cell);
}

void ZTableSection::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!mActiveBehavior)
        return;
    mActiveBehavior->OnMouseMove(event);
    event->accept();
}

void ZTableSection::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (mActiveBehavior)
        mActiveBehavior->OnMouseRelease(event);
    mActiveBehavior = nullptr;
    event->accept();
}

void ZTableSection::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    // The cursor stays unchanged while a gesture runs.
    if (mActiveBehavior)
        return;
    for (ZTableSupport::IMouseTrackingBehavior* behavior : mBehaviors) {
        // Same order as in mousePressEvent, so the cursor belongs to the behaviour a press here
        // would reach.
        if (behavior->IsActiveAt(event->pos())) {
            setCursor(behavior->GetCursor());
            event->accept();
            return;
        }
    }
    if (GetGridRect().contains(event->pos())) {
        setCursor(Qt::ArrowCursor);
        event->accept();
    } else {
        event->ignore();
    }
}
