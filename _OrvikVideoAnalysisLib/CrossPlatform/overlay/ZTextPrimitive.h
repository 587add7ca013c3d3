#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayPrimitive.h"

class ZDoubleValidator;

// An editable number text over the frame: only keys that leave at least the start of a number are
// taken; Return keeps an acceptable number, Escape restores the text from before editing.
class ZTextPrimitive : public ZOverlayPrimitive<QGraphicsTextItem>
{
public:
    ZEvent<QGraphicsItem*> TextEdited;
    // True when the new text stayed.
    ZEvent<QGraphicsItem*, bool> EditingFinished;

    explicit ZTextPrimitive(QGraphicsItem* parent, IAppearanceProvider* provider = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    // 0 invalid, 1 the start of a number, 2 a number.
    int Validate(const QString& text) const;
    void EndEditing();

    ZDoubleValidator* mValidator;
    QString mRemembered;
    // Set while editing ends, when dropping the focus must not finish the editing a second time.
    bool mEnding = false;
};
