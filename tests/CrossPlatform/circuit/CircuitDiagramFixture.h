#pragma once
#include "tests/CrossPlatform/circuit/CircuitFixture.h"

#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "tests/support/QtPrinters.h"

#include <QStringList>

#include <algorithm>

// The map as positions: each connector's centre with the kinds paired there, sorted.
inline QStringList MapPicture(VNCircuitDiagram& diagram)
{
    QStringList lines;
    for (Connector* connector : diagram.GetAllConnectors()) {
        QStringList kinds;
        for (GraphicsComponent* item : diagram.GetItemsAt(connector))
            kinds << QString::number(item->GetComponentType());
        const QPointF centre = connector->GetCenter();
        lines << QStringLiteral("%1,%2:%3%4")
                     .arg(centre.x())
                     .arg(centre.y())
                     .arg(kinds.join(QLatin1Char('+')),
                         connector->IsMarked() ? QStringLiteral(" marked") : QString());
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Connectors that lost their last item go once control would be back in the event loop.
inline void DeleteLater()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A real circuit diagram in the scene, with the stand-ins of the component kinds.
class VNCircuitDiagramTest : public CircuitTest
{
protected:
    void SetUp() override
    {
        CircuitTest::SetUp();
        mCircuit = new VNCircuitDiagram(nullptr, nullptr);
        mScene.addItem(mCircuit);
    }
    void TearDown() override
    {
        delete mCircuit;
        DeleteLater();
        CircuitTest::TearDown();
    }

    template <class Item = CircuitGraphicsItem> Item* Make(int kind, const QPointF& at)
    {
        return dynamic_cast<Item*>(mCircuit->CreateComponent(kind, at));
    }
    // A component turned upright: its terminals at the middle of its top and bottom edges.
    template <class Item = CircuitGraphicsItem> Item* MakeUpright(int kind, const QPointF& at)
    {
        Item* item = Make<Item>(kind, at);
        if (item)
            item->RotateBy(90);
        return item;
    }
    // A wire placed as a loaded one is: joined to what lies at its ends, splitting nothing.
    LinePathItem* Wire(const QPointF& a, const QPointF& b)
    {
        auto* wire = new LinePathItem(mCircuit, mCircuit);
        wire->SetOrientation(a.x() == b.x() ? LinePathItem::Vertical : LinePathItem::Horizontal);
        wire->SetEnds(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
            QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
        return wire;
    }
    Connector* At(const QPointF& point) const { return mCircuit->FindNearestConnector(point, 0); }
    int WireCount() const { return mCircuit->GetAllWires().size(); }

    VNCircuitDiagram* mCircuit = nullptr;
};
