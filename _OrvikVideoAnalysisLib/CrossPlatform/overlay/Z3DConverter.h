#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ICoordinateSystemConverter.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZToolObject.h"

// The overlay's one coordinate-system converter: an invisible tool without handles that rebuilds its
// transform whenever the axes or the calibration tool change, and passes each change on to its own
// listeners after the rebuild. Saves the picture-to-world matrix as 16 "Element" values. Main thread.
class Z3DConverter : public ZToolObject, public ICoordinateSystemConverter
{
public:
    explicit Z3DConverter(QGraphicsObject* overlay);
    static ZToolObject* Create(QGraphicsObject* overlay) { return new Z3DConverter(overlay); }

    void SetToolTip(const QString&) override { }
    void Update() override { }
    void UpdateAppearance() override { }
    QVector<QPointF> GetPoints() override { return {}; }
    void SetHandlePositions(const QVector<QPointF>&) override { }

    std::optional<QVector4D> MapFromOverlay(const QPointF& point) override;
    QPointF MapToOverlay(const QVector4D& world) override;
    QMatrix4x4 GetFromOverlayTransform() override { return mFromOverlay; }
    QMatrix4x4 GetToOverlayTransform() override { return mToOverlay; }
    QString DescribeTransform() override;
    void CopyTransformFrom(ICoordinateSystemConverter* other) override;

    // Picture origin and angle (degrees) of the axes, and metres per picture pixel, as the rebuild
    // reads them.
    QPointF GetOriginInOverlay();
    double GetAxesRotation();
    double GetMetresPerPixel();
    void RebuildTransform();

    // A saved matrix without exactly 16 finite values is not taken: the transform is rebuilt from the
    // tools instead, with a log line.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

private:
    void OnToolChanged(IOverlayObject* sender, const OverlayObjectChangeEventArgs& arguments);

    QMatrix4x4 mFromOverlay;
    QMatrix4x4 mToOverlay;
};
