#include "CrossPlatform/journal/VNJournalSnapshot.h"
#include "framework/core/format/ZNumberFormatter.h"

#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/paths/ZPathConfinement.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QDebug>
#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>

namespace {

constexpr int DefaultAnnotationTextId = 19014;
constexpr int PictureNotWrittenTextId = 19018;
const QString PictureNotWrittenQuestionId = QStringLiteral("JournalPictureNotWritten");
const QString PictureFilePattern = QStringLiteral("JournalSnapshot%1.png");

const QString TitleAttribute = QStringLiteral("SnapshotTitle");
const QString DateTimeAttribute = QStringLiteral("SnapshotDateTime");
const QString AnnotationAttribute = QStringLiteral("SnapshotAnnotation");
const QString ImageElement = QStringLiteral("SnapshotImage");
const QString FileNameAttribute = QStringLiteral("FileName");
// Names under which earlier versions of the program wrote a snapshot; read when the current ones are
// absent.
const QString OldTitleAttribute = QStringLiteral("Title");
const QString OldTimeAttribute = QStringLiteral("Time");
const QString OldImageAttribute = QStringLiteral("Image");

// The last moment QDateTime and the file's readers agree on (9999-12-31 23:59:59 UTC).
constexpr quint64 LatestSeconds = 253402300799ULL;

std::uint32_t sNextSnapshotIndex = 0;
// The user hears of unwritable pictures once, until a picture can be written again.
bool sWriteFailureTold = false;

void TellWriteFailure(const QString& path)
{
    if (sWriteFailureTold)
        return;
    sWriteFailureTold = true;
    ZAskRequest request;
    request.mId = PictureNotWrittenQuestionId;
    request.mKind = ZAskKind::Warning;
    request.mTitle = ZResourceManager::GetString(19000);
    request.mText = ZResourceManager::GetString(PictureNotWrittenTextId).arg(QDir::toNativeSeparators(path));
    request.mButtons = ZAskButton::Ok;
    IUserAsker::Instance().Ask(request);
}

QDateTime ReadDateTime(const QDomElement& element)
{
    if (!element.hasAttribute(DateTimeAttribute) && element.hasAttribute(OldTimeAttribute)) {
        const QDateTime old = QDateTime::fromString(element.attribute(OldTimeAttribute), Qt::ISODate);
        if (old.isValid())
            return old.toLocalTime();
    }
    bool ok = false;
    quint64 seconds = element.attribute(DateTimeAttribute).toULongLong(&ok);
    if (!ok)
        seconds = 0;
    if (seconds > LatestSeconds) {
        qWarning().noquote() << "VNJournalSnapshot::Load : date" << element.attribute(DateTimeAttribute)
                             << "lies beyond the year 9999; read as 0";
        seconds = 0;
    }
    return QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC).toLocalTime();
}

// The stored picture name accepted only as a plain file name inside the images folder; one log line
// for a refused name.
QString ResolvePictureName(const QString& stored)
{
    const QString clean = ZPathConfinement::CleanRelativePath(stored);
    if (clean.isEmpty())
        return QString();
    const QString folder = GetContentFolderName(ContentImages);
    const QStringList parts = clean.split(QLatin1Char('/'));
    if (parts.size() != 2 || parts.at(0) != folder || parts.at(1).isEmpty()) {
        qWarning().noquote() << "VNJournalSnapshot::Load : picture name" << stored
                             << "is not a file of the images folder; the snapshot has no picture";
        return QString();
    }
    return AbsoluteFilePath(clean);
}

} // namespace

VNJournalSnapshot::VNJournalSnapshot() = default;

VNJournalSnapshot::VNJournalSnapshot(const QPixmap& picture, const QString& title, const QDateTime& dateTime)
    : mPicture(picture)
    , mTitle(title)
    , mDateTime(dateTime)
    , mAnnotation(DefaultAnnotation())
{
    SavePictureFile();
}

VNJournalSnapshot::~VNJournalSnapshot()
{
    // The worker reads its own copy of the picture, but it must not outlive the record.
    if (mPendingWrite.valid())
        mPendingWrite.wait();
}

VNJournalSnapshot* VNJournalSnapshot::CopyOf(const VNJournalSnapshot& other)
{
    return new VNJournalSnapshot(other.mPicture, other.mTitle, other.mDateTime);
}

std::uint32_t VNJournalSnapshot::GetNextSnapshotIndex()
{
    return sNextSnapshotIndex;
}

void VNJournalSnapshot::SetNextSnapshotIndex(std::uint32_t index)
{
    sNextSnapshotIndex = index;
}

QString VNJournalSnapshot::DefaultAnnotation()
{
    return ZResourceManager::GetString(DefaultAnnotationTextId);
}

bool VNJournalSnapshot::SavePictureFile()
{
    QString name = PictureFilePattern.arg(sNextSnapshotIndex++);
    if (!HasStagingDir()) {
        qWarning().noquote() << "VNJournalSnapshot::SavePictureFile : no staging folder for" << name;
        mPicturePath.clear();
        mPictureFileWritten = false;
        TellWriteFailure(name);
        return false;
    }
    const QDir folder = GetContentFolder(ContentImages);
    // A counter read back lower than before must not overwrite the pictures already there.
    while (QFileInfo::exists(folder.absoluteFilePath(name)))
        name = PictureFilePattern.arg(sNextSnapshotIndex++);
    mPicturePath = folder.absoluteFilePath(name);
    return WritePicture();
}

bool VNJournalSnapshot::WritePicture()
{
    WaitForPictureFile();
    const QFileInfo target(mPicturePath);
    // The name is taken at once, so that no later snapshot chooses it while the picture is encoded.
    QFile reserved(mPicturePath);
    if (!QDir().mkpath(target.absolutePath()) || !reserved.open(QIODevice::WriteOnly)) {
        WriteFailed();
        return false;
    }
    reserved.close();
    const QImage picture = mPicture.toImage();
    const QString path = mPicturePath;
    // Encoding a page's PNG takes tens of milliseconds: not on the main thread.
    mPendingWrite = std::async(std::launch::async, [picture, path] { return picture.save(path, "PNG"); });
    mPictureFileWritten = true;
    return true;
}

void VNJournalSnapshot::WriteFailed()
{
    qWarning().noquote() << "VNJournalSnapshot : cannot write the picture" << mPicturePath
                         << "; it is kept for the next save";
    mPictureFileWritten = false;
    TellWriteFailure(mPicturePath);
}

bool VNJournalSnapshot::WaitForPictureFile()
{
    if (mPendingWrite.valid()) {
        if (mPendingWrite.get())
            sWriteFailureTold = false;
        else
            WriteFailed();
    }
    return mPictureFileWritten;
}

void VNJournalSnapshot::ShowInLabel(QLabel* label) const
{
    if (label)
        label->setPixmap(mPicture);
}

void VNJournalSnapshot::GetPixmap(QPixmap& picture) const
{
    picture = mPicture;
}

void VNJournalSnapshot::GetScaledPixmap(int width, int height, Qt::AspectRatioMode aspectMode,
    Qt::TransformationMode transformMode, QPixmap& picture) const
{
    picture = mPicture.isNull() ? QPixmap() : mPicture.scaled(width, height, aspectMode, transformMode);
}

QString VNJournalSnapshot::GetDateTimeText() const
{
    if (!mDateTime.isValid())
        return QString();
    // The date as the program's language writes it, as its tables show dates, with the seconds.
    ZNumberFormatter formatter;
    formatter.SetOutputFormatMode(ZNumberFormatter::DateTimeSecondsMode);
    return formatter.FormatValue(double(mDateTime.toSecsSinceEpoch()));
}

QString VNJournalSnapshot::GetWrittenAnnotation() const
{
    return mAnnotation == DefaultAnnotation() ? QString() : mAnnotation;
}

void VNJournalSnapshot::Save(QDomElement& element)
{
    // A picture whose file could not be written when it was taken gets another chance with every save.
    if (!WaitForPictureFile() && !mPicture.isNull()) {
        if (mPicturePath.isEmpty())
            SavePictureFile();
        else
            WritePicture();
        WaitForPictureFile();
    }
    QDomElement image = element.ownerDocument().createElement(ImageElement);
    const qint64 seconds = mDateTime.isValid() ? mDateTime.toSecsSinceEpoch() : 0;
    element.setAttribute(TitleAttribute, mTitle);
    element.setAttribute(DateTimeAttribute, QString::number(quint64(qMax<qint64>(seconds, 0))));
    element.setAttribute(AnnotationAttribute, mAnnotation);
    // Written with "/" on every platform; readers turn "\" into "/".
    if (!mPicturePath.isEmpty())
        image.setAttribute(FileNameAttribute,
            GetContentFolderName(ContentImages) + QLatin1Char('/') + QFileInfo(mPicturePath).fileName());
    element.appendChild(image);
}

void VNJournalSnapshot::Load(QDomElement& element)
{
    const QDomElement image = element.firstChildElement(ImageElement);
    mTitle = element.hasAttribute(TitleAttribute) ? element.attribute(TitleAttribute)
                                                  : element.attribute(OldTitleAttribute);
    mDateTime = ReadDateTime(element);
    mAnnotation = element.attribute(AnnotationAttribute);
    WaitForPictureFile();
    mPicture = QPixmap();
    mPicturePath.clear();
    // Nothing is written back for a picture that was not there to read.
    mPictureFileWritten = true;

    QString stored;
    if (!image.isNull())
        stored = image.attribute(FileNameAttribute);
    else
        stored = element.attribute(OldImageAttribute);
    if (stored.isEmpty())
        return;
    mPicturePath = ResolvePictureName(stored);
    if (mPicturePath.isEmpty())
        return;
    QImageReader reader(mPicturePath);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        qWarning().noquote() << "VNJournalSnapshot::Load : picture" << stored
                             << "cannot be read:" << reader.errorString();
        return;
    }
    mPicture = QPixmap::fromImage(picture);
}
