#include "CrossPlatform/properties/managers/ZDoubleTypePropertyManager.h"
#include "CrossPlatform/properties/ZDoubleType.h"
#include "CrossPlatform/properties/managers/ZDoublePropertyManager.h"

QString ZDoubleTypePropertyManager::valueText(const QtProperty* property) const
{
    const QVariant value = Value(property);
    if (!value.canConvert<ZDoubleType>())
        return QString();
    const ZDoubleType number = value.value<ZDoubleType>();
    return ZDoublePropertyManager::NumberText(property, number.mNumber, number.mText);
}
