#include "CrossPlatform/properties/ZDoubleType.h"
#include "CrossPlatform/properties/RegisterPropertyValueType.h"

int ZDoubleType::RegisterMetaType()
{
    return RegisterPropertyValueType<ZDoubleType>("ZDoubleType");
}
