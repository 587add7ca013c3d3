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
    if (mRestoreCount == 0 || uint64_t(mRestoreIndex) + mRestoreCount - 1 >= 0xFFFFFFFFu)
        return false;
    last = mRestoreIndex + mRestoreCount - 1;
    return true;
}

void ZDeletionTransaction::Save(QDomElement& recordElement) const
{
    QDomDocument document = recordElement.ownerDocument();
    QDomElement deletion = document.createElement(DeletionTransaction);
    deletion.setAttribute(RestoreIndex, mRestoreIndex);
    deletion.setAttribute(RestoreCount, mRestoreCount);
    QDomElement independent = document.createElement(IndependentStorageElement);
    QDomElement dependent = document.createElement(DependentStorageElement);
    if (mIndependentCopy)
        mIndependentCopy->Save(independent);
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
    deletion->SetIndependentCopy(ZStorageCopy::Load(independent));
    deletion->SetDependentCopy(ZStorageCopy::Load(dependent));
    return deletion;
}
