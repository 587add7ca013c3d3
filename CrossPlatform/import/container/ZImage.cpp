/*
 * Stores picture bytes in a newly named file and keeps its path in mPath. The staging area's image
 * folder is preferred; without one, or if it cannot be made, a temporary folder of the process is
 * used.
 */
#include "CrossPlatform/import/container/ZImage.h"

#include "framework/core/paths/ProgramPaths.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

namespace {

// Atomic, so that saves running at once draw different numbers.
std::atomic<uint64_t> NextImageNumber { 1 };

// Without a staging folder, pictures go to a folder of this process only, never a shared one.
QString PrivateFolder()
{
    // Static, because the folder is removed together with this object and the saved pictures must
    // outlast the call.
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder)
        folder = std::make_unique<QTemporaryDir>();
    return folder->isValid() ? folder->path() : QString();
}

} // namespace

bool ZImage::IsSafeExtension(const QString& extension)
{
    // No dot or separator matches, so "png" passes and "../x" does not. Empty text fails too,
    // which is why Save tests for it first.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    return safe.match(extension).hasMatch();
}

bool ZImage::Save(const uint8_t* bytes, uint32_t count, const QString& extension)
{
    if (!extension.isEmpty() && !IsSafeExtension(extension)) {
        qWarning().noquote() << "ZImage::Save : the extension" << extension << "is refused";
        return false;
    }
    QString folder;
    if (HasStagingDir()) {
        const QDir images = GetContentFolder(ContentImages);
        if (images.mkpath(QStringLiteral(".")))
            folder = images.absolutePath();
    }
    if (folder.isEmpty())
        folder = PrivateFolder();
    if (folder.isEmpty()) {
        qWarning().noquote() << "ZImage::Save : no folder to write a picture to";
        return false;
    }
    const QString suffix = extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
    QString path;
    do {
        // Picture 1 of 2048 bytes with "png" becomes Image-1-2048.png; a name already taken draws
        // the next number.
        path = QDir(folder).filePath(
            QStringLiteral("Image-%1-%2%3").arg(NextImageNumber.fetch_add(1)).arg(count).arg(suffix));
    } while (QFileInfo::exists(path));
    mPath.SetText(path);
    QSaveFile file(path);
    // The file appears under its path only on commit, so a short write leaves no partial picture
    // there.
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char*>(bytes), qint64(count)) != qint64(count)
        || !file.commit()) {
        qWarning().noquote() << "ZImage::Save : cannot write" << path << ":" << file.errorString();
        return false;
    }
    return true;
}
