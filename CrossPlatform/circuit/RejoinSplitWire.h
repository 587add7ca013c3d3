#pragma once

class ICircuitDiagram;
class LinePathItem;
class QPointF;

// Undoes a wire's split at a point: the piece from the point to the far end leaves the diagram and
// the wire reaches the far end again, with its connectors as before the split. Shared by the undo
// steps of a component dropped on a wire and of a connector inserted into one.
void RejoinSplitWire(ICircuitDiagram& diagram, LinePathItem& wire, LinePathItem& piece, const QPointF& point,
    const QPointF& farEnd);
