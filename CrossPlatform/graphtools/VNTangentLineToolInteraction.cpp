// VNTangentLineTool: attaching while dragged, the preview marker, stepping, keys and data changes.
#include "CrossPlatform/graphtools/UndoTangentLineToolMouseRelease.h"
#include "CrossPlatform/graphtools/UndoTangentLineToolStepUpOrStepDown.h"
#include "CrossPlatform/graphtools/VNTangentLineTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSymbolChangedEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZMouseReleaseEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QtDebug>

#include <cmath>

namespace {

// The main stack owns the command from then on; without one it runs and goes at once.
void PushTangentCommand(QUndoCommand* command, int textId)
{
    // The text goes on before the push, because after PushOrRun the command may already be deleted
    // and must not be touched.
    command->setText(ZResourceManager::GetString(textId));
    ZUndoStack::PushOrRun(command);
}

void SetMarkerAlphas(ZSmartToolBase* part, int alpha)
{
    // Both states get the same value, so the part looks equally faint with and without focus.
    part->mFocusedAlpha = alpha;
    part->mNotFocusedAlpha = alpha;
}

} // namespace

// Nearest-point answers

void VNTangentLineTool::NearestPointFound(ZRenderSetAggregator*, ZTwoDimensionDataRender* item,
    const ZData::ZFindNearestPointEventArgs& point, int distance)
{
    // No renderer or a negative row means that the search found nothing. The tool lets go of its
    // data here, and the next OnAnchorMoved then takes the free branch and hides the text box.
    if (!item || point.mRow < 0) {
        DeleteNearestPointTool();
        mAssociated = false;
        SetDataToken(ZDataToken());
        return;
    }
    ZAttachableAnnotation* main = mMainAnnotation;
    // The limit itself is already too far: with mSnapDistance at 30, a distance of 29 attaches and
    // 30 does not.
    if (!main || mRemoved || distance >= mSnapDistance) {
        DeleteNearestPointTool();
        SetDataToken(ZDataToken());
        return;
    }
    QPointF inRenderer;
    // The point arrives in data values. It is mapped first to the renderer's pixels and then,
    // below, to this tool's own coordinates.
    if (!item->MapToPixels(point.mX, point.mY, inRenderer)) {
        qInfo().noquote() << "VNTangentLineTool: the nearest point maps to no pixel; ignored";
        return;
    }
    mCandidatePixel = mapFromItem(item, inRenderer);
    ZSmartToolBox* anchorBox = main->GetAnchor();
    // The candidate is cut to whole pixels before it is compared with the anchor, so (120.7, 45.2)
    // counts as (120, 45). An anchor already there needs no work. Answers that come in after the
    // release are dropped too, since OnAnchorMouseRelease clears mSearching.
    const QPointF whole(std::trunc(mCandidatePixel.x()), std::trunc(mCandidatePixel.y()));
    if (whole == anchorBox->pos() || !mSearching)
        return;
    // Kept before the flag is set, because the choice of the interval below depends on whether
    // this answer is the one that attaches the tool.
    const bool wasAssociated = mAssociated;
    mAssociated = true;
    mDataColor = item->GetRenderColor();
    // Closeness falls from 1 at distance 0 by 0.01 per unit, so a distance of 25 gives 0.75.
    // Beyond 100 it turns negative, and UpdateNearestPointTool clamps it.
    UpdateNearestPointTool(anchorBox->mLastPointerPoint, QSizeF(4, 4), mCandidatePixel, mDataColor,
        1.0 - double(distance) / 100.0);
    mLastAnswer = point;
    mLastAnswerRenderer = item;
    mTangent.mThrough = QPointF(point.mX.GetValue(), point.mY.GetValue());
    SetDataToken(item->GetDataToken());
    if (ZData::IDataBundle2D* bundle = item->GetBundle()) {
        // The interval is fitted to the number of rows just when a free tool first attaches. A
        // release, or settings read back with their run, sets mPressAssociated, and from then on
        // dragging leaves the interval alone.
        if (!wasAssociated && !mPressAssociated) {
            const int rows = bundle->GetNumberOfRows();
            mInterval = AutomaticInterval(rows, mInterval);
            qDebug().nospace() << "set interval: " << mInterval << ", data size: " << rows;
        }
        SetBundle(bundle);
        BindVerticalAxes(item);
        // The renderer is recorded as attached just when the tangent could be computed; the texts
        // are refreshed either way.
        if (ComputeTangent(bundle, point.mRow, mInterval))
            mAttachedRenderer = item;
        UpdateTexts();
    }
    BindVerticalAxes(item);
    // The move that hid the box over empty space may have been the last one before this answer.
    ZSmartToolBox* textBox = main->GetBox();
    if (!textBox->isVisible()) {
        textBox->SetShow(true);
        main->GetLine()->SetShow(true);
        main->GetLine()->UpdateGeometry();
    }
}

// The marker

void VNTangentLineTool::CreateNearestPointTool()
{
    QGraphicsWidget* area = DataAreaWidget();
    // Without a data area the marker goes under the tool's own parent widget.
    QObject* parent = area ? static_cast<QObject*>(area) : static_cast<QObject*>(parentWidget());
    mNearestPointTool = new ZAttachableAnnotation(
        parent, mPlotArea, QSizeF(4, 4), QPointF(100, 100), QPointF(0, 0), nullptr);
    ZAttachableAnnotation* marker = mNearestPointTool;
    ZSmartToolBox* anchor = marker->GetAnchor();
    anchor->mSize = QSizeF(18, 18);
    anchor->resize(18, 18);
    marker->Activate();
    // The box stays hidden, but UpdateNearestPointTool still moves it to the pointer's last
    // position.
    marker->GetBox()->SetShow(false);
    for (ZSmartToolBox* part : { marker->GetBox(), anchor }) {
        part->mAllowResizing = false;
        part->mMoveWithMouse = false;
        // With no accepted buttons, mouse presses pass through the marker to the items below, such
        // as the anchor being dragged.
        part->setAcceptedMouseButtons(Qt::NoButton);
    }
    anchor->mDrawBorder = false;
    anchor->mShape = ZSmartToolBox::ArrowHeadShape;
    anchor->mAttachmentType = 1;
    anchor->mFixedAttachmentSpot = 9;
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->RestackItems(this);
}

// Creates the marker on first use, then restyles and moves it for each accepted answer. Both
// positions are expected in the tool's coordinates. The nearer the pointer is to the data point,
// the larger and more opaque the marker gets.
void VNTangentLineTool::UpdateNearestPointTool(const QPointF& boxPosition, const QSizeF& boxSize,
    const QPointF& pixel, const QColor& colour, double closeness)
{
    if (!mNearestPointTool)
        CreateNearestPointTool();
    ZAttachableAnnotation* marker = mNearestPointTool;
    if (!marker)
        return;
    // At c = 0.75 the code below gives a line width of int(6.5) = 6, an alpha of 110 and a side of
    // 18 + 13 = 31. The ends of the range are 2, 80 and 18 for c = 0, and 8, 120 and 35 for c = 1.
    const double c = std::max(0.0, std::min(1.0, closeness));
    marker->SetAnchorBoxColors(colour, colour);
    marker->SetLineColors(colour, colour);
    ZSmartToolBox* box = marker->GetBox();
    ZSmartToolBox* anchor = marker->GetAnchor();
    ZSmartToolLine* line = marker->GetLine();
    box->mSize = boxSize;
    box->resize(boxSize);
    // The marker lives in the tool's parent, whose coordinates are the tool's moved by its position.
    const QPointF offset = pos();
    box->setPos(boxPosition + offset);
    const int width = int(6 * c + 2);
    line->mFocusedWidth = width;
    line->mNotFocusedWidth = width;
    const int alpha = int(40 * c + 80);
    SetMarkerAlphas(anchor, alpha);
    SetMarkerAlphas(line, alpha);
    const double side = 18 + qRound(17 * c);
    anchor->mSize = QSizeF(side, side);
    anchor->resize(side, side);
    // setPos takes the top left corner, so half a side is subtracted to centre the anchor on the
    // pixel. With pixel (200, 100), offset (10, 20) and side 31 the corner lands on (194.5,
    // 104.5).
    anchor->setPos(pixel + offset - QPointF(side / 2, side / 2));
    marker->OnAnchorMoved(4, QPointF());
    anchor->update();
    line->update();
}

void VNTangentLineTool::DeleteNearestPointTool()
{
    // Does nothing when there is no marker, so callers need not check first. The marker is
    // deactivated while it still exists.
    if (mNearestPointTool) {
        mNearestPointTool->Deactivate();
        delete mNearestPointTool.data();
    }
}

// Dragging

void VNTangentLineTool::OnAnchorPressPosition(QPointF&)
{
    if (mMainAnnotation)
        mPressAnchorValue = mMainAnnotation->GetAnchorValue();
}

void VNTangentLineTool::OnAnchorMousePress(QGraphicsSceneMouseEvent* event)
{
    if (!event || !(event->buttons() & Qt::LeftButton) || !mMainAnnotation)
        return;
    // Keeps the state from before the drag, because the answers to the coming moves replace the
    // bundle, the renderer and the tangent.
    mPressSlope = mSlope;
    mPressAnchorValue = mMainAnnotation->GetAnchorValue();
    mPressBundle = mBundle;
    mPressRenderer = mAttachedRenderer;
}

void VNTangentLineTool::OnAnchorMoved(unsigned int flags, QPointF offset)
{
    ZAttachableAnnotation* main = mMainAnnotation;
    if (!main)
        return;
    // The annotation handles the move first; the pointer position and anchor value read below are
    // taken after that.
    main->OnAnchorMoved(flags, offset);
    ZSmartToolBox* anchorBox = main->GetAnchor();
    ZSmartToolBox* textBox = main->GetBox();
    // A move with bit 2 set starts no search: flags of 6 skip this block, flags of 4 enter it.
    if (!(flags & 2)) {
        if (ZRenderSetAggregator* aggregator = mPlotArea ? mPlotArea->GetRenderSetAggregator() : nullptr) {
            aggregator->SetOwner(this);
            // Set first: a render set may answer before the search call returns.
            mSearching = true;
            // The answer goes to NearestPointFound, at once or later. The code below may therefore
            // still see the attachment left by an earlier answer.
            aggregator->BeginFindNearestAt(mapToScene(anchorBox->mLastPointerPoint), this, nullptr);
        }
    }
    if (mAssociated) {
        if (!textBox->isVisible()) {
            textBox->SetShow(true);
            main->GetLine()->SetShow(true);
            main->GetLine()->UpdateGeometry();
        }
    } else {
        // Over empty space the tool is laid out without data, and its box and line stay hidden
        // until a later answer or move shows them again.
        UpdateFreeGeometry();
        if (textBox->isVisible()) {
            textBox->SetShow(false);
            main->GetLine()->SetShow(false);
        }
    }
    mLastUsedPoint = main->GetAnchorValue();
    UpdateTexts();
    main->GetLine()->UpdateGeometry();
    // A QColor that was not yet given a value is invalid, so the parts keep their own colours
    // until some data has supplied one.
    if (mDataColor.isValid()) {
        textBox->mActiveBorderColor = mDataColor;
        textBox->mInactiveBorderColor = mDataColor;
        main->SetLineColors(mDataColor, mDataColor);
        main->SetAnchorBoxColors(mDataColor, mDataColor);
    }
    update();
}

void VNTangentLineTool::OnAnchorMouseRelease(bool& handled, ZMouseReleaseEventArgs&)
{
    DeleteNearestPointTool();
    // The command is created and pushed while mPreviousDataColor still holds the colour from
    // before this drag; it moves on below.
    if (mMainAnnotation)
        PushTangentCommand(new UndoTangentLineToolMouseRelease(this), 11375);
    handled = true;
    mPressAssociated = true;
    mPreviousDataColor = mDataColor;
    // From here late answers are ignored, and OnBundleDataChanged may refresh the tangent again.
    mSearching = false;
}

// Stepping

void VNTangentLineTool::PushStep(int target, int textId)
{
    // The slope is kept before the command runs, since the step will change it. The command gets
    // both the target row and the current one.
    mPressSlope = mSlope;
    PushTangentCommand(new UndoTangentLineToolStepUpOrStepDown(this, target, mTangent.mRow), textId);
}

void VNTangentLineTool::StepUp()
{
    if (mRemoved || !mMainAnnotation || !mSlopeValid || !mAssociated || !mBundle)
        return;
    // The sum is made in 64 bits so that a large interval cannot overflow. With 100 rows and an
    // interval of 5, row 94 may still step to 95, while row 95 stays because 95 + 5 reaches the
    // row count.
    if (qint64(mTangent.mRow) + mInterval >= mBundle->GetNumberOfRows())
        return;
    PushStep(mTangent.mRow + 1, 11369);
}

void VNTangentLineTool::StepDown()
{
    if (mRemoved || !mMainAnnotation || !mSlopeValid || !mAssociated || mTangent.mRow <= 0)
        return;
    PushStep(mTangent.mRow - 1, 11370);
}

// Arrows step on the press (auto-repeat steps on); a release only deletes.
void VNTangentLineTool::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        StepDown();
        break;
    case Qt::Key_Up:
    case Qt::Key_Right:
        StepUp();
        break;
    default:
        // An ignored key goes on to the parent. Delete and Backspace also end up here, as they act
        // on release.
        event->ignore();
        return;
    }
    event->accept();
}

void VNTangentLineTool::keyReleaseEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // A held key sends repeated releases marked as auto-repeat; skipping them makes one long
        // press ask for one deletion.
        if (!event->isAutoRepeat())
            emit SignalDeleteRequested();
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Up:
    // The arrows did their work on the press; their release is accepted so that it does not travel
    // on to the parent.
    case Qt::Key_Right:
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

// Data changes

void VNTangentLineTool::RefreshTangent()
{
    if (!mAssociated || !mBundle || mRemoved || mBundle->GetNumberOfRows() < mTangent.mRow)
        return;
    QPointF value;
    // If either call fails, the method returns with mPendingRefresh unchanged, so a refresh that
    // was pending is tried again at the next data change.
    if (!ReadRow(mBundle, mTangent.mRow, value) || !ComputeTangent(mBundle, mTangent.mRow, mInterval))
        return;
    SetMainPoint(value.x(), value.y());
    UpdateGeometry();
    mPendingRefresh = false;
}

void VNTangentLineTool::RefreshTangentForFormat()
{
    ZTwoDimensionDataRender* renderer = LiveRenderer(mAttachedRenderer);
    if (!renderer || !renderer->GetBundle())
        return;
    // RefreshTangent can return early without touching the texts, so they are updated here in any
    // case to show the new format.
    RefreshTangent();
    UpdateTexts();
}

void VNTangentLineTool::OnBundleDataChanged(
    ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& arguments)
{
    // During a search a change of type 3 is left alone, as the drag sets the tangent itself. A
    // pending refresh runs whatever the type.
    if ((!mSearching && arguments.mChangeType == 3) || mPendingRefresh)
        RefreshTangent();
}

void VNTangentLineTool::OnBundleUnitChanged(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs& arguments)
{
    if (mBundle) {
        SetDataToken(mBundle->GetInputToken(arguments.mInput));
        // The stored point is still in the old unit, so it is read again from the bundle before
        // the tangent is recomputed.
        QPointF value;
        if (ReadRow(mBundle, mTangent.mRow, value))
            mTangent.mThrough = value;
        ComputeTangent(mBundle, mTangent.mRow, mInterval);
    }
    // Set before RefreshTangent, which clears it on success. If that call gives up, the flag
    // survives and OnBundleDataChanged tries again.
    mPendingRefresh = true;
    if (!mRemoved) {
        if (mAssociated)
            UpdateGeometry();
        else
            UpdateFreeGeometry();
    }
    RefreshTangent();
    ResizeToDataArea();
}

void VNTangentLineTool::OnBundleFormatChanged(
    ZData::IDataBundle&, ZData::ZInputNumberFormatterChangedEventArgs&)
{
    RefreshTangentForFormat();
}

void VNTangentLineTool::OnDataSymbolChanged(ZData::IDataInfo&, ZData::ZDataSymbolChangedEventArgs& arguments)
{
    mDataColor = QColor::fromRgb(arguments.mSymbol.GetColor());
    update();
}

void VNTangentLineTool::OnAnnotationAxisChanged(int*)
{
    if (mRemoved)
        return;
    // An attached tool without a valid slope takes neither branch; its annotation line and its
    // size still follow the axis.
    if (mAssociated && mSlopeValid)
        UpdateGeometry();
    else if (!mAssociated)
        UpdateFreeGeometry();
    if (mMainAnnotation)
        mMainAnnotation->GetLine()->UpdateGeometry();
    ResizeToDataArea();
}
