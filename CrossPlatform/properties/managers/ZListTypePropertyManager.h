#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

class ZListType;

// Holds choice lists; shows the chosen name. Main thread.
class ZListTypePropertyManager : public ZPropertyManagerBase
{
public:
    using ZPropertyManagerBase::ZPropertyManagerBase;

protected:
    QString valueText(const QtProperty* property) const override;
    // Takes the list out of a value of the manager's own type; false for a value of another type.
    virtual bool ReadList(const QVariant& value, ZListType& list) const;
};
