#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/ZDataAreaAppearanceSettings.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxisCustomer.h"

#include <QGraphicsWidget>
#include <QLineF>
#include <QVector>

class IDataAreaOwner;

// The rectangle of a plot area in which the data series are drawn. It paints the grid lines that
// continue the ticks of its axes, the origin lines and the focus frame, turns a left-button drag into
// a translation its plot area carries out, and takes a few single-key shortcuts. It owns only its
// cached grid lines; the axes and the plot area outlive it or tell it when they go.
// Threading: the main thread.
class ZDataArea : public QGraphicsWidget, public ZLinearAxisCustomer, public ZDataAreaAppearanceSettings
{
    Q_OBJECT

public:
    ZDataArea(IDataAreaOwner* owner, QGraphicsItem* parentItem);
    ~ZDataArea() override;

    void SetHorizontalAxis(ZLinearAxis* axis);
    void SetVerticalAxis(ZLinearAxis* axis);
    ZLinearAxis* HorizontalAxis() const { return mHorizontalAxis; }
    ZLinearAxis* VerticalAxis() const { return mVerticalAxis; }

    void RefreshGridlines();
    // Each appends to the caches; callers empty them first.
    void ComputeHorizontalGridlines();
    void ComputeVerticalGridlines();
    const QVector<QLineF>& MajorGridLines() const { return mMajorGridLines; }
    const QVector<QLineF>& MinorGridLines() const { return mMinorGridLines; }

    virtual void SetLastPointerPosition(const QPointF& position);
    virtual QPointF LastPointerPosition() const;
    // Mouse panning happens only while this is 0.
    virtual void SetTouchMode(int mode);
    virtual int TouchMode() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // ZLinearAxisCustomer
    void AxisRangeChanged(ZLinearAxis* axis) override;
    void AxisGeometryChanged(ZLinearAxis* axis) override;
    void AxisRangeChangedByUser(ZLinearAxis* axis) override;
    void AxisDivisionsChanged(ZLinearAxis* axis) override;
    void AxisDestroyed(ZLinearAxis* axis) override;
    void AxisUnitChanged(ZLinearAxis* axis, int previousUnit, int unit) override;
    void AxisFocusChanged(ZLinearAxis* axis, bool hasFocus) override;

    // ZDataAreaAppearanceSettings
    void ShowMajorDivisionsChanged() override;
    void ShowMinorDivisionsChanged() override;
    void UseOpacityChanged() override;
    void OpacityChanged() override;
    void ColorsChanged() override;

protected:
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    // Geometry reaches the grid through the axes, which tell their customers when they move.
    void moveEvent(QGraphicsSceneMoveEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    void ReplaceAxis(ZLinearAxis*& member, ZLinearAxis* axis);

    IDataAreaOwner* mOwner;
    ZLinearAxis* mVerticalAxis = nullptr;
    ZLinearAxis* mHorizontalAxis = nullptr;
    bool mDragMoved = false;
    QPointF mLastPointerPosition;
    QVector<QLineF> mMajorGridLines;
    QVector<QLineF> mMinorGridLines;
    int mTouchMode = 0;
};
