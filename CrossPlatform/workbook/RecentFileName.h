#pragma once
#include <QFont>
#include <QGraphicsObject>
#include <QPen>

// One line of the start screen's recent files (or their header): the path as plain text, blue under
// the pointer; a click asks for the file.
class RecentFileName : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit RecentFileName(const QString& text, QGraphicsItem* parent = nullptr);

    void SetFontAndSize(const QFont& font);
    QFont GetFont() const { return mFont; }
    int GetFontSize() const { return mFontSize; }
    QString GetText() const { return mText; }
    const QPen& GetPen() const { return mPen; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void LoadRecentFile(const QString& recentFile);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QPen mPen;
    QFont mFont;
    QString mText;
    int mFontSize = 0;
};
