#include "CrossPlatform/properties/ZDoubleRangeType.h"
#include "CrossPlatform/properties/RegisterPropertyValueType.h"

int ZDoubleRangeType::RegisterMetaType()
{
    return RegisterPropertyValueType<ZDoubleRangeType>("ZDoubleRangeType");
}
