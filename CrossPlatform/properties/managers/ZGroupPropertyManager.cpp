#include "CrossPlatform/properties/managers/ZGroupPropertyManager.h"

bool ZGroupPropertyManager::hasValue(const QtProperty*) const
{
    return false;
}
