/*
 * Starts the standard cuvette reading through the shared helper, passes its result to the base
 * page, and has the helper apply the calibration when the wizard finishes.
 */
#include "CrossPlatform/calibration/CalibrationStandardCuvettePage.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"

#include <QPointer>

namespace {

constexpr int StandardTitle = 13272;

} // namespace

CalibrationStandardCuvettePage::CalibrationStandardCuvettePage(
    ZNonModalWizard* wizard, CalibrationHelper* helper)
    : CalibrationBaseCuvettePage(wizard, helper, 25, StandardTitle)
{
}

void CalibrationStandardCuvettePage::SlotCalibrate()
{
    QPointer<CalibrationStandardCuvettePage> self(this);
    CalibrationHelper* helper = mHelper;
    // The callback may run after the page is gone; the guarded pointer is null then and the result
    // is dropped. The second flag is set only when the reading succeeded but the points coincide.
    const auto done = [self, helper](bool ok) {
        if (self)
            self->ReadingDone(ok, ok && !helper->ArePointsDistinct());
    };
    if (!mHelper->CalibrateCuvette(mHelper->mInstrumentUuid, false, done))
        ReadingDone(false, false);
}

bool CalibrationStandardCuvettePage::OnWizardFinished()
{
    return mHelper->ApplyCalibration();
}
