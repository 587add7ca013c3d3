/*
 * Joins an SVG scene item with a layout item, so that a graphics layout can place the picture
 * while the scene paints it and delivers the mouse to it. Kind and path are fixed at construction.
 */
#pragma once
#include <QGraphicsLayoutItem>
#include <QGraphicsSvgItem>
#include <QString>

class QGraphicsSceneMouseEvent;

// One picture of the circuit palette, 80 by 40, from which its component kind is dragged; it neither
// moves nor becomes selected itself. Main thread only.
class ImageItem : public QGraphicsSvgItem, public QGraphicsLayoutItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsLayoutItem)

public:
    static constexpr double Width = 80;
    static constexpr double Height = 40;

    ImageItem(const QString& imagePath, int kind, QGraphicsItem* parent);

    int GetKind() const { return mKind; }
    const QString& GetImagePath() const { return mImagePath; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void setGeometry(const QRectF& rect) override;

signals:
    // The event belongs to the scene and lives only during the emission: connect directly and
    // don't keep the pointer.
    void SignalStartDrag(QGraphicsSceneMouseEvent* event, int itemType);

protected:
    // Minimum, preferred and maximum get the same answer, whatever the constraint.
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint) const override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QString mImagePath;
    int mKind;
};
