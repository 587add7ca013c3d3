#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

// Holds data-source choices; shows the source's measurement label, or the no-source text. Main thread.
class ZDataTokenPropertyManager : public ZPropertyManagerBase
{
public:
    using ZPropertyManagerBase::ZPropertyManagerBase;

protected:
    QString valueText(const QtProperty* property) const override;
};
