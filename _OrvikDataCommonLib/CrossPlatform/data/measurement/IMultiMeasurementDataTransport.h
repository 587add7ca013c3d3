#pragma once

#include <QUuid>

#include <cstdint>

namespace ZData {
class IMeasurementDataTransport;

// A list of row blocks of several measurements, owned by whoever asked the repository for it; it owns
// its blocks.
class IMultiMeasurementDataTransport
{
public:
    virtual ~IMultiMeasurementDataTransport() = default;
    // A block made from a data set holds at least one row.
    virtual bool HasRows() const = 0;
    virtual int32_t GetTransportCount() const = 0;
    // Null for an index outside the list.
    virtual IMeasurementDataTransport* GetTransport(int32_t index) = 0;
    // A received block for a measurement of the repository (others are dropped); the text stays the
    // caller's and must outlive the block.
    virtual void AddTransport(const QUuid& measurementId, const QUuid& dataSetId, int32_t startIndex,
        int32_t count, int32_t kind, const char* text, double firstIndependentValue)
        = 0;
};
} // namespace ZData
