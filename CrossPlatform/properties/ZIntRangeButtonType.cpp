#include "CrossPlatform/properties/ZIntRangeButtonType.h"
#include "CrossPlatform/properties/RegisterPropertyValueType.h"

int ZIntRangeButtonType::RegisterMetaType()
{
    return RegisterPropertyValueType<ZIntRangeButtonType>("ZIntRangeButtonType");
}
