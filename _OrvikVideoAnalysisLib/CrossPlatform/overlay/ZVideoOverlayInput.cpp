// The overlay's appearance provider, its placement over the picture, the magnifier and what it does
// with the pointer and the keyboard.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryRunControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlayApplicationServicesProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/SetFrameTrackRequestEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZMagnifierPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZRectPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZToolObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"

#include <QCursor>
#include <QDebug>
#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

#include <algorithm>

namespace {
// Indexed by the thickness in GetLineWidth, whose range check has to follow the length of this
// table.
const double LineWidths[] = { 0.0, 2.0, 4.0 };
// Drag handles smaller than this can no longer be grabbed.
const double SmallestHandleRadius = 2.0;

// The answer used when SetReplayBusyQuery has set no query. With no run control or no replay
// control nothing can be playing, so the result is false and clicks are let through.
bool ReplayControlBusy()
{
    ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
    const ZData::IDataReplayControl* replay = runControl ? runControl->GetDataReplayControl() : nullptr;
    return replay && replay->IsPlaying();
}
} // namespace

// Overwrites the caller's font and returns the same reference. Without an appearance instance the
// font comes back as it was passed in, so the caller's own font serves as the default.
QFont& ZVideoOverlay::GetLabelFont(QFont& font)
{
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        font = appearance->GetLabelFont();
    return font;
}

// The text comes from the application's services; without them it is empty, as in
// GetSecondaryText.
QString ZVideoOverlay::GetMagnificationText()
{
    IVideoOverlayApplicationServicesProvider* services = GetVideoAnalysisServices();
    return services ? services->GetResourceText8() : QString();
}

// Defined here and not in the class body, since the conversion to QGraphicsItem needs the complete
// magnifier type, which the header only declares.
QGraphicsItem* ZVideoOverlay::GetMagnifier()
{
    return mMagnifier;
}

// Hands out the colours in turn and wraps round: with three colours the index runs 0, 1, 2, 0. An
// empty list gives red and leaves the index alone.
QColor ZVideoOverlay::GetNextTrackColor()
{
    if (mTrackColors.isEmpty())
        return Qt::red;
    // The clamp keeps the lookup inside the list when the stored index does not fit its present
    // length: index 5 with three colours becomes 2.
    mNextTrackColor = std::min(std::max(mNextTrackColor, 0), mTrackColors.size() - 1);
    const QColor color = mTrackColors[mNextTrackColor];
    mNextTrackColor = (mNextTrackColor + 1) % mTrackColors.size();
    return color;
}

QString ZVideoOverlay::GetSecondaryText()
{
    IVideoOverlayApplicationServicesProvider* services = GetVideoAnalysisServices();
    return services ? services->GetResourceText9() : QString();
}

// Thickness 0, 1 and 2 give 0.0, 2.0 and 4.0; a value outside that range gives 0.0 rather than
// reading past the table.
double ZVideoOverlay::GetLineWidth(int thickness)
{
    return thickness >= 0 && thickness < 3 ? LineWidths[thickness] : 0.0;
}

double ZVideoOverlay::LargerFrameSide()
{
    // An unset frame size is (-1, -1): no frame is 0 pixels wide.
    return std::max({ mVideoInfo.mFrameSize.width(), mVideoInfo.mFrameSize.height(), 0 });
}

// Labels and markers shrink with the picture, down to their size on a 160-pixel frame: on a tiny or
// missing picture they would vanish or turn over.
constexpr double SmallestScaledFrameSide = 160.0;

// Linear in the larger frame side: 320 pixels give 0.4 and 1280 give 2.0. The line would cross
// zero at 80 pixels, so the side is held at 160 or more, where the scale is about 0.13. A frame
// size without width or height gives 1.0.
double ZVideoOverlay::GetLabelScale()
{
    if (mVideoInfo.mFrameSize.isEmpty())
        return 1.0;
    return (std::max(LargerFrameSide(), SmallestScaledFrameSide) - 320) * 1.6 / 960 + 0.4;
}

// The same line as the label scale but steeper: 320 pixels give 0.5, 1280 give 2.5, and the floor
// of 160 gives about 0.17. A missing frame gets that floor value too.
double ZVideoOverlay::GetMarkerScale()
{
    return (std::max(LargerFrameSide(), SmallestScaledFrameSide) - 320) * 2 / 960 + 0.5;
}

// Needs no smallest side: even with no frame the result is about 0.33, so the width stays
// positive. A side of 320 gives 1 and 1280 gives 3.
double ZVideoOverlay::GetMarkerPenWidth()
{
    return (LargerFrameSide() - 320) * 2 / 960 + 1;
}

// Sees the scene's events because itemChange installs the overlay as a filter on its scene.
// Returning true ends the help event there, so no item under the pointer gets to show its tip.
bool ZVideoOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::GraphicsSceneHelp && mMagnifier && mMagnifier->isVisible())
        return true;
    return ZOverlayObject::eventFilter(watched, event);
}

QVariant ZVideoOverlay::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // By the time of this change scene() already returns the new scene, so the old one is
    // remembered in mFilteredScene to take the filter off it. Leaving a scene for none stores null
    // and installs nothing.
    if (change == ItemSceneHasChanged) {
        if (mFilteredScene)
            mFilteredScene->removeEventFilter(this);
        mFilteredScene = scene();
        if (mFilteredScene)
            mFilteredScene->installEventFilter(this);
    }
    return value;
}

void ZVideoOverlay::SetGeometry(QPointF position, QSizeF size, double scale)
{
    // Has to come before mGeometry changes: boundingRect returns mGeometry, and the scene must
    // learn of the change while the old bounds are still in force, or its index goes stale.
    prepareGeometryChange();
    mGeometry = QRectF(QPointF(0, 0), size);
    setPos(position);
    setScale(scale);
    if (mFrameRect && parentItem()) {
        const QRectF parentBounds = parentItem()->boundingRect();
        // One less than the parent's bounds in each direction: a parent 640 wide gives a rectangle
        // 639 wide.
        mFrameRect->setRect(0, 0, parentBounds.width() - 1, parentBounds.height() - 1);
    }
    if (mMagnifier && scene() && ZViewSceneTransformer::Instance()) {
        mMagnifier->SetViewScale(scale);
        mMagnifier->SetMinMagnification(1.5);
        mMagnifier->SetMaxMagnification(4.0);
    }
    // Raised last, so that listeners who ask for the bounds, position or scale get the new ones.
    ObjectChanged.Raise(this, OverlayObjectChangeEventArgs());
    ScaleChanged.Raise(scale);
    AppearanceChanged.Raise(this);
}

// The tools are disabled while the magnifier is on and enabled again when it goes off. The
// magnifier starts at the middle of the frame, until the next hover move aims it at the pointer.
void ZVideoOverlay::SetShowMagnifier(bool show)
{
    mUseMagnifier = show;
    for (ZToolObject* tool : qAsConst(mToolObjects))
        tool->SetEnabled(!show);
    if (mMagnifier) {
        // Whole-number division: a frame 641 wide has its centre at 320, and an unset size of (-1,
        // -1) gives (0, 0).
        const QPointF centre(mVideoInfo.mFrameSize.width() / 2, mVideoInfo.mFrameSize.height() / 2);
        mMagnifier->setPos(mapToParent(centre));
        mMagnifier->SetTarget(centre);
        mMagnifier->Show(show);
    }
    MagnifierChanged.Raise(this);
}

// The magnifier is a sibling of the overlay, so its position is in the parent's coordinates while
// its target stays in the overlay's. The caller checks that there is a magnifier.
void ZVideoOverlay::AimMagnifier(const QPointF& overlayPosition)
{
    mMagnifier->setPos(mapToParent(overlayPosition));
    mMagnifier->SetTarget(overlayPosition);
}

void ZVideoOverlay::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    ApplyTrackCursor(mTrackCursorShape);
    ZOverlayObject::hoverEnterEvent(event);
    if (!mMagnifier)
        return;
    AimMagnifier(event->pos());
    // Entering shows the magnifier only in the UserInteraction state with the setting on;
    // otherwise this call hides it.
    mMagnifier->Show(mOverlayState == OverlayState::UserInteraction && mUseMagnifier);
}

void ZVideoOverlay::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    ZOverlayObject::hoverMoveEvent(event);
    // Raised before the magnifier is looked at, so that listeners get the position on an overlay
    // without one as well.
    HoverPositionChanged.Raise(event->pos());
    if (!mMagnifier)
        return;
    if (mUseMagnifier)
        AimMagnifier(event->pos());
    // Compared first, so that Show is called on a change and not on each move of the pointer.
    if (mMagnifier->isVisible() != mUseMagnifier)
        mMagnifier->Show(mUseMagnifier);
}

// Hides the magnifier but leaves mUseMagnifier as it is, so the next entry can bring it back.
void ZVideoOverlay::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    setCursor(Qt::ArrowCursor);
    ZOverlayObject::hoverLeaveEvent(event);
    if (mMagnifier)
        mMagnifier->Show(false);
}

bool ZVideoOverlay::IsOverTool(const QPointF& scenePosition) const
{
    // A press where a shown handle lies is a press on its tool; the handles of tools that are locked
    // ("Movable Tools" unticked) are hidden and leave the press to the overlay, which marks a point.
    for (ZToolObject* tool : mToolObjects) {
        if (!tool->IsVisible())
            continue;
        for (QGraphicsItem* child : tool->childItems()) {
            auto* handle = dynamic_cast<ZDragHandle*>(child);
            // Compared in scene coordinates, since each handle lies in the coordinates of its own
            // tool. The bounding rectangle counts, so the corners around a round handle belong to
            // it too.
            if (handle && !handle->mHidden && handle->isVisible()
                && handle->sceneBoundingRect().contains(scenePosition))
                return true;
        }
    }
    return false;
}

void ZVideoOverlay::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    ZOverlayObject::mousePressEvent(event);
    // Set anew on each press: a press of another button, or one on a handle, clears the mark left
    // by an earlier left press.
    mMarkOnRelease = event->button() == Qt::LeftButton && !IsOverTool(mapToScene(event->pos()));
    // Accepted, so that the release comes here.
    event->accept();
}

void ZVideoOverlay::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    ZOverlayObject::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // A release without its press here (one that closed a menu), or after a press on a tool, marks
    // nothing.
    const bool pressedHere = mMarkOnRelease;
    // Cleared before the remaining checks, so that one press leads to at most one point, even when
    // a check below turns the release down.
    mMarkOnRelease = false;
    if (!pressedHere)
        return;
    // The place of the release counts, not that of the press. The far edges are excluded: in a
    // frame 640 wide x runs from 0 to just below 640.
    const QPointF position = event->pos();
    const QSize frame = mVideoInfo.mFrameSize;
    if (position.x() < 0 || position.y() < 0 || position.x() >= frame.width()
        || position.y() >= frame.height())
        return;
    if (!mActiveTrackedObject)
        return;
    if (mReplayBusy ? mReplayBusy() : ReplayControlBusy())
        return;
    // A frame after the stop time is refused, while one before the start time is moved up to it:
    // with a range of 2 to 10, time 11 does nothing and time 1 is reported as 2.
    const double time = mCurrentFrame.mTime;
    if (time > mVideoInfo.mStopFrameTime)
        return;
    SetFrameTrackRequestEventArgs arguments;
    arguments.mTime = ZDataValue::MakeSet(std::max(time, mVideoInfo.mStartFrameTime));
    arguments.mX = ZDataValue::MakeSet(position.x());
    arguments.mY = ZDataValue::MakeSet(position.y());
    // The overlay adds no point here itself; it passes the time and position on to the listeners
    // of this event.
    FrameTrackRequested.Raise(mActiveTrackedObject, arguments);
}

void ZVideoOverlay::ChangeHandleRadius(double step)
{
    // Steps down end at 2.0, yet a radius already below that is kept rather than raised: from 2.0
    // a step of -1 stays at 2.0, and from 1.5 it stays at 1.5.
    mHandleRadius = std::max(mHandleRadius + step, std::min(mHandleRadius, SmallestHandleRadius));
    qDebug().noquote() << "Drag handle = " << mHandleRadius;
    AppearanceChanged.Raise(this);
}

void ZVideoOverlay::keyReleaseEvent(QKeyEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Plus:
            ChangeHandleRadius(1.0);
            break;
        case Qt::Key_Minus:
            ChangeHandleRadius(-1.0);
            break;
        case Qt::Key_A:
            mUseMagnifier = !mUseMagnifier;
            if (mMagnifier) {
                mMagnifier->Show(mUseMagnifier);
                ZViewSceneTransformer* transformer = ZViewSceneTransformer::Instance();
                const double width = mVideoInfo.mFrameSize.width();
                if (scene() && parentItem() && transformer && width > 0) {
                    // pos() is in the parent's coordinates, so the picture's rectangle is built
                    // there and mapped from the parent item.
                    const QRectF picture(pos(), QSizeF(mVideoInfo.mFrameSize));
                    // Shown width per frame pixel: a 640-pixel picture shown 320 wide gives 0.5,
                    // and so limits of 0.5 and 2. The checks for a positive width and result keep
                    // out a division by zero and an empty range.
                    const double shown
                        = transformer->MapItemRect(parentItem(), picture, true).width() / width;
                    if (shown > 0) {
                        mMagnifier->SetMinMagnification(shown);
                        mMagnifier->SetMaxMagnification(4 * shown);
                    }
                }
            }
            break;
        case Qt::Key_C:
            if (mCalibrationTool)
                mCalibrationTool->SetVisible(!mCalibrationTool->IsVisible());
            break;
        default:
            break;
        }
    }
    // The base class gets the event in every case, also after a shortcut was handled here.
    ZOverlayObject::keyReleaseEvent(event);
}
