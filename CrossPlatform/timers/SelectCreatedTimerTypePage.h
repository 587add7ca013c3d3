#pragma once
#include "CrossPlatform/timers/TimerSetupWizardPage.h"

#include <memory>

class QMenu;
class QPushButton;

// Page 0 of the timer set-up wizard: whether the new timer is pre-configured (a catalog timer) or
// custom (a sequence of gate states), chosen from the menu of its one button; pre-configured is the
// default. The wizard owns the page; the page owns its menu. Main thread.
class SelectCreatedTimerTypePage : public TimerSetupWizardPage
{
    Q_OBJECT

public:
    SelectCreatedTimerTypePage(TimerSetupWizard* wizard, TimerSetupHelper* helper);
    ~SelectCreatedTimerTypePage() override;

    int NextId() const override { return 1; }
    void OnEnterPage(int prevPageId) override;
    QPushButton* GetChoiceButton() const { return mChoiceButton; }
    QMenu* GetChoiceMenu() const { return mChoiceMenu.get(); }

public slots:
    void OnPreConfiguredTimerSelected();
    void OnCustomTimerSelected();

private:
    void UpdateButtonText();

    std::unique_ptr<QMenu> mChoiceMenu;
    QPushButton* mChoiceButton = nullptr;
};
