#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

// Holds numbers with the text they were typed in; shows the text, or the number formatted as a
// floating-point item is. Main thread.
class ZDoubleTypePropertyManager : public ZPropertyManagerBase
{
    Q_OBJECT

public:
    using ZPropertyManagerBase::ZPropertyManagerBase;

protected:
    QString valueText(const QtProperty* property) const override;
};
