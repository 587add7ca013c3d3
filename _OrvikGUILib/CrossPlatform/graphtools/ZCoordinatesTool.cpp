/*
 * Lets the user drag a marker over a plot, snaps it to the nearest data point and shows a label
 * joined to it by a line. The marker is the box of an attachable annotation and the label is its
 * anchor. A press records the geometry and text for undo, a marker move asks the aggregator for
 * the nearest point, and the answer in NearestPointFound ties the tool to a renderer or lets it
 * go. The release then pushes one of two undo commands, depending on that tie. While tied, the
 * tool listens to the renderer's data bundle, so handlers must come off before either side goes
 * away.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCoordinatesTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/SmartToolGeometry.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/UndoCoordinatesToolMouseRelease.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/UndoCoordinatesToolNoDataMouseRelease.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZMouseReleaseEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZVisualControlElement.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QPainter>
#include <QPen>
#include <QtMath>

#include <cmath>

namespace {

// Falls back to 1 when there is no appearance, so sizes multiplied by it stay as written: the
// marker is 20 by 20 then, and 40 by 40 with a factor of 2.
int ControlSizeFactor()
{
    const IGUIAppearance* appearance = VelmarinAppearance::Instance();
    return appearance ? appearance->GetControlSizeFactor() : 1;
}

void SetBorderColors(ZSmartToolBox* box, const QColor& active, const QColor& inactive)
{
    if (!box)
        return;
    box->mActiveBorderColor = active;
    box->mInactiveBorderColor = inactive;
    box->update();
}

// Both values are the same, so the part does not fade or brighten when focus comes and goes.
void SetPartOpacities(ZSmartToolBase* part, int alpha)
{
    part->mFocusedAlpha = alpha;
    part->mNotFocusedAlpha = alpha;
}

} // namespace

// Builds and places the parts first and connects the handlers near the end, so moves made during
// construction do not reach this tool's own handlers. The layerer is told last, when the items it
// will ask for exist.
ZCoordinatesTool::ZCoordinatesTool(
    QGraphicsWidget* parent, ZPlotArea* plotArea, ZGraphVisualLayerer* layering, int slotIndex)
    : ZGraphTool(parent, plotArea, CoordinatesLayer)
    , mParent(parent)
    , mGuardedPlotArea(plotArea)
{
    mAnnotation = new ZAttachableAnnotation(
        parent, plotArea, QSizeF(100, 100), QPointF(100, 100), QPointF(0, 0), nullptr);
    ZSmartToolBox* marker = mAnnotation->GetBox();
    ZSmartToolBox* label = mAnnotation->GetAnchor();
    ZSmartToolLine* line = mAnnotation->GetLine();

    const int scale = ControlSizeFactor();
    // Replaces the 100 by 100 size the annotation was created with.
    mAnnotation->SetBoxSize(QSizeF(20 * scale, 20 * scale));
    marker->mFancySelectionBox = true;
    marker->UpdateBorderLines();
    SetBorderColors(marker, mNoDataActiveColor, mNoDataInactiveColor);

    mAnnotation->mShowAnchor = true;
    label->SetShow(true);
    label->mShowText = true;
    label->mSize = QSizeF(90, 15);
    label->resize(90, 15);
    label->UpdateBorderLines();
    mAnnotation->OnAnchorMoved(4, QPointF());
    SetBorderColors(label, Qt::black, Qt::gray);
    mAnnotation->SetAnchorBoxColors(Qt::white, Qt::white);
    SetPartOpacities(label, 255);

    line->mOverrideStyle = true;
    line->mStyle = Qt::SolidLine;

    mAnnotation->mKeepBoxOnScreen = true;
    mAnnotation->KeepAnchorOnScreen();

    // Without a parent the area is empty, and the slot is worked out from that.
    const QRectF area = parent ? parent->geometry() : QRectF();
    marker->setPos(PlaceToolBox(slotIndex, area, QSizeF(50, 50), 30));
    mAnnotation->MoveBy(0, QPointF());

    // The label starts 50 to the left of the marker and 50 above it: a marker at (200, 150) puts
    // the label at (150, 100).
    label->setPos(marker->pos() - QPointF(50, 50));
    mAnnotation->OnAnchorMoved(0, QPointF());
    mAnnotation->mShowLine = true;
    line->SetShow(true);
    line->UpdateGeometry();

    mDeleteButton = CreateVisualControlElement(
        ZResourceManager::GetImagePath(QStringLiteral("deleteTool.svg")), parent);
    mDeleteButton->mTimerInterval = DeleteButtonIntervalMs;
    connect(mDeleteButton.data(), &ZVisualControlElement::SignalVisualControlElementClicked, this,
        &ZGraphTool::SlotDeleteToolPressed);
    // Half of the height the button has beyond its icon: a button 24 high with an icon of 16 gives
    // 4. UpdateDeleteButtonPosition raises the button by this much, so it has to be known before
    // that call.
    mDeleteButtonOffset
        = (mDeleteButton->preferredSize().height() - mDeleteButton->GetIconRect().height()) / 2;
    UpdateDeleteButtonPosition();

    const QSizeF displaySize = parent ? parent->size() : QSizeF();
    // Takes the parent's size while keeping its own position, because the guide lines it paints
    // run across the parent.
    setGeometry(QRectF(pos(), displaySize));

    ConnectParts();
    mNearestResult.mFound = false;
    SetLayerer(layering);
    if (layering)
        layering->AddItem(this);
    UpdateGuideLines();
}

// Cuts the links to others before deleting the parts. The aggregator must forget this receiver, or
// the answer to a running search would reach a destroyed object. The plot area may already be
// gone, hence the test. DisconnectParts fetches the marker and label from the annotation, so it
// has to run while that still exists.
ZCoordinatesTool::~ZCoordinatesTool()
{
    SetLayerer(nullptr);
    if (mGuardedPlotArea) {
        if (ZRenderSetAggregator* aggregator = mGuardedPlotArea->GetRenderSetAggregator())
            aggregator->ForgetReceiver(this);
    }
    UnsubscribeFromBundle();
    DisconnectParts();
    // These guarded pointers turn null when their object is destroyed elsewhere, for instance with
    // the parent, and deleting null does nothing.
    delete mPreviewAnnotation.data();
    delete mAnnotation.data();
    delete mDeleteButton.data();
}

// Needs a complete annotation, since the marker and label are used untested. A handler added here
// needs its match in DisconnectParts, which names the same object and method in a fresh delegate.
void ZCoordinatesTool::ConnectParts()
{
    ZSmartToolBox* marker = GetMarker();
    ZSmartToolBox* label = GetLabel();
    marker->DraggedBy.AddHandler(ZTwoArgDelegate(this, &ZCoordinatesTool::OnMarkerMoved));
    label->DraggedBy.AddHandler(ZTwoArgDelegate(this, &ZCoordinatesTool::OnLabelMoved));
    marker->PressedAt.AddHandler(ZOneArgDelegate(this, &ZCoordinatesTool::OnPress));
    label->PressedAt.AddHandler(ZOneArgDelegate(this, &ZCoordinatesTool::OnPress));
    marker->MouseReleased.AddHandler(ZTwoArgDelegate(this, &ZCoordinatesTool::OnMarkerReleased));
    label->MouseReleased.AddHandler(ZTwoArgDelegate(this, &ZCoordinatesTool::OnLabelReleased));
    marker->FocusChanged.AddHandler(ZOneArgDelegate(this, &ZCoordinatesTool::OnFocusEvent));
    label->FocusChanged.AddHandler(ZOneArgDelegate(this, &ZCoordinatesTool::OnFocusEvent));
    mAnnotation->AxisRangeChangedEvent.AddHandler(ZOneArgDelegate(this, &ZCoordinatesTool::OnAxesChanged));
    mAnnotation->AxisScrolled.AddHandler(ZOneArgDelegate(this, &ZCoordinatesTool::OnAxesChanged));
}

void ZCoordinatesTool::DisconnectParts()
{
    // The annotation can have been destroyed along with the parent item; its events went with it,
    // so nothing is left to remove.
    if (!mAnnotation)
        return;
    if (ZSmartToolBox* marker = GetMarker()) {
        marker->DraggedBy.RemoveHandler(ZTwoArgDelegate(this, &ZCoordinatesTool::OnMarkerMoved));
        marker->PressedAt.RemoveHandler(ZOneArgDelegate(this, &ZCoordinatesTool::OnPress));
        marker->MouseReleased.RemoveHandler(ZTwoArgDelegate(this, &ZCoordinatesTool::OnMarkerReleased));
        marker->FocusChanged.RemoveHandler(ZOneArgDelegate(this, &ZCoordinatesTool::OnFocusEvent));
    }
    if (ZSmartToolBox* label = GetLabel()) {
        label->DraggedBy.RemoveHandler(ZTwoArgDelegate(this, &ZCoordinatesTool::OnLabelMoved));
        label->PressedAt.RemoveHandler(ZOneArgDelegate(this, &ZCoordinatesTool::OnPress));
        label->MouseReleased.RemoveHandler(ZTwoArgDelegate(this, &ZCoordinatesTool::OnLabelReleased));
        label->FocusChanged.RemoveHandler(ZOneArgDelegate(this, &ZCoordinatesTool::OnFocusEvent));
    }
    mAnnotation->AxisRangeChangedEvent.RemoveHandler(ZOneArgDelegate(this, &ZCoordinatesTool::OnAxesChanged));
    mAnnotation->AxisScrolled.RemoveHandler(ZOneArgDelegate(this, &ZCoordinatesTool::OnAxesChanged));
}

ZSmartToolBox* ZCoordinatesTool::GetMarker() const
{
    return mAnnotation ? mAnnotation->GetBox() : nullptr;
}

ZSmartToolBox* ZCoordinatesTool::GetLabel() const
{
    return mAnnotation ? mAnnotation->GetAnchor() : nullptr;
}

// Gives the first text element, or an empty string without a label or text. OnPress reads an empty
// result as having no text worth keeping.
QString ZCoordinatesTool::GetLabelText() const
{
    const ZSmartToolBox* label = GetLabel();
    if (!label || label->GetTextElements().isEmpty())
        return QString();
    return label->GetTextElements().first()->GetText();
}

bool ZCoordinatesTool::OwnsItem(QGraphicsItem* item)
{
    return mAnnotation && mAnnotation->OwnsItem(item);
}

// Adds nothing, so the caller's list comes back as it was.
void ZCoordinatesTool::CollectFocusItems(QList<QPair<QGraphicsItem*, bool>>&)
{
}

void ZCoordinatesTool::SetFont(const QFont& font)
{
    mFont = font;
}

QFont ZCoordinatesTool::GetFont() const
{
    return mFont;
}

bool ZCoordinatesTool::HasFocus() const
{
    const ZSmartToolBox* marker = GetMarker();
    const ZSmartToolBox* label = GetLabel();
    return (marker && marker->hasFocus()) || (label && label->hasFocus());
}

// Hides the tool without deleting its parts, so ReattachToGraph can bring the same objects back.
void ZCoordinatesTool::DetachFromGraph()
{
    if (mAnnotation)
        mAnnotation->Deactivate();
    ZSmartToolBase::SetShow(false);
}

void ZCoordinatesTool::ReattachToGraph()
{
    if (mAnnotation)
        mAnnotation->Activate();
    ZSmartToolBase::SetShow(true);
}

// Asks for removal through the event; the tool does not delete itself here.
void ZCoordinatesTool::OnAssociatedDataSetDeleted()
{
    RemovalRequested.Raise(this);
}

void ZCoordinatesTool::UpdateDeleteButtonPosition()
{
    const ZSmartToolBox* label = GetLabel();
    if (mDeleteButton && label) {
        // The button hangs at the label's top right corner, moved up by the offset and cut to
        // whole pixels: a corner at (190.7, 80.2) with offset 4 gives (190, 76).
        const QPointF corner = label->geometry().topRight();
        mDeleteButton->setPos(int(corner.x()), int(corner.y() - mDeleteButtonOffset));
    }
    update();
}

// Pressing and dragging

void ZCoordinatesTool::OnPress(QPointF&)
{
    UpdateGuideLines();
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->RestackItems(this);
    // Opens the gate in NearestPointFound, which drops answers while no drag is going on.
    mDragging = true;
    // Taken before the drag changes anything, because this is the state the undo command goes back
    // to.
    mPressState = CurrentGeometry();
    mPressBoxCentre = mAnnotation->GetBoxValue();
    // An empty label leaves the text of an earlier press in place.
    if (!GetLabelText().isEmpty())
        mPressText = GetLabelText();
    UpdateDeleteButtonPosition();
}

void ZCoordinatesTool::OnMarkerMoved(unsigned int reason, QPointF)
{
    ZPlotArea* plotArea = mGuardedPlotArea;
    ZRenderSetAggregator* aggregator = plotArea ? plotArea->GetRenderSetAggregator() : nullptr;
    // The reason is a set of bits. Moves replayed by undo or redo start no search, so they do not
    // bring a new association on top of the one being restored.
    if (!(reason & ZSmartToolBox::UndoRedoDrag) && aggregator) {
        const ZSmartToolBox* marker = GetMarker();
        // Searches from the marker's centre in scene coordinates, not from its corner. The result
        // comes back through NearestPointFound.
        aggregator->BeginFindNearestAt(marker->mapToScene(marker->rect().center()), this, nullptr);
    }
    UpdateGuideLines();
    UpdateReadoutText();
}

// Receives the answer to a search begun by OnMarkerMoved and decides whether the tool is tied to a
// data point.
void ZCoordinatesTool::NearestPointFound(ZRenderSetAggregator*, ZTwoDimensionDataRender* item,
    const ZData::ZFindNearestPointEventArgs& point, int distance)
{
    // An answer that comes after the release is dropped, so it cannot change a move that is
    // already on the undo stack.
    if (!mDragging || !mAnnotation)
        return;
    // A distance equal to the limit already counts as too far: with a limit of 12, 11 snaps and 12
    // lets go. This is tested before the item, so a far answer without an item also unties the
    // tool.
    if (distance >= mSnapDistance) {
        Unassociate();
        return;
    }
    // A near answer without a renderer leaves the present association alone.
    if (!item)
        return;
    const QPointF exact = PixelOf(item, point.mPointX, point.mPointY);
    // PixelOf gives NaN when an axis or the parent is missing, and such a position must not reach
    // the preview.
    if (!std::isfinite(exact.x()) || !std::isfinite(exact.y())) {
        qWarning().noquote() << "ZCoordinatesTool: the nearest point maps to no pixel; ignored";
        return;
    }
    const QPointF pixel(qRound(exact.x()), qRound(exact.y()));
    const QPointF corner = GetMarker()->pos();
    if (qFuzzyCompare(pixel.x(), corner.x()) && qFuzzyCompare(pixel.y(), corner.y()))
        return;
    Associate(item, point, pixel, distance);
}

// Returns the tool to its colours for no data. The renderer id and the vertical axis are not reset
// here, so mAssociatedWithData is what tells whether a tie exists.
void ZCoordinatesTool::Unassociate()
{
    DeletePreview();
    mNearestResult.mRow = 0;
    mNearestResult.mFound = false;
    mDataColor = mResetColor;
    mAssociatedWithData = false;
    SetColors(mNoDataActiveColor, mNoDataInactiveColor);
    SetDataToken(ZDataToken());
    UnsubscribeFromBundle();
}

// Ties the tool to one row of a renderer. The row index and the bundle must be set before
// ReadRowValues, which uses both, and mDataColor before SetColors. It runs again for further
// answers during a drag, so its steps have to bear repetition.
void ZCoordinatesTool::Associate(ZTwoDimensionDataRender* renderer,
    const ZData::ZFindNearestPointEventArgs& point, const QPointF& pixel, int distance)
{
    mNearestResult = point;
    mRendererColor = renderer->GetRenderColor();
    mDataColor = mRendererColor;
    mVerticalAxis = renderer->GetDependentAxis();
    mAnnotation->SetBoxVerticalAxis(mVerticalAxis, true);
    mDataPoint = QPointF(point.mPointX, point.mPointY);
    mIndexPoint = point.mRow;
    mAssociatedWithData = true;
    mRendererId = renderer->GetUniqueId();
    // The factor says how close the point is: distance 3 with a limit of 12 gives 0.75, and
    // distance 0 gives 1. The caller has ruled out distances at or above the limit, so it stays
    // above 0. The cast keeps the division from being done in whole numbers.
    ShowPreview(renderer, pixel, 1.0 - double(distance) / mSnapDistance);
    SetAssociatedBundle(renderer->GetBundle());
    ReadRowValues();
    SetColors(mDataColor, mDataColor);
    SetDataToken(renderer->GetDataToken());
}

// Turns a data value into the parent's coordinates, in which the marker and the preview are
// placed. The route is axis pixel, renderer, scene, parent. A missing axis or parent gives NaN,
// which the caller has to test for.
QPointF ZCoordinatesTool::PixelOf(ZTwoDimensionDataRender* renderer, double x, double y) const
{
    ZLinearAxis* horizontal = renderer->GetIndependentAxis();
    ZLinearAxis* vertical = renderer->GetDependentAxis();
    const QGraphicsItem* parent = parentItem();
    if (!horizontal || !vertical || !parent)
        return QPointF(qQNaN(), qQNaN());
    // The renderer draws in these pixels.
    const QPointF scene
        = renderer->mapToScene(QPointF(horizontal->ValueToPixel(x), vertical->ValueToPixel(y)));
    return parent->mapFromScene(scene);
}

void ZCoordinatesTool::ReadRowValues()
{
    // Cleared first, so that without a bundle no values of an earlier point remain.
    for (double& value : mRowValues)
        value = 0;
    if (!mAssociatedBundle)
        return;
    for (int column = 0; column < 2; ++column) {
        for (int side = 0; side < 2; ++side) {
            const double value = mAssociatedBundle->GetInputErrorAtIndex(column, mIndexPoint, side);
            // The two sides of a column lie next to each other: column 1, side 0 goes to slot 2
            // and column 1, side 1 to slot 3. A value that is not finite becomes 0.
            mRowValues[column * 2 + side] = std::isfinite(value) ? value : 0.0;
        }
    }
}

// Points an arrow at the data point that a release would pick, stronger the closer it is. The
// annotation is built on the first call and reused until DeletePreview; position, colour and
// strength are set anew on each call.
void ZCoordinatesTool::ShowPreview(ZTwoDimensionDataRender* renderer, const QPointF& pixel, double factor)
{
    if (!mPreviewAnnotation) {
        mPreviewAnnotation = new ZAttachableAnnotation(
            mParent.data(), mGuardedPlotArea, QSizeF(100, 100), QPointF(100, 100), QPointF(0, 0), nullptr);
        mPreviewAnnotation->SetBoxSize(GetMarker()->size());
        for (ZSmartToolBox* part : { mPreviewAnnotation->GetBox(), mPreviewAnnotation->GetAnchor() }) {
            part->mAllowResizing = false;
            part->mMoveWithMouse = false;
            // The preview must not catch the mouse, or it would take events meant for the marker
            // beneath the pointer.
            part->setAcceptedMouseButtons(Qt::NoButton);
        }
        ZSmartToolBox* anchor = mPreviewAnnotation->GetAnchor();
        anchor->mSize = QSizeF(18, 18);
        anchor->resize(18, 18);
        anchor->mDrawBorder = false;
        anchor->mFancySelectionBox = true;
        anchor->mShape = ZSmartToolBox::ArrowHeadShape;
        anchor->mAttachmentType = 1;
        anchor->mFixedAttachmentSpot = 9;
        // OnLayeringUpdate lists the preview's parts once they exist, so a new preview needs a
        // fresh stacking.
        if (ZGraphVisualLayerer* layerer = GetLayerer())
            layerer->RestackItems(this);
    }
    mPreviewAnnotation->SetAnchorVerticalAxis(renderer->GetDependentAxis(), true);

    const QColor colour = renderer->GetRenderColor();
    ZSmartToolBox* box = mPreviewAnnotation->GetBox();
    ZSmartToolBox* anchor = mPreviewAnnotation->GetAnchor();
    ZSmartToolLine* line = mPreviewAnnotation->GetLine();
    mPreviewAnnotation->Activate();
    // The real marker is already on show, so the preview's own box is hidden, after Activate so
    // that it stays hidden. It still follows the marker's position, as the line runs from it.
    box->SetShow(false);
    mPreviewAnnotation->SetLineColors(colour, colour);
    mPreviewAnnotation->SetAnchorBoxColors(colour, colour);
    box->setPos(GetMarker()->pos());
    // For a factor of 0.75 the width is int(6.5) = 6, the alpha 110 and the side 18 + 13 = 31. A
    // factor of 1 gives 8, 120 and 35.
    const int width = int(6 * factor + 2);
    line->mFocusedWidth = width;
    line->mNotFocusedWidth = width;
    const int alpha = int(40 * factor + 80);
    SetPartOpacities(anchor, alpha);
    SetPartOpacities(line, alpha);
    const double side = 18 + qRound(17 * factor);
    anchor->mSize = QSizeF(side, side);
    anchor->resize(side, side);
    // Centres the arrow on the point: with side 31 and the point at (200, 100), the corner goes to
    // (184.5, 84.5).
    anchor->setPos(pixel - QPointF(side / 2, side / 2));
    mPreviewAnnotation->OnAnchorMoved(4, QPointF());
}

void ZCoordinatesTool::DeletePreview()
{
    // The guarded pointer becomes null by this, which is how ShowPreview knows to build a new one.
    delete mPreviewAnnotation.data();
}

// Releasing

void ZCoordinatesTool::OnMarkerReleased(bool& handled, ZMouseReleaseEventArgs& arguments)
{
    // Closes the gate for late search answers before the command is made from the present
    // association.
    mDragging = false;
    QUndoCommand* command = nullptr;
    // A tied tool records the data point, its axis and the text from the press; a free one needs
    // just the old geometry and the release point.
    if (mAssociatedWithData)
        command = new UndoCoordinatesToolMouseRelease(
            this, mPressState, mPressBoxCentre, mDataPoint, mPressText, mVerticalAxis);
    else
        command = new UndoCoordinatesToolNoDataMouseRelease(this, mPressState, arguments.mReleasePoint);
    command->setText(GetMoveText());
    ZUndoStack::Instance()->Push(command);
    handled = true;
}

// Moving the label changes no data point, so this pushes no undo command and leaves the handled
// flag as it came.
void ZCoordinatesTool::OnLabelReleased(bool&, ZMouseReleaseEventArgs&)
{
    GetFloatingButtons()->ShowButtons();
}

// Takes the snapshot that ApplyGeometry puts back. Without an annotation it returns a default
// geometry.
ZCoordinatesToolGeometry ZCoordinatesTool::CurrentGeometry() const
{
    ZCoordinatesToolGeometry geometry;
    if (!mAnnotation)
        return geometry;
    geometry.mLabelRect = GetLabel()->geometry();
    geometry.mMarkerRect = GetMarker()->geometry();
    geometry.mLineBoxPoint = mAnnotation->GetLine()->mBoxPoint;
    geometry.mLineAnchorPoint = mAnnotation->GetLine()->mAnchorPoint;
    return geometry;
}

void ZCoordinatesTool::ApplyGeometry(const ZCoordinatesToolGeometry& geometry)
{
    if (!mAnnotation)
        return;
    GetMarker()->setGeometry(geometry.mMarkerRect);
    GetLabel()->setGeometry(geometry.mLabelRect);
    ZSmartToolLine* line = mAnnotation->GetLine();
    // The line's ends follow the two rectangles, so UpdateGeometry works from the saved ends even
    // if resizing the parts has moved them.
    line->mBoxPoint = geometry.mLineBoxPoint;
    line->mAnchorPoint = geometry.mLineAnchorPoint;
    line->UpdateGeometry();
}

// Focus, axes and the data bundle

bool ZCoordinatesTool::AnyFloatingButtonHasFocus() const
{
    for (const ZToolFloatingButtonItem* button : GetFloatingButtons()->GetButtons()) {
        if (button->hasFocus())
            return true;
    }
    return false;
}

void ZCoordinatesTool::OnFocusEvent(QGraphicsWidget*)
{
    // Looks at the marker, the label, the floating buttons and any extra focus together instead of
    // at the sender, so the tool counts as focused while one of them has it.
    const bool focused = HasFocus() || AnyFloatingButtonHasFocus() || HasExtraFocus();
    GetMarker()->SetFocused(focused);
    GetLabel()->SetFocused(focused);
    // paint draws the guides by this flag.
    mToolFocused = focused;
    ReportFocus(focused);
    // Observers hear of a change once; a step from the marker to the label that leaves the tool
    // focused is no change.
    if (focused != mFocused) {
        ZSmartToolBase::SetFocused(focused);
        OnFocusChanged(focused);
    }
    if (!focused)
        ClearFloatingButtons();
    update();
}

void ZCoordinatesTool::OnAxesChanged(int*)
{
    // The label may be shifted here, so the delete button, which hangs on its corner, is placed
    // afterwards.
    mAnnotation->KeepAnchorOnScreen();
    UpdateGuideLines();
    UpdateDeleteButtonPosition();
}

// Can be called with the same bundle many times during a drag; the flag keeps the handlers from
// being added twice. For a different bundle the old one is released first, while the pointer to it
// is still held. Null just drops the tie.
void ZCoordinatesTool::SetAssociatedBundle(ZData::IDataBundle* bundle)
{
    if (bundle != mAssociatedBundle)
        UnsubscribeFromBundle();
    mAssociatedBundle = bundle;
    if (!bundle || mSubscribedToBundle)
        return;
    bundle->InputDataSetDeleted.AddHandler(ZTwoArgDelegate(this, &ZCoordinatesTool::OnInputDataSetDeleted));
    bundle->BundleDeleted.AddHandler(ZTwoArgDelegate(this, &ZCoordinatesTool::OnBundleDeleted));
    mSubscribedToBundle = true;
}

// Does nothing when not subscribed, so it may be called repeatedly. It clears the flag and leaves
// the pointer to the caller.
void ZCoordinatesTool::UnsubscribeFromBundle()
{
    if (!mAssociatedBundle || !mSubscribedToBundle)
        return;
    mAssociatedBundle->InputDataSetDeleted.RemoveHandler(
        ZTwoArgDelegate(this, &ZCoordinatesTool::OnInputDataSetDeleted));
    mAssociatedBundle->BundleDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZCoordinatesTool::OnBundleDeleted));
    mSubscribedToBundle = false;
}

// Losing the data set asks for the whole tool to be removed, whereas OnBundleDeleted just lets go
// of the bundle.
void ZCoordinatesTool::OnInputDataSetDeleted(ZData::IDataBundle&, ZData::ZInputDataSetDeletedEventArgs&)
{
    OnAssociatedDataSetDeleted();
}

void ZCoordinatesTool::OnBundleDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&)
{
    // The pointer would dangle once the bundle goes; the association's id stays.
    UnsubscribeFromBundle();
    mAssociatedBundle = nullptr;
}

// Searches the plot's present renderers by the stored id instead of keeping a pointer, which could
// outlive its renderer. Null means there is no plot area or no renderer with that id.
ZTwoDimensionDataRender* ZCoordinatesTool::FindAssociatedRenderer() const
{
    if (!mGuardedPlotArea)
        return nullptr;
    ZPlotArea::InputDefinitionLists lists;
    mGuardedPlotArea->CollectRenderInputsAll(lists);
    for (const auto& list : lists) {
        for (const ZTwoDimensionDataRendererInputDefinition& input : list) {
            ZTwoDimensionDataRender* renderer = input.GetOwner();
            if (renderer && renderer->GetUniqueId() == mRendererId)
                return renderer;
        }
    }
    return nullptr;
}

// Colours the line and both borders alike. Associate passes one colour twice, so a tied tool looks
// the same with and without focus; Unassociate passes two.
void ZCoordinatesTool::SetColors(const QColor& active, const QColor& inactive)
{
    if (!mAnnotation)
        return;
    mAnnotation->SetLineColors(active, inactive);
    SetBorderColors(GetMarker(), active, inactive);
    SetBorderColors(GetLabel(), active, inactive);
}

// Guides

void ZCoordinatesTool::UpdateGuideLines()
{
    if (mAnnotation && mParent) {
        // The guides are kept in the parent's coordinates. For a marker centred at (120, 80) in a
        // parent of 600 by 400 at the origin, they run from (120, 0) to (120, 400) and from (0,
        // 80) to (600, 80).
        const QPointF centre = GetMarker()->geometry().center();
        mVerticalGuide = QLineF(centre.x(), 0, centre.x(), mParent->geometry().bottom());
        mHorizontalGuide = QLineF(0, centre.y(), mParent->rect().right(), centre.y());
    }
    update();
    updateGeometry();
}

void ZCoordinatesTool::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mShown || !mToolFocused)
        return;
    QPen pen(Qt::lightGray, 2);
    pen.setCapStyle(Qt::FlatCap);
    // Dash lengths count in pen widths, so 3 at width 2 means 6 pixels drawn and 6 left out. The
    // flat cap matters here: a square one would lengthen each dash and narrow the gaps.
    pen.setDashPattern({ 3, 3 });
    painter->save();
    painter->setPen(pen);
    // The stored guides are in the parent's coordinates but the painter works in the tool's own,
    // hence the mapping.
    painter->drawLine(QLineF(mapFromParent(mVerticalGuide.p1()), mapFromParent(mVerticalGuide.p2())));
    painter->drawLine(QLineF(mapFromParent(mHorizontalGuide.p1()), mapFromParent(mHorizontalGuide.p2())));
    painter->restore();
}

// The marker stands for the tool in the layerer; OnLayeringUpdate supplies the other items.
ZGraphVisualLayeredItem ZCoordinatesTool::GetLayeredItem()
{
    return ZGraphVisualLayeredItem(GetLayer(), GetMarker());
}

// Adds the items that go along with the marker: label and line, then the preview's arrow and line
// while there is one, and the tool itself, which paints the guides. The preview's box is left out,
// being hidden.
void ZCoordinatesTool::OnLayeringUpdate(std::vector<ZGraphVisualLayeredItem>& items)
{
    if (mAnnotation) {
        items.emplace_back(GetLayer(), GetLabel());
        items.emplace_back(GetLayer(), mAnnotation->GetLine());
    }
    if (mPreviewAnnotation) {
        items.emplace_back(GetLayer(), mPreviewAnnotation->GetAnchor());
        items.emplace_back(GetLayer(), mPreviewAnnotation->GetLine());
    }
    items.emplace_back(GetLayer(), this);
}

ZAttachableAnnotation* ZCoordinatesTool::GetAnnotation() const
{
    return mAnnotation;
}

// Null while no preview exists; the tool keeps ownership and may delete it on the next search
// answer.
ZAttachableAnnotation* ZCoordinatesTool::GetPreviewAnnotation() const
{
    return mPreviewAnnotation;
}

ZVisualControlElement* ZCoordinatesTool::GetDeleteButton() const
{
    return mDeleteButton;
}

// The axis of the renderer last tied to; it stays after Unassociate.
ZLinearAxis* ZCoordinatesTool::GetVerticalAxis() const
{
    return mVerticalAxis;
}
