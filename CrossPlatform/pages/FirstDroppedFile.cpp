/*
 * Takes only the first address of a drop, as a local path or URL text, and gives an empty string
 * without one.
 */
#include "CrossPlatform/pages/FirstDroppedFile.h"

#include <QMimeData>
#include <QUrl>

QString FirstDroppedFile(const QMimeData& mime)
{
    if (!mime.hasFormat(QStringLiteral("text/uri-list")))
        return QString();
    const QList<QUrl> urls = mime.urls();
    if (urls.isEmpty())
        return QString();
    const QUrl& url = urls.first();
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}
