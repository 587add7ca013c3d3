/*
 * Draws and drives one drag handle: look, limits, events and magnifier. Appearance and frame size
 * come from mAppearance and mOverlay, and either may be missing. A left press sets mPressed, may
 * swap the handle for the magnifier and raises DragStarted; moves carry the magnifier along; the
 * release undoes the swap and raises DragFinished. In itemChange a new position is first held
 * inside mBounds, then announced through PositionChanging.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IAppearanceProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "framework/core/events/ZOneArgDelegate.h"

#include <QBrush>
#include <QDebug>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPen>
#include <QRadialGradient>

#include <algorithm>

ZDragHandle::ZDragHandle(QGraphicsItem* parent, IAppearanceProvider* provider, bool magnify)
    : ZOverlayPrimitive<QGraphicsEllipseItem>(parent, provider)
    , mMagnify(magnify)
{
    if (mAppearance) {
        mColor = mAppearance->GetHandleColor();
        mHighlightColor = mAppearance->GetHandleHighlightColor();
        mRadius = mAppearance->GetHandleRadius();
    } else {
        // mRadius is not touched on this path and keeps its initial 6.0.
        qWarning() << "ZDragHandle: made outside an overlay; it takes the default look";
        mColor = Qt::yellow;
        mHighlightColor = Qt::yellow;
    }
    if (mOverlay) {
        const QSize frame = mOverlay->GetVideoInfo().mFrameSize;
        mBounds = QRectF(QPointF(0.0, 0.0), QSizeF(frame));
        // The size read above serves only until the overlay reports new video information;
        // OnVideoInfoChanged then replaces mBounds.
        mOverlay->VideoInfoChanged.AddHandler(ZOneArgDelegate(this, &ZDragHandle::OnVideoInfoChanged));
    }
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setFlag(QGraphicsItem::ItemIsMovable);
    mContextMenuEnabled = true;
    mPassive = false;
    // The circle is centred on the item's origin, so pos() is the point being dragged. A radius of
    // 6 gives a rectangle from -6 to 6 both ways.
    setRect(-mRadius, -mRadius, 2.0 * mRadius, 2.0 * mRadius);
    setPen(QPen(mColor));
    setBrush(QBrush(mColor));
}

ZDragHandle::~ZDragHandle()
{
    DragStarted.RemoveAllHandlers();
    DragFinished.RemoveAllHandlers();
}

// Only the radius is read again here; mColor and mHighlightColor stay as they are.
void ZDragHandle::OnAppearanceChanged(IAppearanceProvider*)
{
    TakeRadius();
}

void ZDragHandle::OnVideoInfoChanged(const OrvikVideo::VideoInfo& info)
{
    TakeRadius();
    mBounds = QRectF(QPointF(0.0, 0.0), QSizeF(info.mFrameSize));
}

void ZDragHandle::TakeRadius()
{
    // Without a provider the present radius and rectangle stay.
    if (!mAppearance)
        return;
    mRadius = mAppearance->GetHandleRadius();
    setRect(-mRadius, -mRadius, 2.0 * mRadius, 2.0 * mRadius);
}

// Without an overlay item the scene position is passed on unchanged.
QPointF ZDragHandle::ToOverlay(const QPointF& scenePosition) const
{
    QGraphicsItem* overlay = mOverlay ? mOverlay->GetGraphicsItem() : nullptr;
    return overlay ? overlay->mapFromScene(scenePosition) : scenePosition;
}

void ZDragHandle::MoveMagnifier(const QPointF& scenePosition)
{
    QGraphicsItem* magnifier = mAppearance ? mAppearance->GetMagnifier() : nullptr;
    if (!magnifier)
        return;
    // setPos works in the parent's coordinates, so the scene position is mapped into the holder
    // first; a magnifier without a parent takes scene coordinates directly.
    QGraphicsItem* holder = magnifier->parentItem();
    magnifier->setPos(holder ? holder->mapFromScene(scenePosition) : scenePosition);
    magnifier->update();
}

QVariant ZDragHandle::itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value)
{
    if (change != QGraphicsItem::ItemPositionChange)
        return QGraphicsEllipseItem::itemChange(change, value);
    QPointF position = value.toPointF();
    // With a 640 by 480 frame a move to (700, -5) becomes (640, 0). The right and bottom edges of
    // a QRectF are its origin plus its size, so 640 and 480 themselves are allowed.
    if (mConstrained && mBounds.isValid()) {
        position.setX(std::max(position.x(), mBounds.left()));
        position.setY(std::max(position.y(), mBounds.top()));
        position.setX(std::min(position.x(), mBounds.right()));
        position.setY(std::min(position.y(), mBounds.bottom()));
    }
    // Raised after the limits are applied, so listeners hear the held position. The item has not
    // moved yet: pos() still returns the old place here, which is why the new one is passed along.
    PositionChanging.Raise(this, position);
    // Qt moves the item to the position in the returned value, so the limited one has to be
    // returned.
    return QGraphicsEllipseItem::itemChange(change, position);
}

void ZDragHandle::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    setPen(QPen(mHighlightColor));
    QRadialGradient gradient(rect().center(), mRadius);
    gradient.setColorAt(0.0, mHighlightColor);
    gradient.setColorAt(1.0, mColor);
    setBrush(QBrush(gradient));
    QGraphicsEllipseItem::hoverEnterEvent(event);
}

void ZDragHandle::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    setPen(QPen(mColor));
    setBrush(QBrush(mColor));
    QGraphicsEllipseItem::hoverLeaveEvent(event);
}

void ZDragHandle::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsEllipseItem::mousePressEvent(event);
    // Other buttons neither set mPressed nor raise DragStarted.
    if (event->button() != Qt::LeftButton)
        return;
    mPressed = true;
    const QPointF position = ToOverlay(event->scenePos());
    // The magnifier is considered only when handles are to vanish while dragged, since it takes
    // the handle's place.
    if (mAppearance && !mAppearance->GetKeepHandlesWhileDragging()) {
        setPen(Qt::NoPen);
        setBrush(Qt::NoBrush);
        if (mMagnify && mAppearance->GetUseMagnifierWithTools() && mAppearance->GetMagnifier()) {
            mMagnifying = true;
            // Saved before the cursor is blanked; the other way round the release would restore a
            // blank one.
            mSavedCursor = cursor();
            setCursor(Qt::BlankCursor);
            // Moved before it is shown, so it does not appear for a moment at the place of the
            // last drag.
            MoveMagnifier(event->scenePos());
            mAppearance->GetMagnifier()->show();
        }
    }
    DragStarted.Raise(this, position);
}

void ZDragHandle::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsEllipseItem::mouseMoveEvent(event);
    if (mPressed && mMagnifying)
        MoveMagnifier(event->scenePos());
}

void ZDragHandle::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsEllipseItem::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Gives back the pen and brush that the press may have removed. The highlight colour is used
    // until the next hover event paints the handle again.
    setPen(QPen(mHighlightColor));
    setBrush(QBrush(mHighlightColor));
    // Only a drag that blanked the cursor gives it back: a tool's own handle cursor stays otherwise.
    if (mMagnifying) {
        mMagnifying = false;
        setCursor(mSavedCursor);
        // Asked for again instead of being kept from the press, so a magnifier that is no longer
        // provided is skipped.
        if (QGraphicsItem* magnifier = mAppearance ? mAppearance->GetMagnifier() : nullptr)
            magnifier->hide();
    }
    const QPointF position = ToOverlay(event->scenePos());
    // Cleared before the event, so a DragFinished listener finds the handle no longer pressed.
    mPressed = false;
    DragFinished.Raise(this, position);
}
