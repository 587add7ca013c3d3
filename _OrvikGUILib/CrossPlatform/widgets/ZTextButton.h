#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"

#include <QIcon>

// A link-like button in a graphics scene: a text element with an icon at its leading edge, a pointing
// hand, a hover colour and a translucent look. A left press followed by a release clicks, unless the
// pointer left the button in between. Owned by its parent item; main thread only.
class ZTextButton : public ZTextElement
{
    Q_OBJECT

public:
    static constexpr int DefaultOpacity = 65;
    static constexpr double DefaultMargin = 15;

    ZTextButton(QGraphicsItem* parent, const QString& text, const QIcon& icon);
    explicit ZTextButton(QGraphicsItem* parent = nullptr);

    // Percent, clamped to 0 to 100: the alpha of the text and hover colours.
    void SetOpacity(int percent);
    int GetOpacity() const { return mOpacity; }
    const QColor& GetHoverColor() const { return mHoverColor; }
    const QIcon& GetIcon() const { return mIcon; }
    bool IsPressed() const { return mPressed; }
    bool IsHovered() const { return mHovered; }
    // The look the movie displays give their buttons: a larger font, a frame, one line.
    void ApplyAppearance();
    // A square of the button's height.
    QSizeF GetIconSize() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void clicked();

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;

private:
    void Initialize(const QIcon& icon);

    bool mPressed = false;
    bool mHovered = false;
    int mOpacity = 255;
    QColor mHoverColor { Qt::blue };
    QIcon mIcon;
};
