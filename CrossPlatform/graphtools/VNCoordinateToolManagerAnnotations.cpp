// VNCoordinateToolManager: its six annotations and its floating buttons.
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/SmartToolGeometry.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QtDebug>

namespace {

const QSizeF InitialAnnotationSize(100, 100);
const QSizeF PointAnchorSize(20, 20);
const QSizeF DeltaLabelBoxSize(70, 15);
const QSizeF DeltaLabelAnchorSize(6, 6);
const QSizeF PointTextSize(90, 15);
const QSizeF MarkerAnchorSize(18, 18);
const QPointF TextOffset(-100, -100);
const QPointF FirstDeltaAnchorPlace(550, 550);
constexpr double ButtonStacking = 100;

void SetAnchorSize(ZAttachableAnnotation* annotation, const QSizeF& size)
{
    ZSmartToolBox* anchor = annotation->GetAnchor();
    anchor->mSize = size;
    anchor->resize(size);
    anchor->UpdateBorderLines();
}

void ClearPartHiddenFlags(ZAttachableAnnotation* annotation)
{
    annotation->mShowBox = annotation->mShowAnchor = annotation->mShowLine = true;
    for (ZSmartToolBase* part : { static_cast<ZSmartToolBase*>(annotation->GetBox()),
             static_cast<ZSmartToolBase*>(annotation->GetAnchor()),
             static_cast<ZSmartToolBase*>(annotation->GetLine()) })
        part->mSuspended = false;
}

void SetBoxesMouseEnabled(ZAttachableAnnotation* annotation, bool enabled)
{
    for (ZSmartToolBox* box : { annotation->GetBox(), annotation->GetAnchor() }) {
        if (box)
            box->SetMouseInputEnabled(enabled);
    }
}

void UseFancySelection(ZSmartToolBox* box)
{
    box->mFancySelectionBox = true;
    box->UpdateBorderLines();
}

} // namespace

ZAttachableAnnotation* VNCoordinateToolManager::NewAnnotation(QObject* parent, const char* failureLine)
{
    auto* annotation = new (std::nothrow) ZAttachableAnnotation(
        parent, mPlotAreaGuard, InitialAnnotationSize, QPointF(0, 0), QPointF(0, 0), this);
    if (!annotation || !annotation->GetBox() || !annotation->GetAnchor() || !annotation->GetLine()) {
        qDebug().noquote() << failureLine << Q_FUNC_INFO;
        delete annotation;
        return nullptr;
    }
    annotation->SetUndoText(ZResourceManager::GetString(11358));
    return annotation;
}

void VNCoordinateToolManager::StyleAnnotation(ZAttachableAnnotation* annotation)
{
    if (!annotation)
        return;
    ZSmartToolBox* text = annotation->GetBox();
    ZSmartToolBox* anchor = annotation->GetAnchor();
    annotation->SetBoxColors(Qt::white, Qt::white);
    text->mFocusedAlpha = 255;
    text->mNotFocusedAlpha = 255;
    annotation->mKeepBoxOnScreen = mKeepTextOnScreen;
    text->mShowText = true;
    text->mTextColor = Qt::black;
    text->mAllowMouseMoving = mAllowTextMoving;
    text->mAllowResizing = false;
    text->mActiveBorderColor = Qt::black;
    text->mInactiveBorderColor = Qt::gray;
    text->mAttachmentType = 1;
    text->mFixedAttachmentSpot = 9;
    text->mTextMarginX = 4.0;
    text->mTextMarginY = 1.0;
    // Every annotation reads its box against the delta point's axis once that has one.
    if (mDeltaToolAnnotation && mDeltaToolAnnotation->GetBoxVerticalAxis())
        annotation->SetBoxVerticalAxis(mDeltaToolAnnotation->GetBoxVerticalAxis(), false);
    anchor->mAllowMouseMoving = true;
    anchor->mAttachmentType = 1;
    anchor->mFixedAttachmentSpot = 9;
    annotation->mHideBoxIfAnchorOffScreen = true;
    annotation->SetAnchorBoxColors(mBaseColor, mBaseColor);
    annotation->SetLineColors(Qt::black, Qt::darkGray);
    if (ZSmartToolLine* line = annotation->GetLine()) {
        line->mOverrideStyle = true;
        line->mStyle = Qt::SolidLine;
    }
    text->mText.clear();
}

void VNCoordinateToolManager::StyleDeltaLabel(ZAttachableAnnotation* annotation)
{
    if (!annotation)
        return;
    annotation->mShowLine = false;
    annotation->GetLine()->SetShow(false);
    // A small text box on a 6-pixel handle that draws no outline of its own.
    annotation->SetBoxSize(DeltaLabelBoxSize);
    ZSmartToolBox* anchor = annotation->GetAnchor();
    anchor->mAllowResizing = false;
    annotation->SetAnchorBoxSize(DeltaLabelAnchorSize);
    anchor->mDrawBorder = false;
    anchor->mAllowMouseMoving = true;
    annotation->SetAnchorBoxColors(Qt::black, Qt::darkGray);
    annotation->Deactivate();
}

void VNCoordinateToolManager::CreateCoordToolAnnotation()
{
    if (mCoordToolAnnotation)
        return;
    ZPlotArea* plotArea = mPlotAreaGuard;
    ZAttachableAnnotation* annotation = NewAnnotation(plotArea ? plotArea->GetDataArea() : nullptr,
        "failed to allocate memory for Coordinate Tool Annotation ");
    if (!annotation)
        return;
    mCoordToolAnnotation = annotation;
    annotation->Deactivate();
    StyleAnnotation(annotation);
    SetAnchorSize(annotation, PointAnchorSize);

    ZSmartToolBox* anchor = annotation->GetAnchor();
    ZSmartToolBox* text = annotation->GetBox();
    const QRectF parent = ParentRect();
    anchor->setPos(PlaceToolBox(mToolIndex + 1, parent, PointAnchorSize, PlacementStep));
    annotation->OnAnchorMoved(4, QPointF());

    mCoordPlacementPending = !mRestoring;
    if (!mRestoring && plotArea) {
        if (ZRenderSetAggregator* aggregator = plotArea->GetRenderSetAggregator())
            aggregator->BeginFindNearestAt(anchor->mapToScene(anchor->rect().center()), this, nullptr);
    }

    text->setPos(anchor->pos() + TextOffset);
    annotation->MoveBy(0, QPointF());
    annotation->SetBoxSize(PointTextSize);
    annotation->MoveBy(0, QPointF());

    SetBoxesMouseEnabled(annotation, true);
    annotation->Activate();
    ClearPartHiddenFlags(annotation);
    UseFancySelection(anchor);
    annotation->mBoxFollowsAnchor = false;
}

void VNCoordinateToolManager::CreateDeltaToolAnnotation()
{
    if (mDeltaToolAnnotation)
        return;
    ZPlotArea* plotArea = mPlotAreaGuard;
    ZAttachableAnnotation* annotation = NewAnnotation(
        plotArea ? plotArea->GetDataArea() : nullptr, "failed to allocate memory for Delta Tool Annotation ");
    if (!annotation)
        return;
    mDeltaToolAnnotation = annotation;
    mDeltaToolCreated = true;
    annotation->Deactivate();
    StyleAnnotation(annotation);
    SetAnchorSize(annotation, PointAnchorSize);
    annotation->SetBoxSize(PointTextSize);
    annotation->GetBox()->mAllowResizing = false;
    annotation->GetAnchor()->mAllowResizing = false;

    ZSmartToolBox* anchor = annotation->GetAnchor();
    anchor->setPos(FirstDeltaAnchorPlace);
    annotation->OnAnchorMoved(4, QPointF());
    annotation->GetBox()->setPos(anchor->pos() + TextOffset);
    annotation->MoveBy(0, QPointF());
    UseFancySelection(anchor);
    SetBoxesMouseEnabled(annotation, true);
    ClearPartHiddenFlags(annotation);
    // Inactive until the delta tool is shown.
    annotation->Deactivate();
}

void VNCoordinateToolManager::CreateDeltaX()
{
    if (mDeltaXAnnotation)
        return;
    ZAttachableAnnotation* annotation
        = NewAnnotation(mParentWidget, "failed to allocate memory for delta X tool ");
    if (!annotation)
        return;
    mDeltaXAnnotation = annotation;
    if (mDeltaToolAnnotation)
        SetAnchorSize(annotation, mDeltaToolAnnotation->GetAnchor()->size());
    StyleAnnotation(annotation);
    StyleDeltaLabel(annotation);
    // The Δx label moves only horizontally.
    annotation->GetAnchor()->mAllowAxisMovementY = false;
    SubscribeAnnotation(annotation);
}

void VNCoordinateToolManager::CreateDeltaY()
{
    if (mDeltaYAnnotation)
        return;
    ZAttachableAnnotation* annotation
        = NewAnnotation(mParentWidget, "failed to allocate memory for delta Y tool ");
    if (!annotation)
        return;
    mDeltaYAnnotation = annotation;
    if (mDeltaToolAnnotation)
        SetAnchorSize(annotation, mDeltaToolAnnotation->GetAnchor()->size());
    StyleAnnotation(annotation);
    StyleDeltaLabel(annotation);
    // The Δy label moves only vertically.
    annotation->GetAnchor()->mAllowAxisMovementX = false;
    annotation->GetAnchor()->DraggedBy.AddHandler(
        ZTwoArgDelegate(this, &VNCoordinateToolManager::OnDeltaYLabelDragged));
    PlaceDeltaYLabel();
    SubscribeAnnotation(annotation);
}

void VNCoordinateToolManager::SetUpMarker(
    ZAttachableAnnotation*& marker, const QSizeF& boxSize, ZLinearAxis* axis)
{
    if (!marker) {
        marker = NewAnnotation(mParentWidget, "failed to allocate memory for delta NearestPoint  tool ");
        if (!marker)
            return;
        ZSmartToolBox* text = marker->GetBox();
        ZSmartToolBox* anchor = marker->GetAnchor();
        text->mAllowResizing = anchor->mAllowResizing = false;
        marker->SetBoxSize(boxSize);
        SetAnchorSize(marker, MarkerAnchorSize);
        anchor->mShape = ZSmartToolBox::RectangleShape;
        marker->Activate();
        marker->mShowBox = false;
        text->SetShow(false);
        text->mAllowMouseMoving = anchor->mAllowMouseMoving = false;
        UseFancySelection(anchor);
        anchor->mAttachmentType = 1;
        anchor->mFixedAttachmentSpot = 9;
        text->setAcceptedMouseButtons(Qt::NoButton);
        anchor->setAcceptedMouseButtons(Qt::NoButton);
        if (ZGraphVisualLayerer* layerer = GetLayerer())
            layerer->RestackItems(this);
    }
    marker->SetAnchorVerticalAxis(axis, true);
}

void VNCoordinateToolManager::CreateCoordToolAnnotationNearestPointTool(
    const QSizeF& boxSize, double, ZLinearAxis* axis)
{
    SetUpMarker(mCoordToolNearestPointTool, boxSize, axis);
}

void VNCoordinateToolManager::CreateDeltaToolAnnotationNearestPointTool(
    const QSizeF& boxSize, double, ZLinearAxis* axis)
{
    SetUpMarker(mDeltaToolNearestPointTool, boxSize, axis);
}

bool VNCoordinateToolManager::IsAnnotationActive(const ZAttachableAnnotation* annotation) const
{
    return annotation && annotation->mShown && annotation->mShowBox;
}

VNCoordinateToolManager::AnnotationsHidden VNCoordinateToolManager::GetAnnotationsHidden() const
{
    const auto hidden
        = [](const ZAttachableAnnotation* annotation) { return annotation && !annotation->mShown; };
    AnnotationsHidden record;
    record.mDelta = hidden(mDeltaToolAnnotation);
    record.mDeltaX = hidden(mDeltaXAnnotation);
    record.mDeltaY = hidden(mDeltaYAnnotation);
    record.mCoordinates = hidden(mCoordToolAnnotation);
    record.mCoordinatesMarker = hidden(mCoordToolNearestPointTool);
    record.mDeltaMarker = hidden(mDeltaToolNearestPointTool);
    return record;
}

// Floating buttons

bool VNCoordinateToolManager::CanMoveLeft() const
{
    const bool onData = mPrimaryActive ? mPrimaryAssociatedWithData : mDeltaAssociatedWithData;
    ZData::IDataBundle2D* bundle = mPrimaryActive ? mPrimaryBundle : mDeltaBundle;
    return onData && bundle && (mPrimaryActive ? mPrimaryIndex : mDeltaIndex) != 0;
}

bool VNCoordinateToolManager::CanMoveRight() const
{
    const bool onData = mPrimaryActive ? mPrimaryAssociatedWithData : mDeltaAssociatedWithData;
    ZData::IDataBundle2D* bundle = mPrimaryActive ? mPrimaryBundle : mDeltaBundle;
    return onData && bundle
        && (mPrimaryActive ? mPrimaryIndex : mDeltaIndex) < bundle->GetNumberOfValidRows() - 1;
}

void VNCoordinateToolManager::UpdateMoveButtonsEnabled()
{
    if (mMoveLeftButton)
        mMoveLeftButton->setEnabled(CanMoveLeft());
    if (mMoveRightButton)
        mMoveRightButton->setEnabled(CanMoveRight());
}

QRectF VNCoordinateToolManager::BoxInPlotArea(const ZSmartToolBox* box) const
{
    ZPlotArea* plotArea = mPlotAreaGuard;
    if (!box || !plotArea || !box->parentItem())
        return QRectF();
    return plotArea->mapRectFromItem(box->parentItem(), box->geometry());
}

ZToolFloatingButtonItem* VNCoordinateToolManager::AddButton(ZFloatingButtonContainer* container,
    const char* icon, QGraphicsObject* parent, const QPointF& position, int toolTip, bool enabled)
{
    ZToolFloatingButtonItem* button
        = container->AddButton(ZResourceManager::GetImagePath(QLatin1String(icon)), parent, position, true);
    if (!button)
        return nullptr;
    button->setZValue(ButtonStacking);
    button->setToolTip(ZResourceManager::GetString(toolTip));
    button->setEnabled(enabled);
    return button;
}

void VNCoordinateToolManager::PlaceMoveButtons(ZFloatingButtonContainer* container, const QRectF& box)
{
    ZPlotArea* plotArea = mPlotAreaGuard;
    mMoveLeftButton = AddButton(container, "alignToLeft.svg", plotArea,
        box.topLeft() + QPointF(-ButtonSize, -ButtonSize), 13468, CanMoveLeft());
    mMoveRightButton = AddButton(container, "alignToRight.svg", plotArea,
        box.topRight() + QPointF(-ButtonGap, -ButtonSize), 13469, CanMoveRight());
    for (ZToolFloatingButtonItem* button : { mMoveLeftButton, mMoveRightButton }) {
        if (!button)
            continue;
        connect(button, &ZToolFloatingButtonItem::AboutToBeDeleted, this,
            &VNCoordinateToolManager::SlotFloatingButtonAboutToBeDeleted);
    }
    if (mMoveLeftButton)
        connect(mMoveLeftButton, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
            &VNCoordinateToolManager::SlotMoveLeftPressed);
    if (mMoveRightButton)
        connect(mMoveRightButton, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
            &VNCoordinateToolManager::SlotMoveRightPressed);
    UpdateMoveButtonsEnabled();
}

void VNCoordinateToolManager::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    if (mPrimaryActive)
        CreateFloatingButtonsForCoordToolAnnotation(container);
    else
        CreateFloatingButtonsForDeltaToolAnnotation(container);
}

void VNCoordinateToolManager::CreateFloatingButtonsForCoordToolAnnotation(ZFloatingButtonContainer* container)
{
    if (!container || !mCoordToolAnnotation)
        return;
    ZSmartToolBox* text = mCoordToolAnnotation->GetBox();
    qDebug().noquote() << "VNCoordinateToolManager::CreateFloatingButtonsForCoordToolAnnotation"
                       << " Z = " << text->zValue() << " : "
                       << (text->parentItem() ? text->parentItem()->zValue() : 0.0);
    const QString name = ZResourceManager::GetString(mAlignmentMode ? 13483 : 11355);
    const QRectF box = BoxInPlotArea(text);
    ZPlotArea* plotArea = mPlotAreaGuard;
    if (ZToolFloatingButtonItem* remove = AddButton(container, "deleteTool.svg", plotArea,
            box.topRight() + QPointF(ButtonGap, -ButtonMargin), 13467, true)) {
        remove->setToolTip(ZResourceManager::GetString(13467).arg(name));
        connect(remove, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
            &VNCoordinateToolManager::SlotDeleteCoordinatesTool);
    }
    PlaceMoveButtons(container, box);
    const QPointF corner = box.topLeft() + QPointF(-ButtonSize - ButtonGap, -ButtonMargin);
    if (!mAlignmentMode) {
        if (ZToolFloatingButtonItem* delta
            = AddButton(container, "deltaTool.svg", plotArea, corner, 13481, true))
            connect(delta, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
                &VNCoordinateToolManager::SlotToggleDeltaTool);
        return;
    }
    // Stand-in until the bundles answer whether an input may be shifted: in alignment
    // mode no bundle offers it yet, so no alignment menu is offered.
}

void VNCoordinateToolManager::CreateFloatingButtonsForDeltaToolAnnotation(ZFloatingButtonContainer* container)
{
    if (!container || !mDeltaToolVisible || !mDeltaToolAnnotation)
        return;
    const QRectF box = BoxInPlotArea(mDeltaToolAnnotation->GetBox());
    if (!mAlignmentMode) {
        if (ZToolFloatingButtonItem* hide = AddButton(container, "hideDeltaTool.svg", mPlotAreaGuard.data(),
                box.topRight() + QPointF(ButtonGap, -ButtonMargin), 13482, true))
            connect(hide, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
                &VNCoordinateToolManager::SlotDeleteDeltaTool);
    }
    PlaceMoveButtons(container, box);
    // The align-data-points button waits for the bundles' shift query, as above.
}
