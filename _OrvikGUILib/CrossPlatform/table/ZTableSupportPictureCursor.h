#pragma once
#include <QCursor>
#include <QString>

namespace ZTableSupport {
// The cursor of a picture in the program's image folder, hot spot at (hotX, hotY) or, by default, in its
// centre; the arrow when the picture does not load (loaded then false). GUI thread.
QCursor PictureCursor(const QString& fileName, bool* loaded = nullptr, int hotX = -1, int hotY = -1);
} // namespace ZTableSupport
