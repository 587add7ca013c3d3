#pragma once
#include "CrossPlatform/timers/TimerInput.h"
#include "CrossPlatform/timers/TimerSetupWizardPage.h"
#include "framework/core/events/ZEventHandlerHost.h"

class CustomTimerWidget;
namespace Korvel {
class CustomerTimerEventArgs;
class IKorvel;
} // namespace Korvel

// Page 7 of the timer set-up wizard: the timing sequence of a custom timer, in the sequence editor. It
// gives the editor the chosen inputs on every entry, loads the custom timer being opened, and is
// complete while the editor holds a valid sequence. When the current timer gets a new sequence from
// elsewhere (undo, redo) the editor reloads it. The wizard owns the page. Main thread.
class DesignTimerPage : public TimerSetupWizardPage, public ZEventHandlerHost
{
    Q_OBJECT

public:
    DesignTimerPage(TimerSetupWizard* wizard, TimerSetupHelper* helper);
    ~DesignTimerPage() override;

    bool IsComplete() const override;
    bool IsCommitPage() const override { return false; }
    int NextId() const override;
    void OnEnterPage(int prevPageId) override;
    bool IsEditableForExistingTimer() const override { return true; }

    void ResetEditor();
    // Hands the editor's steps to the model; changed tells whether they differ from the opened timer's.
    void CommitSequence(bool& changed);
    CustomTimerWidget* GetEditor() const { return mTimerEditor; }

public slots:
    void OnTimerStateChanged();

private:
    void OnCustomTimerEvent(Korvel::IKorvel& hub, Korvel::CustomerTimerEventArgs& args);

    CustomTimerWidget* mTimerEditor = nullptr;
};
