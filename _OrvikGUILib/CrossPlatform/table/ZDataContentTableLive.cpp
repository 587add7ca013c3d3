/*
 * Keeps the table in step with a running experiment: it follows new rows, tracks the target of
 * manual entry and paints live values. Events of the bundle and of the experiment control come in
 * through Subscribe. A change of control state goes to Refresh, which starts or stops the timer,
 * and the ticks then grow, scroll and repaint the table. After a run ends, ticking continues until
 * no rows have arrived for a while. Two flags steer the view: one for following the newest row,
 * which a selection change turns off, and one for following the manual target, which also decides
 * how cells are painted.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/PlaybackEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZEnterKey.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/timers/ZTimerElapsedEventArgs.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <utility>

using ZTableSupport::Cell;
using ZTableSupport::CellFormat;

namespace {
constexpr uint32_t FlagItalic = 0x100;
constexpr uint32_t FlagHidden = 0x400;
constexpr uint32_t FlagHighlighted = 0x10000;
constexpr uint32_t FlagExcluded = 0x20000;
constexpr int ManualRecordingMode = 2;
constexpr int LiveStoredTextAlign = 0x1;
constexpr int LiveValueCornerAlign = 0x42;
constexpr int LiveValueCentreAlign = 0x84;
} // namespace

// ---- subscriptions ----

ExperimentControls::IExperimentControl* ZDataContentTable::Control() const
{
    return ZExperimentControl::Instance();
}

// Unsubscribing touches the bundle's events only. With no bundle set, subscribing still connects
// the experiment control.
void ZDataContentTable::Subscribe(bool subscribe)
{
    if (mBundle) {
        // Each handler once: an earlier subscription is taken out first.
        auto bind = [subscribe](auto& event, const auto& handler) {
            event.RemoveHandler(handler);
            if (subscribe)
                event.AddHandler(handler);
        };
        bind(mBundle->BundleDataChanged, ZTwoArgDelegate(this, &ZDataContentTable::OnBundleDataChanged));
        bind(mBundle->InputDataSetChanged, ZTwoArgDelegate(this, &ZDataContentTable::OnInputDataSetChanged));
        // A column that follows the newest run takes it in as a run chosen for it.
        bind(mBundle->InputDataSetTracked, ZTwoArgDelegate(this, &ZDataContentTable::OnInputDataSetChanged));
        bind(mBundle->InputDataSetDisconnected,
            ZTwoArgDelegate(this, &ZDataContentTable::OnInputDataSetChanged));
        bind(mBundle->InputDataSourceChanged,
            ZTwoArgDelegate(this, &ZDataContentTable::OnInputDataSourceChanged));
        bind(mBundle->SelectionApplied1, ZTwoArgDelegate(this, &ZDataContentTable::OnFirstSelectionEvent));
        bind(mBundle->SelectionApplied3, ZTwoArgDelegate(this, &ZDataContentTable::OnSecondSelectionEvent));
        bind(mBundle->SelectionApplied4, ZTwoArgDelegate(this, &ZDataContentTable::OnThirdSelectionEvent));
        bind(mBundle->SelectionApplied5, ZTwoArgDelegate(this, &ZDataContentTable::OnFourthSelectionEvent));
        bind(mBundle->SelectionUpdated, ZTwoArgDelegate(this, &ZDataContentTable::OnSelectionUpdated));
        bind(mBundle->InputNumberFormatterChanged,
            ZTwoArgDelegate(this, &ZDataContentTable::OnInputNumberFormatterChanged));
        bind(mBundle->BundleDeleted, ZTwoArgDelegate(this, &ZDataContentTable::OnBundleDeleted));
    }
    // The control's events let go of this host by themselves when either side goes.
    if (subscribe) {
        ExperimentControls::IExperimentControl* control = Control();
        control->StateChanged.AddHandler(
            ZTwoArgDelegate(this, &ZDataContentTable::OnExperimentControlChanged));
        control->ActiveManualTargetsChanged.AddHandler(
            ZTwoArgDelegate(this, &ZDataContentTable::OnActiveManualTargetsChanged));
        control->PlaybackChanged.AddHandler(ZTwoArgDelegate(this, &ZDataContentTable::OnPlayback));
    }
}

void ZDataContentTable::OnBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs&)
{
    // Both sides are compared as pointers to the same base class, so the deletion of some other
    // bundle leaves the subscriptions in place.
    if (&bundle == static_cast<ZData::IDataBundle*>(mBundle))
        Subscribe(false);
}

bool ZDataContentTable::IsRefreshTimerRunning() const
{
    return mRefreshTimer->IsActive();
}

int ZDataContentTable::GetControlState() const
{
    return Control()->GetState();
}

// Writes to target only when it returns true, so callers must check the result before they use the
// token.
bool ZDataContentTable::FirstTarget(ZDataToken& target) const
{
    const QVector<ZDataToken> targets = Control()->GetActiveManualTargets();
    if (targets.isEmpty())
        return false;
    target = targets.first();
    return true;
}

// ---- rows ----

int ZDataContentTable::GetUsedRowCount() const
{
    // The bundle is asked for its value count only if some column has an input; a table without
    // bound columns uses 0 rows.
    bool bound = false;
    for (int column = 0; column < GetColumnCount() && !bound; ++column)
        bound = InputOf(column) >= 0;
    int used = bound ? mBundle->GetMaxNumberOfValues(true) : 0;
    ZDataToken target;
    if (HasActiveTargetColumn() && FirstTarget(target))
        used = std::min(std::max(used, target.GetRowIndex() + 1), GetRowCount());
    return used;
}

void ZDataContentTable::GrowRowsToData()
{
    const int used = GetUsedRowCount();
    const int rows = GetRowCount();
    if (!mGrowRows || rows >= used)
        return;
    // Rows are added in whole blocks, with integer division choosing the number. A shortage of one
    // block exactly adds two blocks, so at least one spare row remains after the data.
    AppendRows((used - rows) / RowBlock * RowBlock + RowBlock);
}

void ZDataContentTable::ResizeChangedRows(int firstRow, int lastRow)
{
    // Only rows whose text changed are measured again: a wrapped column would make a full pass
    // over every row per new value.
    if (!HasVariableRowHeights() || firstRow < 0)
        return;
    // A negative last row means "to the end". The upper bound keeps a report that goes beyond the
    // table from measuring rows that do not exist.
    const int last = std::min(lastRow < 0 ? GetRowCount() - 1 : lastRow, GetRowCount() - 1);
    for (int row = firstRow; row <= last; ++row)
        AutoSizeRow(row);
}

void ZDataContentTable::CollectTrackedColumns()
{
    // Built afresh each time, so a column that has stopped recording and receiving drops out.
    mTrackedColumns.clear();
    for (int column = 0; column < GetColumnCount(); ++column) {
        const int input = InputOf(column);
        if (input >= 0 && mBundle->IsInputTracking(input)
            && (mBundle->IsInputRecording(input) || mBundle->IsInputReceivingData(input)))
            mTrackedColumns.append(column);
    }
}

// Returns -1 only when no column is tracked. A tracked column without values still counts as row
// 0, which lets the view follow a run before its first value.
int ZDataContentTable::GetLastTrackedRow() const
{
    if (mTrackedColumns.isEmpty())
        return -1;
    int last = -1;
    ZDataToken target;
    const bool hasTarget = FirstTarget(target);
    for (int column : mTrackedColumns) {
        if (hasTarget && IsActiveTargetColumn(column))
            last = target.GetRowIndex();
        else
            last = std::max(last, std::max(0, mBundle->GetInputNumberOfValues(InputOf(column)) - 1));
    }
    return last;
}

int ZDataContentTable::NewestRowToFollow()
{
    const int last = GetLastTrackedRow();
    if (last == -1 || HasActiveTargetColumn())
        return last;
    // A high-water mark: if the last row goes from 40 to 38, 40 is still returned and the view
    // does not jump back. The row of a manual target is returned as it is above, because a target
    // may move up.
    mNewestFollowedRow = std::max(mNewestFollowedRow, last);
    return mNewestFollowedRow;
}

// ---- refresh ----

void ZDataContentTable::RefreshNow()
{
    Refresh();
}

// Runs on each change of control state. It settles what the running timer still owes, stops it,
// and then decides from the new state whether to start it again for a run, for the rows that trail
// a finished run, or not at all.
void ZDataContentTable::Refresh()
{
    const bool wasRunning = mRefreshTimer->IsActive();
    // Both earlier states must be read before they change: the timer is stopped below, and this
    // flag is cleared here and set again only if a new tail begins.
    const bool wasFollowingRunEnd = std::exchange(mFollowsRunEnd, false);
    const int state = GetControlState();
    int last = -1;
    if (wasRunning) {
        // The scroll range takes the rows that came since the last tick, or the scroll stops short.
        GrowRowsToData();
        UpdateScrollBar();
        last = NewestRowToFollow();
        if (mFollowNewestRow && last != -1)
            EnsureCellVisible(last, 0);
        mRefreshTimer->Stop();
    }
    ExperimentControls::IExperimentSettings* settings = Control()->GetInUseSettings();
    if (mBundle && mBundle->TakesManualEntry() && state == 2 && settings
        && settings->GetRecordingMode() == ManualRecordingMode) {
        // From here on the target cell decides what is shown. The branch below undoes this once
        // the conditions no longer hold, and hands the view back to the newest row.
        FollowManualEntryTarget();
    } else if (mFollowManualTarget) {
        mFollowManualTarget = false;
        mFollowNewestRow = true;
        update();
    }
    if (mBundle && mBundle->FollowsRunningExperiment() && state >= 1 && state <= 4) {
        // The mark is reset only when a new run begins, including one that begins during the tail
        // of the last. Otherwise a shorter run would be held at the old run's last row. A state
        // change within a run keeps it.
        if (!wasRunning || wasFollowingRunEnd)
            mNewestFollowedRow = -1;
        mRefreshTimer->Start();
        mFollowNewestRow = true;
        CollectTrackedColumns();
        if (!mTrackedColumns.isEmpty())
            EnsureCellVisible(0, 0);
    } else if (wasRunning && !wasFollowingRunEnd && state == 0 && mFollowNewestRow && last != -1) {
        // The run's rows that come after its Stop are followed on the ticks until they stop coming.
        mFollowsRunEnd = true;
        // The row reached at the stop is the baseline against which the ticks judge whether rows
        // are still coming.
        mRunEndRow = last;
        mQuietTicks = 0;
        mRefreshTimer->Start();
    }
    // Decimal alignment is brought up to date once the run is over. If rows still trail in,
    // OnRefreshTick repeats this after they settle.
    if (wasRunning && state == 0)
        for (int column = 0; column < GetColumnCount(); ++column)
            if (GetColumnFormat(column).decimalAlignment)
                UpdateDecimalAlignment(column);
    UpdateScrollBar();
}

// Does the regular work of a run, and in the tail after it also decides when to stop the timer.
// The growth and the scroll bar come first so that the newest row can be reached.
void ZDataContentTable::OnRefreshTick(ZTimer&, ZTimerElapsedEventArgs&)
{
    // Rows grow here too: an input may append without the bundle reporting every row.
    GrowRowsToData();
    UpdateScrollBar();
    const int last = NewestRowToFollow();
    if (mFollowNewestRow && last != -1)
        EnsureCellVisible(last, 0);
    update();
    if (!mFollowsRunEnd)
        return;
    // A new row resets the count. From a baseline of 50, ticks that find 50, 51 and 51 give counts
    // of 1, 0 and 1.
    mQuietTicks = last == mRunEndRow ? mQuietTicks + 1 : 0;
    mRunEndRow = last;
    // The tail ends after RunEndQuietTicks unchanged ticks, or at once when the user has stopped
    // following the newest row.
    if (mFollowNewestRow && mQuietTicks < RunEndQuietTicks)
        return;
    mFollowsRunEnd = false;
    mRefreshTimer->Stop();
    for (int column = 0; column < GetColumnCount(); ++column)
        if (GetColumnFormat(column).decimalAlignment)
            UpdateDecimalAlignment(column);
}

void ZDataContentTable::OnBundleDataChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
{
    // Growth comes before measuring, because ResizeChangedRows limits itself to existing rows and
    // would pass over new ones.
    GrowRowsToData();
    ResizeChangedRows(args.mFirstRow, args.mLastRow);
    if (mRefreshTimer->IsActive()) {
        // The tick scrolls and repaints; after the Stop the run's columns stay the ones followed.
        if (!mFollowsRunEnd)
            CollectTrackedColumns();
        return;
    }
    UpdateScrollBar();
    update();
}

void ZDataContentTable::StopFollowingNewestRow()
{
    mFollowNewestRow = false;
}

void ZDataContentTable::DisableRowGrowth()
{
    mGrowRows = false;
}

void ZDataContentTable::OnExperimentControlChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs&)
{
    Refresh();
}

void ZDataContentTable::OnPlayback(
    ExperimentControls::IExperimentControl&, ExperimentControls::PlaybackEventArgs& args)
{
    // A playback event overwrites the follow flag in both directions, so it can also resume
    // following after a selection change had ended it.
    if (mBundle && mBundle->FollowsRunningExperiment())
        mFollowNewestRow = args.mState == 0 || args.mState == 2;
}

// ---- selections of the bundle ----

void ZDataContentTable::OnFirstSelectionEvent(ZData::IDataBundle&, ZData::ZSelectionEventArgs&)
{
    // Following has to end here, or the next tick would scroll away from the selection to the
    // newest row.
    mFollowNewestRow = false;
    update();
}

void ZDataContentTable::OnSecondSelectionEvent(ZData::IDataBundle&, ZData::ZSelectionEventArgs&)
{
    mFollowNewestRow = false;
    update();
}

void ZDataContentTable::OnThirdSelectionEvent(ZData::IDataBundle&, ZData::ZSelectionEventArgs&)
{
    update();
}

void ZDataContentTable::OnFourthSelectionEvent(ZData::IDataBundle&, ZData::ZSelectionEventArgs&)
{
    update();
}

void ZDataContentTable::OnSelectionUpdated(ZData::IDataBundle&, ZData::ZSelectionUpdatedEventArgs& args)
{
    // In data-selection mode ApplyDataSelection itself updates the bundle's selections, and
    // scrolling in answer would move the table under the user's own gesture.
    if (!mDataSelectionMode) {
        uint32_t begin = 0;
        uint32_t end = 0;
        args.mSelection.GetIndexRange(begin, end);
        const int first = int(begin);
        const int last = int(end);
        // The largest uint32_t value marks an end without an index; with either end unset there is
        // nothing to scroll to.
        if (begin != uint32_t(-1) && end != uint32_t(-1)) {
            const unsigned f = unsigned(GetFirstVisibleRow(false));
            const unsigned l = unsigned(GetLastVisibleRow(false));
            const unsigned visible = l - f + 1;
            const unsigned a = unsigned(first);
            if (a < f)
                EnsureCellVisible(first, 0);
            else if (a > l || (f < a && a < l))
                EnsureCellVisible(int(std::min(unsigned(last), a + visible)), 0);
        }
    }
    update();
}

// ---- manual entry ----

bool ZDataContentTable::IsActiveTargetCell(int row, int column) const
{
    ZDataToken target;
    const int input = InputOf(column);
    return mFollowManualTarget && input >= 0 && FirstTarget(target) && row == target.GetRowIndex()
        && mBundle->IsInputOfManualTarget(input, target);
}

bool ZDataContentTable::IsActiveTargetColumn(int column) const
{
    // Stricter than the test for a single cell: the bundle must also follow the running
    // experiment.
    ZDataToken target;
    const int input = InputOf(column);
    return mFollowManualTarget && input >= 0 && FirstTarget(target) && mBundle->FollowsRunningExperiment()
        && mBundle->IsInputOfManualTarget(input, target);
}

bool ZDataContentTable::HasActiveTargetColumn() const
{
    for (int column = 0; column < GetColumnCount(); ++column)
        if (IsActiveTargetColumn(column))
            return true;
    return false;
}

bool ZDataContentTable::IsLiveValueColumn(int column) const
{
    const int input = InputOf(column);
    return input >= 0 && mBundle->FollowsRunningExperiment() && GetControlState() == 1
        && mBundle->IsLiveValueInput(input);
}

void ZDataContentTable::FollowManualEntryTarget()
{
    // Must be set first, since IsActiveTargetColumn answers false while the flag is off and the
    // block below would be skipped.
    mFollowManualTarget = true;
    ZDataToken target;
    if (HasActiveTargetColumn() && FirstTarget(target)) {
        GrowRowsToData();
        // The target dictates the row while the user's column is kept. Without a current cell the
        // column is negative, and 0 is used instead.
        SelectCell(target.GetRowIndex(), std::max(0, GetCurrentCell().column), false);
        UpdateScrollBar();
        EnsureCellVisible(target.GetRowIndex(), std::max(0, GetCurrentCell().column));
    }
    update();
}

void ZDataContentTable::OnActiveManualTargetsChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZActiveManualTargetsEventArgs& args)
{
    // With no target left there is no row to show, and first() must not be called on an empty
    // list; the repaint removes the old target cell.
    if (args.NewTargets.isEmpty()) {
        update();
        return;
    }
    const int row = args.NewTargets.first().GetRowIndex();
    const int column = std::max(0, GetCurrentCell().column);
    if (HasActiveTargetColumn()) {
        GrowRowsToData();
        UpdateScrollBar();
        EnsureCellVisible(row, column);
        mFollowNewestRow = true;
    }
    // Selecting only when the row differs keeps this from reselecting a cell that the user has
    // just chosen as the target.
    if (IsActiveTargetColumn(column) && row != GetCurrentCell().row)
        SelectCell(row, column, false);
    update();
}

void ZDataContentTable::OnSelectionChanged()
{
    ZMergeableTableSection::OnSelectionChanged();
    // The user has chosen a place to look at, so the ticks must no longer scroll away from it. The
    // End key turns following on again.
    mFollowNewestRow = false;
    if (mDataSelectionMode)
        ApplyDataSelection();
    const Cell current = GetCurrentCell();
    ZDataToken target;
    if (current.IsValid() && FirstTarget(target)
        && (IsActiveTargetColumn(current.column)
            || (IsRowFullySelected(current.row) && HasActiveTargetColumn()))
        && target.GetRowIndex() != current.row) {
        // A click in a target column, or a fully selected row, moves the target to that row. The
        // token is a local copy, so nothing changes until it is handed to the control. The row
        // comparison above ends the exchange with OnActiveManualTargetsChanged: once both agree on
        // the row, neither acts again.
        target.SetRowIndex(current.row);
        Control()->SetActiveManualTargets({ target });
    }
}

void ZDataContentTable::keyPressEvent(QKeyEvent* event)
{
    // Alt+P switches manual following on and off, and Enter keeps a sample while it is on. Both
    // keys are accepted here, so the base class does not also move or edit the current cell.
    if (event->key() == Qt::Key_P && (event->modifiers() & Qt::AltModifier)) {
        if (!mFollowManualTarget) {
            FollowManualEntryTarget();
        } else {
            mFollowManualTarget = false;
            mFollowNewestRow = true;
            update();
        }
        event->accept();
        return;
    }
    if (mFollowManualTarget && IsEnterKey(*event)) {
        Control()->KeepManualSample();
        event->accept();
        return;
    }
    ZMergeableTableSection::keyPressEvent(event);
    // Must come after the base class has handled End, because a selection change made there clears
    // the flag in OnSelectionChanged.
    if (event->key() == Qt::Key_End && !mFollowManualTarget)
        mFollowNewestRow = true;
}

// ---- painting ----

void ZDataContentTable::PaintCell(
    QPainter* painter, int row, int column, const QRectF& textRect, const CellFormat& format)
{
    // Columns without an input hold ordinary cells, which the base class draws. For the others the
    // order matters: the manual target cell comes first, then a live-value column, and only then
    // the stored value.
    if (InputOf(column) < 0) {
        ZMergeableTableSection::PaintCell(painter, row, column, textRect, format);
        return;
    }
    const QRectF cellRect = ComputeCellRect(row, column);
    if (IsActiveTargetCell(row, column)) {
        PaintTargetCell(painter, row, column, cellRect);
        return;
    }
    if (IsLiveValueColumn(column)) {
        // A live column shows one value, in its first visible row. The other cells stay blank
        // instead of showing stored values.
        if (row == GetFirstVisibleRow(true))
            PaintLiveValue(painter, row, column, cellRect);
        return;
    }
    const ZTextValue value = GetCellValue(row, column);
    if (value.IsEmptyRecord() && value.GetText().isEmpty())
        return;
    const uint32_t flags = value.GetAttribute();
    // The first matching flag wins and the rest are ignored. A value both highlighted and excluded
    // gets the yellow background without the strike-out, and a hidden value is left out only if
    // none of the earlier flags is set.
    if (flags & FlagItalic) {
        QFont font = painter->font();
        font.setItalic(true);
        painter->setFont(font);
        painter->setPen(QColor(Qt::darkGray));
    } else if (flags & FlagHighlighted) {
        painter->setBackgroundMode(Qt::OpaqueMode);
        painter->setBackground(QBrush(QColor(Qt::yellow)));
    } else if (flags & FlagExcluded) {
        QFont font = painter->font();
        font.setStrikeOut(true);
        painter->setFont(font);
        painter->setPen(QColor(Qt::darkGray));
    } else if (flags & FlagHidden) {
        return;
    }
    ZMergeableTableSection::PaintCell(painter, row, column, textRect, format);
    // The next cell starts plain.
    painter->setFont(GetFont());
    painter->setBackgroundMode(Qt::TransparentMode);
}

void ZDataContentTable::PaintEditCellFrame(QPainter* painter)
{
    // The edit frame is left out in data-selection mode, where the cells mark data instead of
    // being edited.
    if (!mDataSelectionMode)
        ZMergeableTableSection::PaintEditCellFrame(painter);
}

void ZDataContentTable::PaintTargetCell(QPainter* painter, int row, int column, const QRectF& cellRect)
{
    const int input = InputOf(column);
    painter->save();
    // The clip is wider than the frame so that the dashed line is not cut off. A cell of 80 by 20
    // gets a frame of 86 by 26 inside a clip of 90 by 30. The save above and the restore at the
    // end keep the clip, pen and brush from reaching the next cell.
    painter->setClipRect(cellRect.adjusted(-5, -5, 5, 5));
    const QRectF frame = cellRect.adjusted(-3, -3, 3, 3);
    ZTextValue live;
    mBundle->GetInputLiveValue(input, live);
    const ZTextValue stored = GetCellValue(row, column);
    QColor colour;
    const bool coloured = GetColumnColor(GetColumnInfo(column), colour);
    // A cell that already has a visible value shows both texts, the stored one and the live one in
    // the corner. An empty or hidden one shows the live value alone in the centre.
    if (!stored.GetText().isEmpty() && !(stored.GetAttribute() & FlagHidden)) {
        painter->drawText(frame.adjusted(1, 1, 0, 0), LiveStoredTextAlign, stored.GetText());
        // The column colour is set after the stored text is drawn, so only the live value takes
        // it.
        if (coloured)
            painter->setPen(colour);
        painter->drawText(frame, LiveValueCornerAlign, live.GetText());
    } else {
        if (coloured)
            painter->setPen(colour);
        painter->drawText(frame, LiveValueCentreAlign, live.GetText());
    }
    QPen pen(QColor(Qt::darkGray), 1, Qt::DashLine);
    // A cosmetic pen stays one pixel wide however the view is scaled.
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame);
    painter->restore();
}

void ZDataContentTable::PaintLiveValue(QPainter* painter, int, int column, const QRectF& cellRect)
{
    ZTextValue live;
    mBundle->GetInputLiveValue(InputOf(column), live);
    if (live.GetText().isEmpty() || !(live.GetAttribute() & FlagHidden))
        return;
    painter->save();
    QColor colour;
    if (GetColumnColor(GetColumnInfo(column), colour))
        painter->setPen(colour);
    painter->drawText(cellRect, LiveValueCentreAlign, live.GetText());
    painter->restore();
}
