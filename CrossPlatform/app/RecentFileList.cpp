#include "CrossPlatform/app/RecentFileList.h"

#include "CrossPlatform/app/ApplicationSettingsKeys.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Action texts read "&" as a mnemonic: a name from the file system is shown as it is.
QString PlainActionText(const QString& text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

QStringList RecentFileList::Files() const
{
    QStringList files = ZSettings().value(ApplicationSettingsKeys::RecentFiles).toStringList();
    files.removeAll(QString());
    return files;
}

bool RecentFileList::IsFrozen() const
{
    return ZSettings().ReadBool(ZSettingsKeys::UseExternalIni, false);
}

int RecentFileList::ShownCount() const
{
    const int wanted = ZSettings().ReadInt(ApplicationSettingsKeys::RecentFileCount, DefaultShownCount);
    return std::max(0, std::min({ wanted, int(Files().size()), int(MaximumFiles) }));
}

void RecentFileList::Store(const QStringList& files) const
{
    ZSettings().setValue(ApplicationSettingsKeys::RecentFiles, files);
}

bool RecentFileList::Add(const QString& path) const
{
    if (path.isEmpty() || IsFrozen())
        return false;
    QStringList files = Files();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > MaximumFiles)
        files.removeLast();
    Store(files);
    return true;
}

bool RecentFileList::Remove(const QString& path) const
{
    if (IsFrozen())
        return false;
    QStringList files = Files();
    files.removeAll(path);
    Store(files);
    return true;
}

bool RecentFileList::Clear() const
{
    if (IsFrozen())
        return false;
    Store(QStringList());
    return true;
}

QString RecentFileList::ActionText(int index, const QString& path)
{
    return QStringLiteral("&%1 %2").arg(index + 1).arg(PlainActionText(QFileInfo(path).fileName()));
}

QString RecentFileList::MenuText(int number, const QString& path)
{
    return QStringLiteral("%1. ").arg(number) + PlainActionText(path);
}

QString RecentFileList::EmptyListText()
{
    return QStringLiteral("( ") + ZResourceManager::GetString(EmptyListTextId) + QStringLiteral(" )");
}
