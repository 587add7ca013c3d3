#pragma once
#include <QGraphicsSvgItem>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A movable SVG picture that draws its whole document scaled into a rectangle of its own rather than at
// the document's natural size; the circuit components are drawn from these. A missing or unreadable
// file gives an empty picture and a log line. Main thread only.
class ZGraphicsSvgItem : public QGraphicsSvgItem
{
    Q_OBJECT

public:
    explicit ZGraphicsSvgItem(const QString& fileName, QGraphicsItem* parent = nullptr);

    // Also makes the render rectangle (0, 0, width, height).
    void SetSize(const QSizeF& size);
    QSizeF GetSize() const { return mSize; }
    void SetRenderRect(const QRectF& rect) { mRenderRect = rect; }
    QRectF GetRenderRect() const { return mRenderRect; }
    void SetMovable(bool movable) { setFlag(QGraphicsItem::ItemIsMovable, movable); }
    const QString& GetFileName() const { return mFileName; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QString mFileName;
    QSizeF mSize { 160, 160 };
    QRectF mRenderRect { 0, 0, 160, 160 };
};
