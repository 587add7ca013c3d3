#pragma once
#include "CrossPlatform/calibration/CalibrationBaseCuvettePage.h"

// Page 24: the blank cuvette; for the instruments that need no standard it is the last step.
class CalibrationBlankCuvettePage : public CalibrationBaseCuvettePage
{
    Q_OBJECT

public:
    CalibrationBlankCuvettePage(ZNonModalWizard* wizard, CalibrationHelper* helper);

    int NextId() const override;
    bool IsCommitPage() const override { return NextId() == -1; }
    bool OnWizardFinished() override;

public slots:
    void SlotCalibrate() override;
};
