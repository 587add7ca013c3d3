#pragma once

#include <QString>

#include <cstdint>

// What a curve-fit box lists for one parameter: the symbol it shows, its long name and the position
// of the described parameter in the fit's parameter list. A description may name a parameter that the
// fit function lacks (a polynomial with fewer terms); the box then leaves it out. A plain value.
struct ZCurveFitParameterDescription
{
    QString mAbbreviation;
    QString mLongName;
    int32_t mParameterIndex = 0;
};
