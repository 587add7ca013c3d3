/*
 * Keeps loaded icons in two static tables, one by path and one by catalog id. A file name or an id
 * is turned into a path and ends in ByPath, so an icon reached by different ways is loaded once.
 */
#include "CrossPlatform/hardwaresetup/DrawingIcons.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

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
    // The result is kept whatever the load gave, so a file that failed is not tried again.
    if (found == icons.constEnd())
        found = icons.insert(path, ZImageIcon::LoadPath(path));
    return *found;
}

QIcon DrawingIcons::ByCatalogId(int catalogId)
{
    // The catalog's paths are confined on every lookup, which costs file-system calls per layout.
    static QHash<int, QIcon> icons;
    static int generation = -1;
    const int loaded = ZDatasheetCatalog::Instance().GetGeneration();
    // After a catalog reload an id may lead to another path, so the ids are forgotten; the icons
    // kept by path stay.
    if (loaded != generation) {
        icons.clear();
        generation = loaded;
    }
    auto found = icons.constFind(catalogId);
    if (found == icons.constEnd())
        found = icons.insert(catalogId, ByPath(ZHWResourceInfo::Instance().GetIconPath(catalogId)));
    return *found;
}
