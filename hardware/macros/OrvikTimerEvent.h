#pragma once
#include <cstdint>

namespace Korvel {
class IInterfaceChannel;
}

// One event of a timing input: an edge of a digital input or a count, with its time on the decoder's
// sampling clock and the channel it came from. The stream decoders build it on their stack and the
// digital interface hands it to the channel's sensor and to the custom timers, whose timer tests turn
// sequences of events into values. The same record travels as the digital interfaces' digital event.
struct OrvikTimerEvent
{
    // The input's state bit became set (a gate became blocked), became clear, or a count arrived.
    static constexpr uint8_t Blocked = 1;
    static constexpr uint8_t Unblocked = 2;
    static constexpr uint8_t Count = 3;

    double mTime = 0.0;
    // The count of a count event; the detail byte that some adapters report with an edge; else 0.
    int32_t mCount = 0;
    Korvel::IInterfaceChannel* mChannel = nullptr;
    uint8_t mKind = 0;
    // While an adapter's decoder holds an edge: the adapter's port it came from, before the channel.
    uint8_t mPort = 0;
};
