#pragma once
#include "CrossPlatform/calibration/CalibrateInstrumentDisplayWithToolButtons.h"

// The stress-strain apparatus's calibration display: the rotary constituent's position over the
// force constituent's force, with the force in the inset.
class CalibrateStressStrainApparatusDisplayWithToolButtons : public CalibrateInstrumentDisplayWithToolButtons
{
    Q_OBJECT

public:
    static constexpr const char* Name = "CalibrateStressStrainDisplay";

    CalibrateStressStrainApparatusDisplayWithToolButtons(QWidget* parent, int buttonSide,
        CalibrationHelper* helper, ICurveFitEditor* editor, const QUuid& pageId);

    // Shows the helper's constituents again, outside undo; for a display the pages come back to.
    static void Rebind(CalibrateInstrumentDisplayWithToolButtons* display, CalibrationHelper* helper);
    static void SetAxisLabels(VNSelvakSpecialLineGraph* graph);
};
