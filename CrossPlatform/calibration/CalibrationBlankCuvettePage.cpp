#include "CrossPlatform/calibration/CalibrationBlankCuvettePage.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"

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

int CalibrationBlankCuvettePage::NextId() const
{
    return NeedsNoStandard(mHelper->GetInstrumentSensorId()) ? -1 : 25;
}

void CalibrationBlankCuvettePage::SlotCalibrate()
{
    QPointer<CalibrationBlankCuvettePage> self(this);
    const auto done = [self](bool ok) {
        if (self)
            self->ReadingDone(ok, false);
    };
    const bool started = NeedsNoStandard(mHelper->GetInstrumentSensorId())
        ? mHelper->CalibrateBlankTransmittance(mHelper->mInstrumentUuid, done)
        : mHelper->CalibrateCuvette(mHelper->mInstrumentUuid, true, done);
    if (!started)
        ReadingDone(false, false);
}

bool CalibrationBlankCuvettePage::OnWizardFinished()
{
    return IsCommitPage() ? mHelper->ApplyCalibration() : true;
}
