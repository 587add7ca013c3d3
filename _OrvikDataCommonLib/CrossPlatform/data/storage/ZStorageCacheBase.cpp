/*
 * Keeps a storage's values in a memory-mapped value file and grows that file as values arrive.
 * MakeRoomFor, Reserve and CopyStorageInto all end in IncreaseStorageBytes, which opens the file
 * on first use, resizes it and has MapFile record the new base and capacity. mUsed and mDataSize
 * say how much of the mapping holds values. A refused growth sets mFailed, which blocks further
 * growth until Clear or Close resets it. Save writes only the file's name, the count and the
 * tolerance to the document; Load finds the values again through that name.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageCacheBase.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZMappedFile.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageAttributeNames.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/paths/ZPathConfinement.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
// Least extra room in bytes for which a refused growth is tried again.
constexpr uint64_t kMinimumGrowthStep = 1000;

// Keeps generated file names apart within the process, even when a new cache gets the address of a
// destroyed one.
std::atomic<uint64_t> gFileCounter { 1 };

// Value files that a cache holds open: two caches on one file would overwrite each other.
QMutex gOpenFilesLock;
// Callers hold gOpenFilesLock. The set is built on first use, so it does not depend on the order
// of static initialisation.
QSet<QString>& OpenFiles()
{
    static QSet<QString> files;
    return files;
}

// Test and insertion share one lock; otherwise two caches could both find the path free. Paths are
// compared as text, so callers pass the resolved form.
bool ClaimPath(const QString& path)
{
    QMutexLocker locker(&gOpenFilesLock);
    if (OpenFiles().contains(path))
        return false;
    OpenFiles().insert(path);
    return true;
}

void ReleasePath(const QString& path)
{
    QMutexLocker locker(&gOpenFilesLock);
    OpenFiles().remove(path);
}
} // namespace

ZStorageCacheBase::ZStorageCacheBase()
    : mEpsilon(std::ldexp(1.0, -52))
{
}

ZStorageCacheBase::ZStorageCacheBase(bool keepTrailingUnset)
    : mElementSize(DefaultElementSize)
    , mEpsilon(std::ldexp(1.0, -52))
    , mKeepTrailingUnset(keepTrailingUnset)
{
}

// Removal needs both a reason in this cache and the general setting; even then RemoveFile spares a
// file marked with mKeepFile.
ZStorageCacheBase::~ZStorageCacheBase()
{
    ZStorageCacheBase::Close((mOwnsFile || mDeleteOnClose) && DeleteCacheFilesOnRelease());
}

// Created on demand, so SetMappedFile can supply another implementation before the first use.
IMappedFile& ZStorageCacheBase::File()
{
    if (!mFile)
        mFile = std::make_unique<ZMappedFile>();
    return *mFile;
}

void ZStorageCacheBase::SetMappedFile(std::unique_ptr<IMappedFile> file)
{
    // The old mapping must go first, since mBase points into it.
    ReleaseFile();
    mFile = std::move(file);
}

bool ZStorageCacheBase::IsAcceptableSavedName(const QString& savedName)
{
    const QString cleaned = ZPathConfinement::CleanRelativePath(savedName);
    const QStringList parts = cleaned.split(QLatin1Char('/'));
    // Exactly the data folder and a file name: a bare name or a path with a further subfolder is
    // refused.
    return parts.size() == 2 && parts.first() == GetContentFolderName(ContentData);
}

// Names the file on first use and keeps that name in mSavedName for later openings and for Save.
// From a saved name only the last part is taken and put below the current data folder. An empty
// result means that there is no usable place.
QString ZStorageCacheBase::MakeFilePath()
{
    if (mSavedName.isEmpty()) {
        const quintptr address = reinterpret_cast<quintptr>(this);
        mFileName = QStringLiteral("Z_%1_%2.tmp")
                        .arg(QString::number(qulonglong(address), 16).rightJustified(8, QLatin1Char('0')))
                        .arg(gFileCounter.fetch_add(1));
        mSavedName = BuildContentPath(ContentData, mFileName);
    } else {
        mFileName = ZPathConfinement::CleanRelativePath(mSavedName).section(QLatin1Char('/'), -1);
    }
    // Refuses a link on the way, so a file outside the staging folder is never opened.
    mFullPath = HasStagingDir() ? ZPathConfinement::Resolve(GetContentFolder(ContentRoot).absolutePath(),
                    GetContentFolderName(ContentData) + QLatin1Char('/') + mFileName)
                                : QString();
    return mFullPath;
}

bool ZStorageCacheBase::OpenFile()
{
    // The flag belongs to the mapping that Close ends, so the pointer is dropped first.
    mCutShort = nullptr;
    File().Close();
    const QString path = MakeFilePath();
    if (path.isEmpty()) {
        qWarning().noquote() << "ZStorageCacheBase::OpenFile : no usable place for the value file"
                             << mSavedName;
        return false;
    }
    // A cache that reopens its own file still holds the claim, and claiming again would be
    // refused. A new path is claimed before the old one is released, so a refusal leaves the old
    // claim in place.
    if (path != mClaimedPath) {
        if (!ClaimPath(path)) {
            qWarning().noquote() << "ZStorageCacheBase::OpenFile : another cache holds the value file"
                                 << path;
            return false;
        }
        if (!mClaimedPath.isEmpty())
            ReleasePath(mClaimedPath);
        mClaimedPath = path;
    }
    return File().Open(path);
}

// Members change only after the mapping succeeded. The base is taken anew each time, so pointers
// into the values must be fetched again after a growth.
bool ZStorageCacheBase::MapFile(uint64_t bytes, uint64_t usedBytes)
{
    unsigned char* base = File().Map(int64_t(bytes));
    if (!base)
        return false;
    mBase = base;
    mCutShort = File().CutShortFlag();
    mCapacity = bytes;
    mUsed = std::min(usedBytes, bytes);
    mLastFittingIndex = LastIndexFor(bytes);
    return true;
}

// Puts the mapping state back to unmapped; with mLastFittingIndex at -1 the next write has to grow
// first. The value count is left to the caller.
void ZStorageCacheBase::ReleaseFile()
{
    if (mFile)
        mFile->Close();
    mCutShort = nullptr;
    mReportedCutShort = false;
    mBase = nullptr;
    mCapacity = 0;
    mUsed = 0;
    mPreparedEnd = 0;
    mLastFittingIndex = -1;
}

// Call it after ReleaseFile, as Close does, so that the file is no longer mapped. mKeepFile
// overrules every request to delete.
void ZStorageCacheBase::RemoveFile()
{
    if (!mKeepFile && !mFullPath.isEmpty() && QFileInfo::exists(mFullPath))
        QFile::remove(mFullPath);
}

// Gives up the claim and the names but leaves the file on disk. With mSavedName empty, the next
// opening makes up a new name.
void ZStorageCacheBase::ForgetFile()
{
    if (!mClaimedPath.isEmpty())
        ReleasePath(mClaimedPath);
    mClaimedPath.clear();
    mFileName.clear();
    mFullPath.clear();
    mSavedName.clear();
}

bool ZStorageCacheBase::Reserve(uint32_t count)
{
    const uint64_t elements = std::clamp<uint64_t>(count, MinimumReservation, MaximumReservation);
    mReservedCount = static_cast<uint32_t>(elements);
    const uint64_t bytes = elements * (mElementSize == 0 ? DefaultElementSize : mElementSize);
    // The full size is also the least acceptable one, so a refusal is not followed by a smaller
    // attempt.
    return IncreaseStorageBytes(bytes, bytes);
}

uint64_t ZStorageCacheBase::ByteOffsetOf(uint64_t index) const
{
    return HasFixedElementSize() ? index * mElementSize : 0;
}

int64_t ZStorageCacheBase::IndexOfByteOffset(uint64_t bytes) const
{
    if (!HasFixedElementSize() || mElementSize == 0)
        return -1;
    return int64_t(bytes / mElementSize);
}

unsigned char* ZStorageCacheBase::GetEndPointer() const
{
    return mBase ? mBase + ByteOffsetOf(mDataSize) : nullptr;
}

uint64_t ZStorageCacheBase::CountFromBytes() const
{
    return mElementSize == 0 ? 0 : mUsed / mElementSize;
}

// Counts whole elements only: 1000 bytes at 16 bytes each hold 62, so the last index is 61. Less
// than one element gives -1, which no index fits.
int64_t ZStorageCacheBase::LastIndexFor(uint64_t bytes) const
{
    if (!HasFixedElementSize())
        return -1;
    return IndexOfByteOffset(bytes) - 1;
}

uint64_t ZStorageCacheBase::GrownCapacity(uint64_t capacityBytes, uint64_t neededBytes, uint32_t elementSize)
{
    // Doubling while the file is small, then steps of 64 MiB: appends rarely remap, and a large
    // recording reserves little more disk than it fills.
    constexpr uint64_t kLargestGrowthStep = uint64_t(64) << 20;
    // A file growing by small appends goes at once to the span whose pages are prepared in one
    // step, instead of doubling up to it in four growths of the file and its mapping; a block larger
    // than the doubled file gets just its room.
    constexpr uint64_t kSmallFileGrowth = uint64_t(256) << 10;
    if (capacityBytes == 0)
        return std::max(neededBytes, uint64_t(MinimumReservation) * elementSize);
    // A file of 100 KiB that needs 101 KiB doubles to 200 and is raised to 256 KiB; one of 1 GiB
    // grows by 64 MiB.
    const uint64_t doubled = capacityBytes + std::min(capacityBytes, kLargestGrowthStep);
    return neededBytes > doubled ? neededBytes : std::max(doubled, kSmallFileGrowth);
}

bool ZStorageCacheBase::GrowForIndex(uint64_t index)
{
    if (!HasFixedElementSize())
        return false;
    const uint64_t needed = ByteOffsetOf(index + 1);
    // Asks for generous room but insists only on what the index needs, so a nearly full disk can
    // still take the value.
    return IncreaseStorageBytes(GrownCapacity(mCapacity, needed, mElementSize), needed);
}

// Makes sure that the element at this index lies inside the mapping before it is written. The
// limit is tested first, which also keeps the index within int64_t for the comparisons below.
uint32_t ZStorageCacheBase::MakeRoomFor(uint64_t index, bool prepare)
{
    if (index >= MaximumCount) {
        qWarning().noquote() << QStringLiteral("ZStorageCacheBase::EnsureCapacity : index %1 lies beyond the "
                                               "largest a cache can hold")
                                    .arg(index);
        return ZData::StorageBufferOverflow;
    }
    // The fit is tested again after the growth, because IncreaseStorageBytes also returns true
    // when it had nothing to do.
    if (BackingLost()
        || (int64_t(index) > mLastFittingIndex
            && !(GrowForIndex(index) && int64_t(index) <= mLastFittingIndex)))
        return ZData::FileSystemError;
    if (prepare)
        PrepareWriteUpTo(ByteOffsetOf(index + 1));
    return ZData::NoError;
}

bool ZStorageCacheBase::WriteThrough(uint64_t offset, const unsigned char* data, uint64_t bytes)
{
    if (!mBase || bytes == 0 || offset + bytes > mCapacity
        || !File().WriteThrough(int64_t(offset), data, int64_t(bytes)))
        return false;
    // These bytes are already in the file, so PrepareWriteUpTo need not prepare their pages again.
    // mUsed does not move here.
    mPreparedEnd = std::max(mPreparedEnd, offset + bytes);
    return true;
}

// Returns true on every call but logs only once, until ReleaseFile resets the mark.
bool ZStorageCacheBase::ReportBackingLost() const
{
    if (!mReportedCutShort) {
        mReportedCutShort = true;
        qWarning().noquote() << QStringLiteral(
            "ZStorageCacheBase : the value file %1 was cut short by another "
            "process; the values it lost cannot be read or written")
                                    .arg(mFullPath);
    }
    return true;
}

uint32_t ZStorageCacheBase::AppendRecords(const ZDataValue* values, uint64_t count)
{
    if (count == 0)
        return ZData::NoError;
    uint32_t result = ZData::NoError;
    unsigned char* slot = RoomAtEnd(count, result);
    if (!slot)
        return result;
    for (uint64_t i = 0; i < count; ++i)
        slot += ZDataValue::WriteRecord(slot, values[i]);
    // The records are taken into the storage only after all of them are written.
    return TakeAtEnd(count);
}

bool ZStorageCacheBase::IncreaseStorageBytes(uint64_t newSize, uint64_t mustHaveSize)
{
    // After one failure, further calls end here instead of trying the disk again for every value.
    if (mFailed || BackingLost())
        return false;
    const uint64_t oldCapacity = mCapacity;
    if (newSize == 0 || (mBase && newSize <= mCapacity)) {
        if (newSize == 0)
            qDebug().noquote()
                << "ZDataCache WARNING in increase storage bytes: requested new size was ZERO.";
        else
            qDebug().noquote() << QStringLiteral(
                "ZDataCache WARNING in increase storage bytes: requested new size "
                "is less than or equal to existing size: new=%1, existing=%2")
                                      .arg(newSize)
                                      .arg(mCapacity);
        return true;
    }
    const uint64_t usedBytes = mUsed;
    const uint64_t firstRequest = newSize;
    QString message;
    if (!mBase && !OpenFile()) {
        message = QStringLiteral("ZStorageCacheBase::IncreaseStorageBytes: Failed to open temp file, path=%1")
                      .arg(mFullPath);
    } else {
        // The file grows under its mapping, which is then extended in place: a refused step leaves the
        // mapping and the values as they were.
        for (;;) {
            if (File().Resize(int64_t(newSize))) {
                if (MapFile(newSize, usedBytes))
                    return true;
                // A file that grew but could not be mapped goes back to its old length, so that
                // file and mapping agree.
                File().Resize(int64_t(oldCapacity));
            }
            // Halves the extra room and tries again. From 1,000,000 bytes with 2,000,000 asked and
            // 1,100,000 needed, it tries 1,500,000, 1,250,000 and 1,125,000; the next, 1,062,500,
            // is too small and ends the loop.
            newSize -= (newSize - oldCapacity) / 2;
            if (newSize - oldCapacity >= kMinimumGrowthStep && newSize >= mustHaveSize)
                continue;
            message
                = QStringLiteral("ZStorageCacheBase::IncreaseStorageBytes: Failed to resize file, size=%1")
                      .arg(oldCapacity);
            break;
        }
    }

    // Growth fails at once from now on; the values written so far stay readable, and the file is never
    // removed here, since it may be the only copy of a run.
    mFailed = true;
    qWarning().noquote() << QStringLiteral(
        "ZDataCache::IncreaseStorageBytes: Memory mapped file error occured, "
        "msg = %1, error = %2, requested size = %3, final retry size = %4, "
        "must have size = %5")
                                .arg(message)
                                .arg(File().Error())
                                .arg(firstRequest)
                                .arg(newSize)
                                .arg(mustHaveSize);
    return false;
}

// Prepares pages ahead in steps of at least 256 KiB where the capacity allows, so most small
// appends return at the first test. An empty file of 256 KiB is prepared whole by its first
// 16-byte value.
void ZStorageCacheBase::PrepareWriteUpTo(uint64_t endBytes)
{
    constexpr uint64_t kPrepareStep = 256u << 10;
    if (endBytes <= mPreparedEnd || !mBase)
        return;
    // Bytes already in use need no preparation, for instance those of a loaded file.
    const uint64_t start = std::max(mPreparedEnd, mUsed);
    const uint64_t end = std::min(mCapacity, std::max(endBytes, start + kPrepareStep));
    if (end > start)
        File().PrepareWrite(int64_t(start), int64_t(end - start));
    mPreparedEnd = end;
}

// Keeps the file, its mapping and its capacity for the next values. Growth may be tried again
// after an earlier failure.
void ZStorageCacheBase::Clear()
{
    mUsed = 0;
    mDataSize = 0;
    mFailed = false;
}

// The order matters: the file is unmapped before it is removed, and its path stays claimed until
// then, so no other cache can open a file about to vanish. mSavedName stays, so a later growth
// uses the same name.
void ZStorageCacheBase::Close(bool deleteFile)
{
    ReleaseFile();
    if (deleteFile)
        RemoveFile();
    if (!mClaimedPath.isEmpty())
        ReleasePath(mClaimedPath);
    mClaimedPath.clear();
    mDataSize = 0;
    mFailed = false;
}

// The error is logged before ReleaseFile closes the file object it comes from. With mFailed set,
// the storage stays empty and refuses to grow.
void ZStorageCacheBase::FailOpen(const QString& message)
{
    qWarning().noquote() << QStringLiteral("ZStorageCacheBase::Load : %1, path=%2, error = %3 (%4)")
                                .arg(message, mFullPath)
                                .arg(File().Error())
                                .arg(File().ErrorString());
    // The file may hold the only copy of a run: close it without removing and never remove it later.
    mKeepFile = true;
    ReleaseFile();
    mDataSize = 0;
    mFailed = true;
}

void ZStorageCacheBase::Save(QDomElement& element)
{
    element.setAttribute(ZStorageAttributeNames::FileName, mSavedName);
    element.setAttribute(ZStorageAttributeNames::DataCacheDataSize, QString::number(mDataSize));
    XmlWriteDoubleAttribute(element, ZStorageAttributeNames::CacheEpsilon, mEpsilon);
}

void ZStorageCacheBase::Load(QDomElement& element)
{
    // Lets go of the present file without deleting it, and then of its name, before the document's
    // name is taken over.
    Close(false);
    ForgetFile();
    mKeepFile = false;

    unsigned int savedCount = 0;
    XmlReadUIntAttribute(element, ZStorageAttributeNames::DataCacheDataSize, savedCount);
    mDataSize = savedCount;
    // Used when the document has no tolerance; it is wider than the one the constructors set.
    mEpsilon = 1e-8;
    XmlReadDoubleAttribute(element, ZStorageAttributeNames::CacheEpsilon, mEpsilon);
    if (mElementSize == 0)
        mElementSize = DefaultElementSize;

    const QString savedName = element.attribute(ZStorageAttributeNames::FileName);
    if (!IsAcceptableSavedName(savedName)) {
        qWarning().noquote() << "ZStorageCacheBase::Load : refused the value file name" << savedName
                             << "; the storage starts empty";
        mDataSize = 0;
        return;
    }
    mSavedName = ZPathConfinement::CleanRelativePath(savedName);
    if (!OpenFile()) {
        // Refused before touching the file (held by another cache, or no usable data folder).
        ForgetFile();
        qWarning().noquote() << "ZStorageCacheBase::Load : the storage starts empty";
        mDataSize = 0;
        return;
    }

    const int64_t fileSize = File().Size();
    if (fileSize < 0)
        return FailOpen(QStringLiteral("could not read the file size"));
    uint64_t size = uint64_t(fileSize);
    // An empty file cannot be mapped, so it first gets room for the smallest reservation.
    if (size == 0) {
        size = uint64_t(mElementSize) * MinimumReservation;
        if (!File().Resize(int64_t(size)))
            return FailOpen(QStringLiteral("could not size the empty file"));
    }
    // Nothing counts as used until the saved count has been checked against the file size below.
    if (!MapFile(size, 0))
        return FailOpen(QStringLiteral("could not map the file"));

    const uint64_t wanted = ByteOffsetOf(mDataSize);
    if (HasFixedElementSize() && size < wanted) {
        qWarning().noquote() << QStringLiteral(
            "Error reading data file in ZStorageCacheBase::Open: mDataSize is "
            "%1 (%2 bytes), file size is %3")
                                    .arg(mDataSize)
                                    .arg(wanted)
                                    .arg(size);
        // Keeps the whole elements that the file really holds: 100 values of 16 bytes need 1600
        // bytes, but a file of 1000 gives 62.
        mDataSize = uint32_t(std::min<uint64_t>(size / mElementSize, MaximumCount));
    }
    mUsed = ByteOffsetOf(mDataSize);
}

// Copies the values into the other cache's own file; file names and claims are not passed on. On
// failure the copy's count and tolerance stay unchanged.
bool ZStorageCacheBase::CopyStorageInto(ZStorageCacheBase& copy) const
{
    // Leaves about a tenth of spare room for appends: 1000 values reserve 1100.
    const double wanted = std::trunc(double(mDataSize) * 1.1 + 0.5);
    const uint64_t elements = std::clamp<uint64_t>(uint64_t(wanted), MinimumReservation, MaximumReservation);
    const uint64_t elementSize = copy.mElementSize == 0 ? DefaultElementSize : copy.mElementSize;
    const uint64_t bytes = std::max(elements * elementSize, mUsed);
    if (!copy.IncreaseStorageBytes(bytes, std::max<uint64_t>(mUsed, 1)) || copy.mCapacity < mUsed) {
        qWarning().noquote() << "ZStorageCacheBase::Clone : the copy cannot hold" << mUsed << "bytes";
        return false;
    }
    // An empty source may have no mapping at all, so mBase is not touched then.
    if (mUsed > 0)
        std::memcpy(copy.mBase, mBase, mUsed);
    copy.mUsed = mUsed;
    copy.mDataSize = mDataSize;
    copy.mEpsilon = mEpsilon;
    return true;
}
