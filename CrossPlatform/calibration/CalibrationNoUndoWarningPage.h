#pragma once
#include "CrossPlatform/calibration/CalibrationWizardPage.h"

class QLabel;

// Page 3: a warning before a calibration kept in the sensor changes, which no undo brings back; for a
// return to the factory calibration it is the last step and performs it.
class CalibrationNoUndoWarningPage : public CalibrationWizardPage
{
    Q_OBJECT

public:
    CalibrationNoUndoWarningPage(ZNonModalWizard* wizard, CalibrationHelper* helper);

    void InitializePage() override;
    int NextId() const override;
    bool IsCommitPage() const override { return NextId() == -1; }
    bool OnWizardFinished() override;

    QLabel* GetBody() const { return mBody; }

private:
    QLabel* mBody = nullptr;
};
