#pragma once
#include "CrossPlatform/calibration/InstrumentCalibrationWizardPage.h"

class QLabel;

// The first page of an instrument's recording part (12, or 20): what to do, with a picture of the
// instrument. Entering it from the options side sets up the calibration display.
class InstrumentCalibrationIntroductionPage : public InstrumentCalibrationWizardPage
{
    Q_OBJECT

public:
    InstrumentCalibrationIntroductionPage(ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper);

    int NextId() const override { return GetFamily().mRecordingPage; }
    QLabel* GetPicture() const { return mPicture; }
    // The file of the family's picture in the program's images.
    QString GetPictureName() const;

private:
    QLabel* mPicture = nullptr;
};
