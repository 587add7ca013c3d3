#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSmoothingFilter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZValueWindowCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"

#include <QMutex>

// Shows its upstream's values smoothed over a window of neighbouring rows (Savitzky-Golay, quartic);
// the rows, their count and their independent values stay the upstream's, and so do the texts, the
// latest value and every edit. A change upstream reaches as far as the window does.
// Threading: bundle workers read through it beside the input; one mutex serialises the smoothing reads
// and the window changes, which share the filter and the cache.
class ZSmoothAdapter : public ZDataAdapter
{
public:
    static const QString CountAttribute;
    static constexpr uint32_t DefaultCount = 5;
    // The widest window a display offers; larger counts from files or callers are held to it.
    static constexpr uint32_t MaximumCount = 51;

    explicit ZSmoothAdapter(uint32_t rank = TypeSmooth);
    ZSmoothAdapter(uint32_t rank, uint32_t count);
    ~ZSmoothAdapter() override;

    // Counts 0 and 1 are ignored; an even count takes the next odd one; above MaximumCount, that.
    void SetSmoothingCount(uint32_t count);
    uint32_t GetSmoothingCount() const { return mCount; }

    ZDataAdapter* Clone() override { return nullptr; }
    int32_t GetAdapterType() override { return TypeSmooth; }
    void GetAdapterToken(ZAdapterToken& token) override;
    bool IsOwnedByChain() override { return true; }
    int GetParameterCount() override { return 1; }
    bool PreservesUnits() override { return true; }
    void SetParameter1(const QVariant& value) override;
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    void OnDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args) override;

    uint32_t GetValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override;
    uint32_t GetLastValue(ZDataValue& out) override;

private:
    // Under mMutex: makes the cache hold rows first..last.
    uint32_t FillCache(int first, int last);
    // Under mMutex: the smoothed value of row among n rows into out (which holds the row's own value).
    uint32_t SmoothRow(uint32_t row, uint32_t n, ZDataValue& out);

    uint32_t mCount = DefaultCount;
    uint32_t mHalfCount = DefaultCount >> 1;
    ZSmoothingFilter mFilter;
    ZValueWindowCache mCache;
    QMutex mMutex;
};
