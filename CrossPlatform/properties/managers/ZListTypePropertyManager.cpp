#include "CrossPlatform/properties/managers/ZListTypePropertyManager.h"
#include "CrossPlatform/properties/ZListType.h"

QString ZListTypePropertyManager::valueText(const QtProperty* property) const
{
    ZListType list;
    if (!Holds(property) || !ReadList(Value(property), list))
        return QString();
    const int index = list.GetIndex();
    if (index < 0 || index >= list.GetNames().size())
        return QString();
    return MarkedText(property, list.GetNames().at(index));
}

bool ZListTypePropertyManager::ReadList(const QVariant& value, ZListType& list) const
{
    if (!value.canConvert<ZListType>())
        return false;
    list = value.value<ZListType>();
    return true;
}
