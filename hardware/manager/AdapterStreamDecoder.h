#pragma once
#include "hardware/macros/OrvikTimerEvent.h"
#include "hardware/manager/AdapterRecord.h"

#include <cstdint>

// The three stream formats of the digital adapters, decoded from bytes into edges and counts of their
// ports: event packets (adapter 266), state records (2055) and two-port records (1128, 1129). A block
// is decoded in whole units; a shorter remainder is dropped. The decoding state lives in the adapter's
// record; what the ports receive goes to a sink. Main thread (the data poll).
class AdapterStreamDecoder
{
public:
    static constexpr int StateRecordBytes = 3;
    static constexpr int TwoPortRecordBytes = 7;

    class Sink
    {
    public:
        virtual ~Sink() = default;
        // An edge of a port that does not count: type 1 or 2, the detail byte the adapter reported.
        virtual void Edge(int port, double time, int32_t detail, uint8_t type) = 0;
        // Edges in stream order, as the decoder gathers them: timing events of mKind 1 or 2 with the
        // detail as mCount and the port in mPort, their channels still null, which the sink may set.
        // One Edge each unless the sink takes them at once. The decoder hands them over before
        // anything else it tells the sink.
        virtual void Edges(OrvikTimerEvent* edges, int count)
        {
            for (int at = 0; at < count; ++at)
                Edge(edges[at].mPort, edges[at].mTime, edges[at].mCount, edges[at].mKind);
        }
        // Whether the port's channel holds a sensor, which the counts are for.
        virtual bool PortHoldsSensor(int port) = 0;
        virtual void DeliverCount(int port, int32_t count) = 0;
        // The adapter's own queue overflowed.
        virtual void Overflow() = 0;
        // The sensor on the first port of a two-port adapter takes the records' time stamps itself.
        virtual bool TakesStamps() = 0;
        virtual void Stamp(const uint8_t* stamp) = 0;
    };

    // Decodes a block of the adapter's stream; an adapter id without a format decodes nothing.
    static void Decode(int adapterId, AdapterRecord& record, const uint8_t* data, int length, Sink& sink);

private:
    class EdgeRun;

    static void DecodeEventPackets(AdapterRecord& record, const uint8_t* data, int length, EdgeRun& sink);
    static void DecodeStateRecords(AdapterRecord& record, const uint8_t* data, int length, EdgeRun& sink);
    static void DecodeTwoPortRecords(AdapterRecord& record, const uint8_t* data, int length, EdgeRun& sink);
    // Adds a packet's count of a counting port, and delivers the sum every packets-per-sample packets.
    static void AddPacketCount(AdapterRecord::PortState& state, int port, int32_t count, EdgeRun& sink);
};
