#pragma once
#include <QString>

// The lengths of formula attributes ("2em", "0.5ex", "3px", "12pt", "150%", "thickmathspace", a plain
// multiple) in pixels. A leading sign is read as part of the number; an element that treats it as an
// increment looks at it itself. Results stay within +-LargestPixels. Stateless; any thread.
namespace MmlLength {
constexpr double LargestPixels = 10000;

// em and ex in pixels; reference is what "%" and a plain number multiply. ok (may be null) is false for a
// text that is no length, and the result is then 0.
double ToPixels(const QString& text, double em, double ex, double reference, double pixelsPerPoint, bool* ok);
}
