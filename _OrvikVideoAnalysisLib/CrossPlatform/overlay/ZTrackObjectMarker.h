#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayPrimitive.h"

#include <QColor>
#include <QLineF>
#include <QPen>
#include <QPolygonF>

#include <optional>

// The mark of one tracked point on the overlay: a dot, circle or cross, a ring when it is the current
// frame's, a cross-out instead when the tracker says so, and on request the point's velocity and
// acceleration vectors with their components along and across the coordinate axes. It paints the
// vectors itself (no child items: there is one marker per tracked frame). Starts hidden. Main thread.
class ZTrackObjectMarker : public ZOverlayPrimitive<QGraphicsItemGroup>
{
public:
    enum Shape { Dot = 0, Circle = 1, Cross = 2 };

    explicit ZTrackObjectMarker(QGraphicsItem* parent, IAppearanceProvider* provider = nullptr);

    void SetVelocity(const QPointF& velocity);
    void ClearVelocity();
    void SetAcceleration(const QPointF& acceleration);
    void ClearAcceleration();
    void SetVelocityScale(double scale);
    void SetAccelerationScale(double scale);
    // A head scale not above 0 counts as 1.
    void SetVelocityHeadScale(double scale);
    void SetAccelerationHeadScale(double scale);
    // Degrees.
    void SetAxesAngle(double angle);
    void SetShowVelocityVectors(bool show);
    void SetShowVelocityVectorsResultant(bool show);
    void SetShowVelocityVectorsX(bool show);
    void SetShowVelocityVectorsY(bool show);
    void SetShowAccelVectors(bool show);
    void SetShowAccelVectorsResultant(bool show);
    void SetShowAccelVectorsX(bool show);
    void SetShowAccelVectorsY(bool show);
    void SetVelocityOnlyCurrent(bool only);
    void SetAccelerationOnlyCurrent(bool only);
    void SetCurrent(bool current);
    bool IsCurrent() const { return mCurrent; }
    void SetCrossOut1(bool crossOut);
    void SetCrossOut2(bool crossOut);
    void SetSize(double size);
    void SetPenWidth(double width);
    void SetShape(int shape);
    void SetOutlineColor(const QColor& color);
    void SetFillColor(const QColor& color);
    void SetPenStyle(int style);
    void SetBrushStyle(int style);
    void SetVectorPens(const QPen& velocity, const QPen& acceleration);
    // The pens of the lines along and across the axes; until set they draw with the vector's pen.
    void SetVelocityComponentPens(const QPen& along, const QPen& across);
    void SetAccelerationComponentPens(const QPen& along, const QPen& across);
    QPen GetVelocityPen(int which) const;
    QPen GetAccelerationPen(int which) const;
    bool IsVelocityShown() const { return VelocityShown(); }
    bool IsAccelerationShown() const { return AccelerationShown(); }
    double GetVelocityScale() const { return mVelocityScale; }
    double GetAccelerationScale() const { return mAccelerationScale; }
    double GetSize() const { return mSize; }
    double GetPenWidth() const { return mPenWidth; }
    int GetShape() const { return mShape; }
    QColor GetOutlineColor() const { return mOutlineColor; }
    QColor GetFillColor() const { return mFillColor; }
    bool IsCrossedOut() const { return mCrossOut1 || mCrossOut2; }

    // The vector lines as drawn: the vector, its component along the axes, its component across.
    QLineF GetVelocityLine(int which) const { return mVelocityLines[which]; }
    QLineF GetAccelerationLine(int which) const { return mAccelerationLines[which]; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    struct VectorSwitches
    {
        bool mResultant;
        bool mAlong;
        bool mAcross;
    };
    static void UpdateLines(
        const std::optional<QPointF>& vector, double scale, double angle, QLineF lines[3]);
    void Changed();
    void PaintVectors(QPainter* painter, const QLineF lines[3], const VectorSwitches& switches,
        const QPen pens[3], double headScale, const double thresholds[3]) const;
    bool VelocityShown() const;
    bool AccelerationShown() const;

    double mHeadLength = 6.0;
    double mHeadWidth = 2.0;
    double mHeadBack = 2.0;
    QPolygonF mHeadPolygon;
    bool mCurrent = false;
    bool mCrossOut1 = false;
    bool mCrossOut2 = false;
    double mSize = 8.0;
    double mPenWidth = 1.0;
    int mShape = Dot;
    QColor mOutlineColor = Qt::yellow;
    QColor mFillColor = Qt::yellow;
    int mPenStyle = Qt::SolidLine;
    int mBrushStyle = Qt::SolidPattern;
    double mAxesAngle = 0.0;
    bool mShowVelocityVectors = false;
    bool mVelocityOnlyCurrent = true;
    bool mAccelerationOnlyCurrent = true;
    VectorSwitches mVelocitySwitches { true, false, false };
    bool mShowAccelVectors = false;
    VectorSwitches mAccelerationSwitches { true, false, false };
    std::optional<QPointF> mVelocity;
    std::optional<QPointF> mAcceleration;
    double mVelocityScale = 1.0;
    double mAccelerationScale = 1.0;
    double mVelocityHeadScale = 1.0;
    double mAccelerationHeadScale = 1.0;
    QLineF mVelocityLines[3];
    QLineF mAccelerationLines[3];
    QPen mVelocityPen;
    QPen mAccelerationPen;
    std::optional<QPen> mVelocityComponentPens[2];
    std::optional<QPen> mAccelerationComponentPens[2];
};
