/*
 * Checks, prints, measures and compares the settings of a serial line, without touching a device.
 */
#include "hardware/transports/serial/SerialLineSettings.h"

namespace {
constexpr qint32 HighestSerialBaudRate = 4000000;
} // namespace

bool SerialLineSettings::IsValid() const
{
    return mBaudRate > 0 && mBaudRate <= HighestSerialBaudRate && mDataBits >= 5 && mDataBits <= 8;
}

QString SerialLineSettings::Text() const
{
    // Indexed by the Parity enum, so a new parity needs its letter at the same position.
    static const char parityLetters[] = { 'N', 'O', 'E', 'M', 'S' };
    const char* stopText = mStopBits == StopBits::One ? "1" : mStopBits == StopBits::Two ? "2" : "1.5";
    QString text = QStringLiteral("%1 %2%3%4")
                       .arg(mBaudRate)
                       .arg(mDataBits)
                       .arg(QLatin1Char(parityLetters[int(mParity)]))
                       .arg(QLatin1String(stopText));
    if (mFlowControl == FlowControl::Hardware)
        text += QStringLiteral(" hardware flow");
    else if (mFlowControl == FlowControl::Software)
        text += QStringLiteral(" software flow");
    return text;
}

// 8N1 gives 1 + 8 + 0 + 1 = 10 bits, so 9600 baud carries 960 characters a second; 7E2 gives 1 + 7
// + 1 + 2 = 11. One and a half stop bits count as 2, which rounds the length up.
int SerialLineSettings::BitsPerCharacter() const
{
    const int parityBits = mParity == Parity::None ? 0 : 1;
    const int stopBits = mStopBits == StopBits::One ? 1 : 2;
    return 1 + mDataBits + parityBits + stopBits;
}

// operator!= is built on this, so a new field must be added here for both to see it.
bool SerialLineSettings::operator==(const SerialLineSettings& other) const
{
    return mBaudRate == other.mBaudRate && mDataBits == other.mDataBits && mParity == other.mParity
        && mStopBits == other.mStopBits && mFlowControl == other.mFlowControl;
}
