#pragma once
#include "framework/core/platform/VersionNumber.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

// Reads the update description ("Applications", "Application" per product, "Update" per platform
// or release) and finds the first release newer than the running program. The one entry point for
// these bytes from outside. Stateless; any thread.
class ZUpdateDescription
{
public:
    // Far above any real description; bounds the DOM built from a hostile one.
    static constexpr qint64 MaximumSize = 256 * 1024;

    enum Outcome {
        Found,
        NothingNewer,
        TooLarge,
        Malformed,
        MissingRoot,
        // A newer release whose installer address, file name or digest cannot be used safely.
        Unusable
    };

    struct Update
    {
        VersionNumber mVersion;
        QUrl mInstallerUrl;
        QUrl mApplicationPageUrl;
        // As published, lower-cased: 32 hexadecimal digits.
        QString mFileHash;
        // A plain file name taken from the installer address.
        QString mInstallerFileName;
    };

    // Walks the updates of applicationId for platform (both matched without case). lastRevision
    // receives the revision of every matching update read, so after Found it is the update's.
    static Outcome Read(const QByteArray& bytes, const QString& applicationId, const QString& platform,
        const VersionNumber& currentVersion, Update& update, VersionNumber& lastRevision);

    // The last segment of the address's path, decoded; empty when that is not one plain file name
    // (a separator, "..", a control character, a leading dot, or nothing at all).
    static QString InstallerFileName(const QUrl& installerUrl, const QString& platform);
    static bool IsDigestText(const QString& text);
};
