#pragma once
#include "CrossPlatform/timers/TimerRef.h"

#include <cstdint>

// Which timer set-up is under way. 3 and 6 are never assigned; 1 to 3 count as the pre-configured
// family, 4 to 6 as the custom family.
enum class TimerSetupState : int32_t {
    None = 0,
    NewPreconfigured = 1,
    ExistingPreconfigured = 2,
    NewCustom = 4,
    ExistingCustom = 5,
};

// The state the timer set-up wizard shares with its model: the kind of set-up and the timer being
// edited. Main thread.
class TimerSetupWizardState
{
public:
    TimerSetupWizardState() = default;
    virtual ~TimerSetupWizardState() = default;

    virtual void Reset(bool full);
    // Called whenever the custom-timer half of the current timer changes.
    virtual void OnCustomTimerChanged(Korvel::ICustomTimer* previous, Korvel::ICustomTimer* current);

    // The design page loads the current custom timer into the sequence editor when it is entered.
    bool mLoadCurrentTimer = false;
    TimerSetupState mState = TimerSetupState::None;
    TimerRef mCurrentTimer;
};
