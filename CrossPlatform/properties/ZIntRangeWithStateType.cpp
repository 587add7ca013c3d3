#include "CrossPlatform/properties/ZIntRangeWithStateType.h"
#include "CrossPlatform/properties/RegisterPropertyValueType.h"

int ZIntRangeWithStateType::RegisterMetaType()
{
    return RegisterPropertyValueType<ZIntRangeWithStateType>("ZIntRangeWithStateType");
}
