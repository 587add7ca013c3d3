/*
 * Ends a recording only after the data up to the moment of the Stop have arrived. FinishRecording
 * asks the hardware how long that may take, notes the deadline and starts a timer; OnFinishBeat
 * then calls Stop once the data are there or the deadline has passed. With no recording running or
 * nothing to wait for, Stop is called at once.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/timing/ZStopwatch.h"
#include "framework/core/timing/ZTimeSource.h"

#include <QDateTime>
#include <QDebug>

namespace {
// How often a Stop that waits looks whether the data up to it came.
constexpr int FinishBeatMs = 20;
} // namespace

using namespace ExperimentControls;

void ZExperimentControl::FinishRecording()
{
    // A second request during the wait does not wait again but stops immediately.
    if (mState != Recording || mFinishing) {
        Stop();
        return;
    }
    const qint64 stopNs = ZTimeSource::NowNs();
    const int waitMs = ExperimentHardware::PrepareStop(stopNs);
    if (waitMs <= 0) {
        Stop();
        return;
    }
    // The run's Stop Time is the click's, not the moment its last sound came.
    if (ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl())
        runControl->SetStopMoment(QDateTime::currentDateTime());
    mFinishing = true;
    mStopAskedMs = double(stopNs) / 1e6;
    mFinishDeadlineMs = ZStopwatch().NowMs() + waitMs;
    qInfo().noquote() << QStringLiteral(
        "ZExperimentControl : the run ends once its data up to the Stop came, "
        "within %1 ms")
                             .arg(waitMs);
    if (!mFinishTimer) {
        mFinishTimer = std::make_unique<ZTimer>();
        mFinishTimer->SetInterval(FinishBeatMs);
        mFinishTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &ZExperimentControl::OnFinishBeat));
    }
    mFinishTimer->Start();
}

void ZExperimentControl::OnFinishBeat(ZTimer&, ZTimerElapsedEventArgs&)
{
    // The recording may have ended another way meanwhile; then only the wait is cleared up.
    if (!mFinishing || mState != Recording) {
        EndFinishing();
        return;
    }
    if (ExperimentHardware::HasDataUpToStop() || ZStopwatch().NowMs() >= mFinishDeadlineMs) {
        // The wait ends before Stop runs, so mFinishing is already false during the stop.
        EndFinishing();
        Stop();
    }
}

void ZExperimentControl::EndFinishing()
{
    mFinishing = false;
    if (mFinishTimer)
        mFinishTimer->Stop();
}
