#pragma once
#include <QObject>
#include <QPointF>
#include <QUndoCommand>

// One drag of a smart tool box. The first redo, run by the push, finds the box already where the drag
// left it; later redos and undos move it by the drag's offset (along the axes it may move on) and tell
// its owner through DraggedBy; the box's dragged mark goes with them. Inert once the box is gone. Main
// thread only.
class UndoSmartToolBoxMouseMove : public QObject, public QUndoCommand
{
    Q_OBJECT

public:
    UndoSmartToolBoxMouseMove(
        QObject* box, const QPointF& releasePoint, const QPointF& pressPoint, bool controlHeld);

    void undo() override;
    void redo() override;
    // Whether the box had been dragged before: undone, it takes that back.
    void SetDraggedBefore(bool dragged) { mDraggedBefore = dragged; }

public slots:
    void onDestroyed(QObject* obj = nullptr);

private:
    void MoveBoxBy(bool forward);

    bool mFirstRedoPending = true;
    QObject* mBox;
    QPointF mReleasePoint;
    QPointF mPressPoint;
    bool mControlHeld;
    bool mDraggedBefore = false;
};
