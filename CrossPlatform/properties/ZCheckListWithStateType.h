#pragma once
#include <QMap>
#include <QStringList>

// A menu of named choices with a tick per menu index and one switch for the whole menu, passed by value
// between a plot area and its display (the curve-fit menu, the statistics choice).
class ZCheckListWithStateType
{
public:
    bool operator==(const ZCheckListWithStateType& other) const
    {
        return mState == other.mState && mIndex == other.mIndex && mNames == other.mNames
            && mChecks == other.mChecks;
    }
    bool operator!=(const ZCheckListWithStateType& other) const { return !(*this == other); }

    QStringList mNames;
    QMap<int, bool> mChecks;
    bool mState = false;
    int mIndex = -1;
};
