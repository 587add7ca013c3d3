#include "CrossPlatform/properties/ZListType.h"

void ZListType::Append(const QString& name, bool flag)
{
    mNames.append(name);
    mFlags.append(flag);
}

int ZListType::RegisterMetaType()
{
    const int id = qRegisterMetaType<ZListType>("ZListType");
    static const bool comparators = QMetaType::registerComparators<ZListType>();
    Q_UNUSED(comparators)
    return id;
}
