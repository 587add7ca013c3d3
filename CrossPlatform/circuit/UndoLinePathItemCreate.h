#pragma once
#include <QPointF>
#include <QPointer>
#include <QUndoCommand>

class ICircuitDiagram;
class LinePathItem;

// A wire drawn from a connector. Pushed once the drag has placed it, so the first redo only shows it
// and joins its ends; undo takes it out for later. Does nothing once the wire or the diagram is gone.
class UndoLinePathItemCreate : public QUndoCommand
{
public:
    UndoLinePathItemCreate(
        LinePathItem* wire, const QPointF& start, const QPointF& end, ICircuitDiagram* diagram);

    void redo() override;
    void undo() override;

private:
    QPointer<LinePathItem> mWire;
    QPointer<ICircuitDiagram> mDiagram;
    int mOrientation;
    QPointF mStart;
    QPointF mEnd;
    bool mFirstRedo = true;
};
