#pragma once
#include "CrossPlatform/properties/ZListType.h"

// A choice list with a switch that enables it as a whole. The flags ride along and are no part of
// the value: changing a flag alone is no change. A plain value; any thread.
class ZListWithStateType : public ZListType
{
public:
    ZListWithStateType() = default;
    ZListWithStateType(int index, const QStringList& names, bool state)
        : ZListType(index, names)
        , mState(state)
    {
    }
    bool operator==(const ZListWithStateType& other) const
    {
        return GetIndex() == other.GetIndex() && mState == other.mState && GetNames() == other.GetNames();
    }
    bool operator!=(const ZListWithStateType& other) const { return !(*this == other); }

    // Registers the type with its comparators; the type's id.
    static int RegisterMetaType();

    bool mState = false;
};

Q_DECLARE_METATYPE(ZListWithStateType)
