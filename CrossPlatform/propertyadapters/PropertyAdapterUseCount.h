#pragma once

namespace ZData {
class IDataSource;
}

// The use count an adapter of a data source holds on it: raised once, at the adapter's first write,
// when the creator asked for it, and given back once when the adapter goes. The source is not owned.
// Main thread.
class PropertyAdapterUseCount
{
public:
    PropertyAdapterUseCount(ZData::IDataSource* source, bool counted);
    ~PropertyAdapterUseCount();
    PropertyAdapterUseCount(const PropertyAdapterUseCount&) = delete;
    PropertyAdapterUseCount& operator=(const PropertyAdapterUseCount&) = delete;

    // Raises the count unless it was raised already or counting is off.
    void Take();
    bool IsTaken() const { return mTaken; }

private:
    ZData::IDataSource* mSource;
    bool mCounted;
    bool mTaken = false;
};
