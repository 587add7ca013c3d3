#pragma once
#include "CrossPlatform/calibration/CalibrationWizardPage.h"

// A calibration page that refreshes its live values every 100 ms while it is the current step.
class CalibrationWizardTimerPage : public CalibrationWizardPage
{
    Q_OBJECT

public:
    static constexpr int RefreshMs = 100;

    CalibrationWizardTimerPage(ZNonModalWizard* wizard, CalibrationHelper* helper);

    int GetTimerId() const { return mTimerId; }

public slots:
    void OnEnterPage(int prevPageId) override;
    void OnLeavePage(int nextPageId) override;

protected:
    int mTimerId = 0;
};
