#pragma once
#include <QString>

// The line thickness of a measurement tool, saved by name.
namespace LineThickness {

enum Enum : int { Thin = 0, Bold = 1, ExtraBold = 2 };

// "***Bad value***" for another number.
QString SavedName(int thickness);
// False, thickness unchanged, for another text.
bool FromSavedName(const QString& name, int& thickness);

} // namespace LineThickness
