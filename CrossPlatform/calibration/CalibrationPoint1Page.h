/*
 * Declares page 4 on top of the shared point page, supplying its page flow and its way of writing
 * sensors.
 */
#pragma once
#include "CrossPlatform/calibration/CalibrationPointPage.h"

// Page 4: the first point, the offset point.
class CalibrationPoint1Page : public CalibrationPointPage
{
    Q_OBJECT

public:
    CalibrationPoint1Page(ZNonModalWizard* wizard, CalibrationHelper* helper);

    void InitializePage() override;
    int NextId() const override;

protected:
    bool ApplySensorPoint() override;
};
