// ZCalculationMeasurement: which own data sets stand for which runs of the inputs.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include <QDebug>

#include <algorithm>
#include <limits>
#include <utility>

namespace {
// An exhausted list sorts after every data group.
constexpr int32_t PastLastGroup = std::numeric_limits<int32_t>::max();
} // namespace

void ZCalculationMeasurement::SyncDataSetsWithRuns(bool keepData)
{
    QList<PendingDataSet> own;
    ListOwnDataSets(own);
    QList<PendingDataSet> pending = mPendingDataSets;
    const auto byGroupAndNumber = [](const PendingDataSet& a, const PendingDataSet& b) {
        return std::make_pair(a.mDataGroup, a.mDataGroupNumber)
            < std::make_pair(b.mDataGroup, b.mDataGroupNumber);
    };
    std::stable_sort(own.begin(), own.end(), byGroupAndNumber);
    std::stable_sort(pending.begin(), pending.end(), byGroupAndNumber);
    const auto keyOf = [](const QList<PendingDataSet>& list, int i) {
        return i < list.size() ? std::make_pair(list.at(i).mDataGroup, list.at(i).mDataGroupNumber)
                               : std::make_pair(PastLastGroup, 0);
    };
    ZData::IDataMeasurement* key = KeyInput();
    // The input's data set of the entry's run, or the fixed one every input reads.
    const auto runOf = [&](const PendingDataSet& entry) -> const ZDataSet* {
        return key ? key->FindDataSet(entry.mDataGroup, entry.mDataGroupNumber) : FixedDataSet();
    };
    QList<QUuid> dropped;
    int o = 0;
    int p = 0;
    while (o < own.size() || p < pending.size()) {
        const auto ownKey = keyOf(own, o);
        const auto pendingKey = keyOf(pending, p);
        if (ownKey == pendingKey) {
            // Reused under its own id.
            if (const ZDataSet* run = runOf(pending.at(p)))
                ComputeRun(*run, pending.at(p).mDataGroup, pending.at(p).mDataGroupNumber, keepData);
            ++o;
            ++p;
        } else if (ownKey < pendingKey) {
            // Edited runs, stored values and the user's own data sets outlast their runs.
            if (GetCalcDataType(own.at(o).mDataSetId) == CalcComputed)
                dropped.append(own.at(o).mDataSetId);
            ++o;
        } else {
            const PendingDataSet& entry = pending.at(p);
            const ZDataSet* run = runOf(entry);
            // A run dropped before comes back under its id, once every input has it again.
            if (run && InputsHaveRun(entry.mDataGroupNumber)
                && !FindDataSet(entry.mDataGroup, entry.mDataGroupNumber)) {
                if (const ZDataSet* deleted = FindDeletedDataSet(entry.mDataGroup, entry.mDataGroupNumber))
                    UndeleteDataSet(deleted->GetID());
            }
            if (run)
                ComputeRun(*run, entry.mDataGroup, entry.mDataGroupNumber, false);
            ++p;
        }
    }
    for (auto it = dropped.crbegin(); it != dropped.crend(); ++it) {
        DropRunRecord(*it);
        DeleteDataSet(*it, true);
        if (ZDataSet* kept = GetDeletedDataSet(*it))
            kept->Clear();
    }
}
