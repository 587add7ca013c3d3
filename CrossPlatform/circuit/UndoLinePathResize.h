#pragma once
#include <QLineF>
#include <QPointer>
#include <QUndoCommand>

class ICircuitDiagram;
class LinePathItem;

// A wire resized by dragging one of its ends. Pushed after the drag, so the first redo only re-pairs
// its connectors. Does nothing once the wire or the diagram is gone.
class UndoLinePathResize : public QUndoCommand
{
public:
    UndoLinePathResize(LinePathItem* wire, const QLineF& oldSegment, ICircuitDiagram* diagram);

    void redo() override;
    void undo() override;

private:
    void Apply(const QLineF* segment);

    QPointer<LinePathItem> mWire;
    QLineF mOldSegment;
    QLineF mNewSegment;
    QPointer<ICircuitDiagram> mDiagram;
    bool mFirstRedo = true;
};
