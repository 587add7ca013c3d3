#pragma once
#include <QString>

// Regular expressions (QRegularExpression syntax) that name editors and property metadata use.
namespace InputPatterns {
// No comma, parenthesis or square bracket.
extern const QString NameFieldPattern;
// No square bracket.
extern const QString NameNoBracketsPattern;
}

using namespace InputPatterns;
