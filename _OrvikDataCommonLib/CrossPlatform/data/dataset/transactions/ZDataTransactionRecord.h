#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDeletionTransaction.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZExclusionTransaction.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZOffsetTransaction.h"

#include <QUuid>
#include <memory>

class QDomElement;

// One edit transaction of a data set: a deletion, an exclusion change or an offset, under the identifier
// that the editing caller keeps to recover it. Owns its payload. Main thread.
class ZDataTransactionRecord
{
public:
    enum Kind : int32_t { Deletion = 0, Exclusion = 1, Offset = 2 };

    ZDataTransactionRecord(const QUuid& id, std::unique_ptr<ZDeletionTransaction> deletion);
    ZDataTransactionRecord(const QUuid& id, std::unique_ptr<ZExclusionTransaction> exclusion);
    ZDataTransactionRecord(const QUuid& id, std::unique_ptr<ZOffsetTransaction> offset);

    int32_t GetKind() const { return mKind; }
    const QUuid& GetID() const { return mID; }
    ZDeletionTransaction* GetDeletion() const { return mDeletion.get(); }
    ZExclusionTransaction* GetExclusion() const { return mExclusion.get(); }
    ZOffsetTransaction* GetOffset() const { return mOffset.get(); }

    // Appends a "TransactionRecord" element to parent.
    void Save(QDomElement& parent) const;
    // From a "TransactionRecord" element; null (with a log line) when it makes no record.
    static std::unique_ptr<ZDataTransactionRecord> Load(const QDomElement& element);

private:
    int32_t mKind;
    QUuid mID;
    std::unique_ptr<ZDeletionTransaction> mDeletion;
    std::unique_ptr<ZExclusionTransaction> mExclusion;
    std::unique_ptr<ZOffsetTransaction> mOffset;
};
