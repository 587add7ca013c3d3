#pragma once
#include "CrossPlatform/properties/managers/ZListTypePropertyManager.h"

// Holds choices among buttons; shows the chosen name as a choice list does. Main thread.
class ZButtonGroupPropertyManager : public ZListTypePropertyManager
{
public:
    using ZListTypePropertyManager::ZListTypePropertyManager;

protected:
    bool ReadList(const QVariant& value, ZListType& list) const override;
};
