/*
 * Ties one two-dimensional data bundle to its place on a plot: an x and a y axis, an owner, an
 * aggregator and the data area that is its parent item. The constructor makes these ties, picks a
 * start appearance and tells the owner; the destructor undoes them and has the repository delete
 * the bundle. In between, a property is written first and its Changed hook runs after, passing the
 * new value to the owner, the bundle or the overlays, often with a redraw request.
 * ShowRendererChanged joins or leaves the axes and the aggregator. A single-value source gets a
 * separate overlay item, which also supplies the data token while it is visible.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZSingleValueDataRenderer.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QDebug>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace {
// Shared by every renderer of the process; the main thread alone touches it.
int32_t gRendererCounter = 0;

// One row of the start table. The colour is held by name and turned into a QColor at use, so the
// table itself is constant data that needs no construction at program start.
struct StartAppearance
{
    const char* mColorName;
    int32_t mLineStyle;
};

// The row order decides which look a serial number gets, so inserting or moving a row changes the
// looks after it. The styles repeat as 3, 2, 4, 5, 1 and the eleventh row begins again with 3;
// where the table wraps, two successive renderers therefore share style 3 and differ by colour
// only.
const StartAppearance StartAppearances[] = {
    { "mediumseagreen", 3 },
    { "mediumvioletred", 2 },
    { "darkorchid", 4 },
    { "darkolivegreen", 5 },
    { "purple", 1 },
    { "springgreen", 3 },
    { "saddlebrown", 2 },
    { "thistle", 4 },
    { "yellowgreen", 5 },
    { "slateblue", 1 },
    { "forestgreen", 3 },
};
// Counted from the table, so a new row needs no second change. It is signed on purpose of the
// remainder below: with an unsigned count a negative serial number would be converted to a huge
// positive one first.
constexpr int32_t StartAppearanceCount = int32_t(std::size(StartAppearances));

// The bundle is given these numbers both to set an adapter and to remove it, so the two calls have
// to name the same type.
constexpr int32_t SmoothingAdapterType = 1010;
constexpr int32_t OffsetAdapterType = 1007;

const StartAppearance& StartAppearanceOf(int32_t serialNumber)
{
    // The second remainder brings negative numbers into range, as C++ keeps the sign of the
    // dividend: -1 % 11 is -1, plus 11 is 10, which picks the last row. For 12 the steps give 1,
    // 12 and again 1, the second row.
    const int32_t index
        = ((serialNumber % StartAppearanceCount) + StartAppearanceCount) % StartAppearanceCount;
    return StartAppearances[index];
}

} // namespace

// The top byte is forced to 0xFF whatever it held, so 0x00336699 becomes 0xFF336699 and a colour
// stored without alpha does not come out transparent.
QColor ZTwoDimensionDataRender::OpaqueColor(uint32_t rgb)
{
    return QColor(QRgb(rgb | 0xFF000000u));
}

// The order of the steps matters: the axes, the colour and the label must stand before the overlay
// is made from them, and the owner is told before it is asked for a shared appearance. Hooks
// called from here run in this class's version, even where a derived class overrides them, because
// the derived part does not exist yet.
ZTwoDimensionDataRender::ZTwoDimensionDataRender(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
    ITwoDimensionDataRendererOwner* owner, ICurveFitDisplayItemOwner* curveFitOwner, ZLinearAxis* xAxis,
    ZLinearAxis* yAxis, ZPlotArea* plotArea, ZTwoDimensionDataRenderAggregator* aggregator,
    bool scrollOnStart, bool show)
    : QGraphicsItem(dataArea)
    , mCurveFitOwner(curveFitOwner)
    , mBundle(bundle)
    , mOwner(owner)
    , mPlotArea(plotArea)
    , mAggregator(aggregator)
{
    setAcceptHoverEvents(false);
    // The first renderer gets 0 and the count is not lowered when a renderer goes, so a freed look
    // is not handed out again at once. The twelfth renderer has number 11 and starts over with the
    // first row.
    mSerialNumber = gRendererCounter++;
    const StartAppearance& start = StartAppearanceOf(mSerialNumber);

    // Setting an axis registers the renderer as its customer right away, shown or not. For a
    // renderer started hidden, ShowRendererChanged near the end takes the registration back.
    SetYAxis(yAxis);
    SetXAxis(xAxis);
    FitToDataArea();
    SubscribeToBundle();

    if (mBundle) {
        if (ZData::IDataSource* independent = mBundle->GetInputDataSource(IndependentInput))
            mIndependentSourceName = independent->GetLongName();
        if (mBundle->GetInputDataSource(DependentInput))
            mDependentLabel = GetDescription(DependentInput);
    }
    SetUsageName(GetDescription(mDescriptionMode));

    ZData::IDataInfo* dependentSet = mBundle ? mBundle->GetInputDataInfo(DependentInput) : nullptr;
    // Without a data set the colour comes from the start table. With one, the set's own colour and
    // symbol win, so the same data looks alike in another renderer.
    if (!dependentSet) {
        mBaseColor = QColor(QLatin1String(start.mColorName));
        mBaseColor.setAlpha(255);
        BaseColorChanged();
        mDependentDataSetId = QUuid();
    } else {
        mBaseColor = OpaqueColor(dependentSet->GetColor());
        BaseColorChanged();
        ApplySymbolToRenderer(dependentSet->GetSymbol());
        mDependentDataSetId = dependentSet->GetID();
    }
    // Taken here without asking for a source, so a renderer without one gets a label too. It must
    // come before the overlay, which is created with this text.
    mDependentLabel = GetDescription(DependentInput);
    if (mBundle)
        CreateSingleValueOverlay(
            dynamic_cast<ZData::ISingleValueDataSource*>(mBundle->GetInputDataSource(DependentInput)));

    // An axis is scrolled only if the input it belongs to has a source; an empty input leaves its
    // axis where it is.
    if (scrollOnStart) {
        if (mBundle && mBundle->HasInputDataSource(DependentInput) && mYAxis)
            mYAxis->ScrollToIncludeRange(-7.0, 7.0);
        if (mBundle && mBundle->HasInputDataSource(IndependentInput) && mXAxis)
            mXAxis->ScrollToIncludeRange(0.0, 17.0);
    }
    if (mBundle) {
        SetDependentErrorUncertaintyType(mBundle->GetInputSourceAccuracyType(DependentInput));
        SetIndependentErrorUncertaintyType(mBundle->GetInputSourceAccuracyType(IndependentInput));
    }

    // The owner adopts the renderer only from this notice.
    if (mOwner)
        mOwner->OnRendererCreated(this);

    // Set after the notice above, so the hook runs on a renderer the owner already knows. Unlike
    // the colour, the start style is used with and without a data set.
    mLineStyle = start.mLineStyle;
    LineStyleChanged();

    // Null without an owner or without a stored appearance. The renderer then passes itself on,
    // which skips the copy but still brings the bundle's error-bar flags into line.
    ZDataRenderBasicProperties* kept
        = mOwner ? mOwner->GetSharedAppearance(GetDataToken().GetEUID()) : nullptr;
    TakeOverBasicProperties(kept ? *kept : static_cast<const ZDataRenderBasicProperties&>(*this));
    // Written after the appearance is taken over, so the caller's choice wins over a shown state
    // that came with the copy.
    mShowRenderer = show;
    ShowRendererChanged();
    if (mPlotArea) {
        // Also after the takeover, so the plot area's setting replaces the copied one. The cast
        // selects the field of the common base class.
        mShowAreaUnderCurve
            = static_cast<const ZDataRenderBasicProperties*>(mPlotArea.data())->mShowAreaUnderCurve;
        ShowAreaUnderCurveChanged();
    }
    mUniqueId = ZExperimentUIDManager::Instance().CreateUID();
}

// Takes the renderer out of whatever still points to it before its own parts go. The owner, the
// plot area, the axes and the aggregator are told while the bundle and the overlay are still
// alive.
ZTwoDimensionDataRender::~ZTwoDimensionDataRender()
{
    // First of all, so that no pending redraw runs on a renderer that is half taken down.
    StopRedraw();
    // The selection tools beside it in the data area hold it by plain pointer.
    if (QGraphicsItem* area = parentItem()) {
        for (QGraphicsItem* sibling : area->childItems()) {
            if (auto* tool = dynamic_cast<ZGraphSelectionTool*>(sibling))
                tool->ForgetRenderer(this);
        }
    }
    // Fetched while the overlay and the bundle still exist, since GetDataToken asks one of the
    // two.
    const ZDataToken token = GetDataToken();
    if (mOwner)
        mOwner->OnRendererRemoved(this, token);
    // Whoever deletes it, the plot area must not keep it as the hovered renderer.
    if (ZPlotArea* plotArea = mPlotArea.data())
        plotArea->ForgetHoverMarker(this);
    // Also when hidden: ShowRenderer may have been written without its hook.
    LeaveAxes();
    if (mAggregator)
        mAggregator->RemoveRenderer(this);
    // From here on the owner and the aggregator count as gone, and code that checks these pointers
    // tells them nothing more.
    mOwner = nullptr;
    mAggregator = nullptr;
    // Unsubscribed before the bundle is deleted below, so that its end sends no notice to this
    // renderer.
    UnsubscribeFromBundle();
    UnsubscribeFromDataSet(IndependentInput);
    UnsubscribeFromDataSet(DependentInput);
    UnsubscribeFromSourceName(IndependentInput);
    UnsubscribeFromSourceName(DependentInput);
    // The repository deletes the bundle; it is not deleted directly here. The pointer is cleared
    // at once because the overlays are still to be removed.
    if (mBundle) {
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->DeleteBundle(mBundle);
        mBundle = nullptr;
    }
    // Curve-fit items are the derived renderers' to delete.
    mCurveFitItems.clear();
    // Its destructor forgets it here.
    delete mSingleValueRenderer;
    DeleteStatisticsOverlays(true, true);
}

// Does nothing if the dependent source is not a single-value one (the constructor's dynamic_cast
// then gives null), if there is no y axis to place the value on, or if an overlay exists already.
void ZTwoDimensionDataRender::CreateSingleValueOverlay(ZData::ISingleValueDataSource* source)
{
    if (!source || !mYAxis || mSingleValueRenderer)
        return;
    // The overlay's parent is the renderer's parent, not the renderer. Hiding the renderer's own
    // item therefore does not hide it, and its visibility has to be set separately, here and in
    // ShowRendererChanged.
    mSingleValueRenderer = new ZSingleValueDataRenderer(parentItem(), this, mYAxis, mPlotArea.data(),
        mDependentLabel, ZDataValue::MakeSet(0.0), 0, mBaseColor, mStatisticsOpacity, mFont, source);
    mSingleValueRenderer->setVisible(mShowRenderer);
}

void ZTwoDimensionDataRender::TakeOverBasicProperties(const ZDataRenderBasicProperties& source)
{
    // A renderer handed to itself has nothing to copy; the call then only passes its error-bar
    // flags to the bundle.
    if (&source != this)
        CopyBasicProperties(source);
    // The copy writes the error-bar flags beside the bundle, which keeps them; without this the copied
    // appearance would show no error bars.
    if (mBundle) {
        mBundle->SetInputErrorBarsVisible(DependentInput, mShowDependentUncertainty);
        mBundle->SetInputErrorBarsVisible(IndependentInput, mShowIndependentUncertainty);
    }
}

// The answer depends on visibility: while the overlay is visible its token counts, otherwise the
// bundle's dependent input. Hiding a single-value renderer can thus change its token, so callers
// that need one token for several steps must fetch it once. Without a bundle the null token is
// returned.
ZDataToken ZTwoDimensionDataRender::GetDataToken() const
{
    if (mSingleValueRenderer && mSingleValueRenderer->isVisible())
        return mSingleValueRenderer->GetDataToken();
    return mBundle ? mBundle->GetInputToken(DependentInput) : ZDataToken::Null();
}

void ZTwoDimensionDataRender::SetShown(bool show)
{
    if (mShowRenderer == show)
        return;
    SetShowRenderer(show);
}

// There is one saved pair only; a second call overwrites what the first one kept.
void ZTwoDimensionDataRender::RememberShownState()
{
    mSavedShowRenderer = mShowRenderer;
    mSavedActive = mActive;
}

// The flags affect only the comparison made by the repository; the overlay's own check does not
// see them. Without a repository or a bundle the answer is false before the overlay is asked.
bool ZTwoDimensionDataRender::UsesDataToken(const ZDataToken& token, int flags) const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || !mBundle)
        return false;
    if (mSingleValueRenderer && mSingleValueRenderer->UsesDataToken(token))
        return true;
    return repository->TokensMatch(GetDataToken(), token, flags);
}

// Gives the same margin on the four sides, the larger of the shown marker sizes: points of 4 and
// symbols of 9 give 9, and with the symbols off 4. With no marker shown, or only sizes of 0, it
// returns false and leaves the arguments untouched.
bool ZTwoDimensionDataRender::GetMarkerMargins(double& left, double& right, double& bottom, double& top) const
{
    double size = 0.0;
    if (mShowDataPoints)
        size = mDataPointSize;
    if (mShowDataSymbol)
        size = std::max(size, double(mDataSymbolSize));
    if (size <= 0.0)
        return false;
    left = right = bottom = top = size;
    return true;
}

void ZTwoDimensionDataRender::FitToDataArea()
{
    const QRectF area = parentItem() ? parentItem()->boundingRect() : QRectF();
    // An unchanged area stops here, which spares the scene the work of a geometry change each time
    // the renderer is shown.
    if (area == mArea)
        return;
    // Qt needs this call before the geometry changes, because the scene still has to find the item
    // by its old rectangle.
    prepareGeometryChange();
    mArea = area;
}

ZPlotArea* ZTwoDimensionDataRender::GetPlotArea() const
{
    return mPlotArea.data();
}

// Moves the renderer into the data area of the new plot area and hands the new owner to its
// overlays. With a null plot area the parent item stays as it was and only the pointers are
// cleared.
void ZTwoDimensionDataRender::SetPlotArea(ZPlotArea* plotArea)
{
    mPlotArea = plotArea;
    if (QGraphicsItem* dataArea = plotArea ? plotArea->GetDataArea() : nullptr) {
        if (parentItem() != dataArea)
            setParentItem(dataArea);
    }
    if (mSingleValueRenderer)
        mSingleValueRenderer->SetOwner(plotArea);
    for (int group = 0; group < 2; ++group) {
        // The entries are guarded pointers that turn null when an overlay is deleted elsewhere,
        // hence the check.
        for (QPointer<ZSingleValueRenderer>& overlay : mStatisticsOverlays[group]) {
            if (overlay)
                overlay->SetOwner(plotArea);
        }
    }
    // Last, because it measures the parent item, which may have just changed.
    FitToDataArea();
}

// Asked by y axis and not by renderer, so renderers that share a plot area and a y axis get the
// same answer.
bool ZTwoDimensionDataRender::HasSelectionTools() const
{
    return mPlotArea && mYAxis && !mPlotArea->GetSelectionToolsFor(mYAxis).isEmpty();
}

// In the plot area's simplified mode the source's look is applied first and then partly overruled:
// connecting lines without points, symbols or error bars, at the greatest master opacity, and
// active. The order matters, as the base call would otherwise bring the source's values back.
void ZTwoDimensionDataRender::ApplyBasicProperties(const ZDataRenderBasicProperties& source)
{
    ZDataRenderBasicProperties::ApplyBasicProperties(source);
    if (!mPlotArea || !mPlotArea->IsSimplifiedMode())
        return;
    mShowConnectingLines = true;
    ShowConnectingLinesChanged();
    mShowDataPoints = false;
    ShowDataPointsChanged();
    mShowDataSymbol = false;
    ShowDataSymbolChanged();
    mApplyMasterOpacity = true;
    ApplyMasterOpacityChanged();
    mMasterOpacity = MaximumMasterOpacity;
    MasterOpacityChanged();
    // The bundle keeps the error-bar flags too, so these two go through their setters and not
    // through a plain write with a hook.
    SetShowDependentUncertainty(false);
    SetShowIndependentUncertainty(false);
    mActive = true;
    ActiveChanged();
}

// Start appearance

QColor ZTwoDimensionDataRender::GetStartColor(int32_t serialNumber)
{
    // Reads the same table as the constructor, so it gives the colour that a renderer with this
    // number starts with when it has no data set.
    return QColor(QLatin1String(StartAppearanceOf(serialNumber).mColorName));
}

int32_t ZTwoDimensionDataRender::GetStartLineStyle(int32_t serialNumber)
{
    return StartAppearanceOf(serialNumber).mLineStyle;
}

QUuid ZTwoDimensionDataRender::GetBundleId() const
{
    return mBundle ? mBundle->GetEUID() : QUuid();
}

void ZTwoDimensionDataRender::SetBundleSelectionGroup(const QUuid& id)
{
    if (mBundle)
        mBundle->SetSelectionSetId(id);
}

namespace {
// The finite double range, so that a limit of ±infinity still orders against every value.
double FiniteLimit(double value)
{
    return std::clamp(value, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
}

// Gives a range only if both limits are usable. On failure the two results keep what the caller
// had in them.
bool ValueRangeOf(ZData::IDataBundle2D* bundle, int input, double& minimum, double& maximum)
{
    ZDataValue low, high;
    if (bundle->GetInputDataRange(input, low, high) != ZData::NoError || !low.IsUsable() || !high.IsUsable())
        return false;
    minimum = FiniteLimit(low.GetValue());
    maximum = FiniteLimit(high.GetValue());
    return true;
}
} // namespace

// The result speaks for the dependent values only. If the independent range is missing, the x
// parts keep the caller's values and true can still be returned; if the dependent range is
// missing, the answer is false although x may have been written.
bool ZTwoDimensionDataRender::GetDataExtents(QPointF& minimum, QPointF& maximum) const
{
    if (!mBundle)
        return false;
    double low = 0.0, high = 0.0;
    if (ValueRangeOf(mBundle, IndependentInput, low, high)) {
        minimum.setX(low);
        maximum.setX(high);
    }
    if (!ValueRangeOf(mBundle, DependentInput, low, high))
        return false;
    minimum.setY(low);
    maximum.setY(high);
    return true;
}

void ZTwoDimensionDataRender::SetDependentInputOption(int value)
{
    // The single-value overlay takes it too, once the meter displays make one.
    if (mBundle)
        mBundle->SetInputStatisticsOption(DependentInput, value);
}

QVector<ZGraphTool*> ZTwoDimensionDataRender::GetAttachedItems() const
{
    // The owner's method takes a plain pointer, so the const is cast away just to name this
    // renderer.
    return mOwner ? mOwner->GetAttachedItems(const_cast<ZTwoDimensionDataRender*>(this))
                  : QVector<ZGraphTool*>();
}

void ZTwoDimensionDataRender::ApplyDependentAdapterToken(const ZAdapterToken& token)
{
    // The list is a copy held for the length of the loop, so a tool that changes the owner's list
    // does not disturb it. Entries may be null.
    for (ZGraphTool* tool : GetAttachedItems()) {
        if (tool)
            tool->ApplyAdapterToken(token);
    }
    if (mBundle)
        mBundle->ApplyAdapterToken(DependentInput, token);
    if (mSingleValueRenderer)
        mSingleValueRenderer->SetAdapterToken(token);
}

bool ZTwoDimensionDataRender::HasExcludedSelection() const
{
    return mBundle && mBundle->HasExcludedSelection();
}

bool ZTwoDimensionDataRender::HasIncludedSelectedData() const
{
    return mBundle && mBundle->HasIncludedSelectedData();
}

void ZTwoDimensionDataRender::RestartDrawing()
{
    if (!mBundle)
        return;
    // Both row positions go back before the request, so that drawing begins at row 0 again and not
    // at the row it had reached.
    mNextRow = 0;
    mFirstRow = 0;
    RequestRedraw();
}

namespace {
// A tool can hold a renderer in two ways, through its selection definition or as the owner of one
// of its inputs; a single match in any group is enough.
bool ToolHolds(const ZGraphSelectionTool& tool, const ZTwoDimensionDataRender* renderer)
{
    if (tool.GetSelectionDefinition().GetRenderer() == renderer)
        return true;
    for (const QList<ZTwoDimensionDataRendererInputDefinition>& group : tool.GetInputGroups()) {
        for (const ZTwoDimensionDataRendererInputDefinition& input : group) {
            if (input.GetOwner() == renderer)
                return true;
        }
    }
    return false;
}
} // namespace

void ZTwoDimensionDataRender::ReapplySelections(const QVector<ZGraphSelectionTool*>& tools)
{
    bool reapplied = false;
    for (ZGraphSelectionTool* tool : tools) {
        if (!tool || !ToolHolds(*tool, this))
            continue;
        // Enabling again pushes the box's range and the activation; a disabled tool stays inactive.
        tool->SetSelectionEnabled(tool->IsSelectionEnabled());
        // Only noted here: several matching tools lead to one restart after the loop, and none to
        // no restart.
        reapplied = true;
    }
    if (reapplied)
        RestartDrawing();
}

QVariant ZTwoDimensionDataRender::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemVisibleHasChanged)
        update();
    // The base class still gets the change. For other kinds its answer is what Qt goes on to use,
    // so the value must be returned.
    return QGraphicsItem::itemChange(change, value);
}

// A hidden renderer only remembers the new aggregator; ShowRendererChanged adds it once it is
// shown. The old one is left first, so that two aggregators do not hold the same renderer.
void ZTwoDimensionDataRender::SetAggregator(ZTwoDimensionDataRenderAggregator* aggregator)
{
    if (aggregator == mAggregator)
        return;
    if (mAggregator)
        mAggregator->RemoveRenderer(this);
    mAggregator = aggregator;
    if (mAggregator && mShowRenderer)
        mAggregator->AddRenderer(this);
}

void ZTwoDimensionDataRender::SetCurveFitOwner(ICurveFitDisplayItemOwner* owner)
{
    mCurveFitOwner = owner;
    // The entries are used without a check here and in the other loops, so the list must not
    // contain null.
    for (ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems))
        item->SetOwner(owner);
}

// Axes

void ZTwoDimensionDataRender::SetXAxis(ZLinearAxis* axis)
{
    // The old axis is left before the pointer is replaced; afterwards it could no longer be
    // reached and would keep sending notices here.
    if (mXAxis)
        mXAxis->RemoveCustomer(this);
    mXAxis = axis;
    if (mXAxis)
        mXAxis->AddCustomer(this);
}

void ZTwoDimensionDataRender::SetYAxis(ZLinearAxis* axis)
{
    if (mYAxis)
        mYAxis->RemoveCustomer(this);
    mYAxis = axis;
    if (mYAxis)
        mYAxis->AddCustomer(this);
}

void ZTwoDimensionDataRender::JoinAxes()
{
    if (mYAxis)
        mYAxis->AddCustomer(this);
    if (mXAxis)
        mXAxis->AddCustomer(this);
}

// Only the registration ends and both pointers stay, so that JoinAxes can restore it when the
// renderer is shown again.
void ZTwoDimensionDataRender::LeaveAxes()
{
    if (mYAxis)
        mYAxis->RemoveCustomer(this);
    if (mXAxis)
        mXAxis->RemoveCustomer(this);
}

void ZTwoDimensionDataRender::AxisRangeChanged(ZLinearAxis*)
{
    update();
    RequestRedraw();
}

void ZTwoDimensionDataRender::AxisGeometryChanged(ZLinearAxis*)
{
    update();
    RequestRedraw();
}

void ZTwoDimensionDataRender::AxisRangeChangedByUser(ZLinearAxis*)
{
    update();
    RequestRedraw();
}

void ZTwoDimensionDataRender::AxisRemoved(ZLinearAxis* axis)
{
    if (axis != mXAxis && axis != mYAxis)
        return;
    // Two separate checks and no else, since one axis may serve both directions and then has to be
    // forgotten in both.
    if (axis == mXAxis)
        mXAxis = nullptr;
    if (axis == mYAxis)
        mYAxis = nullptr;
    // Forgotten here, so no longer a customer: the axis outlives this renderer in an undo step.
    axis->RemoveCustomer(this);
}

// Takes the same path and so still calls RemoveCustomer on the axis, which means that an axis must
// send this notice while it can still take that call.
void ZTwoDimensionDataRender::AxisDestroyed(ZLinearAxis* axis)
{
    AxisRemoved(axis);
}

// Latest run

bool ZTwoDimensionDataRender::IsShowingLatestRun() const
{
    const ZDataToken token = GetDataToken();
    if (!mBundle || token.GetEUID().isNull())
        return false;
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataSet* dataSet = repository ? repository->GetDataSetOfToken(token) : nullptr;
    if (!dataSet)
        return false;
    const QList<int> runs = ZExperimentControl::Instance()->GetRunNumbers();
    if (runs.isEmpty())
        return false;
    // The run numbers are not assumed to be sorted: with 3, 7, 5 only a data set of group 7 counts
    // as the latest run.
    return int64_t(dataSet->GetDataGroupNumber()) == *std::max_element(runs.cbegin(), runs.cend());
}

// Appearance changes reach the owner only from the latest run's renderer. The owner is told them
// under the token's id, the same key by which the constructor asks for a shared appearance, so
// restyling an older run does not alter what later renderers take over.
bool ZTwoDimensionDataRender::TellsOwnerAppearance() const
{
    return mOwner && IsShowingLatestRun();
}

// This hook and those below follow one pattern: the field already holds the new value, the owner
// hears of it only for the latest run, and the redraw is requested in either case.
void ZTwoDimensionDataRender::ShowConnectingLinesChanged()
{
    if (TellsOwnerAppearance())
        mOwner->OnShowConnectingLinesChanged(GetDataToken().GetEUID(), mShowConnectingLines);
    RequestRedraw();
}

void ZTwoDimensionDataRender::ConnectingLineStyleChanged()
{
    if (TellsOwnerAppearance())
        mOwner->OnConnectingLineStyleChanged(GetDataToken().GetEUID(), mConnectingLineStyle);
    RequestRedraw();
}

void ZTwoDimensionDataRender::LineThicknessSettingChanged()
{
    if (TellsOwnerAppearance())
        mOwner->OnLineThicknessSettingChanged(GetDataToken().GetEUID(), mLineThicknessSetting);
    RequestRedraw();
}

void ZTwoDimensionDataRender::ShowDataPointsChanged()
{
    if (TellsOwnerAppearance())
        mOwner->OnShowDataPointsChanged(GetDataToken().GetEUID(), mShowDataPoints);
    RequestRedraw();
}

void ZTwoDimensionDataRender::DataPointSizeChanged()
{
    if (TellsOwnerAppearance())
        mOwner->OnDataPointSizeChanged(GetDataToken().GetEUID(), mDataPointSize);
    RequestRedraw();
}

void ZTwoDimensionDataRender::DataPointAppearanceChanged()
{
    if (TellsOwnerAppearance())
        mOwner->OnDataPointAppearanceChanged(GetDataToken().GetEUID(), mDataPointAppearance);
    RequestRedraw();
}

void ZTwoDimensionDataRender::ShowDataSymbolChanged()
{
    if (TellsOwnerAppearance())
        mOwner->OnShowDataSymbolChanged(GetDataToken().GetEUID(), mShowDataSymbol);
    RequestRedraw();
}

void ZTwoDimensionDataRender::DataSymbolSizeChanged()
{
    if (TellsOwnerAppearance())
        mOwner->OnDataSymbolSizeChanged(GetDataToken().GetEUID(), mDataSymbolSize);
    RequestRedraw();
}

void ZTwoDimensionDataRender::ApplyMasterOpacityChanged()
{
    if (TellsOwnerAppearance())
        mOwner->OnApplyMasterOpacityChanged(GetDataToken().GetEUID(), mApplyMasterOpacity);
    RequestRedraw();
}

void ZTwoDimensionDataRender::MasterOpacityChanged()
{
    if (TellsOwnerAppearance())
        mOwner->OnMasterOpacityChanged(GetDataToken().GetEUID(), mMasterOpacity);
    RequestRedraw();
}

void ZTwoDimensionDataRender::DataSymbolChanged()
{
    ZData::IDataInfo* dependentSet = mBundle ? mBundle->GetInputDataInfo(DependentInput) : nullptr;
    // The symbol is read from the data set and not from a field of the renderer, so without a data
    // set there is nothing to tell.
    if (dependentSet && TellsOwnerAppearance())
        mOwner->OnDataSymbolChanged(GetDataToken().GetEUID(), dependentSet->GetSymbol());
    RequestRedraw();
}

void ZTwoDimensionDataRender::ShowDependentUncertaintyChanged()
{
    if (TellsOwnerAppearance())
        mOwner->OnShowDependentUncertaintyChanged(GetDataToken().GetEUID(), GetShowDependentUncertainty());
    RequestRedraw();
}

void ZTwoDimensionDataRender::ShowIndependentUncertaintyChanged()
{
    if (TellsOwnerAppearance())
        mOwner->OnShowIndependentUncertaintyChanged(
            GetDataToken().GetEUID(), GetShowIndependentUncertainty());
    RequestRedraw();
}

// Showing, locking, activity

void ZTwoDimensionDataRender::TellOwnerVisibility()
{
    if (mOwner)
        mOwner->OnRendererVisibilityChanged(this, GetDataToken(), mShowRenderer);
}

// Run after mShowRenderer has been written. Hiding also ends the registration with the axes and
// the aggregator, so a hidden renderer costs nothing when an axis moves.
void ZTwoDimensionDataRender::ShowRendererChanged()
{
    if (mShowRenderer) {
        JoinAxes();
        // While hidden the renderer heard no axis notices, so the data area may have changed size
        // since.
        FitToDataArea();
        if (mAggregator)
            mAggregator->AddRenderer(this);
        // A single-value source is drawn by its overlay instead of points.
        if (mSingleValueRenderer)
            mSingleValueRenderer->setVisible(true);
        else
            setVisible(true);
        RequestRedraw();
    } else {
        LeaveAxes();
        if (mAggregator)
            mAggregator->RemoveRenderer(this);
        setVisible(false);
        if (mSingleValueRenderer)
            mSingleValueRenderer->setVisible(false);
    }
    ApplyStatisticsVisibility();
    // Comes after the overlay's visibility has been set, because the token sent along depends on
    // it.
    TellOwnerVisibility();
}

void ZTwoDimensionDataRender::LockRendererChanged()
{
    if (mOwner)
        mOwner->OnRendererLockChanged(this, GetDataToken(), mLockRenderer);
}

void ZTwoDimensionDataRender::ActiveChanged()
{
    for (ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems))
        item->SetActive(mActive);
    if (mSingleValueRenderer) {
        // The overlay counts as active only while the renderer is also shown. Its field is written
        // directly, so its hook has to be called by hand.
        mSingleValueRenderer->mActive = mActive && mShowRenderer;
        mSingleValueRenderer->ActiveChanged();
        mSingleValueRenderer->update();
    }
    ApplyStatisticsVisibility();
    if (mOwner)
        mOwner->OnRendererActiveChanged(this, mActive);
    RequestRedraw();
}

// Acts on the items of every fit type, whereas SetCurveFitItemShown picks them by type and uses a
// different setter.
void ZTwoDimensionDataRender::SetShowCurveFits(bool shown)
{
    for (ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems))
        item->SetCurveVisible(shown);
}

// Adapters

void ZTwoDimensionDataRender::DataSmoothingSpanChanged()
{
    if (!mBundle)
        return;
    // A span of 5 adds the adapter or changes the one in place; 1, 0 or a negative span removes
    // it. The cast to unsigned is reached only from 2 upwards, so a negative span cannot wrap
    // round.
    if (mDataSmoothingSpan >= 2) {
        mBundle->SetInputAdapter(DependentInput,
            ZAdapterSetting(
                ZAdapterSetting::ActionAddOrChange, SmoothingAdapterType, uint32_t(mDataSmoothingSpan)));
    } else {
        mBundle->SetInputAdapter(
            DependentInput, ZAdapterSetting(ZAdapterSetting::ActionRemove, SmoothingAdapterType));
    }
}

void ZTwoDimensionDataRender::SetOffsetAdapter(int input, double offset)
{
    if (!mBundle)
        return;
    // An offset of exactly zero, -0.0 included, takes the adapter away instead of leaving one that
    // adds nothing.
    if (offset != 0.0)
        mBundle->SetInputAdapter(
            input, ZAdapterSetting(ZAdapterSetting::ActionAddOrChange, OffsetAdapterType, offset));
    else
        mBundle->SetInputAdapter(input, ZAdapterSetting(ZAdapterSetting::ActionRemove, OffsetAdapterType));
}

void ZTwoDimensionDataRender::IndependentOffsetChanged()
{
    SetOffsetAdapter(IndependentInput, mIndependentOffset);
}

void ZTwoDimensionDataRender::DependentOffsetChanged()
{
    SetOffsetAdapter(DependentInput, mDependentOffset);
}

// Curve fits

void ZTwoDimensionDataRender::SetCurveFitShown(const void*, bool)
{
}

void ZTwoDimensionDataRender::RefreshSingleValueOverlay()
{
    if (mSingleValueRenderer)
        mSingleValueRenderer->RefreshValue();
}

// Creates nothing here and returns null, so callers must be ready for that; the owner is notified
// all the same.
ZCurveFitDisplayItem* ZTwoDimensionDataRender::CreateCurveFitItem(int32_t, bool, int32_t)
{
    if (mOwner)
        mOwner->OnRendererStatisticsItemsChanged(this, false, false);
    return nullptr;
}

void ZTwoDimensionDataRender::RemoveCurveFitItem(int32_t fitType, bool)
{
    // Removes every item of the type, not just the first. The iterator moves on only where nothing
    // was erased, since erase already returns the next position. The owner is told even if no item
    // matched.
    for (auto it = mCurveFitItems.begin(); it != mCurveFitItems.end();) {
        if ((*it)->GetFitType() == fitType) {
            delete *it;
            it = mCurveFitItems.erase(it);
        } else {
            ++it;
        }
    }
    if (mOwner)
        mOwner->OnRendererStatisticsItemsChanged(this, false, true);
}

void ZTwoDimensionDataRender::SetCurveFitItemShown(int32_t fitType, bool shown)
{
    for (ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems)) {
        if (item->GetFitType() == fitType)
            item->SetShown(shown);
    }
}

// Returns the first item of the type, or null if there is none.
ZCurveFitDisplayItem* ZTwoDimensionDataRender::GetCurveFitItem(int32_t fitType) const
{
    for (ZCurveFitDisplayItem* item : mCurveFitItems) {
        if (item->GetFitType() == fitType)
            return item;
    }
    return nullptr;
}

// Appends to the caller's list without clearing it, and a type appears twice if two shown items
// have it.
void ZTwoDimensionDataRender::GetShownCurveFitTypes(QVector<int32_t>& types) const
{
    for (const ZCurveFitDisplayItem* item : mCurveFitItems) {
        if (item->IsShown())
            types.append(item->GetFitType());
    }
}

void ZTwoDimensionDataRender::ToggleVisualStats()
{
    qDebug() << "ZTwoDimensionDataRender: ToggleVisualStats";
}

// Texts

QString ZTwoDimensionDataRender::GetOwnerName() const
{
    return GetDescription(mDescriptionMode);
}

QString ZTwoDimensionDataRender::GetMinimumText() const
{
    return QStringLiteral("ZTDDR Minimum");
}

QString ZTwoDimensionDataRender::GetMaximumText() const
{
    return QStringLiteral("ZTDDR Maximum");
}

QString ZTwoDimensionDataRender::GetMeanText() const
{
    return QStringLiteral("ZTDDR Mean");
}

QString ZTwoDimensionDataRender::GetStandardDeviationText() const
{
    return QStringLiteral("ZTDDR Standard Deviation");
}

QString ZTwoDimensionDataRender::GetCountText() const
{
    return QStringLiteral("ZTDDR Count");
}

QString ZTwoDimensionDataRender::GetLabelWithUnitFormat() const
{
    // Has three places for QString::arg, which fills the lowest number first: "A", "5" and "s" in
    // turn give "ZTDDR A: 5 s". GetLabelFormat has two places, so the number of arguments must
    // suit the format chosen.
    return QStringLiteral("ZTDDR %1: %2 %3");
}

QString ZTwoDimensionDataRender::GetLabelFormat() const
{
    return QStringLiteral("ZTDDR %1: %2");
}

// Goes by the mShowRenderer flag and not by isVisible(), which is also false when merely a parent
// item is hidden.
void ZTwoDimensionDataRender::OnBundleDataChanged(
    ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
{
    // A hidden renderer follows nothing; showing it again redraws it whole.
    if (mShowRenderer && mBundle)
        ApplyDataChange(args, false);
}
