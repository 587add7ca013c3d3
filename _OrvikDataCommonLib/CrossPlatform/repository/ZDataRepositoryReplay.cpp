// ZDataRepository: replay of a recorded run. Every measurement and video source is bound to the run
// and follows the data timer's replay time until the replay stops.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "video/services/datasources/ZVideoSourceBase.h"

#include <QDebug>

using ReplayState = ZData::CollectionState;

// Binds each live source to the run and lets the replay control drive them: every
// ReplayTimeUpdated event then reaches OnReplayTimeUpdated until StopReplay removes the handler. A
// second start while the kind is already Replay returns at once and leaves the bound run as it is,
// so changing runs takes a StopReplay first.
void ZDataRepository::StartReplay(int32_t runNumber)
{
    ReplayState& state = mCollectionState;
    if (state.mCollectionKind == ReplayState::Replay)
        return;
    // A replay would take the running collection's run and kind from it.
    if (IsCollecting()) {
        qWarning() << "ZDataRepository::StartReplay : no replay of run" << runNumber << "while collecting";
        return;
    }
    // Every return past this line has to clear the flag again, as the exit for an unknown run
    // does.
    mReplaySetupInProgress = true;
    state.mCollectionKind = ReplayState::Replay;
    ZData::IDataReplayControl* control = GetDataReplayControl();
    if (control) {
        const ZTwoArgDelegate handler(this, &ZDataRepository::OnReplayTimeUpdated);
        // Removing first keeps a single subscription: without it, a handler left from an earlier
        // start would forward each time step twice.
        control->ReplayTimeUpdated.RemoveHandler(handler);
        control->ReplayTimeUpdated.AddHandler(handler);
    }
    ZDataParameterManager* manager = GetDataParameterManager();
    state.mCurrentRunId = manager ? manager->GetRunRowId(static_cast<uint32_t>(runNumber)) : QUuid();
    if (state.mCurrentRunId.isNull()) {
        qDebug() << "ZDataRepository::StartReplay : there is no run" << runNumber;
        mReplaySetupInProgress = false;
        return;
    }
    const QUuid runId = state.mCurrentRunId;
    // The loop walks its own copy of the list, so a source added or removed by a call below cannot
    // upset the iteration.
    for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
        if (source->IsDeleted())
            continue;
        if (ZDataMeasurement* measurement = ToDataMeasurement(source->GetDataSourceInterface())) {
            measurement->AttachReplay(runId, control);
            continue;
        }
        const int32_t type = source->GetDataSourceType();
        if (!SourceTypeCodes::IsVideo(type))
            continue;
        // Just the snapshot source is handed the control. The other video types get the run with a
        // null control.
        if (auto* video = dynamic_cast<ZVideoSourceBase*>(source))
            video->SelectReplaySet(runId, type == SourceTypeCodes::VideoSnapshotSource ? control : nullptr);
    }
    mReplaySetupInProgress = false;
}

// Undoes StartReplay in reverse roles: the control is paused and unsubscribed before the sources
// let go of the run, so no further time step is forwarded to detached measurements.
void ZDataRepository::StopReplay()
{
    ReplayState& state = mCollectionState;
    // Stopping would take the running collection's run and kind from it.
    if (IsCollecting() && state.mCollectionKind != ReplayState::Replay) {
        qWarning() << "ZDataRepository::StopReplay : no replay runs while collecting";
        return;
    }
    mReplaySetupInProgress = true;
    if (ZData::IDataReplayControl* control = GetDataReplayControl()) {
        control->Pause();
        // The delegate is built anew from the same object and method that StartReplay used, so
        // both places must name the same pair.
        control->ReplayTimeUpdated.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataRepository::OnReplayTimeUpdated));
    }
    state.mCollectionKind = ReplayState::NoCollection;
    for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
        if (source->IsDeleted())
            continue;
        if (ZDataMeasurement* measurement = ToDataMeasurement(source->GetDataSourceInterface())) {
            measurement->DetachReplay();
            continue;
        }
        if (!SourceTypeCodes::IsVideo(source->GetDataSourceType()))
            continue;
        if (auto* video = dynamic_cast<ZVideoSourceBase*>(source))
            video->ClearReplaySet();
    }
    state.mCurrentRunId = QUuid();
    mReplaySetupInProgress = false;
}

void ZDataRepository::OnReplayTimeUpdated(
    ZData::IDataReplayControl&, ZData::ZDataReplayTimeUpdatedEventArgs& args)
{
    // The time is copied once, so each measurement gets the same value even if args changes during
    // the loop.
    const ZDataValue time = args.mTime;
    for (ZDataMeasurement* measurement : LiveDataMeasurements())
        measurement->OnReplayTimeUpdated(time);
}
