#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDeletionTransaction.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/TransactionElementNames.h"

#include <QDebug>
#include <QDomElement>

using namespace TransactionElementNames;

ZDeletionTransaction::ZDeletionTransaction(uint32_t restoreIndex, uint32_t restoreCount)
    : mRestoreIndex(restoreIndex)
    , mRestoreCount(restoreCount)
{
}

bool ZDeletionTransaction::GetLastIndex(uint32_t& last) const
{
    if (mRanges.size() > 1) {
        if (mRanges.last().mLast >= 0xFFFFFFFFu)
            return false;
        last = mRanges.last().mLast;
        return true;
    }
    if (mRestoreCount == 0 || uint64_t(mRestoreIndex) + mRestoreCount - 1 >= 0xFFFFFFFFu)
        return false;
    last = mRestoreIndex + mRestoreCount - 1;
    return true;
}

ZIndexRanges ZDeletionTransaction::GetRanges() const
{
    if (mRanges.size() > 1)
        return mRanges;
    uint32_t last = 0;
    if (!GetLastIndex(last))
        return {};
    return { ZIndexRange { mRestoreIndex, last } };
}

bool ZDeletionTransaction::SetRanges(const ZIndexRanges& ranges)
{
    if (ranges.isEmpty() || !ZIndexRangeList::IsOrdered(ranges) || ranges.first().mFirst != mRestoreIndex
        || ZIndexRangeList::TotalCount(ranges) != mRestoreCount)
        return false;
    mRanges = ranges.size() > 1 ? ranges : ZIndexRanges();
    return true;
}

void ZDeletionTransaction::Save(QDomElement& recordElement) const
{
    QDomDocument document = recordElement.ownerDocument();
    QDomElement deletion = document.createElement(DeletionTransaction);
    deletion.setAttribute(RestoreIndex, mRestoreIndex);
    deletion.setAttribute(RestoreCount, mRestoreCount);
    for (const ZIndexRange& range : mRanges) {
        QDomElement child = document.createElement(DeletedRange);
        child.setAttribute(DeletedRangeFirst, range.mFirst);
        child.setAttribute(DeletedRangeLast, range.mLast);
        deletion.appendChild(child);
    }
    QDomElement independent = document.createElement(IndependentStorageElement);
    QDomElement dependent = document.createElement(DependentStorageElement);
    // One copy for both sides is written as the copy of each.
    if (const ZStorageCopy* copy = GetIndependentSideCopy())
        copy->Save(independent);
    else
        independent.setAttribute(StorageType, ZStorageCopy::KindNone);
    if (mDependentCopy)
        mDependentCopy->Save(dependent);
    else
        dependent.setAttribute(StorageType, ZStorageCopy::KindNone);
    deletion.appendChild(independent);
    deletion.appendChild(dependent);
    recordElement.appendChild(deletion);
}

std::unique_ptr<ZDeletionTransaction> ZDeletionTransaction::Load(const QDomElement& element)
{
    QDomElement independent = element.firstChildElement(IndependentStorageElement);
    QDomElement dependent = element.firstChildElement(DependentStorageElement);
    if (independent.isNull() || dependent.isNull()) {
        qDebug() << "ZDeletionTransaction::Load : a storage element is missing, no record";
        return nullptr;
    }
    bool indexOk = false;
    bool countOk = false;
    const uint32_t index = element.attribute(RestoreIndex, QStringLiteral("0")).toUInt(&indexOk);
    const uint32_t count = element.attribute(RestoreCount, QStringLiteral("1")).toUInt(&countOk);
    if (!indexOk || !countOk) {
        qDebug() << "ZDeletionTransaction::Load : unreadable restore index or count, no record";
        return nullptr;
    }
    auto deletion = std::make_unique<ZDeletionTransaction>(index, count);
    ZIndexRanges ranges;
    for (QDomElement child = element.firstChildElement(DeletedRange); !child.isNull();
         child = child.nextSiblingElement(DeletedRange)) {
        bool firstOk = false;
        bool lastOk = false;
        const uint32_t first = child.attribute(DeletedRangeFirst).toUInt(&firstOk);
        const uint32_t last = child.attribute(DeletedRangeLast).toUInt(&lastOk);
        if (!firstOk || !lastOk) {
            qDebug() << "ZDeletionTransaction::Load : an unreadable deleted range, no record";
            return nullptr;
        }
        ranges.append({ first, last });
    }
    if (!ranges.isEmpty() && !deletion->SetRanges(ranges)) {
        qDebug()
            << "ZDeletionTransaction::Load : the deleted ranges do not match the restore index and count,"
            << "no record";
        return nullptr;
    }
    deletion->SetIndependentCopy(ZStorageCopy::Load(independent));
    deletion->SetDependentCopy(ZStorageCopy::Load(dependent));
    return deletion;
}
