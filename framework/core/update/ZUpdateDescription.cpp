/*
 * Turns the XML bytes of an update description into one checked release, or into the reason there
 * is none. Read limits the size before parsing, walks the entries for one product and platform in
 * document order, and stops at the first revision above the running one. That entry's address,
 * file name and digest must then pass the helper checks here and ZTransferPolicy before Found is
 * returned.
 */
#include "framework/core/update/ZUpdateDescription.h"

#include "framework/core/update/ZTransferPolicy.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDebug>
#include <QDomDocument>

namespace {
const QString RootElement = QStringLiteral("Applications");
const QString ApplicationElement = QStringLiteral("Application");
const QString UpdateElement = QStringLiteral("Update");
const QString IdAttribute = QStringLiteral("id");
const QString PlatformAttribute = QStringLiteral("Platform");
const QString RevisionAttribute = QStringLiteral("Revision");
const QString InstallerUrlAttribute = QStringLiteral("InstallerURL");
const QString ApplicationPageUrlAttribute = QStringLiteral("ApplicationPageURL");
const QString FileHashAttribute = QStringLiteral("MD5FileHash");

// The longest file name the usual Linux file systems take, in bytes.
constexpr int MaximumFileNameBytes = 255;
} // namespace

// An MD5 digest is 16 bytes, written as two hexadecimal digits each, hence 32 characters. The
// ranges are spelled out so that digits of other scripts do not pass. Empty text fails on its
// length.
bool ZUpdateDescription::IsDigestText(const QString& text)
{
    if (text.size() != 32)
        return false;
    for (const QChar c : text) {
        const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!hex)
            return false;
    }
    return true;
}

QString ZUpdateDescription::InstallerFileName(const QUrl& installerUrl, const QString& platform)
{
    // Decoding comes before the checks, so an escape such as %5C is judged as the backslash it
    // stands for.
    QString name = installerUrl.fileName(QUrl::FullyDecoded);
    // Stripped before the checks because it can change their result: "Tool.dmg.exe" becomes
    // "Tool.dmg", while a bare ".exe" becomes empty and is refused below.
    if (platform.toLower() == QStringLiteral("macos"))
        name.remove(QStringLiteral(".exe"));
    // The leading dot test also covers "..". Length is counted in UTF-8 bytes, not characters: 128
    // letters "é" take 256 bytes and are refused.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')) || name.toUtf8().size() > MaximumFileNameBytes)
        return QString();
    for (const QChar c : name) {
        // Format characters include the bidirectional controls, such as U+202E, which can make a
        // name look different from what it is.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return QString();
    }
    return name;
}

ZUpdateDescription::Outcome ZUpdateDescription::Read(const QByteArray& bytes, const QString& applicationId,
    const QString& platform, const VersionNumber& currentVersion, Update& update, VersionNumber& lastRevision)
{
    static const char* const method = "ZUpdateDescription::Read";
    if (bytes.size() > MaximumSize) {
        qWarning().noquote() << method << ": update description of" << bytes.size() << "bytes is larger than"
                             << MaximumSize << "bytes.";
        return TooLarge;
    }
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(bytes, MaximumSize, document))
        return Malformed;
    const QDomElement root = document.firstChildElement(RootElement);
    if (root.isNull())
        return MissingRoot;

    const QString wantedId = applicationId.toLower();
    const QString wantedPlatform = platform.toLower();
    for (QDomElement application = root.firstChildElement(); !application.isNull();
         application = application.nextSiblingElement(ApplicationElement)) {
        if (application.attribute(IdAttribute).toLower() != wantedId)
            continue;
        for (QDomElement entry = application.firstChildElement(); !entry.isNull();
             entry = entry.nextSiblingElement(UpdateElement)) {
            if (entry.attribute(PlatformAttribute).toLower() != wantedPlatform)
                continue;
            // Written for older and equal revisions too, so after NothingNewer it holds the last
            // matching one; with no matching entry it keeps the caller's value.
            lastRevision = ParseVersionText(entry.attribute(RevisionAttribute));
            // The first newer entry decides, not the highest: running 3.0 with entries 3.1 and
            // then 3.2 yields 3.1. If that entry proves unusable, later ones are not tried.
            if (!(currentVersion < lastRevision))
                continue;

            // Filled before the checks below, so after Unusable it holds rejected values; callers
            // may use it only after Found.
            update = Update();
            update.mVersion = lastRevision;
            // Strict parsing makes a malformed address invalid instead of repairing it, and
            // IsAllowedUrl then refuses it.
            update.mInstallerUrl = QUrl(entry.attribute(InstallerUrlAttribute).trimmed(), QUrl::StrictMode);
            update.mApplicationPageUrl
                = QUrl(entry.attribute(ApplicationPageUrlAttribute).trimmed(), QUrl::StrictMode);
            update.mFileHash = entry.attribute(FileHashAttribute).trimmed().toLower();
            update.mInstallerFileName = InstallerFileName(update.mInstallerUrl, platform);
            if (!ZTransferPolicy::IsAllowedUrl(update.mInstallerUrl)) {
                qWarning().noquote() << method << ": installer address" << update.mInstallerUrl.toString()
                                     << "is not allowed (only HTTPS, or HTTP on this computer).";
                return Unusable;
            }
            if (update.mInstallerFileName.isEmpty()) {
                qWarning().noquote() << method << ": installer address" << update.mInstallerUrl.toString()
                                     << "does not end in a plain file name.";
                return Unusable;
            }
            if (!IsDigestText(update.mFileHash)) {
                qWarning().noquote() << method << ": digest" << update.mFileHash << "is not an MD5 digest.";
                return Unusable;
            }
            // The page is optional: a bad one is cleared and the release still counts as Found.
            if (!ZTransferPolicy::IsAllowedUrl(update.mApplicationPageUrl)) {
                if (!update.mApplicationPageUrl.isEmpty())
                    qWarning().noquote()
                        << method << ": release page" << update.mApplicationPageUrl.toString()
                        << "is not allowed; it is left out.";
                update.mApplicationPageUrl = QUrl();
            }
            return Found;
        }
    }
    return NothingNewer;
}
