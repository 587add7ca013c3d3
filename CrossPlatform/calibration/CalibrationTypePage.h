#pragma once
#include "CrossPlatform/calibration/CalibrationWizardPage.h"

#include <array>

class CalibrationCompletePage;
class QRadioButton;

// Page 2: the kind of calibration, among those the chosen probes share. Pressing Next writes the
// choice into the model; the interface calibration of its sensor is sent only when the pass finishes.
class CalibrationTypePage : public CalibrationWizardPage
{
    Q_OBJECT

public:
    static constexpr int ButtonCount = 6;
    static constexpr int InterfaceCalibratedSensor = 2087;

    CalibrationTypePage(
        ZNonModalWizard* wizard, CalibrationHelper* helper, CalibrationCompletePage* complete);

    void InitializePage() override;
    bool IsComplete() const override;
    // Evaluated once per Next press: it sets the calibration type.
    int NextId() const override;
    bool IsCommitPage() const override;
    bool OnWizardFinished() override;

    // Button 1 to 6.
    QRadioButton* GetButton(int number) const { return mButtons.at(number - 1); }

private:
    int CheckedType() const;
    // Button 5 asks the sensor to go back to its factory interface calibration.
    void SendInterfaceCalibration(bool factory);

    std::array<QRadioButton*, ButtonCount> mButtons {};
    CalibrationCompletePage* mComplete;
};
