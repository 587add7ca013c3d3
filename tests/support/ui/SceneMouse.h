#pragma once
#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

// Built scene mouse events delivered through the scene, so that grabbing and hit tests run as for a
// real pointer. A press at from, moves, a release: each carries the press position of the left button.
class SceneMouse
{
public:
    explicit SceneMouse(QGraphicsScene& scene)
        : mScene(scene)
    {
    }

    bool Press(const QPointF& at, Qt::MouseButton button = Qt::LeftButton)
    {
        mPressAt = at;
        mButton = button;
        return Send(QEvent::GraphicsSceneMousePress, at, button, button);
    }
    bool Move(const QPointF& to) { return Send(QEvent::GraphicsSceneMouseMove, to, Qt::NoButton, mButton); }
    bool Release(const QPointF& at)
    {
        return Send(QEvent::GraphicsSceneMouseRelease, at, mButton, Qt::NoButton);
    }
    // Press, one move to each point, release at the last one.
    void Drag(const QPointF& from, const QPointF& to)
    {
        Press(from);
        Move(to);
        Release(to);
    }

private:
    bool Send(QEvent::Type type, const QPointF& at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setScreenPos(at.toPoint());
        event.setLastScenePos(at);
        event.setButtonDownScenePos(mButton, mPressAt);
        event.setButtonDownScreenPos(mButton, mPressAt.toPoint());
        event.setButton(button);
        event.setButtons(buttons);
        event.setAccepted(false);
        QApplication::sendEvent(&mScene, &event);
        return event.isAccepted();
    }

    QGraphicsScene& mScene;
    QPointF mPressAt;
    Qt::MouseButton mButton = Qt::LeftButton;
};
