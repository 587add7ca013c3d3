#pragma once
#include "tests/CrossPlatform/circuit/CircuitFixture.h"

#include "CrossPlatform/circuit/CircuitSimulator.h"
#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/SimulatorRegistry.h"
#include "CrossPlatform/circuit/SpiceInput.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "tests/support/circuit/ScriptedSpiceEngine.h"

#include <algorithm>

// A diagram that simulates as long as the test says, as the run of a simulate operation does.
class SimulatingCircuitDiagram : public VNCircuitDiagram
{
public:
    using VNCircuitDiagram::VNCircuitDiagram;
    bool IsSimulating() override { return mSimulatingNow; }
    int SetCapacitorResistance(GraphicsComponent* item, double ohms) override
    {
        mResistances.append(ohms);
        return VNCircuitDiagram::SetCapacitorResistance(item, ohms);
    }
    bool mSimulatingNow = true;
    QList<double> mResistances;
};

// A real diagram with its simulator in the process's registry, the stand-ins of the component kinds
// and the real engine unless a test scripts one.
class CircuitNetlistTest : public CircuitTest
{
protected:
    void SetUp() override
    {
        CircuitTest::SetUp();
        SpiceInput::UseEngine(nullptr);
        SimulatorRegistry::Create();
        mCircuit = new SimulatingCircuitDiagram(nullptr, nullptr);
        mScene.addItem(mCircuit);
    }
    void TearDown() override
    {
        delete mCircuit;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SimulatorRegistry::Destroy();
        SpiceInput::UseEngine(nullptr);
        CircuitTest::TearDown();
    }

public:
    // A component whose terminals sit at (x, y) and (x + 160, y), with its value.
    template <class Item = TestEditableKind> Item* Between(int kind, double x, double y, double value = 0)
    {
        auto* item = dynamic_cast<Item*>(mCircuit->CreateComponent(kind, QPointF(x, y - 80)));
        if constexpr (std::is_base_of_v<EditableComponentGraphicsItem, Item>) {
            if (item && value != 0)
                item->SetComponentValue(value, item->GetBaseUnit());
        }
        return item;
    }
    LinePathItem* Wire(const QPointF& a, const QPointF& b)
    {
        auto* wire = new LinePathItem(mCircuit, mCircuit);
        wire->SetOrientation(a.x() == b.x() ? LinePathItem::Vertical : LinePathItem::Horizontal);
        wire->SetEnds(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
            QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
        return wire;
    }
    // Two vertical wires joining the terminals at heights top and bottom.
    void Loop(double x, double top, double bottom)
    {
        Wire(QPointF(x, top), QPointF(x, bottom));
        Wire(QPointF(x + 160, top), QPointF(x + 160, bottom));
    }
    CircuitSimulator& Simulator() { return *mCircuit->GetSimulator(); }
    // The preparation of a run: start, nets, loop wires and the netlist; the start component.
    GraphicsComponent* BuildNetlist()
    {
        Simulator().Reset();
        GraphicsComponent* start = mCircuit->FindStartComponent();
        for (Connector* connector : mCircuit->GetAllConnectors())
            connector->SetNetNumber(-1);
        mCircuit->NumberNodes(start);
        mCircuit->FindLoopWires();
        mCircuit->CreateNetlist(start);
        return start;
    }
    QString Netlist() { return Simulator().GetSpiceInput().GetNetlist(); }
    bool Run()
    {
        BuildNetlist();
        return Simulator().StartSimulation();
    }
    double CurrentOf(GraphicsComponent* item) const
    {
        return mCircuit->GetComponentCurrents().value(item, std::nan(""));
    }

    SimulatingCircuitDiagram* mCircuit = nullptr;
};
