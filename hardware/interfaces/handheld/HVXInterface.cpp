/*
 * Lists, downloads, uploads and deletes experiment files on a handheld through its TolvaneDevice.
 * Files carry no extension on the handheld and end in .hvx locally, so a download can add the
 * extension and an upload strips it. Device handles are numbers where 0 means the open failed, and
 * the transfer methods close theirs on each way out after a successful open. Transfers run in
 * small pieces, and the first piece that fails ends the copy.
 */
#include "hardware/interfaces/handheld/HVXInterface.h"

#include "hardware/transports/usb/TolvaneDevice.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace {

constexpr int HvxEntryBytes = 540;
// Offsets into the 540-byte entry block: the file size is a little-endian 32-bit number at 12, and
// the name is a run of little-endian 16-bit units from 28 on.
constexpr int HvxEntrySizeOffset = 12;
constexpr int HvxEntryNameOffset = 28;
constexpr int HvxMostListed = 200;
constexpr int HvxReadPiece = 1024;
constexpr int HvxWriteBlock = 1024 * 1024;
constexpr int HvxWritePiece = 1023;
// Open parameters of a file to read (or a folder to list) and of a file to create.
constexpr quint32 HvxReadOpen[3] = { 0, 0, 0 };
constexpr quint32 HvxWriteOpen[3] = { 100, 100, 1 };

const QString HvxExtension = QStringLiteral(".hvx");

QString HvxFolderPath(const QString& storage)
{
    // The escaped backslashes make a path such as \\A\experiments for the storage name A.
    return QStringLiteral("\\\\") + storage + QStringLiteral("\\experiments");
}

QString HvxSlashed(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool HvxHasExtension(const QString& name)
{
    return name.endsWith(HvxExtension, Qt::CaseInsensitive);
}

// A name from the handheld becomes a local file name only when it names no other folder.
bool HvxIsPlainName(const QString& name)
{
    // QChar() is the null character, which could otherwise cut the name short in a system call.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar());
}

QString HvxEntryName(const quint8* entry)
{
    QString name;
    // The name ends at a zero unit or at the end of the block, so a name without a terminator
    // can't run past it. At most (540 - 28) / 2 = 256 units are read.
    for (int offset = HvxEntryNameOffset; offset + 1 < HvxEntryBytes; offset += 2) {
        const quint16 unit = qFromLittleEndian<quint16>(entry + offset);
        if (unit == 0)
            break;
        name.append(QChar(unit));
    }
    return name;
}

int HvxOpen(TolvaneDevice& device, const QString& path, const quint32 (&parameters)[3])
{
    return device.OpenHandheldFile(path, parameters[0], parameters[1], parameters[2]);
}

} // namespace

HVXInterface::HVXInterface()
    : TolvaneInterface(HandheldType)
{
}

QString HVXInterface::HandheldPath(const QString& storage, const QString& name)
{
    return HvxFolderPath(storage) + QLatin1Char('\\') + name;
}

// Appends the names to the list without clearing it. An empty folder still returns true; false
// means that there is no device or that the folder did not open.
bool HVXInterface::ListHandheldExperiments(const QString& storage, QStringList& names)
{
    TolvaneDevice* device = GetTolvaneDevice();
    const int folder = device ? HvxOpen(*device, HvxFolderPath(storage), HvxReadOpen) : 0;
    if (folder == 0)
        return false;
    for (int listed = 0; listed < HvxMostListed; ++listed) {
        const int entry = device->GetHandheldFileInfo(folder);
        quint8 block[HvxEntryBytes] = {};
        // An entry of 0 or a failed read ends the listing, and the names found so far are kept.
        if (entry == 0 || !device->ReadHandheldFile(entry, block))
            break;
        names.append(HvxEntryName(block));
    }
    device->CloseHandheldFile(folder);
    return true;
}

// With addName, localFolder is a folder and the file becomes name plus .hvx inside it. Without it,
// localFolder is already the full path of the local file.
bool HVXInterface::DownloadHandheldExperiment(
    const QString& storage, const QString& name, const QString& localFolder, bool addName)
{
    TolvaneDevice* device = GetTolvaneDevice();
    if (!device)
        return false;
    // The name is checked only when it becomes part of the local path, and before the device is
    // asked for anything.
    if (addName && !HvxIsPlainName(name)) {
        qWarning() << "HVXInterface::DownloadHandheldExperiment : refused the file name" << name;
        return false;
    }
    const int handle = HvxOpen(*device, HandheldPath(storage, name), HvxReadOpen);
    if (handle == 0)
        return false;
    // The first read from the handle gives the entry block, which holds the size; the file's data
    // follows through ReadHandheldFileData.
    quint8 entry[HvxEntryBytes] = {};
    const bool entryRead = device->ReadHandheldFile(handle, entry);
    const qint64 size = qFromLittleEndian<quint32>(entry + HvxEntrySizeOffset);
    // The size comes from the device, so it is bounded before it sets the buffer's length and the
    // loop's end. The zeroed block keeps the logged size defined when the read failed.
    if (!entryRead || size < 1 || size > LargestExperimentBytes) {
        qWarning("HVXInterface::DownloadHandheldExperiment : no file of 1 to %lld bytes (%lld)",
            LargestExperimentBytes, size);
        device->CloseHandheldFile(handle);
        return false;
    }
    const QString localPath
        = HvxSlashed(addName ? localFolder + QLatin1Char('\\') + name + HvxExtension : localFolder);
    // Written aside and committed whole: a failed download leaves the old file, and no stale tail.
    QSaveFile local(localPath);
    if (!local.open(QIODevice::WriteOnly)) {
        qWarning() << "HVXInterface::DownloadHandheldExperiment : cannot write" << localPath;
        device->CloseHandheldFile(handle);
        return false;
    }
    bool copied = true;
    // The pieces are read straight into a larger block, which goes to the file in one write.
    QByteArray block(static_cast<int>(qMin<qint64>(size, HvxWriteBlock)), '\0');
    int filled = 0;
    for (qint64 done = 0; copied && done < size;) {
        const int wanted = static_cast<int>(qMin<qint64>(size - done, HvxReadPiece));
        int count = 0;
        // A short piece counts as a failure, because the rest of the file would otherwise land at
        // the wrong offset.
        copied = device->ReadHandheldFileData(
                     handle, reinterpret_cast<quint8*>(block.data()) + filled, wanted, count)
            && count == wanted;
        if (!copied)
            qWarning("HVXInterface::DownloadHandheldExperiment : a piece at %lld did not read", done);
        done += wanted;
        filled += wanted;
        // The block is written out when the file is done or when another full piece might not fit.
        // For 3000 bytes the pieces are 1024, 1024 and 952: after the second, 2048 + 1024 exceeds
        // 3000, so 2048 bytes are written, and the last 952 follow.
        const bool flush = copied && (done == size || filled + HvxReadPiece > block.size());
        if (flush && local.write(block.constData(), filled) != filled) {
            qWarning() << "HVXInterface::DownloadHandheldExperiment : writing failed:" << local.errorString();
            copied = false;
        }
        if (flush)
            filled = 0;
    }
    // Only a complete copy is committed. Otherwise the QSaveFile discards its temporary file when
    // it goes out of scope.
    if (copied && !local.commit()) {
        qWarning() << "HVXInterface::DownloadHandheldExperiment : saving failed:" << local.errorString();
        copied = false;
    }
    device->CloseHandheldFile(handle);
    return copied;
}

bool HVXInterface::UploadHandheldExperiment(
    const QString& storage, const QString& name, const QString& localFolder)
{
    TolvaneDevice* device = GetTolvaneDevice();
    // The extension is required because it is cut off by its length further down, which would
    // damage a name that lacks it.
    if (!device || !HvxHasExtension(name))
        return false;
    // The local file is read before the handheld's old file goes.
    QFile local(HvxSlashed(localFolder + QLatin1Char('\\') + name));
    if (!local.open(QIODevice::ReadOnly) || local.size() > LargestExperimentBytes) {
        qWarning() << "HVXInterface::UploadHandheldExperiment : cannot read" << local.fileName();
        return false;
    }
    const QByteArray bytes = local.readAll();
    // An empty file is refused here, while the handheld's copy is still untouched.
    if (bytes.isEmpty()) {
        qWarning() << "HVXInterface::UploadHandheldExperiment : nothing to send in" << local.fileName();
        return false;
    }
    // The name run1.hvx becomes run1 on the handheld. The extension test ignores case, so RUN1.HVX
    // becomes RUN1.
    const QString path = HandheldPath(storage, name.left(name.size() - HvxExtension.size()));
    if (HandheldFileExists(path))
        device->DeleteHandheldFile(path);
    const int handle = HvxOpen(*device, path, HvxWriteOpen);
    if (handle == 0)
        return false;
    bool sent = true;
    for (int offset = 0; sent && offset < bytes.size();) {
        // Each piece ends after a line feed or at 1023 bytes, whichever comes first. A line of
        // 2500 bytes goes out as 1023, 1023 and 454, and the next piece starts with the following
        // line. A last line without a line feed runs to the end of the data.
        const int lineEnd = bytes.indexOf('\n', offset);
        const int lineBytes = lineEnd < 0 ? bytes.size() - offset : lineEnd + 1 - offset;
        const int length = qMin(lineBytes, HvxWritePiece);
        sent = device->WriteHandheldFile(
            handle, reinterpret_cast<const quint8*>(bytes.constData()) + offset, length);
        offset += length;
    }
    // The handle is closed after a failed write as well, and the result still reports that
    // failure.
    device->CloseHandheldFile(handle);
    return sent;
}

bool HVXInterface::DeleteHandheldExperiment(const QString& storage, const QString& name)
{
    TolvaneDevice* device = GetTolvaneDevice();
    return device && device->DeleteHandheldFile(HandheldPath(storage, name));
}

QString HVXInterface::GetLocalExperimentPath(const QString& localFolder, const QString& name)
{
    return HvxSlashed(localFolder + QLatin1Char('\\') + name + HvxExtension);
}

QString HVXInterface::GetHandheldExperimentPath(const QString& storage, const QString& name)
{
    // A name without the extension gives an empty path, which HandheldFileExists answers with
    // false without asking the device.
    if (!HvxHasExtension(name))
        return QString();
    return HandheldPath(storage, name.left(name.size() - HvxExtension.size()));
}

bool HVXInterface::HandheldFileExists(const QString& handheldPath)
{
    TolvaneDevice* device = GetTolvaneDevice();
    if (!device || handheldPath.isEmpty())
        return false;
    // Existence is tested by opening the path for reading, so a file that can't be opened for
    // another reason also counts as absent. The handle is closed at once, before the caller
    // deletes or creates the file.
    const int handle = HvxOpen(*device, handheldPath, HvxReadOpen);
    if (handle == 0)
        return false;
    device->CloseHandheldFile(handle);
    return true;
}
