#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZSelectionChangeRecord.h"

#include <QVector>
#include <memory>

class QDomElement;

// A recorded exclusion or inclusion: the runs whose exclusion flag the edit changed, in the order the
// storages reported them. Main thread.
class ZExclusionTransaction
{
public:
    ZExclusionTransaction() = default;
    explicit ZExclusionTransaction(QVector<ZSelectionChangeRecord> entries)
        : mEntries(std::move(entries))
    {
    }

    const QVector<ZSelectionChangeRecord>& GetEntries() const { return mEntries; }
    QVector<ZSelectionChangeRecord>& GetEntries() { return mEntries; }

    void Save(QDomElement& recordElement) const;
    // Entries with an action other than excluded or included are skipped.
    static std::unique_ptr<ZExclusionTransaction> Load(const QDomElement& element);

private:
    QVector<ZSelectionChangeRecord> mEntries;
};
