#include "CrossPlatform/app/ExperimentFileReader.h"

#include "CrossPlatform/app/ExperimentFileNames.h"
#include "CrossPlatform/app/FileException.h"
#include "framework/core/files/ReadAtMost.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/platform/ZZipArchive.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>

#include <limits>

namespace {

void LogOpeningAborted()
{
    qWarning().noquote() << QStringLiteral("\n%1Opening aborted due to Zip Exception !!!!!\n%2\n")
                                .arg(QString(39, QLatin1Char('-')), QString(44, QLatin1Char('-')));
}

[[noreturn]] void ThrowArchiveFailure(const FileError& error)
{
    if (error.mOrigin == FileError::Zip || error.mOrigin == FileError::System)
        LogOpeningAborted();
    throw FileException(error);
}

[[noreturn]] void ThrowUnreadableMainXml(const QString& reason)
{
    qWarning().noquote() << "VelmarinDocument : main.xml cannot be read:" << reason;
    throw FileException(FileError::FromOwn(FileError::MainXmlUnreadable, reason));
}

} // namespace

bool ExperimentFileReader::IsArchivePath(const QString& path)
{
    const QString ending = path.right(4);
    return ending.compare(ExperimentExtension, Qt::CaseInsensitive) == 0
        || ending.compare(OlderExperimentExtension, Qt::CaseInsensitive) == 0;
}

void ExperimentFileReader::Unpack(ZZipArchive& archive, const QString& folder, const ZArchiveLimits& limits)
{
    if (!archive.BeginExtraction(folder, limits))
        ThrowArchiveFailure(archive.LastError());
    const qint64 count = archive.EntryCount();
    ProgressSteps steps(qint32(qMin<qint64>(count, std::numeric_limits<qint32>::max())));
    BeginProgressSteps(steps);
    int skipped = 0;
    for (qint64 index = 0; index < count; ++index) {
        QString written;
        // The XML reader's limit holds for main.xml (and, harmlessly, any other file of that name).
        const QString name = archive.EntryName(index);
        const bool mayBeMainXml = name.endsWith(MainXmlName, Qt::CaseInsensitive);
        const qint64 maximum
            = mayBeMainXml ? ZXmlDocumentReader::DefaultMaximumSize : std::numeric_limits<qint64>::max();
        const ZZipArchive::EntryResult result = archive.ExtractEntry(index, maximum, &written);
        if (result == ZZipArchive::EntryResult::Failed)
            ThrowArchiveFailure(archive.LastError());
        if (result == ZZipArchive::EntryResult::Skipped)
            ++skipped;
        AdvanceProgressStep(steps);
    }
    EndProgressSteps(steps);
    if (skipped > 0)
        qWarning().noquote() << "VelmarinDocument :" << skipped << "of" << count
                             << "entries were not unpacked";
}

bool ExperimentFileReader::ReadMainXml(const QString& folder, QDomDocument& document)
{
    QFile file(QDir(folder).absoluteFilePath(MainXmlName));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Error opening main.xml";
        return false;
    }
    QByteArray bytes;
    if (!ReadAtMost(file, ZXmlDocumentReader::DefaultMaximumSize, bytes, "VelmarinDocument main.xml"))
        ThrowUnreadableMainXml(QStringLiteral("too large or unreadable"));
    QString reason;
    if (!ZXmlDocumentReader::Read(bytes, ZXmlDocumentReader::DefaultMaximumSize, document, &reason))
        ThrowUnreadableMainXml(reason);
    const QDomElement root = document.firstChildElement(RootElement);
    if (root.isNull())
        ThrowUnreadableMainXml(QStringLiteral("no %1 element").arg(RootElement));
    if (root.firstChildElement(HeaderElement).isNull())
        ThrowUnreadableMainXml(QStringLiteral("no %1 element").arg(HeaderElement));
    return true;
}

bool ExperimentFileReader::ReadBytes(
    const QByteArray& bytes, const QString& folder, const ZArchiveLimits& limits, QDomDocument& document)
{
    ZZipArchive archive;
    if (!archive.OpenBytes(bytes))
        ThrowArchiveFailure(archive.LastError());
    Unpack(archive, folder, limits);
    archive.Discard();
    return ReadMainXml(folder, document);
}
