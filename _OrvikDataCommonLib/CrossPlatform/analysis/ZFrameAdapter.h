#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"

// Limits a bundle input to the rows whose time lies within spans around the current frame time, and
// tells through DataReady when the upstream has filled the window of a new frame. For time and index
// columns it can show values relative to the frame time. The frame control moves it.
// Threading: reads from any thread under the chain's read lock; moved and reset on the main thread
// under its write lock.
class ZFrameAdapter : public ZDataAdapter
{
public:
    static constexpr uint32_t AdapterRank = 46;

    ZFrameAdapter(bool relativeToFrameTime, bool secondFlag);
    ~ZFrameAdapter() override;

    void SetFrameTime(double time);
    void SetSpans(double before, double after);
    // Upstream rows of the window's first and last row; -1 when there is none.
    void GetRowRange(int32_t& first, int32_t& last) const;
    void Reset();
    void CompletePending();
    bool IsPending() const { return mPending; }
    bool IsActive() const { return mActive; }
    bool GetSecondFlag() const { return mSecondFlag; }
    bool IsRelativeToFrameTime() const { return mRelativeToFrameTime; }
    double GetFrameTime() const { return mFrameTime; }

    ZDataAdapter* Clone() override { return nullptr; }
    int32_t GetAdapterType() override { return TypeFrame; }
    void GetAdapterToken(ZAdapterToken& token) override;
    bool IsOwnedByChain() override { return true; }
    int GetParameterCount() override { return 0; }
    bool PreservesUnits() override { return true; }
    void OnDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args) override;

    uint32_t GetCount() override;
    uint32_t GetDisplayValue(uint32_t index, ZTextValue& out) override;
    uint32_t GetValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out) override;
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override;
    uint32_t GetLastDisplayValue(ZTextValue& out) override;
    uint32_t GetLastValue(ZDataValue& out) override;
    uint32_t MapValue(const ZDataValue& in, ZDataValue& out) override;
    uint32_t GetIndependentValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;

    ZEvent<ZFrameAdapter&> FrameAdapterDestroyed;

private:
    void UpdateRows();
    // No row lies in the window: not active, no row found at either end, or the ends crossed.
    bool IsWindowEmpty() const;
    // The data up to the row cover the window's end time (or tell nothing of it).
    bool ReachesWindowEnd(int32_t row);
    void MakeRelative(ZDataValue& value) const;
    // The upstream row of window row index, or InvalidIndex.
    uint32_t UpstreamRow(uint32_t index, uint32_t& row) const;
    uint32_t ReadRange(uint32_t first, uint32_t& count, QVector<ZDataValue>& out, bool values);

    bool mPending = false;
    int32_t mFirstRow = -1;
    int32_t mLastRow = -1;
    double mFrameTime = 0.0;
    double mWindowStart = 0.0;
    double mWindowEnd = 0.0;
    double mSpanBefore = 0.0;
    double mSpanAfter = 0.0;
    bool mActive = false;
    bool mSecondFlag;
    bool mRelativeToFrameTime;
};
