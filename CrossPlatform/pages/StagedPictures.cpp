/*
 * Copies pictures into the experiment's images folder and turns stored names back into paths.
 * StageFile and StageImage return a name such as images/cat.png, or an empty string on failure,
 * and PathOf accepts only names of that form. FreeName keeps a new picture from taking the name of
 * one already there.
 */
#include "CrossPlatform/pages/StagedPictures.h"
#include "CrossPlatform/app/ApplicationPaths.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/paths/ZPathConfinement.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZFileRequest.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

namespace {

const QLatin1String ImagesFolderPrefix("images/");

// Sizes are compared first, so files of different length are not read. Reading goes by 64 KiB:
// 150000 bytes take three reads. A file that cannot be opened counts as different.
bool SameBytes(const QString& first, const QString& second)
{
    QFile a(first);
    QFile b(second);
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 chunk = 64 * 1024;
    while (!a.atEnd()) {
        if (a.read(chunk) != b.read(chunk))
            return false;
    }
    return b.atEnd();
}

} // namespace

QString StagedPictures::AcceptedName(const QString& storedName)
{
    const QString cleaned = ZPathConfinement::CleanRelativePath(storedName);
    const QString file = cleaned.mid(ImagesFolderPrefix.size());
    // After cleaning, images/cat.png passes, while images/ alone and images/sub/cat.png are
    // refused. An empty name is refused without a warning.
    if (!cleaned.startsWith(ImagesFolderPrefix) || file.isEmpty() || file.contains(QLatin1Char('/'))) {
        if (!storedName.isEmpty())
            qWarning().noquote() << "Picture name refused; shown empty:" << storedName;
        return QString();
    }
    return cleaned;
}

QString StagedPictures::PathOf(const QString& storedName)
{
    const QString accepted = AcceptedName(storedName);
    if (accepted.isEmpty() || !HasStagingDir())
        return QString();
    const QString path = AbsoluteFilePath(accepted);
    // A link could lead out of the folder although its name passes AcceptedName.
    if (!path.isEmpty() && QFileInfo(path).isSymLink()) {
        qWarning().noquote() << "Picture name refused (a link); shown empty:" << storedName;
        return QString();
    }
    return path;
}

QString StagedPictures::FreeName(const QString& baseName, const QString& suffix)
{
    const QDir folder = GetContentFolder(ContentImages);
    const QString dottedSuffix = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    QString name = baseName + dottedSuffix;
    // Tries cat.png, then cat-1.png, cat-2.png and so on. exists() follows links and is false for
    // a broken one, so links are tested separately.
    for (int number = 1;
         QFileInfo::exists(folder.filePath(name)) || QFileInfo(folder.filePath(name)).isSymLink(); ++number)
        name = QStringLiteral("%1-%2%3").arg(baseName).arg(number).arg(dottedSuffix);
    return name;
}

QString StagedPictures::StageFile(const QString& sourcePath)
{
    const QFileInfo source(sourcePath);
    if (!HasStagingDir() || !source.isFile()) {
        qWarning().noquote() << "Cannot stage the picture" << QDir::toNativeSeparators(sourcePath);
        return QString();
    }
    QDir folder = GetContentFolder(ContentImages);
    if (!folder.exists())
        folder.mkpath(QStringLiteral("."));
    const QString sameName = folder.filePath(source.fileName());
    // A picture staged before with the same name and bytes is reused, so choosing it again adds no
    // copy.
    if (QFileInfo(sameName).isFile() && !QFileInfo(sameName).isSymLink() && SameBytes(sourcePath, sameName))
        return ImagesFolderPrefix + source.fileName();
    // Splits at the last dot: a.b.png gives a.b and png, and a numbered copy becomes a.b-1.png.
    const QString name = FreeName(source.completeBaseName(), source.suffix());
    if (!QFile::copy(sourcePath, folder.filePath(name))) {
        qWarning().noquote() << "Cannot copy the picture" << QDir::toNativeSeparators(sourcePath)
                             << "into the experiment";
        return QString();
    }
    return ImagesFolderPrefix + name;
}

QString StagedPictures::StageImage(const QImage& image)
{
    if (!HasStagingDir() || image.isNull()) {
        qWarning().noquote() << "Cannot stage a dropped picture";
        return QString();
    }
    QDir folder = GetContentFolder(ContentImages);
    if (!folder.exists())
        folder.mkpath(QStringLiteral("."));
    const QString name = FreeName(QStringLiteral("image"), QStringLiteral("png"));
    // QSaveFile puts the picture under its final name only at commit, so a failed write leaves no
    // partial file there.
    QSaveFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        qWarning().noquote() << "Cannot write a dropped picture into the experiment";
        return QString();
    }
    return ImagesFolderPrefix + name;
}

// Returns the chosen path as it is; nothing is staged here.
QString StagedPictures::ChoosePictureFile(const QString& requestId)
{
    ZFileRequest request;
    request.mId = requestId;
    request.mTitle = ZResourceManager::GetString(10133);
    request.mStart = GetApplicationPaths().GetImageDocumentsPath();
    request.mFilter = QStringLiteral("*.bmp *.gif *.ico *.jpg *.jpeg *.png *.svg *.tiff *.wbmp *.webp");
    return IUserAsker::Instance().ChooseOpenFile(request);
}
