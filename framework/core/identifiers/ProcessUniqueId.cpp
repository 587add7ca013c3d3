/*
 * Creates one identifier on the first call and returns it ever after.
 */
#include "framework/core/identifiers/ProcessUniqueId.h"

#include "framework/core/factory/ZExperimentUIDManager.h"

const QUuid& ProcessUniqueId()
{
    static const QUuid id = ZExperimentUIDManager::Instance().CreateUID();
    return id;
}
