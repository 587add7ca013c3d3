#pragma once
#include "CrossPlatform/calibration/CalibrationPointPage.h"

// Page 5: the second point, the slope point; the last step for sensors that keep their calibration.
class CalibrationPoint2Page : public CalibrationPointPage
{
    Q_OBJECT

public:
    CalibrationPoint2Page(ZNonModalWizard* wizard, CalibrationHelper* helper);

    void InitializePage() override;
    int NextId() const override;

protected:
    bool ApplySensorPoint() override;
};
