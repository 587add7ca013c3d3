/*
 * Keeps a coordinates read-out and a second, delta read-out attached to points of a plot. The
 * constructor builds both annotations and their number formats, and RebindData ties the tool to
 * the plot area's data tokens and axes, whose callbacks rebuild the texts. Placing a point is a
 * two-step affair: a pending flag is raised and a search begun, then NearestPointFound uses the
 * flags to tell whose answer has come. Hiding and returning share mHiddenWhileAway, while
 * ReleaseAll unregisters the tool before it deletes the annotations.
 */
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyOffsetInputDataAdapter.h"
#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QtDebug>

#include <cmath>
#include <utility>

namespace {

// Both axis formatters start from this one setting, so x and y begin alike.
ZNumberFormatter CoordinateValueFormatter()
{
    ZNumberFormatter formatter;
    formatter.SetSNLowerExponent(-4);
    formatter.SetSNUpperExponent(4);
    formatter.SetOutputFormatMode(ZNumberFormatter::SignificantFiguresMode);
    return formatter;
}

ZListType ListOfTexts(const int* ids, int count)
{
    // The names keep the order of the ids, so a position in the list is also a position in the id
    // array. The count must not exceed that array's length.
    QStringList names;
    for (int index = 0; index < count; ++index)
        names << ZResourceManager::GetString(ids[index]);
    return ZListType(0, names);
}

} // namespace

// ListOfTexts takes these arrays by pointer, which before C++17 requires a definition outside the
// class.
constexpr int VNCoordinateToolManager::DeltaStyleTextIds[5];
constexpr int VNCoordinateToolManager::HistogramFormatTextIds[2];

VNCoordinateToolManager::VNCoordinateToolManager(QGraphicsWidget* parent, ZPlotArea* plotArea,
    ZGraphVisualLayerer* layerer, QColor, int toolIndex, bool restoring)
    : ZGraphTool(parent, plotArea, ToolLayer)
    , mXAxisNumberFormatter(CoordinateValueFormatter())
    , mYAxisNumberFormatter(CoordinateValueFormatter())
    , mPlotAreaGuard(plotArea)
    , mToolIndex(toolIndex)
    , mParentWidget(parent)
    , mRestoring(restoring)
{
    // A null plot area gives an empty geometry, no axes and no histogram mode.
    const QSizeF areaSize = plotArea ? plotArea->size() : QSizeF(0, 0);
    setGeometry(QRectF(QPointF(0, 0), areaSize));
    if (plotArea) {
        if (ZRenderSetAggregator* aggregator = plotArea->GetRenderSetAggregator())
            aggregator->SetOwner(this);
        mPrimaryAxis = plotArea->GetPrimaryDependentAxis();
        mDeltaAxis = mPrimaryAxis;
    }
    // Row 0 is a real row, so mFound has to say that no point has been found yet.
    mPrimaryNearestPoint.mFound = false;
    mPrimaryNearestPoint.mRow = 0;
    mDeltaNearestPoint.mFound = false;
    mDeltaNearestPoint.mRow = 0;
    mDeltaToolStyleList = ListOfTexts(DeltaStyleTextIds, 5);
    mHistogramVerticalValueFormat = ListOfTexts(HistogramFormatTextIds, 2);
    // The independent axis's type decides the mode: a histogram gets whole-number counts and no
    // error formatters.
    mIsHistogram = plotArea && qobject_cast<VNHistogramAxis*>(plotArea->GetIndependentAxis());

    mShown = false;
    CreateCoordToolAnnotation();
    CreateDeltaToolAnnotation();
    // Formats, subscriptions and the layerer are set up only when both annotations exist; the
    // offset adapter further down is made in either case.
    if (mCoordToolAnnotation && mDeltaToolAnnotation) {
        mFocusedAlpha = 53;
        mNotFocusedAlpha = 20;
        setFocusPolicy(Qt::NoFocus);
        setAcceptedMouseButtons(Qt::NoButton);
        show();
        mShown = true;
        UpdateDeltaGeometry();
        ShowDeltaTool(mDeltaToolVisible);
        mDrawBoundingLines = false;
        for (ZAttachableAnnotation* annotation : { mCoordToolAnnotation, mDeltaToolAnnotation }) {
            annotation->GetBox()->mAllowMouseMoving = mAllowTextMoving;
            annotation->mKeepBoxOnScreen = mKeepTextOnScreen;
        }
        setObjectName(QStringLiteral("VNSmartToolDelta"));
        SubscribeAnnotation(mCoordToolAnnotation);
        SubscribeAnnotation(mDeltaToolAnnotation);

        // Index 0 stands for x and 1 for y. SetPrimaryOnRow hands the adapters the bundle again
        // when the point moves to other data.
        mXAxisFormatterAdapter = new PropertyNumberFormatterAdapter(mPrimaryBundle, 0);
        mYAxisFormatterAdapter = new PropertyNumberFormatterAdapter(mPrimaryBundle, 1);
        if (mIsHistogram) {
            // The formatter is changed in a copy and set back. With fixed decimals at 0, a count
            // of 12 reads 12.
            ZNumberFormatter counts = mYAxisFormatterAdapter->GetFormatter();
            counts.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
            counts.SetFixedDecimals(0);
            mYAxisFormatterAdapter->SetFormatter(counts);
        } else {
            mXAxisErrorFormatterAdapter = new PropertyNumberFormatterAdapter(mPrimaryBundle, 0);
            mYAxisErrorFormatterAdapter = new PropertyNumberFormatterAdapter(mPrimaryBundle, 1);
        }
        // The two arrays run in parallel: the text id at an index names the adapter at the same
        // index, so a new entry belongs in both. Adapters that were not created are skipped below.
        const int subCategories[4] = { 11975, 11976, 11977, 11978 };
        PropertyNumberFormatterAdapter* adapters[4] = { mXAxisFormatterAdapter, mYAxisFormatterAdapter,
            mXAxisErrorFormatterAdapter, mYAxisErrorFormatterAdapter };
        for (int index = 0; index < 4; ++index) {
            if (!adapters[index])
                continue;
            adapters[index]->setObjectName(ZResourceManager::GetString(11009) + QChar(0xD83D)
                + ZResourceManager::GetString(subCategories[index]));
            connect(adapters[index], &PropertyNumberFormatterAdapter::SignalNumberFormatterChanged, this,
                &VNCoordinateToolManager::SlotNFPropertiesTriggered);
        }
        // Taken from the list before the first RefreshTexts, so that the texts are built with the
        // selected style.
        mDeltaToolStyle = mDeltaToolStyleList.GetIndex();
        RefreshTexts();

        connect(this, &VNCoordinateToolManager::SignalPropertiesTriggered, this,
            &VNCoordinateToolManager::SlotPropertiesTriggered);
        connect(this, &VNCoordinateToolManager::NotifyDeleteDeltaTool, this,
            &VNCoordinateToolManager::SlotDeleteCoordinatesTool);
        connect(this, &VNCoordinateToolManager::NotifyShowHideDeltaTool, this,
            &VNCoordinateToolManager::SlotToggleDeltaTool);

        auto& control = ZExperimentControl::Instance()->StateChanged;
        const ZTwoArgDelegate handler(this, &VNCoordinateToolManager::OnExperimentControlEvent);
        // Removing first keeps the handler from being registered twice, which would run each state
        // change two times.
        control.RemoveHandler(handler);
        control.AddHandler(handler);
        mSubscribedToControl = true;

        RebindData();
        mFocusedBox = mCoordToolAnnotation->GetAnchor();
        // The old layerer has to drop the item before SetLayerer replaces the pointer that leads
        // to it.
        if (ZGraphVisualLayerer* previous = GetLayerer())
            previous->RemoveItem(this);
        SetLayerer(layerer);
        if (layerer)
            layerer->AddItem(this);
    } else {
        qDebug().noquote()
            << "failed to allocate memory for delta tool base tools"
            << "VNCoordinateToolManager::VNCoordinateToolManager(QGraphicsWidget*, ZPlotArea*, "
               "ZGraphVisualLayerer*, QColor, int, bool)";
    }

    // The tool owns the adapter, so that it goes with the tool.
    mOffsetDataAdapter = new PropertyOffsetInputDataAdapter();
    mOffsetDataAdapter->setParent(this);
    connect(mOffsetDataAdapter, &PropertyOffsetInputDataAdapter::SignalOffsetDataOriginX, this,
        &VNCoordinateToolManager::SlotOffsetDataXAxis);
    connect(mOffsetDataAdapter, &PropertyOffsetInputDataAdapter::SignalOffsetDataOriginY, this,
        &VNCoordinateToolManager::SlotOffsetDataYAxis);
    connect(mOffsetDataAdapter, &PropertyOffsetInputDataAdapter::SignalOffsetDataOrigin, this,
        &VNCoordinateToolManager::SlotOffsetDataOrigin);
    connect(mOffsetDataAdapter, &PropertyOffsetInputDataAdapter::SignalShowAlignmentDeltaTool, this,
        &VNCoordinateToolManager::SlotShowAlignmentDeltaTool);
}

VNCoordinateToolManager::~VNCoordinateToolManager()
{
    // The layerer gives up the item first, while the annotations still exist.
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->RemoveItem(this);
    SetLayerer(nullptr);
    ReleaseAll();
}

void VNCoordinateToolManager::ReleaseAll()
{
    if (mPlotAreaGuard) {
        if (ZRenderSetAggregator* aggregator = mPlotAreaGuard->GetRenderSetAggregator()) {
            // A search still under way must not deliver its answer to a deleted tool.
            aggregator->ForgetReceiver(this);
            // Another tool may have become the owner since; its ownership is left alone.
            if (aggregator->GetOwner() == this)
                aggregator->SetOwner(nullptr);
        }
    }
    // Every axis registered with, whatever the subscription state: a freed customer must never be
    // called by an axis.
    DetachFromAxes();
    DisconnectDataSourceEvents();
    SubscribePrimaryBundle(false);
    SubscribeDeltaBundle(false);
    mPrimaryAxis = nullptr;
    mDeltaAxis = nullptr;
    if (mSubscribedToControl) {
        ZExperimentControl::Instance()->StateChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNCoordinateToolManager::OnExperimentControlEvent));
        mSubscribedToControl = false;
    }
    // Unsubscribed before the deletions below, so that a going annotation does not call back into
    // a half-released tool.
    SetAnnotationsEventsSubscribed(false);
    // The loop takes the addresses of the members, so DeleteAnnotation sets the members themselves
    // to null and not copies.
    for (ZAttachableAnnotation** annotation : { &mDeltaXAnnotation, &mDeltaYAnnotation, &mCoordToolAnnotation,
             &mDeltaToolAnnotation, &mCoordToolNearestPointTool, &mDeltaToolNearestPointTool })
        DeleteAnnotation(*annotation);
    // A histogram has no error adapters; deleting a null pointer does nothing.
    for (PropertyNumberFormatterAdapter** adapter : { &mXAxisFormatterAdapter, &mYAxisFormatterAdapter,
             &mXAxisErrorFormatterAdapter, &mYAxisErrorFormatterAdapter })
        delete std::exchange(*adapter, nullptr);
    // The container owns the buttons; it lets them go later, so none is freed twice.
    ClearFloatingButtons();
    mMoveLeftButton = nullptr;
    mMoveRightButton = nullptr;
    mFocusedBox = nullptr;
}

void VNCoordinateToolManager::DeleteAnnotation(ZAttachableAnnotation*& annotation)
{
    // The member is null before the destructor runs, so code reached from it finds no annotation
    // instead of a dying one.
    ZAttachableAnnotation* going = std::exchange(annotation, nullptr);
    if (!going)
        return;
    // The tool deletes it itself, so it need not hear of it.
    going->SetObjectOwner(nullptr);
    delete going;
}

// Axes

void VNCoordinateToolManager::AttachToAxes()
{
    // Works on a copy, so the independent axis does not end up in mCustomerAxes, which holds the
    // dependent ones.
    QList<ZLinearAxis*> axes = mCustomerAxes;
    if (mCustomerAxis)
        axes.append(mCustomerAxis);
    for (ZLinearAxis* axis : axes) {
        // Registers an axis once, however often this runs. With two dependent axes and one
        // independent axis the first call registers three, and a second call adds none.
        if (!axis || mRegisteredAxes.contains(axis))
            continue;
        axis->AddCustomer(this);
        mRegisteredAxes.append(axis);
    }
}

void VNCoordinateToolManager::DetachFromAxes()
{
    // The list is emptied before the calls, so a callback from RemoveCustomer cannot alter the
    // list being walked. The guarded pointers turn null for destroyed axes, which are skipped.
    const QList<QPointer<ZLinearAxis>> registered = std::exchange(mRegisteredAxes, {});
    for (const QPointer<ZLinearAxis>& axis : registered) {
        if (axis)
            axis->RemoveCustomer(this);
    }
    mCustomerAxes.clear();
    mCustomerAxis = nullptr;
}

void VNCoordinateToolManager::RebindData()
{
    // The old connections and registrations go first, while the old tokens and axis lists still
    // exist. If there is no plot area, the tool stays detached.
    DisconnectDataSourceEvents();
    DetachFromAxes();
    mDataTokens.clear();
    ZPlotArea* plotArea = mPlotAreaGuard;
    if (!plotArea)
        return;
    QVector<QVector<ZDataToken>> tokens;
    plotArea->GetDisplayedDataSourceTokens(tokens);
    // The sets are flattened into one list: sets of two tokens and one token give three entries,
    // in display order.
    for (const QVector<ZDataToken>& set : qAsConst(tokens)) {
        for (const ZDataToken& token : set)
            mDataTokens.push_back(token);
    }
    QVector<ZLinearAxis*> dependent;
    plotArea->GetDependentAxes(dependent);
    for (ZLinearAxis* axis : qAsConst(dependent))
        mCustomerAxes.append(axis);
    mCustomerAxis = plotArea->GetIndependentAxis();
    ConnectDataSourceEvents();
    // Reads mCustomerAxes and mCustomerAxis, so it has to come after both are filled.
    AttachToAxes();
}

void VNCoordinateToolManager::AxisRangeChanged(ZLinearAxis* axis)
{
    if (!mCoordToolAnnotation || !mDeltaToolAnnotation)
        return;
    // A range change of an axis that carries either anchor ends here. For another axis, such as
    // the independent one, the texts are rebuilt.
    if (axis == mCoordToolAnnotation->GetAnchorVerticalAxis()
        || axis == mDeltaToolAnnotation->GetAnchorVerticalAxis())
        return;
    RefreshTexts();
}

void VNCoordinateToolManager::AxisRemoved(ZLinearAxis* axis)
{
    // A removed axis is handled like one that changed owner: if the tool was bound to it,
    // everything is bound anew.
    AxisOwnerChanged(axis);
}

void VNCoordinateToolManager::AxisAdded(ZLinearAxis*)
{
    // A new axis is in neither list yet, so there is no membership test as in AxisOwnerChanged.
    RebindData();
    RefreshTexts();
}

void VNCoordinateToolManager::AxisDestroyed(ZLinearAxis* axis)
{
    // The lists are pruned in place, without a rebind that would ask the plot area for its axes
    // while one of them is going.
    if (axis == mCustomerAxis)
        mCustomerAxis = nullptr;
    else
        mCustomerAxes.removeOne(axis);
    mRegisteredAxes.removeAll(axis);
    if (axis == mPrimaryAxis)
        OnCoordToolAnnotationDependentAxisDeleted();
    // Tested separately from the primary axis, because both points may stand on the same axis, as
    // they do after construction.
    if (axis == mDeltaAxis)
        OnDeltaToolAnnotationDependentAxisDeleted();
}

void VNCoordinateToolManager::AxisOwnerChanged(ZLinearAxis* axis)
{
    // Axes the tool is not bound to cause no rebinding.
    if (axis != mCustomerAxis && !mCustomerAxes.contains(axis))
        return;
    RebindData();
    RefreshTexts();
}

void VNCoordinateToolManager::AxisUnitChanged(ZLinearAxis*, int, int)
{
    RefreshTexts();
}

void VNCoordinateToolManager::OnCoordToolAnnotationDependentAxisDeleted()
{
    if (mPrimaryAxis) {
        mPrimaryAxis->RemoveCustomer(this);
        // AttachToAxes skips axes in this list; an entry left behind would keep the axis from
        // being registered again.
        mRegisteredAxes.removeAll(mPrimaryAxis.data());
    }
    mPrimaryAxis = nullptr;
}

void VNCoordinateToolManager::OnDeltaToolAnnotationDependentAxisDeleted()
{
    if (mDeltaAxis) {
        mDeltaAxis->RemoveCustomer(this);
        mRegisteredAxes.removeAll(mDeltaAxis.data());
    }
    mDeltaAxis = nullptr;
}

// Answers as a graph tool

bool VNCoordinateToolManager::OwnsItem(QGraphicsItem* item)
{
    for (ZAttachableAnnotation* annotation :
        { mDeltaToolAnnotation, mCoordToolAnnotation, mDeltaXAnnotation, mDeltaYAnnotation }) {
        if (annotation && annotation->OwnsItem(item))
            return true;
    }
    // The delta anchor is compared directly, in addition to what the annotations answer for
    // themselves.
    return mDeltaToolAnnotation && item == mDeltaToolAnnotation->GetAnchor();
}

bool VNCoordinateToolManager::IsDeltaToolItem(QGraphicsItem* item) const
{
    for (ZAttachableAnnotation* annotation : { mDeltaXAnnotation, mDeltaYAnnotation }) {
        if (annotation && annotation->OwnsItem(item))
            return true;
    }
    // The delta tool's own box does not count here, unlike its anchor and the two distance labels.
    // The test of item keeps a null item from matching a null anchor.
    return mDeltaToolAnnotation && item && item == mDeltaToolAnnotation->GetAnchor();
}

void VNCoordinateToolManager::SetFont(const QFont& font)
{
    mFont = font;
    RefreshTexts();
}

bool VNCoordinateToolManager::HasFocus() const
{
    for (ZAttachableAnnotation* annotation :
        { mCoordToolAnnotation, mDeltaToolAnnotation, mDeltaXAnnotation, mDeltaYAnnotation }) {
        if (annotation && annotation->HasFocus())
            return true;
    }
    return false;
}

void VNCoordinateToolManager::SuspendTool(const ZDataToken& token)
{
    ZGraphTool::SuspendTool(token);
    // Once suspended, a second call must not overwrite the remembered hidden state with that of a
    // tool already away.
    if (!MatchesIdentity(token) || mSuspended)
        return;
    // Its data is gone: the tool hides, still listening to its bundle for the data's return.
    mHiddenWhileAway = GetAnnotationsHidden();
    // The hidden state is saved on the line above, before this call can change it.
    SetShown(false, mHiddenWhileAway);
}

void VNCoordinateToolManager::RestoreTool(const ZDataToken& token)
{
    if (!MatchesIdentity(token))
        return;
    // Back from a delete, the tool is written to the file again.
    const bool deleted = std::exchange(mDeletedByUser, false);
    if (!mSuspended)
        return;
    if (deleted) {
        // A tool that was merely suspended kept its bundle subscriptions; one that comes back from
        // a delete takes them up again.
        SubscribePrimaryBundle(true);
        SubscribeDeltaBundle(true);
    }
    SetShown(true, mHiddenWhileAway);
    // The points are anchored again before the texts are rebuilt, so that the texts show the rows'
    // present values.
    ReanchorCoordPoint();
    ReanchorDeltaPoint();
    RefreshTexts();
}

void VNCoordinateToolManager::SetDataActive(const ZDataToken& token, bool available, bool)
{
    if (!mPrimaryBundle || !(token == GetDataToken()))
        return;
    if (available) {
        // mAreaColor keeps the renderer's colour while the tool is grey, so the colour can be
        // brought back from it.
        mBaseColor = mAnchorColor = mAreaColor;
    } else {
        mBaseColor = Qt::darkGray;
        mAnchorColor = Qt::darkGray;
    }
    for (ZAttachableAnnotation* annotation : { mCoordToolAnnotation, mDeltaToolAnnotation }) {
        if (annotation)
            annotation->SetLineColors(mBaseColor, mBaseColor);
    }
}

void VNCoordinateToolManager::DetachFromGraph()
{
    ClearFloatingButtons();
    // A hidden tool is told of no axis change: it unregisters from each axis it is registered with.
    mDeletedByUser = true;
    // If the tool was already suspended, the state remembered at that time stays valid.
    if (!mSuspended)
        mHiddenWhileAway = GetAnnotationsHidden();
    SetShown(false, mHiddenWhileAway);
}

void VNCoordinateToolManager::ReattachToGraph()
{
    mDeletedByUser = false;
    // Showing binds the tool again to the plot area's data and axes.
    SetShown(true, mHiddenWhileAway);
    RefreshTexts();
}

void VNCoordinateToolManager::ReleaseAnnotation(ZAttachableAnnotation* annotation)
{
    // The focused box may be one of the going annotation's; the next focus change sets it again.
    mFocusedBox = nullptr;
    // The pointers are just cleared, not deleted: the annotation is already going.
    // DeleteAnnotation avoids this path by removing the owner first.
    for (ZAttachableAnnotation** member : { &mCoordToolAnnotation, &mDeltaToolAnnotation, &mDeltaXAnnotation,
             &mDeltaYAnnotation, &mCoordToolNearestPointTool, &mDeltaToolNearestPointTool }) {
        if (*member == annotation)
            *member = nullptr;
    }
}

// Nearest points

void VNCoordinateToolManager::NearestPointFound(ZRenderSetAggregator*, ZTwoDimensionDataRender* item,
    const ZData::ZFindNearestPointEventArgs& point, int distance)
{
    // The plot area answers only the search begun last: the delta placement's, when it was.
    if (std::exchange(mDeltaSearchPending, false)) {
        // The flags are tested when the answer arrives, since the request may have changed since
        // the search began. If one no longer fits, the result is dropped.
        if (mDeltaToolCreated && !mDeltaToolFirstShow && mDeltaShowRequested && !mDeltaToolVisible) {
            // The first showing of the delta tool lands it once on the data near it, then shows it.
            mDeltaToolCreated = false;
            PlaceDeltaOnResult(item, point);
        }
        // A coordinates placement that waited lost its answer to this search: it asks again.
        if (mCoordPlacementPending)
            SearchAtAnchor(mCoordToolAnnotation);
        // An answer to the delta search never moves the coordinates point.
        return;
    }
    if (!mCoordPlacementPending) {
        // With no placement waiting, a result matters only as the preview of a drag.
        if (mDragging)
            DragPreview(item, point, distance);
        return;
    }
    // One placement only: a later result does not move the new tool again.
    mCoordPlacementPending = false;
    // The pending flag is already down, so an unusable result leaves the tool where it stands and
    // starts no new search.
    if (!item || !point.mFound || !std::isfinite(point.mPointX) || !std::isfinite(point.mPointY))
        return;
    mPrimaryNearestPoint = point;
    SetPrimaryOnRow(item, point.mRow, point.mPointX, point.mPointY);
    // The new tool's read-out clear of those already shown.
    if (mCoordToolAnnotation)
        mCoordToolAnnotation->PlaceBoxClearOfReadouts(true);
}

void VNCoordinateToolManager::PlaceDeltaOnResult(
    ZTwoDimensionDataRender* item, const ZData::ZFindNearestPointEventArgs& point)
{
    if (!mDeltaToolAnnotation)
        return;
    if (item && point.mFound && std::isfinite(point.mPointX) && std::isfinite(point.mPointY)) {
        const QPointF value(point.mPointX, point.mPointY);
        const QPointF pixel = DataPixel(item, point.mPointX, point.mPointY);
        // The anchor's rectangle is centred on the point: 10 by 10 at pixel (100, 50) covers 95 to
        // 105 and 45 to 55. All of it must lie inside the parent.
        QRectF rect(QPointF(), mDeltaToolAnnotation->GetAnchor()->size());
        rect.moveCenter(pixel);
        // If the anchor already has this value, or the point has no usable place, the move is
        // skipped and the tool is still shown below.
        if (mDeltaToolAnnotation->GetAnchorValue() != value && std::isfinite(pixel.x())
            && std::isfinite(pixel.y()) && IsRectInsideParent(rect)) {
            // Comes first, because mDeltaAssociatedWithData is derived from the bundle further
            // down.
            SetPointBundle(item->GetBundle(), false);
            mDeltaIndex = point.mRow;
            mDeltaFFTKey = point.mPointX;
            mDeltaX = point.mPointX;
            mDeltaY = point.mPointY;
            mDeltaAxis = item->GetDependentAxis();
            mAnchorColor = item->GetRenderColor();
            // The axis is set before the anchor's value, which is to be read against that axis.
            SetDeltaVerticalAxis(mDeltaAxis);
            mDeltaNearestPoint = point;
            mDeltaAssociatedWithData = mDeltaBundle != nullptr;
            mDeltaToolAnnotation->SetAnchorValue(value, true, true);
            UpdateDeltaGeometry();
            RefreshTexts();
            PlaceDeltaXLabel();
            PlaceDeltaYLabel();
            LayoutDeltaLabels();
        }
    }
    // Found on data or not, the delta tool is shown now where it stands.
    mDeltaToolAnnotation->Activate();
    mDrawBoundingLines = true;
    UpdateDeltaGeometry();
    // Raised just around this call, to mark the showing as the outcome of a search.
    mShowingFromResult = true;
    ShowDeltaTool(true);
    mShowingFromResult = false;
    UpdateDeltaGeometry();
    RefreshTexts();
    UpdateMoveButtonsEnabled();
    RefreshFloatingButtons();
}

void VNCoordinateToolManager::PlaceOnPoint(const ZData::ZFindNearestPointEventArgs& point)
{
    // Stored even when the checks below prevent a search.
    mPrimaryNearestPoint = point;
    ZPlotArea* plotArea = mPlotAreaGuard;
    ZRenderSetAggregator* aggregator = plotArea ? plotArea->GetRenderSetAggregator() : nullptr;
    if (!aggregator || !mCoordToolAnnotation || !plotArea->GetDataArea())
        return;
    // The values become axis pixels and then a scene position, which is what the search takes.
    // Without a primary axis the vertical pixel is 0.
    const QPointF scene = plotArea->GetDataArea()->mapToScene(
        QPointF(plotArea->GetIndependentAxis()->ValueToPixel(point.mPointX),
            mPrimaryAxis ? mPrimaryAxis->ValueToPixel(point.mPointY) : 0.0));
    // Both flags are set before the search begins, so the answer finds them however soon it comes.
    // A delta search still waiting is given up, or this answer would be taken for its own.
    mCoordPlacementPending = true;
    mDeltaSearchPending = false;
    aggregator->BeginFindNearestAt(scene, this, nullptr);
}

void VNCoordinateToolManager::SetPrimaryOnRow(ZTwoDimensionDataRender* renderer, int row, double x, double y)
{
    // The renderer must not be null. The bundle is set before the lines below that read
    // mPrimaryBundle.
    SetPointBundle(renderer->GetBundle(), true);
    mPrimaryIndex = row;
    mPrimaryFFTKey = x;
    mPrimaryX = x;
    mPrimaryY = y;
    mPrimaryAssociatedWithData = mPrimaryBundle != nullptr;
    mPrimaryAxis = renderer->GetDependentAxis();
    mAreaColor = renderer->GetRenderColor();
    mBaseColor = mAreaColor;
    // From here on SetDataActive compares against the new data's token.
    SetDataToken(renderer->GetDataToken());
    for (PropertyNumberFormatterAdapter* adapter : { mXAxisFormatterAdapter, mXAxisErrorFormatterAdapter })
        if (adapter)
            adapter->SetDataBundleInput(mPrimaryBundle, 0);
    // A histogram's counts keep the adapter's own format without decimals.
    for (PropertyNumberFormatterAdapter* adapter :
        { mIsHistogram ? nullptr : mYAxisFormatterAdapter, mYAxisErrorFormatterAdapter })
        if (adapter)
            adapter->SetDataBundleInput(mPrimaryBundle, 1);
    if (mCoordToolAnnotation) {
        // Both axes are in place before the anchor's value is set, so that the value is not mapped
        // through the previous axis.
        mCoordToolAnnotation->SetAnchorVerticalAxis(mPrimaryAxis, false);
        mCoordToolAnnotation->SetBoxVerticalAxis(mPrimaryAxis, false);
        mCoordToolAnnotation->SetAnchorValue(QPointF(x, y), true, true);
        mCoordToolAnnotation->SetLineColors(mBaseColor, mBaseColor);
    }
    ReadErrorValues();
    // The data now read is listened to as well, its source's formats and units included.
    if (mSubscribedToData)
        ConnectDataSourceEvents();
    UpdateDeltaGeometry();
    RefreshTexts();
    UpdateMoveButtonsEnabled();
}

void VNCoordinateToolManager::ReadErrorValues()
{
    // The arrays hold the errors of the active point alone, so a switch between the points needs
    // another call. Without a bundle the errors are 0.
    ZData::IDataBundle2D* bundle = mPrimaryActive ? mPrimaryBundle : mDeltaBundle;
    const int row = mPrimaryActive ? mPrimaryIndex : mDeltaIndex;
    for (int side = 0; side < 2; ++side) {
        mXErrorValues[side] = bundle ? bundle->GetInputErrorAtIndex(0, row, side) : 0.0;
        mYErrorValues[side] = bundle ? bundle->GetInputErrorAtIndex(1, row, side) : 0.0;
    }
}

void VNCoordinateToolManager::OnExperimentControlEvent(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    // In these two states the pending flags stay raised, so a later event with another state does
    // the refresh.
    if (args.NewState == 2 || args.NewState == 4)
        return;
    // Points that waited for the recording to start take their rows' values now.
    if (std::exchange(mPrimaryPendingRefresh, false)) {
        // The nearest-point marker goes before the point is anchored to its row again.
        DeleteAnnotation(mCoordToolNearestPointTool);
        ReanchorCoordPoint();
    }
    if (std::exchange(mDeltaPendingRefresh, false)) {
        DeleteAnnotation(mDeltaToolNearestPointTool);
        ReanchorDeltaPoint();
    }
}

// Properties

void VNCoordinateToolManager::SetShowXAxisValue(bool show)
{
    // Stored before the signal, so receivers read the new value. Setting the same value again
    // still emits and rebuilds the texts; the three setters below work alike.
    mShowXAxisValue = show;
    emit UpdateProperty(this, "ShowXAxisValue", true);
    RefreshTexts();
}

void VNCoordinateToolManager::SetShowYAxisValue(bool show)
{
    mShowYAxisValue = show;
    emit UpdateProperty(this, "ShowYAxisValue", true);
    RefreshTexts();
}

void VNCoordinateToolManager::SetShowXAxisErrorValue(bool show)
{
    mShowXAxisErrorValue = show;
    emit UpdateProperty(this, "ShowXAxisErrorValue", true);
    RefreshTexts();
}

void VNCoordinateToolManager::SetShowYAxisErrorValue(bool show)
{
    mShowYAxisErrorValue = show;
    emit UpdateProperty(this, "ShowYAxisErrorValue", true);
    RefreshTexts();
}

// Slots

void VNCoordinateToolManager::SlotShowAlignmentDeltaTool(bool show)
{
    SlotShowHideDeltaTool(show);
    // The buttons are asked for after the delta tool was switched, since that may change whether
    // there are any.
    if (ZFloatingButtonContainer* buttons = GetFloatingButtons())
        buttons->ShowButtons();
}

void VNCoordinateToolManager::SlotFloatingButtonAboutToBeDeleted()
{
    // Compared by address and never called, as the button is being destroyed. Clearing the member
    // keeps later code from using it.
    QObject* going = sender();
    if (going == mMoveLeftButton)
        mMoveLeftButton = nullptr;
    if (going == mMoveRightButton)
        mMoveRightButton = nullptr;
}

void VNCoordinateToolManager::OnFocusItemChanged(QGraphicsItem* newItem, QGraphicsItem*, Qt::FocusReason)
{
    // Focus on one of the floating buttons does not count as leaving the tool; clearing them here
    // would remove the button just clicked.
    if (dynamic_cast<ZToolFloatingButtonItem*>(newItem))
        return;
    for (ZAttachableAnnotation* annotation : { mCoordToolAnnotation, mDeltaToolAnnotation }) {
        // Moving between the boxes and anchors of the two annotations keeps the buttons. A null
        // newItem, when nothing takes the focus, matches none and clears them.
        if (annotation && newItem && (newItem == annotation->GetBox() || newItem == annotation->GetAnchor()))
            return;
    }
    ClearFloatingButtons();
    mMoveLeftButton = nullptr;
}
