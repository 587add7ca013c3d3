#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectChangeEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZToolObject.h"

#include <QPointF>

class ZCirclePrimitive;
class ZSimpleTextPrimitive;

// The pointer's position over the picture, read out in the calibration's units directly below one
// handle: "x , y unit". Rewritten as the pointer or the handle moves, as the calibration or the
// axes change and as the overlay's scale changes. One per overlay. Main thread.
class ZLocationTool : public ZToolObject
{
public:
    explicit ZLocationTool(QGraphicsObject* overlay);
    ~ZLocationTool() override;

    void SetToolTip(const QString& text) override;
    void Update() override;
    void UpdateAppearance() override;
    void SetInitialPosition() override;
    ZDataValue GetValue() override;
    void CreateDataStorage() override;
    void SetVisible(bool visible) override;
    void OnHandleMoving(QGraphicsItem* handle, QPointF& position) override;

    // The last pointer position over the picture, in overlay (picture) coordinates.
    virtual void SetLocation(const QPointF& location);
    QPointF GetLocation() const { return mLocation; }
    QString GetReadOut() const;
    ZDragHandle* GetHandle() { return mHandle; }
    ZSimpleTextPrimitive* GetReadOutItem() { return mLabel; }

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    static ZToolObject* Create(QGraphicsObject* overlay) { return new ZLocationTool(overlay); }

private:
    void OnObjectChanged(IOverlayObject* object, const OverlayObjectChangeEventArgs& args);
    void OnScaleChanged(double scale);
    void OnItemDeleted(QGraphicsItem* item);
    void PlaceLabel(const QPointF& handlePosition);

    QPointF mLocation;
    ZDragHandle* mHandle = nullptr;
    ZSimpleTextPrimitive* mLabel = nullptr;
    ZCirclePrimitive* mMarker = nullptr;
    bool mReacting = false;
    IOverlayObject* mCalibration = nullptr;
    IOverlayObject* mConverter = nullptr;
};
