#include "CrossPlatform/circuit/VNCircuitDiagram.h"

#include "CrossPlatform/circuit/CircuitGraphicsItem.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>

namespace {

const QString ComponentsName = QStringLiteral("CircuitComponents");
const QString ComponentName = QStringLiteral("CircuitComponent");
const QString LinesName = QStringLiteral("CircuitLines");
const QString LineName = QStringLiteral("CircuitLine");
const QString KindName = QStringLiteral("CircuitComponentType");

// A loaded wire that shares length with a parallel wire already there would be two wires in one.
bool LiesOnAnotherWire(const QList<LinePathItem*>& wires, const LinePathItem* wire)
{
    const QRectF own = wire->GetOverlapRect();
    for (const LinePathItem* other : wires) {
        if (other == wire || other->GetOrientation() != wire->GetOrientation())
            continue;
        const QRectF common = other->GetOverlapRect().intersected(own);
        if (common.width() > 0 && common.height() > 0)
            return true;
    }
    return false;
}

// The loaded components keep their places while the rest loads: their rectangles are taken once.
bool OverlapsAny(const QVector<QRectF>& loaded, const QRectF& own)
{
    for (const QRectF& other : loaded) {
        const QRectF common = other.intersected(own);
        if (common.width() > 0 && common.height() > 0)
            return true;
    }
    return false;
}

} // namespace

void VNCircuitDiagram::Save(QDomNode element)
{
    QDomDocument document = element.ownerDocument();
    if (document.isNull()) {
        qWarning().noquote() << "VNCircuitDiagram::Save: the element has no document; nothing written";
        return;
    }
    const QList<GraphicsComponent*> selected = GetSelectedItems();
    // Every item a direct child of the diagram, so that positions are the diagram's.
    if (!selected.isEmpty())
        ClearSelection();
    QDomElement lines = document.createElement(LinesName);
    QDomElement components = document.createElement(ComponentsName);
    for (GraphicsComponent* item : qAsConst(mItemOrder)) {
        if (item->GetComponentType() == VNCircuitLibrary::CircuitItemLineType) {
            QDomElement line = document.createElement(LineName);
            item->Save(line);
            lines.appendChild(line);
        } else {
            QDomElement component = document.createElement(ComponentName);
            component.setAttribute(KindName, item->GetComponentType());
            item->Save(component);
            components.appendChild(component);
        }
    }
    element.appendChild(components);
    element.appendChild(lines);
    if (!selected.isEmpty())
        SelectItems(selected, false);
}

void VNCircuitDiagram::Load(const QDomNode& element)
{
    mLoadingItems = true;
    const QDomElement components = element.firstChildElement(ComponentsName);
    QVector<QRectF> loaded;
    for (QDomElement entry = components.firstChildElement(ComponentName); !entry.isNull();
         entry = entry.nextSiblingElement(ComponentName)) {
        int kind = 0;
        if (!XmlReadIntAttribute(entry, KindName, kind)) {
            qWarning().noquote() << "VNCircuitDiagram::Load: a component without a readable kind is skipped";
            continue;
        }
        // An unknown kind is refused, with its own line, by the creation.
        auto* component = dynamic_cast<CircuitGraphicsItem*>(CreateComponent(kind, QPointF(0, 0)));
        if (!component)
            continue;
        component->Load(entry);
        ReattachItem(component);
        // A file may hold components on top of each other; they load, shown as overlapping.
        const QRectF place = component->GetOverlapRect();
        if (OverlapsAny(loaded, place)) {
            qWarning().noquote() << "VNCircuitDiagram::Load: a component of kind" << kind
                                 << "lies on one loaded before it and is shown overlapping";
            component->SetOverlapping(true);
            component->update();
        }
        loaded.append(place);
    }
    const QDomElement lines = element.firstChildElement(LinesName);
    // Loading neither splits nor joins wires: the list grows only by the wires loaded here.
    QList<LinePathItem*> wires = GetAllWires();
    for (QDomElement entry = lines.firstChildElement(LineName); !entry.isNull();
         entry = entry.nextSiblingElement(LineName)) {
        auto* wire = new LinePathItem(this, this);
        wire->Load(entry);
        if (!wire->IsPositioned() || wire->GetLength() <= 0) {
            qWarning().noquote() << "VNCircuitDiagram::Load: wire" << wire->GetSegment()
                                 << "has no length or no ends and is skipped";
            RemoveItem(wire, false);
            delete wire;
            continue;
        }
        // A placed wire has re-attached itself. A file may hold wires on top of each other: they
        // load as saved, shown overlapping, for the person to move apart.
        // As the diagram lists its wires: only one that its re-attachment paired.
        if (mItemOrder.contains(wire))
            wires.append(wire);
        if (LiesOnAnotherWire(wires, wire)) {
            qWarning().noquote() << "VNCircuitDiagram::Load: wire" << wire->GetSegment()
                                 << "lies on another wire and is shown overlapping";
            wire->SetOverlapping(true);
        }
    }
    mLoadingItems = false;
    if (mGeometryAdjustPending) {
        mGeometryAdjustPending = false;
        emit AdjustGeometry();
    }
    RefreshConnectorMarks();
}
