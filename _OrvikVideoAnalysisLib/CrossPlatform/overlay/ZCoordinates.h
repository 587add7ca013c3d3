#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayAxesTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayState.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZToolObject.h"

#include <QRectF>

class ZArrowPrimitive;
class ZCirclePrimitive;
class ZGroupPrimitive;
class ZLinePrimitive;
class ZSimpleTextPrimitive;
class ZTextPrimitive;

// The coordinate axes over the picture: two perpendicular arrows with labels, dragged by their origin
// and turned by either axis. Their origin and angle are those of the world coordinates. The axes
// graphics sit in one group whose position is the origin and whose rotation the angle (degrees,
// clockwise on screen); the handles sit on hidden anchors of the group. Main thread.
class ZCoordinates : public ZToolObject, public IOverlayAxesTool
{
public:
    explicit ZCoordinates(QGraphicsObject* overlay);
    ~ZCoordinates() override;
    static ZToolObject* Create(QGraphicsObject* overlay) { return new ZCoordinates(overlay); }

    // IOverlayAxesTool
    QString GetXLabel() override { return mXLabel; }
    void SetXLabel(const QString& label) override;
    QString GetYLabel() override { return mYLabel; }
    void SetYLabel(const QString& label) override;
    void ResetAxes() override;

    virtual void CopyFrom(ZCoordinates* other);
    // While bound the origin handle is hidden; what moves the origin then is the binding's owner.
    virtual void SetOriginBinding(IOverlayObject* binding);
    virtual IOverlayObject* GetOriginBinding() { return mOriginBinding; }

    // The origin in the coordinates of the tool's parent, and the axes angle in degrees.
    QPointF GetOriginInOverlay();
    double GetAxesRotation();
    QSizeF GetAxesSize();
    // The video frame with every side moved inwards by a fifth of its smaller side.
    QRectF DefaultAxesRect();
    void LayoutAxes(const QPointF& origin, const QSizeF& size, double angle);
    void SyncHandles();

    void Update() override;
    void UpdateAppearance() override;
    void SetInitialPosition() override;
    void OnVideoInfoChanged(const OrvikVideo::VideoInfo& info) override;
    void OnHandleDragFinished(QGraphicsItem* handle, const QPointF& position) override;
    void SetToolTip(const QString& text) override;
    void SetVisible(bool visible) override;

    // Saved origin, rotation and size win over the saved handle points, which follow from them.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    ZDragHandle* GetOriginHandle() { return mOriginHandle; }
    ZDragHandle* GetXRotationHandle() { return mXRotationHandle; }
    ZDragHandle* GetYRotationHandle() { return mYRotationHandle; }
    ZDragHandle* GetCornerHandle() { return mCornerHandle; }
    ZArrowPrimitive* GetXArrow() { return mXArrow; }
    ZArrowPrimitive* GetYArrow() { return mYArrow; }
    ZSimpleTextPrimitive* GetXLabelItem() { return mXLabelItem; }
    ZSimpleTextPrimitive* GetYLabelItem() { return mYLabelItem; }
    ZGroupPrimitive* GetAxesGroup() { return mGroup; }

private:
    void OnAxesHandleMoving(QGraphicsItem* handle, QPointF& position);
    void OnOverlayStateChanged(OverlayState::Enum state);
    void OnScaleChanged(double scale);
    // The labels hang under the overlay's parent, which may destroy them first.
    void OnLabelDeleted(QGraphicsItem* item);
    bool HasLabels() const { return mXLabelItem && mYLabelItem; }
    void PlaceDefault();
    void MoveOrigin(const QPointF& position);
    void MoveHandleOnto(ZDragHandle* handle, ZCirclePrimitive* anchor);
    void PlaceAxisEnd(bool xAxis, const QRectF& visible);
    void PlaceLabel(bool xAxis, const QRectF& inside);
    QRectF VisibleRect();
    QSizeF FrameSize();

    QString mXLabel;
    QString mYLabel;
    ZGroupPrimitive* mGroup;
    ZLinePrimitive* mXLine;
    ZLinePrimitive* mYLine;
    ZArrowPrimitive* mXArrow;
    ZArrowPrimitive* mYArrow;
    ZTextPrimitive* mXHiddenText;
    ZTextPrimitive* mYHiddenText;
    ZSimpleTextPrimitive* mXLabelItem;
    ZSimpleTextPrimitive* mYLabelItem;
    ZCirclePrimitive* mOriginAnchor;
    ZCirclePrimitive* mXRotationAnchor;
    ZCirclePrimitive* mYRotationAnchor;
    ZCirclePrimitive* mCornerAnchor;
    ZCirclePrimitive* mXLabelAnchor;
    ZCirclePrimitive* mYLabelAnchor;
    ZDragHandle* mOriginHandle;
    ZDragHandle* mXRotationHandle;
    ZDragHandle* mYRotationHandle;
    ZDragHandle* mCornerHandle;
    IOverlayObject* mOriginBinding = nullptr;
    bool mInitialized = false;
    // Raised while the tool moves its own handles, so that their moves are not taken as drags.
    int mUpdateDepth = 0;
};
