#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

// Holds integers; shows them in plain decimal digits. Main thread.
class ZIntPropertyManager : public ZPropertyManagerBase
{
    Q_OBJECT

public:
    using ZPropertyManagerBase::ZPropertyManagerBase;

protected:
    QString valueText(const QtProperty* property) const override;
};
