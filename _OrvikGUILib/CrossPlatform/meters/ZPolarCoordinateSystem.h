#pragma once
#include "_OrvikGUILib/CrossPlatform/meters/ZAngle.h"
#include "framework/core/xml/ISaveRestoreState.h"

#include <QPointF>
#include <QRectF>

#include <memory>

class ZPolarAxis;
class ZPolarAxisRenderer;

// The polar axis of a meter with the renderer that draws it, made and deleted together. It saves the
// axis's state and passes the common settings on, laying the labels out again where they change.
// Owned by the meter; main thread only.
class ZPolarCoordinateSystem : public ISaveRestoreState
{
public:
    ZPolarCoordinateSystem();
    ~ZPolarCoordinateSystem() override;
    ZPolarCoordinateSystem(const ZPolarCoordinateSystem&) = delete;
    ZPolarCoordinateSystem& operator=(const ZPolarCoordinateSystem&) = delete;

    ZPolarAxis* GetAxis() const { return mAxis.get(); }
    ZPolarAxisRenderer* GetRenderer() const { return mRenderer.get(); }

    void SetAngles(const ZAngle& start, const ZAngle& end);
    void GetAngles(ZAngle& start, ZAngle& end) const;
    void SetCounterClockwise(bool counterClockwise);
    void SetRange(double low, double high);
    void SetManualTicks(bool manual);
    void SetAngularData(bool angular);
    void SetAngleInDegrees(bool degrees);
    bool IsAngularData() const;
    bool IsAngleInDegrees() const;
    ZAngle AngleOfValue(double value) const;
    void GetValueRange(double& low, double& high) const;
    QPointF GetCenter() const;
    double GetRadius() const;
    QRectF GetAxisRect() const;

    // ISaveRestoreState: the axis's state.
    void SaveState(QDomElement& element) override;
    void RestoreState(QDomElement& element) override;

private:
    std::unique_ptr<ZPolarAxis> mAxis;
    std::unique_ptr<ZPolarAxisRenderer> mRenderer;
};
