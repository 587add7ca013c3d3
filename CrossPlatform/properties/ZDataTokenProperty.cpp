#include "CrossPlatform/properties/ZDataTokenProperty.h"
#include "CrossPlatform/properties/RegisterPropertyValueType.h"

bool ZDataTokenProperty::operator==(const ZDataTokenProperty& other) const
{
    return GetEUID() == other.GetEUID() && GetDataSetID() == other.GetDataSetID()
        && GetUnitType() == other.GetUnitType();
}

bool ZDataTokenProperty::operator<(const ZDataTokenProperty& other) const
{
    return ToByteArray() < other.ToByteArray();
}

int ZDataTokenProperty::RegisterMetaType()
{
    return RegisterPropertyValueType<ZDataTokenProperty>("ZDataTokenProperty");
}
