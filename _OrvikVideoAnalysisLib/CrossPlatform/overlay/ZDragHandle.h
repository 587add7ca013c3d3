#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayPrimitive.h"
#include "video/services/VideoInfo.h"

#include <QColor>
#include <QCursor>
#include <QRectF>

// The movable circle by which the user drags one point of a tool. It keeps its size in pixels at any
// zoom and stays inside the video frame; while dragged it may hide and let the overlay's magnifier
// show what lies under it. Always made under an overlay. Main thread.
class ZDragHandle : public ZOverlayPrimitive<QGraphicsEllipseItem>
{
public:
    // With the pointer position in overlay coordinates.
    ZEvent<QGraphicsItem*, const QPointF&> DragStarted;
    ZEvent<QGraphicsItem*, const QPointF&> DragFinished;

    explicit ZDragHandle(QGraphicsItem* parent, IAppearanceProvider* provider = nullptr, bool magnify = true);
    ~ZDragHandle() override;

    void OnAppearanceChanged(IAppearanceProvider* provider) override;

    bool mConstrained = true;
    QColor mColor;
    QColor mHighlightColor;
    double mRadius = 6.0;
    bool mPressed = false;
    bool mMagnify;
    // Not valid while the overlay has no video information: the handle is not held then.
    QRectF mBounds;
    // Stays hidden when its tool shows its handles.
    bool mHidden = false;
    QCursor mSavedCursor;

protected:
    QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void OnVideoInfoChanged(const OrvikVideo::VideoInfo& info);
    void TakeRadius();
    QPointF ToOverlay(const QPointF& scenePosition) const;
    void MoveMagnifier(const QPointF& scenePosition);

    // Set while this drag shows the magnifier in the handle's place.
    bool mMagnifying = false;
};
