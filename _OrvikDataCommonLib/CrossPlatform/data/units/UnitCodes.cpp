/*
 * Answers questions about unit codes by arithmetic on the code: the bits under 0xFF00 give the
 * group, the low byte the index within it. Compatibility widens the same-group test by the pair
 * time and frequency, which ZUnitConversion does not convert because it asks for the same group.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QHash>

bool AreUnitsInSameGroup(int32_t a, int32_t b)
{
    if (a < 0 || b < 0 || IsUserDefinedUnitCode(a) || IsUserDefinedUnitCode(b))
        return false;
    // For example 1281 and 1284 both mask to 1280 and match, while 256 masks to 256 and does not.
    return (a & 0xFF00) == (b & 0xFF00);
}

bool AreUnitsCompatible(int32_t a, int32_t b)
{
    if (AreUnitsInSameGroup(a, b))
        return true;
    // Negative codes must go before masking, since their bits can look like a group: -65280 masks
    // to 0x100, the time group.
    if (a < 0 || b < 0)
        return false;
    const int32_t ga = a & 0xFF00;
    const int32_t gb = b & 0xFF00;
    return (ga == UnitCodes::TimeGroup && gb == UnitCodes::FrequencyGroup)
        || (ga == UnitCodes::FrequencyGroup && gb == UnitCodes::TimeGroup);
}

QString GetUnitCodeName(int32_t unit)
{
    // Built once, on the first call. Gaps in the numbering, such as 1285, get the bad-value text.
    static const QHash<int32_t, const char*> names = { { -1, "None" }, { 0, "Unitless" }, { 256, "Seconds" },
        { 257, "Milliseconds" }, { 258, "Microseconds" }, { 259, "Minutes" }, { 260, "Hours" },
        { 261, "Days" }, { 1280, "m" }, { 1281, "cm" }, { 1282, "mm" }, { 1283, "in" }, { 1284, "ft" },
        { 1286, "km" }, { 1287, "um" }, { 1288, "nm" }, { 1536, "N" }, { 1537, "lbs" }, { 2048, "ms2" },
        { 2049, "grav" }, { 2050, "fts2" }, { 2051, "cms2" }, { 2052, "mms2" }, { 2053, "ums2" },
        { 2054, "ins2" }, { 2055, "nms2" }, { 2304, "mps" }, { 2305, "fps" }, { 2306, "kph" },
        { 2307, "mph" }, { 2308, "knots" }, { 2309, "cmps" }, { 2310, "inps" }, { 2311, "mmps" },
        { 2312, "umps" }, { 2313, "nmps" }, { 2560, "Rad" }, { 2561, "Deg" }, { 2816, "Radps" },
        { 2817, "Degps" }, { 3072, "Radps2" }, { 3073, "Degps2" }, { 7936, "Hertz" }, { 7937, "KiloHertz" },
        { 7938, "MegaHertz" }, { 7939, "GigaHertz" } };
    const auto found = names.constFind(unit);
    return QString::fromLatin1(found == names.constEnd() ? "***Bad value***" : found.value());
}
