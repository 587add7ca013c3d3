// VNTextAnnotation: the anchor pinned to a data point, the drag with its preview, the refresh from the
// data, stepping, and the reactions to the tracked bundle and to the experiment controller.
#include "CrossPlatform/graphtools/TextAnnotationStepDownUndoCommand.h"
#include "CrossPlatform/graphtools/TextAnnotationStepUpUndoCommand.h"
#include "CrossPlatform/graphtools/VNTextAnnotation.h"
#include "CrossPlatform/graphtools/VNTextAnnotationUndoToolMouseRelease.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSymbolChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZMouseReleaseEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QGraphicsSceneMouseEvent>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace {

// The text is set before the command is handed over; it is not touched here afterwards.
void PushAnnotationCommand(QUndoCommand* command, int textId)
{
    command->setText(ZResourceManager::GetString(textId));
    ZUndoStack::PushOrRun(command);
}

// Sets both alphas alike, so that the preview looks the same with and without focus.
void SetPreviewAlphas(ZSmartToolBase* part, int alpha)
{
    part->mFocusedAlpha = alpha;
    part->mNotFocusedAlpha = alpha;
}

// Two tokens count as the same data when these three parts agree; other differences are ignored.
// SetTrackedBundle and FindRendererOfToken both rely on this, so a change here alters when a
// bundle is replaced and which renderer is found after loading.
bool SameTrackedData(const ZDataToken& a, const ZDataToken& b)
{
    return a.GetEUID() == b.GetEUID() && a.GetDataSetID() == b.GetDataSetID()
        && a.GetUnitType() == b.GetUnitType();
}

} // namespace

// Reads x and y of one row. On false, value is untouched, so callers can test first and store
// afterwards. An unset bundle, a row outside 0 to the count less one, a failed read and an
// unusable x or y all give false.
bool VNTextAnnotation::ReadPoint(ZData::IDataBundle2D* bundle, int row, QPointF& value)
{
    if (!bundle || row < 0 || row >= bundle->GetNumberOfRows())
        return false;
    ZDataValue x;
    ZDataValue y;
    if (bundle->GetRawDataAtIndex2D(row, x, y) != 0 || !x.IsUsable() || !y.IsUsable())
        return false;
    value = QPointF(x.GetValue(), y.GetValue());
    return true;
}

// True in controller states 2 and 4, in which RefreshFromData leaves the anchor alone and shows a
// preview instead. Without a controller the state counts as 0 and the anchor may move.
// OnExperimentControlChanged tests the same two numbers, so the two places must change together.
bool VNTextAnnotation::ControllerHoldsAnchor()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    const int state = control ? control->GetState() : 0;
    return state == 2 || state == 4;
}

double VNTextAnnotation::PreviewScale(double distance) const
{
    // With a snap distance of 100, a distance of 25 gives 0.75, 100 gives 0, and 150 gives -0.5,
    // which is raised to 0. The lower bound of 1 also covers a zero written straight into the
    // public field; a result that is not finite counts as 0.
    const double snap = std::max(MinimumSnapDistance, mSnapDistance);
    const double scale = 1.0 - distance / snap;
    return std::isfinite(scale) ? std::max(0.0, std::min(1.0, scale)) : 0.0;
}

// Compares addresses and does not look into the renderer passed in, so it can be asked about a
// pointer kept from an earlier answer, such as mLastAnswerRenderer.
ZTwoDimensionDataRender* VNTextAnnotation::LiveRenderer(ZTwoDimensionDataRender* renderer) const
{
    ZPlotArea* plotArea = GetPlotArea();
    if (!renderer || !plotArea)
        return nullptr;
    ZPlotArea::InputDefinitionLists lists;
    plotArea->CollectRenderInputsAll(lists);
    for (const auto& list : lists) {
        for (const ZTwoDimensionDataRendererInputDefinition& input : list) {
            if (input.GetOwner() == renderer)
                return renderer;
        }
    }
    return nullptr;
}

// Searches the render inputs of the plot area for a bundle whose input 1 carries the same data as
// the token; the first match wins. A token without an EUID finds nothing.
ZTwoDimensionDataRender* VNTextAnnotation::FindRendererOfToken(const ZDataToken& token) const
{
    ZPlotArea* plotArea = GetPlotArea();
    if (!plotArea || token.GetEUID().isNull())
        return nullptr;
    ZPlotArea::InputDefinitionLists lists;
    plotArea->CollectRenderInputsAll(lists);
    for (const auto& list : lists) {
        for (const ZTwoDimensionDataRendererInputDefinition& input : list) {
            ZTwoDimensionDataRender* renderer = input.GetOwner();
            ZData::IDataBundle2D* bundle = renderer ? renderer->GetBundle() : nullptr;
            if (bundle && SameTrackedData(bundle->GetInputToken(1), token))
                return renderer;
        }
    }
    return nullptr;
}

// Box and anchor go to the same vertical axis, so that both are placed on the scale the run is
// drawn against. A null axis leaves both where they are.
void VNTextAnnotation::BindVerticalAxes(ZLinearAxis* axis)
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (!axis || !annotation)
        return;
    annotation->SetBoxVerticalAxis(axis, true);
    annotation->SetAnchorVerticalAxis(axis, true);
}

// The tracked bundle

void VNTextAnnotation::SetTrackedBundle(ZData::IDataBundle2D* bundle)
{
    // Null is ignored, so this cannot be used to let go of a bundle; OnBundleDeleted does that.
    if (!bundle)
        return;
    if (mTrackedBundle) {
        // When the new bundle carries the same data, the old one stays with its subscriptions, and
        // the token is not set again.
        if (SameTrackedData(mTrackedBundle->GetInputToken(1), bundle->GetInputToken(1)))
            return;
        UnsubscribeBundle();
    }
    mTrackedBundle = bundle;
    SubscribeBundle(bundle);
    SetDataToken(bundle->GetInputToken(1));
}

// The counterpart is UnsubscribeBundle; a handler added here must be removed there too, or the
// bundle would go on calling this tool after it has let go.
void VNTextAnnotation::SubscribeBundle(ZData::IDataBundle2D* bundle)
{
    bundle->BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &VNTextAnnotation::OnBundleDataChanged));
    bundle->BundleDeleted.AddHandler(ZTwoArgDelegate(this, &VNTextAnnotation::OnBundleDeleted));
    bundle->InputUnitChanged.AddHandler(ZTwoArgDelegate(this, &VNTextAnnotation::OnInputUnitChanged));
    // The data info is remembered so that the symbol handler is later removed from this same
    // object, whatever input the bundle has by then.
    mSubscribedInfo = bundle->GetInputDataInfo(1);
    if (mSubscribedInfo)
        mSubscribedInfo->SymbolChanged.AddHandler(
            ZTwoArgDelegate(this, &VNTextAnnotation::OnDataSymbolChanged));
}

void VNTextAnnotation::UnsubscribeBundle()
{
    // Needs mTrackedBundle still set: callers clear or replace the pointer after this call,
    // otherwise the handlers would stay behind.
    if (!mTrackedBundle)
        return;
    mTrackedBundle->BundleDataChanged.RemoveHandler(
        ZTwoArgDelegate(this, &VNTextAnnotation::OnBundleDataChanged));
    mTrackedBundle->BundleDeleted.RemoveHandler(ZTwoArgDelegate(this, &VNTextAnnotation::OnBundleDeleted));
    mTrackedBundle->InputUnitChanged.RemoveHandler(
        ZTwoArgDelegate(this, &VNTextAnnotation::OnInputUnitChanged));
    if (mSubscribedInfo)
        mSubscribedInfo->SymbolChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNTextAnnotation::OnDataSymbolChanged));
    mSubscribedInfo = nullptr;
}

// Gives the tracked bundle the tool's present token as input 1. The handlers come off first, since
// the new input can bring another data info; subscribing again then picks up the symbol events of
// that one.
void VNTextAnnotation::RebindTrackedBundle()
{
    if (!mTrackedBundle)
        return;
    ZData::IDataBundle2D* bundle = mTrackedBundle;
    UnsubscribeBundle();
    bundle->SetInput(1, GetDataToken());
    mTrackedBundle = bundle;
    SubscribeBundle(bundle);
}

void VNTextAnnotation::OnBundleDataChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
{
    // A run that changes while the annotation is free or hidden does not move it, and change types
    // other than 3 are ignored.
    if (mTrackedBundle && mAssociated && !mHidden && args.mChangeType == 3)
        RefreshFromData();
}

void VNTextAnnotation::OnBundleDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&)
{
    // The pointer would dangle: the tool lets go and stays where it is, free.
    qInfo().noquote() << Q_FUNC_INFO << "the tracked run is going; the annotation is free";
    // Must come before the pointer is cleared, because UnsubscribeBundle returns at once without a
    // bundle.
    UnsubscribeBundle();
    mTrackedBundle = nullptr;
    mLastAnswerRenderer = nullptr;
    RemoveNearestPointPreview();
    SetAssociatedWithData(false);
    ApplyOutlineColors(Qt::darkGray, Qt::darkGray);
    mCollectingRefresh = false;
    // Last, because the buttons follow from the association and the bundle given up above.
    UpdateStepButtons();
}

void VNTextAnnotation::OnDataSymbolChanged(ZData::IDataInfo&, ZData::ZDataSymbolChangedEventArgs& args)
{
    const QColor colour = QColor::fromRgb(args.mSymbol.GetColor());
    SetPartColors(colour, colour);
}

void VNTextAnnotation::OnInputUnitChanged(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs&)
{
    RefreshFromData();
}

void VNTextAnnotation::OnExperimentControlChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    // States 2 and 4 still hold the anchor, so a refresh noted in mCollectingRefresh waits for
    // another state. The flag is cleared first, so the refresh is done once.
    if (args.NewState == 2 || args.NewState == 4 || !mCollectingRefresh)
        return;
    mCollectingRefresh = false;
    RemoveNearestPointPreview();
    RefreshFromData();
}

// Attaching

void VNTextAnnotation::TakeAnswer(
    ZTwoDimensionDataRender* renderer, const ZData::ZFindNearestPointEventArgs& answer)
{
    SetDataToken(renderer->GetDataToken());
    mDataColor = renderer->GetRenderColor();
    BindVerticalAxes(renderer->GetDependentAxis());
    // Swaps the subscriptions when the renderer belongs to other data, so that later changes of
    // this run reach the tool.
    if (ZData::IDataBundle2D* bundle = renderer->GetBundle())
        SetTrackedBundle(bundle);
    mIndexPoint = answer.mRow;
    mXValue = answer.mX.GetValue();
    mLastAnswer = answer;
    mLastAnswerRenderer = renderer;
    mPointValue = QPointF(answer.mX.GetValue(), answer.mY.GetValue());
}

void VNTextAnnotation::AttachToFoundPoint(const ZData::ZFindNearestPointEventArgs& answer)
{
    ZPlotArea* plotArea = GetPlotArea();
    // The renderer is the plot area's current hover marker and not part of the answer. Without
    // one, or without its bundle, nothing changes.
    ZTwoDimensionDataRender* renderer = plotArea ? plotArea->GetHoverMarker() : nullptr;
    if (!renderer || !renderer->GetBundle())
        return;
    ClearFloatingButtons();
    ZData::ZFindNearestPointEventArgs found = answer;
    // An answer may name the row without usable values; these are then read from the bundle.
    if (found.mRow < 0 || !found.mX.IsUsable() || !found.mY.IsUsable()) {
        ZDataValue x;
        ZDataValue y;
        if (found.mRow >= 0 && renderer->GetBundle()->GetRawDataAtIndex2D(found.mRow, x, y) == 0) {
            found.mX = x;
            found.mY = y;
        }
    }
    TakeAnswer(renderer, found);
    // Cleared so that a later search answer is not taken for the first one after creation.
    mAttachOnCreation = false;
    SetAssociatedWithData(true);
    // A row that cannot be read sets the annotation free here and turns mDataColor dark grey, so
    // the colour call below then paints it grey and not in the run's colour.
    RefreshFromData();
    ApplyOutlineColors(mDataColor, mDataColor);
    SetShow(true);
    ShowFloatingButtons();
}

// Serves two searches: the one made for a new annotation, which may attach at once, and those made
// while the anchor is dragged, which lead to a preview. The distance is compared with the snap
// distance in both.
void VNTextAnnotation::NearestPointFound(ZRenderSetAggregator*, ZTwoDimensionDataRender* item,
    const ZData::ZFindNearestPointEventArgs& point, int distance)
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (!annotation)
        return;
    const bool found = item && point.mRow >= 0;
    if (mAttachOnCreation) {
        // Cleared before anything else, so that the creation part runs for one answer only.
        mAttachOnCreation = false;
        QPointF inRenderer;
        // Only a point near the new anchor is taken; otherwise the annotation starts free.
        if (found && distance < mSnapDistance && item->MapToPixels(point.mX, point.mY, inRenderer)) {
            ZSmartToolBox* anchor = annotation->GetAnchor();
            // MapToPixels answers in the renderer's coordinates, while the anchor is placed in
            // those of its parent.
            const QPointF pixel
                = anchor->parentItem() ? anchor->parentItem()->mapFromItem(item, inRenderer) : inRenderer;
            const QSizeF size = anchor->size();
            // Centres the anchor on the point: an anchor of 10 by 10 at pixel (50, 60) gets its
            // corner at (45, 55). If that rectangle leaves the parent, the point is not taken and
            // the annotation starts free.
            const QRectF rect(pixel - QPointF(size.width() / 2, size.height() / 2), size);
            if (IsRectInsideParent(rect)) {
                TakeAnswer(item, point);
                mFoundPointPosition = pixel;
                if (mUseColorFromData)
                    mDataColorMemory = Qt::darkGray;
                ApplyOutlineColors(mDataColor, mDataColor);
                SetAssociatedWithData(true);
                annotation->SetAnchorValue(mPointValue, true, true);
            }
        }
        // Done whether or not a point was taken, since a new annotation has to appear either way.
        SetShow(true);
        annotation->Activate();
        SetShowLineAndAnchor(mShowLineAndAnchor);
        ShowFloatingButtons();
        // An attached annotation is finished. A free one goes on, so that the branches below clear
        // its token and colours if no point is near.
        if (mAssociated)
            return;
    }
    if (!found) {
        RemoveNearestPointPreview();
        mDataColorMemory = Qt::darkGray;
        annotation->GetAnchor()->mFancySelectionBox = false;
        ApplyOutlineColors(Qt::darkGray, Qt::darkGray);
        mCollectingRefresh = false;
        SetDataToken(ZDataToken());
        return;
    }
    // The snap distance itself is already too far: with 100, a point at 99 snaps and one at 100
    // lets go. This agrees with PreviewScale, which has reached 0 there.
    if (distance >= mSnapDistance) {
        RemoveNearestPointPreview();
        SetAssociatedWithData(false);
        ApplyOutlineColors(Qt::darkGray, Qt::darkGray);
        mCollectingRefresh = false;
        SetDataToken(ZDataToken());
        return;
    }
    // OnPartMouseReleased clears mSearching, so an answer arriving after the release no longer
    // brings up a preview.
    if (!mSearching)
        return;
    QPointF inRenderer;
    if (!item->MapToPixels(point.mX, point.mY, inRenderer))
        return;
    ZSmartToolBox* anchor = annotation->GetAnchor();
    const QPointF pixel
        = anchor->parentItem() ? anchor->parentItem()->mapFromItem(item, inRenderer) : inRenderer;
    const QPointF whole(std::round(pixel.x()), std::round(pixel.y()));
    if (annotation->GetBox()->pos() == whole)
        return;
    TakeAnswer(item, point);
    mFoundPointPosition = pixel;
    // The preview runs from the pointer to the point found, and the anchor is not moved here. The
    // release turns a visible preview into an undo step.
    ShowNearestPointPreview(
        anchor->mLastPointerPoint, QSizeF(4, 4), whole, mDataColor, PreviewScale(distance));
    ApplyOutlineColors(mDataColor, mDataColor);
    SetAssociatedWithData(true);
}

// The drag

void VNTextAnnotation::OnAnchorPressed(QGraphicsSceneMouseEvent* event)
{
    ClearFloatingButtons();
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (!event || !(event->buttons() & Qt::LeftButton) || !annotation)
        return;
    // The snapshot is taken before the drag because the answers during it overwrite row, x value,
    // colour, association and axis. The old state could not be restored from the fields
    // afterwards.
    mPressAnchorValue = annotation->GetAnchorValue();
    mPressOutlineColor = mOutlineColor;
    mPressAssociated = mAssociated;
    mPressIndexPoint = mIndexPoint;
    mPressXValue = mXValue;
    mPressVerticalAxis = annotation->GetAnchorVerticalAxis();
    mPressDataColor = mDataColor;
    // While this is set, RefreshFromData does not move the anchor, so new data cannot pull it from
    // under the pointer.
    mDragging = true;
}

void VNTextAnnotation::OnAnchorDragged(unsigned int flags, QPointF delta)
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (!annotation)
        return;
    // The anchor moves first, so that the search and mAnchorValue below work with its new place.
    annotation->OnAnchorMoved(flags, delta);
    ZPlotArea* plotArea = GetPlotArea();
    ZRenderSetAggregator* aggregator = plotArea ? plotArea->GetRenderSetAggregator() : nullptr;
    // Bit 2 in the flags suppresses the search: flags of 4 search, flags of 6 do not.
    if (!(flags & 2) && aggregator) {
        ZSmartToolBox* anchor = annotation->GetAnchor();
        // The aggregator reports to its owner, so the tool has to register before it searches; the
        // answer comes back through NearestPointFound.
        aggregator->SetOwner(this);
        const QGraphicsItem* parent = anchor->parentItem();
        const QPointF pointer = anchor->mLastPointerPoint;
        // Set first: a render set may answer before the search call returns.
        mSearching = true;
        // The pointer is kept in the coordinates of the anchor's parent, so it is mapped to the
        // scene for the search.
        aggregator->BeginFindNearestAt(parent ? parent->mapToScene(pointer) : pointer, this, nullptr);
    }
    mAnchorValue = annotation->GetAnchorValue();
}

void VNTextAnnotation::OnPartMouseReleased(bool& handled, ZMouseReleaseEventArgs&)
{
    // A preview at this moment means that a point was within reach, and the release becomes one
    // undo step. Without it no command is pushed and handled is left as the caller set it.
    if (mPreview) {
        RemoveNearestPointPreview();
        PushAnnotationCommand(new VNTextAnnotationUndoToolMouseRelease(this), ReleaseTextId);
        handled = true;
    }
    mSearching = false;
    mDragging = false;
    // Called again because RefreshFromData can show a preview while mDragging is set, as it still
    // is when the command is pushed. Without a preview it does nothing.
    RemoveNearestPointPreview();
    UpdateStepButtons();
}

// The refresh

void VNTextAnnotation::RefreshFromData()
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    QPointF value;
    if (annotation && mTrackedBundle && ReadPoint(mTrackedBundle, mIndexPoint, value)) {
        mPointValue = value;
        if (!ControllerHoldsAnchor() && !mDragging) {
            annotation->MoveBy(0, QPointF());
            annotation->SetAnchorValue(value, true, true);
            mAnchorValue = value;
        } else {
            // While recording the anchor stays; the preview shows where the point went.
            ZLinearAxis* horizontal = annotation->GetHorizontalAxis();
            ZLinearAxis* vertical = annotation->GetAnchorVerticalAxis();
            if (horizontal && vertical) {
                const QPointF pixel(horizontal->ValueToPixel(value.x()), vertical->ValueToPixel(value.y()));
                const QPointF corner = annotation->GetBox()->pos();
                const double distance = std::hypot(pixel.x() - corner.x(), pixel.y() - corner.y());
                ZSmartToolBox* anchor = annotation->GetAnchor();
                ShowNearestPointPreview(
                    anchor->geometry().center(), anchor->size(), pixel, mDataColor, PreviewScale(distance));
            }
        }
    } else if (mAssociated || mTrackedBundle) {
        // The bundle stays tracked although the annotation is now free, so MoveToRow can still pin
        // it again. An annotation that is free and tracks nothing does not get here and keeps its
        // colours.
        RemoveNearestPointPreview();
        mAssociated = false;
        mDataColor = Qt::darkGray;
        ApplyOutlineColors(Qt::darkGray, Qt::darkGray);
    }
    UpdateStepButtons();
}

// The preview

void VNTextAnnotation::CreateNearestPointTool(const QSizeF& size)
{
    // One preview exists at a time and is reused for the whole drag.
    if (mPreview)
        return;
    ZPlotArea* plotArea = GetPlotArea();
    ZAttachableAnnotation* annotation = GetAnnotation();
    // The preview belongs to the data area, or to the parent of the annotation's line when there
    // is no data area. mPreview is a QPointer, so it turns null by itself if that parent deletes
    // the preview.
    QObject* parent = plotArea && plotArea->GetDataArea()
        ? static_cast<QObject*>(plotArea->GetDataArea())
        : static_cast<QObject*>(annotation ? annotation->GetLine()->parentObject() : nullptr);
    if (!parent) {
        qDebug().noquote() << "failed to allocate memory for delta NearestPoint  tool " << Q_FUNC_INFO;
        return;
    }
    mPreview = new ZAttachableAnnotation(parent, plotArea, size, QPointF(100, 100), QPointF(0, 0), nullptr);
    ZAttachableAnnotation* marker = mPreview;
    ZSmartToolBox* anchor = marker->GetAnchor();
    marker->SetBoxSize(size);
    anchor->mSize = QSizeF(18, 18);
    anchor->resize(18, 18);
    anchor->mDrawBorder = false;
    anchor->mFancySelectionBox = true;
    anchor->mShape = ZSmartToolBox::ArrowHeadShape;
    anchor->mAttachmentType = 1;
    anchor->mFixedAttachmentSpot = 9;
    marker->Activate();
    // The box merely marks where the line starts, so it is hidden; the arrow head and the line
    // remain visible.
    marker->GetBox()->SetShow(false);
    for (ZSmartToolBox* part : { marker->GetBox(), anchor }) {
        part->mMoveWithMouse = false;
        part->mAllowResizing = false;
        // The preview lies near the pointer during a drag and must not take the mouse from the
        // real anchor.
        part->setAcceptedMouseButtons(Qt::NoButton);
    }
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->RestackItems(this);
}

// Moves and styles the preview, creating it when needed. The size counts just at creation; a
// preview already there keeps its box size. A scale that is not finite is treated as 0.
void VNTextAnnotation::ShowNearestPointPreview(
    const QPointF& from, const QSizeF& size, const QPointF& to, const QColor& colour, double scale)
{
    CreateNearestPointTool(size);
    ZAttachableAnnotation* marker = mPreview;
    if (!marker)
        return;
    const double c = std::isfinite(scale) ? std::max(0.0, std::min(1.0, scale)) : 0.0;
    ZSmartToolBox* anchor = marker->GetAnchor();
    ZSmartToolLine* line = marker->GetLine();
    anchor->mFocusedFillColor = colour;
    anchor->mNotFocusedFillColor = colour;
    marker->SetLineColors(colour, colour);
    marker->GetBox()->setPos(from);
    // The nearer the point, the bolder the marker. A scale of 0 gives width 2, alpha 80 and side
    // 18; 0.5 gives 5, 100 and 27; 1 gives 8, 120 and 35.
    const int width = int(2 + 6 * c);
    line->mFocusedWidth = width;
    line->mNotFocusedWidth = width;
    const int alpha = int(80 + 40 * c);
    SetPreviewAlphas(anchor, alpha);
    SetPreviewAlphas(line, alpha);
    const double side = 18 + std::round(17 * c);
    anchor->mSize = QSizeF(side, side);
    anchor->resize(side, side);
    // Half the side is taken off so that the arrow head is centred on the point: side 27 at (100,
    // 100) puts the corner at (86.5, 86.5).
    anchor->setPos(to - QPointF(side / 2, side / 2));
    // A move by nothing, made once both ends and the size are set, so that it works with the final
    // geometry.
    marker->OnAnchorMoved(4, QPointF());
    anchor->update();
    line->update();
}

void VNTextAnnotation::RemoveNearestPointPreview()
{
    if (!mPreview)
        return;
    mPreview->Deactivate();
    // Deleting the object resets the QPointer, so the next call returns early and the next preview
    // is built anew.
    delete mPreview.data();
}

ZAttachableAnnotation* VNTextAnnotation::GetPreview() const
{
    return mPreview.data();
}

// Stepping

bool VNTextAnnotation::CanStepToPrevious() const
{
    // Row 0 has no predecessor. The bundle is not tested here; MoveToRow returns false without
    // one.
    return mAssociated && mIndexPoint >= 1;
}

bool VNTextAnnotation::CanStepToNext() const
{
    // Widened to 64 bits so that adding 1 to the largest int cannot overflow. With 10 rows, row 8
    // can still step and row 9 cannot.
    return mTrackedBundle && mAssociated && qint64(mIndexPoint) + 1 < mTrackedBundle->GetNumberOfRows();
}

// The buttons may not exist, as their pointers turn null when they are deleted, so both are
// tested.
void VNTextAnnotation::UpdateStepButtons()
{
    if (mStepLeftButton)
        mStepLeftButton->setEnabled(CanStepToPrevious());
    if (mStepRightButton)
        mStepRightButton->setEnabled(CanStepToNext());
}

bool VNTextAnnotation::MoveToRow(int row)
{
    QPointF value;
    // The row is read before any field changes, so false means that nothing has moved.
    if (!mTrackedBundle || !ReadPoint(mTrackedBundle, row, value))
        return false;
    mIndexPoint = row;
    mXValue = value.x();
    // Set directly, so that stepping also pins an annotation again that had become free but still
    // has its bundle. RefreshFromData then moves the anchor, or just the preview while the
    // controller holds the anchor.
    mAssociated = true;
    RefreshFromData();
    return true;
}

bool VNTextAnnotation::StepToPreviousPoint()
{
    if (!CanStepToPrevious())
        return false;
    // The neighbouring row is not skipped when its values cannot be read; the step then fails and
    // the annotation stays on its row.
    return MoveToRow(mIndexPoint - 1);
}

bool VNTextAnnotation::StepToNextPoint()
{
    if (!CanStepToNext())
        return false;
    return MoveToRow(mIndexPoint + 1);
}

void VNTextAnnotation::PushStep(bool down)
{
    // No step, no command: one that moved nothing would still undo the opposite step.
    if (down ? !CanStepToPrevious() : !CanStepToNext()) {
        // The click came from a button that no longer matched the data, so its state is brought up
        // to date.
        UpdateStepButtons();
        return;
    }
    if (down)
        PushAnnotationCommand(new TextAnnotationStepDownUndoCommand(this), 13468);
    else
        PushAnnotationCommand(new TextAnnotationStepUpUndoCommand(this), 13469);
    UpdateStepButtons();
}

// Left means down, to the row with the next lower index; SlotMoveRightPressed goes the other way.
// Both buttons must exist, since both are marked before the step is pushed.
void VNTextAnnotation::SlotMoveLeftPressed()
{
    if (!mStepLeftButton || !mStepRightButton)
        return;
    mStepLeftButton->mKeepVisible = true;
    mStepRightButton->mKeepVisible = true;
    PushStep(true);
}

void VNTextAnnotation::SlotMoveRightPressed()
{
    if (!mStepLeftButton || !mStepRightButton)
        return;
    mStepLeftButton->mKeepVisible = true;
    mStepRightButton->mKeepVisible = true;
    PushStep(false);
}
