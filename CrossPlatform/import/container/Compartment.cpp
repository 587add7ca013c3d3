/*
 * Reads a tree of compartments from a container file: each has a five-byte header, then records
 * with eight-byte headers of length, type and id. OpenOnFile and GetChild lead to OpenAt, which
 * checks the header and has ScanIndex list the records in mIndex, sorted by id. The getters then
 * go through Locate or FindRecord to an entry and copy its data, small values from mKept and
 * others from the file. A run of equal small records is one array entry. Results are codes, and
 * mStatus keeps the last failure.
 */
#include "CrossPlatform/import/container/Compartment.h"

#include "CrossPlatform/import/container/ZString.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <type_traits>

namespace {
// Record positions are stored in 32 bits, so a larger file could not be addressed by the index.
constexpr int64_t LargestFile = int64_t(0xFFFFFFFFu);
constexpr size_t ScanBlock = 64 * 1024;

// Ids are compared as signed numbers in the index: 40000 becomes -25536 and sorts before 0. Every
// lookup has to convert its id the same way, or the binary search would miss ids of 32768 and
// above.
int16_t Key(uint16_t id)
{
    return int16_t(id);
}

// For these types a record may be shorter than the caller's buffer. For all others Locate demands
// exactly the length asked for.
bool IsVariable(uint16_t type)
{
    switch (type) {
    case Compartment::TypeBytes:
    case Compartment::TypeText:
    case Compartment::TypeFlaggedValue:
    case Compartment::TypeColour:
    case Compartment::TypeRectangle:
    case Compartment::TypeVariableBlob:
        return true;
    default:
        return false;
    }
}

// The pairs of codes that two writers used for one kind of value.
uint16_t Twin(uint16_t type)
{
    // A code without a twin gives itself, so the comparison in Locate then amounts to plain
    // equality.
    switch (type) {
    case Compartment::TypeInt32:
        return Compartment::TypeUInt32;
    case Compartment::TypeUInt32:
        return Compartment::TypeInt32;
    case Compartment::TypeInt32Second:
        return Compartment::TypeUInt32Second;
    case Compartment::TypeUInt32Second:
        return Compartment::TypeInt32Second;
    case Compartment::TypeInt32Array:
        return Compartment::TypeUInt32Array;
    case Compartment::TypeUInt32Array:
        return Compartment::TypeInt32Array;
    case Compartment::TypeInt32ArraySecond:
        return Compartment::TypeUInt32ArraySecond;
    case Compartment::TypeUInt32ArraySecond:
        return Compartment::TypeInt32ArraySecond;
    default:
        return type;
    }
}
} // namespace

Compartment::Compartment() = default;

Compartment::~Compartment()
{
    // OpenAt clears mTopLevel, so a compartment opened for reading, a child included, goes away
    // without being finalised.
    if (mTopLevel)
        Finalise();
}

Compartment::Compartment(Compartment&& other) noexcept
{
    *this = std::move(other);
}

Compartment& Compartment::operator=(Compartment&& other) noexcept
{
    if (this == &other)
        return *this;
    // What this object held must be finalised while it still has its own mFile, which the next
    // line replaces.
    if (mTopLevel)
        Finalise();
    mFile = std::move(other.mFile);
    mLength = other.mLength;
    mKind = other.mKind;
    mDataStart = other.mDataStart;
    mStatus = other.mStatus;
    mTopLevel = other.mTopLevel;
    mFinalised = other.mFinalised;
    mDepth = other.mDepth;
    mIndex = std::move(other.mIndex);
    mKept = std::move(other.mKept);
    mMostElements = std::move(other.mMostElements);
    other.mIndex.clear();
    other.mKept.clear();
    // Otherwise the destructor of the emptied object would finalise a compartment that now belongs
    // to this one and whose file it no longer has.
    other.mTopLevel = false;
    return *this;
}

// Logs the reason, stores the code and returns it, so a caller can leave with a single return
// statement. Plain misses, such as an unknown id, set mStatus directly and stay out of the log.
int32_t Compartment::Fail(int32_t code, const char* where, const QString& why)
{
    qWarning().noquote() << QStringLiteral("Compartment::%1 :").arg(QLatin1String(where)) << why;
    mStatus = code;
    return code;
}

int32_t Compartment::OpenOnFile(ContainerFile& file)
{
    return OpenAt(file, -1, 0);
}

// Starts at the file's current position, which the caller must have put on the compartment's
// header. limit is the end of the enclosing record, or -1 when there is none; depth counts the
// levels above.
int32_t Compartment::OpenAt(ContainerFile& file, int64_t limit, int depth)
{
    mIndex.clear();
    mTopLevel = false;
    mFinalised = false;
    mDepth = depth;
    mFile = std::make_unique<ContainerFile>();
    if (mFile->Attach(file) != ContainerFile::StatusOk)
        return Fail(ReadFailed, "OpenOnFile", QStringLiteral("cannot attach to the file"));
    if (ReadHeader(limit) != Ok)
        return mStatus;
    mStatus = BuildIndex();
    // Building the index moved the file position, so it is put back on the first record. A failure
    // here replaces the index's result.
    if (mFile->Seek(mDataStart, ContainerFile::FromStart) < 0
        || mFile->GetStatus() != ContainerFile::StatusOk)
        mStatus = ReadFailed;
    return mStatus;
}

// The header is a 32-bit length followed by one byte for the kind. Once it is read, the file
// stands on the first record, which becomes mDataStart.
int32_t Compartment::ReadHeader(int64_t limit)
{
    uint32_t length = 0;
    uint8_t kind = 0;
    uint32_t got = 0;
    if (mFile->ReadUInt32(length) != ContainerFile::StatusOk || mFile->ReadBytes(&kind, 1, &got) != 0)
        return Fail(
            ReadFailed, "OpenOnFile", QStringLiteral("the file ends before the compartment's header"));
    mLength = length;
    mKind = kind;
    const int64_t dataStart = mFile->GetPosition();
    const int64_t fileSize = mFile->GetFullSize();
    if (fileSize > LargestFile)
        return Fail(
            ReadFailed, "OpenOnFile", QStringLiteral("a file of %1 bytes is too large").arg(fileSize));
    mDataStart = uint32_t(dataStart);
    // The length includes the header itself. A smaller one would make mLength - HeaderLength wrap
    // round to a huge number of record bytes.
    if (mLength < HeaderLength)
        return Fail(ReadFailed, "OpenOnFile", QStringLiteral("length %1 is below the header's").arg(mLength));
    const int64_t end = GetEnd();
    if (end > fileSize)
        return Fail(ReadFailed, "OpenOnFile",
            QStringLiteral("length %1 passes the end of the file at %2").arg(mLength).arg(fileSize));
    // A child may lie within the file and still run past the record that holds it, into its
    // neighbour's data; this test stops that.
    if (limit >= 0 && end > limit)
        return Fail(ReadFailed, "OpenOnFile",
            QStringLiteral("length %1 passes the end of its record at %2").arg(mLength).arg(limit));
    return Ok;
}

// Makes an empty compartment in a temporary file: only the five header bytes are written, so the
// length equals HeaderLength and there are no records yet.
int32_t Compartment::CreateScratch(uint8_t kind)
{
    mIndex.clear();
    mTopLevel = false;
    mFinalised = false;
    mDepth = 0;
    mFile.reset(new (std::nothrow) ContainerFile);
    if (!mFile
        || mFile->Open(QString(), true, false, true, 0, QStringLiteral("T")) != ContainerFile::StatusOk)
        return Fail(ReadFailed, "CreateScratch", QStringLiteral("cannot make a temporary file"));
    if (mFile->WriteUInt32(HeaderLength) != 0 || mFile->WriteBytes(&kind, 1) != 0)
        return Fail(ReadFailed, "CreateScratch", QStringLiteral("cannot write the header"));
    mLength = HeaderLength;
    mKind = kind;
    mDataStart = HeaderLength;
    mStatus = Ok;
    return Ok;
}

// Reads one record at the file position and leaves the file at the next one. Small values are read
// into the entry itself; for large ones and children only the data position is noted and the data
// skipped.
int32_t Compartment::ReadRecordHeader(RecordEntry& entry, uint64_t end)
{
    uchar header[RecordHeaderLength];
    uint32_t got = 0;
    const int64_t start = mFile->GetPosition();
    if (mFile->ReadBytes(header, RecordHeaderLength, &got) != ContainerFile::StatusOk
        || got != RecordHeaderLength) {
        // Reaching the end is reported through the return code; the file's own status is reset so
        // that later seeks and reads do not fail because of it.
        if (mFile->GetStatus() == ContainerFile::StatusEndOfFile)
            mFile->SetStatus(ContainerFile::StatusOk);
        return Fail(ReadFailed, "BuildIndex",
            QStringLiteral("the file ends inside a record header at %1").arg(start));
    }
    entry = RecordEntry();
    entry.mLength = qFromLittleEndian<quint32>(header);
    entry.mType = qFromLittleEndian<quint16>(header + 4);
    entry.mId = int16_t(qFromLittleEndian<quint16>(header + 6));
    entry.mExtra = 0;
    const uint64_t dataPosition = uint64_t(start) + RecordHeaderLength;
    // The length comes from the file, so it is checked before it is used to skip or to read.
    if (CheckRecord(entry.mLength, entry.mType, uint16_t(entry.mId), uint64_t(start), end) != Ok)
        return ReadFailed;
    if (entry.mLength > RecordEntry::MaximumKeptLength || entry.mType == TypeChild) {
        entry.SetDataPosition(uint32_t(dataPosition));
        if (entry.mLength > 0 && mFile->Seek(entry.mLength, ContainerFile::FromCurrent) < 0)
            return Fail(ReadFailed, "BuildIndex", QStringLiteral("cannot skip a record"));
        if (mFile->GetStatus() != ContainerFile::StatusOk)
            return Fail(ReadFailed, "BuildIndex", QStringLiteral("cannot skip a record"));
        return Ok;
    }
    if (mFile->ReadBytes(entry.mData, entry.mLength, &got) != ContainerFile::StatusOk || got != entry.mLength)
        return Fail(ReadFailed, "BuildIndex", QStringLiteral("cannot read the record at %1").arg(start));
    return Ok;
}

// Neighbours with the same id, type and length form one array, provided they are small and no
// compartments. Two children of one id therefore stay two entries.
bool Compartment::CanJoinArray(const RecordEntry& last, const RecordEntry& next)
{
    return last.mLength == next.mLength && last.mId == next.mId && last.mType == next.mType
        && next.mLength <= RecordEntry::MaximumKeptLength && next.mType != TypeChild;
}

// positionAfter is the position just past the new element. When the second element arrives, the
// entry changes from a kept value to a file position. With 4-byte values and the first data at
// 108, the second ends at 124, and 124 - 2 * 4 - 8 = 108 is the start of the first.
void Compartment::AddArrayElement(RecordEntry& entry, uint64_t positionAfter)
{
    ++entry.mExtra;
    if (entry.mExtra == 1)
        entry.SetDataPosition(uint32_t(positionAfter - 2 * uint64_t(entry.mLength) - RecordHeaderLength));
}

// n counts from 1 to mExtra + 1, as mExtra counts the elements after the first. Elements lie one
// value and one record header apart: with 4-byte values from 108, element 3 is at 108 + 2 * (4 +
// 8) = 132.
bool Compartment::TakeArrayElement(const RecordEntry& array, int32_t n, RecordEntry& element)
{
    if (!array.IsArray() || n < 1 || uint32_t(n) > array.mExtra + 1)
        return false;
    element = array;
    element.SetDataPosition(
        uint32_t(array.GetDataPosition() + uint64_t(n - 1) * (uint64_t(array.mLength) + RecordHeaderLength)));
    return true;
}

int32_t Compartment::CheckRecord(uint32_t length, uint16_t type, uint16_t id, uint64_t start, uint64_t end)
{
    // The sum is made in 64 bits. In 32 bits a start of 100 and a length of 0xFFFFFFFF would wrap
    // to 107 and seem to fit.
    if (start + RecordHeaderLength + length > end)
        return Fail(ReadFailed, "BuildIndex",
            QStringLiteral("record %1 of %2 bytes at %3 passes the end of its compartment")
                .arg(id)
                .arg(length)
                .arg(start));
    // Only a child record may have no data; an empty value means damage.
    if (length == 0 && type != TypeChild)
        return Fail(ReadFailed, "BuildIndex", QStringLiteral("record %1 at %2 is empty").arg(id).arg(start));
    return Ok;
}

// mWhere has two meanings: an offset into mKept for a kept value, a position in the file for
// everything else. IsKept() decides, so the fields it may look at are filled in first.
RecordEntry Compartment::ToRecord(const IndexEntry& entry) const
{
    RecordEntry record;
    record.mLength = entry.mLength;
    record.mType = entry.mType;
    record.mId = entry.mId;
    record.mExtra = entry.mExtra;
    if (record.IsKept())
        std::memcpy(record.mData, mKept.data() + entry.mWhere, entry.mLength);
    else
        record.SetDataPosition(entry.mWhere);
    return record;
}

int32_t Compartment::BuildIndex()
{
    try {
        return ScanIndex();
    } catch (const std::bad_alloc&) {
        // A file whose records need more memory than there is cannot be read; nothing half-built stays.
        std::vector<IndexEntry>().swap(mIndex);
        // Swapping with an empty vector gives the memory back, which clear() would not do, and
        // memory is what has just run out.
        std::vector<uchar>().swap(mKept);
        std::vector<uint32_t>().swap(mMostElements);
        return Fail(
            ReadFailed, "BuildIndex", QStringLiteral("not enough memory for the index of the records"));
    }
}

int32_t Compartment::ScanIndex()
{
    mIndex.clear();
    mKept.clear();
    mMostElements.clear();
    if (!mFile)
        return Fail(ReadFailed, "BuildIndex", QStringLiteral("no file"));
    if (mLength < HeaderLength)
        return Fail(ReadFailed, "BuildIndex", QStringLiteral("length %1 is below the header's").arg(mLength));
    // The file must stand exactly at mDataStart before the first walk: ensure() starts with an
    // empty block there and reads on without a seek of its own.
    if (mFile->Seek(mDataStart, ContainerFile::FromStart) < 0
        || mFile->GetStatus() != ContainerFile::StatusOk)
        return Fail(ReadFailed, "BuildIndex", QStringLiteral("cannot reach the records"));
    // The smaller of the declared end and the real file size, so that no check lets a record pass
    // the bytes that exist.
    const uint64_t end = uint64_t(std::min<int64_t>(GetEnd(), mFile->GetFullSize()));
    // The headers are parsed in blocks read straight from the file, one read for many records.
    std::vector<uchar> block(ScanBlock);
    uint64_t blockStart = mDataStart;
    size_t blockFill = 0;
    // Makes count bytes from position at available in block, whose first byte then corresponds to
    // blockStart. It relies on the file standing at the end of the held bytes, so nothing else may
    // move the file during a walk. count must not be larger than the block.
    const auto ensure = [&](uint64_t at, uint32_t count) {
        const uint64_t held = blockStart + blockFill;
        if (at >= blockStart && at + count <= held)
            return true;
        if (at >= blockStart && at <= held) {
            const size_t keep = size_t(held - at);
            // The unread tail moves to the front and reading goes on behind it, so a header split
            // between two blocks is joined without a seek. When at equals held the tail is empty.
            std::memmove(block.data(), block.data() + (at - blockStart), keep);
            blockFill = keep;
        } else {
            // Reached when the walk jumped over a record larger than what the block holds; the
            // skipped data is never read.
            if (mFile->Seek(int64_t(at), ContainerFile::FromStart) < 0)
                return false;
            blockFill = 0;
        }
        blockStart = at;
        while (blockFill < count) {
            // Asks for everything up to the compartment's end, cut to the room in the block, but
            // at least for the bytes still lacking. A single read thus usually serves many small
            // records.
            const uint64_t wanted
                = std::max<uint64_t>(count - blockFill, end - std::min(end, at + blockFill));
            uint32_t got = 0;
            if (mFile->ReadBytes(block.data() + blockFill,
                    uint32_t(std::min<uint64_t>(wanted, block.size() - blockFill)), &got)
                != ContainerFile::StatusOk) {
                if (mFile->GetStatus() == ContainerFile::StatusEndOfFile)
                    mFile->SetStatus(ContainerFile::StatusOk);
                return false;
            }
            blockFill += got;
        }
        return true;
    };
    // Two walks over the records: the first counts the index's entries and the bytes it keeps, the
    // second fills an index made that size. Nothing grows by copies, and the index holds what the file
    // holds, not what its lengths claim: a nested file declares its whole length at every level, and
    // every level's index stays while its children are read.
    std::vector<IndexEntry> scanned;
    size_t entries = 0;
    size_t keptBytes = 0;
    const uint64_t recordsLength = mLength - HeaderLength;
    // The argument is std::false_type or std::true_type, so Fill is a compile-time constant. Both
    // walks run the same code for the decisions, which keeps the counts of the first valid for the
    // second.
    const auto walk = [&](auto fill) -> int32_t {
        constexpr bool Fill = decltype(fill)::value;
        uint64_t position = mDataStart;
        // The last entry's length, type and id, and whether it is an array already.
        bool hasLast = false;
        uint32_t lastLength = 0;
        uint16_t lastType = 0;
        int16_t lastId = 0;
        bool lastIsArray = false;
        while (position - mDataStart < recordsLength) {
            if (!ensure(position, RecordHeaderLength))
                return Fail(ReadFailed, "BuildIndex",
                    QStringLiteral("the file ends inside a record header at %1").arg(position));
            const uchar* header = block.data() + (position - blockStart);
            const uint32_t length = qFromLittleEndian<quint32>(header);
            const uint16_t type = qFromLittleEndian<quint16>(header + 4);
            const uint16_t id = qFromLittleEndian<quint16>(header + 6);
            // The tests of CheckRecord are repeated inline; the function is called only on
            // failure, to log the reason and set mStatus.
            if (position + RecordHeaderLength + length > end || (length == 0 && type != TypeChild)) {
                CheckRecord(length, type, id, position, end);
                return ReadFailed;
            }
            const uint64_t after = position + RecordHeaderLength + length;
            const bool keep = length <= RecordEntry::MaximumKeptLength && type != TypeChild;
            // Each record is compared with the one before it in the file, so an array is an
            // unbroken run. A record of another id in between starts a new entry.
            if (hasLast && keep && lastLength == length && lastType == type && lastId == int16_t(id)) {
                // The first element's bytes go from memory: an array is read from the file.
                if (!lastIsArray) {
                    // The kept bytes of the first element are always the last ones in mKept, since
                    // no entry was added after it. Shrinking by its length removes exactly them,
                    // and mWhere turns from an offset into the file position of the first
                    // element's data.
                    keptBytes -= length;
                    if (Fill) {
                        mKept.resize(keptBytes);
                        scanned.back().mWhere = uint32_t(after - 2 * uint64_t(length) - RecordHeaderLength);
                    }
                }
                lastIsArray = true;
                if (Fill)
                    ++scanned.back().mExtra;
                position = after;
                continue;
            }
            uint32_t where = uint32_t(position + RecordHeaderLength);
            if (keep) {
                if (Fill) {
                    // The header was already made available; this extends the guarantee to the
                    // value behind it. The block may move here, so the data pointer is taken only
                    // afterwards.
                    if (!ensure(position, RecordHeaderLength + length))
                        return Fail(ReadFailed, "BuildIndex",
                            QStringLiteral("cannot read the record at %1").arg(position));
                    const uchar* data = block.data() + (position - blockStart) + RecordHeaderLength;
                    where = uint32_t(mKept.size());
                    mKept.insert(mKept.end(), data, data + length);
                }
                keptBytes += length;
            }
            if (Fill)
                scanned.push_back({ length, where, 0, type, int16_t(id) });
            ++entries;
            // Only a kept value can become the start of an array; after a large record or a child
            // the next one begins a new entry.
            hasLast = keep;
            lastLength = length;
            lastType = type;
            lastId = int16_t(id);
            lastIsArray = false;
            position = after;
        }
        return Ok;
    };
    if (walk(std::false_type()) != Ok)
        return ReadFailed;
    // Made at their size. Not advised to huge pages: where the kernel has none free, the first open of
    // a process waited for it to compact memory (an index of 2,000,000 records took 36 to 190 ms against
    // 70 to 80 ms without, on a busy machine).
    scanned.reserve(entries);
    mKept.reserve(keptBytes);
    const size_t counted = entries;
    entries = 0;
    keptBytes = 0;
    // The file position and the block's state have to go back together. With blockFill at 0 and
    // the start at mDataStart, ensure() reads on without a seek, so leaving out either half would
    // parse the wrong bytes.
    if (mFile->Seek(mDataStart, ContainerFile::FromStart) < 0)
        return Fail(ReadFailed, "BuildIndex", QStringLiteral("cannot reach the records"));
    blockStart = mDataStart;
    blockFill = 0;
    const int32_t filled = walk(std::true_type());
    // Both walks must find the same number of entries. On failure mIndex is still empty, as only
    // SortIndex fills it, and mKept is cleared to match.
    if (filled != Ok || entries != counted) {
        mKept.clear();
        return filled != Ok
            ? filled
            : Fail(ReadFailed, "BuildIndex", QStringLiteral("the records changed while read"));
    }
    SortIndex(scanned);
    return Ok;
}

// Sorts by signed id while keeping the file order within one id, because occurrence numbers count
// in that order. It then prepares mMostElements for FindRecord.
void Compartment::SortIndex(std::vector<IndexEntry>& scanned)
{
    const auto before = [](const IndexEntry& a, const IndexEntry& b) { return a.mId < b.mId; };
    if (scanned.size() < 4096 || std::is_sorted(scanned.begin(), scanned.end(), before)) {
        std::stable_sort(scanned.begin(), scanned.end(), before);
        mIndex.assign(scanned.begin(), scanned.end());
        std::vector<IndexEntry>().swap(scanned);
    } else {
        // A counting sort into the index keeps the entries of one id in file order and reads and
        // writes each entry once.
        std::vector<uint32_t> next(65537, 0);
        for (const IndexEntry& e : scanned)
            ++next[size_t(int32_t(e.mId) + 32768) + 1];
        // After the running sums, an id's slot holds the number of entries with smaller ids, which
        // is its first place in the index. For ids 5, 3, 5 that is place 0 for 3 and place 1 for
        // 5; each entry placed moves its slot on, so the second 5 goes to place 2.
        for (size_t i = 1; i < next.size(); ++i)
            next[i] += next[i - 1];
        mIndex.resize(scanned.size());
        for (const IndexEntry& e : scanned)
            mIndex[next[size_t(int32_t(e.mId) + 32768)]++] = e;
        std::vector<IndexEntry>().swap(scanned);
    }
    // For each entry, the length of the longest array among the entries of its id up to and
    // including it. Within one id the values never fall, which is what allows a binary search.
    // Entries single, array of 4, single give 0, 4, 4.
    mMostElements.resize(mIndex.size());
    uint32_t most = 0;
    for (size_t i = 0; i < mIndex.size(); ++i) {
        if (i == 0 || mIndex[i].mId != mIndex[i - 1].mId)
            most = 0;
        if (mIndex[i].mExtra != 0)
            most = std::max(most, mIndex[i].mExtra + 1);
        mMostElements[i] = most;
    }
}

// Finds the n-th occurrence of an id, counted from 1. mLastBegin and mLastEnd remember the id's
// range of entries between calls; the result is a whole entry or one element of an array.
int32_t Compartment::FindRecord(uint16_t id, int32_t n, RecordEntry& entry)
{
    // A compartment whose index failed is not read again on every lookup.
    if (mIndex.empty() && !IsSticky())
        BuildIndex();
    const int16_t key = Key(id);
    // Reading an id's occurrences one after the other finds its entries without searching again; the
    // range checks itself against the index, which may have been built anew.
    const size_t size = mIndex.size();
    // The remembered range is used only if it lies in the index, begins and ends with this id and
    // has other ids on both sides. The bounds are tested first, so a stale range cannot read past
    // the index.
    const bool remembered = mLastBegin < mLastEnd && mLastEnd <= size && mIndex[mLastBegin].mId == key
        && mIndex[mLastEnd - 1].mId == key && (mLastBegin == 0 || mIndex[mLastBegin - 1].mId != key)
        && (mLastEnd == size || mIndex[mLastEnd].mId != key);
    if (!remembered) {
        const auto lower = std::lower_bound(
            mIndex.begin(), mIndex.end(), key, [](const IndexEntry& e, int16_t k) { return e.mId < k; });
        const auto upper = std::upper_bound(
            lower, mIndex.end(), key, [](int16_t k, const IndexEntry& e) { return k < e.mId; });
        mLastBegin = size_t(lower - mIndex.begin());
        mLastEnd = size_t(upper - mIndex.begin());
    }
    const auto first = mIndex.begin() + ptrdiff_t(mLastBegin);
    const auto last = mIndex.begin() + ptrdiff_t(mLastEnd);
    // A missing id is an ordinary answer for optional records, so it is set without a log line.
    if (first == last) {
        mStatus = NoSuchId;
        return NoSuchId;
    }
    if (n < 1) {
        mStatus = NoSuchOccurrence;
        return NoSuchOccurrence;
    }
    // The answer of a walk over the id's entries in file order: the first array holding n elements,
    // or the n-th entry, whichever comes first.
    const size_t count = size_t(last - first);
    // An n beyond the number of entries becomes count, the mark for not found. byArray below uses
    // the same mark, so the smaller of the two is count only when both searches failed.
    const size_t byCount = size_t(n - 1) < count ? size_t(n - 1) : count;
    const size_t begin = mLastBegin;
    size_t low = begin;
    size_t high = mLastEnd;
    // An id without an array that long: no search.
    if (mMostElements[high - 1] < uint32_t(n))
        low = high;
    // Looks for the first entry of the id at which the longest array so far reaches n elements;
    // that entry is itself such an array.
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (mMostElements[middle] < uint32_t(n))
            low = middle + 1;
        else
            high = middle;
    }
    const size_t byArray = low - begin;
    // Entries single, array of 4, single: n = 1 gives the single, n = 3 gives the array's third
    // element, since the array at place 1 comes before the third entry at place 2. n = 5 finds
    // neither.
    const size_t found = std::min(byCount, byArray);
    if (found == count) {
        mStatus = NoSuchOccurrence;
        return NoSuchOccurrence;
    }
    const RecordEntry record = ToRecord(*(first + ptrdiff_t(found)));
    // On a tie the array wins and its n-th element is taken, not the entry as a whole.
    if (found == byArray)
        TakeArrayElement(record, n, entry);
    else
        entry = record;
    return Ok;
}

// Copies at most size bytes. A kept value comes from the entry, others from the file. A child or a
// count of 0 succeeds without touching the buffer.
int32_t Compartment::CopyEntryData(const RecordEntry& entry, void* buffer, uint32_t size)
{
    const uint32_t count = std::min(size, entry.mLength);
    if (entry.IsKept()) {
        std::memcpy(buffer, entry.mData, count);
        return Ok;
    }
    if (entry.mType == TypeChild || count == 0)
        return Ok;
    uint32_t got = 0;
    if (!mFile || mFile->Seek(entry.GetDataPosition(), ContainerFile::FromStart) < 0
        || mFile->GetStatus() != ContainerFile::StatusOk || mFile->ReadBytes(buffer, count, &got) != 0
        || got != count)
        return Fail(ReadFailed, "GetValue", QStringLiteral("cannot read record %1").arg(uint16_t(entry.mId)));
    return Ok;
}

// The common front of the value getters: finds the record, then checks its size and type against
// what is asked. No data is copied, so a caller's buffer is untouched when this fails.
int32_t Compartment::Locate(
    uint32_t capacity, uint16_t type, uint16_t id, int32_t n, uint32_t* length, RecordEntry& entry)
{
    if (IsSticky())
        return mStatus;
    const int32_t found = FindRecord(id, n, entry);
    if (found != Ok)
        return found;
    // Set before the size is checked, so a caller whose buffer is too small still learns the
    // length it needs.
    if (length)
        *length = entry.mLength;
    if (IsVariable(type)) {
        if (entry.mLength > capacity) {
            // Set without a log line, because GetText meets this in its normal course and tries
            // again with a larger buffer.
            mStatus = BufferTooSmall;
            return BufferTooSmall;
        }
    } else if (entry.mLength != capacity) {
        return Fail(TypeMismatch, "GetValue",
            QStringLiteral("record %1 holds %2 bytes where %3 are asked")
                .arg(id)
                .arg(entry.mLength)
                .arg(capacity));
    }
    // Text may be stored as eight-bit bytes. It is let through here, and GetValue sends it to
    // CopyText for decoding.
    if (type == TypeText && entry.mType == TypeBytes)
        return Ok;
    if (entry.mType != type && Twin(entry.mType) != type)
        return Fail(TypeMismatch, "GetValue",
            QStringLiteral("record %1 is of type %2 where %3 is asked").arg(id).arg(entry.mType).arg(type));
    return Ok;
}

// Decodes eight-bit text as UTF-8 into a UTF-16 buffer and always ends it with a zero if there is
// room for one. capacity is in bytes.
int32_t Compartment::CopyText(const RecordEntry& entry, char16_t* destination, uint32_t capacity)
{
    std::array<char, 4096> fixed;
    std::vector<char> allocated;
    char* bytes = fixed.data();
    // A record of exactly 4096 bytes already goes to the heap, because the terminating zero needs
    // a place too.
    if (entry.mLength >= fixed.size()) {
        allocated.resize(size_t(entry.mLength) + 1);
        bytes = allocated.data();
    }
    if (CopyEntryData(entry, bytes, entry.mLength) != Ok)
        return ReadFailed;
    bytes[entry.mLength] = 0;
    // strlen stops at the first zero, so padding behind the text in the record is not decoded.
    const QString text = QString::fromUtf8(bytes, int(std::strlen(bytes)));
    if (capacity < 2)
        return Ok;
    // One unit is kept for the zero: a capacity of 20 bytes takes 9 units, and longer text is cut
    // there.
    const uint32_t units = std::min<uint32_t>(uint32_t(text.size()), capacity / 2 - 1);
    std::memcpy(destination, text.utf16(), units * sizeof(char16_t));
    destination[units] = 0;
    return Ok;
}

// Only decoded eight-bit text gets a terminator; UTF-16 text is copied as stored. length is the
// record's length in bytes, not the number of units written.
int32_t Compartment::GetValue(
    uint32_t capacity, uint16_t type, uint16_t id, void* destination, int32_t n, uint32_t* length)
{
    RecordEntry entry;
    const int32_t located = Locate(capacity, type, id, n, length, entry);
    if (located != Ok)
        return located;
    if (type == TypeText && entry.mType == TypeBytes)
        return CopyText(entry, static_cast<char16_t*>(destination), capacity);
    return CopyEntryData(entry, destination, entry.mLength);
}

// Opens a nested compartment with an index of its own. child is assigned only on success; a
// failure to open is also recorded on this compartment.
int32_t Compartment::GetChild(uint16_t id, std::unique_ptr<Compartment>& child, int32_t n)
{
    if (IsSticky())
        return mStatus;
    RecordEntry entry;
    const int32_t found = FindRecord(id, n, entry);
    if (found != Ok)
        return found;
    if (entry.mType != TypeChild)
        return Fail(TypeMismatch, "GetChild", QStringLiteral("record %1 is no compartment").arg(id));
    // Bounds the nesting, since a damaged file could otherwise lead a recursive reader ever
    // deeper.
    if (mDepth >= MaximumDepth)
        return Fail(
            ReadFailed, "GetChild", QStringLiteral("compartments nest deeper than %1").arg(MaximumDepth));
    std::unique_ptr<Compartment> opened(new (std::nothrow) Compartment);
    if (!opened)
        return Fail(ChildNotConstructed, "GetChild", QStringLiteral("cannot make a compartment"));
    const uint32_t position = entry.GetDataPosition();
    // A child's header begins at its record's data, and OpenAt reads from the current position, so
    // the seek has to come first. The record's end is passed as the limit.
    if (mFile->Seek(position, ContainerFile::FromStart) < 0 || mFile->GetStatus() != ContainerFile::StatusOk
        || opened->OpenAt(*mFile, int64_t(position) + entry.mLength, mDepth + 1) != Ok)
        return Fail(ReadFailed, "GetChild", QStringLiteral("cannot open compartment %1").arg(id));
    child = std::move(opened);
    return Ok;
}

namespace {
template <typename T, typename Stored> T FromBytes(const uchar* bytes)
{
    return T(qFromLittleEndian<Stored>(bytes));
}
} // namespace

// Like the other scalar getters, this writes value only on success, so a default set by the caller
// survives a missing record. A bool takes four bytes, any of which may be non-zero.
int32_t Compartment::GetBool(uint16_t id, bool& value, int32_t n)
{
    uchar bytes[4];
    const int32_t result = GetValue(4, TypeBool, id, bytes, n);
    if (result == Ok)
        value = qFromLittleEndian<quint32>(bytes) != 0;
    return result;
}

// The record is four bytes long although the value has two. In little-endian order the low half
// comes first, so FE FF 00 00 gives -2 whatever the upper half holds.
int32_t Compartment::GetInt16(uint16_t id, int16_t& value, int32_t n)
{
    uchar bytes[4];
    const int32_t result = GetValue(4, TypeInt16, id, bytes, n);
    if (result == Ok)
        value = FromBytes<int16_t, qint16>(bytes);
    return result;
}

int32_t Compartment::GetUInt16(uint16_t id, uint16_t& value, int32_t n)
{
    uchar bytes[4];
    const int32_t result = GetValue(4, TypeUInt16, id, bytes, n);
    if (result == Ok)
        value = FromBytes<uint16_t, quint16>(bytes);
    return result;
}

// A record written with the unsigned twin code is accepted too, and its bits are taken as signed:
// 0xFFFFFFFF reads as -1.
int32_t Compartment::GetInt32(uint16_t id, int32_t& value, int32_t n)
{
    uchar bytes[4];
    const int32_t result = GetValue(4, TypeInt32, id, bytes, n);
    if (result == Ok)
        value = FromBytes<int32_t, qint32>(bytes);
    return result;
}

// Asks for the second pair of codes, so a record of TypeInt32Second fits, while one of TypeInt32
// or TypeUInt32 is a mismatch.
int32_t Compartment::GetUInt32(uint16_t id, uint32_t& value, int32_t n)
{
    uchar bytes[4];
    const int32_t result = GetValue(4, TypeUInt32Second, id, bytes, n);
    if (result == Ok)
        value = FromBytes<uint32_t, quint32>(bytes);
    return result;
}

int32_t Compartment::GetDouble(uint16_t id, double& value, int32_t n)
{
    uchar bytes[8];
    const int32_t result = GetValue(8, TypeDouble, id, bytes, n);
    if (result == Ok)
        value = qFromLittleEndian<double>(bytes);
    return result;
}

// A record shorter than capacity succeeds and leaves the rest of the buffer as it was. The real
// length is not reported.
int32_t Compartment::GetBytes(uint16_t id, uint32_t capacity, void* buffer, int32_t n)
{
    return GetValue(capacity, TypeBytes, id, buffer, n);
}

// The length pointer also chooses the type. With it a variable blob of up to capacity bytes is
// read and its length returned; without it a fixed blob of exactly capacity bytes is required.
int32_t Compartment::GetBlob(uint16_t id, uint32_t capacity, void* buffer, int32_t n, uint32_t* length)
{
    return GetValue(capacity, length ? TypeVariableBlob : TypeBlob, id, buffer, n, length);
}

// Reads count values held in one record, not a run of records. The record's length must be exactly
// count * sizeof(T), which keeps the loop at the end within the bytes read.
template <typename T>
int32_t Compartment::ReadArray(uint16_t type, uint16_t id, uint32_t count, T* values, int32_t n)
{
    // Made in 64 bits: 0x40000000 values of four bytes are 0x100000000 bytes, which in 32 bits
    // would become 0 and slip past the test.
    const uint64_t capacity = uint64_t(count) * sizeof(T);
    if (capacity > 0xFFFFFFFFu)
        return Fail(
            TypeMismatch, "GetValue", QStringLiteral("%1 values are more than a record holds").arg(count));
    RecordEntry entry;
    const int32_t located = Locate(uint32_t(capacity), type, id, n, nullptr, entry);
    if (located != Ok)
        return located;
    // Sized by the record found, which lies within the file.
    std::vector<uchar> bytes(entry.mLength);
    if (CopyEntryData(entry, bytes.data(), entry.mLength) != Ok)
        return ReadFailed;
    for (uint32_t i = 0; i < count; ++i)
        values[i] = qFromLittleEndian<T>(bytes.data() + size_t(i) * sizeof(T));
    return Ok;
}

int32_t Compartment::GetInt32Array(uint16_t id, uint32_t count, int32_t* values, int32_t n)
{
    return ReadArray(TypeInt32Array, id, count, values, n);
}

int32_t Compartment::GetFloatArray(uint16_t id, uint32_t count, float* values, int32_t n)
{
    return ReadArray(TypeFloatArray, id, count, values, n);
}

int32_t Compartment::GetDoubleArray(uint16_t id, uint32_t count, double* values, int32_t n)
{
    return ReadArray(TypeDoubleArray, id, count, values, n);
}

int32_t Compartment::GetUInt32ArraySecond(uint16_t id, uint32_t count, uint32_t* values, int32_t n)
{
    return ReadArray(TypeUInt32ArraySecond, id, count, values, n);
}

// count is in UTF-16 units and the capacity in bytes. The cap is even, so it stays a whole number
// of units.
int32_t Compartment::GetTextFixed(uint16_t id, uint32_t count, char16_t* buffer, int32_t n)
{
    const uint64_t capacity = uint64_t(count) * 2;
    return GetValue(uint32_t(std::min<uint64_t>(capacity, 0xFFFFFFFEu)), TypeText, id, buffer, n);
}

// Looks the record up first to learn its type and length, then tries a stack buffer and takes the
// heap only for long text. A null destination still runs the checks and gives the result code.
int32_t Compartment::GetText(uint16_t id, ZString* destination, int32_t n)
{
    if (IsSticky())
        return mStatus;
    RecordEntry entry;
    const int32_t found = FindRecord(id, n, entry);
    if (found != Ok)
        return found;
    // Eight-bit text of 4096 bytes or more may decode to more units than the fixed buffer holds.
    const bool eightBit = entry.mType == TypeBytes;
    if (!eightBit || entry.mLength < 4096) {
        std::array<char16_t, 4096> fixed;
        uint32_t length = 0;
        const int32_t result = GetValue(uint32_t(fixed.size() * 2), TypeText, id, fixed.data(), n, &length);
        // Eight-bit text passes the whole buffer, as CopyText ended it with a zero and length
        // counts stored bytes. UTF-16 text passes the units the record really holds.
        if (result == Ok && destination)
            destination->SetUtf16(fixed.data(), eightBit ? fixed.size() : length / 2);
        // Only UTF-16 text of more than 8192 bytes goes on from here; success and other failures
        // are final.
        if (result != BufferTooSmall)
            return result;
    }
    if (entry.mLength > MaximumTextLength) {
        qWarning().noquote() << "Compartment::GetText : text record" << id << "of" << entry.mLength
                             << "bytes is longer than" << MaximumTextLength;
        mStatus = BufferTooSmall;
        return BufferTooSmall;
    }
    // UTF-8 never decodes to more UTF-16 units than it has bytes, so one unit per byte and a zero
    // is enough. A record of 5000 bytes gets 5001 units, which are the 10002 bytes passed as
    // capacity below.
    std::vector<char16_t> allocated(size_t(entry.mLength) + 1);
    uint32_t length = 0;
    const int32_t result = GetValue(entry.mLength * 2 + 2, TypeText, id, allocated.data(), n, &length);
    if (result != Ok)
        return result;
    if (destination)
        destination->SetUtf16(allocated.data(), eightBit ? allocated.size() : length / 2);
    // Clears the BufferTooSmall that the first attempt may have left in mStatus.
    mStatus = Ok;
    return Ok;
}
