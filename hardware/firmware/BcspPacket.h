#pragma once
#include <QtGlobal>

#include <array>
#include <cstring>

// One packet of the serial link to an interface's classic Bluetooth module in its boot mode: a
// payload on a channel, with the sequence and acknowledgement numbers and the flags of its header.
struct BcspPacket
{
    static constexpr int MaxPayload = 2048;
    static constexpr int AckChannel = 0;
    static constexpr int DfuChannel = 12;

    std::array<quint8, MaxPayload> mPayload {};
    quint32 mLength = 0;
    int mChannel = 0;
    int mSequence = 0;
    int mAcknowledgement = 0;
    bool mReliable = false;
    bool mCrc = false;

    void SetHeader(bool reliable, bool crc, int sequence, int acknowledgement, int channel, quint32 length)
    {
        mReliable = reliable;
        mCrc = crc;
        mSequence = sequence & 7;
        mAcknowledgement = acknowledgement & 7;
        mChannel = channel & 0xF;
        mLength = length;
    }
    // The acknowledgement-only packet: not reliable, with a CRC, on channel 0, no payload.
    void MakeAcknowledgement(int acknowledgement)
    {
        SetHeader(false, true, 0, acknowledgement, AckChannel, 0);
    }
    // The first four payload bytes are those of the link message.
    bool Starts(const quint8 (&message)[4]) const
    {
        return mLength >= 4 && std::memcmp(mPayload.data(), message, 4) == 0;
    }
};
