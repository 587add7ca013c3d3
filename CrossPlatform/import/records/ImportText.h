#pragma once
#include <QString>

namespace ImportHelper {

// Texts taken from an older file are written as attributes of the new document: longer ones are cut
// and control characters dropped, so that no file can make the document unreadable or huge.
constexpr int MaxImportedTextLength = 1024;
QString PlainText(const QString& text);

} // namespace ImportHelper
