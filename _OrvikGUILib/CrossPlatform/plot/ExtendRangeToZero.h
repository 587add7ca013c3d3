#pragma once

// A range on one side of zero is stretched to reach it; a range across zero stays as it is. Shared by
// every scaling that may have to include zero.
inline void ExtendRangeToZero(double& minimum, double& maximum)
{
    if (minimum < 0.0 && maximum < 0.0)
        maximum = 0.0;
    else if (minimum > 0.0 && maximum > 0.0)
        minimum = 0.0;
}
