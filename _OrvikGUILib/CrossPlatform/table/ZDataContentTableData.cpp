/*
 * Changes the values behind the selected cells and answers which commands the current selection
 * allows. Both kinds of work walk the selected ranges, translate columns to bundle inputs and
 * compare rows with the number of values each input holds. The availability checks share two
 * walkers, one that asks the bound columns until one says yes and one that lets a single column
 * speak for each range. A separate data-selection mode mirrors the first selected range into
 * selections of the bundle, and remembers their ids so that they can be removed when the range
 * moves off a column.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportPictureCursor.h"

#include <QFocusEvent>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(contentTableDataLog, "velmarin.table.content.data")

using ZTableSupport::CellRange;

namespace {
// Values of this source type cannot be excluded from analysis.
constexpr int NotExcludableSourceType = 1002;
} // namespace

// A column without an input counts as holding 0 values, so callers can compare the result with a
// row without checking the binding first.
int ZDataContentTable::ValueCountOf(int column) const
{
    const int input = InputOf(column);
    return input < 0 ? 0 : mBundle->GetInputNumberOfValues(input);
}

// Stops at the first column that passes. Columns without an input are skipped, so they neither
// grant a command here nor block one where the callers negate the result.
bool ZDataContentTable::AnySelectedColumn(
    const std::function<bool(int column, int input, const Bounds& bounds)>& test) const
{
    for (const CellRange& range : GetSelectionRanges()) {
        const Bounds bounds = BoundsOf(range);
        for (int column = bounds.firstColumn; column <= bounds.lastColumn; ++column) {
            const int input = InputOf(column);
            if (input >= 0 && test(column, input, bounds))
                return true;
        }
    }
    return false;
}

// ---- insertion and removal of values ----

void ZDataContentTable::InsertData()
{
    for (const CellRange& range : GetSelectionRanges()) {
        const Bounds bounds = BoundsOf(range);
        // Both ends belong to the range: rows 3 to 5 insert 3 unset values in front of row 3.
        const int count = bounds.lastRow - bounds.firstRow + 1;
        if (count <= 0)
            continue;
        for (int column = bounds.firstColumn; column <= bounds.lastColumn; ++column) {
            if (!IsColumnEditable(column))
                continue;
            const int input = InputOf(column);
            ZData::IDataMeasurement* measurement = mBundle->GetInputMeasurement(input);
            if (!measurement || !measurement->GetDataSet(mBundle->GetInputToken(input).GetDataSetID()))
                continue;
            const QVector<ZDataValue> unset(count);
            const int result
                = mBundle->InsertInputDataAtIndex(input, bounds.firstRow, unset, bounds.firstRow);
            // A refusal is logged and the loop goes on, so the other columns may still receive
            // their rows.
            if (result != ZData::NoError)
                qCWarning(contentTableDataLog)
                    << "column" << column << "refused inserted rows - result" << result;
        }
    }
    GrowRowsToData();
    update();
}

// With asRanges the pieces are gathered and handed over in one DeleteRows call after the walk;
// otherwise each column's piece is deleted on the spot.
void ZDataContentTable::RemoveData(bool asRanges)
{
    QVector<ZData::IDataBundlenD::RowRange> ranges;
    for (const CellRange& range : GetSelectionRanges()) {
        const Bounds bounds = BoundsOf(range);
        for (int column = bounds.firstColumn; column <= bounds.lastColumn; ++column) {
            if (!IsRemovableKindColumn(column))
                continue;
            // Only rows that hold values are deleted. For a selection of rows 5 to 20, a column of
            // 12 values loses rows 5 to 11, while a column of 4 values is passed over because its
            // last row, 3, lies above the selection.
            const int last = std::min(bounds.lastRow, ValueCountOf(column) - 1);
            if (last < bounds.firstRow)
                continue;
            if (asRanges)
                ranges.append({ InputOf(column), bounds.firstRow, last });
            else
                mBundle->DeleteInputDataRange(InputOf(column), bounds.firstRow, last);
        }
    }
    if (!ranges.isEmpty())
        mBundle->DeleteRows(ranges);
    update();
}

// ---- availability of the commands ----

bool ZDataContentTable::CanExcludeValues() const
{
    // One column is enough, but it must meet all three conditions itself: a value at the range's
    // first row, a source type that permits exclusion, and a value in the range that is still
    // included.
    return AnySelectedColumn([this](int column, int input, const Bounds& bounds) {
        return bounds.firstRow < ValueCountOf(column)
            && mBundle->GetInputDataSourceType(input) != NotExcludableSourceType
            && mBundle->HasIncludedDataInRange(input, bounds.firstRow, bounds.lastRow);
    });
}

bool ZDataContentTable::FirstValuedColumnAnswers(
    const std::function<bool(int input, int first, int last)>& test) const
{
    // The first column of each range that has a value at the range's first row decides for the range.
    for (const CellRange& range : GetSelectionRanges()) {
        const Bounds bounds = BoundsOf(range);
        for (int column = bounds.firstColumn; column <= bounds.lastColumn; ++column) {
            if (InputOf(column) < 0 || ValueCountOf(column) <= bounds.firstRow)
                continue;
            if (test(InputOf(column), bounds.firstRow, bounds.lastRow))
                return true;
            // A no from the deciding column ends this range only; the next range still gets its
            // turn.
            break;
        }
    }
    return false;
}

bool ZDataContentTable::CanIncludeValues() const
{
    return FirstValuedColumnAnswers([this](int input, int first, int last) {
        return mBundle->HasExcludedDataInRange(input, first, last);
    });
}

bool ZDataContentTable::CanSetDataSelection() const
{
    return FirstValuedColumnAnswers([this](int input, int first, int last) {
        return mBundle->HasIncludedDataInRange(input, first, last);
    });
}

bool ZDataContentTable::CanExcludeHighlightedData() const
{
    // The whole column is tested here, not just the selected rows: the bundle selection may lie
    // anywhere in it, so the range runs from 0 to the last value.
    return AnySelectedColumn([this](int column, int input, const Bounds&) {
        return mBundle->HasInputSelectedData(input)
            && mBundle->HasIncludedDataInRange(input, 0, ValueCountOf(column) - 1);
    });
}

bool ZDataContentTable::SelectedColumnsHaveExcludedValues() const
{
    return AnySelectedColumn([this](int column, int input, const Bounds&) {
        return mBundle->HasExcludedDataInRange(input, 0, ValueCountOf(column) - 1);
    });
}

bool ZDataContentTable::CanClearDataSelection() const
{
    return AnySelectedColumn(
        [this](int, int input, const Bounds&) { return mBundle->HasInputSelectedData(input); });
}

bool ZDataContentTable::CanInsertData() const
{
    if (GetSelectionRanges().isEmpty())
        return false;
    // The test looks for a column that forbids the command, so one is enough to refuse it. A
    // column of 8 values accepts an insertion at row 7 but not at row 8, since rows go in front of
    // an existing value and are not appended.
    return !AnySelectedColumn([this](int column, int, const Bounds& bounds) {
        return !IsUserEnteredColumn(column) || ValueCountOf(column) <= bounds.firstRow;
    });
}

bool ZDataContentTable::CanRemoveData() const
{
    if (GetSelectionRanges().isEmpty())
        return false;
    // The same veto as for inserting, but asked of editable columns rather than user-entered ones.
    return !AnySelectedColumn([this](int column, int, const Bounds& bounds) {
        return !IsColumnEditable(column) || ValueCountOf(column) <= bounds.firstRow;
    });
}

bool ZDataContentTable::HasRemovableValuesInSelection() const
{
    return GetRowCount() > 0 && AnySelectedColumn([this](int column, int input, const Bounds& bounds) {
        const int values = ValueCountOf(column);
        if (!IsRemovableKindColumn(column) || values <= bounds.firstRow)
            return false;
        // Only the rows that hold values are asked about.
        const int count = std::min(bounds.lastRow, values - 1) - bounds.firstRow + 1;
        // Starts as blocked, so the column counts as removable only when the call succeeds and
        // clears the flag.
        bool blocked = true;
        return mBundle->CheckValueRange(input, bounds.firstRow, count, blocked) == ZData::NoError && !blocked;
    });
}

bool ZDataContentTable::SelectedKindColumnHasSelection() const
{
    return AnySelectedColumn([this](int column, int input, const Bounds&) {
        return IsRemovableKindColumn(column) && mBundle->HasInputSelectedData(input);
    });
}

bool ZDataContentTable::SelectedKindColumnHasExclusions() const
{
    return AnySelectedColumn([this](int column, int input, const Bounds&) {
        return IsRemovableKindColumn(column) && mBundle->HasExcludedData(input);
    });
}

bool ZDataContentTable::CanCut() const
{
    return GetRowCount() > 0 && !GetSelectionRanges().isEmpty()
        && AnySelectedColumn([this](int column, int, const Bounds&) { return IsColumnEditable(column); });
}

void ZDataContentTable::FillDiagram(IDiagramScene*)
{
}

// ---- data selection of rows ----

void ZDataContentTable::SetDataSelectionMode(bool on)
{
    mDataSelectionMode = on;
    if (on) {
        bool loaded = false;
        SetCellSelectionCursor(ZTableSupport::PictureCursor(
            QStringLiteral("CursorSelectData.png"), &loaded, DataCursorHotSpotX, DataCursorHotSpotY));
        if (!loaded)
            qCInfo(contentTableDataLog)
                << "the data-selection cursor picture is missing; the arrow stands in";
        // Entering the mode starts with empty lists, so selections left from an earlier use are no
        // longer this table's to delete.
        ClearHighlightSelections();
    } else {
        ResetCellSelectionCursor();
    }
    update();
}

// Forgets the ids only. The selections themselves stay in the bundle, and ApplyDataSelection will
// no longer delete them when their column falls outside the range.
void ZDataContentTable::ClearHighlightSelections()
{
    mHighlightSelections.clear();
    mHighlightInputs.clear();
}

// Brings all bound, non-empty columns in line with the first selected range. Columns inside it
// have their first selection adjusted or a new one made; columns outside lose a selection only if
// its id is in mHighlightSelections. mHighlightInputs maps an input to the selection created for
// it here.
void ZDataContentTable::ApplyDataSelection()
{
    if (GetSelectionRanges().isEmpty() || !mBundle)
        return;
    const Bounds bounds = BoundsOf(GetSelectionRanges().first());
    // The user's selections of an input are the repository bundle's to list.
    auto* bundleSelections = dynamic_cast<ZDataBundle*>(mBundle);
    for (int column = 0; column < GetColumnCount(); ++column) {
        const int input = InputOf(column);
        if (input < 0 || mBundle->IsInputEmpty(input))
            continue;
        // The input's first selection; else the one this table made for it, which the bundle may keep
        // out of the user's list.
        const QList<ZSelection> selections
            = bundleSelections ? bundleSelections->GetInputSelections(input) : QList<ZSelection>();
        const QUuid existing
            = selections.isEmpty() ? mHighlightInputs.value(input) : selections.first().GetSelectionID();
        const bool inside = column >= bounds.firstColumn && column <= bounds.lastColumn;
        if (!inside) {
            // When the range shrinks from columns 1 to 3 down to 1 to 2, column 3 loses its
            // selection here. One that this table has not listed is left alone.
            if (!existing.isNull() && mHighlightSelections.contains(existing)) {
                mHighlightSelections.removeAll(existing);
                mHighlightInputs.remove(input);
                mBundle->DeleteSelection(existing);
            }
            continue;
        }
        if (!selections.isEmpty()) {
            ZSelection selection = selections.first();
            // Listing the id also makes this selection one that is deleted once the range leaves
            // its column.
            if (!mHighlightSelections.contains(existing))
                mHighlightSelections.append(existing);
            selection.SetActiveUnlessLocked(true);
            selection.SelectAll();
            selection.SetIndexRange(
                uint32_t(bounds.firstRow), uint32_t(std::max(bounds.firstRow, bounds.lastRow)));
            mBundle->UpdateSelection(input, selection, 0);
            continue;
        }
        const ZSelection created = mBundle->SelectIndexRange(input, bounds.firstRow, bounds.lastRow);
        const QUuid id = created.GetSelectionID();
        // A null id means that the bundle made no selection. It must not be stored, because a null
        // id stands for "none" in the lookup above.
        if (id.isNull()) {
            qCInfo(contentTableDataLog) << "column" << column << "takes no data selection";
            continue;
        }
        mHighlightInputs.insert(input, id);
        if (!mHighlightSelections.contains(id))
            mHighlightSelections.append(id);
    }
    update();
}

void ZDataContentTable::focusOutEvent(QFocusEvent* event)
{
    // A popup such as a context menu takes the focus without ending the mode. With no handler
    // registered the mode also stays on. It is switched off before the event is raised, so
    // handlers find the table already back to normal.
    if (mDataSelectionMode && event->reason() != Qt::PopupFocusReason
        && DataSelectionFinishedEvent.HandlerCount() > 0) {
        SetDataSelectionMode(false);
        DataSelectionFinishedEvent.Raise(this);
    }
    ZMergeableTableSection::focusOutEvent(event);
}

void ZDataContentTable::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Must come before the base class handles the press, since a selection change made there runs
    // ApplyDataSelection, which would delete selections still listed from the previous gesture.
    if (mDataSelectionMode)
        ClearHighlightSelections();
    ZMergeableTableSection::mousePressEvent(event);
}
