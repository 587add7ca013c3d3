/*
 * Turns presses on a box laid over the data area into data points. The box raises its press event,
 * ActivateAt obtains the bundle and the sample period, ValuesAt maps the position to axis values,
 * and AddPoints decides whether a gap is filled. The result leaves through FirstPointAdded the
 * first time and through undo commands afterwards. These steps share the bundle pointer, the two
 * pending flags and the click and committed counts. A bundle has to be set by the time
 * PredictionDataRequested has been raised, or the press adds nothing.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZPointPredictionDrawingTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CreateDataPointUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZMouseReleaseEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <algorithm>
#include <cmath>

namespace {

// The plot area's current vertical axis: the focused dependent axis, else the first.
ZLinearAxis* CurrentVerticalAxis(const ZPlotArea* plotArea)
{
    QVector<ZLinearAxis*> axes;
    plotArea->GetDependentAxes(axes);
    for (ZLinearAxis* axis : qAsConst(axes)) {
        if (axis->hasFocus())
            return axis;
    }
    // Null when the plot area has no dependent axis; ValuesAt then fails and the press adds no
    // point.
    return axes.isEmpty() ? nullptr : axes.first();
}

// Two x values meet when they are closer than this.
constexpr double MeetTolerance = 1e-9;

} // namespace

ZPointPredictionDrawingTool::ZPointPredictionDrawingTool(
    QGraphicsObject* parent, ZPlotArea* plotArea, const QString& undoText)
    : ZPredictionDrawingTool(parent, plotArea, undoText)
{
    // The base hid the anchor and the line and made the box transparent.
    ZAttachableAnnotation* annotation = GetAnnotation();
    ZSmartToolBox* box = annotation->GetBox();
    annotation->mShowBox = true;
    box->SetShow(true);
    // The box has to stay over the data area to receive the presses, so it must not follow the
    // mouse.
    box->mDragEnabled = false;

    // Each handler added here is removed in the destructor with an equal delegate; a new one needs
    // its counterpart there.
    box->DraggedBy.AddHandler(ZTwoArgDelegate(this, &ZPointPredictionDrawingTool::OnBoxDragged));
    box->PressedAt.AddHandler(ZOneArgDelegate(this, &ZPointPredictionDrawingTool::OnBoxPressed));
    box->MouseReleased.AddHandler(ZTwoArgDelegate(this, &ZPointPredictionDrawingTool::OnBoxReleased));
    annotation->AxisRangeChangedEvent.AddHandler(
        ZOneArgDelegate(this, &ZPointPredictionDrawingTool::OnAxesChanged));
    annotation->AxisScrolled.AddHandler(ZOneArgDelegate(this, &ZPointPredictionDrawingTool::OnAxesChanged));

    // Without a plot area or a data area the tool keeps its own size, so the geometry is still
    // defined.
    const QSizeF area = plotArea && plotArea->GetDataArea() ? plotArea->GetDataArea()->size() : size();
    setGeometry(QRectF(QPointF(0, 0), area));
    box->setFocus(Qt::OtherFocusReason);
    SetIndependentKind(ComputeIndependentKind());
}

ZPointPredictionDrawingTool::~ZPointPredictionDrawingTool()
{
    // The QPointer is null if the prompt was never made or is already destroyed, and deleting null
    // does nothing.
    delete mPrompt.data();
    ZAttachableAnnotation* annotation = GetAnnotation();
    // The handlers can only be taken off while the annotation, and below it the box, still exists.
    if (!annotation)
        return;
    if (ZSmartToolBox* box = annotation->GetBox()) {
        box->DraggedBy.RemoveHandler(ZTwoArgDelegate(this, &ZPointPredictionDrawingTool::OnBoxDragged));
        box->PressedAt.RemoveHandler(ZOneArgDelegate(this, &ZPointPredictionDrawingTool::OnBoxPressed));
        box->MouseReleased.RemoveHandler(ZTwoArgDelegate(this, &ZPointPredictionDrawingTool::OnBoxReleased));
    }
    annotation->AxisRangeChangedEvent.RemoveHandler(
        ZOneArgDelegate(this, &ZPointPredictionDrawingTool::OnAxesChanged));
    annotation->AxisScrolled.RemoveHandler(
        ZOneArgDelegate(this, &ZPointPredictionDrawingTool::OnAxesChanged));
}

QString ZPointPredictionDrawingTool::GetPromptText() const
{
    return QStringLiteral(
        "ZPPDT Click points on the Graph to define your prediction data.  Click 'Done' when "
        "finished.");
}

void ZPointPredictionDrawingTool::CreatePrompt(const QString& acceptLabel, const QString& cancelLabel)
{
    // A second call replaces the earlier prompt, and its signal connections go with it, so one
    // click cannot reach the slots twice.
    delete mPrompt.data();
    mPrompt = new ZFloatingPromptGraphicsItem(GetPlotArea(), this, GetPromptText(), acceptLabel, cancelLabel);
    // Hidden first, so that showing it slides it in.
    mPrompt->hide();
    mPrompt->mAnimated = true;
    mPrompt->installEventFilter(this);
    connect(mPrompt.data(), &ZFloatingPromptGraphicsItem::SignalCancelClicked, this,
        &ZPointPredictionDrawingTool::SlotCancelButtonClicked);
    connect(mPrompt.data(), &ZFloatingPromptGraphicsItem::SignalAcceptClicked, this,
        &ZPointPredictionDrawingTool::SlotPredictionFinishedPressed);
    mPrompt->show();
}

bool ZPointPredictionDrawingTool::eventFilter(QObject* watched, QEvent* event)
{
    // Nothing is held back: QObject's own filter answers false, so the prompt still receives its
    // events.
    return QObject::eventFilter(watched, event);
}

void ZPointPredictionDrawingTool::DetachFromGraph()
{
    ZPredictionDrawingTool::DetachFromGraph();
    // The prompt is hidden separately, and it may not exist, since only CreatePrompt makes it.
    if (mPrompt)
        mPrompt->hide();
}

void ZPointPredictionDrawingTool::ReattachToGraph()
{
    ZPredictionDrawingTool::ReattachToGraph();
    if (mPrompt)
        mPrompt->show();
}

void ZPointPredictionDrawingTool::PromptHoverEntered()
{
    // Over the prompt a click presses a button and adds no point, so the pen gives way to the hand
    // until PromptHoverLeft.
    GetAnnotation()->GetBox()->setCursor(Qt::PointingHandCursor);
}

void ZPointPredictionDrawingTool::PromptHoverLeft()
{
    GetAnnotation()->GetBox()->setCursor(CentredPenCursor());
}

void ZPointPredictionDrawingTool::SetPredictionActive(bool active)
{
    ZSmartToolBox* box = GetAnnotation()->GetBox();
    setVisible(active);
    box->SetShow(active);
    if (mPrompt)
        mPrompt->setVisible(active);
    // Raised after the tool, box and prompt have changed visibility, so handlers see the new
    // state; the cursor is set afterwards.
    DrawingStateChanged.Raise(this, active);
    if (active)
        box->setCursor(GetPenCursor());
    else
        box->setCursor(Qt::PointingHandCursor);
}

void ZPointPredictionDrawingTool::RequestPredictionData()
{
    // Until the first point has been handed over, the owner is asked for the data, even if a
    // bundle is already set; later the existing bundle restores its own data set.
    if (!mPointBundle || mFirstPointPending)
        PredictionDataRequested.Raise(this);
    else
        mPointBundle->RestorePredictionDataSet();
}

void ZPointPredictionDrawingTool::SlotPredictionFinishedPressed()
{
    // The bundle is handed out before the tool and its box are hidden; it is null if none was ever
    // set.
    ToolBundleEvent.Raise(this, mPointBundle);
    hide();
    GetAnnotation()->GetBox()->SetShow(false);
}

void ZPointPredictionDrawingTool::SlotCancelButtonClicked()
{
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->RestoreMainStack(true);
    // Cancelling before any bundle was set leaves no data set to delete.
    if (mPointBundle)
        mPointBundle->DeletePredictionDataSet();
}

// Presses

void ZPointPredictionDrawingTool::OnBoxDragged(unsigned int, QPointF)
{
    GetAnnotation()->GetBox()->setCursor(GetPenCursor());
}

void ZPointPredictionDrawingTool::OnBoxPressed(QPointF& position)
{
    ActivateAt(position);
}

void ZPointPredictionDrawingTool::OnBoxReleased(bool& handled, ZMouseReleaseEventArgs&)
{
    // The point was already added at the press, so the release is only marked as handled and the
    // pen cursor put back.
    handled = true;
    GetAnnotation()->GetBox()->setCursor(GetPenCursor());
}

void ZPointPredictionDrawingTool::OnAxesChanged(int*)
{
    FitToDataArea();
}

bool ZPointPredictionDrawingTool::ValuesAt(const QPointF& position, double& x, double& y) const
{
    ZPlotArea* plotArea = GetPlotArea();
    ZLinearAxis* horizontal = plotArea ? plotArea->GetIndependentAxis() : nullptr;
    ZLinearAxis* vertical = plotArea ? CurrentVerticalAxis(plotArea) : nullptr;
    ZSmartToolBox* box = GetAnnotation()->GetBox();
    if (!horizontal || !vertical)
        return false;
    // The box and the axes have different local coordinates, so the position goes through the
    // scene and then into each axis's own.
    const QPointF scene = box->mapToScene(position);
    // Only x is snapped to the sample period, so mSamplePeriod must be up to date before this
    // call; y stays as clicked.
    x = SnapToSamplePeriod(mSamplePeriod, horizontal->PixelToValue(horizontal->mapFromScene(scene).x()));
    y = vertical->PixelToValue(vertical->mapFromScene(scene).y());
    return std::isfinite(x) && std::isfinite(y);
}

void ZPointPredictionDrawingTool::ActivateAt(const QPointF& position)
{
    // This comes before the bundle is read, because a handler of the request may set it through
    // SetPointPredictionBundle.
    if (mFirstPointPending)
        RequestPredictionData();
    // Input 1 is taken as the dependent source; its identifier gives the sampling rate.
    ZData::IDataSource* dependent = mPointBundle ? mPointBundle->GetInputDataSource(1) : nullptr;
    if (!dependent)
        return;
    mSamplePeriod = QuerySamplingRate(dependent->GetEUID());
    // Gap filling steps by the period, so a time axis without a usable one is treated as another
    // kind, and AddPoints then adds just the clicked point. Nothing in this method switches the
    // kind back.
    if (!IsUsablePeriod(PeriodInAxisUnit(mSamplePeriod)) && GetIndependentKind() == TimeKind)
        SetIndependentKind(OtherKind);
    mPressedPosition = position;
    if (!GetAnnotation()->GetBox()->rect().contains(position)) {
        qWarning().noquote() << "ZPointPredictionDrawingTool: a press outside the data area adds no point";
        return;
    }
    double x = 0;
    double y = 0;
    if (!ValuesAt(position, x, y)) {
        qWarning().noquote() << "ZPointPredictionDrawingTool: the press maps to no number; no point added";
        return;
    }
    AddPoints(x, y);
    FitToDataArea();
    update();
    mPressed = true;
}

void ZPointPredictionDrawingTool::AddPoints(double x, double y)
{
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    // The order of the tests matters: the series' first click has no earlier point, so FillGap
    // must not run for it. When FillGap answers false, the lists are replaced by the clicked point
    // alone.
    if (mSeriesStartPending || GetIndependentKind() != TimeKind || !FillGap(x, y, xs, ys)) {
        mSeriesStartPending = false;
        xs = { ZDataValue::MakeSet(x) };
        ys = { ZDataValue::MakeSet(y) };
    }
    // Counts clicks, not points: a click that fills a gap with fifty points still adds one, in
    // step with the committed count, which AreAllPointsCommitted compares with it.
    ++mClickCount;
    mLastX = x;
    if (mFirstPointPending) {
        // The first point goes to the owner without an undo command. The flag falls only after the
        // event, so handlers still see the first point as pending, and the commit is counted here
        // because no command will do it.
        AddFirstPointPredictionEventArgs arguments(this, mPointBundle, xs, ys);
        FirstPointAdded.Raise(arguments);
        mFirstPointPending = false;
        IncrementCommittedPoints();
        return;
    }
    PushPoints(xs, ys);
}

bool ZPointPredictionDrawingTool::FillGap(
    double x, double y, QVector<ZDataValue>& xs, QVector<ZDataValue>& ys)
{
    // The bundle counts appended rows once it has aligned them, which its timer does later: a click
    // right after another must fill from that one's point, not from an older one or from none.
    int appended = -1;
    // The smallest count over the inputs is the number of complete rows: with 5 x values and 4 y
    // values, 4 rows can be aligned. Inputs answering a negative count are left out, and if all
    // do, appended stays -1 and nothing is aligned.
    for (int input = 0; input < mPointBundle->GetNumberOfInputs(); ++input) {
        const int count = mPointBundle->GetInputNumberOfValues(input);
        if (count >= 0)
            appended = appended < 0 ? count : std::min(appended, count);
    }
    if (appended > mPointBundle->GetNumberOfRows())
        mPointBundle->CompleteAlignment(appended, false);
    ZDataValue lastX;
    ZDataValue lastY;
    // Without a set last point there is nothing to interpolate from, so the caller adds the click
    // alone.
    if (mPointBundle->GetLastRawData2D(lastX, lastY) != 0 || !lastX.IsSet() || !lastY.IsSet())
        return false;
    const double x0 = lastX.GetValue();
    const double y0 = lastY.GetValue();
    const double g = PeriodInAxisUnit(mSamplePeriod).GetValue();
    // The period is divided by below, so zero, negative and non-finite values have to be turned
    // away first.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(g) || g <= 0)
        return false;
    // Rounding absorbs floating-point error in the division: 2.9999999 periods count as 3.
    const double steps = std::round(std::fabs(x - x0) / g);
    // Tested before the conversion to int, which is undefined for values out of range. A gap of
    // 9999 steps is still filled, so one click yields at most 10000 points.
    if (!std::isfinite(steps) || steps >= MaxPointsPerCommand) {
        qWarning().noquote() << "ZPointPredictionDrawingTool: a gap of" << steps
                             << "sample periods is not filled; only the clicked point is added";
        return false;
    }
    const int count = int(steps);
    // A click left of the last point fills backwards, so the new x values then descend.
    const double direction = x < x0 ? -1.0 : 1.0;
    // Written in place: appending value by value costs more than the rest of the fill.
    xs.resize(count + 1);
    // Room for one point per step plus the clicked one; the unused tail is cut off at the end.
    ys.resize(count + 1);
    ZDataValue* outX = xs.data();
    ZDataValue* outY = ys.data();
    int filled = 0;
    // A click at the last point's x skips the loop, as the interpolation divides by x - x0.
    if (std::fabs(x - x0) >= MeetTolerance) {
        for (int step = 1; step < count + 1; ++step) {
            // Computed from x0 each time, so rounding errors do not add up over a long gap. From
            // (2, 10) to (3.5, 16) with g 0.5, the steps give (2.5, 12) and (3, 14); the third
            // meets 3.5 and stops, and the clicked point follows.
            const double m = x0 + direction * step * g;
            // Stop on meeting x, and also once past it.
            if (std::fabs(m - x) < MeetTolerance || direction * (m - x) > 0)
                break;
            outX[filled] = ZDataValue::MakeSet(m);
            outY[filled] = ZDataValue::MakeSet(y0 + (y - y0) * (m - x0) / (x - x0));
            ++filled;
        }
    }
    // The clicked point is written last with its exact values, so the next gap starts from it and
    // it never appears twice.
    outX[filled] = ZDataValue::MakeSet(x);
    outY[filled] = ZDataValue::MakeSet(y);
    // Rounding up can leave a slot unused: a gap of 1.6 periods makes room for 3 points, but the
    // second step passes x, so only 2 remain.
    xs.resize(filled + 1);
    ys.resize(filled + 1);
    return true;
}

void ZPointPredictionDrawingTool::PushPoints(const QVector<ZDataValue>& xs, const QVector<ZDataValue>& ys)
{
    // The whole fill goes into one command, so a single undo covers everything one click added.
    auto* command = new CreateDataPointUndoCommand(this, mPointBundle, xs, ys, GetUndoText());
    ZUndoStack::PushOrRun(command);
}

void ZPointPredictionDrawingTool::FitToDataArea()
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    annotation->MoveBy(0, QPointF());
    ZPlotArea* plotArea = GetPlotArea();
    const QSizeF area = plotArea && plotArea->GetDataArea() ? plotArea->GetDataArea()->size() : size();
    // The box is sized from the data area's current size, so presses near its edges still pass the
    // bounds test in ActivateAt after a resize.
    annotation->GetBox()->setGeometry(QRectF(QPointF(0, 0), area));
    updateGeometry();
}

ZFloatingPromptGraphicsItem* ZPointPredictionDrawingTool::GetPrompt() const
{
    // Null before CreatePrompt, and again once the prompt has been destroyed.
    return mPrompt;
}
