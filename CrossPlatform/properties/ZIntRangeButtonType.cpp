#include "CrossPlatform/properties/ZIntRangeButtonType.h"

int ZIntRangeButtonType::RegisterMetaType()
{
    const int id = qRegisterMetaType<ZIntRangeButtonType>("ZIntRangeButtonType");
    static const bool comparators = QMetaType::registerComparators<ZIntRangeButtonType>();
    Q_UNUSED(comparators)
    return id;
}
