/*
 * Reads an aligner's list of paired sources and turns each name and kind into the EUID and unit of
 * the import it refers to. ImportDefinition fills the entries from the file. ResolveLinks then
 * looks them up among the other imports, and the axis getters return what it found. Before that,
 * or for an entry that matched nothing, the getters give a null EUID and -1.
 */
#include "CrossPlatform/import/desktop/KTAlignerDataImport.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/desktop/KT19ImportContext.h"
#include "CrossPlatform/import/desktop/KTRead.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QDebug>

namespace {
enum KtAlignerRecord : uint16_t { KtAlignerKeyRecord = 1, KtAlignerNameRecord = 2, KtAlignerKindRecord = 3 };
constexpr uint16_t KtAlignerFirstUnused = 5;
constexpr uint16_t KtAlignerSecondUnused = 4;
constexpr int32_t KtAlignerLongestName = 256;
} // namespace

KTAlignerDataImport::KTAlignerDataImport(const QString& keyName, KT19ImportContext& context)
    : KTDataImport(AlignerKind, keyName, context)
{
}

void KTAlignerDataImport::ImportDefinition(Compartment& aligner)
{
    mKeyName = KTRead::TextOr(aligner, KtAlignerKeyRecord, 1, KtAlignerLongestName);
    KTRead::IntOr(aligner, KtAlignerFirstUnused);
    KTRead::IntOr(aligner, KtAlignerSecondUnused);
    // Entry a of the file, counted from 1, lands at index a - 1, so the first name serves axis 0
    // and the second axis 1. The first missing name ends the list. A 65th name triggers the
    // message and is dropped.
    for (int32_t a = 1;; ++a) {
        QString name;
        if (!KTRead::Text(aligner, KtAlignerNameRecord, name, a, KtAlignerLongestName))
            break;
        if (a > MaximumEntries) {
            qDebug().noquote() << "KTAlignerDataImport : more than" << MaximumEntries << "entries in"
                               << mKeyName << "; the rest are left out";
            break;
        }
        Entry entry;
        entry.mName = name;
        entry.mKind = KTRead::IntOr(aligner, KtAlignerKindRecord, 0, a);
        mEntries.push_back(entry);
    }
}

bool KTAlignerDataImport::ResolveLinks(const std::vector<std::unique_ptr<KTDataImport>>& imports)
{
    for (Entry& entry : mEntries) {
        for (const std::unique_ptr<KTDataImport>& other : imports) {
            if (other.get() == this || other->GetKind() != entry.mKind || other->GetKeyName() != entry.mName)
                continue;
            entry.mEuid = other->GetAxisSourceEuid(1);
            entry.mUnitId = other->GetUnitId(1);
            // The source is there but has no EUID yet, so the link stays open. A later call starts
            // over and overwrites what was set here. An entry without a matching import does not
            // hold the call up.
            if (entry.mEuid.isNull())
                return false;
            break;
        }
    }
    for (ValueSet& values : mValueSets) {
        const auto found = mContext.mRunEuids.find(values.mRunNumber);
        values.mRunEuid = found != mContext.mRunEuids.end() ? found.value()
                                                            : ZExperimentUIDManager::Instance().CreateUID();
    }
    return true;
}

int32_t KTAlignerDataImport::GetUnitId(int32_t axis) const
{
    return axis >= 0 && size_t(axis) < mEntries.size() ? mEntries[size_t(axis)].mUnitId : -1;
}

QUuid KTAlignerDataImport::GetAxisSourceEuid(int32_t axis) const
{
    return axis >= 0 && size_t(axis) < mEntries.size() ? mEntries[size_t(axis)].mEuid : QUuid();
}
