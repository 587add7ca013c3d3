#include "CrossPlatform/properties/ZListWithStateType.h"
#include "CrossPlatform/properties/RegisterPropertyValueType.h"

int ZListWithStateType::RegisterMetaType()
{
    return RegisterPropertyValueType<ZListWithStateType>("ZListWithStateType");
}
