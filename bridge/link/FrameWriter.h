#pragma once
#include "bridge/link/LinkConstants.h"

#include <QByteArray>
#include <QDataStream>

namespace BleLink {

// Builds one frame: the length, the code and the fields, in the data stream format both programs
// share. Used on one thread for one frame.
class FrameWriter
{
public:
    explicit FrameWriter(LinkCode code);

    FrameWriter& operator<<(qint32 value);
    // A characteristic identifier travels as a signed int.
    FrameWriter& operator<<(quint32 value);
    FrameWriter& operator<<(bool value);
    FrameWriter& operator<<(double value);
    FrameWriter& operator<<(const QString& text); // a null text has the count 0xFFFFFFFF
    FrameWriter& operator<<(const QByteArray& bytes); // so has a null array

    // The finished frame; empty, with a log line, when its payload exceeds MaxFramePayload, which no
    // receiver would take.
    QByteArray Frame();

private:
    QByteArray mFrame;
    QDataStream mStream;
};

} // namespace BleLink
