#include "hardware/transports/halvex/HL450Driver.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

QByteArray BigEndianBytes(qint64 value, int bytes)
{
    QByteArray data(bytes, '\0');
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        data[i] = char(value & 0xFF);
    return data;
}

qint64 ClampedCode(double value, qint64 low, qint64 high)
{
    if (!std::isfinite(value))
        return 0;
    return std::clamp<qint64>(qint64(std::clamp(value, double(low), double(high))), low, high);
}

} // namespace

HL450Driver::~HL450Driver() = default;

bool HL450Driver::IsAnswered(int command)
{
    return (command & 0xF000) == 0x2000 || command == ConfigureCommand;
}

QByteArray HL450Driver::Frame(int command, const QByteArray& data)
{
    QByteArray frame;
    frame.append(char(FrameSignature));
    frame.append(BigEndianBytes(command & 0xFFFF, 2));
    frame.append(char(std::min<int>(data.size(), MostDataBytes)));
    frame.append(data.left(MostDataBytes));
    return frame;
}

bool HL450Driver::SetAmplitude(double volts)
{
    return Transfer(AmplitudeCommand, BigEndianBytes(ClampedCode(volts / 5.0 * 4095.0, 0, 4095), 2), nullptr);
}

bool HL450Driver::SetDcLevel(double volts)
{
    return Transfer(
        DcLevelCommand, BigEndianBytes(ClampedCode(volts * -32767.0 / 5.0, -32767, 32767), 2), nullptr);
}

bool HL450Driver::SetFrequency(double hertz)
{
    return Transfer(
        FrequencyCommand, BigEndianBytes(ClampedCode(hertz * 1000.0, 0, 0xFFFFFFFFll), 4), nullptr);
}

bool HL450Driver::SetWaveform(int code)
{
    return Transfer(WaveformCommand, QByteArray(1, char(code)), nullptr);
}

bool HL450Driver::OutputOff()
{
    return Transfer(OutputOffCommand, QByteArray(), nullptr);
}
