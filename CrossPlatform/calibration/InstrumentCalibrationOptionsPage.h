#pragma once
#include "CrossPlatform/calibration/InstrumentCalibrationWizardPage.h"

class QAction;
class QMenu;
class QPushButton;
class QRadioButton;

// Manages one local calibration (page 9, or 18): delete it here, or go on to rename it or, for the
// materials tester, copy it into a slot. The chosen calibration is the model's working calibration.
class InstrumentCalibrationOptionsPage : public InstrumentCalibrationWizardPage
{
    Q_OBJECT

public:
    InstrumentCalibrationOptionsPage(ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper);
    ~InstrumentCalibrationOptionsPage() override;

    void InitializePage() override;
    bool IsCommitPage() const override;
    bool IsComplete() const override;
    int NextId() const override;
    bool OnWizardFinished() override;
    void OnPolynomialCalibrationChanged(Korvel::PolynomialCalibrationChangedEventArgs& arguments) override;

    QPushButton* GetCalibrationButton() const { return mButton; }
    QMenu* GetMenu() const { return mMenu; }
    QRadioButton* GetDeleteButton() const { return mDelete; }
    QRadioButton* GetRenameButton() const { return mRename; }
    // Null for the stress-strain apparatus.
    QRadioButton* GetCopyButton() const { return mCopy; }

public slots:
    void OnEnterPage(int prevPageId) override;
    void SlotButtonClicked(int id);
    void OnCalibrationNameMenuTriggered(QAction* action);

private:
    void FillMenu();

    QPushButton* mButton = nullptr;
    QMenu* mMenu = nullptr;
    QRadioButton* mDelete = nullptr;
    QRadioButton* mRename = nullptr;
    QRadioButton* mCopy = nullptr;
};
