#pragma once
#include "CrossPlatform/properties/ZListType.h"

// A choice list with a switch that enables it as a whole.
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
        return ZListType::operator==(other) && mState == other.mState;
    }
    bool operator!=(const ZListWithStateType& other) const { return !(*this == other); }

    bool mState = false;
};
Q_DECLARE_METATYPE(ZListWithStateType)
