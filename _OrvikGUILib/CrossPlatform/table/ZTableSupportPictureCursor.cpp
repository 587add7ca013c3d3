/*
 * Makes a mouse cursor from an image file and falls back to the arrow; a caller that needs no
 * result can leave out the flag.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportPictureCursor.h"

#include "framework/core/language/ZResourceManager.h"

#include <QPixmap>

namespace ZTableSupport {
QCursor PictureCursor(const QString& fileName, bool* loaded, int hotX, int hotY)
{
    const QPixmap picture(ZResourceManager::GetImagePath(fileName));
    if (loaded)
        *loaded = !picture.isNull();
    return picture.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(picture, hotX, hotY);
}
} // namespace ZTableSupport
