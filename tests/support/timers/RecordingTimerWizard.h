#pragma once
#include "CrossPlatform/timers/ITimerSetupWizard.h"
#include "CrossPlatform/timers/TimerSetupHelper.h"

#include <QObject>
#include <QStringList>

// The timer set-up wizard as the timer commands see it, for tests: it owns a real model, does to it
// what the wizard's operations do (editing a timer makes it current; a new timer resets the set-up)
// and writes each call as a line: "Edit <name>", "New", "Menu". Whether it shows its start page is set
// by the test. Main thread.
class RecordingTimerWizard final : public ITimerSetupWizard
{
public:
    TimerSetupHelper* GetSetupHelper() override { return &mModel; }
    void EditTimer(const TimerRef& timer, bool timerChosen) override
    {
        if (timer.IsEmpty())
            return;
        mModel.mLoadCurrentTimer = true;
        mModel.SetCurrentTimer(timer);
        mModel.SetTimerChosen(timerChosen);
        mCalls << QStringLiteral("Edit ") + timer.GetName();
    }
    void OnCreateNewTimer() override
    {
        mModel.ResetSetup(true);
        mModel.mLoadCurrentTimer = false;
        mCalls << QStringLiteral("New");
    }
    void FillTimerMenu(bool) override { mCalls << QStringLiteral("Menu"); }
    bool IsOnStartPage() override { return mOnStartPage; }
    QObject* GetGuardObject() override { return &mGuard; }

    QStringList TakeCalls()
    {
        QStringList calls = mCalls;
        mCalls.clear();
        return calls;
    }

    TimerSetupHelper mModel;
    bool mOnStartPage = false;

private:
    QObject mGuard;
    QStringList mCalls;
};
