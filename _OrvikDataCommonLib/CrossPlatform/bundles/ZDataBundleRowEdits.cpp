#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Same source, or related independent sources, and the same data set.
constexpr int32_t RowEditTokenMatch = 48;
// Scans of a whole input read at most this many rows at once.
constexpr uint32_t RowScanBlock = 100000;

bool MatchesEditToken(ZDataInput& input, const ZDataToken& token)
{
    return ZSelectionManager::TokensMatch(input.GetDataToken(), token, RowEditTokenMatch);
}

// A range of rows to delete from one input, and what its deletion answered.
struct DeletionWork
{
    ZDataInput* mInput = nullptr;
    uint32_t mFirst = 0;
    uint32_t mLast = 0;
    int mResult = ZData::NoError;
};

// Runs of rows whose values carry the excluded mark (or lack it), the rows counted from first.
template <typename Report>
void FindMarkedRuns(
    const QVector<ZDataValue>& values, uint32_t first, bool excluded, int64_t& open, Report report)
{
    for (int i = 0; i < values.size(); ++i) {
        const bool marked = values.at(i).HasFlags(ZData::AttributeExclusion) == excluded;
        const int64_t row = int64_t(first) + i;
        if (marked && open < 0)
            open = row;
        if (!marked && open >= 0) {
            report(open, row - 1);
            open = -1;
        }
    }
}

bool IsUsableUnexcluded(const ZDataValue& value)
{
    return value.IsUsable() && !value.HasFlags(ZData::AttributeExclusion);
}
} // namespace

bool ZDataBundle::IsTimeOrIndexInput(ZDataInput& input)
{
    ZData::IDataSource* source = input.GetDataSource();
    const int32_t type = source ? source->GetSourceType() : 0;
    return type == SourceTypeCodes::TimeMeasurement || type == SourceTypeCodes::IndexMeasurement;
}

uint32_t ZDataBundle::ChainCount(ZDataInput& input)
{
    return input.GetUpstream() ? input.GetUpstream()->GetCount() : 0;
}

// Deletion

int ZDataBundle::DeleteRowRanges(const QVector<RowDeletion>& requests)
{
    int answer = ZData::NoError;
    const auto note = [&answer](int code) {
        if (answer == ZData::NoError && code != ZData::NoError && code != ZData::InvalidOperation)
            answer = code;
    };
    // An input's token is made once: making it is dear, and a thousand ranges ask for it.
    std::vector<std::pair<ZDataInput*, ZDataToken>> tokens;
    const auto tokenOf = [&tokens](ZDataInput& input) -> const ZDataToken& {
        const auto found = std::find_if(
            tokens.cbegin(), tokens.cend(), [&](const auto& held) { return held.first == &input; });
        if (found != tokens.cend())
            return found->second;
        tokens.emplace_back(&input, input.GetDataToken());
        return tokens.back().second;
    };
    const auto matches = [&](ZDataInput& input, const ZDataToken& token) {
        return ZSelectionManager::TokensMatch(tokenOf(input), token, RowEditTokenMatch);
    };
    // The ranges of each data set; a group touched again moves to the end.
    struct Group
    {
        std::vector<ZDataInput*> mInputs;
        std::vector<DeletionWork> mRanges;
    };
    std::vector<Group> groups;
    for (const RowDeletion& request : requests) {
        ZDataInput* input = GetInputAt(request.mInput);
        if (!input) {
            note(ZData::InputIndexInvalid);
            continue;
        }
        int32_t first = request.mFirst;
        int32_t last = request.mLast;
        if (request.mMapRows && first >= 0 && last >= first) {
            first = input->GetReferencedIndexNearRow(first, true);
            last = input->GetReferencedIndexNearRow(last, false);
        }
        // A range that names no rows of the input is refused before it can widen a neighbour's.
        if (first < 0 || last < first || uint32_t(last) >= ChainCount(*input)) {
            qDebug().noquote() << QStringLiteral("ZDataBundle::DeleteRowRanges: rows %1 to %2 of input %3 "
                                                 "name no rows of its data, error(%4) = InvalidIndex")
                                      .arg(request.mFirst)
                                      .arg(request.mLast)
                                      .arg(request.mInput)
                                      .arg(int(ZData::InvalidIndex));
            note(ZData::InvalidIndex);
            continue;
        }
        const ZDataToken& token = tokenOf(*input);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& held) {
            return std::any_of(held.mInputs.cbegin(), held.mInputs.cend(),
                [&](ZDataInput* member) { return matches(*member, token); });
        });
        if (group == groups.end()) {
            groups.emplace_back();
        } else if (group + 1 != groups.end()) {
            std::rotate(group, group + 1, groups.end());
        }
        Group& target = groups.back();
        if (std::find(target.mInputs.cbegin(), target.mInputs.cend(), input) == target.mInputs.cend())
            target.mInputs.push_back(input);
        target.mRanges.push_back(DeletionWork { input, uint32_t(first), uint32_t(last), ZData::NoError });
    }
    // Each group ordered by rows, overlapping ranges made one.
    std::vector<DeletionWork> work;
    for (Group& group : groups) {
        std::stable_sort(group.mRanges.begin(), group.mRanges.end(),
            [](const DeletionWork& a, const DeletionWork& b) { return a.mFirst < b.mFirst; });
        const size_t start = work.size();
        for (const DeletionWork& range : group.mRanges) {
            if (work.size() > start && range.mFirst <= work.back().mLast)
                work.back().mLast = std::max(work.back().mLast, range.mLast);
            else
                work.push_back(range);
        }
    }
    // From the last range back: each data set loses its highest rows first, so that every range still
    // names the rows it was given. Taking them back runs the other way, as the data set requires.
    RowEditBlock block;
    ZSelectionManager& manager = ZSelectionManager::Instance();
    // The selections of every input that shows the data set lose the rows, highest first.
    const auto adjustSelections = [&](RowEditEntry& entry, uint32_t first, uint32_t last) {
        for (ZDataInput* shown : qAsConst(mInputs)) {
            if (shown->GetSelectionSetID().isNull() || !matches(*shown, entry.mToken))
                continue;
            QUuid record;
            manager.AdjustForDeletedRange(record, mSelectionScopeId, first, last, shown->GetSelectionSetID());
            if (!record.isNull())
                entry.mSelectionRecordIds.append(record);
        }
    };
    for (auto range = work.rbegin(); range != work.rend();) {
        // The ranges of one data set lie together, ordered by rows.
        auto groupEnd = range;
        const ZDataToken& token = tokenOf(*range->mInput);
        while (groupEnd != work.rend() && matches(*groupEnd->mInput, token))
            ++groupEnd;
        // Ranges of one input go to its data set together; ranges that reach it through several inputs
        // go one by one, each through its own input, as they always have.
        const bool oneInput = std::all_of(
            range, groupEnd, [&](const DeletionWork& held) { return held.mInput == range->mInput; });
        if (oneInput && std::distance(range, groupEnd) > 1) {
            ZIndexRanges ranges;
            for (auto held = groupEnd; held != range;) {
                --held;
                // Touching ranges are one block to the data set.
                if (!ranges.isEmpty() && uint64_t(ranges.last().mLast) + 1 == held->mFirst)
                    ranges.last().mLast = held->mLast;
                else
                    ranges.append({ held->mFirst, held->mLast });
            }
            ZDataInput& input = *range->mInput;
            QUuid transaction;
            const int result = int(input.DeleteRanges(transaction, ranges, true));
            // Deleted as one step: one record brings them all back.
            if (result != ZData::InvalidOperation) {
                for (auto held = range; held != groupEnd; ++held)
                    held->mResult = result;
                if (result == ZData::NoError) {
                    RowEditEntry entry;
                    entry.mToken = tokenOf(input);
                    entry.mTransactionId = transaction;
                    if (transaction.isNull())
                        entry.mResult = ZData::TransactionIDNotFound;
                    for (auto held = range; held != groupEnd; ++held)
                        adjustSelections(entry, held->mFirst, held->mLast);
                    block.mEntries.push_back(entry);
                }
                range = groupEnd;
                continue;
            }
        }
        for (; range != groupEnd; ++range) {
            ZDataInput& input = *range->mInput;
            QUuid transaction;
            range->mResult = int(input.DeleteData(transaction, range->mFirst, range->mLast, true));
            if (range->mResult != ZData::NoError)
                continue;
            RowEditEntry entry;
            entry.mToken = input.GetDataToken();
            entry.mTransactionId = transaction;
            // A deletion across segments of the data set is not recorded: it cannot be taken back.
            if (transaction.isNull())
                entry.mResult = ZData::TransactionIDNotFound;
            adjustSelections(entry, range->mFirst, range->mLast);
            block.mEntries.push_back(entry);
        }
    }
    block.mId = ZExperimentUIDManager::Instance().CreateUID();
    mDeletedRowBlocks.push_back(std::move(block));
    for (const DeletionWork& range : work)
        note(range.mResult);
    return answer;
}

int ZDataBundle::DeleteInputRows(int index, int first, int last)
{
    ZDataInput* input = GetInputAt(index);
    if (!input)
        return ZData::InputIndexInvalid;
    if (first < 0 || last < first)
        return ZData::InvalidIndex;
    QUuid unused;
    return int(input->DeleteData(unused, uint32_t(first), uint32_t(last), false));
}

int ZDataBundle::UndoDeleteRowRanges()
{
    return mDeletedRowBlocks.empty() ? int(ZData::NoError) : UndoNewestBlock(mDeletedRowBlocks, true);
}

// Exclusion and inclusion

int ZDataBundle::ExcludeInputRows(ZDataInput& input, int first, int last, std::vector<RowEditEntry>& entries)
{
    return ChangeInputRows(input, first, last, entries, true);
}

int ZDataBundle::ChangeInputRows(
    ZDataInput& input, int first, int last, std::vector<RowEditEntry>& entries, bool exclude)
{
    if (first < 0 || last < first)
        return ZData::InvalidIndex;
    const int32_t from = input.GetReferencedIndexNearRow(first, true);
    const int32_t to = input.GetReferencedIndexNearRow(last, false);
    if (from < 0 || to < from)
        return ZData::InvalidIndex;
    QUuid transaction;
    const uint32_t result = exclude ? input.ExludeData(transaction, uint32_t(from), uint32_t(to))
                                    : input.IncludeData(transaction, uint32_t(from), uint32_t(to));
    if (result == ZData::NoError)
        entries.push_back({ input.GetDataToken(), transaction, {}, 0 });
    return int(result);
}

int ZDataBundle::ExcludeSelectedRows(ZDataInput& input, std::vector<RowEditEntry>& entries)
{
    ZSelectionSet* set = IsTimeOrIndexInput(input) ? nullptr : GetInputSelectionSet(input);
    if (!set)
        return ZData::NoError;
    QList<ZSelection> selections;
    set->GetSelections(selections);
    for (ZSelection& selection : selections) {
        if (selection.mType != ZSelection::IndexRange || selection.IsEmpty())
            continue;
        QUuid transaction;
        const uint32_t result = input.ExludeData(transaction, selection.mLowerIndex, selection.mUpperIndex);
        if (result != ZData::NoError)
            return int(result);
        selection.mExcluded = true;
        set->UpdateSelection(selection, false, true, ZSelectionSummary());
        entries.push_back({ input.GetDataToken(), transaction, {}, 0 });
    }
    return ZData::NoError;
}

int ZDataBundle::IncludeAllRowsOfInput(ZDataInput& input, std::vector<RowEditEntry>& entries)
{
    if (!input.IsConnected())
        return ZData::NoDataConnection;
    const uint32_t count = ChainCount(input);
    if (count == 0)
        return ZData::InvalidIndex;
    QUuid transaction;
    const uint32_t result = input.IncludeData(transaction, 0, count - 1);
    if (result == ZData::NoError)
        entries.push_back({ input.GetDataToken(), transaction, {}, 0 });
    return int(result);
}

int ZDataBundle::IncludeInputRows(ZDataInput& input, int first, int last, std::vector<RowEditEntry>& entries)
{
    return ChangeInputRows(input, first, last, entries, false);
}

int ZDataBundle::IncludeAllInputRows()
{
    int result = ZData::NoError;
    std::vector<RowEditEntry> entries;
    for (ZDataInput* input : qAsConst(mInputs))
        result = IncludeAllRowsOfInput(*input, entries);
    RecordExclusionGroup(std::move(entries));
    return result;
}

void ZDataBundle::RecordExclusionGroup(std::vector<RowEditEntry> entries)
{
    if (entries.empty())
        return;
    mExcludedRowBlocks.push_back({ ZExperimentUIDManager::Instance().CreateUID(), std::move(entries) });
}

int ZDataBundle::UndoIncludeAllRows()
{
    return mExcludedRowBlocks.empty() ? int(ZData::TransactionIDNotFound)
                                      : UndoNewestBlock(mExcludedRowBlocks, false);
}

int ZDataBundle::UndoNewestBlock(std::vector<RowEditBlock>& blocks, bool deletion)
{
    RowEditBlock block = std::move(blocks.back());
    blocks.pop_back();
    ZSelectionManager& manager = ZSelectionManager::Instance();
    for (auto entry = block.mEntries.rbegin(); entry != block.mEntries.rend(); ++entry) {
        // An edit the data set did not record cannot be taken back; it keeps its mark.
        if (entry->mTransactionId.isNull())
            continue;
        const auto found = std::find_if(mInputs.cbegin(), mInputs.cend(),
            [&](ZDataInput* input) { return MatchesEditToken(*input, entry->mToken); });
        if (found == mInputs.cend())
            continue;
        ZDataInput& input = **found;
        entry->mResult = int(deletion ? input.RecoverDeletion(entry->mTransactionId)
                                      : input.RecoverExclusion(entry->mTransactionId));
        // The selections come back with the rows they were cut for, not without them.
        // Newest first: each record keeps the selections as they were before its own range went.
        if (deletion && entry->mResult == ZData::NoError) {
            for (auto record = entry->mSelectionRecordIds.crbegin();
                 record != entry->mSelectionRecordIds.crend(); ++record)
                manager.RestoreDeletedRange(*record);
        }
    }
    const auto realFailure = [](const RowEditEntry& entry) {
        return entry.mResult != ZData::NoError && entry.mResult != ZData::TransactionIDNotFound;
    };
    if (deletion) {
        const auto failed = std::find_if(block.mEntries.cbegin(), block.mEntries.cend(), realFailure);
        if (failed != block.mEntries.cend())
            return failed->mResult;
        // Rows that did not come back are no success.
        const bool lost = std::any_of(block.mEntries.cbegin(), block.mEntries.cend(),
            [](const RowEditEntry& entry) { return entry.mResult == ZData::TransactionIDNotFound; });
        return lost ? int(ZData::TransactionIDNotFound) : int(ZData::NoError);
    }
    const auto failed = std::find_if(block.mEntries.crbegin(), block.mEntries.crend(), realFailure);
    return failed != block.mEntries.crend() ? failed->mResult : int(ZData::NoError);
}

// Runs of rows

uint32_t ZDataBundle::ReadIndexedValues(
    ZDataInput& input, uint32_t first, uint32_t last, QVector<ZDataValue>& values)
{
    ZDataAdapter* chain = input.GetUpstream();
    if (!chain)
        return ZData::NoDataConnection;
    uint32_t count = last - first + 1;
    const uint32_t result = chain->GetValues(first, count, values);
    if (result != ZData::NoError)
        return result;
    return count == last - first + 1 ? uint32_t(ZData::NoError) : uint32_t(ZData::InvalidIndex);
}

void ZDataBundle::CollectExcludedRuns(ZDataInput& input, QVector<RowRun>& runs)
{
    if (IsTimeOrIndexInput(input))
        return;
    ZDataAdapter* chain = input.GetUpstream();
    const uint32_t count = ChainCount(input);
    if (!chain || count == 0)
        return;
    ZIndexRanges found;
    if (const uint32_t result = chain->GetExcludedRuns(0, count, found)) {
        qDebug() << "ZDataBundle::CollectExcludedRuns: input" << input.GetInputIndex()
                 << "could not be read, error" << result;
        return;
    }
    runs.reserve(runs.size() + found.size());
    for (const ZIndexRange& run : qAsConst(found))
        runs.append({ input.GetInputIndex(), int(run.mFirst), int(run.mLast), true });
}

void ZDataBundle::CollectExcludedSelectedRuns(ZDataInput& input, QVector<RowRun>& runs, bool internalOnly)
{
    CollectSelectedRuns(input, runs, internalOnly, true, true);
}

void ZDataBundle::CollectIncludedSelectedRuns(ZDataInput& input, QVector<RowRun>& runs, bool internalOnly)
{
    CollectSelectedRuns(input, runs, internalOnly, true, false);
}

void ZDataBundle::CollectSelectedRanges(ZDataInput& input, QVector<RowRun>& runs, bool internalOnly)
{
    CollectSelectedRuns(input, runs, internalOnly, false, false);
}

void ZDataBundle::CollectSelectedRuns(
    ZDataInput& input, QVector<RowRun>& runs, bool internalOnly, bool readValues, bool excluded)
{
    ZSelectionSet* set = IsTimeOrIndexInput(input) ? nullptr : GetInputSelectionSet(input);
    if (!set)
        return;
    QList<ZSelection> selections;
    set->GetSelections(selections);
    QVector<ZDataValue> values;
    for (const ZSelection& selection : qAsConst(selections)) {
        // A value range names no rows of its own: its rows are its sub-selections'.
        if ((internalOnly && !selection.mInternal) || selection.mType != ZSelection::IndexRange
            || selection.IsEmpty())
            continue;
        const uint32_t lower = selection.mLowerIndex;
        const uint32_t upper = selection.mUpperIndex;
        if (upper > uint32_t(std::numeric_limits<int32_t>::max()))
            continue;
        if (!readValues) {
            runs.append({ input.GetInputIndex(), int(lower), int(upper), false });
            continue;
        }
        int64_t open = -1;
        const auto report = [&](int64_t first, int64_t last) {
            runs.append({ input.GetInputIndex(), int(first), int(last), false });
        };
        for (uint64_t first = lower; first <= upper; first += RowScanBlock) {
            const uint32_t last = uint32_t(std::min<uint64_t>(upper, first + RowScanBlock - 1));
            const uint32_t result = ReadIndexedValues(input, uint32_t(first), last, values);
            if (result != ZData::NoError) {
                qDebug() << "ZDataBundle::CollectSelectedRuns: error" << result << "reading rows" << first
                         << "to" << last << "of input" << input.GetInputIndex();
                return;
            }
            FindMarkedRuns(values, uint32_t(first), excluded, open, report);
        }
        if (open >= 0)
            report(open, upper);
    }
}

// Value search

int ZDataBundle::FindAdjacentValue(
    int index, const ZDataValue& value, bool upward, ZDataValue& found, QString& text, int& row, bool& more)
{
    found = ZDataValue();
    text.clear();
    row = -1;
    more = false;
    if (value.GetState() == ZDataValue::StateUnset || std::isnan(value.GetValue())
        || value.GetAttribute() >= 0x10000000u)
        return ZData::NoError;
    ZDataInput* input = GetInputAt(index);
    if (!input)
        return ZData::InputIndexInvalid;
    if (!input->IsConnected())
        return ZData::NoDataConnection;
    const uint32_t count = input->GetCount();
    if (count == 0)
        return ZData::InvalidIndex;
    const double given = value.GetValue();
    constexpr double Tolerance = 1e-9;
    // Beyond the tolerance: -1 below the given value, 1 above, 0 alike.
    const auto side
        = [&](const ZDataValue& v) { return CompareWithTolerance(v.GetValue(), given, Tolerance); };
    const int wanted = upward ? 1 : -1;
    int64_t candidate = -1;
    ZDataValue kept;
    ZData::IDataInfo* dataSet = input->GetDataInfo();
    if (!input->HasAlignedCache() && dataSet && dataSet->IsDependentIncreasing()) {
        int64_t lo = 0;
        int64_t hi = int64_t(count) - 1;
        ZDataValue probe;
        while (lo < hi) {
            const int64_t middle = upward ? lo + (hi - lo) / 2 : hi - (hi - lo) / 2;
            if (const uint32_t result = input->GetValue(uint32_t(middle), probe))
                return int(result);
            if (side(probe) == wanted)
                (upward ? hi : lo) = middle;
            else
                (upward ? lo : hi) = upward ? middle + 1 : middle - 1;
        }
        // Rows of no usable value next to the one found are stepped over.
        for (int64_t at = lo; at >= 0 && at < int64_t(count); at += wanted) {
            if (const uint32_t result = input->GetValue(uint32_t(at), probe))
                return int(result);
            if (IsUsableUnexcluded(probe)) {
                if (side(probe) == wanted) {
                    candidate = at;
                    kept = probe;
                }
                break;
            }
        }
        more = candidate >= 0 && (upward ? candidate < int64_t(count) - 1 : candidate > 0);
    } else {
        bool beyond = false;
        QVector<ZDataValue> values;
        // Wide enough that the step past the last block cannot wrap round.
        for (uint64_t first = 0; first < count; first += RowScanBlock) {
            uint32_t read = uint32_t(std::min<uint64_t>(RowScanBlock, count - first));
            if (const uint32_t result = input->GetValues(uint32_t(first), read, values))
                return int(result);
            for (int i = 0; i < values.size(); ++i) {
                const ZDataValue& v = values.at(i);
                if (!IsUsableUnexcluded(v) || side(v) != wanted)
                    continue;
                if (candidate < 0) {
                    candidate = int64_t(first) + i;
                    kept = v;
                    continue;
                }
                // Nearer to the given value replaces the kept one, which then lies beyond it.
                const int order = CompareWithTolerance(v.GetValue(), kept.GetValue(), Tolerance);
                if (order == -wanted) {
                    candidate = int64_t(first) + i;
                    kept = v;
                    beyond = true;
                } else if (order == wanted) {
                    beyond = true;
                }
            }
        }
        more = beyond;
    }
    if (candidate < 0)
        return ZData::NoError;
    ZTextValue shown;
    if (const uint32_t result = input->GetDisplayValue(uint32_t(candidate), shown)) {
        more = false;
        return int(result);
    }
    found = kept;
    text = shown.GetText();
    row = int(candidate);
    return ZData::NoError;
}
