/*
 * Moves the tool by drag, by arrow key and by undo command, and snaps it to data points. A press
 * records the state to return to, and a move sets the pending counters and asks the bundles for
 * nearest points and values. The answers come back through OnNearestPoint, and once both counters
 * have run down ResolveSnapping places the handle, shows the collected values and asks for fresh
 * ones. Ending a drag or pressing an arrow key pushes a command on the undo stack. The readouts
 * are the shared state: each holds the current row, the snap flag and the marker position of one
 * series.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSpanMultiplePlotAreaTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ReleaseMouseUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/StepDownUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/StepUpUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZMouseReleaseEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

#include <cfloat>
#include <cmath>
#include <limits>

// Dragging the handle or the line, snapping to the nearest data points and stepping between them.

namespace {

// -1 when a is below b by at least the tolerance, 1 when above or when either is not a number, else 0.
int CompareAt(double a, double b, double tolerance)
{
    // Without this test NaN would fail both comparisons below and count as equal. StepCandidates
    // relies on the 1 when the current row cannot be read.
    if (std::isnan(a) || std::isnan(b))
        return 1;
    if (b - a >= tolerance)
        return -1;
    if (a - b >= tolerance)
        return 1;
    return 0;
}

} // namespace

// Dragging

void ZSpanMultiplePlotAreaTool::RecordPressState()
{
    // EndDrag hands both values to the undo command, so they must be taken before the handle
    // moves.
    mPressSnapStates = CurrentSnapStates();
    mPressCentre = GetHandleCentre();
}

void ZSpanMultiplePlotAreaTool::OnHandlePressed(QPointF&)
{
    ClearFloatingButtons();
    // ResolveSnapping reads this flag, and a late answer from the previous drag would otherwise be
    // handled as a release in the middle of the new one.
    mDragReleased = false;
    RecordPressState();
    mActive = true;
    update();
}

void ZSpanMultiplePlotAreaTool::OnHandleDragged(unsigned int reason, QPointF)
{
    // Each move starts unsnapped; only ResolveSnapping or an answer that leads to it may set the
    // flag again.
    mSnapped = false;
    mDragging = true;
    const double cx = GetHandleCentre().x();
    // A move made by undo or redo is only announced: it is neither clamped nor searched for new
    // snap points.
    if (reason & ZSmartToolBox::UndoRedoDrag) {
        NotifyPositionChanged();
    } else if (cx <= mDataRegion.left() || cx >= mDataRegion.right()) {
        // At or past a border the handle is put on that border and no bundle is asked for
        // anything.
        MoveHandleCentreX(cx <= mDataRegion.left() ? mDataRegion.left() : mDataRegion.right());
    } else {
        const double pixel = cx - mDataRegion.left();
        CheckSnapSpacing();
        // The counters are filled before the first request because a bundle may answer at once.
        // With mPendingValues still at its full count, such an early answer is stored but cannot
        // start ResolveSnapping before the other series have been asked.
        mPendingNearest = int(mReadouts.size());
        mPendingValues = int(mReadouts.size());
        if (mSnapActive) {
            for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
                if (!HasDataAt(readout->bundle, pixel)) {
                    readout->visible = false;
                    // No search is started for this series, so it must not be waited for.
                    --mPendingNearest;
                } else {
                    readout->visible = true;
                    // pointPos includes the offset of the data area, while the search works in
                    // pixels inside that area, hence the subtraction.
                    RequestNearestAround(*readout, readout->pointPos - DataAreaRect(*readout).topLeft());
                }
            }
        }
        mPendingValues = int(mReadouts.size());
        bool anyVisible = false;
        for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
            readout->visible = HasDataAt(readout->bundle, pixel);
            anyVisible = anyVisible || readout->visible;
            RequestValuesAt(*readout, XValueOf(*readout, pixel));
        }
        // With no series under the line, the label falls back to the plain axis value at this
        // pixel.
        if (!anyVisible)
            ShowXValue(HorizontalValueAt(pixel));
    }
    UpdateLine();
    UpdateStepAvailability();
}

// The widget passed in is not used; the annotation is asked for the focus. The handle is updated
// before the event is raised, so listeners find it in its new state.
void ZSpanMultiplePlotAreaTool::OnHandleFocusChanged(QGraphicsWidget*)
{
    const bool focus = GetAnnotation()->HasFocus();
    GetHandle()->SetFocused(focus);
    ToolFocusChangedEventArgs arguments(this, focus, GetDataToken());
    ToolFocusChanged.Raise(arguments);
}

void ZSpanMultiplePlotAreaTool::OnHandleMouseReleased(bool& handled, ZMouseReleaseEventArgs& args)
{
    OnBoxMouseReleased(handled, args);
}

void ZSpanMultiplePlotAreaTool::EndDrag()
{
    // Set before the push, since the command already runs inside it and answers arriving meanwhile
    // must count as belonging to a release. mDragging stays true until the push is over.
    mDragReleased = true;
    // The push runs the command's first redo; a command refused by the stack is gone afterwards.
    auto* command = new ReleaseMouseUndoCommand(this, mPressSnapStates, mPressCentre);
    command->setText(GetReleaseMouseText());
    ZUndoStack::Instance()->Push(command);
    mDragging = false;
}

void ZSpanMultiplePlotAreaTool::OnBoxMouseReleased(bool& handled, ZMouseReleaseEventArgs& args)
{
    // Equal points mean a click, which shows the buttons, leaves handled untouched and adds
    // nothing to the undo stack.
    if (args.mPressPoint == args.mReleasePoint) {
        ShowFloatingButtons();
    } else {
        handled = true;
        EndDrag();
        if (mSnapToData)
            ShowFloatingButtons();
    }
    UpdateStepAvailability();
}

// The snapshot is keyed by bundle and not by position in the list, so it can still be applied
// after readouts have come, gone or changed places.
ZSpanMultiplePlotAreaTool::BundleStates ZSpanMultiplePlotAreaTool::CurrentSnapStates() const
{
    BundleStates states;
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts)
        states.insert(readout->bundle, readout->snapped);
    return states;
}

// Counterpart of RestoreRows; a row may be negative if the last search found nothing.
ZSpanMultiplePlotAreaTool::BundleRows ZSpanMultiplePlotAreaTool::CurrentRows() const
{
    BundleRows rows;
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts)
        rows.insert(readout->bundle, readout->currentIndex);
    return rows;
}

// Sets only the row numbers: the handle and the markers do not move. A readout whose bundle is not
// in the map keeps its row.
void ZSpanMultiplePlotAreaTool::RestoreRows(const BundleRows& rows)
{
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        if (rows.contains(readout->bundle))
            readout->currentIndex = rows.value(readout->bundle);
    }
}

// Puts the handle at a recorded centre with recorded snap flags, without searching for nearest
// points. The handle goes first, because the pixel that the values are requested for is read back
// from it.
void ZSpanMultiplePlotAreaTool::ApplyPosition(const BundleStates& states, const QPointF& centre)
{
    ZSmartToolBox* handle = GetHandle();
    const QSizeF size = handle->size();
    // setPos takes the top left corner: centre (200, 50) with a size of 60 by 20 gives (170, 40).
    handle->setPos(centre.x() - size.width() / 2, centre.y() - size.height() / 2);
    handle->update();
    GetAnnotation()->GetLine()->update();
    GetAnnotation()->MoveBy(0, QPointF());
    GetAnnotation()->RecordBoxPlacement();
    const double pixel = GetHandleCentre().x() - mDataRegion.left();
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        // A series that the snapshot does not know keeps its flag and is not asked for a value.
        if (!states.contains(readout->bundle))
            continue;
        readout->snapped = states.value(readout->bundle);
        // The kind is set before the request, so that an answer given at once already finds it.
        readout->requestKind = BundleReadout::ShowValue;
        RequestValuesAt(*readout, XValueOf(*readout, pixel));
    }
    // Cleared only after the loop, which would find no entries if states referred to this same
    // member.
    mPressSnapStates.clear();
    handle->SetLabelText(mNumberFormatter.FormatValue(HorizontalValueAt(pixel)), 5, 0, mFont, Qt::black);
    // The text may widen the handle; it stays centred where it was asked to stand.
    const QSizeF labelled = handle->size();
    // If the label grows from 60 to 80 pixels around a centre of 200, the left edge goes from 170
    // to 160.
    handle->setPos(centre.x() - labelled.width() / 2, centre.y() - labelled.height() / 2);
    UpdateLine();
}

// Snapping

void ZSpanMultiplePlotAreaTool::RequestNearestAround(BundleReadout& readout, const QPointF& point)
{
    // The point is in pixels of the data area. It is kept because ResolveSnapping measures the
    // distance to the found point from here.
    readout.searchPoint = point;
    readout.snapped = false;
    // Attached before the search starts, or an answer given at once would be lost. OnNearestPoint
    // detaches it again, so a handler serves one search.
    readout.bundle->NearestPointFound.AddHandler(
        ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnNearestPoint));
    ZLinearAxis* horizontal = readout.renderer ? readout.renderer->GetIndependentAxis() : nullptr;
    ZLinearAxis* vertical = readout.renderer ? readout.renderer->GetDependentAxis() : nullptr;
    if (!horizontal || !vertical)
        return;
    const double across = horizontal->GetPixelsPerUnit();
    // The ratio of the two axis scales: 50 pixels per unit vertically and 10 horizontally give 5.
    // A horizontal scale of zero yields 1 in place of a division by zero.
    const double ratio = across != 0.0 ? vertical->GetPixelsPerUnit() / across : 1.0;
    readout.bundle->FindNearestPoint(
        horizontal->PixelToValue(point.x()), vertical->PixelToValue(point.y()), 1, ratio, false);
}

// Detaches the handlers so that answers still on their way no longer reach this tool.
// mPendingValues is left alone, because value requests are counted separately.
void ZSpanMultiplePlotAreaTool::DropPendingNearest()
{
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        if (readout->bundle)
            readout->bundle->NearestPointFound.RemoveHandler(
                ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnNearestPoint));
    }
    mPendingNearest = 0;
}

// Searches around the points where the markers stand now, not around the mouse. Hidden series are
// taken off the count as the loop meets them.
void ZSpanMultiplePlotAreaTool::RequestNearestPoints()
{
    mSnapped = false;
    mPendingNearest = int(mReadouts.size());
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        if (!readout->visible)
            --mPendingNearest;
        else
            RequestNearestAround(*readout, readout->pointPos - DataAreaRect(*readout).topLeft());
    }
}

void ZSpanMultiplePlotAreaTool::OnNearestPoint(
    ZData::IDataBundle& bundle, ZData::ZFindNearestPointEventArgs& result)
{
    // The cast gives null for a bundle of another kind. An answer that matches no readout changes
    // neither the counter nor the stored results.
    BundleReadout* readout = FindReadout(dynamic_cast<ZData::IDataBundle2D*>(&bundle));
    if (!readout)
        return;
    --mPendingNearest;
    bundle.NearestPointFound.RemoveHandler(ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnNearestPoint));
    readout->nearest = result;
    // The row becomes the starting point for the next step and for the spacing check. It can be
    // negative, which both of them test for.
    readout->currentIndex = result.mRow;
    // Whichever kind of answer comes last must find the other counter run down. The test is <= 0
    // so that a surplus answer cannot block the snapping.
    if (mPendingNearest <= 0 && mPendingValues <= 0)
        ResolveSnapping();
}

// Turns snapping off while the points stand too close together for it to be useful. Just one
// series that is too dense turns it off for all. If mSnapToData is off, mSnapActive keeps its
// value.
void ZSpanMultiplePlotAreaTool::CheckSnapSpacing()
{
    if (!mSnapToData)
        return;
    mSnapActive = true;
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        ZDataValue x0;
        ZDataValue y0;
        ZDataValue x1;
        ZDataValue y1;
        const int row = readout->currentIndex;
        // A series without a current row, or whose row or next row cannot be read, has no say in
        // the decision.
        if (row < 0 || readout->bundle->GetRawDataAtIndex2D(row, x0, y0) != 0
            || readout->bundle->GetRawDataAtIndex2D(row + 1, x1, y1) != 0)
            continue;
        const double apart = std::fabs(XPixelOf(*readout, x1.GetValue()) - XPixelOf(*readout, x0.GetValue()));
        // With mSnapDistance at 5 the limit is 7: points 7.9 pixels apart are cut to 7 and end the
        // snapping, points 8 apart keep it.
        if (std::isfinite(apart) && int(apart) <= mSnapDistance + 2) {
            mSnapActive = false;
            return;
        }
    }
}

void ZSpanMultiplePlotAreaTool::SnapHandleTo(BundleReadout& readout)
{
    // The region is refreshed first because its left edge is added to the pixel: left 40 and u =
    // 120 put the centre at 160.
    UpdateDataRegion();
    const double u = XPixelOf(readout, readout.nearest.mX.GetValue());
    MoveHandleCentreX(readout.annotation ? mDataRegion.left() + u : 0.0);
    UpdateLine();
}

// Works in a fixed order: decide for each series whether it snaps, show the values collected
// meanwhile, then request values at the final line position. A release lets it snap even when
// mSnapActive is off.
void ZSpanMultiplePlotAreaTool::ResolveSnapping()
{
    if (mSnapActive || mDragReleased) {
        for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
            if (!readout->visible || !readout->renderer || !readout->renderer->GetDependentAxis())
                continue;
            const double u = XPixelOf(*readout, readout->nearest.mX.GetValue());
            const double w
                = readout->renderer->GetDependentAxis()->ValueToPixel(readout->nearest.mY.GetValue());
            // The distance is measured on screen in both directions: from (100, 50) to a point at
            // (103, 54) it is 5, which snaps if mSnapDistance is 6 but not if it is 5.
            const double distance = std::hypot(readout->searchPoint.x() - u, readout->searchPoint.y() - w);
            const bool found = readout->nearest.mRow >= 0 && std::isfinite(distance);
            // A search without a usable result gets the largest int, so it can never be within
            // reach.
            const int d = found ? int(distance) : std::numeric_limits<int>::max();
            // Only the horizontal distance counts here. A zero coordinate in lastSnapPos means
            // that no position is remembered, which is what the reset to QPointF() further down
            // relies on.
            const bool near = readout->lastSnapPos.x() != 0 && readout->lastSnapPos.y() != 0
                && std::fabs(readout->searchPoint.x() - readout->lastSnapPos.x()) < 10;
            if (!near)
                readout->snapped = false;
            if (d < mSnapDistance) {
                mSnapped = true;
                const QRectF area = DataAreaRect(*readout);
                readout->pointPos = QPointF(u + area.left(), w + area.top());
                readout->markerPos = readout->pointPos;
                readout->snapped = true;
                // Runs for each series within reach, so if several snap, the last one in readout
                // order decides where the handle stands.
                SnapHandleTo(*readout);
                readout->lastSnapPos = readout->searchPoint;
                ShowXValue(readout->nearest.mX.GetValue());
            } else if (!(mSnapped && near)) {
                // The next call measures its 10 pixel window from this position. The branch is
                // passed over when a series has already snapped in this pass and this one is still
                // near its old position.
                readout->snapped = false;
                readout->lastSnapPos = readout->searchPoint;
            }
        }
        // Visible series ahead of the first snapped one forget their last position. If none has
        // snapped, all visible ones forget it and the tool as a whole counts as unsnapped.
        bool stopped = false;
        for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
            if (!readout->visible)
                continue;
            if (readout->snapped) {
                stopped = true;
                break;
            }
            readout->lastSnapPos = QPointF();
        }
        if (!stopped)
            mSnapped = false;
    }
    const bool snapping = mSnapActive || mDragReleased;
    // In readout order, so that the last one shown does not depend on where the bundles live.
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        const auto found = mPendingResults.constFind(readout->bundle);
        if (found == mPendingResults.constEnd())
            continue;
        // Taken as a copy, so the loop does not depend on the map entry staying in place while the
        // values are shown.
        const ZData::ZInterpolatedValuesResultArgs result = found.value();
        for (const ZDataValue& value : result.mValues)
            ShowDragValueAt(readout->bundle, result.mKey.GetValue(), value.GetValue());
    }
    // The fresh values at the (snapped) line are asked for after the collected ones are shown, so
    // that an answer given at once is not overwritten by an older one.
    if (snapping) {
        // Counted in full before the loop, since an answer may come during the first request.
        mPendingValues = int(mReadouts.size());
        const double pixel = GetHandleCentre().x() - mDataRegion.left();
        for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
            readout->requestKind = BundleReadout::ShowValue;
            RequestValuesAt(*readout, XValueOf(*readout, pixel));
        }
    }
    update();
    updateGeometry();
    if (mDragReleased) {
        // One release is good for one pass; if the flag stayed set, later passes would snap and
        // show the buttons as well.
        mDragReleased = false;
        ShowFloatingButtons();
    }
    UpdateStepAvailability();
}

// Asks the renderer first and reads rows only if that gives no finite bounds. The outputs may be
// used only when the result is true, as they can otherwise be NaN or only half filled.
bool ZSpanMultiplePlotAreaTool::XRangeOf(const BundleReadout& readout, double& minimum, double& maximum) const
{
    // Starting from NaN makes a missing renderer, or one that leaves the points untouched, fail
    // the finite test and reach the fallback.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QPointF low(nan, nan);
    QPointF high(nan, nan);
    if (readout.renderer)
        readout.renderer->GetDataExtents(low, high);
    minimum = low.x();
    maximum = high.x();
    if (std::isfinite(minimum) && std::isfinite(maximum))
        return true;
    // Bounds the bundle cannot tell (a recorded run has no live range): the first and the last row.
    ZDataValue x;
    ZDataValue y;
    const int rows = readout.bundle->GetNumberOfRows();
    if (rows <= 0 || readout.bundle->GetRawDataAtIndex2D(0, x, y) != 0)
        return false;
    // The fallback does not sort: a run recorded with falling x gives a minimum above the maximum.
    // HasDataAt copes with that by ordering the two pixels itself.
    minimum = x.GetRealValue();
    if (readout.bundle->GetRawDataAtIndex2D(rows - 1, x, y) != 0)
        return false;
    maximum = x.GetRealValue();
    return std::isfinite(minimum) && std::isfinite(maximum);
}

bool ZSpanMultiplePlotAreaTool::HasDataAt(const ZData::IDataBundle2D* bundle, double pixel) const
{
    const BundleReadout* readout = FindReadout(bundle);
    double minimum = 0;
    double maximum = 0;
    if (!readout || !readout->renderer || !XRangeOf(*readout, minimum, maximum))
        return false;
    const double first = XPixelOf(*readout, minimum);
    const double last = XPixelOf(*readout, maximum);
    if (!std::isfinite(first) || !std::isfinite(last))
        return false;
    // The ends are excluded: a series drawn from pixel 40 to 300 has data at 41 but not at 40. A
    // series whose ends fall on the same pixel never has any.
    return pixel > std::min(first, last) && pixel < std::max(first, last);
}

// Stepping

std::vector<ZSpanMultiplePlotAreaTool::StepCandidate> ZSpanMultiplePlotAreaTool::StepCandidates(
    bool down) const
{
    // Finds, for each series, the next row on the wanted side of the line, and leaves out series
    // that have none. Nothing is changed, so PushStep can use it as a test beforehand.
    std::vector<StepCandidate> candidates;
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        ZData::IDataBundle2D* bundle = readout->bundle;
        const int count = bundle->GetNumberOfRows();
        ZDataValue x;
        ZDataValue y;
        const int current = readout->currentIndex;
        // The index is checked before the read, so the bundle is not asked for a row outside its
        // range.
        const bool read = current >= 0 && current < count && bundle->GetRawDataAtIndex2D(current, x, y) == 0;
        const double px
            = read ? XPixelOf(*readout, x.GetRealValue()) : std::numeric_limits<double>::quiet_NaN();
        const int c = CompareAt(px, GetHandleCentre().x() - mDataRegion.left(), 1e-9);
        // Take rows at pixels 10, 20 and 30 with row 1 current. If the line is at 23, down goes to
        // row 1 itself and up to row 2; if it is exactly at 20, down goes to row 0 and up to row
        // 2. With row 2 current and the line at 23, up goes to row 2.
        const int row = down ? (c == -1 ? current : current - 1) : (c <= 0 ? current + 1 : current);
        StepCandidate candidate { readout.get(), row, ZDataValue(), ZDataValue() };
        // A row outside the series, or one that cannot be read, is no place to go.
        if (row < 0 || row >= count || bundle->GetRawDataAtIndex2D(row, candidate.x, candidate.y) != 0
            || !std::isfinite(candidate.x.GetRealValue()))
            continue;
        candidates.push_back(candidate);
    }
    return candidates;
}

// Moves the line to the closest candidate among all series: the largest pixel when going down, the
// smallest when going up. Returns false, with nothing changed, if no series has a row to go to.
bool ZSpanMultiplePlotAreaTool::Step(bool down)
{
    const std::vector<StepCandidate> candidates = StepCandidates(down);
    if (candidates.empty())
        return false;
    double best = down ? DBL_MIN : DBL_MAX;
    for (const StepCandidate& candidate : candidates) {
        BundleReadout& readout = *candidate.readout;
        const double px = XPixelOf(readout, candidate.x.GetRealValue());
        const double py = readout.renderer && readout.renderer->GetDependentAxis()
            ? readout.renderer->GetDependentAxis()->ValueToPixel(candidate.y.GetRealValue())
            : 0.0;
        const int c = CompareAt(px, best, DBL_EPSILON);
        // Going down, a candidate at 80 that follows one at 95 is passed over. Equal pixels are
        // not, so series that share an x value are all marked as snapped.
        if (down ? c == -1 : c == 1)
            continue;
        best = px;
        MoveHandleCentreX(readout.annotation ? mDataRegion.left() + px : 0.0);
        ShowXValue(HorizontalValueAt(GetHandleCentre().x() - mDataRegion.left()));
        // The step writes the same fields that a search and ResolveSnapping would fill, so the
        // marker and the next step start from the new row.
        readout.nearest.mRow = candidate.row;
        readout.nearest.mX = candidate.x;
        readout.nearest.mY = candidate.y;
        const QRectF area = DataAreaRect(readout);
        readout.pointPos = QPointF(px + area.left(), py + area.top());
        readout.markerPos = readout.pointPos;
        readout.currentIndex = candidate.row;
        readout.snapped = true;
    }
    // Values are requested only now, when the handle has its final place, so that all series are
    // read at the same line position.
    const double pixel = GetHandleCentre().x() - mDataRegion.left();
    for (const StepCandidate& candidate : candidates) {
        candidate.readout->requestKind = BundleReadout::ShowStepValue;
        RequestValuesAt(*candidate.readout, XValueOf(*candidate.readout, pixel));
    }
    UpdateLine();
    return true;
}

// Moves at once and bypasses the undo stack, unlike RequestStepDown. The argument is ignored.
bool ZSpanMultiplePlotAreaTool::StepDown(int)
{
    return Step(true);
}

bool ZSpanMultiplePlotAreaTool::StepUp(int)
{
    return Step(false);
}

bool ZSpanMultiplePlotAreaTool::PushStep(bool down, bool large)
{
    // Pushing a step that goes nowhere would leave an undo step that changes nothing.
    if (StepCandidates(down).empty())
        return false;
    // The casts give both branches of the conditional a common type, which two different command
    // classes would not have by themselves.
    QUndoCommand* command = down ? static_cast<QUndoCommand*>(new StepDownUndoCommand(this, large))
                                 : static_cast<QUndoCommand*>(new StepUpUndoCommand(this, large));
    command->setText(down ? GetStepDownText() : GetStepUpText());
    ZUndoStack::Instance()->Push(command);
    return true;
}

// The entry for user input: the step goes through the undo stack, and false means that nothing was
// pushed.
bool ZSpanMultiplePlotAreaTool::RequestStepDown(bool large)
{
    return PushStep(true, large);
}

bool ZSpanMultiplePlotAreaTool::RequestStepUp(bool large)
{
    return PushStep(false, large);
}

// Prefers the finished statistics and otherwise falls back to XRangeOf. A finished statistic that
// is NaN gives false without trying the fallback.
bool ZSpanMultiplePlotAreaTool::XStatistic(const BundleReadout& readout, bool maximum, double& value) const
{
    const ZStatisticsRecord record = readout.bundle->GetInputStatistics(0);
    if (record.mComplete) {
        value = record.mStatistics.value(maximum ? ZDataStatistics::Maximum : ZDataStatistics::Minimum)
                    .GetRealValue();
        return !std::isnan(value);
    }
    // Statistics not computed yet: the series' own extent.
    double low = 0;
    double high = 0;
    if (!XRangeOf(readout, low, high))
        return false;
    value = maximum ? high : low;
    return true;
}

// One series with data to the left of the line is enough. The test compares x values and not rows,
// which is why PushStep still looks for real candidates.
bool ZSpanMultiplePlotAreaTool::CanStepDown() const
{
    const double v = HorizontalValueAt(GetHandleCentre().x() - mDataRegion.left());
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        double minimum = 0;
        if (XStatistic(*readout, false, minimum) && v - minimum >= ZDataValue::Tolerance)
            return true;
    }
    return false;
}

bool ZSpanMultiplePlotAreaTool::CanStepUp() const
{
    const double v = HorizontalValueAt(GetHandleCentre().x() - mDataRegion.left());
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        double maximum = 0;
        // Mirror of CanStepDown: a difference smaller than the tolerance counts as already
        // standing at the maximum.
        if (XStatistic(*readout, true, maximum) && maximum - v >= ZDataValue::Tolerance)
            return true;
    }
    return false;
}

// Mouse and keys on the tool

void ZSpanMultiplePlotAreaTool::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    ClearFloatingButtons();
    mDragReleased = false;
    // The line can be grabbed up to 10 pixels to either side, from the top down to the upper edge
    // of the handle. A line at x = 150 reacts from 140 to 160.
    const QRectF strip(
        QPointF(mLineStart.x() - 10, 0), QPointF(mLineStart.x() + 10, GetHandle()->geometry().top()));
    const bool onLine = strip.contains(event->pos());
    if (event->button() == Qt::RightButton) {
        if (!onLine) {
            mActive = false;
            // An ignored press is offered by Qt to the items below, and this item then gets no
            // move or release for it.
            event->ignore();
            return;
        }
        mActive = true;
        mPressPos = event->pos();
        ToolFocusChangedEventArgs arguments(this, true, GetDataToken());
        ToolFocusChanged.Raise(arguments);
        OnLineRightClicked();
        event->accept();
        return;
    }
    // Comes after the branch for the right button, which starts no drag and needs no state to
    // return to.
    RecordPressState();
    if (onLine) {
        mActive = true;
        // mouseReleaseEvent compares with this position to tell a click from a drag.
        mPressPos = event->pos();
        GetHandle()->SetFocused(true);
        GetHandle()->setFocus(Qt::MouseFocusReason);
        ToolFocusChangedEventArgs arguments(this, true, GetDataToken());
        ToolFocusChanged.Raise(arguments);
        event->accept();
    } else {
        mActive = false;
        event->ignore();
    }
    update(GetHandle()->geometry());
}

void ZSpanMultiplePlotAreaTool::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    mSnapped = false;
    mDragging = true;
    mPendingNearest = int(mReadouts.size());
    // Read before the loops below move the handle: whether a series has data is judged where the
    // line stood, while the values are requested at the mouse.
    const double c0 = GetHandleCentre().x();
    if (!mActive) {
        UpdateLine();
        return;
    }
    const double mouseX = event->pos().x();
    if (mouseX > mDataRegion.left() && mouseX < mDataRegion.right()) {
        // Must come before the left edge is read, as all pixels below are counted from it.
        UpdateDataRegion();
        CheckSnapSpacing();
        mPendingNearest = int(mReadouts.size());
        mPendingValues = int(mReadouts.size());
        const double region = mDataRegion.left();
        if (mSnapActive) {
            for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
                MoveHandleCentreX(
                    readout->annotation ? region + XPixelOf(*readout, readout->nearest.mX.GetValue()) : 0.0);
                if (HasDataAt(readout->bundle, c0 - region)) {
                    readout->visible = true;
                    RequestNearestAround(*readout, readout->pointPos - DataAreaRect(*readout).topLeft());
                } else {
                    readout->visible = false;
                    --mPendingNearest;
                    ShowXValue(mCurrentX);
                }
            }
        }
        mPendingValues = int(mReadouts.size());
        for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
            readout->visible = HasDataAt(readout->bundle, c0 - region);
            RequestValuesAt(*readout, XValueOf(*readout, mouseX - region));
            // A nearest point answered at once may already have snapped the line, and then the
            // mouse must not pull it away. Otherwise this move replaces the trial position on the
            // nearest point set above.
            if (!mSnapped) {
                MoveHandleCentreX(region + (readout->annotation ? mouseX - region : 0.0));
                ShowXValue(XValueOf(*readout, mouseX - region));
            }
        }
    } else {
        // A mouse at 500 with the right border at 420 leaves the handle centred at 420.
        MoveHandleCentreX(mouseX <= mDataRegion.left() ? mDataRegion.left() : mDataRegion.right());
    }
    UpdateLine();
}

void ZSpanMultiplePlotAreaTool::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // Only a release away from the press position creates an undo command; a plain click just
    // shows the buttons.
    if (event->pos() != mPressPos) {
        EndDrag();
        UpdateLine();
        if (mSnapToData)
            ShowFloatingButtons();
    } else {
        ShowFloatingButtons();
    }
}

void ZSpanMultiplePlotAreaTool::keyReleaseEvent(QKeyEvent* event)
{
    // Shift does not change the direction; it is only passed on to the step command as its large
    // flag.
    const bool large = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        RequestStepDown(large);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        RequestStepUp(large);
        break;
    default:
        break;
    }
}

bool ZSpanMultiplePlotAreaTool::sceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
    // Passes the focus of the handle on to the boxes of all readouts, so that they are highlighted
    // together. The event is not consumed here: the base class still sees it and decides the
    // result.
    if (watched == GetHandle() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool focus = event->type() == QEvent::FocusIn;
        for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
            if (readout->annotation)
                readout->annotation->GetBox()->SetFocused(focus);
        }
    }
    return ZRestrictedMoveTool::sceneEventFilter(watched, event);
}
