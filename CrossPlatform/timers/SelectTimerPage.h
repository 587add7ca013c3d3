#pragma once
#include "CrossPlatform/timers/TimerSetupWizardPage.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <memory>

class QAction;
class QMenu;
class QPushButton;
namespace Korvel {
class IKorvel;
class ProbeEventArgs;
} // namespace Korvel

// Page 3 of the timer set-up wizard: the catalog timers valid for the chosen inputs in a menu with
// pictures; the pick is the model's timer, and a UK timer leads to the gate order. It follows the
// devices plugged in and pulled out. The wizard owns the page; the page owns its menu. Main thread.
class SelectTimerPage : public TimerSetupWizardPage, public ZEventHandlerHost
{
    Q_OBJECT

public:
    SelectTimerPage(TimerSetupWizard* wizard, TimerSetupHelper* helper);
    ~SelectTimerPage() override;

    void InitializePage() override;
    bool IsComplete() const override;
    int NextId() const override { return mNextPageId; }
    void OnEnterPage(int prevPageId) override;
    void OnLeavePage(int nextPageId) override;

    QMenu* GetTimerMenu() const { return mTimerMenu.get(); }
    QPushButton* GetTimerButton() const { return mTimerButton; }

public slots:
    // Only a catalog timer's entry chooses anything.
    void OnTimerSelected(QAction* action);

private:
    void RebuildTimerMenu();
    void UpdateTimerButton();
    void OnProbeEvent(Korvel::IKorvel& hub, Korvel::ProbeEventArgs& args);

    std::unique_ptr<QMenu> mTimerMenu;
    QPushButton* mTimerButton = nullptr;
    int mNextPageId;
    bool mChoiceShown = false;
};
