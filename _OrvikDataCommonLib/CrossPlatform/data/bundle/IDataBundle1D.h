#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"

namespace ZData {
// The face of the bundle kind with exactly one input: one measurement in one run. Reads without a
// connected input answer NoDataConnection.
class IDataBundle1D : public IDataBundle
{
public:
    ~IDataBundle1D() override = default;

    // Value count of the single input; 0 without a connection.
    virtual int GetNumberOfValues() = 0;
    // Raw values from the row first; InvalidIndex, count untouched, when first is not below the
    // value count (a negative first included). Otherwise count is cut to the values present and
    // holds what the read left in it.
    virtual int GetRawValues(int first, int& count, QVector<ZDataValue>& values) = 0;
    // Display value, and raw value, of the last row.
    virtual int GetLastValue(QVariant& value) = 0;
    virtual int GetLastRawValue(ZDataValue& value) = 0;
    // The input's one offset adapter holds the offset; made when missing. No event, no realignment.
    virtual void SetInputOffset(int input, double offset) = 0;
    // Kept free; does nothing.
    virtual void ReservedOperation() = 0;
    // Stops a search running on the bundle's nearest-point finder.
    virtual int CancelFindNearestPoint() = 0;

    ZEvent<IDataBundle&, ZFindNearestPointEventArgs&> NearestPointResult;
};
} // namespace ZData
