#include "CrossPlatform/properties/ZIntMinMaxType.h"
#include "CrossPlatform/properties/RegisterPropertyValueType.h"

int ZIntMinMaxType::RegisterMetaType()
{
    return RegisterPropertyValueType<ZIntMinMaxType>("ZIntMinMaxType");
}
