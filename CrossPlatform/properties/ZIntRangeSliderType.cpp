#include "CrossPlatform/properties/ZIntRangeSliderType.h"

int ZIntRangeSliderType::RegisterMetaType()
{
    return qRegisterMetaType<ZIntRangeSliderType>("ZIntRangeSliderType");
}
