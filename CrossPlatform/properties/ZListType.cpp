#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/RegisterPropertyValueType.h"

void ZListType::Append(const QString& name, bool flag)
{
    mNames.append(name);
    mFlags.append(flag);
}

int ZListType::RegisterMetaType()
{
    return RegisterPropertyValueType<ZListType>("ZListType");
}
