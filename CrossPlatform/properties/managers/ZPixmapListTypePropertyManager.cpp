#include "CrossPlatform/properties/managers/ZPixmapListTypePropertyManager.h"
#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/ZPixmapListType.h"

QIcon ZPixmapListTypePropertyManager::valueIcon(const QtProperty* property) const
{
    const QVariant value = Value(property);
    if (!Holds(property) || !value.canConvert<ZPixmapListType>())
        return QIcon();
    const ZPixmapListType pictures = value.value<ZPixmapListType>();
    if (pictures.mIndex < 0 || pictures.mIndex >= pictures.mNames.size())
        return QIcon();
    return PropertyUtils::IconFromImageFile(pictures.mNames.at(pictures.mIndex));
}
