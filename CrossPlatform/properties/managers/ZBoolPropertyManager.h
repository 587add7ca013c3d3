#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

// Holds switches; shows each as a check box. Main thread.
class ZBoolPropertyManager : public ZPropertyManagerBase
{
public:
    using ZPropertyManagerBase::ZPropertyManagerBase;

protected:
    QIcon valueIcon(const QtProperty* property) const override;
};
