#pragma once
#include <QPair>
#include <QString>

class GraphicsComponent;
class QEventLoop;

// Where the engine's data goes during a simulation.
enum class SimulationPhase {
    OperatingPoint = 0,
    Transient = 1,
    ChargeDetection = 2,
};

// What the engine adapter calls back on the simulator that holds it, through the process-wide
// registry. Main thread only.
class ISimulationOwner
{
public:
    virtual ~ISimulationOwner() = default;

    virtual void OnOperatingPointValue(const QString& name, double value) = 0;
    virtual void OnNodeVoltageSample(int node, double value) = 0;
    virtual void OnTransientValue(const QString& name, double value) = 0;
    // The quit of every registered simulator reaches the loop queued.
    virtual void ConnectQuitEventLoop(QEventLoop* loop) = 0;
    virtual void QuitEventLoops() = 0;
    virtual void OnChargeResistance(const QString& name, double resistance) = 0;
    // A SimulationPhase.
    virtual int GetSimulationPhase() const = 0;
    virtual void OnVectorDeclared(const QString& name) = 0;
    virtual void SetIsCharging(const QString& name, bool charging) = 0;
    // The nets of the lowest and the highest voltage around the capacitor.
    virtual QPair<int, int> GetCapacitorNodes(GraphicsComponent* item) = 0;
    virtual void OnEngineError(bool flag) = 0;
};
