#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/meters/QWY_ArrowHead.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ITwoDimensionDataRenderAggregatorOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ITwoDimensionDataRenderAggregatorUser.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisCreation.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisDelete.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisMove.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoRenderSetCreation.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoRenderSetDeletion.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZManagedDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoBasicPropertyChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoDataPropertiesStatisticsChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoIndependentMeasurementChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoPlotAreaUnitOfMeasureChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZUndoPlotAreaMouseWheelZoom.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZPlotAreaLayout.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneWheelEvent>
#include <QPainter>
#include <QPen>
#include <QtDebug>

#include <algorithm>
#include <cmath>

int ZPlotArea::sInstanceCounter = 0;

// The plot area's side of its render sets' renderer aggregators: a search asks them all at once, and
// the nearest of their answers goes to the plot area once every one of them has answered. The render
// sets' range answers need nobody here.
class ZPlotArea::RenderSetCollector : public ITwoDimensionDataRenderAggregatorOwner
{
public:
    explicit RenderSetCollector(ZPlotArea* plotArea)
        : mPlotArea(plotArea)
    {
    }
    ~RenderSetCollector() override
    {
        // A render set kept by an undo step outlives the plot area: its aggregator must not report
        // back here afterwards.
        const QList<Entry*> entries = std::exchange(mEntries, {});
        for (Entry* entry : entries) {
            if (entry->mAggregator->GetUser() == entry)
                entry->mAggregator->SetUser(nullptr);
            if (entry->mAggregator->GetOwner() == this)
                entry->mAggregator->SetOwner(nullptr);
        }
        qDeleteAll(entries);
    }
    RenderSetCollector(const RenderSetCollector&) = delete;
    RenderSetCollector& operator=(const RenderSetCollector&) = delete;

    void AddManagedRenderSet(ZTwoDimensionDataRenderAggregator* aggregator) override
    {
        auto* entry = new Entry(this, aggregator);
        aggregator->SetUser(entry);
        mEntries.prepend(entry);
    }

    void RemoveManagedRenderSet(ZTwoDimensionDataRenderAggregator* aggregator) override
    {
        bool wasAwaited = false;
        for (int index = mEntries.size() - 1; index >= 0; --index) {
            Entry* entry = mEntries.at(index);
            if (entry->mAggregator != aggregator)
                continue;
            mEntries.removeAt(index);
            wasAwaited = wasAwaited || entry->mNearestPending;
            if (aggregator->GetUser() == entry)
                aggregator->SetUser(nullptr);
            delete entry;
        }
        // The search goes on without it rather than wait for an answer that no longer comes.
        if (wasAwaited && !AnyAwaited())
            Deliver();
    }

    void BeginFindNearestToHover(QGraphicsSceneHoverEvent* event)
    {
        mBestItem = nullptr;
        mBestPoint = ZData::ZFindNearestPointEventArgs();
        mBestDistance = 0;
        // Only the render sets shown here: one made but not yet added, or taken out and kept for an
        // undo, has nothing on screen. All flags first: one without renderers answers inside the loop.
        QList<Entry*> entries;
        for (Entry* entry : qAsConst(mEntries)) {
            entry->mNearestPending = mPlotArea->mRenderSets.contains(entry->mAggregator->GetRenderSet());
            if (entry->mNearestPending)
                entries.append(entry);
        }
        for (Entry* entry : entries) {
            if (mEntries.contains(entry))
                entry->mAggregator->FindNearestPoint(event);
        }
    }

private:
    class Entry : public ITwoDimensionDataRenderAggregatorUser
    {
    public:
        Entry(RenderSetCollector* collector, ZTwoDimensionDataRenderAggregator* aggregator)
            : mCollector(collector)
            , mAggregator(aggregator)
        {
        }
        void NearestPointFound(ZTwoDimensionDataRender* renderer,
            const ZData::ZFindNearestPointEventArgs& point, int distance) override
        {
            mCollector->Answered(this, renderer, point, distance);
        }
        void RangesReported(const QList<ZPhysicalQuantity>&, const QList<ZPhysicalQuantity>&, int) override {
        }

        RenderSetCollector* mCollector;
        ZTwoDimensionDataRenderAggregator* mAggregator;
        bool mNearestPending = false;
    };

    void Answered(Entry* entry, ZTwoDimensionDataRender* item, const ZData::ZFindNearestPointEventArgs& point,
        int distance)
    {
        if (!entry->mNearestPending)
            return;
        entry->mNearestPending = false;
        // Equally near answers keep the earlier one. An answer without renderer comes with distance 0
        // (a render set with nothing to search, or one whose renderers went): it must not beat a point.
        if (item && (!mBestItem || distance < mBestDistance)) {
            mBestItem = item;
            mBestPoint = point;
            mBestDistance = distance;
        }
        if (!AnyAwaited())
            Deliver();
    }

    bool AnyAwaited() const
    {
        return std::any_of(
            mEntries.cbegin(), mEntries.cend(), [](const Entry* entry) { return entry->mNearestPending; });
    }

    // A renderer that answered early may have gone while the others were searching.
    bool IsStillManaged(const ZTwoDimensionDataRender* item) const
    {
        for (const Entry* entry : mEntries) {
            for (const auto* records :
                { &entry->mAggregator->GetManagedRecords(), &entry->mAggregator->GetHiddenRecords() }) {
                for (const ZManagedDataRenderer* record : *records) {
                    if (record->GetRenderer() == item)
                        return true;
                }
            }
        }
        return false;
    }

    void Deliver()
    {
        if (mPlotArea->mDestroying)
            return;
        if (mBestItem && !IsStillManaged(mBestItem))
            mBestItem = nullptr;
        mPlotArea->NearestPointFound(mBestItem, mBestPoint, mBestDistance);
    }

    ZPlotArea* mPlotArea;
    QList<Entry*> mEntries;
    ZTwoDimensionDataRender* mBestItem = nullptr;
    ZData::ZFindNearestPointEventArgs mBestPoint;
    int mBestDistance = 0;
};

ZPlotArea::ZPlotArea(QGraphicsItem* parentDisplayItem, IPlotAreaOwner* owner, Reduced)
    : QGraphicsWidget(parentDisplayItem)
    , mDataArea(this, this)
    , mOwner(owner)
    , mIndependentSourceName(QStringLiteral("Uninitialized Independent Source"))
    , mInstanceNumber(sInstanceCounter++)
{
    setObjectName(QStringLiteral("ZPlotArea%1").arg(mInstanceNumber));
    setAcceptHoverEvents(true);
    mFloatingButtons = new ZFloatingButtonContainer(this);
}

ZPlotArea::ZPlotArea(QGraphicsItem* parentDisplayItem, IPlotAreaOwner* owner)
    : ZPlotArea(parentDisplayItem, owner, Reduced {})
{
    mCollector = new RenderSetCollector(this);
    mRenderSetAggregator = mCollector;
    ZLinearAxis* axis = CreateLinearAxis(true);
    axis->SetScaleValueFont(ZPlotAreaAppearanceControl::mFont);
    AdoptIndependentAxis(axis);
    LayOutOrAskOwner();
}

ZPlotArea::~ZPlotArea()
{
    mDestroying = true;
    if (mOwner)
        mOwner->PlotAreaDestroyed(this);
    delete std::exchange(mFloatingButtons, nullptr);
    mHoverMarker = nullptr;
    // Deleted while still attached: a render set tells its own template properties from the plot
    // area's by asking it.
    while (!mRenderSets.isEmpty())
        delete mRenderSets.takeFirst();
    // Renderers an undo step holds are still drawn here: they go before the axes they are customers
    // of, telling the step that holds them.
    const QList<QGraphicsItem*> drawn = mDataArea.childItems();
    for (QGraphicsItem* item : drawn) {
        if (auto* renderer = dynamic_cast<ZTwoDimensionDataRender*>(item))
            delete renderer;
    }
    mRenderSetAggregator = nullptr;
    delete std::exchange(mCollector, nullptr);
    if (ZLinearAxis* independent = std::exchange(mIndependentAxis, nullptr)) {
        mDataArea.SetHorizontalAxis(nullptr);
        independent->SetOwner(nullptr);
        delete independent;
    }
    mPrimaryDependentAxis = nullptr;
    mSelectedDependentAxis = nullptr;
    mDataArea.SetVerticalAxis(nullptr);
    const QList<ZLinearAxis*> left = std::exchange(mLeftAxes, {});
    const QList<ZLinearAxis*> right = std::exchange(mRightAxes, {});
    for (const QList<ZLinearAxis*>* list : { &left, &right }) {
        for (ZLinearAxis* axis : *list)
            axis->ClearCustomers();
    }
    for (const QList<ZLinearAxis*>* list : { &left, &right })
        qDeleteAll(*list);
}

void ZPlotArea::RelayTokenRequest(QGraphicsItem*, int code, const ZDataToken& token)
{
    if (mOwner)
        mOwner->RelayTokenRequest(this, code, token);
}

int ZPlotArea::CurveFitMenuIndexToType(int menuIndex)
{
    return mOwner ? mOwner->CurveFitMenuIndexToType(menuIndex) : 0;
}

int ZPlotArea::BeginRendererBatch()
{
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        SetRendererBatch(renderSet, true);
    return mRenderSets.size();
}

int ZPlotArea::EndRendererBatch()
{
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        SetRendererBatch(renderSet, false);
    return mRenderSets.size();
}

ZRenderSet* ZPlotArea::CreateRenderSet()
{
    auto* renderSet = new ZRenderSet(this, mRenderSetAggregator);
    renderSet->SetFont(ZPlotAreaAppearanceControl::mFont);
    return renderSet;
}

ZLinearAxis* ZPlotArea::CreateLinearAxis(bool isIndependent)
{
    auto* axis = new ZLinearAxis(this, this, this, isIndependent, true);
    // The product axis makes its measurement selector here; without one the axis speaks at once.
    axis->GetDataSelector();
    axis->SetNotificationsSuspended(false);
    return axis;
}

QString ZPlotArea::GetChangeIndependentQuickCalcText() const
{
    return QStringLiteral("ZRS Change Independent QuickCalc from '%1' to '%2'");
}

QString ZPlotArea::GetAddQuickCalcText() const
{
    return QStringLiteral("ZRS Add '%1' QuickCalc:'%2'");
}

QString ZPlotArea::GetRemoveQuickCalcText() const
{
    return QStringLiteral("ZRS Remove '%1' QuickCalc:'%2'");
}

double ZPlotArea::GetIndependentAxisThickness() const
{
    return mIndependentAxis ? mIndependentAxis->GetRequiredThickness() : 0.0;
}

namespace {

QVector<double> Thicknesses(const QList<ZLinearAxis*>& axes)
{
    QVector<double> thicknesses;
    thicknesses.reserve(axes.size());
    for (ZLinearAxis* axis : axes)
        thicknesses.append(axis->GetRequiredThickness());
    return thicknesses;
}

int ManhattanLength(const QPointF& a, const QPointF& b)
{
    return int(std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()));
}

} // namespace

int ZPlotArea::GetLeftAxesWidth() const
{
    return ZPlotAreaLayout::SideWidth(Thicknesses(mLeftAxes), mAxisSpacing, mAxisGap, mAxisPadding);
}

int ZPlotArea::GetRightAxesWidth() const
{
    return ZPlotAreaLayout::SideWidth(Thicknesses(mRightAxes), mAxisSpacing, mAxisGap, mAxisPadding);
}

void ZPlotArea::NearestPointHandled(
    int, ZTwoDimensionDataRender*, const ZData::ZFindNearestPointEventArgs&, int)
{
}

void ZPlotArea::AddRenderSet(ZRenderSet* renderSet)
{
    if (!renderSet || mRenderSets.contains(renderSet))
        return;
    renderSet->SetPlotArea(this);
    mRenderSets.append(renderSet);
    renderSet->UpdateRendererGeometry();
}

bool ZPlotArea::RemoveRenderSet(ZRenderSet* renderSet)
{
    if (!renderSet || !mRenderSets.removeOne(renderSet))
        return false;
    // Out of the hover search too; adding it again brings it back.
    renderSet->SetRenderSetAggregator(nullptr);
    if (mHoverMarker && renderSet->GetRenderers().contains(mHoverMarker))
        mHoverMarker = nullptr;
    return true;
}

void ZPlotArea::AxisRangeChangedByUserOn(ZLinearAxis* axis)
{
    if (axis) {
        for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
            for (ZLinearAxis* other : *list) {
                if (other != axis)
                    other->SynchronizeWithKeepingLabels(ZLinearAxis::RangeChanged, axis);
            }
        }
    }
    mDataArea.update();
}

void ZPlotArea::PositionAxes(const QRectF& dataRect)
{
    ZPlotAreaLayout::Input input;
    input.mBounds = rect();
    input.mLeftThicknesses = Thicknesses(mLeftAxes);
    input.mRightThicknesses = Thicknesses(mRightAxes);
    input.mHasIndependentAxis = mIndependentAxis != nullptr;
    input.mShowIndependentAxis = mShowIndependentAxis;
    input.mIndependentThickness = GetIndependentAxisThickness();
    input.mOuterMargin = mOuterMargin;
    input.mAxisSpacing = mAxisSpacing;
    input.mAxisGap = mAxisGap;
    input.mAxisPadding = mAxisPadding;
    // The axes hang off the data rectangle given, which the owner's insets may have moved.
    input.mUseInsets = true;
    input.mLeftInset = dataRect.left() - rect().left();
    input.mRightInset = rect().right() - dataRect.right();
    const ZPlotAreaLayout::Result result = ZPlotAreaLayout::Compute(input);

    for (int index = 0; index < mLeftAxes.size(); ++index) {
        mLeftAxes[index]->setGeometry(result.mLeftAxes[index]);
        mLeftAxes[index]->UpdateScaleValueLayout();
    }
    for (int index = 0; index < mRightAxes.size(); ++index) {
        mRightAxes[index]->setGeometry(result.mRightAxes[index]);
        mRightAxes[index]->UpdateScaleValueLayout();
    }
    if (mIndependentAxis && mShowIndependentAxis)
        mIndependentAxis->setGeometry(result.mIndependentAxis);
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->UpdateRendererGeometry();
}

void ZPlotArea::LayOut()
{
    if (mLayingOut || mDestroying)
        return;
    mLayingOut = true;
    ZPlotAreaLayout::Input input;
    input.mBounds = rect();
    input.mLeftThicknesses = Thicknesses(mLeftAxes);
    input.mRightThicknesses = Thicknesses(mRightAxes);
    input.mHasIndependentAxis = mIndependentAxis != nullptr;
    input.mShowIndependentAxis = mShowIndependentAxis;
    input.mIndependentThickness = GetIndependentAxisThickness();
    input.mOuterMargin = mOuterMargin;
    input.mAxisSpacing = mAxisSpacing;
    input.mAxisGap = mAxisGap;
    input.mAxisPadding = mAxisPadding;
    if (!mLaysOutItself && mOwner) {
        input.mUseInsets = true;
        mOwner->GetDataAreaInsets(input.mLeftInset, input.mRightInset);
    }
    const QRectF dataRect = ZPlotAreaLayout::Compute(input).mDataArea;
    mDataArea.setGeometry(dataRect);
    PositionAxes(dataRect);
    AxesLaidOut();
    mLayingOut = false;
}

void ZPlotArea::LayOutOrAskOwner()
{
    if (mLaysOutItself)
        LayOut();
    else if (mOwner)
        mOwner->PlotAreaLayoutChanged(this);
}

void ZPlotArea::AdoptIndependentAxis(ZLinearAxis* axis)
{
    mIndependentAxis = axis;
    mDataArea.SetHorizontalAxis(axis);
    if (axis) {
        axis->AddCustomer(this);
        axis->setVisible(mShowIndependentAxis);
    }
}

void ZPlotArea::AddAxis(ZLinearAxis* axis, const ZAxisUsage& where)
{
    if (!axis || axis == mIndependentAxis || mLeftAxes.contains(axis) || mRightAxes.contains(axis))
        return;
    if (axis->parentItem() != this)
        axis->setParentItem(this);
    axis->setVisible(true);
    axis->AddCustomer(this);
    if (mPrimaryDependentAxis) {
        axis->ScrollMode() = mPrimaryDependentAxis->ScrollMode();
        axis->SetSnapToZero(false);
        for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
            for (ZLinearAxis* present : *list)
                present->SetSnapToZero(false);
        }
    }
    if (where.mAxisRole == ZAxisUsage::LeftRole || where.mAxisRole == ZAxisUsage::RightRole) {
        const bool right = where.mAxisRole == ZAxisUsage::RightRole;
        QList<ZLinearAxis*>& list = right ? mRightAxes : mLeftAxes;
        axis->SetMirrored(right);
        if (where.mIndex < 0 || where.mIndex >= list.size())
            list.append(axis);
        else
            list.insert(where.mIndex, axis);
    }
    axis->SetScaleValueFont(ZPlotAreaAppearanceControl::mFont);
    UpdatePrimaryDependentAxis();
    if (mLaysOutItself) {
        LayOut();
    } else if (mOwner) {
        mOwner->AxisAdded(this, where);
        mOwner->PlotAreaLayoutChanged(this);
    }
    axis->NotifyAxisAdded();
}

ZLinearAxis* ZPlotArea::RemoveAxis(const ZAxisUsage& where)
{
    ZLinearAxis* axis = nullptr;
    if (where.mAxisRole == ZAxisUsage::LeftRole || where.mAxisRole == ZAxisUsage::RightRole) {
        QList<ZLinearAxis*>& list = where.mAxisRole == ZAxisUsage::RightRole ? mRightAxes : mLeftAxes;
        if (where.mIndex >= 0 && where.mIndex < list.size())
            axis = list.takeAt(where.mIndex);
    }
    if (axis) {
        // Unlinked, or the axes left here would keep it as their customer after they are gone.
        axis->SetSynchronizedAxis(nullptr, mAxisSynchronizationMode);
        if (axis == mPrimaryDependentAxis)
            UpdatePrimaryDependentAxis();
        if (mSelectedDependentAxis == axis)
            mSelectedDependentAxis = nullptr;
        // A hidden child still: the undo step that keeps it never deletes it, the plot area does.
        axis->setVisible(false);
        axis->RemoveCustomer(this);
        axis->NotifyAxisRemoved();
    }
    if (mLaysOutItself) {
        LayOut();
    } else if (mOwner) {
        mOwner->AxisRemoved(this, where);
        mOwner->PlotAreaLayoutChanged(this);
    }
    if (mLeftAxes.size() + mRightAxes.size() == 1 && mPrimaryDependentAxis)
        mPrimaryDependentAxis->SetSnapToZero(true);
    return axis;
}

void ZPlotArea::MoveAxis(const ZAxisUsage& from, const ZAxisUsage& to)
{
    if (from.mAxisRole != ZAxisUsage::LeftRole && from.mAxisRole != ZAxisUsage::RightRole)
        return;
    QList<ZLinearAxis*>& source = from.mAxisRole == ZAxisUsage::RightRole ? mRightAxes : mLeftAxes;
    if (from.mIndex < 0 || from.mIndex >= source.size())
        return;
    ZLinearAxis* axis = source.takeAt(from.mIndex);
    if (to.mAxisRole == ZAxisUsage::LeftRole || to.mAxisRole == ZAxisUsage::RightRole) {
        const bool right = to.mAxisRole == ZAxisUsage::RightRole;
        QList<ZLinearAxis*>& target = right ? mRightAxes : mLeftAxes;
        if (to.mIndex < 0 || to.mIndex >= target.size())
            target.append(axis);
        else
            target.insert(to.mIndex, axis);
        axis->SetMirrored(right);
    } else {
        // Out of both lists but still a child: nothing may show it at its old place.
        axis->setVisible(false);
    }
    if (mLaysOutItself) {
        LayOut();
    } else if (mOwner) {
        mOwner->AxisMoved(this, from, to);
        mOwner->PlotAreaLayoutChanged(this);
    }
}

namespace {
// On the stack, or done for good when there is none.
void PushOrDo(ZUndoStack* stack, QUndoCommand* command)
{
    if (stack) {
        stack->Push(command);
        return;
    }
    command->redo();
    delete command;
}
} // namespace

ZLinearAxis* ZPlotArea::CreateDependentAxisWithData(const ZDataToken& token, const ZAxisUsage& where)
{
    ZLinearAxis* axis = nullptr;
    ZRenderSet* renderSet = nullptr;
    return CreateDependentAxisWithData(token, where, axis, renderSet);
}

ZLinearAxis* ZPlotArea::CreateDependentAxisWithDataAtDefaultSide()
{
    return CreateDependentAxisWithData(ZDataToken::Null(), GetDefaultAxisUsage(2));
}

ZLinearAxis* ZPlotArea::CreateDependentAxisWithData(
    const ZDataToken& token, const ZAxisUsage& where, ZLinearAxis*& axisOut, ZRenderSet*& renderSetOut)
{
    axisOut = nullptr;
    renderSetOut = nullptr;
    ZLinearAxis* axis = CreateLinearAxis(false);
    if (!axis) {
        qWarning() << "ZPlotArea: no axis could be made for plot area" << mInstanceNumber;
        return nullptr;
    }
    // Quiet while the render set and the links are put in place.
    axis->SetNotificationsSuspended(true);
    ZUndoStack* stack = ZUndoStack::Instance();
    if (stack)
        stack->BeginMacro(CreateDependentAxisWithDataText());
    PushOrDo(stack, new UndoLinearAxisCreation(this, axis, where));
    if (ZRenderSet* renderSet = CreateRenderSet()) {
        renderSetOut = renderSet;
        renderSet->SetDependentAxis(axis);
        PushOrDo(stack, new UndoRenderSetCreation(this, token, renderSet));
    }
    if (stack)
        stack->EndMacro();
    axis->SetNotificationsSuspended(false);
    axis->UpdateRequiredThickness();
    axis->update();
    axis->SetScaleValueFont(ZPlotAreaAppearanceControl::mFont);
    LayOutOrAskOwner();
    axisOut = axis;
    return axis;
}

bool ZPlotArea::DeleteDependentAxis(ZLinearAxis* axis)
{
    if (!CanDeleteAxis())
        return false;
    const ZAxisUsage usage = GetAxisUsage(axis);
    if (usage.mAxisRole != ZAxisUsage::LeftRole && usage.mAxisRole != ZAxisUsage::RightRole)
        return false;
    ZRenderSet* renderSet = FindRenderSetOfAxis(axis);
    ZUndoStack* stack = ZUndoStack::Instance();
    if (stack)
        stack->BeginMacro(renderSet ? renderSet->RenderSetDeletionText() : LinearAxisDeletionText());
    PushOrDo(stack, new UndoLinearAxisDelete(this, usage));
    if (renderSet)
        PushOrDo(stack, new UndoRenderSetDeletion(this, renderSet));
    if (stack)
        stack->EndMacro();
    return true;
}

void ZPlotArea::BeginDropSearch(QPointF& position)
{
    mDropTarget = ZPlotAreaDropTarget();
    mDropCandidates.clear();
    position = mapFromParent(position);
}

void ZPlotArea::AddDropCandidate(int role, int index, const QRectF& area, int action)
{
    ZPlotAreaDropTarget candidate;
    candidate.mUsage = ZAxisUsage(this, role, index);
    candidate.mArea = area;
    candidate.mDistance = -1.0;
    candidate.mAction = action;
    mDropCandidates.append(candidate);
}

QRectF ZPlotArea::VerticalDropStrip(double x, const QRectF& span) const
{
    return QRectF(x - mDropStripHalfWidth, span.top(), 2.0 * mDropStripHalfWidth, span.height());
}

ZPlotAreaDropTarget ZPlotArea::PickNearestDropTarget(const QPointF& position)
{
    ZPlotAreaDropTarget nearest;
    nearest.mUsage = ZAxisUsage(nullptr, ZAxisUsage::NoRole, -1);
    for (ZPlotAreaDropTarget& candidate : mDropCandidates) {
        const QRectF& area = candidate.mArea;
        const double dx = std::max({ area.left() - position.x(), 0.0, position.x() - area.right() });
        const double dy = std::max({ area.top() - position.y(), 0.0, position.y() - area.bottom() });
        candidate.mDistance = dx * dx + dy * dy;
        candidate.mState = ZPlotAreaDropTarget::OutOfReach;
        // Equally near: the earlier candidate stays.
        if (candidate.mDistance < nearest.mDistance)
            nearest = candidate;
    }
    if (nearest.mAction != ZPlotAreaDropTarget::NoAction && nearest.mDistance < mDropReachSquared)
        nearest.mState = ZPlotAreaDropTarget::InReach;
    return nearest;
}

ZPlotAreaDropTarget ZPlotArea::ComputeAxisDropTarget(
    const ZAxisUsage& dragged, const QPointF& positionInParent, bool includeIndependent)
{
    QPointF position = positionInParent;
    BeginDropSearch(position);
    const bool ownLeft = dragged.mPlotArea == this && dragged.mAxisRole == ZAxisUsage::LeftRole;
    const bool ownRight = dragged.mPlotArea == this && dragged.mAxisRole == ZAxisUsage::RightRole;
    // Dropping just outside or inside itself would leave the axis where it is.
    const auto staysPut = [&dragged](bool own, int index) {
        return own && (index == dragged.mIndex || index == dragged.mIndex + 1);
    };
    for (int k = 0; k < mLeftAxes.size(); ++k) {
        const QRectF axis = mLeftAxes[k]->geometry();
        if (!staysPut(ownLeft, k + 1))
            AddDropCandidate(ZAxisUsage::LeftRole, k + 1, VerticalDropStrip(axis.left(), axis), 1);
    }
    for (int k = 0; k < mRightAxes.size(); ++k) {
        const QRectF axis = mRightAxes[k]->geometry();
        if (!staysPut(ownRight, k + 1))
            AddDropCandidate(ZAxisUsage::RightRole, k + 1, VerticalDropStrip(axis.right(), axis), 1);
    }
    const QRectF data = mDataArea.geometry();
    if (!(ownLeft && dragged.mIndex == 0))
        AddDropCandidate(ZAxisUsage::LeftRole, 0, VerticalDropStrip(data.left(), data), 1);
    if (!(ownRight && dragged.mIndex == 0))
        AddDropCandidate(ZAxisUsage::RightRole, 0, VerticalDropStrip(data.right(), data), 1);
    if (includeIndependent && mIndependentAxis && mIndependentAxis->isVisible()) {
        const QRectF axis = mIndependentAxis->geometry();
        AddDropCandidate(ZAxisUsage::IndependentRole, -1,
            QRectF(axis.left(), axis.bottom() - mDropStripHalfWidth, axis.width(), 2.0 * mDropStripHalfWidth),
            4);
    }
    mDropTarget = PickNearestDropTarget(position);
    update();
    return mDropTarget;
}

ZPlotAreaDropTarget ZPlotArea::ComputeMeasurementDropTarget(
    const ZDataToken& dragged, const QPointF& positionInParent)
{
    QPointF position = positionInParent;
    BeginDropSearch(position);
    ZDataRepository* repository = ZDataRepository::Instance();
    // The same measured quantity, in a unit that converts to the axis's.
    const auto joins = [&](ZLinearAxis* axis) {
        const ZRenderSet* renderSet = FindRenderSetOfAxis(axis);
        const ZDataToken shown = renderSet ? renderSet->GetDependentToken() : ZDataToken::Null();
        if (shown.GetEUID().isNull() || !repository || !repository->TokensMatch(dragged, shown, 1))
            return false;
        ZUnitConversion conversion;
        conversion.SetSourceUnit(axis->GetMeasurementKind());
        return conversion.SetTargetUnit(dragged.GetUnitType()) == ZUnitConversion::Ready;
    };
    const double inset = mDropAxisInset;
    for (int role : { int(ZAxisUsage::LeftRole), int(ZAxisUsage::RightRole) }) {
        const QList<ZLinearAxis*>& axes = role == ZAxisUsage::LeftRole ? mLeftAxes : mRightAxes;
        for (int k = 0; k < axes.size(); ++k) {
            const QRectF axis = axes[k]->geometry();
            const double edge = role == ZAxisUsage::LeftRole ? axis.left() : axis.right();
            AddDropCandidate(role, k + 1, VerticalDropStrip(edge, axis), 1);
            if (joins(axes[k]))
                AddDropCandidate(role, k, axis.adjusted(inset, inset, -inset, -inset), 2);
        }
    }
    const QRectF data = mDataArea.geometry();
    AddDropCandidate(ZAxisUsage::LeftRole, 0, VerticalDropStrip(data.left(), data), 1);
    AddDropCandidate(ZAxisUsage::RightRole, 0, VerticalDropStrip(data.right(), data), 1);
    if (mIndependentAxis && mIndependentAxis->isVisible()
        && (!mOwner || mOwner->AcceptsIndependentAxisDrop())) {
        const QRectF axis = mIndependentAxis->geometry();
        AddDropCandidate(ZAxisUsage::IndependentRole, -1,
            QRectF(axis.left(), axis.bottom() - mDropStripHalfWidth, axis.width(), 2.0 * mDropStripHalfWidth),
            4);
    }
    mDropTarget = PickNearestDropTarget(position);
    if (mDropTarget.mState != ZPlotAreaDropTarget::InReach) {
        for (int index = 1; index < mDropCandidates.size(); ++index) {
            if (mDropCandidates[index].mAction == ZPlotAreaDropTarget::AddToAxis) {
                mDropTarget = mDropCandidates[index];
                mDropTarget.mState = ZPlotAreaDropTarget::FallBack;
                break;
            }
        }
    }
    update();
    return mDropTarget;
}

ZRenderSetDragInfo ZPlotArea::GetRenderSetDragInfo(const ZLinearAxis* axis) const
{
    ZRenderSetDragInfo info;
    const ZAxisUsage usage = GetAxisUsage(axis);
    // A null axis would match a render set whose axis is gone.
    info.mRenderSetIndex = axis ? IndexOfRenderSetOfAxis(const_cast<ZLinearAxis*>(axis)) : -1;
    info.mAxisRole = usage.mAxisRole;
    info.mAxisIndex = usage.mIndex;
    info.mOnlyAxis = mLeftAxes.size() + mRightAxes.size() < 2;
    return info;
}

void ZPlotArea::DropMeasurement(const ZDataToken& token, const ZPlotAreaDropTarget& target)
{
    const int role = target.mUsage.mAxisRole;
    if (role != ZAxisUsage::LeftRole && role != ZAxisUsage::RightRole) {
        // The display handles a drop on the independent axis itself.
        qDebug() << "ZPlotArea: a drop on role" << role << "with action" << target.mAction
                 << "does nothing here";
        return;
    }
    if (target.mAction == ZPlotAreaDropTarget::NewAxis) {
        CreateDependentAxisWithData(token, ZAxisUsage(this, role, target.mUsage.mIndex));
        return;
    }
    ZLinearAxis* axis = GetAxis(role, target.mUsage.mIndex);
    // A null axis would match a render set whose axis is gone.
    ZRenderSet* renderSet = axis ? FindRenderSetOfAxis(axis) : nullptr;
    if (!renderSet) {
        qWarning() << "ZPlotArea: no render set at the drop place" << role << target.mUsage.mIndex
                   << "of plot area" << mInstanceNumber;
        return;
    }
    switch (target.mAction) {
    case ZPlotAreaDropTarget::AddToAxis:
        renderSet->AddMeasurementUndoable(token);
        return;
    case ZPlotAreaDropTarget::ReplaceInput:
        renderSet->ReplaceMeasurement(axis, token, renderSet->GetDependentToken());
        return;
    case ZPlotAreaDropTarget::ChangeAxisMeasurement:
        axis->RequestMeasurementChange(token);
        return;
    default:
        qDebug() << "ZPlotArea: drop action" << target.mAction << "does nothing on plot area"
                 << mInstanceNumber;
    }
}

void ZPlotArea::SetDropHighlightActive(bool active)
{
    if (mDropHighlightActive == active)
        return;
    mDropHighlightActive = active;
    if (!active) {
        mDropTarget = ZPlotAreaDropTarget();
        mDropCandidates.clear();
    }
    update();
}

ZRenderSet* ZPlotArea::RemoveRenderSetOfAxis(const ZAxisUsage& where)
{
    ZLinearAxis* axis = nullptr;
    if (where.mAxisRole == ZAxisUsage::IndependentRole)
        axis = mIndependentAxis;
    else if (where.mAxisRole == ZAxisUsage::LeftRole || where.mAxisRole == ZAxisUsage::RightRole)
        axis = GetAxis(where.mAxisRole, where.mIndex);
    // A null axis would match a render set whose axis is gone.
    ZRenderSet* renderSet = axis ? FindRenderSetOfAxis(axis) : nullptr;
    if (!renderSet)
        return nullptr;
    RemoveRenderSet(renderSet);
    return renderSet;
}

ZAxisUsage ZPlotArea::GetAxisUsage(const ZLinearAxis* axis) const
{
    if (!axis)
        return ZAxisUsage();
    const int left = mLeftAxes.indexOf(const_cast<ZLinearAxis*>(axis));
    if (left >= 0)
        return ZAxisUsage(const_cast<ZPlotArea*>(this), ZAxisUsage::LeftRole, left);
    const int right = mRightAxes.indexOf(const_cast<ZLinearAxis*>(axis));
    if (right >= 0)
        return ZAxisUsage(const_cast<ZPlotArea*>(this), ZAxisUsage::RightRole, right);
    if (axis == mIndependentAxis)
        return ZAxisUsage(const_cast<ZPlotArea*>(this), ZAxisUsage::IndependentRole, -1);
    return ZAxisUsage();
}

ZAxisUsage ZPlotArea::GetDefaultAxisUsage(int side) const
{
    const bool right = side == 1 || (side == 2 && mRightAxes.size() < mLeftAxes.size());
    auto* self = const_cast<ZPlotArea*>(this);
    return right ? ZAxisUsage(self, ZAxisUsage::RightRole, mRightAxes.size())
                 : ZAxisUsage(self, ZAxisUsage::LeftRole, mLeftAxes.size());
}

bool ZPlotArea::CanDeleteAxis() const
{
    return mLeftAxes.size() + mRightAxes.size() > 1;
}

bool ZPlotArea::CanMoveAxisLeft(const ZLinearAxis* axis) const
{
    const ZAxisUsage usage = GetAxisUsage(axis);
    return usage.mAxisRole == ZAxisUsage::RightRole
        || (usage.mAxisRole == ZAxisUsage::LeftRole && usage.mIndex + 1 < mLeftAxes.size());
}

bool ZPlotArea::CanMoveAxisRight(const ZLinearAxis* axis) const
{
    const ZAxisUsage usage = GetAxisUsage(axis);
    return usage.mAxisRole == ZAxisUsage::LeftRole
        || (usage.mAxisRole == ZAxisUsage::RightRole && usage.mIndex + 1 < mRightAxes.size());
}

ZAxisUsage ZPlotArea::GetAxisMoveLeftTarget(const ZLinearAxis* axis) const
{
    const ZAxisUsage usage = GetAxisUsage(axis);
    auto* self = const_cast<ZPlotArea*>(this);
    if (usage.mAxisRole == ZAxisUsage::LeftRole)
        return ZAxisUsage(self, ZAxisUsage::LeftRole, usage.mIndex + 1);
    if (usage.mAxisRole == ZAxisUsage::RightRole) {
        return usage.mIndex > 0 ? ZAxisUsage(self, ZAxisUsage::RightRole, usage.mIndex - 1)
                                : ZAxisUsage(self, ZAxisUsage::LeftRole, 0);
    }
    return ZAxisUsage();
}

ZAxisUsage ZPlotArea::GetAxisMoveRightTarget(const ZLinearAxis* axis) const
{
    const ZAxisUsage usage = GetAxisUsage(axis);
    auto* self = const_cast<ZPlotArea*>(this);
    if (usage.mAxisRole == ZAxisUsage::RightRole)
        return ZAxisUsage(self, ZAxisUsage::RightRole, usage.mIndex + 1);
    if (usage.mAxisRole == ZAxisUsage::LeftRole) {
        return usage.mIndex > 0 ? ZAxisUsage(self, ZAxisUsage::LeftRole, usage.mIndex - 1)
                                : ZAxisUsage(self, ZAxisUsage::RightRole, 0);
    }
    return ZAxisUsage();
}

void ZPlotArea::MoveAxisLeft(ZLinearAxis* axis)
{
    if (CanMoveAxisLeft(axis))
        PushAxisMove(GetAxisUsage(axis), GetAxisMoveLeftTarget(axis));
}

void ZPlotArea::MoveAxisRight(ZLinearAxis* axis)
{
    if (CanMoveAxisRight(axis))
        PushAxisMove(GetAxisUsage(axis), GetAxisMoveRightTarget(axis));
}

void ZPlotArea::PushAxisMove(const ZAxisUsage& from, const ZAxisUsage& to)
{
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->Push(new UndoLinearAxisMove(this, from, to));
    else
        qWarning() << "ZPlotArea: no undo stack; axis move of plot area" << mInstanceNumber << "not done";
}

void ZPlotArea::InsertAxis(ZLinearAxis* axis, int role, int index)
{
    AddAxis(axis, ZAxisUsage(this, role == RightAxis ? ZAxisUsage::RightRole : ZAxisUsage::LeftRole, index));
}

ZLinearAxis* ZPlotArea::TakeAxis(int role, int index)
{
    ZLinearAxis* axis = RemoveAxis(
        ZAxisUsage(this, role == RightAxis ? ZAxisUsage::RightRole : ZAxisUsage::LeftRole, index));
    // The taker owns it; as a child item it would go with this plot area.
    if (axis)
        axis->setParentItem(nullptr);
    return axis;
}

ZLinearAxis* ZPlotArea::GetAxis(int role, int index) const
{
    const QList<ZLinearAxis*>& list = role == RightAxis ? mRightAxes : mLeftAxes;
    return index >= 0 && index < list.size() ? list[index] : nullptr;
}

void ZPlotArea::GetDependentAxes(QVector<ZLinearAxis*>& axes) const
{
    for (ZLinearAxis* axis : mLeftAxes)
        axes.append(axis);
    for (ZLinearAxis* axis : mRightAxes)
        axes.append(axis);
}

bool ZPlotArea::IsVerticalAxis(const ZLinearAxis* axis)
{
    return axis != nullptr && !axis->IsHorizontal();
}

bool ZPlotArea::AnyDependentAxisScalingLocked() const
{
    const auto locked = [](const ZLinearAxis* axis) { return axis->IsScalingLocked(); };
    return std::any_of(mLeftAxes.begin(), mLeftAxes.end(), locked)
        || std::any_of(mRightAxes.begin(), mRightAxes.end(), locked);
}

bool ZPlotArea::AnyDependentAxisTranslationLocked() const
{
    const auto locked = [](const ZLinearAxis* axis) { return axis->IsTranslationLocked(); };
    return std::any_of(mLeftAxes.begin(), mLeftAxes.end(), locked)
        || std::any_of(mRightAxes.begin(), mRightAxes.end(), locked);
}

void ZPlotArea::UpdatePrimaryDependentAxis()
{
    mPrimaryDependentAxis = !mLeftAxes.isEmpty() ? mLeftAxes.first()
        : !mRightAxes.isEmpty()                  ? mRightAxes.first()
                                                 : nullptr;
    for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
        for (ZLinearAxis* axis : *list)
            axis->SetSynchronizedAxis(mPrimaryDependentAxis, mAxisSynchronizationMode);
    }
    mDataArea.SetVerticalAxis(mPrimaryDependentAxis);
}

void ZPlotArea::SetAxisSynchronizationMode(int mode)
{
    mAxisSynchronizationMode = mode;
    UpdatePrimaryDependentAxis();
}

void ZPlotArea::SetLockScales(bool lock)
{
    mScalesLockedForMultiAxis = lock;
    SetAxisSynchronizationMode(lock ? 1 : (mOriginLockedForMultiAxis ? 2 : 0));
    mDataArea.update();
}

void ZPlotArea::SetLockOrigin(bool lock)
{
    mOriginLockedForMultiAxis = lock;
    if (!mScalesLockedForMultiAxis)
        SetAxisSynchronizationMode(lock ? 2 : 0);
    mDataArea.update();
}

void ZPlotArea::SetIndependentAxis(ZLinearAxis* axis)
{
    if (axis == mIndependentAxis)
        return;
    if (mIndependentAxis)
        mIndependentAxis->RemoveCustomer(this);
    AdoptIndependentAxis(axis);
    LayOutOrAskOwner();
}

void ZPlotArea::RemoveIndependentAxis()
{
    ZLinearAxis* axis = std::exchange(mIndependentAxis, nullptr);
    if (!axis)
        return;
    mDataArea.SetHorizontalAxis(nullptr);
    axis->RemoveCustomer(this);
    axis->SetOwner(nullptr);
    delete axis;
    LayOutOrAskOwner();
}

bool ZPlotArea::IsDataAreaActive() const
{
    if (mOwner && mOwner->GetMouseMode() != 0)
        return false;
    return PlotAreaHasFocus() || (mOwner && mOwner->IsPlotAreaActive(this));
}

bool ZPlotArea::SetAxisMeasurement(int axisKind, const ZDataToken& token)
{
    if (axisKind != 1) {
        // The horizontal axis carries no measurement of its own yet.
        qDebug() << "ZPlotArea: a horizontal measurement is not available on plot area" << mInstanceNumber;
        return false;
    }
    ZRenderSet* renderSet = FindRenderSetOfAxis(mPrimaryDependentAxis);
    if (!renderSet) {
        qDebug() << "ZPlotArea: no render set on the first vertical axis of plot area" << mInstanceNumber;
        return false;
    }
    renderSet->AddInput(token, true, false);
    return true;
}

bool ZPlotArea::WidenIndependentDataRange(double& minimum, double& maximum)
{
    bool found = false;
    for (ZRenderSet* renderSet : mRenderSets) {
        double mins[2] = { 0.0, 0.0 };
        double maxs[2] = { 0.0, 0.0 };
        bool hasY = false;
        if (!renderSet->GetDataRange(mins, maxs, hasY))
            continue;
        minimum = std::min(minimum, mins[0]);
        maximum = std::max(maximum, maxs[0]);
        found = true;
    }
    return found;
}

void ZPlotArea::ApplyAutoScale(bool allAxes, bool undoable)
{
    (void)allAxes;
    (void)undoable;
    for (ZRenderSet* renderSet : mRenderSets)
        renderSet->ScaleToFitData(true, false);
}

void ZPlotArea::RequestAutoScale()
{
    if (mOwner)
        mOwner->DataRangesCollected(true);
}

ZRenderSet* ZPlotArea::FindRenderSetOfAxis(ZLinearAxis* axis) const
{
    const int index = IndexOfRenderSetOfAxis(axis);
    return index < 0 ? nullptr : mRenderSets[index];
}

int ZPlotArea::IndexOfRenderSetOfAxis(ZLinearAxis* axis) const
{
    for (int index = 0; index < mRenderSets.size(); ++index) {
        if (mRenderSets[index]->GetDependentAxis() == axis)
            return index;
    }
    return -1;
}

QList<ZGraphSelectionTool*> ZPlotArea::GetSelectionToolsFor(ZLinearAxis* axis) const
{
    return mOwner && axis ? mOwner->SelectionToolsFor(axis) : QList<ZGraphSelectionTool*>();
}

QVector<ZGraphSelectionTool*> ZPlotArea::GetSelectionToolsFor(ZTwoDimensionDataRender* renderer) const
{
    if (!renderer)
        return {};
    const QList<ZGraphSelectionTool*> tools = GetSelectionToolsFor(renderer->GetDependentAxis());
    return QVector<ZGraphSelectionTool*>(tools.begin(), tools.end());
}

bool ZPlotArea::UsesFixedIndependentRange() const
{
    return mOwner && mOwner->UsesFixedIndependentRange();
}

bool ZPlotArea::IsSimplifiedMode() const
{
    return mOwner && mOwner->IsSimplifiedMode();
}

int ZPlotArea::GetAxisInteractionMode() const
{
    switch (mOwner ? mOwner->GetMouseMode() : 0) {
    case 1:
    case 3:
        return 1;
    case 4:
        return 2;
    case 5:
        return 3;
    case 6:
        return 4;
    case 7:
        return 5;
    default:
        return 0;
    }
}

bool ZPlotArea::PlotAreaHasFocus() const
{
    if (mOwner && mOwner->GetMouseMode() != 0)
        return false;
    if (hasFocus())
        return true;
    for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
        for (ZLinearAxis* axis : *list) {
            if (axis->hasFocus())
                return true;
        }
    }
    return false;
}

bool ZPlotArea::TranslateAxesByPixels(double pixels, bool horizontal)
{
    if (horizontal) {
        if (!mIndependentAxis || mIndependentAxis->IsTranslationLocked())
            return false;
        mIndependentAxis->CaptureUndoableChange();
        return mIndependentAxis->TranslateByPixels(pixels, true);
    }
    bool moved = false;
    for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
        for (ZLinearAxis* axis : *list) {
            if (axis->IsTranslationLocked())
                continue;
            axis->CaptureUndoableChange();
            moved = axis->TranslateByPixels(pixels, true) || moved;
        }
    }
    return moved;
}

bool ZPlotArea::SearchNearestToHover(const QPointF& scenePosition, int modifiers)
{
    if (ManhattanLength(scenePosition, mLastHoverPosition) <= mHoverMoveThreshold)
        return false;
    mLastHoverPosition = scenePosition;
    mLastHoverModifiers = modifiers;
    ++mHoverSearchCount;
    if (mCollector) {
        QGraphicsSceneHoverEvent event(QEvent::GraphicsSceneHoverMove);
        event.setScenePos(scenePosition);
        event.setModifiers(Qt::KeyboardModifiers(modifiers));
        mCollector->BeginFindNearestToHover(&event);
    }
    return true;
}

void ZPlotArea::ForgetHoverMarker(const ZTwoDimensionDataRender* renderer)
{
    if (renderer && mHoverMarker == renderer)
        mHoverMarker = nullptr;
}

void ZPlotArea::NearestPointFound(
    ZTwoDimensionDataRender* item, const ZData::ZFindNearestPointEventArgs& point, int distance)
{
    if (!item)
        return;
    mHoverMarker = item;
    // Until renderers answer their own hit tests, a point counts as touched within the move threshold.
    const int state = distance <= mHoverMoveThreshold ? 1 : 0;
    if (state == 1)
        mLastNearestPoint = point;
    NearestPointHandled(state, item, point, distance);
}

void ZPlotArea::ApplyIndependentUnit(int unit)
{
    const int previous = std::exchange(mIndependentUnit, unit);
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->SetIndependentUnitType(unit);
    if (!mIndependentAxis || previous == unit)
        return;
    // The range keeps showing the same stretch of data in the new unit; codes that do not convert
    // into each other leave it alone.
    ZUnitConversion conversion;
    conversion.SetSourceUnit(previous);
    if (conversion.SetTargetUnit(unit) != ZUnitConversion::Ready)
        return;
    ZDataValue minimum = ZDataValue::MakeSet(mIndependentAxis->GetMinimum());
    ZDataValue maximum = ZDataValue::MakeSet(mIndependentAxis->GetMaximum());
    conversion.Convert(minimum);
    conversion.Convert(maximum);
    mIndependentAxis->SetRange(minimum.GetValue(), maximum.GetValue());
}

void ZPlotArea::UserRequestUnitChange(int unit, const QString& unitName)
{
    PushOrDo(ZUndoStack::Instance(), new ZRedoUndoPlotAreaUnitOfMeasureChange(this, unit, unitName));
}

void ZPlotArea::UserRequestMeasurementChange(
    ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken)
{
    if (!axis || !axis->IsHorizontal())
        return;
    ZUndoStack* stack = ZUndoStack::Instance();
    if (stack) {
        stack->BeginMacro(
            ChangeIndependentAxisText().arg(mIndependentSourceName, ZRenderSet::GetDataSourceName(newToken)));
    }
    PushOrDo(stack, new ZRedoUndoIndependentMeasurementChange(this, newToken, oldToken));
    if (stack)
        stack->EndMacro();
}

void ZPlotArea::RequestMeasurementChange(
    ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken)
{
    UserRequestMeasurementChange(axis, newToken, oldToken);
}

void ZPlotArea::ReplaceMeasurement(ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken)
{
    UserRequestMeasurementChange(axis, newToken, oldToken);
}

void ZPlotArea::AddAxis()
{
    CreateDependentAxisWithDataAtDefaultSide();
}

void ZPlotArea::RemoveAxis(ZLinearAxis* axis)
{
    if (!DeleteDependentAxis(axis))
        qDebug() << "ZPlotArea: axis not removed from plot area" << mInstanceNumber
                 << "(the last one or a stranger)";
}

void ZPlotArea::ReplaceAxisMeasurement(int which, const ZDataToken& token)
{
    ZLinearAxis* axis = which == 1 ? GetAxis(LeftAxis, 0) : which == 0 ? mIndependentAxis : nullptr;
    if (!axis) {
        qWarning() << "ZPlotArea: no axis" << which << "to replace the measurement of in plot area"
                   << mInstanceNumber;
        return;
    }
    axis->RequestMeasurementChange(token);
    // The preset appearance that goes with a fixed range is the display's, not known here.
    if (mOwner && mOwner->UsesFixedIndependentRange() && mIndependentAxis)
        mIndependentAxis->SetRange(0.0, 2.5);
}

void ZPlotArea::SetShowIndependentAxis(bool show)
{
    if (show == mShowIndependentAxis)
        return;
    mShowIndependentAxis = show;
    if (mIndependentAxis)
        mIndependentAxis->setVisible(show);
    LayOutOrAskOwner();
}

void ZPlotArea::SetFont(const QFont& font)
{
    ZPlotAreaAppearanceControl::mFont = font;
    FontChanged();
}

void ZPlotArea::FontChanged()
{
    const QFont& font = ZPlotAreaAppearanceControl::mFont;
    for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
        for (ZLinearAxis* axis : *list)
            axis->SetScaleValueFont(font);
    }
    if (mIndependentAxis)
        mIndependentAxis->SetScaleValueFont(font);
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->SetFont(font);
    ZDataRenderBasicProperties::mFont = font;
}

template <typename Setter> void ZPlotArea::SetOnAxes(int choice, Setter setter)
{
    if (choice != BothAxes && choice != DependentAxes && choice != IndependentAxisOnly) {
        qDebug() << "AffectedAxisChoice is not valid for this request";
        return;
    }
    if (choice != DependentAxes && mIndependentAxis)
        setter(mIndependentAxis);
    if (choice != IndependentAxisOnly && mPrimaryDependentAxis)
        setter(mPrimaryDependentAxis);
}

template <typename Value, typename Getter> Value ZPlotArea::GetFromAxis(int choice, Getter getter) const
{
    if (choice != DependentAxes && choice != IndependentAxisOnly) {
        qDebug() << "AffectedAxisChoice is not valid for this request";
        return Value();
    }
    const ZLinearAxis* axis = choice == DependentAxes ? mPrimaryDependentAxis : mIndependentAxis;
    return axis ? getter(axis) : Value();
}

void ZPlotArea::SetTranslationLocked(bool locked, int choice)
{
    SetOnAxes(choice, [locked](ZLinearAxis* axis) { axis->SetTranslationLocked(locked); });
}

bool ZPlotArea::IsTranslationLocked(int choice) const
{
    return GetFromAxis<bool>(choice, [](const ZLinearAxis* axis) { return axis->IsTranslationLocked(); });
}

void ZPlotArea::SetScalingLocked(bool locked, int choice)
{
    SetOnAxes(choice, [locked](ZLinearAxis* axis) { axis->SetScalingLocked(locked); });
}

bool ZPlotArea::IsScalingLocked(int choice) const
{
    return GetFromAxis<bool>(choice, [](const ZLinearAxis* axis) { return axis->IsScalingLocked(); });
}

void ZPlotArea::SetHasLowerLimit(bool has, int choice)
{
    SetOnAxes(choice, [has](ZLinearAxis* axis) { axis->SetHasLowerLimit(has); });
}

bool ZPlotArea::HasLowerLimit(int choice) const
{
    return GetFromAxis<bool>(choice, [](const ZLinearAxis* axis) { return axis->HasLowerLimit(); });
}

void ZPlotArea::SetLowerLimit(double limit, int choice)
{
    SetOnAxes(choice, [limit](ZLinearAxis* axis) { axis->SetLowerLimit(limit); });
}

double ZPlotArea::GetLowerLimit(int choice) const
{
    return GetFromAxis<double>(choice, [](const ZLinearAxis* axis) { return axis->GetLowerLimit(); });
}

void ZPlotArea::SetHasUpperLimit(bool has, int choice)
{
    SetOnAxes(choice, [has](ZLinearAxis* axis) { axis->SetHasUpperLimit(has); });
}

bool ZPlotArea::HasUpperLimit(int choice) const
{
    return GetFromAxis<bool>(choice, [](const ZLinearAxis* axis) { return axis->HasUpperLimit(); });
}

void ZPlotArea::SetUpperLimit(double limit, int choice)
{
    SetOnAxes(choice, [limit](ZLinearAxis* axis) { axis->SetUpperLimit(limit); });
}

double ZPlotArea::GetUpperLimit(int choice) const
{
    return GetFromAxis<double>(choice, [](const ZLinearAxis* axis) { return axis->GetUpperLimit(); });
}

double ZPlotArea::RelayRenderSetQuery(const ZDataToken& token)
{
    return mOwner ? mOwner->RenderSetQuery(token) : 0.0;
}

ZDataToken ZPlotArea::GetIndependentToken() const
{
    return mIndependentToken;
}

void ZPlotArea::SetIndependentMeasurement(const ZDataToken& token)
{
    mIndependentToken = token;
    mIndependentSourceName = ZRenderSet::GetDataSourceName(token);
    if (ZData::IDataBundle* bundle = mIndependentAxis ? mIndependentAxis->GetBundle() : nullptr) {
        if (!(bundle->GetInputToken(0) == token))
            bundle->SetInput(0, token);
    }
    if (mOwner)
        mOwner->IndependentMeasurementChanged(this, token);
}

ZDataArea* ZPlotArea::GetDataArea() const
{
    return const_cast<ZDataArea*>(&mDataArea);
}

ZDataRenderBasicProperties* ZPlotArea::GetBasicProperties() const
{
    return const_cast<ZPlotArea*>(this);
}

ZLinearAxis* ZPlotArea::ReferenceDependentAxis() const
{
    return mLeftAxes.isEmpty() ? nullptr : mLeftAxes.first();
}

int ZPlotArea::InteractionState() const
{
    return mOwner ? mOwner->GetMouseMode() : 0;
}

void ZPlotArea::BeginDataAreaTranslation(QGraphicsSceneMouseEvent*)
{
    // A stand-alone plot area leaves presses to its data area.
    if (mLaysOutItself)
        return;
    if (mFloatingButtons)
        mFloatingButtons->Clear();
    for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
        for (ZLinearAxis* axis : *list)
            axis->BeginUndoableChange();
    }
    if (mIndependentAxis)
        mIndependentAxis->BeginUndoableChange();
}

bool ZPlotArea::TranslateDataArea(double pixels, bool horizontal)
{
    return TranslateAxesByPixels(pixels, horizontal);
}

void ZPlotArea::EndDataAreaTranslation()
{
    for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
        for (ZLinearAxis* axis : *list)
            axis->CommitUndoableChange();
    }
    if (mIndependentAxis)
        mIndependentAxis->CommitUndoableChange();
}

void ZPlotArea::DataAreaTranslationCancelled()
{
    qDebug() << "ZPlotArea::DataAreaTranslationCancelled: calling FadeInVisualControlElements()";
    if (mFloatingButtons)
        mFloatingButtons->ShowButtons();
    for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
        for (ZLinearAxis* axis : *list)
            axis->DiscardUndoableChange();
    }
}

void ZPlotArea::DataAreaFocusIn()
{
    if (mOwner)
        mOwner->PlotAreaFocusChanged(this, true);
    update();
}

void ZPlotArea::DataAreaFocusOut()
{
    if (mOwner)
        mOwner->PlotAreaFocusChanged(this, false);
    update();
}

void ZPlotArea::AxisRangeChanged(ZLinearAxis*)
{
    update();
}

void ZPlotArea::AxisRangeChangedByUser(ZLinearAxis* axis)
{
    // A dependent axis the user moved takes the others along.
    if (axis && (mLeftAxes.contains(axis) || mRightAxes.contains(axis)))
        AxisRangeChangedByUserOn(axis);
    update();
}

void ZPlotArea::AxisDestroyed(ZLinearAxis* axis)
{
    ForgetAxis(axis);
}

void ZPlotArea::ForgetAxis(ZLinearAxis* axis)
{
    if (axis == mIndependentAxis) {
        mIndependentAxis = nullptr;
        mDataArea.SetHorizontalAxis(nullptr);
    }
    if (axis == mSelectedDependentAxis)
        mSelectedDependentAxis = nullptr;
    const bool wasPrimary = axis == mPrimaryDependentAxis;
    const bool listed = mLeftAxes.removeOne(axis) || mRightAxes.removeOne(axis);
    if (wasPrimary || listed) {
        if (wasPrimary)
            mPrimaryDependentAxis = nullptr;
        if (!mDestroying) {
            UpdatePrimaryDependentAxis();
            LayOutOrAskOwner();
        }
    }
}

bool ZPlotArea::HorizontalAxisThicknessChanged(ZLinearAxis*, int)
{
    if (mLaysOutItself) {
        LayOut();
        return true;
    }
    if (mOwner)
        mOwner->IndependentAxisThicknessChanged(this);
    return false;
}

bool ZPlotArea::VerticalAxisThicknessChanged(ZLinearAxis*)
{
    if (mLaysOutItself) {
        LayOut();
        return true;
    }
    if (mOwner)
        mOwner->DependentAxisThicknessChanged(this);
    return false;
}

void ZPlotArea::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mOwner || mOwner->GetMouseMode() == 0)
        return;
    if (!mHovered || !mOwner->IsHoverHighlightEnabled()) {
        if (mDropHighlightActive)
            PaintDropFeedback(painter);
        return;
    }
    painter->save();
    QColor fill(QStringLiteral("lightYellow"));
    fill.setAlpha(128);
    QColor outline(QStringLiteral("darkRed"));
    outline.setAlpha(128);
    painter->setBrush(fill);
    painter->setPen(QPen(outline, 3, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawRect(rect().adjusted(3, 3, -3, -3));
    painter->restore();
}

void ZPlotArea::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    LayOut();
}

void ZPlotArea::moveEvent(QGraphicsSceneMoveEvent* event)
{
    QGraphicsWidget::moveEvent(event);
    LayOut();
}

void ZPlotArea::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    if (GetAxisInteractionMode() != 0 || event->delta() == 0) {
        event->ignore();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const QPointF centre = modifiers & Qt::AltModifier ? rect().center() : event->pos();
    // A notch of 120 zooms by 1.1; touchpads send parts of a notch, which zoom by the same part.
    const double factor = std::pow(1.1, event->delta() / 120.0);
    ZUndoStack::Instance()->Push(new ZUndoPlotAreaMouseWheelZoom(
        this, !(modifiers & Qt::ShiftModifier), !(modifiers & Qt::ControlModifier), factor, centre));
    event->accept();
}

void ZPlotArea::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    mHovered = true;
    if (mOwner && mOwner->IsHoverHighlightEnabled())
        update();
    QGraphicsWidget::hoverEnterEvent(event);
}

void ZPlotArea::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    mHovered = true;
    SearchNearestToHover(event->scenePos(), int(event->modifiers()));
    QGraphicsWidget::hoverMoveEvent(event);
}

void ZPlotArea::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    mHovered = false;
    mHoverMarker = nullptr;
    if (mOwner && mOwner->IsHoverHighlightEnabled())
        update();
    QGraphicsWidget::hoverLeaveEvent(event);
}

void ZPlotArea::focusInEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusInEvent(event);
    DataAreaFocusIn();
}

void ZPlotArea::focusOutEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusOutEvent(event);
    DataAreaFocusOut();
}

void ZPlotArea::keyPressEvent(QKeyEvent* event)
{
    // Keys belong to the display that holds the plot area.
    QGraphicsItem::keyPressEvent(event);
}

namespace {
const QString PlotAreaElement = QStringLiteral("ZPlotArea");
const QString RenderSetElement = QStringLiteral("ZPlotAreaRenderSet");
const QString CurveFitSelectionsElement = QStringLiteral("ZPACurveFitSelections");
const QString CurveFitCheckedElement = QStringLiteral("ZPACurveFitChecked");
const QString CurveFitTypeKey = QStringLiteral("ZPACurveFitType");
const QString CurveFitFormKey = QStringLiteral("ZPASavedCurveFitTypeNotMenuIndex");
const QString OriginLockedKey = QStringLiteral("ZPAOriginLockedForMultiAxis");
const QString ScalesLockedKey = QStringLiteral("ZPAScalesLockedForMultiAxis");
const QString LeftCountKey = QStringLiteral("ZPALeftSideDependentAxisCount");
const QString RightCountKey = QStringLiteral("ZPARightSideDependentAxisCount");
const QString PointChangesKey = QStringLiteral("ZPAAutoScalingBehaviorWhenDataPointChanges");
const QString NewDataSetScalingKey = QStringLiteral("ZPAAutoScalingBehaviorWhenNewDataSetAdded");
const QString NewDataSetKey = QStringLiteral("ZPABehaviorWhenNewDataSetAdded");
} // namespace

void ZPlotArea::Save(QDomNode& parent)
{
    QDomDocument document = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    QDomElement element = document.createElement(PlotAreaElement);
    if (element.isNull()) {
        qWarning() << "ZPlotArea: no element to save into";
        return;
    }
    element.setAttribute(PointChangesKey, mAutoScalingBehaviorWhenDataPointChanges);
    element.setAttribute(NewDataSetScalingKey, mAutoScalingBehaviorWhenNewDataSetAdded);
    element.setAttribute(NewDataSetKey, mBehaviorWhenNewDataSetAdded);
    mDataArea.Save(element);
    if (mIndependentAxis)
        mIndependentAxis->Save(element);
    element.setAttribute(LeftCountKey, mLeftAxes.size());
    element.setAttribute(RightCountKey, mRightAxes.size());
    XmlWriteBoolAttribute(element, OriginLockedKey, mOriginLockedForMultiAxis);
    XmlWriteBoolAttribute(element, ScalesLockedKey, mScalesLockedForMultiAxis);
    element.setAttribute(CurveFitFormKey, 1);

    QDomElement selections = document.createElement(CurveFitSelectionsElement);
    XmlWriteBoolAttribute(selections, QStringLiteral("ZPACurveFitState"), mCurveFitSelections.mState);
    for (int index = 0; index < mCurveFitSelections.mNames.size(); ++index) {
        if (!mCurveFitSelections.mChecks[index])
            continue;
        QDomElement checked = document.createElement(CurveFitCheckedElement);
        checked.setAttribute(CurveFitTypeKey, CurveFitMenuIndexToType(index));
        selections.appendChild(checked);
    }
    element.appendChild(selections);

    SaveBasicProperties(element);
    for (ZRenderSet* renderSet : mRenderSets) {
        QDomElement renderSetElement = document.createElement(RenderSetElement);
        renderSet->Save(renderSetElement);
        element.appendChild(renderSetElement);
    }
    parent.appendChild(element);
}

void ZPlotArea::Load(const QDomNode& parent)
{
    const QDomElement element = parent.firstChildElement(PlotAreaElement);
    if (element.isNull())
        return;
    mAutoScalingBehaviorWhenDataPointChanges = XmlIntAttributeOr(element, PointChangesKey, 0);
    mAutoScalingBehaviorWhenNewDataSetAdded = XmlIntAttributeOr(element, NewDataSetScalingKey, 0);
    SetBehaviorWhenNewDataSetAdded(XmlIntAttributeOr(element, NewDataSetKey, 0));

    if (element.hasAttribute(CurveFitFormKey)) {
        const QDomElement selections = element.firstChildElement(CurveFitSelectionsElement);
        XmlReadBoolAttribute(selections, QStringLiteral("ZPACurveFitState"), mCurveFitSelections.mState);
        for (QDomElement checked = selections.firstChildElement(CurveFitCheckedElement); !checked.isNull();
             checked = checked.nextSiblingElement(CurveFitCheckedElement)) {
            const int type = XmlIntAttributeOr(checked, CurveFitTypeKey, 0);
            if (mOwner)
                mCurveFitSelections.mChecks[mOwner->CurveFitTypeToMenuIndex(type)] = true;
        }
    } else {
        CheckedNameList older;
        if (XmlReadCheckedNameList(element, CurveFitSelectionsElement, older)) {
            mCurveFitSelections.mState = older.mEnabled;
            for (auto tick = older.mChecked.cbegin(); tick != older.mChecked.cend(); ++tick) {
                if (tick.value() && mOwner)
                    mCurveFitSelections.mChecks[mOwner->ConvertOldCurveFitMenuIndex(tick.key())] = true;
            }
        } else if (mOwner) {
            mOwner->InitCurveFitMenu(mCurveFitSelections);
        }
    }
    // Loading render sets may rebuild the menu; the loaded ticks win.
    const ZCheckListWithStateType loadedSelections = mCurveFitSelections;

    mDataArea.Load(element);
    mDataArea.ShowMajorDivisionsChanged();
    mShowMajorGridLines = mDataArea.ShowMajorDivisions();
    ShowMajorGridLinesChanged();
    mShowMinorGridLines = mDataArea.ShowMinorDivisions();
    ShowMinorGridLinesChanged();
    if (mIndependentAxis)
        mIndependentAxis->Load(element);

    bool locked = false;
    if (XmlReadBoolAttribute(element, OriginLockedKey, locked))
        SetLockOrigin(locked);
    if (XmlReadBoolAttribute(element, ScalesLockedKey, locked))
        SetLockScales(locked);

    LoadBasicProperties(element);

    const int leftCount = XmlIntAttributeOr(element, LeftCountKey, 0);
    const int rightCount = XmlIntAttributeOr(element, RightCountKey, 0);
    while (mLeftAxes.size() < leftCount)
        InsertAxis(CreateLinearAxis(false), LeftAxis, mLeftAxes.size());
    while (mRightAxes.size() < rightCount)
        InsertAxis(CreateLinearAxis(false), RightAxis, mRightAxes.size());
    if (leftCount == 0 && mLeftAxes.size() == 1 && rightCount != 0) {
        // The constructor's axis has no place in a pane saved with right axes only.
        delete TakeAxis(LeftAxis, 0);
        UpdatePrimaryDependentAxis();
    }

    int index = 0;
    ZDataToken previous;
    for (QDomElement renderSetElement = element.firstChildElement(RenderSetElement);
         !renderSetElement.isNull();
         renderSetElement = renderSetElement.nextSiblingElement(RenderSetElement), ++index) {
        if (index == 0 && !mRenderSets.isEmpty()) {
            mRenderSets.first()->Load(renderSetElement);
        } else {
            ZRenderSet* renderSet = CreateRenderSet();
            renderSet->Load(renderSetElement);
            AddRenderSet(renderSet);
        }
        if (index < mRenderSets.size()) {
            const ZDataToken first = mRenderSets.at(index)->GetTokenAt(0);
            if (first != ZDataToken())
                previous = first;
            if (mOwner)
                mOwner->RenderSetInputLoaded(this, previous);
        }
    }
    mCurveFitSelections = loadedSelections;
}

void ZPlotArea::SetStatisticsOptions(bool selected, bool tabular, const QVector<int>& options, bool undoable)
{
    ZUndoStack* stack = undoable ? ZUndoStack::Instance() : nullptr;
    if (stack)
        stack->BeginMacro(UpdateSelectedStatisticsText());
    auto* own = new ZRedoUndoDataPropertiesStatisticsChange(this, selected, tabular, options.contains(0),
        options.contains(1), options.contains(2), options.contains(3), options.contains(4));
    PushOrDo(stack, own);
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->SetStatisticsUndoable(selected, tabular, options, stack != nullptr);
    if (stack)
        stack->EndMacro();
}

void ZPlotArea::SetStatistics(const ZCheckListWithStateType& statistics)
{
    if (mOwner)
        mOwner->SetStatistics(statistics);
}

void ZPlotArea::SetAreaUnderCurveOfActiveRenderers(int value)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    if (!stack)
        return;
    for (ZRenderSet* renderSet : qAsConst(mRenderSets)) {
        QList<ZTwoDimensionDataRender*> active;
        renderSet->GetActiveRenderers(active);
        for (ZTwoDimensionDataRender* renderer : qAsConst(active)) {
            stack->Push(new ZRedoUndoBasicPropertyChange(&renderer->GetBasicProperties(),
                ZDataRenderBasicProperties::KindShowAreaUnderCurve, value != 0));
        }
    }
}

void ZPlotArea::PaintDropFeedback(QPainter* painter)
{
    QColor fill(QStringLiteral("lightYellow"));
    QColor outline(QStringLiteral("darkRed"));
    outline.setAlpha(240);
    const QPen dashed(outline, 1, Qt::DashLine);
    const QRectF bounds = rect().adjusted(3, 3, -3, -3);
    painter->save();
    if (mShowDropTargets && mDropTarget.mState != ZPlotAreaDropTarget::OutOfReach) {
        const QRectF area = mDropTarget.mArea.adjusted(1, 1, -1, -1).intersected(bounds);
        fill.setAlpha(240);
        painter->setBrush(fill);
        painter->setPen(dashed);
        painter->drawRect(area);
        const QPointF centre = area.center();
        const QWY_ArrowHead arrow(7, 25, 9, 3, 5);
        QColor arrowFill(QStringLiteral("lightYellow"));
        arrowFill.setAlpha(180);
        if (mDropTarget.mAction == ZPlotAreaDropTarget::NewAxis) {
            painter->setPen(QPen(QColor(QStringLiteral("lightYellow")), 1));
            painter->drawLine(QPointF(centre.x(), area.top() + 40), QPointF(centre.x(), area.bottom() - 40));
            // Arrows point to the side where the new axis goes.
            double topAngle = -180;
            double bottomAngle = 0;
            if (mDropTarget.mArea.right() >= rect().right())
                topAngle = bottomAngle = 90;
            else if (mDropTarget.mArea.left() < rect().left())
                topAngle = bottomAngle = -90;
            const QColor black(Qt::black);
            const QColor yellow(QStringLiteral("yellow"));
            arrow.DrawPointerShape(painter, QPointF(centre.x(), area.top() + 25), topAngle, black, yellow);
            arrow.DrawPointerShape(
                painter, QPointF(centre.x(), area.bottom() - 25), bottomAngle, black, yellow);
        } else if (mDropTarget.mAction == ZPlotAreaDropTarget::AddToAxis) {
            const QRectF inner = area.adjusted(5, 5, -5, -5);
            painter->setPen(QPen(Qt::green, 1));
            painter->drawLine(QPointF(centre.x(), inner.top()), QPointF(centre.x(), inner.bottom()));
            arrow.DrawPointerShape(painter, inner.topLeft(), 135, outline, arrowFill);
            arrow.DrawPointerShape(painter, inner.bottomLeft(), 45, outline, arrowFill);
            arrow.DrawPointerShape(painter, inner.topRight(), 215, outline, arrowFill);
            arrow.DrawPointerShape(painter, inner.bottomRight(), 315, outline, arrowFill);
        } else if (mDropTarget.mAction == ZPlotAreaDropTarget::IndependentAxis) {
            painter->setPen(QPen(QColor(QStringLiteral("lightYellow")), 1));
            painter->drawLine(QPointF(area.left(), centre.y()), QPointF(area.right(), centre.y()));
            const double seventh = area.width() / 7.0;
            for (const double x : { centre.x(), area.left() + seventh, area.right() - seventh })
                arrow.DrawPointerShape(painter, QPointF(x, area.top()), 180, outline, arrowFill);
        }
    }
    if (!mDropCandidates.isEmpty() && mDropTarget.mState != ZPlotAreaDropTarget::InReach) {
        painter->setPen(dashed);
        for (const ZPlotAreaDropTarget& candidate : qAsConst(mDropCandidates)) {
            // Nearer candidates show stronger.
            const double ratio
                = candidate.mDistance > 0.0 ? mDropTarget.mDistance / candidate.mDistance : 1.0;
            fill.setAlpha(std::clamp(int(240.0 * ratio), 180, 240));
            painter->setBrush(fill);
            painter->drawRect(candidate.mArea);
        }
    }
    painter->restore();
}
