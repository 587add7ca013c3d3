#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QUuid>
#include <QVector>

#include <shared_mutex>
#include <utility>

// Marks each value on its way through a bundle input's chain that a selection of the selection manager
// holds with the selected flag, and clears the flag of every other: from the input's own selection set,
// or, in scope mode, from every set of the scope that belongs to the input's token. The bundle places it
// in the chain while selections apply to the input. Values, rows and edits pass unchanged.
// Threading: reads from any thread under the chain's read lock, side by side: each holds mMutex's shared
// side, which the destructor takes whole to wait for reads still running; a read waits for it at most
// 1000 ms. A read never waits for another: a paint reads while a worker passes over the run. Settings
// change on the main thread.
class ZSelectionAdapter : public ZDataAdapter
{
public:
    static constexpr uint32_t AdapterRank = 10;
    static constexpr int BusyWaitMs = 1000;

    ZSelectionAdapter(const QUuid& selectionSetId, const ZDataToken& token, const QUuid& scopeId);
    // Waits for a read still running on another thread.
    ~ZSelectionAdapter() override;

    void SetUseScope(bool useScope);
    bool GetUseScope() const { return mUseScope; }
    const QUuid& GetSelectionSetID() const { return mSelectionSetID; }
    const QUuid& GetScopeID() const { return mScopeID; }
    const ZDataToken& GetDataToken() const { return mDataToken; }

    // Not copied: the bundle makes one for each input that needs it.
    ZDataAdapter* Clone() override { return nullptr; }
    int32_t GetAdapterType() override { return TypeSelection; }
    void GetAdapterToken(ZAdapterToken& token) override;
    bool IsOwnedByChain() override { return true; }
    int GetParameterCount() override { return 0; }
    bool PreservesUnits() override { return true; }

    // A read that cannot have the adapter within its wait answers UndefinedResult, values untouched.
    uint32_t GetValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t GetSteppedValues(
        uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& later) override;
    // Selection marks leave the exclusion marks as the upstream gives them.
    uint32_t GetExcludedRuns(uint32_t first, uint32_t count, ZIndexRanges& runs) override;
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override;
    uint32_t GetLastValue(ZDataValue& out) override;
    uint32_t MapValue(const ZDataValue& in, ZDataValue& out) override;

private:
    // The selected flag of one value at the row (-1 for a value of no row).
    void MarkValue(uint32_t row, ZDataValue& value);
    void MarkValues(uint32_t first, QVector<ZDataValue>& values);

    QUuid mSelectionSetID;
    QUuid mScopeID;
    ZDataToken mDataToken;
    bool mUseScope = false;
    std::shared_timed_mutex mMutex;
};
