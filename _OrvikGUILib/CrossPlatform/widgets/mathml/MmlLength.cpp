/*
 * Converts one attribute text to pixels. The named spaces are tried first, then a number with an
 * optional unit; both paths meet at the end, where a result that is not finite is refused and the
 * rest is clamped.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlLength.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace MmlLength {

namespace {

struct MmlNamedSpace
{
    const char* mName;
    // Width in eighteenths of an em, negative for a space that moves back. At an em of 36 pixels,
    // 5 gives 10 pixels.
    double mEighteenths;
};

constexpr MmlNamedSpace MmlNamedSpaces[] = {
    { "veryverythinmathspace", 1 },
    { "verythinmathspace", 2 },
    { "thinmathspace", 3 },
    { "mediummathspace", 4 },
    { "thickmathspace", 5 },
    { "verythickmathspace", 6 },
    { "veryverythickmathspace", 7 },
    { "negativeveryverythinmathspace", -1 },
    { "negativeverythinmathspace", -2 },
    { "negativethinmathspace", -3 },
    { "negativemediummathspace", -4 },
    { "negativethickmathspace", -5 },
    { "negativeverythickmathspace", -6 },
    { "negativeveryverythickmathspace", -7 },
};

} // namespace

double ToPixels(const QString& text, double em, double ex, double reference, double pixelsPerPoint, bool* ok)
{
    if (ok)
        *ok = false;
    const QString trimmed = text.trimmed();
    double pixels = 0;
    bool found = false;
    for (const MmlNamedSpace& space : MmlNamedSpaces) {
        if (trimmed == QLatin1String(space.mName)) {
            pixels = em * space.mEighteenths / 18;
            found = true;
        }
    }
    if (!found) {
        // Takes "3", "3." and ".5", but neither "." nor an exponent such as "1e3". Units are case
        // sensitive. The pattern is static, so it is built once.
        static const QRegularExpression length(
            QStringLiteral("^([+-]?(?:\\d+\\.?\\d*|\\.\\d+))\\s*(em|ex|px|pt|pc|in|cm|mm|%)?$"));
        const QRegularExpressionMatch match = length.match(trimmed);
        if (!match.hasMatch())
            return 0;
        // Qt's conversion does not follow the C locale.
        const double number = match.captured(1).toDouble(&found);
        if (!found || !std::isfinite(number))
            return 0;
        // The absolute units go through points, 72 to the inch. At 96 / 72 pixels per point both
        // "1in" and "2.54cm" give 96. With a reference of 20, "150%" and "1.5" both give 30.
        const QString unit = match.captured(2);
        if (unit == QLatin1String("em"))
            pixels = number * em;
        else if (unit == QLatin1String("ex"))
            pixels = number * ex;
        else if (unit == QLatin1String("px"))
            pixels = number;
        else if (unit == QLatin1String("pt"))
            pixels = number * pixelsPerPoint;
        else if (unit == QLatin1String("pc"))
            pixels = number * 12 * pixelsPerPoint;
        else if (unit == QLatin1String("in"))
            pixels = number * 72 * pixelsPerPoint;
        else if (unit == QLatin1String("cm"))
            pixels = number * 72 / 2.54 * pixelsPerPoint;
        else if (unit == QLatin1String("mm"))
            pixels = number * 7.2 / 2.54 * pixelsPerPoint;
        else if (unit == QLatin1String("%"))
            pixels = number * reference / 100;
        else
            pixels = number * reference;
    }
    // A large number times its unit can overflow, and a NaN would pass through the clamp below
    // unchanged.
    if (!std::isfinite(pixels))
        return 0;
    if (ok)
        *ok = true;
    return std::clamp(pixels, -LargestPixels, LargestPixels);
}

} // namespace MmlLength
