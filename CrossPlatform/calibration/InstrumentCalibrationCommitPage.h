#pragma once
#include "CrossPlatform/calibration/InstrumentCalibrationRenamePage.h"

#include <QList>

// The last page of an instrument's recording part (15, or 23): names the new calibration, by default
// text 12777, and commits it with the fit's coefficients; complete only while a fit has coefficients.
class InstrumentCalibrationCommitPage : public InstrumentCalibrationRenamePage
{
    Q_OBJECT

public:
    InstrumentCalibrationCommitPage(ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper);

    void InitializePage() override;
    bool IsComplete() const override;
    bool OnWizardFinished() override;
    bool NamesNewCalibration() const override { return true; }

    // The curve-fit editor's values, else the wizard's; empty unless every value is a number.
    QList<double> GetCoefficients() const;
};
