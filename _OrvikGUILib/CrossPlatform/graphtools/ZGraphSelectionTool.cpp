#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/SmartToolGeometry.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZReadoutArranger.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QtDebug>

#include <cmath>
#include <utility>

namespace {

const int GraphSelectionToolLayer = 6;

ZGraphSelectionTool::Creator& SelectionToolCreator()
{
    static ZGraphSelectionTool::Creator creator;
    return creator;
}

} // namespace

void ZGraphSelectionTool::SetCreator(const Creator& creator)
{
    SelectionToolCreator() = creator;
}

ZGraphSelectionTool* ZGraphSelectionTool::Create(QGraphicsWidget* parent, const QUuid& selectionScopeId,
    ZPlotArea* plotArea, ZGraphVisualLayerer* layering, int slotIndex)
{
    const Creator& creator = SelectionToolCreator();
    if (!creator) {
        qWarning().noquote() << "ZGraphSelectionTool: no selection tool creator installed";
        return nullptr;
    }
    return creator(parent, selectionScopeId, plotArea, layering, slotIndex);
}

ZGraphSelectionTool::ZGraphSelectionTool(QGraphicsWidget* parent, const QUuid& selectionScopeId,
    ZPlotArea* plotArea, ZGraphVisualLayerer* layering, int slotIndex)
    : ZGraphTool(parent, plotArea, GraphSelectionToolLayer)
    , mActiveBorderColor(QStringLiteral("darkSlateGray"))
    , mInactiveBorderColor(QStringLiteral("lightSlateGray"))
    , mSelectionScopeId(selectionScopeId)
    , mPlotArea(plotArea)
{
    mActiveBorderColor.setAlpha(60);
    const QRectF area = parent ? QRectF(QPointF(0, 0), parent->size()) : QRectF();
    setGeometry(area);

    mAnnotation = new ZAttachableAnnotation(
        this, plotArea, QSizeF(100, 100), QPointF(100, 100), QPointF(0, 0), nullptr);
    // The selection box never widens an axis's data range.
    mAnnotation->mInDataRange = false;
    // The tool places the box from its bounds itself; the annotation neither moves nor clamps it.
    mAnnotation->mIgnoreAxesChanges = true;
    mAnnotation->mKeepBoxOnScreen = false;
    ZSmartToolBox* box = mAnnotation->GetBox();
    // The range drawn over the data: read-outs keep clear of it while the plot has room, not of the table
    // or the fit box they would cover instead.
    ZReadoutArranger::MarkAsYielding(*box);
    mAnnotation->mShowBox = true;
    box->SetShow(true);
    box->show();
    mAnnotation->mShowAnchor = false;
    mAnnotation->GetAnchor()->SetShow(false);
    mAnnotation->GetAnchor()->hide();
    mAnnotation->mShowLine = false;
    mAnnotation->GetLine()->SetShow(false);
    mAnnotation->GetLine()->hide();
    box->mAllowResizing = true;
    // A pressed handle takes the focus from the box: its handles must stay to be pulled.
    box->SetHideControlPointsOnFocusOut(false);

    box->DraggedBy.AddHandler(ZTwoArgDelegate(this, &ZGraphSelectionTool::OnBoxDragged));
    box->MouseReleased.AddHandler(ZTwoArgDelegate(this, &ZGraphSelectionTool::OnBoxReleased));
    box->FocusChanged.AddHandler(ZOneArgDelegate(this, &ZGraphSelectionTool::OnFocusChanged));
    box->SizeChanged.AddHandler(ZOneArgDelegate(this, &ZGraphSelectionTool::OnBoxSizeChanged));
    box->ControlPointsResized.AddHandler(ZOneArgDelegate(this, &ZGraphSelectionTool::OnControlPointsResized));
    box->PressedAt.AddHandler(ZOneArgDelegate(this, &ZGraphSelectionTool::OnBoxPressed));

    box->mActiveBorderColor = mActiveBorderColor;
    box->mInactiveBorderColor = mInactiveBorderColor;
    box->mSize = QSizeF(100, 100);
    box->resize(100, 100);
    box->UpdateBorderLines();

    box->setPos(PlaceToolBox(slotIndex, area, QSizeF(50, 50), 30));

    mDefinition.mIndependentSelection.SetActiveUnlessLocked(true);
    mDefinition.mDependentSelection.SetActiveUnlessLocked(true);
    mFocused = true;
    box->SetFocused(true);

    SetLayerer(layering);
    if (layering)
        layering->AddItem(this);
}

ZGraphSelectionTool::~ZGraphSelectionTool()
{
    UnsubscribeFromDataEvents();
    if (ZSmartToolBox* box = mAnnotation ? mAnnotation->GetBox() : nullptr) {
        box->DraggedBy.RemoveHandler(ZTwoArgDelegate(this, &ZGraphSelectionTool::OnBoxDragged));
        box->MouseReleased.RemoveHandler(ZTwoArgDelegate(this, &ZGraphSelectionTool::OnBoxReleased));
        box->FocusChanged.RemoveHandler(ZOneArgDelegate(this, &ZGraphSelectionTool::OnFocusChanged));
        box->SizeChanged.RemoveHandler(ZOneArgDelegate(this, &ZGraphSelectionTool::OnBoxSizeChanged));
        box->ControlPointsResized.RemoveHandler(
            ZOneArgDelegate(this, &ZGraphSelectionTool::OnControlPointsResized));
        box->PressedAt.RemoveHandler(ZOneArgDelegate(this, &ZGraphSelectionTool::OnBoxPressed));
    }
    // Only axes still alive: an axis may go without telling its customers.
    for (const QPointer<ZLinearAxis>& axis : qAsConst(mCustomerOf)) {
        if (axis)
            axis->RemoveCustomer(this);
    }
    mCustomerOf.clear();
    mVerticalAxes.clear();
    mHorizontalAxes.clear();
    SetLayerer(nullptr);
    delete mAnnotation;
    mAnnotation = nullptr;
}

// The landed queries of the graph and its panes.

void ZGraphSelectionTool::GetAxisLists(QList<ZLinearAxis*>& selecting, QList<ZLinearAxis*>& following) const
{
    selecting = mVerticalAxes;
    following = mHorizontalAxes;
}

void ZGraphSelectionTool::SetAxisLists(
    const QList<ZLinearAxis*>& selecting, const QList<ZLinearAxis*>& following)
{
    // The tool is the customer of exactly the axes it lists, so that a destroyed axis leaves the lists.
    const QList<ZLinearAxis*> previous = mVerticalAxes + mHorizontalAxes;
    const QList<ZLinearAxis*> next = selecting + following;
    for (QPointer<ZLinearAxis>& axis : mCustomerOf) {
        if (axis && previous.contains(axis.data()) && !next.contains(axis.data())) {
            axis->RemoveCustomer(this);
            axis.clear();
        }
    }
    mVerticalAxes = selecting;
    mHorizontalAxes = following;
    for (ZLinearAxis* axis : next)
        BecomeCustomerOf(axis);
}

bool ZGraphSelectionTool::HasSelection() const
{
    return mDefinition.GetRenderer()
        && !(mXMinimum == 0.0 && mXMaximum == 0.0 && mYMinimum == 0.0 && mYMaximum == 0.0);
}

bool ZGraphSelectionTool::GetHorizontalExtent(double& minimum, double& maximum) const
{
    if (!HasSelection())
        return false;
    minimum = std::min(mXMinimum, mXMaximum);
    maximum = std::max(mXMinimum, mXMaximum);
    return true;
}

ZPlotArea* ZGraphSelectionTool::GetPlotArea() const
{
    return mPlotArea.data();
}

void ZGraphSelectionTool::SetPlotArea(ZPlotArea* plotArea)
{
    mPlotArea = plotArea;
}

bool ZGraphSelectionTool::GetSelectionBounds(double& lower, double& upper) const
{
    if (!HasSelection())
        return false;
    lower = std::min(mYMinimum, mYMaximum);
    upper = std::max(mYMinimum, mYMaximum);
    return true;
}

// Graph tool overrides.

bool ZGraphSelectionTool::OwnsItem(QGraphicsItem* item)
{
    return mAnnotation && mAnnotation->OwnsItem(item);
}

void ZGraphSelectionTool::HideControlPoints()
{
    if (mAnnotation)
        mAnnotation->GetBox()->SetControlPointsVisible(false);
}

ZGraphVisualLayeredItem ZGraphSelectionTool::GetLayeredItem()
{
    return ZGraphVisualLayeredItem(GetLayer(), mAnnotation ? mAnnotation->GetBox() : nullptr);
}

void ZGraphSelectionTool::OnLayeringUpdate(std::vector<ZGraphVisualLayeredItem>& items)
{
    items.emplace_back(GetLayer(), this);
}

void ZGraphSelectionTool::SetShow(bool show)
{
    ZSmartToolBase::SetShow(show);
    if (show)
        RestoreTool(GetDataToken());
    else
        SuspendTool(GetDataToken());
}

// Binding.

void ZGraphSelectionTool::SetInputDefinitions(
    const QList<QList<ZTwoDimensionDataRendererInputDefinition>>& groups)
{
    const ZTwoDimensionDataRendererInputDefinition* bound = nullptr;
    for (const QList<ZTwoDimensionDataRendererInputDefinition>& group : groups) {
        if (!group.isEmpty())
            bound = &group.last();
    }
    if (!bound || !bound->GetOwner() || !bound->GetDataBundle()) {
        qWarning().noquote() << "ZGraphSelectionTool: no renderer input with a bundle to bind; the tool stays"
                                " unbound";
        return;
    }
    const ZTwoDimensionDataRendererInputDefinition input = *bound;
    mInputGroups = groups;
    if (ZData::IDataBundle2D* own = mDefinition.GetBundle())
        own->SetSelectionSetId(mSelectionScopeId);
    if (!mDefinition.InitialiseFromRendererInput(input))
        return;
    SetDataToken(input.GetYToken());
    SubscribeToDataEvents(true);
    ZData::IDataBundle2D* rendererBundle = input.GetDataBundle();
    if (ZData::IDataInfo* info = rendererBundle->GetInputDataInfo(mDefinition.GetDependentIndex())) {
        mDataColor = QColor::fromRgb(info->GetColor());
        mDataColor.setAlpha(mEnabledFocusedAlpha);
        mDisabledColor = QColor(QStringLiteral("gainsBoro"));
        SetBoxColorsAndAlphas(mDataColor, mEnabledFocusedAlpha, mEnabledNotFocusedAlpha);
    }
    AttachAxes();
}

void ZGraphSelectionTool::RebindFirstInputDefinition()
{
    if (mInputGroups.isEmpty() || mInputGroups.first().isEmpty())
        return;
    mDefinition.InitialiseFromRendererInput(mInputGroups.first().first());
}

void ZGraphSelectionTool::ClearInputDefinition()
{
    UnsubscribeFromDataEvents();
    mDefinition.Clear();
}

void ZGraphSelectionTool::ForgetRenderer(const ZTwoDimensionDataRender* renderer)
{
    if (!renderer)
        return;
    if (mDefinition.GetRenderer() == renderer)
        mDefinition.GetRendererInput().SetOwner(nullptr);
    for (QList<ZTwoDimensionDataRendererInputDefinition>& group : mInputGroups) {
        for (ZTwoDimensionDataRendererInputDefinition& input : group) {
            if (input.GetOwner() == renderer)
                input.SetOwner(nullptr);
        }
    }
}

void ZGraphSelectionTool::AttachAxes()
{
    ZPlotArea* plotArea = GetPlotArea();
    if (ZLinearAxis* horizontal = plotArea ? plotArea->GetIndependentAxis() : nullptr) {
        if (!mHorizontalAxes.contains(horizontal)) {
            mHorizontalAxes.append(horizontal);
            BecomeCustomerOf(horizontal);
        }
    }
    ZTwoDimensionDataRender* renderer = mDefinition.GetRenderer();
    if (ZLinearAxis* vertical = renderer ? renderer->GetDependentAxis() : nullptr) {
        if (!mVerticalAxes.contains(vertical)) {
            mVerticalAxes.append(vertical);
            BecomeCustomerOf(vertical);
        }
    }
}

void ZGraphSelectionTool::BecomeCustomerOf(ZLinearAxis* axis)
{
    if (!axis)
        return;
    axis->AddCustomer(this);
    if (!mCustomerOf.contains(axis))
        mCustomerOf.append(axis);
}

// Rectangle and ranges.

QRectF ZGraphSelectionTool::BoxGeometry() const
{
    return mAnnotation ? mAnnotation->GetBox()->geometry() : QRectF();
}

void ZGraphSelectionTool::SetBoxGeometry(const QRectF& rect)
{
    if (!mAnnotation)
        return;
    ZSmartToolBox* box = mAnnotation->GetBox();
    box->mSize = rect.size();
    box->setGeometry(rect);
    box->UpdateBorderLines();
    box->update();
}

void ZGraphSelectionTool::SetSelectionRect(const QRectF& rect)
{
    if (!mVerticalAxes.isEmpty()) {
        mYMaximum = mVerticalAxes.first()->PixelToValue(rect.top());
        mYMinimum = mVerticalAxes.first()->PixelToValue(rect.top() + rect.height());
    }
    if (!mHorizontalAxes.isEmpty()) {
        mXMinimum = mHorizontalAxes.first()->PixelToValue(rect.left());
        mXMaximum = mHorizontalAxes.first()->PixelToValue(rect.left() + rect.width());
    }
    SetBoxGeometry(rect);
}

QRectF ZGraphSelectionTool::RectFromBounds(const QRectF& start) const
{
    QRectF rect = start;
    ZLinearAxis* horizontal = mHorizontalAxes.first();
    ZLinearAxis* vertical = mVerticalAxes.first();
    rect.setLeft(horizontal->ValueToPixel(mXMinimum));
    rect.setRight(horizontal->ValueToPixel(mXMaximum));
    rect.setBottom(vertical->ValueToPixel(mYMinimum));
    rect.setTop(vertical->ValueToPixel(mYMaximum));
    return rect;
}

void ZGraphSelectionTool::UpdateBoxFromBounds()
{
    if (!mAnnotation || !isVisible() || !mAnnotation->GetBox()->isVisible() || !mAnnotation->mShown)
        return;
    if (mXMinimum == 0.0 && mXMaximum == 0.0 && mYMinimum == 0.0 && mYMaximum == 0.0)
        return;
    if (mHorizontalAxes.isEmpty() || mVerticalAxes.isEmpty())
        return;
    // The bounds hold the selection; the box only follows the axes to them. Taken back from the box's
    // pixels they would differ in their last bits and select the rows of a long run anew.
    const bool following = std::exchange(mFollowingAxes, true);
    SetBoxGeometry(RectFromBounds(BoxGeometry()));
    mFollowingAxes = following;
}

void ZGraphSelectionTool::ChangeSelectionRange(const QRectF& rect)
{
    mDefinition.ChangeRange(rect);
}

void ZGraphSelectionTool::UpdateSelectionFromBox()
{
    if (mSelectionEnabled)
        ChangeSelectionRange(BoxGeometry());
}

void ZGraphSelectionTool::SetActivationOfSelectionsInAssociatedBundles(bool active)
{
    qDebug().nospace() << "ZGraphSelectionTool::SetActivationOfSelectionsInAssociatedBundles"
                       << "ActivateSelection: " << active;
    mDefinition.ActivateSelection(active);
}

bool ZGraphSelectionTool::IsSelectionActive() const
{
    return mDefinition.mIndependentSelection.IsActive() || mDefinition.mDependentSelection.IsActive();
}

void ZGraphSelectionTool::RemoveSelections()
{
    mDefinition.RemoveSelections();
}

// Enabling, colours and focus.

void ZGraphSelectionTool::SetBoxColorsAndAlphas(const QColor& color, int focusedAlpha, int notFocusedAlpha)
{
    if (!mAnnotation)
        return;
    mAnnotation->SetBoxColors(color, color);
    ZSmartToolBox* box = mAnnotation->GetBox();
    box->mFocusedAlpha = focusedAlpha;
    box->mNotFocusedAlpha = notFocusedAlpha;
    box->update();
}

void ZGraphSelectionTool::SetSelectionEnabled(bool enabled)
{
    mSelectionEnabled = enabled;
    if (enabled)
        SetBoxColorsAndAlphas(mDataColor, mEnabledFocusedAlpha, mEnabledNotFocusedAlpha);
    else
        SetBoxColorsAndAlphas(mDisabledColor, mDisabledFocusedAlpha, mDisabledNotFocusedAlpha);
    if (enabled)
        ChangeSelectionRange(BoxGeometry());
    SetActivationOfSelectionsInAssociatedBundles(enabled);
}

ZData::IDataInfo* ZGraphSelectionTool::DependentInfo() const
{
    ZData::IDataBundle2D* bundle = mDefinition.GetBundle();
    return bundle ? bundle->GetInputDataInfo(mDefinition.GetDependentIndex()) : nullptr;
}

void ZGraphSelectionTool::UpdateColorsFromData()
{
    ZData::IDataInfo* info = DependentInfo();
    if (!info)
        return;
    mDataColor = QColor::fromRgb(info->GetColor());
    mDataColor.setAlpha(mEnabledFocusedAlpha);
    if (mSelectionEnabled)
        SetBoxColorsAndAlphas(mDataColor, mEnabledFocusedAlpha, mEnabledNotFocusedAlpha);
}

void ZGraphSelectionTool::SetDependentAdapterSetting(const ZAdapterSetting& setting)
{
    if (ZData::IDataBundle2D* bundle = mDefinition.GetBundle())
        bundle->SetInputAdapter(mDefinition.GetDependentIndex(), setting);
}

bool ZGraphSelectionTool::IsBoxFocused() const
{
    if (!mAnnotation)
        return false;
    // A handle being pulled holds the focus for its box.
    const ZSmartToolBox* box = mAnnotation->GetBox();
    return mAnnotation->HasFocus() || (box && box->ControlPointHasFocus());
}

void ZGraphSelectionTool::FollowHandleFocus()
{
    ZSmartToolBox* box = mAnnotation ? mAnnotation->GetBox() : nullptr;
    if (!box)
        return;
    // The box makes its handles as it first gains the focus; each is followed once.
    for (ZBoxControlPointWidget* handle : box->GetControlPoints()) {
        if (mFollowedHandles.contains(handle))
            continue;
        mFollowedHandles.append(handle);
        connect(handle, &ZBoxControlPointWidget::FocusInSignal, this, [this] { OnFocusChanged(nullptr); });
        connect(handle, &ZBoxControlPointWidget::FocusOutSignal, this, [this] { OnFocusChanged(nullptr); });
    }
}

void ZGraphSelectionTool::OnFocusChanged(QGraphicsWidget*)
{
    qDebug() << "============ "
             << "ZGraphSelectionTool::OnFocusChanged"
             << " ================";
    qDebug() << " Selection ID: " << mDefinition.mIndependentSelection.mSelectionID;
    bool focused = false;
    FollowHandleFocus();
    if (mAnnotation) {
        const ZFloatingButtonContainer* buttons = GetFloatingButtons();
        focused = IsBoxFocused() || (buttons && buttons->IsAnyButtonHovered());
        mAnnotation->GetBox()->SetFocused(focused);
        mFocused = focused;
        qDebug() << " focused: " << focused;
    }
    if (focused) {
        if (mSelectionEnabled)
            SetActivationOfSelectionsInAssociatedBundles(true);
        if (ZGraphVisualLayerer* layerer = GetLayerer())
            layerer->RestackItems(this);
    }
    if (mAnnotation) {
        ZSmartToolBox* box = mAnnotation->GetBox();
        box->mFocusedAlpha = mSelectionEnabled ? mEnabledFocusedAlpha : mDisabledFocusedAlpha;
        box->mNotFocusedAlpha = mSelectionEnabled ? mEnabledFocusedAlpha : mDisabledNotFocusedAlpha;
        if (box->isVisible())
            ChangeSelectionRange(BoxGeometry());
    }
    ReportFocus(focused);
    qDebug() << " END ========== ";
}

// Box events.

void ZGraphSelectionTool::OnBoxDragged(unsigned int, QPointF)
{
    if (IsBoxUpdateSuspended() || mFollowingAxes)
        return;
    SetSelectionRect(BoxGeometry());
    if (mSelectionEnabled)
        ChangeSelectionRange(BoxGeometry());
}

void ZGraphSelectionTool::OnBoxReleased(bool&, ZMouseReleaseEventArgs&)
{
    for (const QList<ZTwoDimensionDataRendererInputDefinition>& group : qAsConst(mInputGroups)) {
        for (const ZTwoDimensionDataRendererInputDefinition& input : group) {
            ZTwoDimensionDataRender* renderer = input.GetOwner();
            if (ITwoDimensionDataRendererOwner* owner = renderer ? renderer->GetOwner() : nullptr)
                owner->OnRendererSelected(renderer, true, false, false);
        }
    }
    if (ZFloatingButtonContainer* buttons = GetFloatingButtons())
        buttons->ShowButtons();
}

void ZGraphSelectionTool::OnBoxSizeChanged(int*)
{
    if (IgnoresBoxChanges() || IsBoxUpdateSuspended() || mFollowingAxes)
        return;
    SetSelectionRect(BoxGeometry());
    if (mSelectionEnabled && mAnnotation && mAnnotation->mShown)
        ChangeSelectionRange(BoxGeometry());
}

void ZGraphSelectionTool::OnControlPointsResized(int*)
{
    // A box that follows the axes is not handled by the person: its buttons stay as they are.
    if (mFollowingAxes)
        return;
    if (ZFloatingButtonContainer* buttons = GetFloatingButtons())
        buttons->ShowButtons();
}

void ZGraphSelectionTool::OnBoxPressed(QPointF&)
{
    Activate(0);
}

// Axis notifications.

void ZGraphSelectionTool::AxisRangeChanged(ZLinearAxis*)
{
    UpdateBoxFromBounds();
}

void ZGraphSelectionTool::AxisGeometryChanged(ZLinearAxis*)
{
    UpdateBoxFromBounds();
}

void ZGraphSelectionTool::AxisRangeChangedByUser(ZLinearAxis*)
{
    UpdateBoxFromBounds();
}

void ZGraphSelectionTool::AxisDestroyed(ZLinearAxis* axis)
{
    mVerticalAxes.removeAll(axis);
    mHorizontalAxes.removeAll(axis);
}

void ZGraphSelectionTool::AxisUnitChanged(ZLinearAxis*, int, int)
{
    if (IsSelectionActive())
        ChangeSelectionRange(BoxGeometry());
}

// Data events of the private bundle.

void ZGraphSelectionTool::SubscribeToDataEvents(bool withUnit)
{
    ZData::IDataBundle2D* bundle = mDefinition.GetBundle();
    ZData::IDataInfo* info = DependentInfo();
    if (!bundle || !info)
        return;
    if (mSubscribedInfo && mSubscribedInfo != info)
        mSubscribedInfo->SymbolChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZGraphSelectionTool::OnSymbolChanged));
    info->SymbolChanged.AddHandler(ZTwoArgDelegate(this, &ZGraphSelectionTool::OnSymbolChanged));
    mSubscribedInfo = info;
    bundle->InputDataSetDeleted.AddHandler(ZTwoArgDelegate(this, &ZGraphSelectionTool::OnDataSetDeleted));
    if (withUnit)
        bundle->InputUnitChanged.AddHandler(ZTwoArgDelegate(this, &ZGraphSelectionTool::OnUnitChanged));
    mSubscribedBundle = bundle;
}

void ZGraphSelectionTool::UnsubscribeFromDataEvents()
{
    if (mSubscribedInfo)
        mSubscribedInfo->SymbolChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZGraphSelectionTool::OnSymbolChanged));
    mSubscribedInfo = nullptr;
    if (mSubscribedBundle) {
        mSubscribedBundle->InputDataSetDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZGraphSelectionTool::OnDataSetDeleted));
        mSubscribedBundle->InputUnitChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZGraphSelectionTool::OnUnitChanged));
    }
    mSubscribedBundle = nullptr;
}

void ZGraphSelectionTool::OnSymbolChanged(ZData::IDataInfo&, ZData::ZDataSymbolChangedEventArgs& args)
{
    mDataColor = QColor::fromRgb(args.mSymbol.GetColor());
    if (mSelectionEnabled)
        SetBoxColorsAndAlphas(mDataColor, mEnabledFocusedAlpha, mEnabledNotFocusedAlpha);
}

void ZGraphSelectionTool::OnDataSetDeleted(ZData::IDataBundle&, ZData::ZInputDataSetDeletedEventArgs&)
{
    RaiseRemovalRequest();
}

void ZGraphSelectionTool::OnUnitChanged(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs& args)
{
    if (args.mInput != mDefinition.GetDependentIndex())
        return;
    ZUnitConversion conversion;
    conversion.SetSourceUnit(args.mPreviousUnit);
    conversion.SetTargetUnit(args.mNewUnit);
    if (conversion.ComputeFactors() != ZUnitConversion::Ready)
        return;
    for (double* bound : { &mYMinimum, &mYMaximum }) {
        ZDataValue value = ZDataValue::MakeSet(*bound);
        conversion.Convert(value);
        *bound = value.IsSet() ? value.GetValue() : std::nan("");
    }
    if (mHorizontalAxes.isEmpty() || mVerticalAxes.isEmpty())
        return;
    SetBoxGeometry(RectFromBounds(BoxGeometry()));
    ChangeSelectionRange(BoxGeometry());
}

void ZGraphSelectionTool::RaiseRemovalRequest()
{
    RemovalRequested.Raise(this);
}

// The data edits go to the definition unchanged.

int ZGraphSelectionTool::ExcludeSelectedData()
{
    return mDefinition.ExcludeSelectedData();
}

int ZGraphSelectionTool::IncludeSelectedData()
{
    return mDefinition.IncludeSelectedData();
}

int ZGraphSelectionTool::IncludeAllExcludedData()
{
    return mDefinition.IncludeAllExcludedData();
}

int ZGraphSelectionTool::DeleteSelectedData()
{
    return mDefinition.DeleteSelectedData();
}

int ZGraphSelectionTool::DeleteAllExcludedData()
{
    return mDefinition.DeleteAllExcludedData();
}

int ZGraphSelectionTool::DeleteExcludedSelectedData()
{
    return mDefinition.DeleteExcludedSelectedData();
}

int ZGraphSelectionTool::ExcludeInverseSelection()
{
    return mDefinition.ExcludeInverseSelection();
}

int ZGraphSelectionTool::DeleteInverseSelection()
{
    return mDefinition.DeleteInverseSelection();
}

int ZGraphSelectionTool::UndoExclusion()
{
    return mDefinition.UndoExclusion();
}

int ZGraphSelectionTool::UndoInclusion()
{
    return mDefinition.UndoInclusion();
}

int ZGraphSelectionTool::UndoDeletion()
{
    return mDefinition.UndoDeletion();
}

int ZGraphSelectionTool::ReincludeAllExcludedData()
{
    return mDefinition.ReincludeAllExcludedData();
}
