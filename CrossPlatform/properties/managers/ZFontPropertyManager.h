#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

// Holds fonts; shows each as a sample letter and its family name. Main thread.
class ZFontPropertyManager : public ZPropertyManagerBase
{
public:
    using ZPropertyManagerBase::ZPropertyManagerBase;

protected:
    QIcon valueIcon(const QtProperty* property) const override;
    QString valueText(const QtProperty* property) const override;
};
