/*
 * Decides from the text of an address alone whether it may be fetched, without any name lookup.
 * The redirect check builds on the address check.
 */
#include "framework/core/update/ZTransferPolicy.h"

#include <QHostAddress>

namespace {
const QString HttpsScheme = QStringLiteral("https");
const QString HttpScheme = QStringLiteral("http");
} // namespace

bool ZTransferPolicy::IsLoopbackHost(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

bool ZTransferPolicy::IsAllowedUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == HttpsScheme)
        return true;
    return scheme == HttpScheme && IsLoopbackHost(url.host());
}

bool ZTransferPolicy::IsAllowedRedirect(const QUrl& from, const QUrl& to)
{
    if (!IsAllowedUrl(to))
        return false;
    return !(from.scheme().toLower() == HttpsScheme && to.scheme().toLower() != HttpsScheme);
}
