#pragma once
#include "CrossPlatform/properties/ZListType.h"

// A property value for a choice among a few exclusive buttons: the fields of a choice list, a type of
// its own so that the property framework offers it as a group of buttons. A plain value; any thread.
class ZButtonGroupType : public ZListType
{
public:
    ZButtonGroupType() = default;
    ZButtonGroupType(int index, const QStringList& names, const QList<bool>& flags = {})
        : ZListType(index, names, flags)
    {
    }

    // Registers the type with its comparators; the type's id.
    static int RegisterMetaType();
};

Q_DECLARE_METATYPE(ZButtonGroupType)
