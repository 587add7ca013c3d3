#pragma once
#include <QtGlobal>

// Cuts a sensor-bus interface's stream into its records (docs/usb-transport.md): a 4-byte header
// of signature, channel with the overflow mark, and payload length, then the payload. Records may
// be split anywhere across reads; payloads reach the sink as they arrive, without copying or
// allocation. A bad header or a record the sink refuses ends the stream: the reader then answers
// the same status until it is reset. Threading: none of its own; used by one stream thread.
class SensorBusRecordReader
{
public:
    class Sink
    {
    public:
        virtual ~Sink() = default;
        // A record of length payload bytes starts for the channel; false refuses it whole (its
        // queue has no room), which ends the stream. overflowMark: the device's queue overflowed
        // before this record.
        virtual bool OnRecord(int channel, int length, bool overflowMark) = 0;
        // The next piece of the accepted record's payload.
        virtual void OnPayload(int channel, const quint8* data, int length) = 0;
    };

    enum class Status { Ok, BadRecord, Refused };

    explicit SensorBusRecordReader(int channelCount = 0);

    // Forgets any partial record and any failure; records name channels below channelCount.
    void Reset(int channelCount);
    Status Read(const quint8* data, int length, Sink& sink);

    Status GetStatus() const { return mStatus; }
    // The header that failed or was refused (valid once the status is not Ok).
    quint32 FailedHeader() const { return mFailedHeader; }

private:
    Status Fail(Status status);

    int mChannelCount = 0;
    quint8 mHeader[4] = {};
    int mHeaderFill = 0;
    int mChannel = -1;
    int mPayloadLeft = 0;
    Status mStatus = Status::Ok;
    quint32 mFailedHeader = 0;
};
