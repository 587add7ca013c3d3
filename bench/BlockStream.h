#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/IDataStreamProvider.h"

#include <cstdint>

// Stands for a hardware measurement's stream: each flush raises the new-data event with a block of
// (time, value) pairs, as the hardware poll does.
class BlockStream : public Korvel::IDataStreamProvider
{
public:
    void Flush(const double* pairs, int32_t count)
    {
        Korvel::ZNewDataEventArgs args(pairs, count);
        NewDataEvent.Raise(*this, args);
    }
};
