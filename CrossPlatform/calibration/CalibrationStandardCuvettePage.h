#pragma once
#include "CrossPlatform/calibration/CalibrationBaseCuvettePage.h"

// Page 25: the standard cuvette, the last step; finishing applies the instrument's calibration.
class CalibrationStandardCuvettePage : public CalibrationBaseCuvettePage
{
    Q_OBJECT

public:
    CalibrationStandardCuvettePage(ZNonModalWizard* wizard, CalibrationHelper* helper);

    int NextId() const override { return -1; }
    bool IsCommitPage() const override { return true; }
    bool OnWizardFinished() override;

public slots:
    void SlotCalibrate() override;
};
