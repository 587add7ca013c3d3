#include "CrossPlatform/properties/managers/ZBoolPropertyManager.h"
#include "CrossPlatform/properties/PropertyUtils.h"

QIcon ZBoolPropertyManager::valueIcon(const QtProperty* property) const
{
    const QVariant value = Value(property);
    if (!Holds(property) || !value.canConvert<bool>())
        return QIcon();
    // Each of the two is drawn once and shared for the life of the process.
    static const QIcon on = PropertyUtils::MakeCheckIndicatorIcon(true);
    static const QIcon off = PropertyUtils::MakeCheckIndicatorIcon(false);
    return value.toBool() ? on : off;
}
