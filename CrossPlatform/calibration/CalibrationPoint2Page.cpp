/*
 * Makes the shared point page into page 5, writing its point as the second one and ending the flow
 * for on-device calibration.
 */
#include "CrossPlatform/calibration/CalibrationPoint2Page.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"

CalibrationPoint2Page::CalibrationPoint2Page(ZNonModalWizard* wizard, CalibrationHelper* helper)
    : CalibrationPointPage(wizard, helper, 5)
{
}

void CalibrationPoint2Page::InitializePage()
{
    InitializePoint();
}

int CalibrationPoint2Page::NextId() const
{
    return mHelper->IsOnDeviceCalibration() ? -1 : 6;
}

bool CalibrationPoint2Page::ApplySensorPoint()
{
    double standard = 0.0;
    const bool written = ReadStandard(standard) && mHelper->WritePointToSensors(false, 0.0, standard);
    // Until a write succeeds this stays true and IsComplete answers false.
    mAwaitingSensorWrite = !written;
    emit completeChanged();
    return written;
}
