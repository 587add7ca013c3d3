// VNSlopeTool: first placement, dragging with snapping, stepping, keys, floating buttons, menus and focus.
#include "CrossPlatform/graphtools/UndoSlopeToolMouseRelease.h"
#include "CrossPlatform/graphtools/UndoSlopeToolStepUpOrStepDown.h"
#include "CrossPlatform/graphtools/VNSlopeTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZMouseReleaseEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QtDebug>

#include <cmath>

namespace {

// The main stack owns the command from then on; without one it runs and goes at once.
void PushSlopeCommand(QUndoCommand* command, int textId)
{
    // The text has to be set before the push, since from then on the command may belong to the
    // stack or already be gone.
    command->setText(ZResourceManager::GetString(textId));
    ZUndoStack::PushOrRun(command);
}

// Both focus states get the same alpha, so a marker part looks the same whether or not it has
// focus.
void SetPartAlphas(ZSmartToolBase* part, int alpha)
{
    part->mFocusedAlpha = alpha;
    part->mNotFocusedAlpha = alpha;
}

} // namespace

bool VNSlopeTool::PixelOfPoint(
    ZTwoDimensionDataRender* renderer, const ZDataValue& x, const ZDataValue& y, QPointF& pixel) const
{
    QPointF inRenderer;
    // A missing renderer or a failed mapping leaves pixel untouched. A mapping that gives a
    // non-finite coordinate does write it, so callers must go by the returned flag and not by the
    // value.
    if (!renderer || !renderer->MapToPixels(x, y, inRenderer))
        return false;
    pixel = mapFromItem(renderer, inRenderer);
    return std::isfinite(pixel.x()) && std::isfinite(pixel.y());
}

// Nearest-point results

void VNSlopeTool::NearestPointFound(ZRenderSetAggregator*, ZTwoDimensionDataRender* item,
    const ZData::ZFindNearestPointEventArgs& point, int distance)
{
    ZAttachableAnnotation* annotation = mSlopeToolAnnotation;
    // A result counts only with both a renderer and a row of 0 or more. The cases are then taken
    // in order: first placement, nothing found, too far away, and last the snap during a drag.
    const bool found = item && point.mRow >= 0;
    if (found && mPendingFirstPlacement && annotation) {
        // Cleared before anything can fail, so the first placement runs once whatever its outcome.
        // Distance is not looked at here: a new tool takes its point however far away it is.
        mPendingFirstPlacement = false;
        QPointF pixel;
        const QSizeF boxSize = GetAnchorBox()->size();
        const bool mapped = PixelOfPoint(item, point.mX, point.mY, pixel);
        // The anchor box centred on the point: a 20 by 20 box around pixel (100, 50) spans 90 to
        // 110 and 40 to 60. If it does not fit inside the parent, the tool is still shown below,
        // but without being tied to the data.
        const QRectF box(pixel - QPointF(boxSize.width() / 2, boxSize.height() / 2), boxSize);
        if (mapped && IsRectInsideParent(mapRectToParent(box))) {
            mNearestPointPixel = pixel;
            mAssociatedWithData = true;
            mDataColor = item->GetRenderColor();
            // This call also sets mNearestPointRenderer, which the next statement reads.
            TakeNearestPoint(item, point);
            // Once more with the renderer of the result, now that the axes are bound.
            ZTwoDimensionDataRender* nearest = mNearestPointRenderer;
            BindVerticalAxes(nearest);
            AttachToBundle(nearest->GetBundle());
            ZDataValue x;
            ZDataValue y;
            // The row is read before the slope is computed, and the renderer, line centre and
            // index change only when both succeed, so the three keep describing the same point.
            if (ReadRow(nearest->GetBundle(), point.mRow, x, y)
                && ComputeSlope(nearest->GetBundle(), point.mRow, mInterval)) {
                mRenderer = nearest;
                SetLineCenter(x, y);
                mLastUsedIndex = point.mRow;
            }
        }
        SetShow(true);
        annotation->Activate();
        // Its slope read-out clear of the fits', statistics' and other tools' read-outs.
        annotation->PlaceBoxClearOfReadouts(true);
        // The buttons take their positions from the anchor box when they are created, so they are
        // cleared and shown again now that the box has its place.
        ClearFloatingButtons();
        ShowFloatingButtons();
        return;
    }
    if (!found) {
        if (mPendingFirstPlacement && annotation) {
            // Nothing to sit on: the new tool shows itself off data rather than staying invisible.
            mPendingFirstPlacement = false;
            SetShow(true);
            annotation->Activate();
        }
        LeaveData();
        return;
    }
    // The limit itself is already too far: with mSnapToPixelDistance at 100, a distance of 99
    // snaps and 100 leaves the data. A suspended tool leaves it at any distance.
    if (mSuspended || distance >= mSnapToPixelDistance) {
        LeaveData();
        return;
    }
    if (!annotation)
        return;
    QPointF pixel;
    if (!PixelOfPoint(item, point.mX, point.mY, pixel)) {
        qInfo().noquote() << "VNSlopeTool: the nearest point maps to no pixel; ignored";
        return;
    }
    mNearestPointPixel = pixel;
    const QPointF whole(qRound(pixel.x()), qRound(pixel.y()));
    // The release of the anchor box clears mSearching, so a point within reach that arrives after
    // the drag no longer snaps the tool.
    if (whole == GetTextBox()->pos() || !mSearching)
        return;
    const QColor colour = item->GetRenderColor();
    mAssociatedWithData = true;
    mDataColor = colour;
    ZSmartToolBox* anchorBox = GetAnchorBox();
    // The last argument is the closeness, from just above 0 at the limit to 1 on the point: a
    // distance of 25 with a limit of 100 gives 0.75.
    ShowNearestPointTool(anchorBox->mLastPointerPoint, QSizeF(4, 4), whole, colour,
        1.0 - double(distance) / mSnapToPixelDistance);
    TakeNearestPoint(item, point);
}

void VNSlopeTool::TakeNearestPoint(
    ZTwoDimensionDataRender* item, const ZData::ZFindNearestPointEventArgs& point)
{
    // Shared by first placement and dragging. Callers set mAssociatedWithData and mDataColor
    // beforehand, as this method leaves both alone.
    mNearestPoint = point;
    mNearestPointRenderer = item;
    mLineCenter = QPointF(point.mX.GetValue(), point.mY.GetValue());
    SetDataToken(item->GetDataToken());
    // Without a bundle the point, token and axes are still taken over, but slope and text stay as
    // they were. mRenderer follows only a slope that could be computed, so it can differ from
    // mNearestPointRenderer.
    if (ZData::IDataBundle2D* bundle = item->GetBundle()) {
        AttachToBundle(bundle);
        if (ComputeSlope(bundle, point.mRow, mInterval))
            mRenderer = item;
        UpdateText();
    }
    BindVerticalAxes(item);
}

void VNSlopeTool::LeaveData()
{
    // Remembered so that the line is reset only on the step from on data to off data, not again
    // for each further result that finds nothing.
    const bool wasOnData = mAssociatedWithData;
    // Must be cleared before RemoveNearestPointTool, which refreshes the move buttons from this
    // flag and so disables them.
    mAssociatedWithData = false;
    // Off data the line is the dashed mid-line of its box at once, not the last slope's.
    if (wasOnData)
        ResetLine();
    RemoveNearestPointTool();
    SetDataToken(ZDataToken());
}

// The marker

void VNSlopeTool::CreateNearestPointTool(const QSizeF& boxSize, double)
{
    QGraphicsWidget* area = ToolParentWidget();
    // The marker is a second annotation, separate from the tool's own. Without a parent area it
    // falls back to this tool's parent widget and gets no plot area.
    mNearestPointTool = area ? new ZAttachableAnnotation(
                            area, mPlotArea, QSizeF(100, 100), QPointF(100, 100), QPointF(0, 0), nullptr)
                             : new ZAttachableAnnotation(parentWidget(), nullptr, QSizeF(100, 100),
                                 QPointF(100, 100), QPointF(0, 0), nullptr);
    ZAttachableAnnotation* marker = mNearestPointTool;
    marker->SetBoxSize(boxSize);
    ZSmartToolBox* anchor = marker->GetAnchor();
    // mSize and the widget's real size are set as a pair, here and in ShowNearestPointTool; change
    // one and the other must follow.
    anchor->mSize = QSizeF(18, 18);
    anchor->resize(18, 18);
    marker->Activate();
    // The box serves only as the hidden end of the marker's line at the pointer; what shows is the
    // line and the arrow head at the data point.
    marker->GetBox()->SetShow(false);
    // The marker appears under the pointer during a drag, so its parts accept no mouse buttons and
    // cannot take presses meant for the items below.
    for (ZSmartToolBox* part : { marker->GetBox(), anchor }) {
        part->mAllowResizing = false;
        part->mMoveWithMouse = false;
        part->setAcceptedMouseButtons(Qt::NoButton);
    }
    anchor->mDrawBorder = false;
    anchor->mFancySelectionBox = true;
    anchor->mShape = ZSmartToolBox::ArrowHeadShape;
    // The marker is a new item, so the stacking order is worked out again to give it its place.
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->RestackItems(this);
}

void VNSlopeTool::ShowNearestPointTool(
    const QPointF& pointer, const QSizeF& boxSize, const QPointF& pixel, const QColor& colour, double scale)
{
    // Created on the first result of a drag and reused until removed, so boxSize matters only on
    // the call that creates it.
    if (!mNearestPointTool)
        CreateNearestPointTool(boxSize, scale);
    ZAttachableAnnotation* marker = mNearestPointTool;
    if (!marker)
        return;
    marker->SetAnchorBoxColors(colour, colour);
    marker->SetLineColors(colour, colour);
    ZSmartToolBox* box = marker->GetBox();
    ZSmartToolBox* anchor = marker->GetAnchor();
    ZSmartToolLine* line = marker->GetLine();
    // The marker lives in the tool's parent, whose coordinates are the tool's moved by its position.
    const QPointF offset = pos();
    // With the tool at (10, 5), a pointer at (100, 50) in tool coordinates becomes (110, 55) in
    // the parent's.
    box->setPos(pointer + offset);
    marker->MoveBy(0, QPointF());
    // The marker grows stronger as the point gets closer. For scale 0.75 the width is int(6.5) =
    // 6, the alpha 110 and the arrow side 18 + 13 = 31; at scale 1 they reach 8, 120 and 35.
    const int width = int(2 + 6 * scale);
    line->mFocusedWidth = width;
    line->mNotFocusedWidth = width;
    const int alpha = int(80 + 40 * scale);
    SetPartAlphas(anchor, alpha);
    SetPartAlphas(line, alpha);
    const double side = 18 + qRound(17 * scale);
    anchor->mSize = QSizeF(side, side);
    anchor->resize(side, side);
    // setPos places the top left corner, so half the side is taken off to centre the arrow head on
    // the point.
    anchor->setPos(pixel + offset - QPointF(side / 2, side / 2));
    marker->OnAnchorMoved(4, QPointF());
    anchor->update();
    line->update();
}

void VNSlopeTool::RemoveNearestPointTool()
{
    // May be called with no marker present; then it only refreshes buttons and text. Deleting the
    // object clears the QPointer, so the next result within reach builds a new marker.
    if (mNearestPointTool) {
        mNearestPointTool->Deactivate();
        delete mNearestPointTool.data();
    }
    UpdateMoveButtons();
    UpdateText();
}

// Dragging

void VNSlopeTool::OnPressedAt(QPointF&)
{
    if (mSlopeToolAnnotation)
        mAnchorValueAtPress = mSlopeToolAnnotation->GetAnchorValue();
}

void VNSlopeTool::OnAnchorBoxPressed(QGraphicsSceneMouseEvent* event)
{
    // Only a press with the left button down starts a drag; other presses leave the state of the
    // last one in place.
    if (!event || !(event->buttons() & Qt::LeftButton) || !mSlopeToolAnnotation)
        return;
    ClearFloatingButtons();
    // Snapshot of the state before the drag. The release hands the anchor value, row and colour
    // kept here to the undo command as the old state.
    mPreviousSlope = mSlope;
    mAnchorValueAtPress = mSlopeToolAnnotation->GetAnchorValue();
    mBundleAtPress = mBundle;
    mRendererAtPress = mRenderer;
    mIndexAtPress = mLastUsedIndex;
    mColorAtPress = mDataColor;
    mAssociatedAtPress = mAssociatedWithData;
}

void VNSlopeTool::OnAnchorBoxMoved(unsigned int flags, QPointF offset)
{
    ZAttachableAnnotation* annotation = mSlopeToolAnnotation;
    if (!annotation)
        return;
    annotation->OnAnchorMoved(flags, offset);
    ZRenderSetAggregator* aggregator = mPlotArea ? mPlotArea->GetRenderSetAggregator() : nullptr;
    // A move flagged as undo or redo starts no nearest-point search, so it cannot snap to another
    // point while a command puts the box in place.
    if (flags & ZSmartToolBox::UndoRedoDrag) {
        if (!mAssociatedWithData)
            ResetLine();
    } else if (aggregator) {
        ZSmartToolBox* anchorBox = GetAnchorBox();
        // The aggregator belongs to the plot area, so the tool makes itself the owner before each
        // search; answers come back through NearestPointFound.
        aggregator->SetOwner(this);
        const QGraphicsItem* parent = anchorBox->parentItem();
        const QPointF pointer = anchorBox->mLastPointerPoint;
        // Set first: a render set may answer before the search call returns.
        mSearching = true;
        // The search is given a scene position, while the pointer is in the coordinates of the
        // box's parent. A box without a parent already has scene coordinates.
        aggregator->BeginFindNearestAt(parent ? parent->mapToScene(pointer) : pointer, this, nullptr);
        // Read after the search call, because an immediate answer may have changed the
        // association.
        if (!mAssociatedWithData)
            ResetLine();
    }
    mLastUsedPoint = annotation->GetAnchorValue();
    UpdateText();
    annotation->MoveBy(0, QPointF());
    update();
}

void VNSlopeTool::OnAnchorBoxReleased(bool& handled, ZMouseReleaseEventArgs&)
{
    ZAttachableAnnotation* annotation = mSlopeToolAnnotation;
    RemoveNearestPointTool();
    if (annotation) {
        // Old and new state go into one command, which makes the whole drag one undo step however
        // many moves it had.
        PushSlopeCommand(
            new UndoSlopeToolMouseRelease(this, annotation->GetAnchorValue(), mAnchorValueAtPress,
                mLastUsedIndex, mIndexAtPress, mNearestPointRenderer, mDataColor, mColorAtPress),
            11375);
    }
    handled = true;
    // The colour now shown becomes the old colour for whatever command comes next.
    mColorAtPress = mDataColor;
    ShowFloatingButtons();
    mSearching = false;
    // Until mSearching was cleared, an answer could still have brought the marker back, so it is
    // removed a second time.
    RemoveNearestPointTool();
    // The command ran while the drag still held the box where the pointer let go: the box now frames
    // the line on the point it snapped to.
    if (mAssociatedWithData)
        UpdateSlopeLine();
}

// Stepping

void VNSlopeTool::LockMoveButtonsOnClick()
{
    // The sender is a move button only when the step came from a click. A step by key has no such
    // sender and locks nothing.
    QObject* clicked = sender();
    if (!clicked || (clicked != mMoveLeftButton.data() && clicked != mMoveRightButton.data()))
        return;
    for (ZToolFloatingButtonItem* button : { mMoveLeftButton.data(), mMoveRightButton.data() }) {
        if (button)
            button->mKeepVisible = true;
    }
}

void VNSlopeTool::SlotMoveLeftPressed()
{
    LockMoveButtonsOnClick();
    // With mInterval 1, row 1 can still step to row 0, where stepping ends; with mInterval 3 the
    // last step goes from row 3 to row 2. The new row is passed to the command before the old one.
    if (!mSuspended && mSlopeToolAnnotation && mSlopeValid && mAssociatedWithData
        && mLastUsedIndex >= mInterval) {
        mPreviousSlope = mSlope;
        PushSlopeCommand(
            new UndoSlopeToolStepUpOrStepDown(this, mLastUsedIndex - 1, mLastUsedIndex, mDataColor), 11370);
        mColorAtPress = mDataColor;
    }
    UpdateMoveButtons();
}

void VNSlopeTool::SlotMoveRightPressed()
{
    LockMoveButtonsOnClick();
    // With 10 rows and mInterval 3, row 6 can step to 7 (6 + 3 < 10), but row 7 cannot step on.
    // The sum is taken in 64 bits so that a large index cannot overflow.
    if (!mSuspended && mSlopeToolAnnotation && mSlopeValid && mAssociatedWithData && mBundle
        && qint64(mLastUsedIndex) + mInterval < mBundle->GetNumberOfRows()) {
        mPreviousSlope = mSlope;
        PushSlopeCommand(
            new UndoSlopeToolStepUpOrStepDown(this, mLastUsedIndex + 1, mLastUsedIndex, mDataColor), 11369);
        mColorAtPress = mDataColor;
    }
    UpdateMoveButtons();
}

void VNSlopeTool::UpdateMoveButtons()
{
    // The row limits below repeat those in the two step slots and must change together with them.
    // Either button may be absent, as they exist only while the floating buttons are shown.
    const bool onData = !mSuspended && mAssociatedWithData;
    if (mMoveLeftButton)
        mMoveLeftButton->setEnabled(onData && mLastUsedIndex >= mInterval);
    if (mMoveRightButton)
        mMoveRightButton->setEnabled(onData && mBundle && mLastUsedIndex >= 0
            && qint64(mLastUsedIndex) + mInterval < mBundle->GetNumberOfRows());
}

// Keys: a keystroke steps once, on its release, which is what reaches the tool from its focused box
// and from the owner.

void VNSlopeTool::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Right:
        // Accepted although nothing happens yet: an ignored key press would travel on to the
        // parent item and could end up scrolling the view.
        event->accept();
        return;
    default:
        event->ignore();
    }
}

void VNSlopeTool::keyReleaseEvent(QKeyEvent* event)
{
    // A held key sends repeated release events too; dropping them keeps it to one step, or one
    // delete request, per keystroke.
    if (event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        emit SignalDeleteRequested();
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        SlotMoveLeftPressed();
        break;
    case Qt::Key_Up:
    case Qt::Key_Right:
        SlotMoveRightPressed();
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

// Floating buttons

void VNSlopeTool::ShowFloatingButtons()
{
    // This runs again after each drag, and the unique connection keeps the slot from being called
    // several times per focus change.
    if (QGraphicsScene* scene = this->scene())
        connect(scene, &QGraphicsScene::focusItemChanged, this, &VNSlopeTool::OnFocusItemChanged,
            Qt::UniqueConnection);
    GetFloatingButtons()->ShowButtons();
}

void VNSlopeTool::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    ZSmartToolBox* anchorBox = GetAnchorBox();
    if (!container || !anchorBox || !mPlotArea || mSuspended)
        return;
    constexpr int gap = ZToolFloatingButtonItem::Inset;
    constexpr int size = ZToolFloatingButtonItem::ButtonSize;
    // The buttons are placed in the plot area, so the box is mapped into its coordinates first.
    const QRectF box = anchorBox->mapRectToItem(mPlotArea, anchorBox->rect());
    const double width = anchorBox->size().width();
    const auto add = [&](const char* image, const QPointF& position, int tipId) {
        ZToolFloatingButtonItem* button = container->AddButton(
            ZResourceManager::GetImagePath(QString::fromLatin1(image)), mPlotArea, position, true);
        button->setZValue(100);
        button->setToolTip(ZResourceManager::GetString(tipId));
        return button;
    };
    ZToolFloatingButtonItem* remove = add("deleteTool.svg", box.topRight() + QPointF(5, -gap), 11383);
    connect(remove, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &ZGraphTool::SlotDeleteToolPressed);
    // The two move buttons sit 44 above the box on either side of its centre, each one gap away
    // from it, so two gaps separate them.
    mMoveLeftButton
        = add("alignToLeft.svg", QPointF(box.left() + width / 2 - size - gap, box.top() - 44), 13468);
    connect(mMoveLeftButton.data(), &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &VNSlopeTool::SlotMoveLeftPressed);
    mMoveRightButton = add("alignToRight.svg", QPointF(box.left() + width / 2 + gap, box.top() - 44), 13469);
    connect(mMoveRightButton.data(), &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &VNSlopeTool::SlotMoveRightPressed);
    for (ZToolFloatingButtonItem* button : { mMoveLeftButton.data(), mMoveRightButton.data() })
        connect(button, &ZToolFloatingButtonItem::AboutToBeDeleted, this,
            &VNSlopeTool::SlotFloatingButtonAboutToBeDeleted);
    // New buttons need their enabled state at once, for example when the tool already stands on
    // the first row.
    UpdateMoveButtons();
}

void VNSlopeTool::SlotFloatingButtonAboutToBeDeleted()
{
    QObject* button = sender();
    if (!button)
        return;
    // The pointer is dropped at the announcement, before the button is destroyed, so
    // UpdateMoveButtons cannot reach one that is on its way out.
    if (button == mMoveLeftButton.data()) {
        disconnect(button, nullptr, this, SLOT(SlotFloatingButtonAboutToBeDeleted()));
        mMoveLeftButton = nullptr;
    } else if (button == mMoveRightButton.data()) {
        disconnect(button, nullptr, this, SLOT(SlotFloatingButtonAboutToBeDeleted()));
        mMoveRightButton = nullptr;
    }
}

// Focus, the property panel and the menu

void VNSlopeTool::OnFocusItemChanged(QGraphicsItem* newItem, QGraphicsItem*, Qt::FocusReason)
{
    // Focus moving to a floating button must not clear the buttons, or the one being clicked would
    // go away under the click.
    if (dynamic_cast<ZToolFloatingButtonItem*>(newItem))
        return;
    // newItem is tested first, so that focus going to nothing does not match a box that is absent;
    // in that case the buttons are cleared.
    if (newItem && (newItem == GetTextBox() || newItem == GetAnchorBox()))
        return;
    ClearFloatingButtons();
}

void VNSlopeTool::OnBoxFocusChanged(QGraphicsWidget*)
{
    // Asks the whole annotation rather than the box that reported, so focus passing between its
    // parts still counts as focused.
    const bool focused = mSlopeToolAnnotation && mSlopeToolAnnotation->HasFocus();
    if (focused) {
        if (ZGraphVisualLayerer* layerer = GetLayerer())
            layerer->RestackItems(this);
    }
    ReportFocus(focused);
    update();
}

void VNSlopeTool::SlotPropertiesTriggered()
{
    IWorkspace* workspace = GetCurrentWorkspace();
    ZSmartToolBox* anchorBox = GetAnchorBox();
    if (!workspace || !anchorBox)
        return;
    // The anchor box's geometry is in its parent's coordinates and is mapped into this tool's, the
    // item the dialog is opened for.
    workspace->ShowItemPropertyDialog(this, { qMakePair(static_cast<QObject*>(this), 1) },
        mapRectFromItem(anchorBox->parentItem(), anchorBox->geometry()), QUuid());
}

void VNSlopeTool::OnBoxContextMenu(QGraphicsSceneContextMenuEvent* event, ZSmartToolBox*)
{
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace) {
        // With no workspace there is no menu to show, so the event is ignored and can go on to
        // another item.
        if (event)
            event->ignore();
        return;
    }
    workspace->ShowPropertyContextMenu({ this });
    if (event)
        event->accept();
}

void VNSlopeTool::SlotDeleteSlopeTool()
{
    RequestRemoval();
}
