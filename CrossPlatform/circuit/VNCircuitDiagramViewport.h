#pragma once
#include <QGraphicsWidget>
#include <QPointF>
#include <QRectF>
#include <QTransform>

class ICircuitDisplay;
class QGraphicsProxyWidget;
class QScrollBar;
class VNCircuitDiagram;

// The right-hand part of the circuit display: the diagram on a clipping content area, placed by its
// item transform (a zoom, then an offset), two scroll bars embedded in the scene, zoom steps about a
// point, the white ground with a rubber band that selects, and the drop target of the palette's
// components. Main thread only.
class VNCircuitDiagramViewport : public QGraphicsWidget
{
    Q_OBJECT

public:
    static constexpr double ZoomInStep = 1.1;
    static constexpr double ZoomOutStep = 0.9;
    static constexpr double Grid = 40;
    // The snapped drop point sits this far inside its grid square; the drop area's side.
    static constexpr double DropInset = 15;
    static constexpr double DropSize = 130;

    VNCircuitDiagramViewport(ICircuitDisplay* display, QGraphicsItem* parent);

    // Zooms about the centre, in the content area's coordinates, unless that leaves the zoom range.
    void ZoomAt(const QPointF& centre, double step);
    double GetZoomFactor() const { return mZoomFactor; }
    VNCircuitDiagram* GetDiagram() const { return mDiagram; }
    QGraphicsWidget* GetContent() const { return mContent; }
    QScrollBar* GetVerticalScrollBar() const { return mVerticalScrollBar; }
    QScrollBar* GetHorizontalScrollBar() const { return mHorizontalScrollBar; }
    QRectF GetScrollRegion() const { return mScrollRegion; }
    QPointF GetOffset() const { return QPointF(mOffsetX, mOffsetY); }
    // Moves the diagram in the content area by the offset, the scroll bars following.
    void MoveDiagramBy(const QPointF& offset);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
    void VerticalSliderValueChanged(int value);
    void HorizontalSliderValueChanged(int value);
    void GeometryChanged();
    void AdjustContentGeomtry();
    void SlotZoomIn();
    void SlotZoomOut();

protected:
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    void ApplyTransform();
    void UpdateScrollRegion();
    void UpdateVerticalBar();
    void UpdateHorizontalBar();
    void UpdateAll();
    // The point in the diagram's coordinates on the grid, inset into its square.
    QPointF SnapDropPoint(const QPointF& contentPoint) const;
    // The kind a drag carries; false when it carries none.
    static bool ReadKind(const QGraphicsSceneDragDropEvent* event, int& kind);

    QGraphicsWidget* mContent;
    VNCircuitDiagram* mDiagram;
    QScrollBar* mVerticalScrollBar;
    QScrollBar* mHorizontalScrollBar;
    QGraphicsProxyWidget* mVerticalProxy;
    QGraphicsProxyWidget* mHorizontalProxy;
    double mZoomFactor = 1.0;
    double mOffsetX = 0;
    double mOffsetY = 0;
    QRectF mScrollRegion;
    double mMaxZoom = 1.4;
    double mMinZoom = 0.6;
    QTransform mZoomTransform;
    QPointF mBandStart;
    QPointF mBandEnd;
    bool mFirstShow = true;
};
