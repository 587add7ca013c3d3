#pragma once
#include "CrossPlatform/calibration/CalibrationWizardPage.h"

class QLabel;
class QPushButton;

// The base of the cuvette pages: one Calibrate button with a tick beside it, and the note shown when
// the instrument's two readings coincide.
class CalibrationBaseCuvettePage : public CalibrationWizardPage
{
    Q_OBJECT

public:
    CalibrationBaseCuvettePage(ZNonModalWizard* wizard, CalibrationHelper* helper, int id, int titleText);

    void InitializePage() override;
    bool IsComplete() const override { return mCalibrated; }

    bool IsCalibrated() const { return mCalibrated; }
    QPushButton* GetCalibrateButton() const { return mButton; }
    QLabel* GetCheckIcon() const { return mCheckIcon; }
    QLabel* GetEqualNote() const { return mEqualNote; }

public slots:
    virtual void SlotCalibrate();

protected:
    // The reading finished: ok says whether it was taken and gives distinct points where both are known.
    void ReadingDone(bool ok, bool pointsEqual);

    bool mCalibrated = false;

private:
    QLabel* mCheckIcon = nullptr;
    QPushButton* mButton = nullptr;
    QLabel* mEqualNote = nullptr;
};
