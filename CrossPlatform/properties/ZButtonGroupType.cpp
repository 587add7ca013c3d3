#include "CrossPlatform/properties/ZButtonGroupType.h"
#include "CrossPlatform/properties/RegisterPropertyValueType.h"

int ZButtonGroupType::RegisterMetaType()
{
    return RegisterPropertyValueType<ZButtonGroupType>("ZButtonGroupType");
}
