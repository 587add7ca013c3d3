#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/RegisterPropertyValueType.h"

int ZCheckListWithStateType::RegisterMetaType()
{
    return RegisterPropertyValueType<ZCheckListWithStateType>("ZCheckListWithStateType");
}
