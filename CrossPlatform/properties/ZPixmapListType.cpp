/*
 * Hands the value type to the shared registration template under its class name.
 */
#include "CrossPlatform/properties/ZPixmapListType.h"
#include "CrossPlatform/properties/RegisterPropertyValueType.h"

int ZPixmapListType::RegisterMetaType()
{
    return RegisterPropertyValueType<ZPixmapListType>("ZPixmapListType");
}
