#pragma once
#include "CrossPlatform/calibration/InstrumentCalibrationWizardPage.h"

#include <cstdint>

class QAction;
class QButtonGroup;
class QMenu;
class QPushButton;
class QRadioButton;

// The first page of an instrument's calibration (8, or 17 for the stress-strain apparatus): calibrate
// anew, use a local calibration, use a slot's calibration (materials tester only), ignore the
// calibration, or manage the local calibrations. The choice takes effect when the wizard finishes here.
class InstrumentCalibrationMainOptionsPage : public InstrumentCalibrationWizardPage
{
    Q_OBJECT

public:
    InstrumentCalibrationMainOptionsPage(ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper);
    ~InstrumentCalibrationMainOptionsPage() override;

    void InitializePage() override;
    bool IsCommitPage() const override;
    bool IsComplete() const override { return true; }
    int NextId() const override;
    bool OnWizardFinished() override;
    void OnPolynomialCalibrationChanged(Korvel::PolynomialCalibrationChangedEventArgs& arguments) override;

    QRadioButton* GetAnewButton() const { return mAnew; }
    QRadioButton* GetLocalRadio() const { return mUseLocal; }
    // Null for the stress-strain apparatus.
    QRadioButton* GetSlotRadio() const { return mUseSlot; }
    QRadioButton* GetIgnoreButton() const { return mIgnore; }
    QRadioButton* GetManageButton() const { return mManage; }
    QPushButton* GetLocalButton() const { return mLocalButton; }
    QPushButton* GetSlotButton() const { return mSlotButton; }
    QMenu* GetLocalMenu() const { return mLocalMenu; }
    QMenu* GetSlotMenu() const { return mSlotMenu; }
    int32_t GetChosenLocal() const { return mChosenLocal; }
    int32_t GetChosenSlot() const { return mChosenSlot; }

public slots:
    void OnEnterPage(int prevPageId) override;
    void SlotButtonClicked(int index);
    void SlotOnShowLocalCalibrationNameMenu();
    void SlotLocalCalibrationNameMenuTriggered(QAction* action);
    void SlotSensorCalibrationNameMenuTriggered(QAction* action);

private:
    void FillMenus(int32_t wishedLocal, int32_t wishedSlot);

    QButtonGroup* mGroup = nullptr;
    QRadioButton* mAnew = nullptr;
    QRadioButton* mUseLocal = nullptr;
    QRadioButton* mUseSlot = nullptr;
    QRadioButton* mIgnore = nullptr;
    QRadioButton* mManage = nullptr;
    QPushButton* mLocalButton = nullptr;
    QPushButton* mSlotButton = nullptr;
    QMenu* mLocalMenu = nullptr;
    QMenu* mSlotMenu = nullptr;
    int32_t mChosenLocal = -1;
    int32_t mChosenSlot = -1;
};
