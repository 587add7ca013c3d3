/*
 * Runs one coarse timer between entering and leaving the page; a derived page that overrides
 * either hook has to call this version too.
 */
#include "CrossPlatform/calibration/CalibrationWizardTimerPage.h"

CalibrationWizardTimerPage::CalibrationWizardTimerPage(ZNonModalWizard* wizard, CalibrationHelper* helper)
    : CalibrationWizardPage(wizard, helper)
{
}

void CalibrationWizardTimerPage::OnEnterPage(int)
{
    // Zero means no timer is running, so entering twice without leaving doesn't start a second one
    // that could no longer be killed.
    if (mTimerId == 0)
        mTimerId = startTimer(RefreshMs, Qt::CoarseTimer);
}

void CalibrationWizardTimerPage::OnLeavePage(int)
{
    if (mTimerId != 0)
        killTimer(mTimerId);
    mTimerId = 0;
}
