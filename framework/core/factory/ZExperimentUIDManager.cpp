/*
 * One shared instance, built on the first call of Instance, makes random identifiers with QUuid;
 * Save and Load are deliberately empty.
 */
#include "framework/core/factory/ZExperimentUIDManager.h"

ZExperimentUIDManager& ZExperimentUIDManager::Instance()
{
    static ZExperimentUIDManager manager;
    return manager;
}

QUuid ZExperimentUIDManager::CreateUID() const
{
    return QUuid::createUuid();
}

void ZExperimentUIDManager::Save(QDomElement&)
{
}

void ZExperimentUIDManager::Load(QDomElement&)
{
}
