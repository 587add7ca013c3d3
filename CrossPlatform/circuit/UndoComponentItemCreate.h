#pragma once
#include <QPointF>
#include <QPointer>
#include <QUndoCommand>
#include <QVector>

class GraphicsComponent;
class ICircuitDiagram;

// A component placed on the diagram: the first redo creates it, undo takes it out and hides it, a
// later redo brings the same item back at its old terminal points. The only command that deletes an
// item: the one it created, when it goes while the item is taken out.
class UndoComponentItemCreate : public QUndoCommand
{
public:
    UndoComponentItemCreate(ICircuitDiagram* diagram, int kind, const QPointF& position);
    ~UndoComponentItemCreate() override;

    void redo() override;
    void undo() override;

    // Null until the first redo, and when the kind made no component.
    GraphicsComponent* GetItem() const { return mItem.data(); }

private:
    QPointer<ICircuitDiagram> mDiagram;
    int mKind;
    QPointF mPosition;
    QPointer<GraphicsComponent> mItem;
    QVector<QPointF> mTerminals;
    bool mFirstRedo = true;
    bool mRemoved = false;
};
