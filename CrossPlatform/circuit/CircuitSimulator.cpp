/*
 * Runs a circuit through the SPICE engine and hands the results to the diagram. The Add methods
 * fill mSpiceInput and record under each element's vector name which component and nodes it stands
 * for; the result handlers use that record to find the component again. StartSimulation needs a
 * filled netlist: without capacitors it computes one operating point, else it probes for charging,
 * rebuilds the netlist, measures the charge time and runs over time. mPhase steers the handlers
 * and AddCapacitor meanwhile, and mError makes a run fail even when its last command reports
 * success.
 */
#include "CrossPlatform/circuit/CircuitSimulator.h"

#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/GraphicsComponent.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/circuit/SimulatorRegistry.h"
#include "framework/constants/CircuitSimulationConstants.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>

#include <cfloat>
#include <cmath>

namespace {

QString WithoutBranch(const QString& name)
{
    static const QLatin1String branch("#branch");
    // The engine reports a current as, say, "v1#branch", while the component is recorded under
    // "v1".
    return name.endsWith(branch) ? name.left(name.size() - branch.size()) : name;
}

// The decimal exponent of the value written with a mantissa in [1, 10); 0 for 0.
int DecimalExponent(double value)
{
    const double magnitude = std::abs(value);
    if (!(magnitude > 0) || !std::isfinite(magnitude))
        return 0;
    // Rounding in log10 can put the exponent one off near a power of ten. If 1000 came out as 2,
    // the mantissa would be 10 and the exponent is raised to 3. For 0.005 the floor of -2.3 gives
    // -3 and mantissa 5, which needs no change.
    int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    const double mantissa = magnitude / std::pow(10.0, exponent);
    if (mantissa >= 10)
        ++exponent;
    else if (mantissa < 1)
        --exponent;
    return exponent;
}

} // namespace

CircuitSimulator::CircuitSimulator(ICircuitDiagram* diagram)
    : mDiagram(diagram)
{
}

CircuitSimulator::~CircuitSimulator() = default;

ICircuitDiagram* CircuitSimulator::GetDiagram() const
{
    return mDiagram.data();
}

void CircuitSimulator::Enter(
    const QString& vector, GraphicsComponent* item, int nodeA, int nodeB, bool saveNets)
{
    // A refused element is not in the netlist.
    if (vector.isEmpty())
        return;
    mComponents.insert(vector, { item, nodeA, nodeB });
    // A voltmeter passes false here: it adds no request of its own to save the voltages of its
    // nodes.
    if (saveNets) {
        RegisterNodeVoltage(nodeA);
        RegisterNodeVoltage(nodeB);
    }
}

void CircuitSimulator::RegisterNodeVoltage(int node)
{
    // Node 0 is the ground of a SPICE netlist, so its voltage is 0 by definition and needs no
    // saving.
    if (node <= 0)
        return;
    const QString key = SpiceNodeVoltage.arg(node);
    // Several components share a node, but its voltage is requested once.
    if (mNodes.contains(key))
        return;
    mNodes.insert(key, node);
    mSpiceInput.AddSave(key);
}

void CircuitSimulator::AddResistor(int nodeA, int nodeB, double ohms, GraphicsComponent* item)
{
    Enter(mSpiceInput.AddResistor(nodeA, nodeB, ohms), item, nodeA, nodeB, true);
}

void CircuitSimulator::AddSource(int nodeA, int nodeB, double volts, GraphicsComponent* item)
{
    Enter(mSpiceInput.AddVoltageSource(nodeA, nodeB, volts), item, nodeA, nodeB, true);
}

void CircuitSimulator::AddLED(int nodeA, int nodeB, double forwardVolts, GraphicsComponent* item)
{
    Enter(mSpiceInput.AddDiode(nodeA, nodeB, forwardVolts), item, nodeA, nodeB, true);
}

void CircuitSimulator::AddCapacitor(
    int nodeA, int nodeB, double farads, double initialVolts, GraphicsComponent* item)
{
    // Only a circuit none of whose capacitors charges keeps the capacitors' voltages.
    const double start = mPhase == SimulationPhase::ChargeDetection ? initialVolts : 0;
    Enter(mSpiceInput.AddCapacitor(nodeA, nodeB, farads, start, item), item, nodeA, nodeB, true);
}

void CircuitSimulator::AddZeroVoltSource(int nodeA, int nodeB, GraphicsComponent* item)
{
    // A source of 0 volts changes nothing in the circuit, but SPICE reports its branch current,
    // which makes it a current probe.
    Enter(mSpiceInput.AddZeroVoltSource(nodeA, nodeB), item, nodeA, nodeB, true);
}

void CircuitSimulator::AddMilliohmResistor(int nodeA, int nodeB, GraphicsComponent* item)
{
    Enter(mSpiceInput.AddWireResistor(nodeA, nodeB), item, nodeA, nodeB, true);
}

void CircuitSimulator::AddVoltmeter(int nodeA, int nodeB, double ohms, GraphicsComponent* item)
{
    Enter(mSpiceInput.AddMeterResistor(nodeA, nodeB, ohms), item, nodeA, nodeB, false);
}

void CircuitSimulator::ClearMaps()
{
    mComponents.clear();
    mNodes.clear();
}

// Leaves mPhase alone, since AddCapacitor reads it when the netlist is filled again.
void CircuitSimulator::Reset()
{
    mTransientTime = 0;
    mError = false;
    mSpiceInput.Reset();
    ClearMaps();
}

QPair<int, int> CircuitSimulator::GetComponentNodes(GraphicsComponent* item) const
{
    // The map is keyed by vector name, so finding an item takes a scan. An item that is not in the
    // netlist gives 0 and 0, the same as one with both ends on ground.
    for (auto entry = mComponents.cbegin(); entry != mComponents.cend(); ++entry) {
        if (entry.value().mItem == item)
            return { entry.value().mNodeA, entry.value().mNodeB };
    }
    return { 0, 0 };
}

// Picks a step in milliseconds and an end in seconds that keep the number of samples moderate. 0
// gives 1 ms up to 0.1 s; 0.005 has exponent -3 and gives 1 ms up to 0.05 s, 50 steps instead of
// 5; 50 gives 100 ms, 500 steps; 2500 has exponent 3 and gives 1000 ms, 2500 steps. From 100000
// seconds on the step stays at 60000 ms.
void CircuitSimulator::ChooseTimeStep(
    double maxChargeSeconds, double& stepMs, double& stopSeconds, int& exponent)
{
    exponent = DecimalExponent(maxChargeSeconds);
    stopSeconds = maxChargeSeconds;
    if (std::abs(maxChargeSeconds) < DBL_EPSILON) {
        stepMs = 1;
        stopSeconds = 0.1;
    } else if (maxChargeSeconds < 1) {
        stepMs = 1;
        if (exponent < -2)
            stopSeconds = maxChargeSeconds * 10;
    } else if (maxChargeSeconds < 1000) {
        stepMs = 100;
    } else {
        stepMs = std::min(std::pow(10.0, exponent), 60000.0);
    }
}

bool CircuitSimulator::Finish(bool ok)
{
    mSpiceInput.ReleaseCircuit();
    // A failure that came through OnEngineError has already reached the diagram; only one that no
    // handler reported is passed on here, so the diagram is not told twice.
    if (!ok && !mError)
        OnEngineError(false);
    return ok && !mError;
}

bool CircuitSimulator::StartSimulation()
{
    ICircuitDiagram* diagram = GetDiagram();
    if (!diagram) {
        qWarning().noquote() << "CircuitSimulator::StartSimulation: no diagram";
        return false;
    }
    QElapsedTimer timer;
    if (mSpiceInput.CapacitorCount() < 1) {
        mPhase = SimulationPhase::OperatingPoint;
        if (!mSpiceInput.LoadCircuit())
            return Finish(false);
        // Cleared before the command, because the new voltages arrive through
        // OnOperatingPointValue while it runs.
        diagram->ClearNetVoltages();
        return Finish(mSpiceInput.SendDCCommand());
    }

    // OnChargeResistance only ever raises this value, so a longer time from an earlier run would
    // otherwise stay.
    mMaxChargeTime = 0;
    if (!mSpiceInput.LoadCircuit())
        return Finish(false);
    mPhase = SimulationPhase::ChargeDetection;
    timer.start();
    const bool probed = mSpiceInput.GetIsChargingOrDischarging();
    qDebug().noquote() << "END time to complete GetIsChargingOrDischarging: " << timer.elapsed();
    if (mError || !probed) {
        qDebug().noquote() << "CircuitSimulator::StartSimulation"
                           << "abort because of an error (short circuit)";
        return Finish(false);
    }
    bool charging = false;
    // The probe has set the charging flags through SetIsCharging; one charging capacitor is enough
    // to decide.
    for (const ComponentEntry& entry : qAsConst(mComponents)) {
        if (entry.mItem && entry.mItem->GetComponentType() == VNCircuitLibrary::CircuitItemCapacitorType
            && entry.mItem->IsCharging()) {
            qDebug().noquote() << "Found at least one capacitor that is charging";
            charging = true;
            break;
        }
    }
    if (charging) {
        // This phase lasts until CreateNetlist below, where it makes AddCapacitor start at 0
        // volts. When nothing charges the phase is still ChargeDetection and the given voltages
        // are used, so Transient must not be set before the netlist is rebuilt.
        mPhase = SimulationPhase::OperatingPoint;
        timer.start();
        diagram->ClearNetVoltages();
        const bool dc = mSpiceInput.SendDCCommand();
        qDebug().noquote() << "time to complete SendDCCommand: " << timer.elapsed();
        if (!dc)
            return Finish(false);
    }

    // The rebuilt netlist starts every capacitor empty when one charges; else each keeps its voltage.
    mSpiceInput.ReleaseCircuit();
    mTransientTime = 0;
    mError = false;
    mSpiceInput.Reset();
    ClearMaps();
    // The netlist and both maps were just emptied; the diagram has to fill them again before the
    // circuit can be loaded.
    diagram->CreateNetlist(nullptr);
    if (!mSpiceInput.LoadCircuit())
        return Finish(false);
    mPhase = SimulationPhase::Transient;
    timer.start();
    const bool measured = mSpiceInput.CalculateTimeToChargeCapacitor();
    qDebug().noquote() << "END time to complete CalculateTimeToChargeCapacitor: " << timer.elapsed();
    if (!measured)
        return Finish(false);

    mPhase = SimulationPhase::Transient;
    double step = 0;
    double stop = 0;
    int exponent = 0;
    // When no usable charge time was found mMaxChargeTime is still 0, which gives the default run
    // of 0.1 s.
    ChooseTimeStep(mMaxChargeTime, step, stop, exponent);
    mTimeStep = step;
    timer.start();
    const bool ran = mSpiceInput.StartSimulationWithCapacitor(step, stop);
    qDebug().noquote() << "time to complete RunWithCapacitor: " << timer.elapsed()
                       << ", exponentCount: " << exponent;
    return Finish(ran);
}

void CircuitSimulator::OnOperatingPointValue(const QString& name, double value)
{
    const QString key = WithoutBranch(name);
    ICircuitDiagram* diagram = GetDiagram();
    if (!diagram || !std::isfinite(value))
        return;
    // Node voltages go to the net; any other name is looked up as a component's current.
    if (name.startsWith(QLatin1String("V(")) && mNodes.contains(key)) {
        diagram->SetNetVoltage(static_cast<int>(mNodes.value(key)), value);
        return;
    }
    const auto entry = mComponents.constFind(key);
    if (entry == mComponents.cend() || !entry.value().mItem)
        return;
    GraphicsComponent* item = entry.value().mItem;
    // Currents under 1e-10 count as none: 2e-12 through a resistor is not passed on, and a source
    // gets its flag set to 0 instead.
    if (std::abs(value) >= 1e-10) {
        if (item->GetComponentType() == VNCircuitLibrary::CircuitItemLEDType)
            qDebug().noquote() << "LED is TURNED ON";
        diagram->SetComponentCurrent(item, value);
    } else if (item->GetComponentType() == VNCircuitLibrary::CircuitItemSourceType) {
        mSpiceInput.SetSourceFlag(key, 0);
    }
}

void CircuitSimulator::OnNodeVoltageSample(int node, double value)
{
    if (ICircuitDiagram* diagram = GetDiagram(); diagram && std::isfinite(value))
        diagram->AppendNetVoltage(node, value);
}

void CircuitSimulator::OnTransientValue(const QString& name, double value)
{
    if (!std::isfinite(value))
        return;
    // The time has to arrive before the other values of its step, as they are stored under the
    // last time seen. Values at time 0, or before any time came, are dropped.
    if (name.startsWith(QLatin1String("time"))) {
        mTransientTime = value;
        return;
    }
    const auto entry = mComponents.constFind(WithoutBranch(name));
    ICircuitDiagram* diagram = GetDiagram();
    if (entry == mComponents.cend() || !diagram || std::abs(mTransientTime) < DBL_EPSILON)
        return;
    diagram->AppendTransientSample(entry.value().mItem, mTransientTime, value);
}

void CircuitSimulator::ConnectQuitEventLoop(QEventLoop* loop)
{
    // A queued quit waits in the event queue, so one sent before the loop starts is still
    // delivered; a direct call to quit would then have no effect.
    connect(this, &CircuitSimulator::quitEventLoop, loop, &QEventLoop::quit, Qt::QueuedConnection);
}

void CircuitSimulator::QuitEventLoops()
{
    // Goes through the registry instead of emitting quitEventLoop on one simulator.
    SimulatorRegistry::BroadcastQuitEventLoop();
}

void CircuitSimulator::OnChargeResistance(const QString& name, double resistance)
{
    ICircuitDiagram* diagram = GetDiagram();
    if (!diagram || !std::isfinite(resistance))
        return;
    const auto entry = mComponents.constFind(name);
    if (entry != mComponents.cend() && entry.value().mItem)
        diagram->SetCapacitorResistance(entry.value().mItem, resistance);
    const double time = diagram->GetCapacitorChargeTime(resistance);
    // Keeps the longest time below the limit: 0.5, 2 and 1 seconds leave 2. A capacitor at or over
    // the limit still gets its resistance stored above, but does not stretch the run.
    if (time < MaxChargeTimeSeconds && time > mMaxChargeTime) {
        mMaxChargeTime = time;
        qDebug().noquote() << "Found new max charge time value: " << time << ", resistance: " << resistance;
    }
}

void CircuitSimulator::OnVectorDeclared(const QString& name)
{
    // The charge probe is only a test run, so its vectors get no animation entries.
    if (mPhase == SimulationPhase::ChargeDetection)
        return;
    const auto entry = mComponents.constFind(WithoutBranch(name));
    if (entry != mComponents.cend() && GetDiagram())
        GetDiagram()->EnsureAnimationEntries(entry.value().mItem);
}

void CircuitSimulator::SetIsCharging(const QString& name, bool charging)
{
    // The name must match the recorded one exactly, as no branch suffix is removed here. Unknown
    // names and components other than capacitors are ignored.
    const auto entry = mComponents.constFind(name);
    if (entry == mComponents.cend() || !entry.value().mItem
        || entry.value().mItem->GetComponentType() != VNCircuitLibrary::CircuitItemCapacitorType)
        return;
    entry.value().mItem->SetIsCharging(charging);
    qDebug().noquote() << "Set isCharging for capacitor: " << name << ": " << charging;
}

QPair<int, int> CircuitSimulator::GetCapacitorNodes(GraphicsComponent* item)
{
    ICircuitDiagram* diagram = GetDiagram();
    // Asks the diagram and not mComponents, so the answer does not depend on the maps being
    // filled.
    return diagram ? diagram->GetTerminalNetRange(item) : QPair<int, int>(0, 0);
}

void CircuitSimulator::OnEngineError(bool flag)
{
    // Finish reads this flag: it turns the run into a failure and keeps the diagram from being
    // told again.
    mError = true;
    if (ICircuitDiagram* diagram = GetDiagram())
        diagram->OnCircuitErrorReceived(flag);
    mSpiceInput.LogNetlist();
}
