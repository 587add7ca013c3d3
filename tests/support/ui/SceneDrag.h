#pragma once
#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>

#include <memory>

// A drag through a scene as the view delivers it: enter, moves and the drop or leave, each a built
// scene event with the left button held, carrying the payload that the drag's builder made (owned).
class SceneDrag
{
public:
    SceneDrag(QGraphicsScene& scene, std::unique_ptr<QMimeData> mime)
        : mScene(scene)
        , mMime(std::move(mime))
    {
    }

    // The enter and a first move there, as a real drag sends them; whether the move was accepted.
    bool Enter(const QPointF& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return Send(QEvent::GraphicsSceneDragEnter, at, modifiers) && Move(at, modifiers);
    }
    bool Move(const QPointF& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return Send(QEvent::GraphicsSceneDragMove, at, modifiers);
    }
    bool Drop(const QPointF& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return Send(QEvent::GraphicsSceneDrop, at, modifiers);
    }
    void Leave() { Send(QEvent::GraphicsSceneDragLeave, QPointF(), Qt::NoModifier); }

private:
    bool Send(QEvent::Type type, const QPointF& at, Qt::KeyboardModifiers modifiers)
    {
        QGraphicsSceneDragDropEvent event(type);
        event.setScenePos(at);
        event.setScreenPos(at.toPoint());
        event.setButtons(Qt::LeftButton);
        event.setModifiers(modifiers);
        event.setPossibleActions(Qt::CopyAction | Qt::MoveAction);
        event.setProposedAction(Qt::CopyAction);
        event.setMimeData(mMime.get());
        event.setAccepted(false);
        QApplication::sendEvent(&mScene, &event);
        return event.isAccepted();
    }

    QGraphicsScene& mScene;
    std::unique_ptr<QMimeData> mMime;
};
