#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IMultiMeasurementDataTransport.h"

#include <memory>
#include <vector>

class ZDataSet;
class ZMeasurementDataTransport;

// Blocks of several measurements' data sets: filled from the data sets of a run, or with received
// blocks to write back. Made by the repository, owned by its caller. Main thread only.
class ZMultiMeasurementDataTransport : public ZData::IMultiMeasurementDataTransport
{
public:
    static constexpr int32_t DefaultBlockRows = 512;

    // Without a limit a block takes every row from its start.
    explicit ZMultiMeasurementDataTransport(bool noLimit);
    ~ZMultiMeasurementDataTransport() override;

    bool HasRows() const override { return mHasRows; }
    int32_t GetTransportCount() const override { return int32_t(mTransports.size()); }
    ZData::IMeasurementDataTransport* GetTransport(int32_t index) override;
    void AddTransport(const QUuid& measurementId, const QUuid& dataSetId, int32_t startIndex, int32_t count,
        int32_t kind, const char* text, double firstIndependentValue) override;
    // A block of the data set of that measurement from the start row.
    void AddFromDataSet(const QUuid& measurementId, ZDataSet& dataSet, int32_t startIndex, int32_t limit);

private:
    bool mHasRows = false;
    int32_t mDefaultCount = DefaultBlockRows;
    std::vector<std::unique_ptr<ZMeasurementDataTransport>> mTransports;
};
