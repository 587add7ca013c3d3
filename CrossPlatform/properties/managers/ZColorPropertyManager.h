#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

// Holds colours; shows each as a swatch. Main thread.
class ZColorPropertyManager : public ZPropertyManagerBase
{
public:
    using ZPropertyManagerBase::ZPropertyManagerBase;

protected:
    QIcon valueIcon(const QtProperty* property) const override;
};
