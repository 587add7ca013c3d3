/*
 * Turns a lab archive into sections of a new experiment document. The constructor does all the
 * reading: it unpacks the archive into a temporary folder, parses main.xml into mSource and keeps
 * its root element, so the import methods can run only on a readable file. Each of them then
 * copies the children of one section through CopySection, and the data repository also brings its
 * value files along. A section missing from the file leaves the target as it was. The header,
 * workspace and page tool steps add nothing here and are left to derived classes.
 */
#include "CrossPlatform/import/BRXLABExperimentConvert.h"

#include "CrossPlatform/app/ExperimentFileReader.h"
#include "CrossPlatform/app/FileException.h"
#include "framework/constants/ImportJournalConstants.h"
#include "framework/core/files/ReadAtMost.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/paths/ZPathConfinement.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/platform/ZArchiveLimits.h"
#include "framework/core/platform/ZZipArchive.h"
#include "framework/core/xml/XmlHelpers.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QString ConfigurationPath = QStringLiteral("EPUB/config");
const QString LabMainXml = QStringLiteral("main.xml");
const QString LabDataFolder = QStringLiteral("data");
const QString LabRootElement = QStringLiteral("BrenxExperiment");

// The reason goes to the log only; the exception carries the path and the error code for the user.
[[noreturn]] void ThrowUnreadable(const QString& path, const QString& reason)
{
    qWarning().noquote() << "BRXLABExperimentConvert: main.xml of" << path << "cannot be read:" << reason;
    throw FileException(FileError::FromOwn(FileError::MainXmlUnreadable, path));
}

} // namespace

BRXLABExperimentConvert::BRXLABExperimentConvert(const QString& path)
{
    const QString stagingRoot = QDir::cleanPath(GetContentFolder(ContentRoot).absolutePath());
    // A folder of its own for every conversion: one left by another never stops this one.
    mFolder = std::make_unique<QTemporaryDir>(
        stagingRoot + QLatin1Char('/') + LabArchiveUnzipFolder + QStringLiteral("_XXXXXX"));
    // QTemporaryDir reports a failed creation through isValid() and does not throw, so it must be
    // asked before anything is unpacked.
    if (!mFolder->isValid()) {
        qWarning().noquote() << "BRXLABExperimentConvert: no folder to unpack into in" << stagingRoot << ":"
                             << mFolder->errorString();
        throw ProgressCancelException();
    }
    ZZipArchive archive;
    if (!archive.OpenForReading(path))
        throw FileException(archive.LastError());
    // The archive is needed only up to here. From the next step on everything is read from the
    // unpacked folder, including the value files that CopyDataFiles takes later.
    ExperimentFileReader::Unpack(archive, mFolder->path(), ZArchiveLimits());
    archive.Discard();

    QFile file(QDir(mFolder->path()).filePath(ConfigurationPath + QLatin1Char('/') + LabMainXml));
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << QStringLiteral("BRXLABExperimentConvert: Failed to open .brxlab file: %1")
                                  .arg(file.fileName());
        qDebug().noquote()
            << QStringLiteral("    Error: %1(%2)").arg(file.errorString()).arg(int(file.error()));
        throw ProgressCancelException();
    }
    qDebug().noquote()
        << QStringLiteral("BRXLABExperimentConvert: Successfully opened file: %1").arg(file.fileName());
    QByteArray bytes;
    // The size is bounded while reading, before the parser sees a byte, so a huge main.xml is not
    // loaded whole first.
    if (!ReadAtMost(file, ZXmlDocumentReader::DefaultMaximumSize, bytes, "BRXLABExperimentConvert main.xml"))
        ThrowUnreadable(path, QStringLiteral("too large or unreadable"));
    QString reason;
    if (!ZXmlDocumentReader::Read(bytes, ZXmlDocumentReader::DefaultMaximumSize, mSource, &reason))
        ThrowUnreadable(path, reason);
    // mSourceRoot is a handle into mSource, not a copy, so the document has to stay a member as
    // long as the element is used.
    mSourceRoot = mSource.firstChildElement(LabRootElement);
    if (mSourceRoot.isNull())
        ThrowUnreadable(path, QStringLiteral("no %1 element").arg(LabRootElement));
}

BRXLABExperimentConvert::~BRXLABExperimentConvert() = default;

QString BRXLABExperimentConvert::UnpackFolder() const
{
    return mFolder->path();
}

// Only child elements are copied: the section's own attributes, text and comments stay behind. An
// empty section still returns true, which differs from a missing one. The operation name is used
// for the log alone.
bool BRXLABExperimentConvert::CopySection(
    const QString& name, QDomElement& target, const char* operation) const
{
    const QDomElement section = mSourceRoot.firstChildElement(name);
    if (section.isNull())
        return false;
    QDomDocument document = target.ownerDocument();
    for (QDomElement child = section.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // A node belongs to the document that made it, so importNode first makes a deep copy owned
        // by the target's document. The source tree stays whole and can be read again.
        target.appendChild(document.importNode(child, true));
        qDebug().noquote() << QStringLiteral("BRXLABExperimentConvert::%1: Copied element %2")
                                  .arg(QLatin1String(operation), child.tagName());
    }
    return true;
}

void BRXLABExperimentConvert::CopyDataFiles() const
{
    // This conversion's own data folder: another conversion's never stands in for it.
    const QString relative = ConfigurationPath + QLatin1Char('/') + LabDataFolder;
    const QDir source(QDir(mFolder->path()).filePath(relative));
    // An archive without a data folder is accepted: there are no values to bring.
    if (!source.exists())
        return;
    QDir target = GetContentFolder(ContentData);
    if (!target.exists() && !QDir().mkpath(target.absolutePath())) {
        qWarning().noquote() << "BRXLABExperimentConvert: no data folder" << target.absolutePath();
        // Failing to make the target folder is logged and does not stop the import; the sections
        // are still converted, without their value files.
        return;
    }
    // Only *.tmp files directly in the folder are taken, hidden ones too. Subfolders are not
    // entered and symbolic links are left out.
    const QStringList names = source.entryList(
        QStringList { QStringLiteral("*.tmp") }, QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    for (const QString& name : names) {
        // The name is resolved against the unpack folder again, and an empty result, a link or
        // anything but a plain file is skipped.
        const QString from = ZPathConfinement::Resolve(mFolder->path(), relative + QLatin1Char('/') + name);
        const QFileInfo info(from);
        if (from.isEmpty() || !info.isFile() || info.isSymLink())
            continue;
        const QString to = target.absoluteFilePath(name);
        // A file already in the data folder is kept as it is. QFile::copy would not overwrite it
        // either, but would fail and log a warning.
        if (QFileInfo::exists(to))
            continue;
        if (!QFile::copy(from, to))
            qWarning().noquote() << "BRXLABExperimentConvert: the value file" << name << "was not copied";
    }
}

void BRXLABExperimentConvert::ImportHeader(QDomElement&)
{
}

bool BRXLABExperimentConvert::HasNameFactory()
{
    // True even when the file has no such section; ImportNameFactory then simply appends nothing.
    return true;
}

void BRXLABExperimentConvert::ImportNameFactory(QDomElement& element)
{
    CopySection(QStringLiteral("NameFactory"), element, "ImportNameFactory");
}

void BRXLABExperimentConvert::ImportHardware(QDomElement& element)
{
    const QString version = QStringLiteral("Version");
    const QDomElement section = mSourceRoot.firstChildElement(QStringLiteral("Hardware"));
    // CopySection leaves attributes behind, so the version is carried over by hand. It passes
    // through an integer: "12" stays 12, text that is no number becomes 0, and a missing attribute
    // is not written at all.
    if (section.hasAttribute(version))
        XmlWriteIntAttribute(element, version, section.attribute(version).toInt());
    CopySection(QStringLiteral("Hardware"), element, "ImportHardware");
}

void BRXLABExperimentConvert::ImportDataRepository(QDomElement& element)
{
    // The value files belong to the repository's entries, so without that section none are copied.
    if (CopySection(QStringLiteral("DataRepository"), element, "ImportDataRepository"))
        CopyDataFiles();
}

bool BRXLABExperimentConvert::HasDataCalculations()
{
    return true;
}

void BRXLABExperimentConvert::ImportDataCalculations(QDomElement& element)
{
    CopySection(QStringLiteral("CalculationManager"), element, "ImportDataCalculations");
}

void BRXLABExperimentConvert::ImportExperimentControl(QDomElement& element)
{
    CopySection(QStringLiteral("ExperimentControl"), element, "ImportExperimentControl");
}

void BRXLABExperimentConvert::ImportWorkspace(QDomElement&)
{
}

void BRXLABExperimentConvert::ImportPageToolManager(QDomElement&)
{
}

bool BRXLABExperimentConvert::HasImportMessage()
{
    return false;
}

QString BRXLABExperimentConvert::GetImportMessage()
{
    return QString();
}
