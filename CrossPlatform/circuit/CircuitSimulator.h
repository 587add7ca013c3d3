#pragma once
#include "CrossPlatform/circuit/ComponentEntry.h"
#include "CrossPlatform/circuit/ISimulationOwner.h"
#include "CrossPlatform/circuit/SpiceInput.h"

#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class ICircuitDiagram;

// Runs the circuit of one diagram in the SPICE engine: the diagram adds its components, the simulator
// writes them into the netlist through its adapter and, after a run, hands the operating point or the
// transient back to the diagram. A circuit without capacitors gets one operating point; one with
// capacitors a probe of which charge, an operating point when one does, a measure of the resistance
// each charges through, and a transient as long as the slowest needs. Owned by its diagram. Main
// thread only.
class CircuitSimulator : public QObject, public ISimulationOwner
{
    Q_OBJECT

public:
    // Charge times from this on are not taken.
    static constexpr double MaxChargeTimeSeconds = 1e6;

    explicit CircuitSimulator(ICircuitDiagram* diagram);
    ~CircuitSimulator() override;

    void AddResistor(int nodeA, int nodeB, double ohms, GraphicsComponent* item);
    void AddSource(int nodeA, int nodeB, double volts, GraphicsComponent* item);
    void AddLED(int nodeA, int nodeB, double forwardVolts, GraphicsComponent* item);
    void AddCapacitor(int nodeA, int nodeB, double farads, double initialVolts, GraphicsComponent* item);
    void AddZeroVoltSource(int nodeA, int nodeB, GraphicsComponent* item);
    void AddMilliohmResistor(int nodeA, int nodeB, GraphicsComponent* item);
    void AddVoltmeter(int nodeA, int nodeB, double ohms, GraphicsComponent* item);

    void Reset();
    // Runs the netlist built before and returns once the last engine run has ended; false when the
    // engine failed, timed out or found the circuit unsolvable (the diagram has heard of it).
    bool StartSimulation();
    QPair<int, int> GetComponentNodes(GraphicsComponent* item) const;
    // Milliseconds: the diagram's replay interval after a transient.
    double GetTimeStep() const { return mTimeStep; }
    // The netlist of the last run held a capacitor: its results are a transient.
    bool HasTransientResults() const { return mSpiceInput.CapacitorCount() > 0; }
    bool HasError() const { return mError; }
    double GetMaxChargeTime() const { return mMaxChargeTime; }
    ICircuitDiagram* GetDiagram() const;
    SpiceInput& GetSpiceInput() { return mSpiceInput; }
    const SpiceInput& GetSpiceInput() const { return mSpiceInput; }
    // The time step (ms) and stop time (s) of a transient for the longest charge time; the exponent
    // is that of the time in scientific form, 0 for 0.
    static void ChooseTimeStep(double maxChargeSeconds, double& stepMs, double& stopSeconds, int& exponent);

    void OnOperatingPointValue(const QString& name, double value) override;
    void OnNodeVoltageSample(int node, double value) override;
    void OnTransientValue(const QString& name, double value) override;
    void ConnectQuitEventLoop(QEventLoop* loop) override;
    void QuitEventLoops() override;
    void OnChargeResistance(const QString& name, double resistance) override;
    int GetSimulationPhase() const override { return static_cast<int>(mPhase); }
    void OnVectorDeclared(const QString& name) override;
    void SetIsCharging(const QString& name, bool charging) override;
    QPair<int, int> GetCapacitorNodes(GraphicsComponent* item) override;
    void OnEngineError(bool flag) override;

signals:
    void quitEventLoop();

private:
    // Maps the adapter's vector name to the item and saves the two nets.
    void Enter(const QString& vector, GraphicsComponent* item, int nodeA, int nodeB, bool saveNets);
    void RegisterNodeVoltage(int node);
    void ClearMaps();
    // The end of every run: the engine lets go of the circuit; a failure reaches the diagram.
    bool Finish(bool ok);

    bool mError = false;
    QPointer<ICircuitDiagram> mDiagram;
    SpiceInput mSpiceInput;
    QMap<QString, ComponentEntry> mComponents;
    QMap<QString, double> mNodes;
    SimulationPhase mPhase = SimulationPhase::OperatingPoint;
    double mMaxChargeTime = 0;
    double mTransientTime = 0;
    double mTimeStep = 100.0;
};
