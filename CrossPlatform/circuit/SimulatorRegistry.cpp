/*
 * Fans each engine report out to the simulators on one shared list. The broadcasts go through
 * ForEachSimulating, which picks the simulators whose diagram is running, except the one that ends
 * event loops, which goes to the whole list. Create must come before Register for a simulator to
 * be listed; without a list the broadcasts do nothing.
 */
#include "CrossPlatform/circuit/SimulatorRegistry.h"

#include "CrossPlatform/circuit/CircuitSimulator.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"

#include <QVector>

namespace {

// Null until Create and again after Destroy; the methods that use it test for that.
QVector<CircuitSimulator*>* sSimulators = nullptr;

template <class Call> void ForEachSimulating(Call call)
{
    if (!sSimulators)
        return;
    // The loop walks a copy, so a handler may register or unregister simulators without upsetting
    // it. One removed meanwhile is still visited and must stay alive until the loop ends.
    const QVector<CircuitSimulator*> simulators = *sSimulators;
    for (CircuitSimulator* simulator : simulators) {
        ICircuitDiagram* diagram = simulator->GetDiagram();
        if (diagram && diagram->IsSimulating())
            call(*simulator);
    }
}

} // namespace

void SimulatorRegistry::Create()
{
    if (!sSimulators)
        sSimulators = new QVector<CircuitSimulator*>;
}

void SimulatorRegistry::Destroy()
{
    delete sSimulators;
    sSimulators = nullptr;
}

bool SimulatorRegistry::Exists()
{
    return sSimulators != nullptr;
}

void SimulatorRegistry::Register(CircuitSimulator* simulator)
{
    if (!simulator)
        return;
    if (sSimulators)
        sSimulators->append(simulator);
    // Done even without a list, so the adapter has its owner although no broadcast will reach the
    // simulator.
    simulator->GetSpiceInput().SetOwner(simulator);
}

void SimulatorRegistry::Unregister(CircuitSimulator* simulator)
{
    if (sSimulators)
        sSimulators->removeOne(simulator);
}

int SimulatorRegistry::Count()
{
    return sSimulators ? sSimulators->size() : 0;
}

int SimulatorRegistry::ActivePhase()
{
    int phase = 0;
    ForEachSimulating([&phase](CircuitSimulator& simulator) { phase = simulator.GetSimulationPhase(); });
    return phase;
}

void SimulatorRegistry::BroadcastOperatingPointValue(const QString& name, double value)
{
    ForEachSimulating([&](CircuitSimulator& simulator) { simulator.OnOperatingPointValue(name, value); });
}

void SimulatorRegistry::BroadcastNodeVoltageSample(int node, double value)
{
    ForEachSimulating([&](CircuitSimulator& simulator) { simulator.OnNodeVoltageSample(node, value); });
}

void SimulatorRegistry::BroadcastTransientValue(const QString& name, double value)
{
    ForEachSimulating([&](CircuitSimulator& simulator) { simulator.OnTransientValue(name, value); });
}

void SimulatorRegistry::BroadcastChargeResistance(const QString& name, double resistance)
{
    ForEachSimulating([&](CircuitSimulator& simulator) { simulator.OnChargeResistance(name, resistance); });
}

void SimulatorRegistry::BroadcastVectorDeclared(const QString& name)
{
    ForEachSimulating([&](CircuitSimulator& simulator) { simulator.OnVectorDeclared(name); });
}

void SimulatorRegistry::BroadcastIsCharging(const QString& name, bool charging)
{
    ForEachSimulating([&](CircuitSimulator& simulator) { simulator.SetIsCharging(name, charging); });
}

void SimulatorRegistry::BroadcastEngineError(bool flag)
{
    ForEachSimulating([&](CircuitSimulator& simulator) { simulator.OnEngineError(flag); });
}

void SimulatorRegistry::BroadcastQuitEventLoop()
{
    if (!sSimulators)
        return;
    // No test for a running diagram here: a simulator whose diagram has already stopped may still
    // have an event loop to leave.
    const QVector<CircuitSimulator*> simulators = *sSimulators;
    for (CircuitSimulator* simulator : simulators)
        emit simulator->quitEventLoop();
}
