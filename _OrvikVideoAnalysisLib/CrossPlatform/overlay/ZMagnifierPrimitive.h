#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayPrimitive.h"

#include <QPixmap>

class ZLinePrimitive;
class ZPixmapPrimitive;
class ZSimpleTextPrimitive;

// The circular glass over the picture that shows the frame around a target point enlarged, with a
// cross-hair and its magnification. The overlay places it, aims it and hands it each frame; it copies
// and scales its part of the frame only while visible. Saved as the child "Magnifier". Main thread.
class ZMagnifierPrimitive : public ZOverlayPrimitive<QGraphicsEllipseItem>
{
public:
    explicit ZMagnifierPrimitive(QGraphicsItem* parent, IAppearanceProvider* provider = nullptr);

    void SetRadius(double radius);
    double GetRadius() const { return mRadius; }
    // The point of the frame in the centre, in overlay coordinates.
    void SetTarget(const QPointF& target);
    QPointF GetTarget() const { return mTarget; }
    void SetImage(const QPixmap& image);
    void SetViewScale(double scale);
    double GetViewScale() const { return mViewScale; }
    // Raises the magnification to the minimum when below it.
    void SetMinMagnification(double minimum);
    // Lowers the magnification to the maximum when above it.
    void SetMaxMagnification(double maximum);
    double GetMinMagnification() const { return mMinMagnification; }
    double GetMaxMagnification() const { return mMaxMagnification; }
    double GetMagnification() const { return mMagnification; }
    void Show(bool show);

    // The magnified picture as shown in the glass, before its scaling: the source rectangle on a grey
    // canvas.
    QPixmap GetSourceImage() const;
    QString GetText() const;

    virtual void Refresh();

    // On load a magnification that is no positive number is refused, one outside the limits is
    // brought inside them; both are logged.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

protected:
    QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    void PlaceCrossHair();

    QPixmap mImage;
    QPointF mTarget;
    double mViewScale = 1.0;
    double mMagnification = 2.0;
    double mMinMagnification = 1.0;
    double mMaxMagnification = 4.0;
    double mWheelStep = 0.5;
    double mRadius = 100.0;
    double mGapRatio = 0.125;
    // Set when the picture changed while hidden: the next show copies it.
    bool mStale = true;
    ZPixmapPrimitive* mPicture;
    ZLinePrimitive* mLines[6];
    ZSimpleTextPrimitive* mText;
};
