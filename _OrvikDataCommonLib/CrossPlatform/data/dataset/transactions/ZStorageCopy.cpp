/*
 * Keeps one side of a deletion as a storage or a bare count and carries it through XML. mKind
 * tells which of the two counts, and the restore count, Save and Load branch on it. Load does not
 * return null: what it cannot rebuild becomes a copy that keeps nothing.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZStorageCopy.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/TransactionElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"

#include <QDebug>
#include <QDomElement>

using namespace TransactionElementNames;

// mKind is declared before mStorage, so the null test runs before the move empties the parameter.
// Swapping the members would make every copy KindNone.
ZStorageCopy::ZStorageCopy(int kind, std::unique_ptr<IDataStorage> storage)
    : mKind(storage ? kind : KindNone)
    , mStorage(std::move(storage))
{
}

std::unique_ptr<ZStorageCopy> ZStorageCopy::MakeCount(uint32_t count)
{
    auto copy = std::make_unique<ZStorageCopy>();
    copy->mKind = IDataStorage::IndexCache;
    copy->mCount = count;
    return copy;
}

std::unique_ptr<IDataStorage> ZStorageCopy::TakeStorage()
{
    // With the kind reset, a later Save writes -1 and the restore count is 0.
    mKind = KindNone;
    return std::move(mStorage);
}

uint32_t ZStorageCopy::GetRestoreCount() const
{
    if (mKind == IDataStorage::IndexCache)
        return mCount;
    return mStorage ? mStorage->GetCount() : 0;
}

void ZStorageCopy::Save(QDomElement& element) const
{
    element.setAttribute(StorageType, mKind);
    // Other kinds get only their type written, and Load turns them into an empty copy.
    if ((mKind == IDataStorage::NumberCache || mKind == IDataStorage::IntervalCache) && mStorage)
        mStorage->Save(element);
    else if (mKind == IDataStorage::IndexCache)
        element.setAttribute(CacheDataCount, mCount);
}

std::unique_ptr<ZStorageCopy> ZStorageCopy::Load(QDomElement& element)
{
    bool ok = false;
    const int kind = element.attribute(StorageType, QStringLiteral("-1")).toInt(&ok);
    if (ok && kind == IDataStorage::IndexCache) {
        const uint32_t count = element.attribute(CacheDataCount, QStringLiteral("0")).toUInt(&ok);
        if (!ok) {
            qDebug() << "ZStorageCopy::Load : unreadable count, kept nothing";
            return std::make_unique<ZStorageCopy>();
        }
        return MakeCount(count);
    }
    std::unique_ptr<IDataStorage> storage;
    if (ok && kind == IDataStorage::NumberCache)
        storage = std::make_unique<ZDataCache>(true);
    else if (ok && kind == IDataStorage::IntervalCache)
        storage = std::make_unique<ZIntervalCache>();
    if (!storage)
        return std::make_unique<ZStorageCopy>();
    // The storage reads from the same element that carries the type, just as Save wrote it.
    storage->Load(element);
    return std::make_unique<ZStorageCopy>(kind, std::move(storage));
}
