/*
 * Keeps files in a path-ordered map and numbered log files in two lists, and serves both through
 * control requests. Opening takes two steps: AcceptFile stores the outcome in mOpened under the
 * request's index, then AnswerFile returns it as the handle that later reads, writes and listings
 * name. A handle keeps its own read position and listing position until it is closed. Log files
 * need no opening, since LogFile decodes their handle directly. The public accessors lock the
 * mutex, while the private helpers take no lock.
 */
#include "tests/support/usb/SimulatedHandheldStorage.h"

#include <QtEndian>

namespace {

constexpr int StorageFileRequest = 144;
constexpr int StorageLogDirectory = 133;
constexpr int StorageLogSize = 134;
constexpr int StorageLogSeek = 135;
constexpr int StorageLogRead = 136;
constexpr int StorageEntryBytes = 540;
constexpr int StorageNameOffset = 28;

// A UTF-16 little-endian text up to its terminator.
QString StorageText(const QByteArray& bytes, int offset)
{
    QString text;
    // A text without a terminator ends with the data, and an odd last byte is ignored.
    for (int i = offset; i + 1 < bytes.size(); i += 2) {
        const quint16 unit = qFromLittleEndian<quint16>(bytes.constData() + i);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

} // namespace

SimulatedHandheldStorage::SimulatedHandheldStorage(int vendorId, int productId, int portCount)
    : SimulatedSensorBusInterface(vendorId, productId, portCount)
{
}

void SimulatedHandheldStorage::SetFile(const QString& path, const QByteArray& bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mFiles[path] = bytes;
}

bool SimulatedHandheldStorage::HasFile(const QString& path) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFiles.contains(path);
}

QByteArray SimulatedHandheldStorage::File(const QString& path) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFiles.value(path);
}

QStringList SimulatedHandheldStorage::Paths() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFiles.keys();
}

void SimulatedHandheldStorage::FailDeleting(const QString& path, bool fail)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Removing first keeps the path in the list at most once, so one call with fail false is
    // enough to allow deletion again.
    mUndeletable.removeAll(path);
    if (fail)
        mUndeletable.append(path);
}

int SimulatedHandheldStorage::NextHandle() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mNextHandle;
}

int SimulatedHandheldStorage::OpenHandles() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    int open = 0;
    for (const Handle& handle : mHandles)
        open += handle.mEntry ? 0 : 1;
    return open;
}

void SimulatedHandheldStorage::SetDataSheets(const QList<QByteArray>& sheets)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSheets = sheets;
}

void SimulatedHandheldStorage::SetLogs(const QList<QByteArray>& logs)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mLogs = logs;
}

QStringList SimulatedHandheldStorage::Entries(const QString& folder) const
{
    QStringList entries;
    // The separator belongs to the prefix, so folder A does not match a file below AB. A second
    // separator after the prefix means a deeper file, which is left out.
    const QString prefix = folder + QLatin1Char('\\');
    for (auto it = mFiles.cbegin(); it != mFiles.cend(); ++it) {
        if (it.key().startsWith(prefix) && !it.key().mid(prefix.size()).contains(QLatin1Char('\\')))
            entries.append(it.key());
    }
    return entries;
}

int SimulatedHandheldStorage::NewHandle(const Handle& handle)
{
    const int number = mNextHandle++;
    mHandles.insert(number, handle);
    return number;
}

const QByteArray* SimulatedHandheldStorage::LogFile(int handle) const
{
    // The top four bits choose the list and the low twelve hold the file number from 1: 0x1002 is
    // the second data sheet. 0x1000 gives number -1 and therefore null, as does a number past the
    // end of the list.
    const int number = (handle & 0xFFF) - 1;
    const QList<QByteArray>& files = (handle & 0xF000) == 0x1000 ? mSheets : mLogs;
    if ((handle & 0xF000) != 0x1000 && (handle & 0xF000) != 0x2000)
        return nullptr;
    return number >= 0 && number < files.size() ? &files[number] : nullptr;
}

bool SimulatedHandheldStorage::AnswerIn(int request, int value, int index, int maxLength, QByteArray& answer)
{
    switch (request) {
    case StorageFileRequest:
        return AnswerFile(value, index, maxLength, answer);
    case StorageLogDirectory:
        answer = QByteArray(4, '\0');
        qToLittleEndian<quint16>(quint16(mSheets.size()), answer.data());
        qToLittleEndian<quint16>(quint16(mLogs.size()), answer.data() + 2);
        return true;
    case StorageLogSize: {
        const QByteArray* file = LogFile(index);
        if (!file)
            return false;
        answer = QByteArray(4, '\0');
        qToLittleEndian<quint32>(quint32(file->size()), answer.data());
        return true;
    }
    case StorageLogRead: {
        const QByteArray* file = LogFile(index);
        if (!file)
            return false;
        // A handle that was never read or sought starts at 0. Each read moves on by the bytes
        // really returned, so at the end of the file the answer is empty but still succeeds.
        const int position = mLogPositions.value(index);
        answer = file->mid(position, maxLength);
        mLogPositions[index] = position + answer.size();
        return true;
    }
    default:
        return SimulatedSensorBusInterface::AnswerIn(request, value, index, maxLength, answer);
    }
}

bool SimulatedHandheldStorage::AcceptOut(int request, int value, int index, const QByteArray& data)
{
    switch (request) {
    case StorageFileRequest:
        return AcceptFile(value, index, data);
    case StorageLogSeek:
        if (!LogFile(index) || data.size() < 4)
            return false;
        mLogPositions[index] = int(qFromLittleEndian<quint32>(data.constData()));
        return true;
    default:
        return SimulatedSensorBusInterface::AcceptOut(request, value, index, data);
    }
}

bool SimulatedHandheldStorage::AnswerFile(int value, int index, int maxLength, QByteArray& answer)
{
    Handle* handle = mHandles.contains(index) ? &mHandles[index] : nullptr;
    switch (value) {
    case 14: {
        // The index here is the sequence number of the open request, not a handle. An unknown
        // number and a refused open both read as 0 and fail the request.
        const int opened = mOpened.value(index);
        if (opened == 0)
            return false;
        answer = QByteArray(2, '\0');
        qToLittleEndian<quint16>(quint16(opened), answer.data());
        return true;
    }
    case 10: {
        if (!handle || !handle->mFolder)
            return false;
        const QStringList entries = Entries(handle->mPath);
        answer = QByteArray(2, '\0');
        // When the entries run out the answer stays 0, which marks the end of the listing; the
        // request itself still succeeds.
        if (handle->mNextEntry < entries.size()) {
            Handle entry;
            // The folder's position has to be advanced before NewHandle runs, because inserting
            // into mHandles can move its elements and leave the handle pointer dangling.
            entry.mPath = entries[handle->mNextEntry++];
            entry.mEntry = true;
            qToLittleEndian<quint16>(quint16(NewHandle(entry)), answer.data());
        }
        return true;
    }
    case 9:
    case 18:
    case 19: {
        if (!handle || handle->mFolder)
            return false;
        answer = QByteArray(StorageEntryBytes, '\0');
        qToLittleEndian<quint32>(quint32(mFiles.value(handle->mPath).size()), answer.data() + 12);
        const QString name = handle->mPath.section(QLatin1Char('\\'), -1);
        // The bound keeps the last two bytes of the block zero as terminator: at most 255 UTF-16
        // units fit, at offsets 28 to 537 of 540. A longer name is cut.
        for (int i = 0; i < name.size() && StorageNameOffset + 2 * i + 2 < StorageEntryBytes; ++i)
            qToLittleEndian<quint16>(name.at(i).unicode(), answer.data() + StorageNameOffset + 2 * i);
        answer = answer.left(maxLength);
        return true;
    }
    case 4: {
        if (!handle || handle->mFolder)
            return false;
        answer = mFiles.value(handle->mPath).mid(handle->mPosition, maxLength);
        // Consecutive reads continue where the last one stopped; an empty successful answer means
        // the end of the file.
        handle->mPosition += answer.size();
        return true;
    }
    default:
        return false;
    }
}

bool SimulatedHandheldStorage::AcceptFile(int value, int index, const QByteArray& data)
{
    switch (value) {
    case 1: {
        if (data.size() < StorageNameOffset + 2)
            return false;
        const QString path = StorageText(data, StorageNameOffset);
        const bool create = qFromLittleEndian<quint32>(data.constData()) == 100
            && qFromLittleEndian<quint32>(data.constData() + 4) == 100
            && qFromLittleEndian<quint32>(data.constData() + 16) == 1;
        Handle handle;
        handle.mPath = path;
        // Folders are not stored: a path counts as one when it is no file itself but has files
        // right below it. This is decided before a create adds the path to mFiles.
        handle.mFolder = !mFiles.contains(path) && !Entries(path).isEmpty();
        if (create)
            mFiles[path] = QByteArray();
        const bool found = mFiles.contains(path) || handle.mFolder;
        // The request succeeds even when nothing was found. The refusal is recorded as 0 and shows
        // only when the handle is asked for with value 14.
        mOpened[index] = found ? NewHandle(handle) : 0;
        return true;
    }
    case 5:
        if (mFailWriting || !mHandles.contains(index) || mHandles[index].mFolder)
            return false;
        // Data is added at the end of the file whatever the handle's read position is, so a file
        // is written in the order of the requests.
        mFiles[mHandles[index].mPath].append(data);
        return true;
    case 15: {
        const QString path = StorageText(data, 0);
        // A protected path is refused before the removal is tried, so its file stays. Deleting a
        // path that does not exist fails as well.
        return !mUndeletable.contains(path) && mFiles.remove(path) > 0;
    }
    case 2:
        return mHandles.remove(index) > 0;
    default:
        return false;
    }
}
