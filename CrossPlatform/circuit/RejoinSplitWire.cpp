/*
 * Undoes the split in two stages: connector membership is moved first, then the wire is stretched
 * and the piece detached.
 */
#include "CrossPlatform/circuit/RejoinSplitWire.h"

#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/circuit/LinePathItem.h"

void RejoinSplitWire(ICircuitDiagram& diagram, LinePathItem& wire, LinePathItem& piece, const QPointF& point,
    const QPointF& farEnd)
{
    Connector* split = diagram.FindConnectorAt(point);
    Connector* far = diagram.FindConnectorAt(farEnd);
    // Both connectors were looked up before any change, and the far one gains the wire before it
    // loses the piece.
    diagram.RemoveConnectorForComponent(split, &piece);
    diagram.InsertConnectorForComponent(far, &wire);
    diagram.RemoveConnectorForComponent(split, &wire);
    diagram.RemoveConnectorForComponent(far, &piece);
    wire.SetFlipped(false);
    wire.ResizeTo(farEnd);
    piece.hide();
    wire.SetSelected(false, false);
    diagram.DetachItem(&piece);
    diagram.EnsureItemConnectors(&wire);
    diagram.ReattachItem(&wire);
}
