/*
 * Runs automatic tracking from a selection drawn over the video. Showing the tool subscribes it to
 * the overlay's frame changes and prepares the tracker, and drags keep the tracker's object
 * rectangle in step with the selection. During a run, a loop alternates between the step timer,
 * which requests the next frame, and the frame-change handler, which has the tracker process it
 * and stores the point found. mTracking marks a run, mAwaitingFrame a requested frame not yet
 * handled, and mUpdating keeps moves made by the code from being taken for drags.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryRunControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IAutotrackingControl.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlayApplicationServicesProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCirclePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZRectPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/TrackingAlgorithm.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZTrackingFrameReader.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "video/services/IVideoOverlayOwner.h"
#include "video/services/OverlayFrame.h"

#include <QCursor>
#include <QDomElement>
#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>
#include <QLoggingCategory>
#include <QPen>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
Q_LOGGING_CATEGORY(toolLog, "velmarin.tracking.autotool")

const QString SelectionShapeAttribute = QStringLiteral("SelectionShape");
// Save and Load index this array with the shape value itself, so its order must follow the shape
// constants. The texts are what a saved element holds; a changed text would no longer match
// elements saved earlier.
const QString ShapeNames[]
    = { QStringLiteral("Rectangle"), QStringLiteral("Ellipse"), QStringLiteral("Polygon") };

// These kinds reach listeners of the Tracking event as plain numbers, so a changed value must be
// changed for the listeners too. Started and tracked are raised during a run; end reached and
// failed are the reasons handed to Stop.
constexpr int StartedKind = 0;
constexpr int TrackedKind = 1;
constexpr int EndReachedKind = 2;
constexpr int FailedKind = 4;
// Fills both x and y of an event that carries no point, such as the start or the end of a run.
constexpr double NoPosition = -1.0;

// The count store: quantity 17 of the analysis texts, generic type 69, no unit.
constexpr int CountQuantity = 17;
constexpr int CountGenericType = 69;
constexpr int CountUnit = 0;

// Handle indices: the first two define the selection, the others follow them.
enum Handle { BottomLeft, TopRight, BottomRight, TopLeft, BottomMiddle, TopMiddle, LeftMiddle, RightMiddle };

// Null when there is no run control; callers then treat the replay as not playing and as having no
// active range.
const ZData::IDataReplayControl* ReplayControl()
{
    ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
    return runControl ? runControl->GetDataReplayControl() : nullptr;
}
} // namespace

// Builds the two selection outlines and the eight handles as children of the tool, then wires the
// timers. Both outlines exist all the time and UpdateAppearance shows the one that fits the shape,
// so a change of shape creates nothing.
ZAutoTrackingTool::ZAutoTrackingTool(QGraphicsObject* overlay)
    : ZToolObject(overlay)
    , mTracker(std::make_unique<TrackingAlgorithm>())
{
    mObjectType = OverlayObjectType::AutotrackingTool;
    mEllipse = new ZCirclePrimitive(this);
    mRectangle = new ZRectPrimitive(this);
    for (QGraphicsItem* item :
        { static_cast<QGraphicsItem*>(mEllipse), static_cast<QGraphicsItem*>(mRectangle) }) {
        item->setFlag(QGraphicsItem::ItemIsMovable);
        item->setCursor(Qt::OpenHandCursor);
    }
    mEllipse->PositionChanging.AddHandler(ZTwoArgDelegate(this, &ZAutoTrackingTool::OnItemMoving));
    mRectangle->PositionChanging.AddHandler(ZTwoArgDelegate(this, &ZAutoTrackingTool::OnItemMoving));
    // A drag of the whole selection is one change of the tool's points, as a handle's drag is.
    mEllipse->MousePressed.AddHandler(ZTwoArgDelegate(this, &ZAutoTrackingTool::OnSelectionPressed));
    mEllipse->MouseReleased.AddHandler(ZTwoArgDelegate(this, &ZAutoTrackingTool::OnSelectionReleased));
    for (int i = 0; i < 8; ++i) {
        // Handles are appended in the order of the Handle enum, whose values are used as indices
        // into mHandles; all eight must exist before any geometry is set.
        auto* handle = new ZDragHandle(this, GetAppearance());
        handle->setCursor(Qt::PointingHandCursor);
        mHandles.append(handle);
    }
    ConnectHandles();
    // The step timer adds no delay. It lets OnFrameChanged ask for another step without calling it
    // directly, which would nest one step inside another whenever a requested frame is shown at
    // once.
    mStepTimer.SetInterval(0);
    mStepTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &ZAutoTrackingTool::OnStepTimer));
    mPrepareTimer.SetInterval(PrepareDelayMs);
    mPrepareTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &ZAutoTrackingTool::OnPrepareTimer));
    mFrameWaitTimer.SetInterval(FrameWaitMs);
    mFrameWaitTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &ZAutoTrackingTool::OnFrameWaitTimer));
    // The dialog floats over the movie's frame and belongs to that item.
    if (IVideoOverlayApplicationServicesProvider* services = GetVideoAnalysisServices()) {
        auto* videoOverlay = dynamic_cast<ZVideoOverlay*>(GetVideoOverlay());
        QGraphicsItem* frame = videoOverlay ? videoOverlay->GetFrameRectangle() : nullptr;
        SetDialog(services->CreateAutoTrackingDialog(frame ? frame : overlay, this));
    }
}

ZAutoTrackingTool::~ZAutoTrackingTool()
{
    mStepTimer.Stop();
    mPrepareTimer.Stop();
    mFrameWaitTimer.Stop();
    mStepTimer.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &ZAutoTrackingTool::OnStepTimer));
    mPrepareTimer.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &ZAutoTrackingTool::OnPrepareTimer));
    mFrameWaitTimer.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &ZAutoTrackingTool::OnFrameWaitTimer));
    // The dialog belongs to the movie display; only forget it.
    mDialog = nullptr;
}

// Also remembers the dialog as a graphics object where it is one, because its lifetime is not the
// tool's; GetDialog relies on that to notice that the dialog has gone.
void ZAutoTrackingTool::SetDialog(IAutotrackingControl* dialog)
{
    mDialog = dialog;
    QGraphicsItem* item = dialog ? dialog->GetGraphicsItem() : nullptr;
    QGraphicsObject* object = item ? item->toGraphicsObject() : nullptr;
    mDialogObject = object;
    mDialogGuarded = object != nullptr;
    // The dialog shows only while the user has automatic tracking open.
    if (item)
        item->setVisible(mFollowingFrames);
}

IAutotrackingControl* ZAutoTrackingTool::GetDialog() const
{
    // A dialog known as a graphics object counts as gone once mDialogObject reads null. For one
    // that is not a graphics object there is no such sign, so the plain pointer is returned.
    return mDialogGuarded && !mDialogObject ? nullptr : mDialog;
}

void ZAutoTrackingTool::CreateDataStorage()
{
    auto* overlay = dynamic_cast<ZVideoOverlay*>(GetVideoOverlay());
    // The storage is created once; later calls, and calls made without a ZVideoOverlay, change
    // nothing.
    if (mDataStorage || !overlay)
        return;
    mDataStorage = overlay->GetDepository()->AddStorage(ZDepositoryDataStorage::UserEnteredRun, CountUnit,
        CountGenericType, overlay->GetAnalysisText(CountQuantity, 0),
        overlay->GetAnalysisText(CountQuantity, 1), overlay->GetAnalysisText(CountQuantity, 2),
        QStringLiteral("Distribution"), nullptr, nullptr, false);
}

QSizeF ZAutoTrackingTool::FrameSize()
{
    IVideoOverlay* overlay = GetVideoOverlay();
    return overlay ? QSizeF(overlay->GetVideoInfo().mFrameSize) : QSizeF();
}

void ZAutoTrackingTool::SetInitialPosition()
{
    const QSizeF frame = FrameSize();
    const double larger = std::max(frame.width(), frame.height());
    // The side is a twentieth of the frame's larger dimension, but at least 16: a 1920 x 1080
    // frame gives 96, and at 320 or below it stays 16, which is also what 320 / 20 gives.
    const double side = larger > 320 ? larger / 20 : 16;
    mUpdating = true;
    SetSelection(QPointF(frame.width() / 2, frame.height() / 2), QSizeF(side, side));
    UpdateAppearance();
    UpdateGeometry();
    mUpdating = false;
    // The base class is called directly, so the dialog, the frame subscription and the tracker,
    // which this class's own SetVisible handles, are left alone.
    ZToolObject::SetVisible(false);
}

void ZAutoTrackingTool::UpdateAppearance()
{
    QPen pen(GetEffectiveColor());
    pen.setCosmetic(true);
    if (mEllipse) {
        mEllipse->setPen(pen);
        mEllipse->setVisible(mShape == Ellipse);
    }
    if (mRectangle) {
        mRectangle->setPen(pen);
        mRectangle->setVisible(mShape == Rectangle);
    }
}

void ZAutoTrackingTool::SetColor(QColor color)
{
    ZToolObject::SetColor(color);
    UpdateAppearance();
}

// Derives everything else from the BottomLeft and TopRight handles: the other six handles and both
// outlines. Code that moves the selection sets those two first and then calls this.
void ZAutoTrackingTool::UpdateGeometry()
{
    // The previous value is put back at the end rather than false, because callers such as
    // OnHandleMoving are still updating when this returns.
    const bool wasUpdating = mUpdating;
    mUpdating = true;
    const QPointF p0 = mHandles[BottomLeft]->pos();
    const QPointF p1 = mHandles[TopRight]->pos();
    mHandles[TopLeft]->setPos(p0.x(), p1.y());
    mHandles[BottomRight]->setPos(p1.x(), p0.y());
    mHandles[BottomMiddle]->setPos((p1.x() + p0.x()) / 2, p0.y());
    mHandles[TopMiddle]->setPos((p1.x() + p0.x()) / 2, p1.y());
    mHandles[LeftMiddle]->setPos(p0.x(), (p1.y() + p0.y()) / 2);
    mHandles[RightMiddle]->setPos(p1.x(), (p0.y() + p1.y()) / 2);
    // While an outline itself is dragged, its position is decided by OnItemMoving and handed back
    // through the reference, so the outlines are not placed here.
    if (!mDraggingSelection) {
        // Normalized because the defining handles may have been set in either order; an outline
        // needs a top-left corner and a size that is not negative. The outlines' rectangles start
        // at 0, 0, so pos() alone carries the location.
        const QRectF selection = QRectF(mHandles[TopLeft]->pos(), mHandles[BottomRight]->pos()).normalized();
        for (auto* item : { static_cast<QAbstractGraphicsShapeItem*>(mEllipse),
                 static_cast<QAbstractGraphicsShapeItem*>(mRectangle) })
            item->setPos(selection.topLeft());
        mEllipse->setRect(0, 0, selection.width(), selection.height());
        mRectangle->setRect(0, 0, selection.width(), selection.height());
    }
    mUpdating = wasUpdating;
}

// Places the selection around a centre. An empty size means keep the present one, which Stop uses
// to move the selection to the last tracked position without resizing it.
void ZAutoTrackingTool::SetSelection(const QPointF& centre, const QSizeF& size)
{
    QSizeF extent = size;
    if (extent.isEmpty()) {
        const QPointF p0 = mHandles[BottomLeft]->pos();
        const QPointF p1 = mHandles[TopRight]->pos();
        extent = QSizeF(std::fabs(p1.x() - p0.x()), std::fabs(p1.y() - p0.y()));
    }
    const bool wasUpdating = mUpdating;
    mUpdating = true;
    // Y grows downwards, so the bottom handle gets the larger y. Centre (100, 80) with size 16 x
    // 16 puts BottomLeft at (92, 88) and TopRight at (108, 72).
    mHandles[BottomLeft]->setPos(centre.x() - extent.width() / 2, centre.y() + extent.height() / 2);
    mHandles[TopRight]->setPos(centre.x() + extent.width() / 2, centre.y() - extent.height() / 2);
    mUpdating = wasUpdating;
    UpdateGeometry();
}

QRect ZAutoTrackingTool::GetSelectionRect()
{
    return QRectF(mHandles[TopLeft]->pos(), mHandles[BottomRight]->pos()).normalized().toRect();
}

void ZAutoTrackingTool::SetSelectionShape(int shape)
{
    mShape = shape;
    // A polygon is only recorded here: neither outline is refreshed for it.
    if (shape == Polygon)
        return;
    UpdateAppearance();
    UpdateGeometry();
}

// Turns the drag of one handle into new selection edges. The position is an in-out argument: it
// comes in as where the handle is being taken and goes out as where the limits allow it to be.
void ZAutoTrackingTool::OnHandleMoving(QGraphicsItem* item, QPointF& position)
{
    if (mUpdating)
        return;
    // The cast result serves only as a key for the lookup; an item that is not one of the handles
    // gives -1 and is ignored.
    const int index = mHandles.indexOf(static_cast<ZDragHandle*>(item));
    if (index < 0)
        return;
    mUpdating = true;
    const QSizeF minimum = mTracker->GetMinimumObjectSize();
    const QPointF p0 = mHandles[BottomLeft]->pos();
    const QPointF p1 = mHandles[TopRight]->pos();
    double left = std::min(p0.x(), p1.x());
    double right = std::max(p0.x(), p1.x());
    double top = std::min(p0.y(), p1.y());
    double bottom = std::max(p0.y(), p1.y());
    // A corner handle moves two edges and a middle handle one, so each handle appears in one or
    // two of these four tests.
    const bool movesLeft = index == BottomLeft || index == TopLeft || index == LeftMiddle;
    const bool movesRight = index == TopRight || index == BottomRight || index == RightMiddle;
    const bool movesTop = index == TopRight || index == TopLeft || index == TopMiddle;
    const bool movesBottom = index == BottomLeft || index == BottomRight || index == BottomMiddle;
    // A move stops at the smallest size, measured from the opposite edge.
    if (movesLeft)
        left = std::min(position.x(), right - minimum.width());
    if (movesRight)
        right = std::max(position.x(), left + minimum.width());
    if (movesTop)
        top = std::min(position.y(), bottom - minimum.height());
    if (movesBottom)
        bottom = std::max(position.y(), top + minimum.height());
    // Edges are written back as left, right, top and bottom, so the two defining handles are in
    // their proper corners again even if they were swapped before.
    mHandles[BottomLeft]->setPos(left, bottom);
    mHandles[TopRight]->setPos(right, top);
    // Listed in the order of the Handle enum, as the index picks the dragged handle's own place.
    // With edges 100 and 140 and a minimum width of 10, say, dragging LeftMiddle to x = 135 gives
    // a left edge of min(135, 130) = 130, and the handle is held there.
    const QPointF placed[] = { { left, bottom }, { right, top }, { right, bottom }, { left, top },
        { (left + right) / 2, bottom }, { (left + right) / 2, top }, { left, (top + bottom) / 2 },
        { right, (top + bottom) / 2 } };
    position = placed[index];
    UpdateGeometry();
    mUpdating = false;
    IVideoOverlay* overlay = GetVideoOverlay();
    auto* videoOverlay = dynamic_cast<ZVideoOverlay*>(overlay);
    // The tracker is told of the new rectangle only while the tool is visible and the overlay is
    // not loading; showing the tool prepares the tracker with the whole selection anyway.
    if (IsVisible() && !(videoOverlay && videoOverlay->IsLoading()))
        mTracker->SetObjectRect(GetSelectionRect());
}

// Moves the selection as a whole, keeping its size and holding it inside the frame. As with a
// handle, the corrected position goes back through the reference.
void ZAutoTrackingTool::OnItemMoving(QGraphicsItem*, QPointF& position)
{
    if (mUpdating)
        return;
    mUpdating = true;
    mDraggingSelection = true;
    const QRectF selection = QRectF(mHandles[TopLeft]->pos(), mHandles[BottomRight]->pos()).normalized();
    const double w = selection.width();
    const double h = selection.height();
    const QSizeF frame = FrameSize();
    double x = std::max(0.0, position.x());
    double y = std::max(0.0, position.y());
    // The far edges are limited after the near ones. In a frame 640 wide, a selection 40 wide
    // dragged to x = 620 would end at 660, so x becomes 600. Without an overlay the frame size is
    // invalid and only the lower limit of 0 applies.
    if (frame.isValid() && x + w >= frame.width())
        x = frame.width() - w;
    if (frame.isValid() && y + h >= frame.height())
        y = frame.height() - h;
    // The handles must be moved before UpdateGeometry, which reads the two defining ones and lets
    // the other six follow.
    mHandles[BottomLeft]->setPos(x, y + h);
    mHandles[TopRight]->setPos(x + w, y);
    // The item is drawn where the selection is held, not where the pointer took it.
    position = QPointF(x, y);
    UpdateGeometry();
    mDraggingSelection = false;
    mUpdating = false;
    auto* videoOverlay = dynamic_cast<ZVideoOverlay*>(GetVideoOverlay());
    if (IsVisible() && !(videoOverlay && videoOverlay->IsLoading()))
        mTracker->SetObjectRect(GetSelectionRect());
}

void ZAutoTrackingTool::OnSelectionPressed(QGraphicsItem*, QGraphicsSceneMouseEvent&)
{
    BeginPointsChange();
}

void ZAutoTrackingTool::OnSelectionReleased(QGraphicsItem*, QGraphicsSceneMouseEvent&)
{
    EndPointsChange();
}

void ZAutoTrackingTool::SetVisible(bool visible)
{
    ZToolObject::SetVisible(visible);
    // A hidden tool has nothing to do with the frames shown.
    IVideoOverlay* overlay = GetVideoOverlay();
    // mFollowingFrames records whether the handler is attached, so showing or hiding the tool
    // twice in a row neither adds it twice nor removes it twice.
    if (overlay && visible != mFollowingFrames) {
        mFollowingFrames = visible;
        if (visible)
            overlay->CurrentFrameChanged.AddHandler(
                ZOneArgDelegate(this, &ZAutoTrackingTool::OnFrameChanged));
        else
            overlay->CurrentFrameChanged.RemoveHandler(
                ZOneArgDelegate(this, &ZAutoTrackingTool::OnFrameChanged));
    }
    if (IAutotrackingControl* dialog = GetDialog(); dialog && dialog->GetGraphicsItem())
        dialog->GetGraphicsItem()->setVisible(visible);
    if (visible) {
        PrepareTracker();
    } else {
        mTracker->Release();
        // The decoder's frames and file are not kept while nothing tracks.
        mFrameReader.reset();
    }
}

// Gives the tracker the selection, the frame on show and the movie's time limits, with the tool
// itself as the provider of other frames. A failed preparation is logged and the dialog's image is
// still refreshed.
void ZAutoTrackingTool::PrepareTracker()
{
    IVideoOverlay* overlay = GetVideoOverlay();
    if (!overlay)
        return;
    // This preparation covers any that was still due, so the pending one is dropped.
    mPrepareTimer.Stop();
    const OrvikVideo::VideoInfo info = overlay->GetVideoInfo();
    const OrvikVideo::OverlayFrame frame = overlay->GetCurrentFrame();
    // Remembered so that Start can tell whether the tracker was prepared on the frame now on show.
    mStartTime = frame.mTime;
    auto* videoOverlay = dynamic_cast<ZVideoOverlay*>(overlay);
    const QString name = videoOverlay && videoOverlay->GetOwner()
        ? videoOverlay->GetOwner()->GetPlaybackSource()
        : QString();
    const int result = mTracker->Prepare(GetSelectionRect(), frame.mPixmap, this, info.mFramesPerSecond,
        info.mStartFrameTime, info.mStopFrameTime, mStartTime, name);
    if (result != 0)
        qCInfo(toolLog) << "ZAutoTrackingTool::PrepareTracker : the tracker could not prepare at"
                        << mStartTime;
    if (IAutotrackingControl* dialog = GetDialog())
        dialog->SetTrackingImage(mTracker->GetObjectImage(QRect(), QPixmap(), this, mStartTime).toImage());
}

void ZAutoTrackingTool::OnPrepareTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    // The tool may have been hidden or a run started since the timer was set, and preparing again
    // would disturb a run.
    if (IsVisible() && !mTracking)
        PrepareTracker();
}

// Handles a newly shown frame in one of two ways: outside a run it postpones the preparation, and
// during a run it tracks the frame. Frames shown by a playing replay are ignored in both cases.
void ZAutoTrackingTool::OnFrameChanged(const OrvikVideo::OverlayFrame& frame)
{
    if (!IsVisible())
        return;
    const ZData::IDataReplayControl* replay = ReplayControl();
    if (replay && replay->IsPlaying())
        return;
    if (!mTracking) {
        // A waiting tool prepares once the frames stop changing, not on every frame shown.
        mPrepareTimer.Stop();
        mPrepareTimer.Start();
        return;
    }
    // A frame shown during a run without having been requested skips this check and is still
    // tracked.
    if (mAwaitingFrame) {
        mAwaitingFrame = false;
        mFrameWaitTimer.Stop();
        // The owner showed the frame it had rather than a later one: there are no more frames.
        if (!(frame.mTime > mStepFrom)) {
            qCInfo(toolLog) << "ZAutoTrackingTool::OnFrameChanged : the step from" << mStepFrom
                            << "showed the frame at" << frame.mTime << ", the run ends";
            Stop(EndReachedKind);
            return;
        }
    }
    // The last position is passed in as the starting value of x and y, which the tracker may
    // overwrite.
    double x = mLastPosition.x();
    double y = mLastPosition.y();
    const int result = mTracker->ProcessFrame(frame.mPixmap, frame.mTime, nullptr, x, y);
    // Three outcomes: 4 ends the run as failed, 0 stores the point, and any other result stores
    // nothing but lets the run go on with the last position unchanged.
    if (result == 4) {
        Stop(FailedKind);
        mTracker->OnTrackingFailed();
        return;
    }
    if (result == 0) {
        if (IOverlayTrackedObject* object = GetTrackedObject())
            object->SetTrackPointAt(frame.mTime, x, y);
        mLastPosition = QPointF(x, y);
        RaiseTracking(TrackedKind, frame.mTime, x, y);
    }
    // mTracking is tested again because a listener of the event just raised may have stopped the
    // run. Without auto-advance the run waits for whatever shows the next frame.
    if (mTracking && mAutoAdvance)
        mStepTimer.Start();
}

// The latest time a run may reach: the earlier of the active range's end and the movie's end. A
// range ending at 8 s in a 12 s movie gives 8.
double ZAutoTrackingTool::StepLimit()
{
    IVideoOverlay* overlay = GetVideoOverlay();
    const double movieEnd = overlay ? overlay->GetVideoInfo().mStopFrameTime : 0.0;
    const ZData::IDataReplayControl* replay = ReplayControl();
    if (!replay)
        return movieEnd;
    double start = 0.0;
    double end = 0.0;
    // Without an active range the movie's end is the limit, or a run would stop after its first step.
    return replay->GetActiveRange(start, end) ? std::min(end, movieEnd) : movieEnd;
}

void ZAutoTrackingTool::OnStepTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    if (!mTracking)
        return;
    // Stopped before the frame is requested: a frame shown at once restarts this timer from within
    // RequestFrame, and a stop after that would cancel the next step.
    mStepTimer.Stop();
    if (mAwaitingFrame)
        return;
    IVideoOverlay* overlay = GetVideoOverlay();
    if (!overlay)
        return;
    const double t = overlay->GetCurrentTime();
    const double rate = overlay->GetVideoInfo().mFramesPerSecond;
    const double halfFrame = rate > 0 ? 0.5 / rate : 0.0;
    // Half a frame of tolerance absorbs rounding in frame times. At 25 frames per second with a
    // limit of 10 s, a frame at 9.96 gives 9.98 and steps on, while one at 10.00 gives 10.02 and
    // ends the run.
    if (t + halfFrame > StepLimit() + std::numeric_limits<double>::epsilon()) {
        Stop(EndReachedKind);
        return;
    }
    const double next = overlay->StepTime(t, overlay->GetFrameIncrement());
    // A step that does not move forward would request the same frame for ever, so it counts as the
    // end.
    if (!(next > t)) {
        Stop(EndReachedKind);
        return;
    }
    // A frame shown at once has been tracked by now and the next step started; one on its way is
    // waited for (its showing starts the next step), never asked for again.
    mStepFrom = t;
    // Set before the request because the frame may be shown inside that call; OnFrameChanged then
    // finds the flag set, clears it and stops the wait timer.
    mAwaitingFrame = true;
    mFrameWaitTimer.Start();
    if (!overlay->RequestFrame(next)) {
        mAwaitingFrame = false;
        mFrameWaitTimer.Stop();
        qCInfo(toolLog) << "ZAutoTrackingTool::OnStepTimer : no frame at" << next << ", the run ends";
        Stop(EndReachedKind);
    }
}

// Ends a run whose requested frame was accepted but never shown, which would otherwise wait
// without limit. A tick that comes after the frame arrived or the run stopped does nothing.
void ZAutoTrackingTool::OnFrameWaitTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    if (!mTracking || !mAwaitingFrame)
        return;
    mAwaitingFrame = false;
    qCWarning(toolLog) << "ZAutoTrackingTool::OnFrameWaitTimer : the frame after" << mStepFrom
                       << "was not shown within" << FrameWaitMs << "ms, the run ends";
    Stop(EndReachedKind);
}

// Begins a run on the frame on show. It needs an overlay and an active tracked object to receive
// the points, and does nothing if a run is already going.
void ZAutoTrackingTool::Start()
{
    IVideoOverlay* overlay = GetVideoOverlay();
    IOverlayTrackedObject* object = GetTrackedObject();
    if (mTracking || !overlay || !object)
        return;
    SetHandlesVisible(false);
    mEllipse->setVisible(false);
    mRectangle->setVisible(false);
    const QRect selection = GetSelectionRect();
    const OrvikVideo::VideoInfo info = overlay->GetVideoInfo();
    // mTracking is still false here, so a frame shown by this request is not tracked; for a
    // visible tool it only makes a preparation due, which the next test picks up.
    if (overlay->GetCurrentFrame().mTime < info.mStartFrameTime)
        overlay->RequestFrame(info.mStartFrameTime);
    // The tracker works on the frame on show; prepare it there unless a preparation is due.
    if (mPrepareTimer.IsActive() || overlay->GetCurrentFrame().mTime != mStartTime)
        PrepareTracker();
    mStartTime = overlay->GetCurrentFrame().mTime;
    RaiseTracking(StartedKind, mStartTime, NoPosition, NoPosition);
    // The selection's true centre: an integer rectangle's own centre lies up to a pixel up and left of it.
    const QPointF centre = QRectF(selection).center();
    // The first point comes from the selection, not from the tracker, whose results begin with the
    // next frame.
    object->SetTrackPointAt(mStartTime, centre.x(), centre.y());
    mLastPosition = centre;
    mTracker->SetObjectRect(selection);
    SetBusy(true);
    mTracking = true;
    RaiseTracking(TrackedKind, mStartTime, centre.x(), centre.y());
    if (mAutoAdvance)
        mStepTimer.Start();
}

// Ends a run for the given reason. The flags and timers are cleared first, so no step or late
// frame can carry the run on, and a Stop called by a listener during the event takes the short
// path below.
void ZAutoTrackingTool::Stop(int reason)
{
    const bool wasTracking = mTracking;
    mTracking = false;
    mStepTimer.Stop();
    mAwaitingFrame = false;
    mFrameWaitTimer.Stop();
    // With no run going, listeners still get the event, but the selection, outlines and cursor are
    // left alone: mLastPosition belongs to a run and must not move the selection here.
    if (!wasTracking) {
        ZAutoTrackingToolEventArgs ended(
            reason, GetVideoOverlay() ? GetVideoOverlay()->GetCurrentTime() : 0.0, NoPosition, NoPosition);
        Tracking.Raise(this, ended);
        return;
    }
    SetSelection(mLastPosition, QSizeF());
    SetHandlesVisible(true);
    IVideoOverlay* overlay = GetVideoOverlay();
    RaiseTracking(reason, overlay ? overlay->GetCurrentTime() : 0.0, NoPosition, NoPosition);
    mEllipse->setVisible(true);
    UpdateGeometry();
    SetBusy(false);
}

void ZAutoTrackingTool::SetBusy(bool busy)
{
    // The cursor is set on the overlay's graphics item; an overlay that is not one keeps its
    // cursor.
    auto* overlay = dynamic_cast<QGraphicsItem*>(GetVideoOverlay());
    if (!overlay)
        return;
    if (busy)
        overlay->setCursor(Qt::BusyCursor);
    else
        overlay->unsetCursor();
}

void ZAutoTrackingTool::RaiseTracking(int kind, double time, double x, double y)
{
    ZAutoTrackingToolEventArgs arguments(kind, time, x, y);
    Tracking.Raise(this, arguments);
}

IOverlayTrackedObject* ZAutoTrackingTool::GetTrackedObject()
{
    IVideoOverlay* overlay = GetVideoOverlay();
    return overlay ? overlay->GetActiveTrackedObject() : nullptr;
}

// Supplies the frame at an overlay time. It is read from the movie file where the owner names one,
// and otherwise taken from the owner; without an owner the image comes back null.
void ZAutoTrackingTool::GetFrameImage(QImage& image, double time)
{
    auto* overlay = dynamic_cast<ZVideoOverlay*>(GetVideoOverlay());
    OrvikVideo::IVideoOverlayOwner* owner = overlay ? overlay->GetOwner() : nullptr;
    if (!owner) {
        image = QImage();
        return;
    }
    ZTrackingFrameReader* reader = MovieReader(owner);
    if (!reader) {
        image = owner->GetFrameImage(time);
        return;
    }
    // The overlay's times are the data's: the owner knows how they map onto the file's own.
    const OrvikVideo::VideoInfo shown = owner->GetVideoInfo();
    // The plain offset from the first shown frame serves when either frame rate is unknown: a
    // start of 2 s and a time of 5 s give 3 s into the file. With both rates known, the owner's
    // conversion replaces it.
    double movieTime = time - shown.mStartFrameTime;
    if (reader->GetFrameRate() > 0.0 && shown.mFramesPerSecond > 0.0) {
        OrvikVideo::VideoInfo file;
        file.mFramesPerSecond = reader->GetFrameRate();
        file.mStartFrameTime = 0.0;
        movieTime = owner->ConvertTime(time, shown, file);
    }
    image = reader->GetFrame(movieTime);
}

// Returns the reader for the owner's file, or null when the owner names no existing file. The tool
// keeps ownership, and the pointer holds only until the reader is reset, as hiding the tool does.
ZTrackingFrameReader* ZAutoTrackingTool::MovieReader(OrvikVideo::IVideoOverlayOwner* owner)
{
    // A still picture or a camera's snapshot names no file: its owner serves the one frame.
    const QString path = owner->GetPlaybackSource();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        mFrameReader.reset();
        return nullptr;
    }
    if (!mFrameReader)
        mFrameReader = std::make_unique<ZTrackingFrameReader>();
    // One reader is kept between calls and opened again only when the path changes, since a
    // tracker may ask for many frames of the same movie.
    if (mFrameReader->GetPath() != path)
        mFrameReader->Open(path);
    return mFrameReader.get();
}

void ZAutoTrackingTool::Save(QDomElement& element)
{
    ZToolObject::Save(element);
    // The range test guards the array index; a shape outside it is written as a text that Load
    // matches to no shape.
    element.setAttribute(SelectionShapeAttribute,
        mShape >= Rectangle && mShape <= Polygon ? ShapeNames[mShape] : QStringLiteral("***Bad value***"));
}

void ZAutoTrackingTool::Load(QDomElement& element)
{
    if (element.isNull())
        return;
    mLoading = true;
    ZToolObject::Load(element);
    const QString shape = element.attribute(SelectionShapeAttribute);
    // An absent or unknown name matches nothing and leaves the present shape as it is.
    for (int i = Rectangle; i <= Polygon; ++i)
        if (shape == ShapeNames[i])
            mShape = i;
    mLoading = false;
}
