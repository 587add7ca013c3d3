#pragma once
#include "CrossPlatform/properties/ZListType.h"

#include <QVector>

// The preset choice of one sensor constant: the names shown, their values (parallel to the names) and
// whether the last preset is the custom entry, whose value follows what the user typed.
struct SensorConstantChoice
{
    ZListType mList { -1, {} };
    QVector<double> mValues;
    bool mHasCustom = false;

    bool IsCustomChosen() const
    {
        return mHasCustom && !mValues.isEmpty() && mList.GetIndex() == mValues.size() - 1;
    }
};
