#pragma once
#include "CrossPlatform/calibration/CalibrateInstrumentDisplayWithToolButtons.h"

// The materials tester's calibration display: its measurement 6 over its measurement 7.
class CalibrateMaterialsTesterDisplayWithToolButtons : public CalibrateInstrumentDisplayWithToolButtons
{
public:
    static constexpr const char* Name = "CalibrateMaterialsTesterDisplay";

    CalibrateMaterialsTesterDisplayWithToolButtons(QWidget* parent, int buttonSide, CalibrationHelper* helper,
        ICurveFitEditor* editor, const QUuid& pageId);
};
