#include "CrossPlatform/properties/managers/ZFontPropertyManager.h"
#include "CrossPlatform/properties/PropertyUtils.h"

#include <QFont>

QIcon ZFontPropertyManager::valueIcon(const QtProperty* property) const
{
    const QVariant value = Value(property);
    if (!Holds(property) || !value.canConvert<QFont>())
        return QIcon();
    return PropertyUtils::MakeFontSampleIcon(value.value<QFont>());
}

QString ZFontPropertyManager::valueText(const QtProperty* property) const
{
    const QVariant value = Value(property);
    if (!value.canConvert<QFont>())
        return QString();
    return MarkedText(property, PropertyUtils::FontFamilyText(value.value<QFont>()));
}
