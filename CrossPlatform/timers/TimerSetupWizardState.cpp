/*
 * Both hooks do nothing here; Reset leaves the fields unchanged.
 */
#include "CrossPlatform/timers/TimerSetupWizardState.h"

void TimerSetupWizardState::Reset(bool)
{
}

void TimerSetupWizardState::OnCustomTimerChanged(Korvel::ICustomTimer*, Korvel::ICustomTimer*)
{
}
