#pragma once
#include <QString>

// Lengths of the overlay's world (metres along the axes) in the units the calibration shows.
namespace WorldLengthUnits {

constexpr int Metres = 1280;

// The metres in the unit; NaN for a value that is not finite or a unit they do not convert into.
double FromMetres(double metres, int unit);
// The unit's name as the catalog gives it, else its code name.
QString Name(int unit);

} // namespace WorldLengthUnits
