#pragma once
#include "CrossPlatform/calibration/InstrumentCalibrationWizardPage.h"

class QLabel;
class ZLineEdit;

// Renames the working local calibration (page 10, or 19). A name is valid when it is not empty, has at
// most 15 characters and no calibration of the instrument has it already (letter case counts); the
// label below the field says why a name is not.
class InstrumentCalibrationRenamePage : public InstrumentCalibrationWizardPage
{
    Q_OBJECT

public:
    static constexpr int MaximumNameLength = 15;

    InstrumentCalibrationRenamePage(ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper);

    void InitializePage() override;
    bool IsCommitPage() const override { return true; }
    bool IsComplete() const override;
    int NextId() const override { return -1; }
    bool OnWizardFinished() override;
    void OnPolynomialCalibrationChanged(Korvel::PolynomialCalibrationChangedEventArgs& arguments) override;
    // True on the page that names a new calibration instead of renaming one.
    virtual bool NamesNewCalibration() const { return false; }

    ZLineEdit* GetNameField() const { return mNameField; }
    QLabel* GetMessageLabel() const { return mMessage; }
    bool IsNameValid() const { return mNameValid; }

public slots:
    void SlotTextEdited(const QString& text);

private:
    bool mNameValid = false;
    ZLineEdit* mNameField = nullptr;
    QLabel* mMessage = nullptr;
};
