#pragma once
#include <QString>

class CircuitSimulator;

// The process-wide list of circuit simulators (not owned) through which the engine's reports reach
// the simulators whose diagrams are simulating: the engine's reports carry no simulator. Created by
// the circuit display, destroyed after the program's event loop. Main thread only.
class SimulatorRegistry
{
public:
    SimulatorRegistry() = delete;

    static void Create();
    static void Destroy();
    static bool Exists();
    // Appends the simulator (nothing without a list) and makes it its adapter's owner; the engine
    // starts with the first simulation, not here.
    static void Register(CircuitSimulator* simulator);
    // Removes its first occurrence.
    static void Unregister(CircuitSimulator* simulator);
    static int Count();

    // The phase of the last simulator in the list whose diagram simulates; 0 when none does.
    static int ActivePhase();

    // Each reaches every simulator whose diagram simulates, over a copy of the list.
    static void BroadcastOperatingPointValue(const QString& name, double value);
    static void BroadcastNodeVoltageSample(int node, double value);
    static void BroadcastTransientValue(const QString& name, double value);
    static void BroadcastChargeResistance(const QString& name, double resistance);
    static void BroadcastVectorDeclared(const QString& name);
    static void BroadcastIsCharging(const QString& name, bool charging);
    static void BroadcastEngineError(bool flag);
    // Every simulator in the list.
    static void BroadcastQuitEventLoop();
};
