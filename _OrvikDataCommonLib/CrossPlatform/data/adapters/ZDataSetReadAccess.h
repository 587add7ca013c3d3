#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"

#include <QVector>
#include <cstdint>

class ZDataSet;
class ZValueSteps;

namespace ZData {
class IDataInfo;
}

// The view of a data set that a data-set adapter reads: this one is the data set's reading face as it
// stands, including a running replay's limit. Without a data set every read gives the no-data results.
// Threading: switched on the main thread; reads may come from any thread (the data set locks).
class ZDataSetReadAccess
{
public:
    enum AccessMode : int32_t { Normal = 0, CompletedBuffer = 1, FullReplay = 2 };

    explicit ZDataSetReadAccess(ZDataSet* dataSet)
        : mDataSet(dataSet)
    {
    }
    virtual ~ZDataSetReadAccess() = default;
    ZDataSetReadAccess(const ZDataSetReadAccess&) = delete;
    ZDataSetReadAccess& operator=(const ZDataSetReadAccess&) = delete;

    virtual ZData::IDataInfo* GetDataInfo();
    virtual uint32_t GetCount();
    virtual uint32_t GetUsableCount();
    virtual void GetCounts(uint32_t& count, uint32_t& usable);
    virtual uint32_t GetDisplayValue(uint32_t index, ZTextValue& out);
    virtual uint32_t GetValue(uint32_t index, ZDataValue& out);
    virtual uint32_t GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out);
    virtual uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out);
    // GetValues with the steps made on the block; a read access that reads otherwise overrides this too.
    virtual uint32_t GetSteppedValues(
        uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& steps);
    virtual uint32_t GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out);
    virtual uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out);
    virtual uint32_t GetLastDisplayValue(ZTextValue& out);
    virtual uint32_t GetLastValue(ZDataValue& out);
    virtual uint32_t GetLastValidDisplayValue(ZTextValue& out);
    virtual uint32_t GetLastValidValue(ZDataValue& out);
    virtual uint32_t MapValue(const ZDataValue& in, ZDataValue& out);
    virtual uint32_t GetIndependentValue(uint32_t index, ZDataValue& out);
    virtual uint32_t GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out);
    virtual uint32_t FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange);
    virtual uint32_t GetIndexOf(const ZDataValue& x);
    virtual uint32_t GetRawIndependentValue(uint32_t index, ZDataValue& out);
    virtual int32_t GetAccessMode() { return Normal; }

    ZDataSet* GetDataSet() const { return mDataSet; }
    // Null once the data set announced its deletion.
    void SetDataSet(ZDataSet* dataSet) { mDataSet = dataSet; }

protected:
    ZDataSet* mDataSet;
};
