#pragma once
#include <QVector>

#include <cstdint>

class OrvikSensor;

// One digital adapter's place on the digital adapter interface: its sensor (none for a free record that
// keeps its ports), where its ports start in the interface's channel list, and the state of decoding
// its stream. A value type; the interface keeps them in a list.
struct AdapterRecord
{
    // One input of the adapter.
    struct PortState
    {
        uint8_t mSpare = 0;
        // The port's channel holds a counting sensor, which takes counts instead of edges.
        bool mCounting = false;
        int32_t mCount = 0;
        int32_t mPacketsPerSample = 1;
        int32_t mPacketsSoFar = 0;
        // Adapter time of the port's last count delivery (state records); each port keeps its own, so
        // that a second counting port delivers as often as the first.
        double mLastCountReport = 0.0;
    };

    OrvikSensor* mAdapter = nullptr;
    // Seconds added to the times of the stream.
    double mTimeBase = 0.0;
    // The input bits last seen; -1 until the first data of a run.
    int32_t mPreviousState = -1;
    // The channel of the host interface the adapter sits on.
    int32_t mHostChannel = 0;
    int32_t mFirst = 0;
    int32_t mEventsPerPacket = 0;
    int32_t mPacketSize = 0;
    // Two-port records: the last signed time stamp and how often the stamps wrapped since the start.
    bool mHasStamp = false;
    int64_t mLastStamp = 0;
    int64_t mStampWraps = 0;
    // The stream reported an overflow in this run.
    bool mOverflowReported = false;
    QVector<PortState> mPorts;
};
