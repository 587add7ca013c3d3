#pragma once
#include "CrossPlatform/properties/managers/ZIntRangePropertyManager.h"

// Holds bounded integers shown as a slider with its value text; shows their bounds. Main thread.
class ZSliderTextPropertyManager : public ZIntRangePropertyManager
{
public:
    using ZIntRangePropertyManager::ZIntRangePropertyManager;

protected:
    bool ReadBounds(const QVariant& value, int& lower, int& upper) const override;
};
