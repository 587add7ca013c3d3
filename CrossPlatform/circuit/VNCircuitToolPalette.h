#pragma once
#include <QGraphicsWidget>
#include <QPixmap>

class ICircuitDisplay;
class QGraphicsLinearLayout;
class QGraphicsProxyWidget;
class QGraphicsSceneMouseEvent;
class QMimeData;
class QScrollBar;
class VNCircuitToolPaletteContainer;

// The left-hand part of the circuit display: a rounded column of component pictures that scrolls
// with an embedded bar when the display is too short for it; dragging a picture carries its kind to
// the diagram's viewport. Main thread only.
class VNCircuitToolPalette : public QGraphicsWidget
{
    Q_OBJECT

public:
    static constexpr int DragImageSide = 150;

    VNCircuitToolPalette(int style, QGraphicsItem* parent);

    void SetDisplay(ICircuitDisplay* display) { mDisplay = display; }
    void SetComponentStyle(int style);
    VNCircuitToolPaletteContainer* GetContainer() const { return mContainer; }
    QScrollBar* GetScrollBar() const { return mVerticalScrollBar; }
    bool IsScrollBarShown() const;

    // The payload of a drag of the kind: the kind as one 32-bit integer.
    static QMimeData* MakeDragData(int kind);
    // The picture a drag of the kind shows at the zoom, in the style.
    static QPixmap MakeDragImage(int kind, double zoom, int style);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
    void SliderValueChanged(int value);
    void PaletteGeometryChanged();
    void SlotStartDrag(QGraphicsSceneMouseEvent* event, int itemType);

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint) const override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    ICircuitDisplay* mDisplay = nullptr;
    QGraphicsWidget* mClipArea;
    VNCircuitToolPaletteContainer* mContainer;
    QScrollBar* mVerticalScrollBar;
    QGraphicsProxyWidget* mScrollProxy;
    QGraphicsLinearLayout* mLayout;
};
