#pragma once
#include <QPointF>
#include <QPointer>
#include <QUndoCommand>

class ICircuitDiagram;
class LinePathItem;

// A connector inserted into the middle of a wire, which splits it in two at the point: the first
// redo makes the second wire, later redos show it again; undo joins the two halves back into the
// wire. Does nothing once the wire or the diagram is gone; the second wire stays the diagram's child.
class UndoInsertConnectorItemCreate : public QUndoCommand
{
public:
    UndoInsertConnectorItemCreate(LinePathItem* wire, const QPointF& point, ICircuitDiagram* diagram);

    void redo() override;
    void undo() override;

    LinePathItem* GetNewWire() const;

private:
    QPointer<LinePathItem> mWire;
    QPointF mPoint;
    QPointer<ICircuitDiagram> mDiagram;
    QPointer<LinePathItem> mNewWire;
    // The far end of the wire before the split.
    QPointF mFarEnd;
    bool mFirstRedo = true;
};
