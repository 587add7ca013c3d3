/*
 * Works as a two-state machine: while mPayloadLeft is above zero the bytes go to the sink,
 * otherwise they collect in mHeader. Both fill counts live in members, so Read resumes where the
 * last call ran out of data. A complete header is checked, offered to the sink and only then opens
 * its payload; Fail makes the status stick, which ends the loop.
 */
#include "hardware/transports/usb/SensorBusRecordReader.h"

#include "hardware/transports/usb/UsbFraming.h"

#include <algorithm>
#include <cstring>

SensorBusRecordReader::SensorBusRecordReader(int channelCount)
{
    Reset(channelCount);
}

void SensorBusRecordReader::Reset(int channelCount)
{
    mChannelCount = std::clamp(channelCount, 0, UsbFraming::MaxSensorBusChannels);
    mHeaderFill = 0;
    mChannel = -1;
    mPayloadLeft = 0;
    mStatus = Status::Ok;
    mFailedHeader = 0;
}

SensorBusRecordReader::Status SensorBusRecordReader::Read(const quint8* data, int length, Sink& sink)
{
    int position = 0;
    while (mStatus == Status::Ok && position < length) {
        if (mPayloadLeft > 0) {
            const int piece = std::min(mPayloadLeft, length - position);
            sink.OnPayload(mChannel, data + position, piece);
            position += piece;
            mPayloadLeft -= piece;
            continue;
        }
        const int piece = std::min(UsbFraming::RecordHeaderBytes - mHeaderFill, length - position);
        std::memcpy(mHeader + mHeaderFill, data + position, size_t(piece));
        mHeaderFill += piece;
        position += piece;
        // The input is used up; mHeaderFill keeps the partial header for the next call.
        if (mHeaderFill < UsbFraming::RecordHeaderBytes)
            break;
        mHeaderFill = 0;
        const int channel = mHeader[1] & UsbFraming::RecordChannelMask;
        const bool overflowMark = (mHeader[1] & UsbFraming::RecordOverflowMark) != 0;
        // Low byte first: 0x10 then 0x02 gives 16 + 512 = 528 bytes.
        const int payload = mHeader[2] | (mHeader[3] << 8);
        if (mHeader[0] != UsbFraming::RecordSignature || channel >= mChannelCount
            || payload > UsbFraming::MaxRecordPayload)
            return Fail(Status::BadRecord);
        if (!sink.OnRecord(channel, payload, overflowMark))
            return Fail(Status::Refused);
        mChannel = channel;
        // A zero length leaves the reader in the header state, so such a record gets no OnPayload
        // call.
        mPayloadLeft = payload;
    }
    return mStatus;
}

SensorBusRecordReader::Status SensorBusRecordReader::Fail(Status status)
{
    mStatus = status;
    // Packed with the first header byte highest, so the number reads in stream order.
    mFailedHeader
        = quint32(mHeader[0]) << 24 | quint32(mHeader[1]) << 16 | quint32(mHeader[2]) << 8 | mHeader[3];
    mPayloadLeft = 0;
    return mStatus;
}
