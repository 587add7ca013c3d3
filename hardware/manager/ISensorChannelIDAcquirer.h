#pragma once

// Collects the sensor id a device reports per channel slot.
class ISensorChannelIDAcquirer
{
public:
    virtual ~ISensorChannelIDAcquirer() = default;
    virtual bool IsComplete() = 0;
    virtual int GetCount() = 0;
    // -1 outside 0 .. GetCount() - 1.
    virtual int GetSensorId(int channelIndex) = 0;
};
