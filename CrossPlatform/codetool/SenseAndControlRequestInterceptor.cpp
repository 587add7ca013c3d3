/*
 * Lets the page load its embedded schemes and the files below one folder, and blocks and logs
 * other requests.
 */
#include "CrossPlatform/codetool/SenseAndControlRequestInterceptor.h"

#include <QDebug>
#include <QDir>
#include <QUrl>

SenseAndControlRequestInterceptor::SenseAndControlRequestInterceptor(
    const QString& pageFolder, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent)
    , mPageFolder(pageFolder.isEmpty() ? QString() : QDir::cleanPath(QDir(pageFolder).absolutePath()))
{
}

bool SenseAndControlRequestInterceptor::IsAllowed(const QUrl& url) const
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("qrc") || scheme == QLatin1String("data") || scheme == QLatin1String("blob"))
        return true;
    if (!url.isLocalFile() || mPageFolder.isEmpty() || !url.host().isEmpty())
        return false;
    // Resolves ".." before the comparison: with the folder "/opt/www", "/opt/www/../a.js" becomes
    // "/opt/a.js" and is refused.
    const QString path = QDir::cleanPath(url.toLocalFile());
    // The added slash keeps a sibling such as "/opt/www2/a.js" from matching.
    return path.startsWith(mPageFolder + QLatin1Char('/'));
}

void SenseAndControlRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (IsAllowed(info.requestUrl()))
        return;
    qWarning().noquote() << "code page: request blocked:" << info.requestUrl().toString().left(255);
    info.block(true);
}
