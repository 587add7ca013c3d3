#pragma once
#include <QString>
#include <QtGlobal>

// How a serial line is set: speed and character frame. 19200 8N1 without flow control unless set.
struct SerialLineSettings
{
    enum class Parity { None, Odd, Even, Mark, Space };
    enum class StopBits { One, OneAndHalf, Two };
    enum class FlowControl { None, Hardware, Software };

    qint32 mBaudRate = 19200;
    int mDataBits = 8;
    Parity mParity = Parity::None;
    StopBits mStopBits = StopBits::One;
    FlowControl mFlowControl = FlowControl::None;

    // A positive speed up to 4,000,000 baud and 5 to 8 data bits.
    bool IsValid() const;
    // "19200 8N1", "125000 7E2", "9600 8O1.5 hardware flow".
    QString Text() const;
    // Bits a character takes on the wire, start bit included.
    int BitsPerCharacter() const;

    bool operator==(const SerialLineSettings& other) const;
    bool operator!=(const SerialLineSettings& other) const { return !(*this == other); }
};
