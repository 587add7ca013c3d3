#pragma once
#include "CrossPlatform/properties/ZCheckListType.h"

// A menu of named choices with a tick per menu index and one switch for the whole menu, passed by value
// between a plot area and its display (the curve-fit menu, the statistics choice). The entry toggled
// last rides along for the editors and is no part of the value: changing it alone is no change.
class ZCheckListWithStateType : public ZCheckListType
{
public:
    bool operator==(const ZCheckListWithStateType& other) const
    {
        return mState == other.mState && ZCheckListType::operator==(other);
    }
    bool operator!=(const ZCheckListWithStateType& other) const { return !(*this == other); }

    // Registers the type with its comparators; the type's id.
    static int RegisterMetaType();

    bool mState = false;
    // The entry toggled last, -1 for none.
    int mIndex = -1;
};

Q_DECLARE_METATYPE(ZCheckListWithStateType)
