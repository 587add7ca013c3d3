#pragma once
#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include <vector>

// Built scene mouse events delivered through the scene, so that grabbing and hit tests run as for a
// real pointer. A press at from, moves, a release: each carries the press position of the left button,
// the modifiers held at the press and, as its last position, the position of the event before it.
class SceneMouse
{
public:
    explicit SceneMouse(QGraphicsScene& scene)
        : mScene(scene)
    {
    }

    bool Press(const QPointF& at, Qt::MouseButton button = Qt::LeftButton,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mPressAt = at;
        mLast = at;
        mButton = button;
        mModifiers = modifiers;
        return Send(QEvent::GraphicsSceneMousePress, at, button, button);
    }
    bool Move(const QPointF& to) { return Send(QEvent::GraphicsSceneMouseMove, to, Qt::NoButton, mButton); }
    bool Release(const QPointF& at)
    {
        return Send(QEvent::GraphicsSceneMouseRelease, at, mButton, Qt::NoButton);
    }
    // The second press of a double click, as the scene sends it after a press and a release.
    bool DoubleClick(const QPointF& at, Qt::MouseButton button = Qt::LeftButton)
    {
        mPressAt = at;
        mLast = at;
        mButton = button;
        return Send(QEvent::GraphicsSceneMouseDoubleClick, at, button, button);
    }
    // Press, one move to each point, release at the last one.
    void Drag(const QPointF& from, const QPointF& to)
    {
        Press(from);
        Move(to);
        Release(to);
    }

    // Press with the modifiers, one move to each point in turn, release where the last move ended.
    void DragThrough(const QPointF& from, const std::vector<QPointF>& through,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Press(from, Qt::LeftButton, modifiers);
        for (const QPointF& point : through)
            Move(point);
        Release(mLast);
    }

private:
    bool Send(QEvent::Type type, const QPointF& at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // The scene maps the event into the grabber through its cached scene transform, which the
        // event loop brings up to date between two events of a real pointer; here it is done first.
        for (QGraphicsItem* item : mScene.items())
            item->sceneTransform();
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setScreenPos(at.toPoint());
        event.setLastScenePos(mLast);
        event.setLastScreenPos(mLast.toPoint());
        event.setButtonDownScenePos(mButton, mPressAt);
        event.setButtonDownScreenPos(mButton, mPressAt.toPoint());
        event.setButton(button);
        event.setButtons(buttons);
        event.setModifiers(mModifiers);
        event.setAccepted(false);
        QApplication::sendEvent(&mScene, &event);
        mLast = at;
        return event.isAccepted();
    }

    QGraphicsScene& mScene;
    QPointF mPressAt;
    QPointF mLast;
    Qt::KeyboardModifiers mModifiers = Qt::NoModifier;
    Qt::MouseButton mButton = Qt::LeftButton;
};
