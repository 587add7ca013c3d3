#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"

namespace {
QSet<ZTriggerManager*>& LiveRegistry()
{
    static QSet<ZTriggerManager*> live;
    return live;
}

QSet<ZTriggerManager*>& RemovedRegistry()
{
    static QSet<ZTriggerManager*> removed;
    return removed;
}
} // namespace

const QSet<ZTriggerManager*>& ZTriggerManager::GetLiveTriggers()
{
    return LiveRegistry();
}

const QSet<ZTriggerManager*>& ZTriggerManager::GetRemovedTriggers()
{
    return RemovedRegistry();
}

void ZTriggerManager::SetCurrentRunForAll(int32_t)
{
}

void ZTriggerManager::ResetAllImplementations()
{
}

void ZTriggerManager::DeleteAllTriggers()
{
    const QSet<ZTriggerManager*> live = LiveRegistry();
    LiveRegistry().clear();
    for (ZTriggerManager* trigger : live)
        delete trigger;
}
