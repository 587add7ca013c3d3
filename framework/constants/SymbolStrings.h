#pragma once
#include <QString>

// Characters of the special-character menus and of superscript exponents.
namespace SymbolStrings {
// Superscript 0 to 9 (digit d at index d), then plus and minus.
extern const QString SuperscriptChars;
// Subscript 0 to 9, a e i o r u v x schwa, beta gamma rho phi chi, plus minus equals ( ).
extern const QString SubscriptChars;
extern const QString MathSymbolChars;
}

using namespace SymbolStrings;
