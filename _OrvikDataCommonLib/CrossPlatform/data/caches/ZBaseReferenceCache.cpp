/*
 * Keeps a column whose rows are references to runs or trials by number, and turns them into values
 * or texts when they are read. On the thread that installed the services a read asks them afresh
 * and keeps the answer; on other threads a read gets only kept answers, guarded by mKeptLock.
 * Methods that store rows end in Stored, which resolves references not kept yet so that other
 * threads find them. A registry files living caches by source, and ResolveAgain goes through it to
 * refresh kept answers after a change. Value and text writes through a reference go to the run or
 * trial, not to the row.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZBaseReferenceCache.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZParameterReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZRunReferenceCache.h"

#include <QDebug>
#include <QDomElement>
#include <QThread>

#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

// CreateForElement makes a parameter cache for any kind other than RunKind, so a changed spelling
// here would load run caches of existing files as parameter caches.
const QString ZBaseReferenceCache::SourceIdAttribute = QStringLiteral("EUID");
const QString ZBaseReferenceCache::KindAttribute = QStringLiteral("ReferenceCacheKind");
const QString ZBaseReferenceCache::RunKind = QStringLiteral("Run");
const QString ZBaseReferenceCache::ParameterKind = QStringLiteral("Parameter");

namespace {
constexpr uint64_t kCacheRowSize = ZDataValue::StoredSize;

// The services, the thread they answer on, and every reference cache that lives, by the source it is
// filed under (null until its first rows resolve), for ResolveAgain. Recursive: a resolution may make or
// end a cache on the same thread.
struct ReferenceCacheRegistry
{
    std::recursive_mutex mMutex;
    // Atomic because readers on other threads look at these two without taking mMutex.
    std::atomic<IReferenceCacheServices*> mServices { nullptr };
    std::atomic<QThread*> mServicesThread { nullptr };
    std::map<QUuid, std::set<ZBaseReferenceCache*>> mBySource;

    // Call with mMutex held. It compares the address and never follows it, so it can be asked
    // about a cache that has already ended. A cache refiled under another source is not held under
    // the old one.
    bool Holds(ZBaseReferenceCache* cache, const QUuid& source) const
    {
        const auto filed = mBySource.find(source);
        return filed != mBySource.end() && filed->second.count(cache) > 0;
    }
};

// Never destroyed: caches of static objects may end after it would.
ReferenceCacheRegistry& ReferenceCaches()
{
    static ReferenceCacheRegistry* registry = new ReferenceCacheRegistry;
    return *registry;
}
} // namespace

ZBaseReferenceCache::ZBaseReferenceCache()
    : ZStorageCacheBase(false)
{
    SetDeleteOnClose(false);
    Reserve(0);
    SetEpsilon(1e-9);
    ReferenceCacheRegistry& registry = ReferenceCaches();
    std::lock_guard<std::recursive_mutex> lock(registry.mMutex);
    // The new cache goes under the null source, as mFiledSource is still unset; FileUnderSource
    // moves it once the source is known.
    registry.mBySource[mFiledSource].insert(this);
}

ZBaseReferenceCache::~ZBaseReferenceCache()
{
    ReferenceCacheRegistry& registry = ReferenceCaches();
    std::lock_guard<std::recursive_mutex> lock(registry.mMutex);
    // Looks under the source it was filed with, not the present source id, which may have changed
    // since the last filing.
    const auto filed = registry.mBySource.find(mFiledSource);
    if (filed == registry.mBySource.end())
        return;
    filed->second.erase(this);
    // A source left without caches loses its entry, so the map does not grow with sources no
    // longer used.
    if (filed->second.empty())
        registry.mBySource.erase(filed);
}

// Moves the cache to the entry of its present source. Without this a ResolveAgain for that source
// would pass it by. The map and mFiledSource change together under the lock, since the destructor
// relies on their agreement.
void ZBaseReferenceCache::FileUnderSource()
{
    const QUuid source = GetSourceID();
    if (source == mFiledSource)
        return;
    ReferenceCacheRegistry& registry = ReferenceCaches();
    std::lock_guard<std::recursive_mutex> lock(registry.mMutex);
    const auto filed = registry.mBySource.find(mFiledSource);
    if (filed != registry.mBySource.end()) {
        filed->second.erase(this);
        if (filed->second.empty())
            registry.mBySource.erase(filed);
    }
    registry.mBySource[source].insert(this);
    mFiledSource = source;
}

void ZBaseReferenceCache::SetServices(IReferenceCacheServices* services)
{
    ReferenceCacheRegistry& registry = ReferenceCaches();
    // The thread is set before the services: a thread that sees the new services must already see
    // where they answer, or it could take itself for the wrong one.
    registry.mServicesThread = services ? QThread::currentThread() : nullptr;
    registry.mServices = services;
    // Caches filled before the services came get their answers now. With null services this does
    // nothing, and the answers already kept stay.
    ResolveAgain();
}

IReferenceCacheServices* ZBaseReferenceCache::GetServices()
{
    return ReferenceCaches().mServices;
}

// True on any thread while no services are installed; reads then go straight to the resolving
// methods instead of the kept answers.
bool ZBaseReferenceCache::ResolvesOnThisThread()
{
    const ReferenceCacheRegistry& registry = ReferenceCaches();
    return !registry.mServices || registry.mServicesThread == QThread::currentThread();
}

// A null source id reaches every cache. The registry stays locked while act runs, so a cache on
// another thread cannot end or be refiled in the meantime; act may do either on this thread
// because the mutex is recursive.
void ZBaseReferenceCache::ForEachCacheOf(
    const QUuid& sourceId, const std::function<void(ZBaseReferenceCache&)>& act)
{
    // Without services nothing resolves, on any thread.
    if (!GetServices() || !ResolvesOnThisThread())
        return;
    ReferenceCacheRegistry& registry = ReferenceCaches();
    std::lock_guard<std::recursive_mutex> lock(registry.mMutex);
    // A copy of the pointers with their sources, because act can refile or end caches, which
    // changes the map and its sets and would break a loop running over them directly.
    std::vector<std::pair<ZBaseReferenceCache*, QUuid>> caches;
    for (const auto& filed : registry.mBySource) {
        if (!sourceId.isNull() && filed.first != sourceId)
            continue;
        for (ZBaseReferenceCache* cache : filed.second)
            caches.emplace_back(cache, filed.first);
    }
    // Each still there: a resolution may end a cache.
    for (const auto& cache : caches) {
        if (registry.Holds(cache.first, cache.second))
            act(*cache.first);
    }
}

// Rebuilds all kept answers of the caches concerned. The overload with a list refreshes only the
// named runs and trials.
void ZBaseReferenceCache::ResolveAgain(const QUuid& sourceId)
{
    ForEachCacheOf(sourceId, [](ZBaseReferenceCache& cache) { cache.KeepAnswers(true); });
}

void ZBaseReferenceCache::ResolveAgain(const QUuid& sourceId, std::initializer_list<Reference> references)
{
    const std::vector<Reference> listed(references);
    ForEachCacheOf(sourceId, [&listed](ZBaseReferenceCache& cache) { cache.KeepAnswersOf(listed); });
}

std::unique_ptr<ZBaseReferenceCache> ZBaseReferenceCache::CreateForElement(const QDomElement& element)
{
    // Experiments saved before the kind was written hold parameter caches only.
    if (element.attribute(KindAttribute) == RunKind)
        return std::make_unique<ZRunReferenceCache>();
    return std::make_unique<ZParameterReferenceCache>();
}

void ZBaseReferenceCache::Save(QDomElement& element)
{
    ZStorageCacheBase::Save(element);
    element.setAttribute(SourceIdAttribute, GetSourceID().toString());
    SaveKind(element);
}

void ZBaseReferenceCache::Load(QDomElement& element)
{
    // The reservation made at construction holds nothing yet; the saved file replaces it.
    if (HasStorage() && GetCount() == 0)
        Close(true);
    ZStorageCacheBase::Load(element);
}

// Gives the row as stored, without resolving it. The index is not checked here: callers compare it
// with GetCount first.
ZDataValue ZBaseReferenceCache::StoredAt(uint32_t index) const
{
    ZDataValue row;
    ZDataValue::ReadRecord(ElementPointer(index), row);
    return row;
}

// Leaves the count alone. The index may lie at or past the count, as in AppendUnchecked, provided
// EnsureCapacity has made room for it.
void ZBaseReferenceCache::WriteAt(uint32_t index, const ZDataValue& value)
{
    ZDataValue::WriteRecord(ElementPointer(index), value);
}

// The bytes in use are set first and the data size is then taken from them, so that both state the
// same number of rows.
void ZBaseReferenceCache::SetCountTo(uint64_t count)
{
    SetUsedBytes(count * kCacheRowSize);
    SetDataSize(uint32_t(CountFromBytes()));
}

// The caller has reserved the room with EnsureCapacity. The row is written before the count grows
// to include it.
void ZBaseReferenceCache::AppendUnchecked(const ZDataValue& value)
{
    const uint32_t count = GetCount();
    WriteAt(count, value);
    SetCountTo(uint64_t(count) + 1);
}

// Source and target may overlap, hence memmove: from 2 to 3 with count 3 shifts rows 2, 3 and 4 to
// 3, 4 and 5. The count of the cache is the caller's to change.
void ZBaseReferenceCache::MoveRows(uint64_t from, uint64_t to, uint64_t count)
{
    if (count > 0 && from != to)
        std::memmove(ElementPointer(to), ElementPointer(from), size_t(count * kCacheRowSize));
}

uint32_t ZBaseReferenceCache::ReferencedNumber(const ZDataValue& row)
{
    if (row.IsImaginary())
        return 0;
    // The fraction is dropped, so 7.9 refers to number 7. The range is checked before the cast
    // because converting a double outside the range of uint32_t is undefined.
    const double number = std::trunc(row.GetValue());
    // Rows come from files: a number no run can have refers to none.
    if (!std::isfinite(number) || number < 0.0 || number > 4294967295.0)
        return 0;
    return uint32_t(number);
}

// Past the end the row is left as it was. A row without the reference flag gives UndefinedResult,
// though it has been copied out.
uint32_t ZBaseReferenceCache::ReadReferenceRow(uint32_t index, ZDataValue& row) const
{
    if (index >= GetCount())
        return ZData::InvalidIndex;
    row = StoredAt(index);
    return row.HasFlags(ZData::AttributeReferenceRow) ? ZData::NoError : ZData::UndefinedResult;
}

// Bit 32 lies above any number and tells trials from runs: run 7 has key 7, trial 7 has key
// 4294967303. Rows with the same key share one kept answer.
uint64_t ZBaseReferenceCache::ReferenceKey(const ZDataValue& row)
{
    return (IsTrialRow(row) ? uint64_t(1) << 32 : 0) | ReferencedNumber(row);
}

uint32_t ZBaseReferenceCache::ResolveValueHere(const ZDataValue& row, ZDataValue& out)
{
    const uint32_t number = ReferencedNumber(row);
    const uint32_t result = IsTrialRow(row) ? GetTrialValue(number, out) : GetRunValue(number, out);
    // InvalidValue counts as an answer, namely an unset value. Passed on as an error it would make
    // GetValues stop at that row.
    if (result == ZData::InvalidValue) {
        out = ZDataValue();
        return ZData::NoError;
    }
    return result;
}

uint32_t ZBaseReferenceCache::ResolveTextHere(const ZDataValue& row, ZTextValue& out)
{
    const uint32_t number = ReferencedNumber(row);
    return IsTrialRow(row) ? GetTrialText(number, out) : GetRunText(number, out);
}

// Shared by values and texts; side picks which half of the kept answer is read or filled. On a
// foreign thread a reference not kept yet gives UndefinedResult and leaves out untouched.
template <typename Out, typename Resolve>
uint32_t ZBaseReferenceCache::Answered(
    const ZDataValue& row, Out& out, Answer<Out> KeptAnswer::*side, Resolve resolve)
{
    if (!ResolvesOnThisThread()) {
        std::lock_guard<std::mutex> lock(mKeptLock);
        const auto kept = mKept.find(ReferenceKey(row));
        if (kept == mKept.end() || !(kept->second.*side).mKnown)
            return ZData::UndefinedResult;
        out = (kept->second.*side).mOut;
        return (kept->second.*side).mResult;
    }
    // Resolves before taking the lock, so readers on other threads do not wait for the services.
    // Failures are kept too, and a foreign thread then gets the same result code.
    const uint32_t result = resolve(row, out);
    std::lock_guard<std::mutex> lock(mKeptLock);
    mKept[ReferenceKey(row)].*side = Answer<Out> { true, result, out };
    return result;
}

uint32_t ZBaseReferenceCache::ResolveValue(const ZDataValue& row, ZDataValue& out)
{
    return Answered(row, out, &KeptAnswer::mValue, [this](const ZDataValue& reference, ZDataValue& value) {
        return ResolveValueHere(reference, value);
    });
}

uint32_t ZBaseReferenceCache::ResolveText(const ZDataValue& row, ZTextValue& out)
{
    return Answered(row, out, &KeptAnswer::mText,
        [this](const ZDataValue& reference, ZTextValue& text) { return ResolveTextHere(reference, text); });
}

// Calls the services through both resolving methods, so it belongs on their thread and is called
// without mKeptLock.
ZBaseReferenceCache::KeptAnswer ZBaseReferenceCache::ResolveBoth(const ZDataValue& row)
{
    KeptAnswer answer;
    answer.mValue.mKnown = true;
    answer.mValue.mResult = ResolveValueHere(row, answer.mValue.mOut);
    answer.mText.mKnown = true;
    answer.mText.mResult = ResolveTextHere(row, answer.mText.mOut);
    return answer;
}

// With again set, builds a new set of answers from the present rows, which also drops references
// no row holds any more. Otherwise it only adds missing ones. Off the services' thread it does
// nothing.
void ZBaseReferenceCache::KeepAnswers(bool again)
{
    if (!GetServices() || !ResolvesOnThisThread())
        return;
    FileUnderSource();
    const uint32_t count = GetCount();
    if (again) {
        std::unordered_map<uint64_t, KeptAnswer> answers;
        for (uint32_t index = 0; index < count; ++index) {
            const ZDataValue row = StoredAt(index);
            // Each reference is resolved once however many rows hold it: rows for runs 3, 3 and 5
            // take two resolutions.
            if (row.HasFlags(ZData::AttributeReferenceRow) && answers.count(ReferenceKey(row)) == 0)
                answers.emplace(ReferenceKey(row), ResolveBoth(row));
        }
        std::lock_guard<std::mutex> lock(mKeptLock);
        // The new answers go in by one swap, so another thread sees either the old set or the new
        // one, never a half-filled set.
        mKept.swap(answers);
        return;
    }
    // The rows of references not kept yet: none, as a rule, when rows are written again.
    std::vector<ZDataValue> unknown;
    {
        std::lock_guard<std::mutex> lock(mKeptLock);
        for (uint32_t index = 0; index < count; ++index) {
            const ZDataValue row = StoredAt(index);
            if (!row.HasFlags(ZData::AttributeReferenceRow))
                continue;
            // An entry made by a single read may know only its value or only its text; it counts
            // as missing until both are known.
            const auto kept = mKept.find(ReferenceKey(row));
            if (kept == mKept.end() || !kept->second.mValue.mKnown || !kept->second.mText.mKnown)
                unknown.push_back(row);
        }
    }
    for (const ZDataValue& row : unknown) {
        const KeptAnswer answer = ResolveBoth(row);
        // Locked anew for each answer, leaving the resolution itself outside the lock.
        std::lock_guard<std::mutex> lock(mKeptLock);
        mKept[ReferenceKey(row)] = answer;
    }
}

void ZBaseReferenceCache::KeepAnswersOf(const std::vector<Reference>& references)
{
    for (const Reference& reference : references) {
        // Builds a row like a stored one, flags included, so that the key and the resolution come
        // out the same as for the rows of the cache.
        const ZDataValue row(ZDataValue::StateSet | ZData::AttributeReferenceRow
                | (reference.mTrial ? ZData::AttributeTrialReference : 0u),
            double(reference.mNumber));
        const uint64_t key = ReferenceKey(row);
        {
            std::lock_guard<std::mutex> lock(mKeptLock);
            // A reference nobody has kept here needs no refresh; it is resolved when a row with it
            // is stored or read.
            if (mKept.count(key) == 0)
                continue;
        }
        const KeptAnswer answer = ResolveBoth(row);
        std::lock_guard<std::mutex> lock(mKeptLock);
        mKept[key] = answer;
    }
}

uint32_t ZBaseReferenceCache::Stored(uint32_t result)
{
    // The runs and trials already kept are kept up to date by ResolveAgain; new ones resolve now.
    if (result == ZData::NoError)
        KeepAnswers(false);
    return result;
}

uint32_t ZBaseReferenceCache::WriteValueThrough(const ZDataValue& row, const ZDataValue& value)
{
    const uint32_t number = ReferencedNumber(row);
    return IsTrialRow(row) ? SetTrialValue(number, value) : SetRunValue(number, value);
}

uint32_t ZBaseReferenceCache::WriteTextThrough(const ZDataValue& row, const ZTextValue& text)
{
    const uint32_t number = ReferencedNumber(row);
    return IsTrialRow(row) ? SetTrialText(number, text) : SetRunText(number, text);
}

uint32_t ZBaseReferenceCache::GetValueAt(uint32_t index, ZDataValue& out)
{
    // In this mode the caller gets the reference itself, number and flags, and nothing is
    // resolved.
    if (ReadsRawReferences()) {
        if (index >= GetCount())
            return ZData::InvalidIndex;
        out = StoredAt(index);
        return ZData::NoError;
    }
    ZDataValue row;
    const uint32_t read = ReadReferenceRow(index, row);
    // Cleared before the result is checked, so a failed read does not leave the caller with an
    // earlier value.
    out = ZDataValue();
    if (read != ZData::NoError)
        return read;
    return ResolveValue(row, out);
}

uint32_t ZBaseReferenceCache::GetTextAt(uint32_t index, ZTextValue& out)
{
    ZDataValue row;
    const uint32_t read = ReadReferenceRow(index, row);
    out.Clear();
    if (read != ZData::NoError)
        return read;
    return ResolveText(row, out);
}

uint32_t ZBaseReferenceCache::ReadReferences(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    if (first >= GetCount())
        return ZData::InvalidIndex;
    // The caller's count is cut to the rows there are: with 10 rows, first 7 and count 5 it
    // becomes 3. The check above keeps the subtraction from going below zero.
    count = std::min(count, GetCount() - first);
    out.resize(int(count));
    for (uint32_t i = 0; i < count; ++i)
        out[int(i)] = StoredAt(first + i);
    return ZData::NoError;
}

// Resolves in place and stops at the first row that is no reference or fails. The values before it
// are then resolved, while those after it are still raw references.
uint32_t ZBaseReferenceCache::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    uint32_t result = ReadReferences(first, count, out);
    if (result != ZData::NoError)
        return result;
    for (ZDataValue& value : out) {
        if (!value.HasFlags(ZData::AttributeReferenceRow))
            return ZData::ValueNotFound;
        // The copy is needed: value receives the answer, and Answered still reads the reference
        // afterwards to form the key.
        const ZDataValue row = value;
        result = ResolveValue(row, value);
        if (result != ZData::NoError)
            return result;
    }
    return result;
}

uint32_t ZBaseReferenceCache::GetTexts(uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    QVector<ZDataValue> rows;
    uint32_t result = ReadReferences(first, count, rows);
    if (result != ZData::NoError)
        return result;
    out.resize(int(count));
    for (int i = 0; i < rows.size(); ++i) {
        if (!rows[i].HasFlags(ZData::AttributeReferenceRow))
            return ZData::ValueNotFound;
        out[i].Clear();
        result = ResolveText(rows[i], out[i]);
        if (result != ZData::NoError)
            return result;
    }
    return result;
}

uint32_t ZBaseReferenceCache::SetValueAt(uint32_t index, const ZDataValue& value)
{
    // In a text column the row itself is replaced. Otherwise the row stays and the value is
    // written to the run or trial it refers to.
    if (IsText()) {
        if (index >= GetCount())
            return ZData::InvalidIndex;
        ZDataValue previous;
        const uint32_t read = GetValueAt(index, previous);
        if (read != ZData::NoError)
            return read;
        WriteAt(index, value);
        if (previous.IsSet() && value.IsUnset())
            TrimTrailingUnset();
        return Stored(ZData::NoError);
    }
    ZDataValue row;
    const uint32_t read = ReadReferenceRow(index, row);
    if (read != ZData::NoError)
        return read;
    return WriteValueThrough(row, value);
}

uint32_t ZBaseReferenceCache::SetTextAt(uint32_t index, const ZTextValue& text)
{
    ZDataValue row;
    const uint32_t read = ReadReferenceRow(index, row);
    if (read != ZData::NoError)
        return read;
    return WriteTextThrough(row, text);
}

// Texts beyond the last row are dropped, since no reference says where they belong. The row
// position is summed in 64 bits, so a first near the top of the range cannot wrap round to row 0.
uint32_t ZBaseReferenceCache::SetTexts(uint32_t first, const QVector<ZTextValue>& texts)
{
    if (texts.isEmpty())
        return ZData::InvalidOperation;
    uint32_t result = ZData::NoError;
    // Each text belongs to its own row: a row that cannot be written is skipped together with its text.
    for (int i = 0; i < texts.size() && uint64_t(first) + uint64_t(i) < GetCount(); ++i) {
        ZDataValue row;
        result = ReadReferenceRow(first + uint32_t(i), row);
        if (result == ZData::NoError)
            result = WriteTextThrough(row, texts[i]);
    }
    return result;
}

uint32_t ZBaseReferenceCache::AppendValue(const ZDataValue& value)
{
    return Stored(AppendRecords(&value, 1));
}

uint32_t ZBaseReferenceCache::AppendValues(const QVector<ZDataValue>& values)
{
    return Stored(AppendRecords(values.constData(), uint64_t(values.size())));
}

uint32_t ZBaseReferenceCache::InsertValue(uint32_t index, const ZDataValue& value)
{
    const uint32_t count = GetCount();
    // The room asked for reaches the last row written: with 5 rows, inserting at 2 pushes the old
    // last row to 5, and inserting at 8 writes row 8.
    if (EnsureCapacity(std::max(index, count)) != ZData::NoError)
        return ZData::FileSystemError;
    if (index < count) {
        MoveRows(index, uint64_t(index) + 1, count - index);
        WriteAt(index, value);
        SetCountTo(uint64_t(count) + 1);
        return Stored(ZData::NoError);
    }
    // Inserting past the end fills the gap with unset rows: with 3 rows and index 5, rows 3 and 4
    // are unset and the value lands at 5.
    while (GetCount() < index)
        AppendUnchecked(ZDataValue());
    AppendUnchecked(value);
    return Stored(ZData::NoError);
}

uint32_t ZBaseReferenceCache::InsertValues(uint32_t index, const QVector<ZDataValue>& values)
{
    if (values.isEmpty())
        return ZData::NoError;
    const uint32_t count = GetCount();
    if (index == 0 && count == 0)
        return AppendValues(values);
    const uint64_t n = uint64_t(values.size());
    // With 5 rows and 3 values, inserting at 2 ends at row 7, and inserting at 8 ends at row 10.
    const uint64_t lastIndex = index < count ? count + n - 1 : uint64_t(index) + n - 1;
    if (EnsureCapacity(lastIndex) != ZData::NoError)
        return ZData::FileSystemError;
    if (index < count) {
        // The tail moves up before the new values are written, or they would overwrite it.
        MoveRows(index, index + n, count - index);
        for (uint64_t i = 0; i < n; ++i)
            WriteAt(uint32_t(index + i), values[int(i)]);
        SetCountTo(count + n);
        return Stored(ZData::NoError);
    }
    while (GetCount() < index)
        AppendUnchecked(ZDataValue());
    for (const ZDataValue& value : values)
        AppendUnchecked(value);
    return Stored(ZData::NoError);
}

// Overwrites the rows that exist, then appends the rest. With 5 rows, first 3 and 4 values, rows 3
// and 4 are replaced and two rows appended. With first 7 nothing is overwritten, and rows 5 and 6
// are filled with unset values first.
uint32_t ZBaseReferenceCache::SetValues(uint32_t first, const QVector<ZDataValue>& values)
{
    if (values.isEmpty())
        return ZData::NoError;
    const uint64_t n = uint64_t(values.size());
    if (EnsureCapacity(uint64_t(first) + n - 1) != ZData::NoError)
        return ZData::FileSystemError;
    uint64_t i = 0;
    ZDataValue lastOverwritten;
    for (; i < n && first + i < GetCount(); ++i) {
        lastOverwritten = StoredAt(uint32_t(first + i));
        WriteAt(uint32_t(first + i), values[int(i)]);
    }
    if (i == n) {
        // Trimming matters only where the last row written went from set to unset.
        if (lastOverwritten.IsSet() && values.last().IsUnset())
            TrimTrailingUnset();
        return Stored(ZData::NoError);
    }
    while (GetCount() < first)
        AppendUnchecked(ZDataValue());
    for (; i < n; ++i)
        AppendUnchecked(values[int(i)]);
    return Stored(ZData::NoError);
}

uint32_t ZBaseReferenceCache::DeleteAt(uint32_t index)
{
    const uint32_t count = GetCount();
    if (index >= count)
        return ZData::InvalidIndex;
    // With 5 rows, deleting row 1 moves rows 2 to 4 down by one and leaves 4 rows. The answer kept
    // for the deleted reference stays until the answers are rebuilt.
    MoveRows(uint64_t(index) + 1, index, count - index - 1);
    SetCountTo(count - 1);
    // Removing the last row can bring unset rows to the end.
    TrimTrailingUnset();
    return ZData::NoError;
}

uint32_t ZBaseReferenceCache::DeleteRange(uint32_t first, uint32_t last)
{
    const uint32_t count = GetCount();
    if (last < first || first >= count)
        return ZData::InvalidIndex;
    // Both ends are included. With 10 rows, first 4 and last 20, last becomes 9, no rows move and
    // 4 remain; uncut, the number of rows to move would wrap below zero.
    last = std::min(last, count - 1);
    MoveRows(uint64_t(last) + 1, first, count - last - 1);
    SetCountTo(count - (last - first + 1));
    return ZData::NoError;
}
