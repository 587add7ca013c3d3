#include "CrossPlatform/properties/managers/ZButtonGroupPropertyManager.h"
#include "CrossPlatform/properties/ZButtonGroupType.h"

bool ZButtonGroupPropertyManager::ReadList(const QVariant& value, ZListType& list) const
{
    if (!value.canConvert<ZButtonGroupType>())
        return false;
    list = value.value<ZButtonGroupType>();
    return true;
}
