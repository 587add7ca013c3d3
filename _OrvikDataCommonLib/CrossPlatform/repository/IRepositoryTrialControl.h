#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/TrialEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ZRunMovedToTrialEventArgs.h"
#include "framework/core/events/ZEvent.h"

#include <QString>
#include <QUuid>

#include <cstdint>

namespace ZData {
// The repository's trial control and its trial events; each is raised only while it has a handler,
// with the trial control as sender. The trial record of the arguments is always null here. A trial is
// a row of the data-parameter manager; new runs join the current trial. Main thread only.
class IRepositoryTrialControl
{
public:
    virtual ~IRepositoryTrialControl() = default;

    // The new trial's row id; the null id when a trial has the number already.
    virtual QUuid CreateTrial(uint32_t trialNumber, const QString& name) = 0;
    virtual void DeleteTrial(uint32_t trialNumber, bool keepForUndo) = 0;
    virtual void UndeleteTrial(const QUuid& trialId) = 0;
    // Deletes the trial for good, without an event.
    virtual void DiscardTrial(const QUuid& trialId) = 0;
    virtual bool TrialExists(uint32_t trialNumber) = 0;
    // Nothing without a trial of that number.
    virtual void SetCurrentTrial(uint32_t trialNumber) = 0;
    // 0 when there is no current trial.
    virtual uint32_t GetCurrentTrialNumber() = 0;
    virtual void MoveRunToTrial(uint32_t runNumber, uint32_t trialNumber) = 0;

    ZEvent<IRepositoryTrialControl&, TrialEventArgs&> TrialAdded;
    ZEvent<IRepositoryTrialControl&, TrialEventArgs&> TrialDeleting;
    ZEvent<IRepositoryTrialControl&, TrialEventArgs&> TrialDeleted;
    ZEvent<IRepositoryTrialControl&, TrialEventArgs&> TrialUndeleted;
    ZEvent<IRepositoryTrialControl&, TrialEventArgs&> CurrentTrialChanged;
    ZEvent<IRepositoryTrialControl&, ZRunMovedToTrialEventArgs&> RunMovedToTrial;
};
} // namespace ZData
