#include "CrossPlatform/hardwaresetup/DrawingIcons.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "framework/core/language/ZResourceManager.h"

#include <QHash>

QIcon DrawingIcons::ByFileName(const QString& fileName)
{
    return ByPath(ZResourceManager::GetImagePath(fileName));
}

QIcon DrawingIcons::ByPath(const QString& path)
{
    if (path.isEmpty())
        return QIcon();
    static QHash<QString, QIcon> icons;
    auto found = icons.constFind(path);
    if (found == icons.constEnd())
        found = icons.insert(path, ZImageIcon::LoadPath(path));
    return *found;
}
