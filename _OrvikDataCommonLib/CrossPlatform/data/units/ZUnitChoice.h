#pragma once

#include <QString>
#include <cstdint>

// One entry of a unit selection list: the code and the catalog's display name.
struct ZUnitChoice
{
    int32_t mUnit = -1;
    QString mName;
};
