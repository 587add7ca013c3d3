#pragma once

#include <cstdint>

namespace ZData {
class IDataSource;

// One block of rows of one data set as text: made from a data set to be passed on, or received to be
// written into the data set it names. Owned by its multi-transport, never deleted through this face.
class IMeasurementDataTransport
{
public:
    // 1 only the dependent values travel (the independent ones are regularly spaced); 2 both.
    virtual int32_t GetKind() const = 0;
    // Null when the repository has no measurement of the block's EUID.
    virtual IDataSource* GetMeasurement() const = 0;
    virtual int32_t GetStartIndex() const = 0;
    virtual int32_t GetCount() const = 0;
    virtual double GetFirstIndependentValue() const = 0;
    // The Base64 text made from the data set; empty, never null.
    virtual const char* GetExportedText() const = 0;
    // Writes a received block into its data set: 0, or the code of the refusal.
    virtual uint32_t WriteToDataSet() = 0;

protected:
    ~IMeasurementDataTransport() = default;
};
} // namespace ZData
