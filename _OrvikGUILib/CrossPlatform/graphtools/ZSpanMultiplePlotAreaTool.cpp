/*
 * Runs a vertical line across several plot areas, moved by a handle box near the bottom, with one
 * readout per data bundle. SyncReadouts matches the readouts to the inputs of the plot areas,
 * CreateReadoutBoxes gives them boxes, and RequestValuesAt asks a bundle for its value at the
 * line. The answer comes to OnInterpolatedValues, which shows it at once or collects it for
 * snapping, as the readout's requestKind says. Changes of the graph mostly end in Rebuild, which
 * goes through these steps again. DetachFromGraph keeps the readouts but hides them and stops
 * their events until ReattachToGraph.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSpanMultiplePlotAreaTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/IGraphBoundsOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QCursor>
#include <QtDebug>

#include <algorithm>
#include <cmath>

// Construction, the readouts and their values, and the tool's answers to changes of the graph.

namespace {

// The token of a renderer input that stands for no data at all.
bool IsEmptyDataToken(const ZDataToken& token)
{
    // All three parts must be unset; a token with just one of them filled still counts as data.
    return token.GetEUID().isNull() && token.GetDataSetID().isNull() && token.GetUnitType() == -1;
}

} // namespace

// An empty list gives the base class a null plot area, since value(0) then returns a null pointer.
// The later methods therefore test GetPlotArea before using it.
ZSpanMultiplePlotAreaTool::ZSpanMultiplePlotAreaTool(
    QGraphicsWidget* display, const QList<ZPlotArea*>& plotAreas)
    : ZRestrictedMoveTool(display, plotAreas.value(0))
    , mPlotAreas(plotAreas)
    , mDisplay(display)
{
    ZSmartToolBox* handle = GetHandle();
    handle->SetFocused(true);
    mLineColor = Qt::gray;
    // A display that reports no graph bounds leaves the region unset here; UpdateDataRegion can
    // fill it once a readout has its box.
    if (dynamic_cast<IGraphBoundsOwner*>(mDisplay))
        mDataRegion = RegionOf(GetPlotArea());
    // Cut to a whole pixel. OnLayoutChanged computes it the same way when the height changes.
    mHandleY = int(DisplayHeight() - HandleBottomMargin);
    setGeometry(QRectF(QPointF(0, 0), parentWidget() ? parentWidget()->size() : QSizeF()));

    ZAttachableAnnotation* annotation = GetAnnotation();
    annotation->mShowBox = true;
    handle->SetShow(true);
    handle->mShape = ZSmartToolBox::CalloutShape;
    handle->mDrawBorder = false;
    handle->mAllowAxisMovementX = true;
    // The handle slides sideways only: ZSmartToolBox sets the vertical part of each drag offset to
    // 0 when this is off.
    handle->mAllowAxisMovementY = false;
    handle->mTextMarginX = 4;
    handle->mTextMarginY = 1;
    // Qt installs a scene event filter only between items of one scene, so both must already be in
    // it.
    if (scene() && handle->scene() == scene())
        handle->installSceneEventFilter(this);
    handle->mTextColor = Qt::black;
    annotation->RecordBoxPlacement();
    handle->setCursor(Qt::SplitHCursor);
    annotation->mInDataRange = false;
    handle->mWidenLabel = true;
    handle->mMinimumLabelWidth = 80;

    // Attached last, so the focus and geometry set above do not reach this tool's handlers.
    SubscribeHandle(true);
    annotation->KeepBoxOnScreen();
}

ZSpanMultiplePlotAreaTool::~ZSpanMultiplePlotAreaTool()
{
    SubscribeHandle(false);
    // Taken from the back, so no remaining entry has to shift.
    while (!mReadouts.empty())
        DeleteReadout(mReadouts.size() - 1);
}

ZSmartToolBox* ZSpanMultiplePlotAreaTool::GetHandle() const
{
    return GetAnnotation()->GetBox();
}

QPointF ZSpanMultiplePlotAreaTool::GetHandleCentre() const
{
    return GetHandle()->geometry().center();
}

// Finds at most one, since SyncReadouts makes a single readout per bundle. Null means the bundle
// is not, or no longer, shown by this tool.
BundleReadout* ZSpanMultiplePlotAreaTool::FindReadout(const ZData::IDataBundle2D* bundle) const
{
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        if (readout->bundle == bundle)
            return readout.get();
    }
    return nullptr;
}

bool ZSpanMultiplePlotAreaTool::IsSuspended() const
{
    // The annotation's flag stands for the whole tool; SetSuspendedParts sets it together with
    // those of the box, anchor and line.
    return GetAnnotation()->mSuspended;
}

void ZSpanMultiplePlotAreaTool::SetSnapToData(bool snap)
{
    mSnapToData = snap;
    mSnapActive = snap;
    // Forgets the last snapped point, so the next position update shows the value under the handle
    // again.
    mSnapped = false;
}

double ZSpanMultiplePlotAreaTool::DisplayHeight() const
{
    return mDisplay ? mDisplay->size().height() : 0.0;
}

// The box's plot area comes first. Before there is a box the renderer's is taken, but only if this
// tool still spans it; an area that has been removed gives null, and then no box is made.
ZPlotArea* ZSpanMultiplePlotAreaTool::PlotAreaOfReadout(const BundleReadout& readout) const
{
    if (readout.annotation && readout.annotation->GetPlotArea())
        return readout.annotation->GetPlotArea();
    ZPlotArea* plotArea = readout.renderer ? readout.renderer->GetPlotArea() : nullptr;
    return mPlotAreas.contains(plotArea) ? plotArea : nullptr;
}

QRectF ZSpanMultiplePlotAreaTool::DataAreaRect(const BundleReadout& readout) const
{
    ZPlotArea* plotArea = PlotAreaOfReadout(readout);
    // In the plot area's coordinates. The empty rectangle has its corner at the origin, so callers
    // that add topLeft then add nothing.
    return plotArea && plotArea->GetDataArea() ? plotArea->GetDataArea()->geometry() : QRectF();
}

// The pixel counts from the left edge of the data region, not of the display. With the region
// starting at 50 and the handle centred at 170, callers pass 120. Without an axis the result is
// 0.0.
double ZSpanMultiplePlotAreaTool::HorizontalValueAt(double pixel) const
{
    ZLinearAxis* axis = GetPlotArea() ? GetPlotArea()->GetIndependentAxis() : nullptr;
    return axis ? axis->PixelToValue(pixel) : 0.0;
}

// The series' own axis is asked first, since plot areas may be scaled differently; the axis of the
// tool's own plot area stands in when the renderer is missing or has none.
double ZSpanMultiplePlotAreaTool::XPixelOf(const BundleReadout& readout, double x) const
{
    ZLinearAxis* axis = readout.renderer ? readout.renderer->GetIndependentAxis() : nullptr;
    if (!axis && GetPlotArea())
        axis = GetPlotArea()->GetIndependentAxis();
    return axis ? axis->ValueToPixel(x) : 0.0;
}

double ZSpanMultiplePlotAreaTool::XValueOf(const BundleReadout& readout, double pixel) const
{
    ZLinearAxis* axis = readout.renderer ? readout.renderer->GetIndependentAxis() : nullptr;
    if (!axis && GetPlotArea())
        axis = GetPlotArea()->GetIndependentAxis();
    return axis ? axis->PixelToValue(pixel) : 0.0;
}

void ZSpanMultiplePlotAreaTool::MoveHandleCentreX(double x)
{
    ZSmartToolBox* handle = GetHandle();
    const QRectF geometry = handle->geometry();
    // x is the wanted centre: for x = 200 and a handle 80 wide, the left edge goes to 160. The
    // height on the display stays.
    handle->setPos(x - geometry.width() / 2, geometry.top());
    handle->update();
    GetAnnotation()->GetLine()->update();
    GetAnnotation()->MoveBy(0, QPointF());
    GetAnnotation()->RecordBoxPlacement();
}

// Takes the left edge, unlike MoveHandleCentreX, and always puts the handle back at mHandleY.
void ZSpanMultiplePlotAreaTool::SetHandleGeometryAt(double left)
{
    ZSmartToolBox* handle = GetHandle();
    handle->setGeometry(QRectF(QPointF(left, mHandleY), handle->size()));
    GetAnnotation()->RecordBoxPlacement();
}

void ZSpanMultiplePlotAreaTool::ShowFloatingButtons()
{
    GetFloatingButtons()->ShowButtons();
}

// The readouts

void ZSpanMultiplePlotAreaTool::SyncReadouts()
{
    // Collected answers belong to a snapping pass over the old set of readouts.
    mPendingResults.clear();
    // The new order is built aside. With readouts A, B, C and inputs now C, A, D, the readouts C
    // and A move over with their boxes and state, D is made new, and B stays behind to be deleted.
    std::vector<std::unique_ptr<BundleReadout>> ordered;
    for (ZPlotArea* plotArea : qAsConst(mPlotAreas)) {
        if (!plotArea)
            continue;
        ZPlotArea::InputDefinitionLists lists;
        plotArea->CollectRendererInputs(lists, false);
        for (const QVector<ZTwoDimensionDataRendererInputDefinition>& list : qAsConst(lists)) {
            for (const ZTwoDimensionDataRendererInputDefinition& input : list) {
                ZData::IDataBundle2D* bundle = input.GetDataBundle();
                if (!bundle || IsEmptyDataToken(input.GetYToken()))
                    continue;
                // A bundle drawn by several inputs gets one readout, at the place of its first
                // input.
                const auto placed = std::find_if(
                    ordered.begin(), ordered.end(), [bundle](const std::unique_ptr<BundleReadout>& readout) {
                        return readout->bundle == bundle;
                    });
                if (placed != ordered.end())
                    continue;
                const auto known = std::find_if(mReadouts.begin(), mReadouts.end(),
                    [bundle](const std::unique_ptr<BundleReadout>& readout) {
                        return readout && readout->bundle == bundle;
                    });
                if (known != mReadouts.end()) {
                    ordered.push_back(std::move(*known));
                    // The emptied slot must go at once: DeleteReadout, run on what is left, uses
                    // each entry without a null test.
                    mReadouts.erase(known);
                    continue;
                }
                auto readout = std::make_unique<BundleReadout>();
                readout->bundle = bundle;
                readout->renderer = input.GetOwner();
                readout->name = readout->renderer ? readout->renderer->GetDependentLabel() : QString();
                // Until a box is made and a value asked for, answers meant for other tools on the
                // series are passed over.
                readout->requestKind = BundleReadout::CollectValue;
                readout->visible = true;
                SubscribeSeries(*readout, true);
                ordered.push_back(std::move(readout));
            }
        }
    }
    while (!mReadouts.empty())
        DeleteReadout(mReadouts.size() - 1);
    mReadouts = std::move(ordered);
}

void ZSpanMultiplePlotAreaTool::DeleteReadout(std::size_t index)
{
    // Out of the list before anything is torn down, so a handler called meanwhile no longer finds
    // this readout.
    std::unique_ptr<BundleReadout> readout = std::move(mReadouts[index]);
    mReadouts.erase(mReadouts.begin() + long(index));
    // Calls the bundle to take the handlers off, so the bundle must still be alive, also when
    // OnBundleDeleted leads here.
    UnsubscribeSeries(*readout, true);
    mPendingResults.remove(readout->bundle);
    // Without this, requests never answered would still count as open for a later readout of the
    // same bundle.
    mOutstandingValues.remove(readout->bundle);
    if (ZAttachableAnnotation* annotation = readout->annotation) {
        SubscribeReadoutBox(*readout, false);
        // The box's handlers are off and the pointer is cleared before the delete, so the dying
        // annotation cannot be reached through the readout.
        readout->annotation = nullptr;
        delete annotation;
    }
}

void ZSpanMultiplePlotAreaTool::SubscribeSeries(BundleReadout& readout, bool withMeasurement)
{
    ZData::IDataBundle2D* bundle = readout.bundle;
    // A bundle may have no info for this input; its symbol changes are then not followed.
    if (ZData::IDataInfo* info = bundle->GetInputDataInfo(1))
        info->SymbolChanged.AddHandler(ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnSymbolChanged));
    bundle->InputDataSetDeleted.AddHandler(
        ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnInputDataSetDeleted));
    bundle->InputDataSetChanged.AddHandler(
        ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnInputDataSetChanged));
    bundle->InterpolatedValuesResult.AddHandler(
        ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnInterpolatedValues));
    bundle->BundleDataChanged.AddHandler(
        ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnBundleDataChanged));
    // The readout must not outlive its series' bundle.
    bundle->BundleDeleted.AddHandler(ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnBundleDeleted));
    if (!withMeasurement)
        return;
    if (ZData::IDataMeasurement* measurement = bundle->GetInputMeasurement(1))
        measurement->DataSetAdded.AddHandler(
            ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnDataSetAdded));
}

void ZSpanMultiplePlotAreaTool::UnsubscribeSeries(BundleReadout& readout, bool withMeasurement)
{
    ZData::IDataBundle2D* bundle = readout.bundle;
    if (ZData::IDataInfo* info = bundle->GetInputDataInfo(1))
        info->SymbolChanged.RemoveHandler(ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnSymbolChanged));
    bundle->InputDataSetDeleted.RemoveHandler(
        ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnInputDataSetDeleted));
    bundle->InputDataSetChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnInputDataSetChanged));
    bundle->InterpolatedValuesResult.RemoveHandler(
        ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnInterpolatedValues));
    bundle->BundleDataChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnBundleDataChanged));
    // SubscribeSeries does not add this one. It is dropped here so that a search still running
    // cannot answer to a detached tool or a deleted readout.
    bundle->NearestPointFound.RemoveHandler(
        ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnNearestPoint));
    // A detached tool keeps the handlers below. A bundle deleted meanwhile then still takes its
    // readout with it, and OnDataSetAdded does nothing while the tool is suspended.
    if (!withMeasurement)
        return;
    bundle->BundleDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnBundleDeleted));
    if (ZData::IDataMeasurement* measurement = bundle->GetInputMeasurement(1))
        measurement->DataSetAdded.RemoveHandler(
            ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnDataSetAdded));
}

// A readout without a box has nothing to attach, so this can be called for every readout. The same
// three delegates serve both ways, which keeps adding and removing in step.
void ZSpanMultiplePlotAreaTool::SubscribeReadoutBox(BundleReadout& readout, bool on)
{
    ZAttachableAnnotation* annotation = readout.annotation;
    if (!annotation)
        return;
    const auto range = ZOneArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnReadoutRangeChanged);
    const auto scrolled = ZOneArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnReadoutScrolled);
    const auto released = ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnBoxMouseReleased);
    if (on) {
        annotation->AxisRangeChangedEvent.AddHandler(range);
        annotation->AxisScrolled.AddHandler(scrolled);
        annotation->GetBox()->MouseReleased.AddHandler(released);
    } else {
        annotation->AxisRangeChangedEvent.RemoveHandler(range);
        annotation->AxisScrolled.RemoveHandler(scrolled);
        annotation->GetBox()->MouseReleased.RemoveHandler(released);
    }
}

void ZSpanMultiplePlotAreaTool::SubscribeHandle(bool on)
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    ZSmartToolBox* handle = annotation->GetBox();
    const auto dragged = ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnHandleDragged);
    const auto pressed = ZOneArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnHandlePressed);
    const auto focus = ZOneArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnHandleFocusChanged);
    const auto released = ZTwoArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnHandleMouseReleased);
    const auto unit = ZOneArgDelegate(this, &ZSpanMultiplePlotAreaTool::OnHandleUnitChanged);
    if (on) {
        handle->DraggedBy.AddHandler(dragged);
        handle->PressedAt.AddHandler(pressed);
        handle->FocusChanged.AddHandler(focus);
        handle->MouseReleased.AddHandler(released);
        annotation->AxisUnitChangedEvent.AddHandler(unit);
    } else {
        handle->DraggedBy.RemoveHandler(dragged);
        handle->PressedAt.RemoveHandler(pressed);
        handle->FocusChanged.RemoveHandler(focus);
        handle->MouseReleased.RemoveHandler(released);
        annotation->AxisUnitChangedEvent.RemoveHandler(unit);
    }
}

// Fills in the boxes that are missing and leaves the others alone, so it can be called after each
// SyncReadouts. Each new box at once asks for its value at x.
void ZSpanMultiplePlotAreaTool::CreateReadoutBoxes(double x)
{
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        if (readout->annotation)
            continue;
        ZPlotArea* plotArea = PlotAreaOfReadout(*readout);
        // Without a data area there is no parent for the box; the readout stays without one and is
        // tried again on the next call.
        if (!plotArea || !plotArea->GetDataArea())
            continue;
        auto* annotation = new ZAttachableAnnotation(
            plotArea->GetDataArea(), plotArea, QSizeF(100, 100), QPointF(100, 100), QPointF(0, 0), this);
        readout->annotation = annotation;
        ZSmartToolBox* box = annotation->GetBox();
        box->mWidenLabel = true;
        box->setZValue(100);
        annotation->SetUndoText(GetMoveLabelText());
        annotation->mShowBox = true;
        box->SetShow(true);
        annotation->mShowLine = false;
        annotation->GetLine()->SetShow(false);
        annotation->mShowAnchor = false;
        annotation->GetAnchor()->SetShow(false);
        box->SetFillTransparent(false);
        box->mFocusedAlpha = 254;
        box->mNotFocusedAlpha = 254;
        annotation->SetBoxColors(mFillColor, mFillColor);
        box->mDrawBorder = true;
        annotation->mKeepBoxOnScreen = true;
        annotation->mIgnoreAxesChanges = false;
        const QColor colour = readout->renderer ? readout->renderer->GetRenderColor() : QColor(Qt::black);
        // The same colour with and without focus, so a box can always be matched to its curve;
        // black without a renderer.
        box->mActiveBorderColor = colour;
        box->mInactiveBorderColor = colour;
        box->mShowText = true;
        annotation->mBoxFollowsAxes = false;
        annotation->SetBoxSize(QSizeF(60, 25));
        annotation->mSuspended = false;
        box->mSuspended = false;
        annotation->GetAnchor()->mSuspended = false;
        annotation->GetLine()->mSuspended = false;
        annotation->SetPartsVisible(true);
        box->SetMouseInputEnabled(true);
        annotation->GetAnchor()->SetMouseInputEnabled(true);
        annotation->RecordBoxPlacement();
        annotation->mInDataRange = false;
        // Hidden until the first answer: OnInterpolatedValues shows it if the readout is marked
        // visible.
        box->setVisible(false);
        SubscribeReadoutBox(*readout, true);
        OnReadoutCreated(*readout);
        // Set before the request, because the answer may come inside the call. With CollectValue
        // still set, it would go to snapping and not into the new box.
        readout->requestKind = BundleReadout::ShowValue;
        RequestValuesAt(*readout, x);
    }
}

// Each call expects one answer, and OnInterpolatedValues counts it off again. Requests of other
// tools are not in this count, which is how their answers are told apart.
void ZSpanMultiplePlotAreaTool::RequestValuesAt(BundleReadout& readout, double x)
{
    // Counted first: the bundle may answer before the call returns.
    ++mOutstandingValues[readout.bundle];
    readout.bundle->StartInterpolation(1, ZDataValue::MakeSet(x), 1);
}

QRectF ZSpanMultiplePlotAreaTool::RegionOf(ZPlotArea* plotArea) const
{
    double left = 0;
    double right = 0;
    if (auto* bounds = dynamic_cast<IGraphBoundsOwner*>(mDisplay))
        bounds->GraphBounds(left, right);
    if (!plotArea)
        return QRectF(left, 0, -left - right, DisplayHeight());
    // The bounds frame the axis bands, margins included; the line must stand where the data area
    // maps its values, or every readout would be read some pixels beside it.
    if (ZDataArea* area = plotArea->GetDataArea()) {
        const QRectF data = area->geometry();
        // The left edge in the coordinates of the plot area's parent, over the full display
        // height. A data area at 60 in a plot area at 10, 400 wide, gives a region from 70 to 470.
        return QRectF(plotArea->mapToParent(data.topLeft()).x(), 0, data.width(), DisplayHeight());
    }
    // Without a data area the bounds must do: a plot area 500 wide with bounds of 50 and 20 leaves
    // 430.
    return QRectF(left, 0, plotArea->size().width() - right - left, DisplayHeight());
}

// Readouts without a box are passed over and the last one with a plot area decides. While there
// are no boxes, the region stays as it was.
void ZSpanMultiplePlotAreaTool::UpdateDataRegion()
{
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        ZPlotArea* plotArea = readout->annotation ? readout->annotation->GetPlotArea() : nullptr;
        if (plotArea)
            mDataRegion = RegionOf(plotArea);
    }
}

// Puts the line NewToolOffset pixels into the data region. With readouts, the value there is read
// on the first series' axis and each series is asked for its nearest point; without any, the
// handle just shows the value of the plot area's axis.
void ZSpanMultiplePlotAreaTool::PlaceNewTool()
{
    SyncReadouts();
    const QRectF handle = GetHandle()->geometry();
    if (mReadouts.empty()) {
        GetAnnotation()->SetBoxSize(QSizeF(handle.width(), 40));
        const double x = GetPlotArea()
            ? GetPlotArea()->mapToParent(QPointF(mDataRegion.left() + NewToolOffset, mHandleY)).x()
            : mDataRegion.left() + NewToolOffset;
        SetHandleGeometryAt(x - GetHandle()->size().width() / 2);
        ShowXValue(HorizontalValueAt(NewToolOffset));
        NotifyPositionChanged();
        UpdateLine();
    } else {
        const double x = XValueOf(*mReadouts.front(), NewToolOffset);
        // Set before any request goes out: while the tool is inactive, OnInterpolatedValues drops
        // answers that are to be collected.
        mActive = true;
        CreateReadoutBoxes(x);
        ShowXValue(x);
        ZLinearAxis* axis = GetPlotArea() ? GetPlotArea()->GetIndependentAxis() : nullptr;
        const double pixel = axis ? axis->ValueToPixel(x) : NewToolOffset;
        // The left edge that centres the handle on the pixel: a region starting at 70, pixel 30
        // and a width of 80 give 60, so the centre is at 100.
        SetHandleGeometryAt(mDataRegion.left() + pixel - handle.width() / 2);
        UpdateLine();
        const double cx = GetHandleCentre().x() - mDataRegion.left();
        // All readouts are counted before the first request, and those without data at the line
        // are taken off in the loop. Three readouts, one of them without data, leave 2.
        mPendingNearest = int(mReadouts.size());
        for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
            if (HasDataAt(readout->bundle, cx)) {
                readout->visible = true;
                const QRectF area = DataAreaRect(*readout);
                // Put back after the request, so that placing the tool does not change where this
                // readout last searched or whether it was snapped.
                const QPointF saved = readout->searchPoint;
                const bool snapped = readout->snapped;
                // pointPos is in the plot area's coordinates; taking off the corner gives pixels
                // of the data area again, the reverse of what PointAt does.
                RequestNearestAround(*readout, readout->pointPos - area.topLeft());
                readout->searchPoint = saved;
                readout->snapped = snapped;
            } else {
                readout->visible = false;
                --mPendingNearest;
                // An answer that came before the test may have shown it already.
                if (readout->annotation)
                    readout->annotation->GetBox()->setVisible(false);
            }
        }
    }
    ShowFloatingButtons();
}

// An answer takes one of two ways. Under ShowValue it is shown at once and the readout goes back
// to CollectValue; under CollectValue it is stored until all expected answers are in, and then
// they are resolved together.
void ZSpanMultiplePlotAreaTool::OnInterpolatedValues(
    ZData::IDataBundle& bundle, ZData::ZInterpolatedValuesResultArgs& result)
{
    // A bundle of another type gives null, and no readout has a null bundle, so it ends at the
    // test below.
    auto* bundle2D = dynamic_cast<ZData::IDataBundle2D*>(&bundle);
    BundleReadout* readout = FindReadout(bundle2D);
    if (!readout)
        return;
    // Every tool on the series hears every answer: one this tool did not ask for is another tool's,
    // and counting it would start a snapping pass whose requests that tool hears again, without end.
    const auto asked = mOutstandingValues.find(bundle2D);
    const bool ours = asked != mOutstandingValues.end() && asked.value() > 0;
    if (!ours && readout->requestKind == BundleReadout::CollectValue)
        return;
    // The last open request removes the entry. Two requests count 2; the first answer leaves 1 and
    // the second clears the bundle from the hash.
    if (ours && --asked.value() == 0)
        mOutstandingValues.erase(asked);
    // Must come before the value is shown, since PointAt hides the box again when the series has
    // no finite value there.
    if (readout->annotation)
        readout->annotation->GetBox()->setVisible(readout->visible);
    if (!mActive && readout->requestKind == BundleReadout::CollectValue)
        return;
    if (readout->requestKind != BundleReadout::CollectValue) {
        const double x = result.mKey.GetValue();
        for (const ZDataValue& value : result.mValues)
            ShowValueAt(bundle2D, x, value.GetValue());
        readout->requestKind = BundleReadout::CollectValue;
        return;
    }
    // With 3 answers expected, the first two are just stored, and the third brings the count to 0
    // and resolves them all.
    --mPendingValues;
    mPendingResults.insert(bundle2D, result);
    if (mPendingValues == 0)
        ResolveSnapping();
}

// Gives the point in two systems: pixel counts from the data area's corner, as the box needs it,
// and pointPos from the plot area's. Null means there is nothing to show, and pixel may have been
// overwritten even then.
BundleReadout* ZSpanMultiplePlotAreaTool::PointAt(
    ZData::IDataBundle2D* bundle, double x, double y, QPointF& pixel)
{
    BundleReadout* readout = FindReadout(bundle);
    if (!readout || !readout->visible || !readout->renderer || !readout->renderer->GetDependentAxis())
        return nullptr;
    pixel = QPointF(XPixelOf(*readout, x), readout->renderer->GetDependentAxis()->ValueToPixel(y));
    // A value the series does not have there hides the box rather than placing it nowhere.
    if (!std::isfinite(pixel.x()) || !std::isfinite(pixel.y()) || !std::isfinite(y)) {
        if (readout->annotation)
            readout->annotation->GetBox()->setVisible(false);
        return nullptr;
    }
    // Pixel (120, 45) in a data area whose corner is at (60, 10) becomes (180, 55).
    readout->pointPos = pixel + DataAreaRect(*readout).topLeft();
    return readout;
}

void ZSpanMultiplePlotAreaTool::ShowReadoutAt(BundleReadout& readout, const QPointF& pixel, double y)
{
    if (readout.annotation)
        readout.annotation->GetBox()->setPos(pixel - QPointF(ReadoutOffsetX, ReadoutOffsetY));
    // Kept so that SetFont can write the text again without asking the bundle.
    readout.shownValue = y;
    ShowReadoutValue(readout, y);
}

void ZSpanMultiplePlotAreaTool::ShowValueAt(ZData::IDataBundle2D* bundle, double x, double y)
{
    QPointF pixel;
    BundleReadout* readout = PointAt(bundle, x, y, pixel);
    if (!readout)
        return;
    // The marker follows here only while snapped; in a free drag ShowDragValueAt moves it.
    if (mSnapped)
        readout->markerPos = readout->pointPos;
    ShowReadoutAt(*readout, pixel, y);
    if (readout->annotation)
        readout->annotation->KeepBoxOnScreen();
}

void ZSpanMultiplePlotAreaTool::ShowDragValueAt(ZData::IDataBundle2D* bundle, double x, double y)
{
    QPointF pixel;
    BundleReadout* readout = PointAt(bundle, x, y, pixel);
    if (!readout)
        return;
    // While snapped, the marker, box and handle text stay on the snapped point, and just pointPos
    // has moved on. A drag with snapping switched off follows the pointer all the same.
    // NotifyPositionChanged uses the same test.
    if (!mSnapped || (!mSnapActive && mDragging)) {
        readout->markerPos = readout->pointPos;
        ShowReadoutAt(*readout, pixel, y);
        ShowXValue(x);
    }
    if (readout->annotation)
        readout->annotation->KeepBoxOnScreen();
}

// Keeping the picture current

void ZSpanMultiplePlotAreaTool::Rebuild()
{
    // First, because the handle's value below is measured from the region's left edge.
    UpdateDataRegion();
    SyncReadouts();
    // 0.0 counts as no value yet, and the value is then read from where the handle stands. Any
    // other value is kept, so the line stays at its value when the axes change under it.
    const double x
        = mCurrentX != 0.0 ? mCurrentX : HorizontalValueAt(GetHandleCentre().x() - mDataRegion.left());
    CreateReadoutBoxes(x);
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        readout->requestKind = BundleReadout::ShowValue;
        RequestValuesAt(*readout, x);
    }
    NotifyPositionChanged();
}

// For changes that can still reach a tool taken off the graph; it is not rebuilt while suspended.
void ZSpanMultiplePlotAreaTool::RebuildUnlessSuspended()
{
    if (!IsSuspended())
        Rebuild();
}

void ZSpanMultiplePlotAreaTool::RefreshReadouts()
{
    RebuildUnlessSuspended();
}

void ZSpanMultiplePlotAreaTool::NotifyPositionChanged()
{
    if (!mSnapped || (!mSnapActive && mDragging))
        ShowXValue(HorizontalValueAt(GetHandleCentre().x() - mDataRegion.left()));
    UpdateLine();
    update();
    updateGeometry();
}

// Holds the handle's pixel and reads the value anew, the reverse of ReplaceHandle. A line standing
// at 2 minutes shows 120 once the axis counts in seconds. Each series is asked with its own axis,
// and the last one's value goes to the handle.
void ZSpanMultiplePlotAreaTool::OnHandleUnitChanged(int*)
{
    const double pixel = GetHandleCentre().x() - mDataRegion.left();
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        mCurrentX = XValueOf(*readout, pixel);
        readout->requestKind = BundleReadout::ShowValue;
        RequestValuesAt(*readout, mCurrentX);
    }
    ShowXValue(mCurrentX);
}

// Claims the focus first, as if the user had picked this tool, and then moves the handle to its
// value on the new range.
void ZSpanMultiplePlotAreaTool::OnReadoutRangeChanged(int*)
{
    ToolFocusChangedEventArgs arguments(this, true, GetDataToken());
    ToolFocusChanged.Raise(arguments);
    ReplaceHandle(false);
}

void ZSpanMultiplePlotAreaTool::OnReadoutScrolled(int*)
{
    ReplaceHandle(true);
}

// Holds the value mCurrentX and moves the handle to where that value now lies, asking each series
// again for its value there.
void ZSpanMultiplePlotAreaTool::ReplaceHandle(bool scrolled)
{
    UpdateDataRegion();
    ZSmartToolBox* handle = GetHandle();
    const QRectF region = mDataRegion;
    ZLinearAxis* graphAxis = GetPlotArea() ? GetPlotArea()->GetIndependentAxis() : nullptr;
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        readout->requestKind = BundleReadout::ShowValue;
        RequestValuesAt(*readout, mCurrentX);
        const double b
            = scrolled || !graphAxis ? XPixelOf(*readout, mCurrentX) : graphAxis->ValueToPixel(mCurrentX);
        const double centreY = mHandleY + handle->size().height() / 2;
        if (b - region.left() > region.width() || b < 0) {
            // The value has left the visible range, so the handle is parked by the region's left
            // edge for a negative pixel and by its right edge otherwise. mCurrentX is not changed,
            // so the handle returns once the value is in range again.
            const double edge = b < 0 ? region.left() : region.right();
            const double x = GetPlotArea() ? GetPlotArea()->mapToParent(QPointF(edge, centreY)).x() : edge;
            handle->setPos(x - handle->size().width() / 2, centreY - handle->size().height() / 2);
            handle->update();
            GetAnnotation()->GetLine()->update();
            GetAnnotation()->MoveBy(0, QPointF());
        } else {
            SetHandleGeometryAt(region.left() + XPixelOf(*readout, mCurrentX) - handle->size().width() / 2);
        }
    }
    UpdateLine();
}

// Serves a series that is still growing: its box is hidden until the last row has passed the line.
// With the line at 5, a last x of 4.9 keeps it hidden, while 5.2 lets it appear if there is data
// at the line.
void ZSpanMultiplePlotAreaTool::OnBundleDataChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs&)
{
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        ZAttachableAnnotation* annotation = readout->annotation;
        if (!annotation)
            continue;
        ZDataValue lastX;
        ZDataValue lastY;
        const int rows = readout->bundle->GetNumberOfRows();
        // With no rows nothing is read and the box is hidden. The read returns 0 when it succeeds.
        const bool read = rows > 0 && readout->bundle->GetRawDataAtIndex2D(rows - 1, lastX, lastY) == 0;
        const double x = lastX.GetValue();
        // Not above the line at 1e-9: the series has not reached it yet.
        if (!read || !(x - mCurrentX >= ZDataValue::Tolerance)) {
            annotation->GetBox()->setVisible(false);
        } else if (!annotation->GetBox()->isVisible()
            && HasDataAt(readout->bundle, GetHandleCentre().x() - mDataRegion.left())) {
            // Only once the series reaches the line from its left: one wholly right of it stays hidden.
            readout->visible = true;
            annotation->GetBox()->setVisible(true);
            // The visible flag set above has to be true before the answer comes, since PointAt
            // refuses a readout that is not visible.
            readout->requestKind = BundleReadout::ShowValue;
            RequestValuesAt(*readout, mCurrentX);
            break;
        }
    }
}

void ZSpanMultiplePlotAreaTool::UpdateLine()
{
    const QRectF handle = GetHandle()->geometry();
    const double cx = handle.center().x();
    // A centre at or left of the display's edge keeps the last line. Otherwise the line runs from
    // the top down to the handle's upper edge.
    if (cx > 0) {
        mLineStart = QPointF(cx, 0);
        mLineEnd = QPointF(cx, handle.top());
    }
    update();
}

// Changes of the graph

void ZSpanMultiplePlotAreaTool::OnSymbolChanged(ZData::IDataInfo&, ZData::ZDataSymbolChangedEventArgs&)
{
    RebuildUnlessSuspended();
}

// Called after Rebuild, when mReadouts shows what is left. A tool without any series leaves the
// graph; one with a series is put back on it.
void ZSpanMultiplePlotAreaTool::AttachOrDetachByReadouts()
{
    if (mReadouts.empty())
        DetachFromGraph();
    else
        ReattachToGraph();
}

void ZSpanMultiplePlotAreaTool::OnInputDataSetDeleted(
    ZData::IDataBundle&, ZData::ZInputDataSetDeletedEventArgs&)
{
    if (IsSuspended())
        return;
    Rebuild();
    AttachOrDetachByReadouts();
}

void ZSpanMultiplePlotAreaTool::OnInputDataSetChanged(
    ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs&)
{
    Rebuild();
    AttachOrDetachByReadouts();
}

// Drops the one readout without a rebuild, also while the tool is suspended. The loop ends there,
// because the erase has moved the entries behind it.
void ZSpanMultiplePlotAreaTool::OnBundleDeleted(
    ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs&)
{
    for (std::size_t index = 0; index < mReadouts.size(); ++index) {
        // Cast up to the event's type, so that both pointers are compared as the same base.
        if (static_cast<ZData::IDataBundle*>(mReadouts[index]->bundle) == &bundle) {
            DeleteReadout(index);
            update();
            return;
        }
    }
}

void ZSpanMultiplePlotAreaTool::OnDataSetAdded(ZData::IDataMeasurement&, ZData::ZDataSetAddedEventArgs&)
{
    RebuildUnlessSuspended();
}

void ZSpanMultiplePlotAreaTool::SuspendTool(const ZDataToken&)
{
    RebuildUnlessSuspended();
}

// An empty token names no data that could have come back, so nothing is rebuilt for it.
void ZSpanMultiplePlotAreaTool::RestoreTool(const ZDataToken& token)
{
    if (!IsSuspended() && !IsEmptyDataToken(token))
        Rebuild();
}

void ZSpanMultiplePlotAreaTool::SetDataActive(const ZDataToken&, bool, bool)
{
    RebuildUnlessSuspended();
}

void ZSpanMultiplePlotAreaTool::OnPlotAreasChanged()
{
    RebuildUnlessSuspended();
}

void ZSpanMultiplePlotAreaTool::OnPlotAreaChanged(int, int, int)
{
    RebuildUnlessSuspended();
}

void ZSpanMultiplePlotAreaTool::OnPlotAreaAdded(ZPlotArea* plotArea)
{
    if (IsSuspended())
        return;
    // Not checked for duplicates; an area listed twice still gives one readout per bundle.
    mPlotAreas.append(plotArea);
    Rebuild();
}

void ZSpanMultiplePlotAreaTool::OnPlotAreaRemoved(ZPlotArea* plotArea)
{
    if (IsSuspended())
        return;
    UpdateDataRegion();
    // Must happen before Rebuild, since SyncReadouts collects from this list. Readouts whose
    // bundle no other area shows are deleted there.
    mPlotAreas.removeAll(plotArea);
    Rebuild();
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        readout->requestKind = BundleReadout::ShowValue;
        RequestValuesAt(*readout, mCurrentX);
    }
}

void ZSpanMultiplePlotAreaTool::SetToolZValue(double z)
{
    setZValue(z);
    GetHandle()->setZValue(z);
}

void ZSpanMultiplePlotAreaTool::OnLayoutChanged()
{
    mHandleY = int(DisplayHeight() - HandleBottomMargin);
    ZSmartToolBox* handle = GetHandle();
    const QRectF geometry = handle->geometry();
    // Only the height on the display follows the new layout. Position and size are cut to whole
    // pixels, so an x of 103.7 becomes 103.
    handle->setGeometry(QRectF(int(geometry.x()), mHandleY, int(geometry.width()), int(geometry.height())));
    UpdateLine();
    setGeometry(QRectF(QPointF(0, 0), parentWidget() ? parentWidget()->size() : QSizeF()));
}

void ZSpanMultiplePlotAreaTool::OnAxisChanged(int, int)
{
    ZLinearAxis* axis = GetPlotArea() ? GetPlotArea()->GetIndependentAxis() : nullptr;
    // With a region 400 wide, a value now at pixel 430 moves the handle before the rebuild, and
    // one at 380 leaves it where it is.
    if (axis && axis->ValueToPixel(mCurrentX) > mDataRegion.width()) {
        const double x = GetPlotArea()->mapToParent(QPointF(mDataRegion.right(), mHandleY)).x();
        MoveHandleCentreX(x);
        UpdateLine();
    }
    Rebuild();
}

bool ZSpanMultiplePlotAreaTool::IsOnPlotArea(ZPlotArea* plotArea) const
{
    return mPlotAreas.contains(plotArea);
}

// The readout boxes count as parts of this tool, so ZSmartToolOwner::IsToolItem recognises them as
// well as the handle.
bool ZSpanMultiplePlotAreaTool::OwnsItem(QGraphicsItem* item)
{
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        if (readout->annotation && readout->annotation->OwnsItem(item))
            return true;
    }
    return ZRestrictedMoveTool::OwnsItem(item);
}

void ZSpanMultiplePlotAreaTool::SetFont(const QFont& font)
{
    mFont = font;
    // Written again from the stored values; no bundle is asked.
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts)
        ShowReadoutValue(*readout, readout->shownValue);
    ShowXValue(mCurrentX);
}

// Only compares the pointer, as the object is on its way out. The readout itself stays, and the
// next CreateReadoutBoxes gives it a new box.
void ZSpanMultiplePlotAreaTool::ObjectDestroyed(QObject* object)
{
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        if (readout->annotation == object)
            readout->annotation = nullptr;
    }
}

void ZSpanMultiplePlotAreaTool::SetToolFocus(bool focus)
{
    GetHandle()->SetFocused(focus);
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        if (readout->annotation)
            readout->annotation->GetBox()->SetFocused(focus);
    }
    // While this is false, answers waiting to be collected for snapping are dropped in
    // OnInterpolatedValues.
    mActive = focus;
    if (!focus) {
        qDebug().noquote() << "SetToolFocus: focus: " << focus;
        ClearFloatingButtons();
    }
    update();
}

// Off and on the graph

void ZSpanMultiplePlotAreaTool::SetSuspendedParts(bool suspended)
{
    // The four flags go together. A suspended box ignores the mouse and raises no FocusChanged.
    ZAttachableAnnotation* annotation = GetAnnotation();
    annotation->mSuspended = suspended;
    annotation->GetBox()->mSuspended = suspended;
    annotation->GetAnchor()->mSuspended = suspended;
    annotation->GetLine()->mSuspended = suspended;
}

// Keeps the readouts, their boxes and the stored values, so ReattachToGraph can bring the tool
// back as it was.
void ZSpanMultiplePlotAreaTool::DetachFromGraph()
{
    ZGraphTool::DetachFromGraph();
    hide();
    SetShow(false);
    // Set before the handle is hidden: hiding takes its focus away, and a box not yet suspended
    // would report that as a focus change.
    SetSuspendedParts(true);
    GetHandle()->hide();
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        UnsubscribeSeries(*readout, false);
        SubscribeReadoutBox(*readout, false);
        if (readout->annotation)
            readout->annotation->GetBox()->hide();
    }
    SubscribeHandle(false);
    update();
}

// Undoes DetachFromGraph without asking for new values, so the boxes come back with the text they
// had.
void ZSpanMultiplePlotAreaTool::ReattachToGraph()
{
    show();
    SetShow(true);
    SetSuspendedParts(false);
    GetHandle()->show();
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        SubscribeSeries(*readout, false);
        SubscribeReadoutBox(*readout, true);
        // A series without data at the line stays without its box.
        if (readout->annotation)
            readout->annotation->GetBox()->setVisible(readout->visible);
    }
    SubscribeHandle(true);
    update();
}
