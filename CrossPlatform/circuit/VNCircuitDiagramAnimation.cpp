/*
 * Keeps the moving dots of the circuit flows in step with a transient run. Timer ticks read the
 * sample at mTimeIndex from mCapacitorTransientAnimationMap and turn it into the speed of the
 * running flows. That index advances by one per tick, unless the elapsed clock sets it during a
 * recording or a meter reading moves it. The meter records in mMeterPaths decide whether the clock
 * may drive the index and which capacitors follow which meter, so their paths have to be current
 * before either is worked out.
 */
#include "CrossPlatform/circuit/VNCircuitDiagram.h"

#include "CrossPlatform/circuit/AnimatedCircuitFlow.h"
#include "CrossPlatform/circuit/CapacitorAnimationPathInfo.h"
#include "CrossPlatform/circuit/CapacitorGraphicsItem.h"
#include "CrossPlatform/circuit/CapacitorVoltMeterAnimationPathInfo.h"
#include "CrossPlatform/circuit/CircuitGraphicsItem.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/CircuitSimulator.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"

#include <QDebug>
#include <QPropertyAnimation>

#include <algorithm>
#include <cmath>

using namespace VNCircuitLibrary;

namespace {

bool IsAcquiringNow()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    // Without a control instance nothing is being recorded, so the answer is false.
    return control && control->IsAcquiring();
}

} // namespace

void VNCircuitDiagram::OnAnimationTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    SlotTimeOut();
}

void VNCircuitDiagram::StartAnimationTimer()
{
    // The interval is read again at every start, so a changed animation setting takes effect with
    // the next start.
    mAnimationTimer.Stop();
    mAnimationTimer.SetInterval(GetAnimationInterval());
    mAnimationTimer.Start();
}

// Finds the sample nearest to a time, or -1 without samples. With times 0, 0.1 and 0.2, asking for
// 0.14 compares distances 0.14, 0.04 and 0.06 and gives index 1. On a tie the earlier sample
// stays.
int VNCircuitDiagram::IndexAtTime(double seconds) const
{
    if (mCapacitorTransientAnimationMap.isEmpty())
        return -1;
    // The time axis of the first entry stands for the whole map, so the index fits the other
    // series only as far as they share that axis.
    const QVector<double>& times = mCapacitorTransientAnimationMap.first().first;
    int found = -1;
    double best = 0;
    for (int i = 0; i < times.size(); ++i) {
        const double distance = std::abs(times.at(i) - seconds);
        if (found < 0 || distance < best) {
            found = i;
            best = distance;
        }
    }
    return found;
}

void VNCircuitDiagram::SlotTimeOut()
{
    // The clock steps back once a reading has set mIndexFromMeter; from then on the index counts
    // on from the meter's sample.
    if (mRealTimeMode && !mIndexFromMeter && !mCapacitorTransientAnimationMap.isEmpty())
        mTimeIndex = IndexAtTime(mElapsedTimer.elapsed() / 1000.0);
    bool updated = false;
    for (AnimatedCircuitFlow* flow : qAsConst(mFlows)) {
        QPropertyAnimation* animation = flow->GetAnimation();
        if (!animation || animation->state() != QAbstractAnimation::Running)
            continue;
        const auto entry = mCapacitorTransientAnimationMap.constFind(flow->GetComponent());
        if (entry == mCapacitorTransientAnimationMap.cend())
            continue;
        const QVector<double>& values = entry.value().second;
        // Past the end of its series a flow is passed over and keeps its last speed.
        if (values.isEmpty() || mTimeIndex < 0 || mTimeIndex >= values.size())
            continue;
        const double value = values.at(mTimeIndex);
        if (!std::isfinite(value)) {
            // A sample that is no number leaves the flow at its last speed.
            qWarning().noquote() << "VNCircuitDiagram: sample" << mTimeIndex
                                 << "is no number; the flow keeps its speed";
        } else if (std::abs(value) < 1e-10) {
            // A stopped animation fails the Running test above, so later ticks leave this flow
            // alone until something starts it again.
            animation->stop();
        } else {
            // The sign is dropped because the direction of travel lies in the path, not in the
            // speed.
            flow->SetCurrent(std::abs(value));
        }
        updated = true;
    }
    // One step per tick, however many flows were updated. When no flow could use the index it
    // stands still and does not run on past the samples.
    if (updated)
        ++mTimeIndex;
}

void VNCircuitDiagram::OnExperimentStateChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    if (args.NewState == 0) {
        UpdateRealTimeMode();
    } else if (args.NewState == 1 || args.NewState == 2) {
        UpdateRealTimeMode();
        // Forgets readings of an earlier recording, so that the clock restarted below may set the
        // index again.
        mIndexFromMeter = false;
        if (mSimulator && mSimulator->HasTransientResults() && mAnimationsBuilt) {
            for (GraphicsComponent* item : GetAllItems()) {
                if (auto* capacitor = dynamic_cast<CapacitorGraphicsItem*>(item))
                    capacitor->SetNextIndex(0);
            }
            StartAnimationTimer();
            mElapsedTimer.restart();
        }
    }
}

// Real-time mode needs a running recording and at least one meter path that lies wholly in closed
// circuits.
void VNCircuitDiagram::UpdateRealTimeMode()
{
    bool driven = false;
    for (const CapacitorAnimationPathInfo* record : qAsConst(mMeterPaths)) {
        const bool active = std::all_of(record->mPathComponents.cbegin(), record->mPathComponents.cend(),
            [](GraphicsComponent* item) { return item->IsInClosedCircuit(); });
        // The test for an empty path matters: all_of is true for an empty range, and a meter that
        // measures nothing would otherwise count as driving.
        if (!record->mPathComponents.isEmpty() && active) {
            driven = true;
            break;
        }
    }
    mRealTimeMode = driven && IsAcquiringNow();
}

void VNCircuitDiagram::FindComponentToMeasureVoltage()
{
    mIndexFromMeter = false;
    mHasAmmeterPath = false;
    for (CapacitorAnimationPathInfo* record : qAsConst(mMeterPaths)) {
        if (record->mIsVoltmeterPath == 0) {
            mHasAmmeterPath = true;
        } else if (record->mMeter) {
            // The cast relies on AddMeterPath, which creates ammeter records as the base type and
            // voltmeter records as this derived type.
            static_cast<CapacitorVoltMeterAnimationPathInfo*>(record)->UpdatePath();
            qDebug().noquote() << "FindComponentToMeasureVoltage: number of components found: "
                               << record->mPathComponents.size();
        }
    }
    // Runs after the loop because both calls read the paths that UpdatePath has just renewed.
    AssignCapacitorsToMeterPaths();
    UpdateRealTimeMode();
}

// Gives each capacitor to at most one meter record, in three passes of falling preference: a path
// that contains it, then a path holding some other capacitor, then a path wholly in closed
// circuits. So with one voltmeter across the first of two capacitors, the second follows that
// voltmeter too.
void VNCircuitDiagram::AssignCapacitorsToMeterPaths()
{
    // Dependents are appended below, so without this a second call would list the capacitors
    // twice.
    for (CapacitorAnimationPathInfo* record : qAsConst(mMeterPaths))
        record->mDependents.clear();
    const auto holdsCapacitor = [](const CapacitorAnimationPathInfo* record) {
        return std::any_of(record->mPathComponents.cbegin(), record->mPathComponents.cend(),
            [](GraphicsComponent* item) { return item->GetComponentType() == CircuitItemCapacitorType; });
    };
    const auto wholeAndActive = [](const CapacitorAnimationPathInfo* record) {
        return !record->mPathComponents.isEmpty()
            && std::all_of(record->mPathComponents.cbegin(), record->mPathComponents.cend(),
                [](GraphicsComponent* item) { return item->IsInClosedCircuit(); });
    };
    for (GraphicsComponent* item : GetAllItems()) {
        if (item->GetComponentType() != CircuitItemCapacitorType)
            continue;
        CapacitorAnimationPathInfo* chosen = nullptr;
        for (CapacitorAnimationPathInfo* record : qAsConst(mMeterPaths)) {
            if (record->mPathComponents.contains(item)) {
                chosen = record;
                break;
            }
        }
        for (auto it = mMeterPaths.cbegin(); !chosen && it != mMeterPaths.cend(); ++it) {
            if (holdsCapacitor(it.value()))
                chosen = it.value();
        }
        for (auto it = mMeterPaths.cbegin(); !chosen && it != mMeterPaths.cend(); ++it) {
            if (wholeAndActive(it.value()))
                chosen = it.value();
        }
        if (chosen)
            chosen->mDependents.append(item);
    }
}

// Matches an ammeter reading to the simulated series and moves mTimeIndex there. The value has to
// be a magnitude, as OnMeasurementValue passes it. The result is -1 when the shown current is
// already within 0.001 of the reading or there is no series to search.
int VNCircuitDiagram::FindIndexForAmmeterValue(GraphicsComponent* item, double value)
{
    bool search = false;
    for (AnimatedCircuitFlow* flow : qAsConst(mFlows)) {
        if (flow->GetComponent() != item || std::abs(flow->GetCurrent() - value) < 0.001)
            continue;
        if (mSimulator && mSimulator->HasTransientResults()) {
            qDebug().noquote() << "need to find new index";
            search = true;
            break;
        }
        // Without transient results there is no time to look up, so the reading becomes the flow's
        // current directly.
        flow->SetCurrent(value);
    }
    if (!search)
        return -1;
    const auto entry = mCapacitorTransientAnimationMap.constFind(item);
    if (entry == mCapacitorTransientAnimationMap.cend() || entry.value().second.isEmpty())
        return -1;
    const QVector<double>& values = entry.value().second;
    // Compares magnitudes: for samples 0.5, -0.3 and 0.1 a reading of 0.28 is off by 0.22, 0.02
    // and 0.18, which picks index 1. Equal distances keep the earlier sample.
    int found = 0;
    for (int i = 1; i < values.size(); ++i) {
        if (std::abs(std::abs(values.at(i)) - value) < std::abs(std::abs(values.at(found)) - value))
            found = i;
    }
    mTimeIndex = found;
    mIndexFromMeter = true;
    return found;
}
