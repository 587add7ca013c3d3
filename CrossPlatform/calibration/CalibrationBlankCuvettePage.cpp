#include "CrossPlatform/calibration/CalibrationBlankCuvettePage.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNonModalWizard.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"

#include <QPointer>

namespace {

constexpr int BlankTitle = 13271;

bool NeedsNoStandard(int sensorId)
{
    return sensorId == 2041 || sensorId == 2097;
}

} // namespace

CalibrationBlankCuvettePage::CalibrationBlankCuvettePage(ZNonModalWizard* wizard, CalibrationHelper* helper)
    : CalibrationBaseCuvettePage(wizard, helper, 24, BlankTitle)
{
}

CalibrationBlankCuvettePage::~CalibrationBlankCuvettePage()
{
    if (mAdvanceTimer)
        mAdvanceTimer->Stop();
}

int CalibrationBlankCuvettePage::NextId() const
{
    return NeedsNoStandard(mHelper->GetInstrumentSensorId()) ? -1 : 25;
}

void CalibrationBlankCuvettePage::SlotCalibrate()
{
    QPointer<CalibrationBlankCuvettePage> self(this);
    const auto done = [self](bool ok) {
        if (self)
            self->BlankRead(ok);
    };
    const bool started = NeedsNoStandard(mHelper->GetInstrumentSensorId())
        ? mHelper->CalibrateBlankTransmittance(mHelper->mInstrumentUuid, done)
        : mHelper->CalibrateCuvette(mHelper->mInstrumentUuid, true, done);
    if (!started)
        ReadingDone(false, false);
}

void CalibrationBlankCuvettePage::BlankRead(bool ok)
{
    ReadingDone(ok, false);
    if (!mCalibrated || IsCommitPage())
        return;
    if (!mAdvanceTimer) {
        mAdvanceTimer = std::make_unique<ZTimer>(ZTimer::SingleShot);
        mAdvanceTimer->SetInterval(AdvanceDelayMs);
        mAdvanceTimer->Elapsed.AddHandler(
            ZTwoArgDelegate(this, &CalibrationBlankCuvettePage::OnAdvanceElapsed));
    }
    mAdvanceTimer->Start();
}

void CalibrationBlankCuvettePage::OnLeavePage(int nextPageId)
{
    // Leaving by hand cancels the pending move.
    if (mAdvanceTimer)
        mAdvanceTimer->Stop();
    CalibrationBaseCuvettePage::OnLeavePage(nextPageId);
}

void CalibrationBlankCuvettePage::OnAdvanceElapsed(ZTimer&, ZTimerElapsedEventArgs&)
{
    mAdvanceTimer->Stop();
    if (GetWizard()->CurrentPage() == this)
        GetWizard()->next();
}

bool CalibrationBlankCuvettePage::OnWizardFinished()
{
    return IsCommitPage() ? mHelper->ApplyCalibration() : true;
}
