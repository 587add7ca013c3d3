#pragma once
#include "CrossPlatform/timers/DeleteTimerCommand.h"
#include "CrossPlatform/timers/DisplacedSensor.h"
#include "CrossPlatform/timers/TimerWizardHandle.h"

#include <QString>
#include <QUndoCommand>
#include <QVector>

#include <memory>

// Creates the timer the wizard's model has set up (a catalog timer on the chosen inputs, or a custom
// timer from the sequence) after taking away the timer sensors in its way, and opens it in the wizard;
// undo deletes it and gives the displaced sensors back, redo brings the same timer back. Its first redo
// builds the inverse deletion, which it owns. When nothing can be created the displaced sensors stay,
// the user is told and the command drops off the stack. Main thread.
class CreateTimerCommand : public QUndoCommand
{
public:
    CreateTimerCommand(ITimerSetupWizard* wizard, const QString& name);
    ~CreateTimerCommand() override;

    void undo() override;
    void redo() override;

    // Before the push, once per conflicting timer: its sensor is hidden or removed while the new timer
    // exists. A timer without a sensor is ignored.
    void AddDisplacedSensor(const TimerRef& timer, bool hide);
    const QVector<DisplacedSensor>& GetDisplacedSensors() const { return mDisplaced; }
    // Null before the first redo.
    const DeleteTimerCommand* GetInverse() const { return mInverse.get(); }

private:
    void DisplaceAll() const;
    void RestoreAll() const;
    void ReportFailure(const char* why);

    TimerWizardHandle mWizard;
    QString mName;
    std::unique_ptr<DeleteTimerCommand> mInverse;
    QVector<DisplacedSensor> mDisplaced;
};
