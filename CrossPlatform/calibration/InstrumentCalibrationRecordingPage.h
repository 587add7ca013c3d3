#pragma once
#include "CrossPlatform/calibration/InstrumentCalibrationWizardPage.h"

// The recording page of an instrument (13, or 21): the user records on the calibration display; Next
// waits while data is being collected.
class InstrumentCalibrationRecordingPage : public InstrumentCalibrationWizardPage
{
    Q_OBJECT

public:
    InstrumentCalibrationRecordingPage(ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper);

    bool IsComplete() const override;
    int NextId() const override { return GetFamily().mCurveFitPage; }

public slots:
    void SlotRecordingStateChanged();
};
