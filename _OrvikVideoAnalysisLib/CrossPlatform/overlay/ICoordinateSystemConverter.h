#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayMeasurementTool.h"

#include <QMatrix4x4>
#include <QVector4D>

#include <optional>

// The transform between picture coordinates (pixels, y down) and world coordinates (metres along the
// user's axes, y up) of one overlay. Main thread.
class ICoordinateSystemConverter : public virtual IOverlayMeasurementTool
{
public:
    // No value when the transform gives no finite point (a damaged or singular transform).
    virtual std::optional<QVector4D> MapFromOverlay(const QPointF& point) = 0;
    virtual QPointF MapToOverlay(const QVector4D& world) = 0;
    virtual QMatrix4x4 GetFromOverlayTransform() = 0;
    virtual QMatrix4x4 GetToOverlayTransform() = 0;
    // "To Overlay:", then the first three rows of the world-to-picture matrix, tab-separated.
    virtual QString DescribeTransform() = 0;
    // Takes both matrices of another converter of this class; any other object is ignored.
    virtual void CopyTransformFrom(ICoordinateSystemConverter* other) = 0;
};
