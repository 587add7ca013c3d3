#pragma once
#include <QUrl>

// Which addresses the program fetches from: HTTPS anywhere (Qt checks the certificate), plain HTTP
// only from this computer's loopback addresses. Stateless; any thread.
class ZTransferPolicy
{
public:
    static bool IsAllowedUrl(const QUrl& url);
    // A redirect is followed only to an allowed address and never from HTTPS down to HTTP.
    static bool IsAllowedRedirect(const QUrl& from, const QUrl& to);
    static bool IsLoopbackHost(const QString& host);
};
