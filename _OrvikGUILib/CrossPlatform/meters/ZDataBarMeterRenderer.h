#pragma once

#include "_OrvikGUILib/CrossPlatform/meters/BarState.h"

#include <QGraphicsWidget>
#include <QLineF>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

class IBarMeterColumnOwner;
class ZDataValue;
class ZLinearAxis;

// The bar area of a bar meter: gridlines of the value axis, one bar per column in equal stripes, and
// dragging that scrolls the axis. The meter owns it as a child item. Main thread only.
class ZDataBarMeterRenderer : public QGraphicsWidget
{
    Q_OBJECT

public:
    static constexpr int MaximumGridlines = 40;
    static constexpr double PaintInset = 10.0;

    // A bar as painted: its state, its value's text and its rectangle after the inset.
    struct DrawnBar
    {
        BarState mState;
        QString mText;
        QRectF mRect;
    };

    ZDataBarMeterRenderer(QGraphicsItem* parent, IBarMeterColumnOwner* owner);

    virtual void DrawGridlines(QPainter* painter);
    virtual void DrawBar(QPainter* painter, BarState state, const QColor& colour, QRectF& rect, double inset);
    // The rectangle of the column's bar in this area's coordinates, and its state.
    virtual BarState ComputeBarRect(int column, double minimum, double maximum, double value, QRectF& out);
    virtual double GetBarInset(double requested);
    virtual void SetLastPointerPos(const QPointF& position) { mLastPointer = position; }
    virtual QPointF GetLastPointerPos() const { return mLastPointer; }

    // The number a value draws as: not a number in its not-a-number state, 0 while unset.
    static double BarValueOf(const ZDataValue& value);

    void ComputeVerticalGridlines();
    void SetAxis(ZLinearAxis* axis);
    ZLinearAxis* GetAxis() const;
    const QList<QLineF>& GetGridlines() const { return mGridlines; }
    int GetZeroLineIndex() const { return mZeroLine; }
    IBarMeterColumnOwner* GetOwner() const { return mOwner; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

    // Every column's bar while a column has data, each one's state, text and rectangle appended to
    // drawn when given.
    void DrawColumnBars(QPainter* painter, QList<DrawnBar>* drawn);
    // The bar pen of painting: cosmetic, solid, black, square cap, bevel join.
    static QPen BarPen();
    // The stripe of a column and the length along the value direction.
    QRectF StripeOf(int column, double& valueLength) const;

private:
    IBarMeterColumnOwner* mOwner;
    QPointer<ZLinearAxis> mAxis;
    QList<QLineF> mGridlines;
    int mZeroLine = -1;
    QPointF mLastPointer;
    bool mDragged = false;
};
