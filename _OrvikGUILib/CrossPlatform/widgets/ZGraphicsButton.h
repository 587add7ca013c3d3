#pragma once
#include <QGraphicsWidget>
#include <QIcon>

// A push button inside a graphics scene: an icon (display mode 0) in a rounded frame, or a short text
// (mode 1). Only presses and releases on the icon count. Button type 0 clicks, 1 toggles, any other
// only presses and releases. Touch becomes mouse input: a tap clicks, a touch that travels beyond the
// start-drag distance (times the control scale) from where it began does not.
class ZGraphicsButton : public QGraphicsWidget
{
    Q_OBJECT

public:
    explicit ZGraphicsButton(QGraphicsItem* parent = nullptr);

    // A null icon clears the icon width; otherwise an empty icon size becomes 32 by 32.
    void SetIcon(const QIcon& icon);
    void SetIconSize(const QSize& size) { mIconSize = QSizeF(size); }
    void SetText(const QString& text) { mText = text; }
    void SetButtonType(int type) { mButtonType = type; }
    void SetDisplayMode(int mode) { mDisplayMode = mode; }
    void SetFramed(bool framed) { mFramed = framed; }
    bool IsChecked() const { return mChecked; }
    QSizeF GetIconSize() const { return mIconSize; }
    // Where pop-up menus of the button open.
    QPointF GetIconTopLeft() const { return mIconRect.topLeft(); }
    // Centres the icon rectangle in the button.
    void UpdateIconRect();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void clicked(bool checked = false);
    void pressed();
    void released();
    void toggled(bool checked);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;
    bool sceneEvent(QEvent* event) override;

private:
    bool mChecked = false;
    bool mFramed = true;
    QIcon mIcon;
    QSizeF mIconSize { 0, 0 };
    QRectF mIconRect;
    QString mText;
    int mButtonType = 0;
    int mDisplayMode = 4;
    bool mTouchMoved = false;
    QPointF mTouchStart;
    // The farthest the touch went from where it began.
    double mTouchTravel = 0;
};
