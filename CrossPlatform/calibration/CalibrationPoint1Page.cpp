/*
 * Makes the shared point page into page 4, writing its point as the first one; type 2 skips page
 * 5.
 */
#include "CrossPlatform/calibration/CalibrationPoint1Page.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"

CalibrationPoint1Page::CalibrationPoint1Page(ZNonModalWizard* wizard, CalibrationHelper* helper)
    : CalibrationPointPage(wizard, helper, 4)
{
}

void CalibrationPoint1Page::InitializePage()
{
    InitializePoint();
}

int CalibrationPoint1Page::NextId() const
{
    return mHelper->mCalibrationType == 2 ? 6 : 5;
}

bool CalibrationPoint1Page::ApplySensorPoint()
{
    double standard = 0.0;
    const bool written = ReadStandard(standard) && mHelper->WritePointToSensors(true, 0.0, standard);
    // A refused write keeps the page incomplete, so the wizard cannot move on until a retry
    // succeeds.
    mAwaitingSensorWrite = !written;
    emit completeChanged();
    return written;
}
