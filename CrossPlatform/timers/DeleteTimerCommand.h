#pragma once
#include "CrossPlatform/timers/DisplacedSensor.h"
#include "CrossPlatform/timers/TimerIdentity.h"
#include "CrossPlatform/timers/TimerWizardHandle.h"

#include <QUndoCommand>
#include <QVector>

// Deletes the timer the wizard's model is editing (a timer sensor or a custom timer) and moves the
// wizard to a neighbouring listed timer, or to a new timer when there is none; undo restores the timer.
// The hardware manager keeps a deleted timer for undo; a command destroyed while its timer is deleted
// discards the timer for good. The timer and its neighbour are named by identity and found again at
// every step. Also the inverse that a creation command owns. Main thread.
class DeleteTimerCommand : public QUndoCommand
{
public:
    // Captures the model's current timer and the neighbour to show afterwards.
    explicit DeleteTimerCommand(ITimerSetupWizard* wizard);
    ~DeleteTimerCommand() override;

    void undo() override;
    void redo() override;
    // The redo, with the sensors the timer displaced given back between its deletion and the refresh.
    void RedoGivingBack(const QVector<DisplacedSensor>& displaced);

    bool IsDeleted() const { return mDeleted; }
    const TimerIdentity& GetTimer() const { return mTimer; }
    const TimerIdentity& GetNeighbour() const { return mNeighbour; }

private:
    bool IsCurrent(const TimerRef& timer) const;
    static void DeleteTimer(const TimerRef& timer);
    static void RestoreTimer(const TimerRef& timer);

    bool mDeleted = false;
    TimerIdentity mTimer;
    TimerWizardHandle mWizard;
    TimerIdentity mNeighbour;
};
