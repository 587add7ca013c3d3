#include "CrossPlatform/properties/managers/ZColorPropertyManager.h"
#include "CrossPlatform/properties/PropertyUtils.h"

#include <QBrush>
#include <QColor>

QIcon ZColorPropertyManager::valueIcon(const QtProperty* property) const
{
    const QVariant value = Value(property);
    if (!Holds(property) || !value.canConvert<QColor>())
        return QIcon();
    return PropertyUtils::MakeColorSwatchIcon(QBrush(value.value<QColor>()));
}
