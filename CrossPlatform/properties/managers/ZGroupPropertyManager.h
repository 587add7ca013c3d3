#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

// Makes the heading items of categories, which carry no value. Main thread.
class ZGroupPropertyManager : public ZPropertyManagerBase
{
    Q_OBJECT

public:
    using ZPropertyManagerBase::ZPropertyManagerBase;

protected:
    bool hasValue(const QtProperty* property) const override;
};
