#include "CrossPlatform/properties/managers/ZIntPropertyManager.h"
#include "framework/core/format/ZNumberFormatter.h"

QString ZIntPropertyManager::valueText(const QtProperty* property) const
{
    const QVariant value = Value(property);
    if (!value.canConvert<int>())
        return QString();
    return MarkedText(property, ZNumberFormatter::IntegerToString(value.toInt(), false, false));
}
