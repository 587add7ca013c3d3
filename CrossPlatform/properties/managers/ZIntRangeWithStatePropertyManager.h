#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

// Holds bounded integers with a switch; shows their bounds. Main thread.
class ZIntRangeWithStatePropertyManager : public ZPropertyManagerBase
{
    Q_OBJECT

public:
    using ZPropertyManagerBase::ZPropertyManagerBase;

protected:
    QString valueText(const QtProperty* property) const override;
};
