#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"

#include <QGraphicsTextItem>

class QTouchEvent;
class ZTextItemWidget;
class ZTimerElapsedEventArgs;

// The text item inside a ZTextItemWidget, which owns it: it edits the widget's document and carries out
// the widget's key, mouse, touch, focus and context-menu handling, and paints the text, in single-line
// mode with the cursor it blinks itself (on a ZTimer, half the platform's flash time; a flash time of 0
// shows the cursor steadily). Its bounding rectangle is the widget's rectangle mapped into it, so that its
// scroll translation shows the text through the widget as through a window. Main thread only.
class ZTextItemEditor final : public QGraphicsTextItem, public ZEventHandlerHost
{
public:
    explicit ZTextItemEditor(ZTextItemWidget* owner);
    ~ZTextItemEditor() override;
    ZTextItemEditor(const ZTextItemEditor&) = delete;
    ZTextItemEditor& operator=(const ZTextItemEditor&) = delete;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // Before the owner's rectangle changes.
    void PrepareGeometryChange() { prepareGeometryChange(); }
    bool IsCursorShown() const { return mCursorShown; }
    bool IsBlinking() const { return mBlinkTimer.IsActive(); }

protected:
    bool sceneEvent(QEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void OnBlink(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void PaintSingleLine(QPainter* painter);
    // A touch becomes the left button's press, move or release at its first point.
    void TouchAsMouse(QTouchEvent* touch);
    // The steps after a key press that went to the text or the application.
    void AfterKey(int positionBefore);

    ZTextItemWidget* mOwner;
    bool mCursorShown = false;
    ZTimer mBlinkTimer;
};
