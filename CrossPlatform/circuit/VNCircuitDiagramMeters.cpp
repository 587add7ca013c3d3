/*
 * Ties meters to measurements and lets incoming readings steer the animation. mMeterBundles leads
 * from a meter to its bundle id, mMeasurementValues from that id to the last reading, and
 * mMeterPaths owns the record of what a meter measures. A reading is turned into a sample index by
 * value or by elapsed time and passed on to the capacitors that depend on the meter. The last two
 * functions go the other way and supply simulated voltages between two connectors. Changes to the
 * bindings end in FindComponentToMeasureVoltage, since they shift which capacitors follow which
 * meter.
 */
#include "CrossPlatform/circuit/VNCircuitDiagram.h"

#include "CrossPlatform/circuit/CapacitorAnimationPathInfo.h"
#include "CrossPlatform/circuit/CapacitorGraphicsItem.h"
#include "CrossPlatform/circuit/CapacitorVoltMeterAnimationPathInfo.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/CircuitSimulator.h"
#include "CrossPlatform/circuit/CircuitViewModel.h"
#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/DisplayGraphicsItem.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include <QDebug>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

void VNCircuitDiagram::AddMeterPath(const ZDataToken& token, GraphicsComponent* meter)
{
    if (!meter || !mViewModel)
        return;
    const auto bound = mMeterBundles.constFind(meter);
    if (bound != mMeterBundles.cend()) {
        // The embedded display reports its measurement more than once: the binding stays.
        const ZDataToken shown = mViewModel->GetToken(bound.value());
        if (shown.GetEUID() == token.GetEUID() && shown.GetDataSetID() == token.GetDataSetID()
            && shown.GetUnitType() == token.GetUnitType())
            return;
        RemoveMeterPath(meter);
    }
    const QUuid id = mViewModel->AddMeasurementBundle(token);
    // A null id means that no bundle came about; the meter then stays unbound and gets no record.
    if (id.isNull())
        return;
    mMeterBundles.insert(meter, id);
    CapacitorAnimationPathInfo* record = nullptr;
    if (meter->GetComponentType() == VNCircuitLibrary::CircuitItemAmmeterType) {
        record = new CapacitorAnimationPathInfo(this, meter, 0);
        // An ammeter measures the current through itself, so its path is complete here. A
        // voltmeter's path is filled later by UpdatePath.
        record->mPathComponents = { meter };
    } else if (meter->GetComponentType() == VNCircuitLibrary::CircuitItemVoltmeterType) {
        record = new CapacitorVoltMeterAnimationPathInfo(this, meter);
    }
    if (record)
        delete mMeterPaths.take(meter);
    if (record)
        mMeterPaths.insert(meter, record);
    FindComponentToMeasureVoltage();
}

void VNCircuitDiagram::RemoveMeterPath(GraphicsComponent* meter)
{
    const auto bound = mMeterBundles.find(meter);
    if (bound == mMeterBundles.end())
        return;
    // Copied out first, because erasing the entry invalidates the iterator and the id is needed
    // below.
    const QUuid id = bound.value();
    mMeterBundles.erase(bound);
    delete mMeterPaths.take(meter);
    // Several meters can share a bundle, so the last reading goes only when the use count has
    // dropped to 0.
    if (mViewModel && mViewModel->RemoveMeasurementBundle(id) && mViewModel->GetUseCount(id) == 0)
        mMeasurementValues.remove(id);
    FindComponentToMeasureVoltage();
}

// Returns a pair that is no number when the meter is unbound or no reading has arrived yet;
// callers have to test for that before using it.
QPair<double, double> VNCircuitDiagram::GetMeterMeasurement(GraphicsComponent* meter) const
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    const auto bound = mMeterBundles.constFind(meter);
    if (bound == mMeterBundles.cend())
        return { none, none };
    return mMeasurementValues.value(bound.value(), { none, none });
}

void VNCircuitDiagram::OnMeasurementValue(const QUuid& bundleId, double x, double y)
{
    // Stored before the tests below, so readings outside a recording and those that are no number
    // still reach GetMeterMeasurement.
    mMeasurementValues.insert(bundleId, { x, y });
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (!control || !control->IsAcquiring() || !std::isfinite(y))
        return;
    const double value = std::abs(y);
    for (auto bound = mMeterBundles.cbegin(); bound != mMeterBundles.cend(); ++bound) {
        // The loop does not stop at the first match, since the same bundle may feed more than one
        // meter.
        CapacitorAnimationPathInfo* record
            = bound.value() == bundleId ? mMeterPaths.value(bound.key()) : nullptr;
        if (!record)
            continue;
        int index = -1;
        // With a single component the reading can be looked up in that component's own simulated
        // series. Over a longer path it is a sum that no one series holds, so the elapsed time
        // picks the sample instead.
        if (record->mPathComponents.size() == 1) {
            GraphicsComponent* component = record->mPathComponents.first();
            if (!component->IsInClosedCircuit())
                continue;
            if (component->GetComponentType() == VNCircuitLibrary::CircuitItemAmmeterType)
                index = FindIndexForAmmeterValue(component, value);
            else if (auto* item = dynamic_cast<CircuitGraphicsItem*>(component))
                index = item->FindNearestSimulatedIndex(value);
        } else if (mCapacitorTransientAnimationMap.isEmpty()) {
            index = 0;
        } else {
            const double seconds = mElapsedTimer.elapsed() / 1000.0;
            index = IndexAtTime(seconds);
            qDebug().noquote() << "time elapsed: " << seconds << ", index at time: " << index;
        }
        if (index == -1)
            continue;
        for (GraphicsComponent* dependent : qAsConst(record->mDependents)) {
            if (auto* capacitor = dynamic_cast<CapacitorGraphicsItem*>(dependent))
                capacitor->SetNextIndex(index);
        }
        // With an ammeter in the diagram, mTimeIndex is left to FindIndexForAmmeterValue;
        // otherwise voltmeter readings would pull the index to and fro.
        if (!mHasAmmeterPath) {
            mTimeIndex = index;
            mIndexFromMeter = true;
        }
    }
}

void VNCircuitDiagram::OnMeasurementDeleted(const QUuid& bundleId)
{
    mMeasurementValues.remove(bundleId);
    // The meters are gathered first because removing entries inside the loop would invalidate its
    // iterator.
    QList<GraphicsComponent*> meters;
    for (auto bound = mMeterBundles.cbegin(); bound != mMeterBundles.cend(); ++bound) {
        if (bound.value() == bundleId)
            meters << bound.key();
    }
    for (GraphicsComponent* meter : qAsConst(meters)) {
        mMeterBundles.remove(meter);
        // No record may outlive its measurement, also not while a recording runs.
        delete mMeterPaths.take(meter);
        // The meter shows its symbol again: no display is left without its measurement.
        if (auto* display = dynamic_cast<DisplayGraphicsItem*>(meter))
            display->ChangeDisplay(display->GetDisplayType(), DisplayGraphicsItem::Symbol);
    }
    FindComponentToMeasureVoltage();
}

Connector* VNCircuitDiagram::FindSampledConnector(Connector* start)
{
    // A meter outside the simulated loops joins them through wires, which keep one potential: the
    // first connector along them whose net the run sampled stands for it.
    QList<Connector*> queue { start };
    QSet<Connector*> seen { start };
    while (!queue.isEmpty()) {
        Connector* connector = queue.takeFirst();
        // Net 0 is accepted without samples, as ground needs none. The search crosses wires and
        // nothing else, so null means that no sampled net is reachable at the same potential.
        if (connector->GetNetNumber() == 0 || mNetVoltageSeries.contains(connector->GetNetNumber()))
            return connector;
        for (GraphicsComponent* item : GetItemsAt(connector)) {
            if (!dynamic_cast<LinePathItem*>(item))
                continue;
            for (Connector* next : GetConnectorsOf(item)) {
                if (!seen.contains(next)) {
                    seen.insert(next);
                    queue.append(next);
                }
            }
        }
    }
    return nullptr;
}

// Returns the magnitude of the voltage between two connectors over time. The list is empty if
// either end has no sampled net, and holds a single value when there was no transient run.
QVector<double> VNCircuitDiagram::GetVoltageSeriesBetween(GraphicsComponent*, Connector* a, Connector* b)
{
    Connector* sampledA = a ? FindSampledConnector(a) : nullptr;
    Connector* sampledB = b ? FindSampledConnector(b) : nullptr;
    if (!sampledA || !sampledB)
        return {};
    if (!mSimulator || !mSimulator->HasTransientResults())
        return { std::abs(sampledA->GetVoltage() - sampledB->GetVoltage()) };
    // Ground has no samples of its own: it stays at 0.
    const QVector<double> sa = mNetVoltageSeries.value(sampledA->GetNetNumber()).mValues;
    const QVector<double> sb = mNetVoltageSeries.value(sampledB->GetNetNumber()).mValues;
    const int length = std::max(sa.size(), sb.size());
    QVector<double> series;
    series.reserve(length);
    for (int i = 0; i < length; ++i) {
        // A shorter series holds its last value to the end: {5, 3, 1} against {1, 1} gives 4, 2,
        // 0. A net without samples counts as 0 throughout.
        const double va = sa.isEmpty() ? 0 : sa.at(std::min(i, sa.size() - 1));
        const double vb = sb.isEmpty() ? 0 : sb.at(std::min(i, sb.size() - 1));
        series.append(std::abs(va - vb));
    }
    return series;
}
