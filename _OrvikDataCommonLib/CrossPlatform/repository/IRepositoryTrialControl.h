#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/TrialEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ZRunMovedToTrialEventArgs.h"
#include "framework/core/events/ZEvent.h"

namespace ZData {
// The repository's trial control and its trial events; each is raised only while it has a handler,
// with the trial control as sender. The trial record of the arguments is always null here. Main
// thread only.
class IRepositoryTrialControl
{
public:
    virtual ~IRepositoryTrialControl() = default;

    ZEvent<IRepositoryTrialControl&, TrialEventArgs&> TrialAdded;
    ZEvent<IRepositoryTrialControl&, TrialEventArgs&> TrialDeleting;
    ZEvent<IRepositoryTrialControl&, TrialEventArgs&> TrialDeleted;
    ZEvent<IRepositoryTrialControl&, TrialEventArgs&> TrialUndeleted;
    ZEvent<IRepositoryTrialControl&, TrialEventArgs&> CurrentTrialChanged;
    ZEvent<IRepositoryTrialControl&, ZRunMovedToTrialEventArgs&> RunMovedToTrial;
};
} // namespace ZData
