#pragma once
#include <QMap>
#include <QPair>

// Unit codes of time spans and rates, and the factors by which durations convert between time
// units. Only the pairs in the table convert; there is no route through a third unit.
namespace TimeUnits {
constexpr int NoUnit = -1;
constexpr int SecondsUnit = 256;
constexpr int MillisecondsUnit = 257;
constexpr int MicrosecondsUnit = 258;
constexpr int MinutesUnit = 259;
constexpr int HoursUnit = 260;
constexpr int DaysUnit = 261;
constexpr int HertzUnit = 7936;
constexpr int KilohertzUnit = 7937;
constexpr int MegahertzUnit = 7938;
constexpr int GigahertzUnit = 7939;

// Keyed by (from unit, to unit): the factor to multiply by.
extern const QMap<QPair<int, int>, double> TimeUnitFactors;

// False when the pair is not in the table.
bool TimeUnitFactor(int fromUnit, int toUnit, double& factor);
}

using namespace TimeUnits;
