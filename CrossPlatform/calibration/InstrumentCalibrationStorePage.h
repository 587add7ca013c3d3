/*
 * Declares a final wizard page that remembers one target slot between its menu and the finish.
 */
#pragma once
#include "CrossPlatform/calibration/InstrumentCalibrationWizardPage.h"

#include <cstdint>

class QAction;
class QMenu;
class QPushButton;

// Copies the working local calibration into one of the materials tester's slots 0 to 3 (page 11).
class InstrumentCalibrationStorePage : public InstrumentCalibrationWizardPage
{
    Q_OBJECT

public:
    InstrumentCalibrationStorePage(ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper);
    ~InstrumentCalibrationStorePage() override;

    // Forgets the chosen slot but leaves the menu to OnEnterPage.
    void InitializePage() override;
    bool IsCommitPage() const override { return true; }
    bool IsComplete() const override;
    int NextId() const override { return -1; }
    bool OnWizardFinished() override;
    void OnPolynomialCalibrationChanged(Korvel::PolynomialCalibrationChangedEventArgs& arguments) override;

    QPushButton* GetSlotButton() const { return mSlotButton; }
    QMenu* GetSlotMenu() const { return mSlotMenu; }
    // The calibration index of the slot, or -1 while none has been chosen.
    int32_t GetChosenSlot() const { return mChosenSlot; }

public slots:
    void OnEnterPage(int prevPageId) override;
    void OnCalibrationNameMenuTriggered(QAction* action);

private:
    // Rebuilds the menu and keeps the chosen slot if it is still listed, otherwise takes the
    // first. Without slots the menu ends up empty and the choice is untouched.
    void FillMenu();

    int32_t mChosenSlot = -1;
    QPushButton* mSlotButton = nullptr;
    // Owned by this page, not by the button that opens it.
    QMenu* mSlotMenu = nullptr;
};
