/*
 * Runs a simulation of the circuit and turns its results into what the items show. Simulate stops
 * the old playback, numbers the nets, builds the netlist, waits for the engine and builds the
 * flows; transient results then give the charge marks, the voltage series and the starting sample.
 * The methods share mNetVoltageSeries, keyed by net number, mCapacitorTransientAnimationMap, which
 * holds times first and values second, and mTimeIndex. StopAnimation empties the two maps but
 * leaves mTimeIndex, so a new run can carry on from the last one.
 */
#include "CrossPlatform/circuit/VNCircuitDiagram.h"

#include "CrossPlatform/circuit/AnimatedCircuitFlow.h"
#include "CrossPlatform/circuit/CapacitorGraphicsItem.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/CircuitSimulator.h"
#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/DisplayGraphicsItem.h"
#include "CrossPlatform/circuit/LEDGraphicsItem.h"
#include "CrossPlatform/circuit/LampGraphicsItem.h"

#include <QDebug>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace VNCircuitLibrary;

void VNCircuitDiagram::Simulate()
{
    ++mSimulationRequests;
    // Requests are never queued: one that comes while the engine is awaited is dropped.
    if (mSimulating) {
        qDebug().noquote() << "already simulating";
        return;
    }
    if (mAnimationPaused || !mSimulator)
        return;
    // Cleared only after RefreshReadings, so a request raised in between returns at the guard
    // above. Both exits below must clear it, or no later simulation would run.
    mSimulating = true;
    StopAnimation();
    mKeepsConnectorOrder = true;
    GraphicsComponent* start = FindStartComponent();
    if (!start) {
        EndConnectorOrder();
        mSimulating = false;
        RefreshReadings();
        return;
    }
    // From here on there is state to tear down, so the next StopAnimation must do its full work.
    mAnimationStopped = false;
    // Wiped first, so a connector that NumberNodes leaves out has -1 and not its net of the last
    // run.
    for (Connector* connector : GetAllConnectors())
        connector->SetNetNumber(-1);
    NumberNodes(start);
    FindLoopWires();
    CreateNetlist(start);
    // The engine's wait runs other events, which may change the diagram.
    EndConnectorOrder();
    mProcessedItems.clear();
    mSimulator->StartSimulation();
    mElapsedTimer.restart();
    qDebug().noquote() << "---------------------------------------";
    mProcessedItems.clear();
    mFlowComponents.clear();
    mVisitedConnectors.clear();
    mAnimationsBuilt = true;
    BuildFlows();
    qDebug().noquote() << "mCapacitorTransientAnimationMap.size(): "
                       << mCapacitorTransientAnimationMap.size();
    FindComponentToMeasureVoltage();
    if (mSimulator->HasTransientResults()) {
        UpdateCapacitorChargeMarks();
        PushVoltageSeries();
        // FindSimulationStartIndex may answer with the present mTimeIndex, so it must run before
        // the index is overwritten. Playback starts one sample later: a start index of 0 gives 1.
        mTimeIndex = FindSimulationStartIndex() + 1;
        StartAnimationTimer();
    }
    RefreshReadings();
    mSimulating = false;
    update();
}

void VNCircuitDiagram::EndConnectorOrder()
{
    mKeepsConnectorOrder = false;
    mOrderedConnectors.clear();
}

void VNCircuitDiagram::StopAnimation()
{
    if (mAnimationStopped)
        return;
    mAnimationsBuilt = false;
    mAnimationStopped = true;
    if (mSimulator)
        mSimulator->Reset();
    if (mAnimationTimer.IsActive()) {
        qDebug().noquote() << " stopped timer";
        mAnimationTimer.Stop();
    }
    DeleteFlows();
    mComponentCurrents.clear();
    mProcessedItems.clear();
    mCapacitorTransientAnimationMap.clear();
    mNetVoltageSeries.clear();
    ClearNetVoltages();
    for (GraphicsComponent* item : GetAllItems())
        item->ResetSimulationState();
}

// Gives each two-connector component in a closed circuit the voltage across it, sample by sample,
// as the absolute difference of its nets' series. The shorter series sets the length: {5, 4} and
// {1, 1, 1} give {4, 3}.
void VNCircuitDiagram::PushVoltageSeries()
{
    for (GraphicsComponent* item : GetAllItems()) {
        auto* component = dynamic_cast<CircuitGraphicsItem*>(item);
        if (!component || !component->IsInClosedCircuit())
            continue;
        const QList<Connector*> connectors = GetConnectorsOf(item);
        if (connectors.size() != 2)
            continue;
        const auto a = mNetVoltageSeries.constFind(connectors.at(0)->GetNetNumber());
        const auto b = mNetVoltageSeries.constFind(connectors.at(1)->GetNetNumber());
        if (a == mNetVoltageSeries.cend() || b == mNetVoltageSeries.cend())
            continue;
        const QVector<double>& sa = a.value().mValues;
        const QVector<double>& sb = b.value().mValues;
        QVector<double> series;
        if (!sa.isEmpty() && !sb.isEmpty()) {
            const int length = std::min(sa.size(), sb.size());
            series.reserve(length);
            for (int j = 0; j < length; ++j)
                series.append(std::abs(sa.at(j) - sb.at(j)));
        } else if (!sa.isEmpty() || !sb.isEmpty()) {
            // An empty series counts as 0 throughout, so the other net's absolute values are the
            // voltage.
            for (double value : sa.isEmpty() ? sb : sa)
                series.append(std::abs(value));
        } else {
            continue;
        }
        component->SetSimulatedValues(series);
    }
}

// Finds the sample that fits the capacitor's present state, by time if it is charging and
// otherwise by current. It fails only for a nonzero current with no values to match; the caller
// then tries the next capacitor.
bool VNCircuitDiagram::FindStartIndexFor(
    CapacitorGraphicsItem* capacitor, const QPair<QVector<double>, QVector<double>>& entry, int& index) const
{
    // Index of the sample whose magnitude is closest to the value. The strict comparison keeps the
    // earliest on a tie: for 3 in {0, 2, 4} the distances are 3, 1 and 1, so the result is 1.
    const auto nearest = [](const QVector<double>& series, double value) {
        int found = 0;
        double best = 0;
        for (int i = 0; i < series.size(); ++i) {
            const double distance = std::abs(value - std::abs(series.at(i)));
            if (i == 0 || distance < best) {
                found = i;
                best = distance;
            }
        }
        return found;
    };
    if (capacitor->IsCharging()) {
        double time = 0;
        if (capacitor->GetTimeToPresentCharge(time)) {
            index = mTimeIndex;
            return true;
        }
        if (!entry.first.isEmpty()) {
            index = nearest(entry.first, time);
            return true;
        }
    }
    const double initial = capacitor->GetCurrent();
    if (initial == 0) {
        index = 0;
        return true;
    }
    if (entry.second.isEmpty())
        return false;
    index = nearest(entry.second, initial);
    return true;
}

int VNCircuitDiagram::FindSimulationStartIndex()
{
    // The first capacitor on a flow's path places the start, by the series of the flow's owner;
    // without one the animation starts at the beginning.
    for (AnimatedCircuitFlow* flow : qAsConst(mFlows)) {
        const auto entry = mCapacitorTransientAnimationMap.value(flow->GetComponent());
        for (GraphicsComponent* item : flow->GetComponents()) {
            int index = 0;
            auto* capacitor = dynamic_cast<CapacitorGraphicsItem*>(item);
            if (capacitor && FindStartIndexFor(capacitor, entry, index))
                return index;
        }
    }
    return 0;
}

void VNCircuitDiagram::RefreshReadings()
{
    for (GraphicsComponent* item : GetAllItems()) {
        if (auto* led = dynamic_cast<LEDGraphicsItem*>(item)) {
            led->SetCurrent(0);
            led->StartSimulationPlayback(mTimeIndex);
            led->UpdateVoltageFromSimulation();
        } else if (auto* lamp = dynamic_cast<LampGraphicsItem*>(item)) {
            lamp->StartSimulationPlayback(mTimeIndex);
        } else if (auto* meter = dynamic_cast<DisplayGraphicsItem*>(item)) {
            meter->UpdateFromSimulation(mTimeIndex);
            meter->ShowValueAfterSimulation();
        }
    }
}

// Returns true for transient results, filling times and values, and false otherwise, filling
// current, which is 0 for an item without one. Arguments it does not fill keep the caller's
// values, as they do for an item with no transient entry.
bool VNCircuitDiagram::GetAnimationData(
    GraphicsComponent* item, double& current, QVector<double>& values, QVector<double>& times)
{
    const bool transient = mSimulator && mSimulator->HasTransientResults();
    // Until the flows are built, an item answers with its own results: in a series chain they are
    // its flow's.
    if (!transient) {
        current = mComponentCurrents.value(item, 0);
        return false;
    }
    const auto entry = mCapacitorTransientAnimationMap.constFind(item);
    if (entry != mCapacitorTransientAnimationMap.cend()) {
        times = entry.value().first;
        values = entry.value().second;
    }
    return true;
}

int VNCircuitDiagram::SetCapacitorResistance(GraphicsComponent* item, double ohms)
{
    if (auto* capacitor = dynamic_cast<CapacitorGraphicsItem*>(item))
        capacitor->SetResistance(ohms);
    return item ? item->GetComponentType() : 0;
}

// One voltage for the whole run, not one per sample: each net is reduced to a single level and the
// two are subtracted. Gives 0 for an item without exactly two connectors or with a net that has no
// series.
double VNCircuitDiagram::GetVoltageAcross(GraphicsComponent* item) const
{
    const auto found = mConnectorsOfItem.constFind(item);
    if (found == mConnectorsOfItem.cend() || found.value().size() != 2)
        return 0;
    const auto a = mNetVoltageSeries.constFind(found.value().at(0)->GetNetNumber());
    const auto b = mNetVoltageSeries.constFind(found.value().at(1)->GetNetNumber());
    if (a == mNetVoltageSeries.cend() || b == mNetVoltageSeries.cend())
        return 0;
    const auto* capacitor = dynamic_cast<const CapacitorGraphicsItem*>(item);
    const bool charging = capacitor && capacitor->IsCharging();
    const auto contribution = [charging](const QVector<double>& series) {
        if (series.isEmpty())
            return 0.0;
        const double first = series.first();
        const double last = series.last();
        // Unless a charging capacitor is measured, the larger end counts: 5 falling to 0 gives 5.
        // For a charging one the final level counts: 9 falling to 2 gives 2.
        if (!charging)
            return std::max(first, last);
        const bool rises = first < last || std::abs(first - last) < 1e-6;
        return rises ? std::max(first, last) : std::min(first, last);
    };
    return std::abs(contribution(a.value().mValues) - contribution(b.value().mValues));
}

// Shares out marks by charge, measured against the capacitor with the largest positive
// capacitance. At 3 V that one gets 3 / 1.5 * 8 = 16 marks if alone and 32 if there are others;
// another with half its charge then gets 16, and none gets fewer than 1.
void VNCircuitDiagram::UpdateCapacitorChargeMarks()
{
    CapacitorGraphicsItem* reference = nullptr;
    QList<CapacitorGraphicsItem*> others;
    for (GraphicsComponent* item : GetAllItems()) {
        auto* capacitor = dynamic_cast<CapacitorGraphicsItem*>(item);
        if (!capacitor || !capacitor->IsInClosedCircuit())
            continue;
        // Strictly greater, so of equal capacitances the first stays the reference and the later
        // one joins the others.
        if (capacitor->GetCapacitance() > 0
            && (!reference || capacitor->GetCapacitance() > reference->GetCapacitance())) {
            if (reference)
                others.append(reference);
            reference = capacitor;
        } else {
            others.append(capacitor);
        }
    }
    if (!reference)
        return;
    const double voltage = GetVoltageAcross(reference);
    if (std::abs(voltage) < 1e-9)
        return;
    const double charge = voltage * reference->GetCapacitance();
    // Written as a negation so that NaN returns here too; the charge is a divisor below.
    if (!(charge > 0))
        return;
    // Nearest integers, halves away from zero, bounded before they become ints.
    const auto nearest = [](double value) {
        const double rounded = std::round(value);
        if (!(rounded > INT_MIN))
            return INT_MIN;
        return rounded < INT_MAX ? static_cast<int>(rounded) : INT_MAX;
    };
    const double scaled = voltage / 1.5;
    if (others.isEmpty()) {
        reference->SetChargeMarks(nearest(scaled * 8));
        return;
    }
    const int marks = nearest(scaled * 16);
    reference->SetChargeMarks(marks);
    for (CapacitorGraphicsItem* other : qAsConst(others)) {
        const double share
            = (100 / charge) * (GetVoltageAcross(other) * other->GetCapacitance()) / 100 * marks;
        int count = nearest(share);
        if (count <= 0) {
            qDebug().noquote() << "percent is too small";
            count = 1;
        }
        other->SetChargeMarks(count);
    }
}

void VNCircuitDiagram::ResetCapacitors()
{
    for (GraphicsComponent* item : GetAllItems()) {
        if (auto* capacitor = dynamic_cast<CapacitorGraphicsItem*>(item))
            capacitor->Reset();
    }
    // Must come before Simulate, since a charging capacitor may take the present mTimeIndex as its
    // start.
    mTimeIndex = 0;
    Simulate();
}

int VNCircuitDiagram::GetAnimationInterval()
{
    // Whole milliseconds, at least one: a 0 ms playback would spin.
    const double step = mSimulator ? mSimulator->GetTimeStep() : 100;
    // The negation also catches NaN. A step of 0.4 gives 1, and one of 2.7 is cut to 2.
    if (!(step >= 1))
        return 1;
    return step < INT_MAX ? static_cast<int>(step) : INT_MAX;
}
