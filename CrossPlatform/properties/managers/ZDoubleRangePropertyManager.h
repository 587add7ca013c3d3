#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

// Holds bounded floating-point numbers; shows their bounds with up to 6 decimals. Main thread.
class ZDoubleRangePropertyManager : public ZPropertyManagerBase
{
    Q_OBJECT

public:
    using ZPropertyManagerBase::ZPropertyManagerBase;

protected:
    QString valueText(const QtProperty* property) const override;
};
