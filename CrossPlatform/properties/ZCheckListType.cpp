#include "CrossPlatform/properties/ZCheckListType.h"
#include "CrossPlatform/properties/RegisterPropertyValueType.h"

int ZCheckListType::RegisterMetaType()
{
    return RegisterPropertyValueType<ZCheckListType>("ZCheckListType");
}
