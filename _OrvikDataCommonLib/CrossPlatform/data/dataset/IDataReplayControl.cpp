/*
 * Reduces the replay range to two plain doubles, accepting only usable, finite ends in rising
 * order.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <cmath>

namespace ZData {

bool IDataReplayControl::GetActiveRange(double& start, double& end) const
{
    ZDataValue first;
    ZDataValue last;
    GetReplayRange(first, last);
    if (!first.IsUsable() || !last.IsUsable() || !std::isfinite(first.GetValue())
        || !std::isfinite(last.GetValue()) || !(last.GetValue() > first.GetValue()))
        return false;
    // Written only after every check: a range from 5 to 5 returns false and leaves both arguments
    // untouched.
    start = first.GetValue();
    end = last.GetValue();
    return true;
}

} // namespace ZData
