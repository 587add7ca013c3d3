// ZExperimentControl: harvests. Data that wireless sensors logged on their own becomes a new run.
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "hardware/manager/IKorvel.h"
#include "hardware/manager/events/DownloadLoggedDataQueryArgs.h"

#include <QDebug>

#include <algorithm>

using namespace ExperimentControls;

// Turns data that sensors logged into a new run, either in one call through StartHarvestingData or
// by StartHarvesting, which transfers the sources already pending and then calls Stop. Both work
// on mPendingLoggedData, which must be filled before the transfer and is emptied after it. While
// it holds sensors, OnDownloadLoggedDataQuery agrees to a download and HasIdleReadiness looks for
// one of them on the hub. The repository's run control, where there is one, is told of the end of
// each transfer.
bool ZExperimentControl::StartHarvestingData(
    const QVector<Korvel::ISensor*>& sources, ZNumberedObjectID& run, bool immediate)
{
    if (!CanStartRecording() && !immediate)
        return false;
    mCurrentRun = ZNumberedObjectID();
    mConditionTriggered = false;
    mPendingLoggedData = sources;
    const ZNumberedObjectID made = NextRunId();
    // Handed out before the transfer, so the caller has the ID even if the harvest then fails.
    run = made;
    const QString name = Namespaces::ZNamespaceFactory::Instance().FormatName(made);
    ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
    bool harvested = true;
    if (immediate) {
        if (runControl) {
            runControl->BeginHarvestUntimed(mPendingLoggedData, made.GetNumber(), name);
            runControl->FinishHarvestUntimed();
        }
    } else {
        if (runControl)
            runControl->BeginHarvest(mPendingLoggedData, made.GetNumber(), name);
        // Idle polling rests only during the transfer and comes back whether or not it succeeded.
        ExperimentHardware::SetIdlePolling(false);
        harvested = ExperimentHardware::HarvestLoggedData(mPendingLoggedData, mHarvestTimeoutMs);
        ExperimentHardware::SetIdlePolling(true);
        if (runControl)
            runControl->FinishHarvest();
        // The repository's harvest is finished before its run is deleted.
        if (!harvested)
            DeleteRun(made, false, FailedStartReason, QUuid());
        qDebug() << "ZExperimentControl::StartHarvestingData"
                 << " Harvesting complete.";
    }
    mPendingLoggedData.clear();
    if (harvested) {
        ZRunEventArgs args(made.GetNumber(), 0);
        RunCreated.Raise(*this, args);
        SetCurrentRun(made);
    }
    return mCurrentRun != ZNumberedObjectID();
}

int ZExperimentControl::StartHarvesting()
{
    mHardwareResult = Ok;
    // A failed transfer only changes the result; finishing, clearing and Stop still follow.
    if (!ExperimentHardware::HarvestLoggedData(mPendingLoggedData, mHarvestTimeoutMs))
        mHardwareResult = Ignored;
    if (ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl())
        runControl->FinishHarvest();
    qDebug() << "ZExperimentControl::StartHarvesting"
             << " Harvesting complete.";
    mPendingLoggedData.clear();
    Stop();
    return mHardwareResult;
}

void ZExperimentControl::OnDownloadLoggedDataQuery(
    Korvel::IKorvel&, Korvel::DownloadLoggedDataQueryArgs& args)
{
    if (mPendingLoggedData.isEmpty())
        return;
    args.mDownloadData = true;
    qDebug() << "ZExperimentControl::OnDownloadLoggedDataQuery"
             << " Harvesting started event, e.mDownloadData = true";
}

bool ZExperimentControl::HasIdleReadiness()
{
    if (mPendingLoggedData.isEmpty() || mHub == nullptr)
        return false;
    const QVector<Korvel::ISensor*> connected = mHub->GetConnectedSensors();
    // One connected source is enough: with three pending and one on the hub, the answer is true.
    return std::any_of(mPendingLoggedData.begin(), mPendingLoggedData.end(),
        [&connected](Korvel::ISensor* sensor) { return connected.contains(sensor); });
}
