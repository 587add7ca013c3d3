#pragma once
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QUndoCommand>
#include <QVector>

class GraphicsComponent;
class ICircuitDiagram;

// Several items deleted together: redo takes each out and hides it, undo shows them again, selected,
// with connectors at the terminal points each had. Items gone in between are skipped.
class UndoComponentItemGroupDelete : public QUndoCommand
{
public:
    UndoComponentItemGroupDelete(const QList<GraphicsComponent*>& items, ICircuitDiagram* diagram);

    void redo() override;
    void undo() override;

private:
    QList<QPointer<GraphicsComponent>> mItems;
    QPointer<ICircuitDiagram> mDiagram;
    // One list per item, filled by each redo.
    QList<QVector<QPointF>> mTerminals;
};
