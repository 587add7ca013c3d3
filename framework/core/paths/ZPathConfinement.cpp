/*
 * Checks a stored path as text first and against the disk second. CleanRelativePath normalises
 * separators and rejects or rebuilds the path part by part without touching the file system.
 * Resolve starts from that result, then walks down from the folder looking for links. Both report
 * a refusal through Refuse, whose empty result is the failure signal.
 */
#include "framework/core/paths/ZPathConfinement.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

bool HasDriveLetter(const QString& path)
{
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
}

QString Refuse(const char* method, const QString& storedPath, const char* reason)
{
    qWarning().noquote() << QStringLiteral("ZPathConfinement::%1 : refused stored path \"%2\" (%3)")
                                .arg(QLatin1String(method), storedPath, QLatin1String(reason));
    return QString();
}

} // namespace

QString ZPathConfinement::CleanRelativePath(const QString& storedPath)
{
    QString path = storedPath;
    // Must come before the checks below, which know "/" alone: "..\x" would otherwise pass as one
    // ordinary name.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.trimmed().isEmpty()) {
        return Refuse("CleanRelativePath", storedPath, "empty");
    }
    if (path.contains(QChar(0))) {
        return Refuse("CleanRelativePath", storedPath, "NUL character");
    }
    if (path.startsWith(QLatin1Char('/'))) {
        return Refuse("CleanRelativePath", storedPath, "absolute");
    }
    if (HasDriveLetter(path)) {
        return Refuse("CleanRelativePath", storedPath, "drive letter");
    }
    // "data\.\a//b.png" arrives here as "data/./a//b.png" and leaves as "data/a/b.png".
    QStringList kept;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("..")) {
            return Refuse("CleanRelativePath", storedPath, "parent folder");
        }
        if (part != QLatin1String(".")) {
            kept.append(part);
        }
    }
    if (kept.isEmpty()) {
        return Refuse("CleanRelativePath", storedPath, "names no file");
    }
    return kept.join(QLatin1Char('/'));
}

QString ZPathConfinement::Resolve(const QString& folder, const QString& storedPath)
{
    const QString relative = CleanRelativePath(storedPath);
    if (relative.isEmpty()) {
        return QString();
    }
    if (folder.isEmpty()) {
        return Refuse("Resolve", storedPath, "no folder to resolve against");
    }
    QString current = QDir::cleanPath(QDir(folder).absolutePath());
    const QStringList parts = relative.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        current += QLatin1Char('/') + part;
        const QFileInfo info(current);
        // Asked before exists(), which follows links and so reports a dangling link as missing;
        // the walk would then stop without refusing it.
        if (info.isSymLink()) {
            return Refuse("Resolve", storedPath, "symbolic link on the way");
        }
        if (!info.exists()) {
            break; // nothing below a missing name can be a link
        }
    }
    // Built afresh because current ends at the first missing name.
    return QDir::cleanPath(QDir(folder).absolutePath() + QLatin1Char('/') + relative);
}
