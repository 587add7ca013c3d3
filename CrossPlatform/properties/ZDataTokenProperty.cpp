#include "CrossPlatform/properties/ZDataTokenProperty.h"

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
    const int id = qRegisterMetaType<ZDataTokenProperty>("ZDataTokenProperty");
    static const bool comparators = QMetaType::registerComparators<ZDataTokenProperty>();
    Q_UNUSED(comparators)
    return id;
}
