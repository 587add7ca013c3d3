#pragma once
#include "CrossPlatform/calibration/CalibrationWizardPage.h"

// A calibration step that shows only its title and follows the wizard's page flow from the model's
// choices, standing in for a step whose own page is not built yet.
class CalibrationPlaceholderPage : public CalibrationWizardPage
{
    Q_OBJECT

public:
    CalibrationPlaceholderPage(ZNonModalWizard* wizard, CalibrationHelper* helper, int id, int titleText);

    int NextId() const override;
    bool IsCommitPage() const override { return NextId() == -1; }
    int GetPageId() const { return mId; }

private:
    int mId;
};
