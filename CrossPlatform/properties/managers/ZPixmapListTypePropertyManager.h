#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

// Holds choices among pictures; shows the chosen picture. Main thread.
class ZPixmapListTypePropertyManager : public ZPropertyManagerBase
{
    Q_OBJECT

public:
    using ZPropertyManagerBase::ZPropertyManagerBase;

protected:
    QIcon valueIcon(const QtProperty* property) const override;
};
