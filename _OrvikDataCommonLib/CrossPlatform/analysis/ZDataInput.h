#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QUuid>

#include <cstdint>

namespace ZData {
class IDataMeasurement;
class IDataSource;
class ZDataSetAddedEventArgs;
class ZDataSetDeletedEventArgs;
class ZDataSourceDeletedEventArgs;
} // namespace ZData

// One column of a data bundle: the downstream end of an adapter chain whose source end reads one data
// set of one measurement. The input owns the adapters upstream of it that the chain owns, and passes
// every change of its chain on through its own DataChanged. In tracking mode 3 it moves to each data
// set added to its measurement in data group 1 (runs); a source deleted for good is let go before it
// is destroyed. Main thread only.
class ZDataInput : public ZDataAdapter
{
public:
    static constexpr uint32_t InputRank = 2147483647u;
    static constexpr int32_t TrackLatest = 3;
    static constexpr int32_t TrackNone = 0;

    ZDataInput();
    ~ZDataInput() override;

    ZDataAdapter* Clone() override { return nullptr; }
    int32_t GetAdapterType() override { return TypeDataInput; }
    void GetAdapterToken(ZAdapterToken& token) override;
    bool IsOwnedByChain() override { return false; }
    int GetParameterCount() override { return 0; }
    bool PreservesUnits() override { return true; }
    // Nothing lies downstream of an input, and it never leaves its bundle.
    void AddDownstreamAdapter(ZDataAdapter*) override { }
    void RemoveFromChain() override { }

    // Connects to the source and one of its data sets; a null data-set id takes the latest data set of
    // the runs (none yet is fine: tracking brings it). A null source disconnects. Adapters upstream
    // other than the data-set adapter stay in the chain.
    void SetDataConnection(ZData::IDataSource* source, const QUuid& dataSetId);
    void ReleaseDataSet();
    void ReleaseDataSource();
    bool IsConnected() const { return mDataSetAdapter != nullptr; }
    ZData::IDataSource* GetMeasurementSource() const { return mSource; }
    // The source, its data set and type; the null token without a source.
    ZDataToken GetDataToken() const;
    int32_t GetTrackingMode() const { return mTrackingMode; }
    void SetTrackingMode(int32_t mode) { mTrackingMode = mode; }

private:
    void ConnectDataSet(const QUuid& dataSetId);
    void OnDataSetAdded(ZData::IDataMeasurement& sender, ZData::ZDataSetAddedEventArgs& args);
    void OnDataSetDeleted(ZData::IDataMeasurement& sender, ZData::ZDataSetDeletedEventArgs& args);
    void OnSourceDeleted(ZData::IDataSource& sender, ZData::ZDataSourceDeletedEventArgs& args);

    ZData::IDataSource* mSource = nullptr;
    ZData::IDataMeasurement* mMeasurement = nullptr;
    QUuid mDataSetId;
    ZDataAdapter* mDataSetAdapter = nullptr;
    int32_t mTrackingMode = TrackLatest;
};
