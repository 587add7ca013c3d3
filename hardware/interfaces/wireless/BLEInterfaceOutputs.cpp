#include "hardware/interfaces/wireless/BLEInterface.h"

#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikOutput.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int CartDevice = 1029;
constexpr int LightSourceDevice = 1037;
constexpr int AcDcModuleDevice = 1051;
constexpr int OutputBoardDevice = 1054;
constexpr int CodingBoardDevice = 1056;
constexpr int ControlBoardDevice = 1057;
constexpr int GeigerCounterDevice = 1064;
constexpr int MeltTempDevice = 1065;
constexpr int PowerSupplyDevice = 1073;

constexpr quint8 FanSpeedCommand = 0xA6;
constexpr quint8 MotorSpeedCommand = 0xB1;
constexpr int LevelOutputType = 13;
constexpr int ToneOutputType = 14;
constexpr int HeaterOutputType = 16;
constexpr int StirrerOutputType = 17;
constexpr int CoolerOutputType = 18;
constexpr int SpeedSensorId = 2502;
constexpr int ForceAccessory = 3;

bool IsSignalSource(int type)
{
    return type == AcDcModuleDevice || type == PowerSupplyDevice;
}

// A device value out of a double: NaN is 0, the rest saturates at the 64-bit range; the command then
// takes the low bits it has room for.
qint64 WholeValue(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double limit = 9.2e18;
    return qint64(std::clamp(value, -limit, limit));
}

double ClampValue(double value, double low, double high)
{
    return std::isnan(value) ? 0.0 : std::clamp(value, low, high);
}

class OutputPayload
{
public:
    explicit OutputPayload(int first) { mBytes.append(char(first)); }
    OutputPayload& Byte(qint64 value)
    {
        mBytes.append(char(quint8(value)));
        return *this;
    }
    OutputPayload& Word(qint64 value)
    {
        Byte(value).Byte(value >> 8);
        return *this;
    }
    OutputPayload& Long(qint64 value)
    {
        Word(value).Word(value >> 16);
        return *this;
    }
    OutputPayload& Bytes(const QByteArray& bytes)
    {
        mBytes.append(bytes);
        return *this;
    }
    const QByteArray& Data() const { return mBytes; }

private:
    QByteArray mBytes;
};

int WaveformCode(int waveType)
{
    static const int codes[] = { 0, 2, 1, 3, 5, 6, 7, 10, 11, 4 };
    return waveType >= 1 && waveType <= 9 ? codes[waveType] : 0;
}

} // namespace

bool BLEInterface::SendCustom(const QByteArray& payload, QByteArray* answer)
{
    return mDriver
        && mDriver->SendCustomCommand(
            reinterpret_cast<const quint8*>(payload.constData()), payload.size(), answer);
}

bool BLEInterface::SendCartAccessory(const QByteArray& payload)
{
    if (!mDriver)
        return false;
    QByteArray exchange = payload;
    return mDriver->SendAccessoryCommand(reinterpret_cast<quint8*>(exchange.data()), exchange.size());
}

bool BLEInterface::SendLightSource(int subCode, const QByteArray& bytes)
{
    return mDriver
        && mDriver->SendLightSourceCommand(
            subCode, reinterpret_cast<const quint8*>(bytes.constData()), bytes.size());
}

int BLEInterface::OutputIndex(OrvikOutput* output) const
{
    int index = 0;
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        if (OrvikOutput* held = channel->GetOrvikOutput()) {
            ++index;
            if (held == output)
                return index;
        }
    }
    return 0;
}

bool BLEInterface::UpdateOutputDcVoltage(OrvikOutput* output)
{
    if (!output || !mDriver)
        return false;
    const double value = output->IsEnabled() ? output->GetDCVoltage() : 0.0;
    const int outputType = output->GetOutputID();
    switch (GetType()) {
    case CartDevice:
        if (mDetectedAccessory == 1 && outputType == OrvikOutput::FanAccessoryOutputId)
            return SendCartAccessory(
                OutputPayload(FanSpeedCommand).Byte(WholeValue(ClampValue(value, -100, 100))).Data());
        if (mDetectedAccessory == 4 && outputType == OrvikOutput::MotorAccessoryOutputId)
            return SendCartAccessory(OutputPayload(MotorSpeedCommand)
                                         .Word(std::clamp<qint64>(WholeValue(value * 10), -1000, 1000))
                                         .Data());
        return false;
    case LightSourceDevice: {
        if (GetOrvikChannels().size() < 3)
            return false;
        const int light = output == ChannelAt(1)->GetOrvikOutput() ? 1
            : output == ChannelAt(2)->GetOrvikOutput()             ? 2
                                                                   : 0;
        const bool armed = SendLightSource(light + 1, QByteArray(1, char(0xFF)));
        const quint8 level = quint8(WholeValue(ClampValue(value, 0, 255)));
        return SendLightSource(light + 4, QByteArray(1, char(level))) && armed;
    }
    case AcDcModuleDevice:
    case PowerSupplyDevice:
        return SendCustom(OutputPayload(3).Long(WholeValue(output->GetDCVoltage() * 1000)).Data());
    case OutputBoardDevice:
        return SendCustom(OutputPayload(2)
                              .Byte(OutputIndex(output) - 1)
                              .Word(0x00B2)
                              .Word(WholeValue(value))
                              .Word(0)
                              .Data());
    case CodingBoardDevice:
        if (outputType != LevelOutputType)
            return false;
        return SendCustom(OutputPayload(2).Byte(OutputIndex(output) + 24).Byte(WholeValue(value)).Data());
    case GeigerCounterDevice:
        return SendCustom(OutputPayload(1).Word(WholeValue(value)).Word(WholeValue(value)).Data());
    case MeltTempDevice:
        if (outputType == StirrerOutputType)
            return SendCustom(OutputPayload(3).Byte(WholeValue(value)).Data());
        if (outputType == CoolerOutputType)
            return SendCustom(OutputPayload(2).Word(WholeValue(value)).Data());
        if (outputType == HeaterOutputType)
            return SendCustom(OutputPayload(4).Word(WholeValue(value)).Data());
        return false;
    default:
        return false;
    }
}

bool BLEInterface::UpdateOutputFrequency(OrvikOutput* output)
{
    if (!output || !mDriver)
        return false;
    if (IsSignalSource(GetType()))
        return SendCustom(OutputPayload(2).Long(WholeValue(output->GetFrequency() * 1000)).Data());
    const bool board = GetType() == CodingBoardDevice || GetType() == ControlBoardDevice;
    if (!board || output->GetOutputID() != ToneOutputType)
        return false;
    // Below its lowest tone the device is silenced.
    const int lowest = GetType() == CodingBoardDevice ? 3 : 20;
    qint64 hertz = output->IsEnabled() ? WholeValue(output->GetFrequency()) : 0;
    if (hertz < lowest)
        hertz = 0;
    return SendCustom(OutputPayload(GetType() == CodingBoardDevice ? 4 : 10).Word(hertz).Data());
}

bool BLEInterface::UpdateOutputDutyCycle(OrvikOutput* output)
{
    if (!output || !mDriver || GetType() != PowerSupplyDevice)
        return false;
    // Full scale is 2^32 - 1 at 100 %; the value is computed in 64 bits and its low 32 bits sent.
    return SendCustom(OutputPayload(9).Long(WholeValue(output->GetDutyCycle() * 42949672.95)).Data());
}

bool BLEInterface::UpdateOutputWaveType(OrvikOutput* output)
{
    if (!output || !mDriver || !IsSignalSource(GetType()))
        return false;
    const int code = WaveformCode(output->GetWaveType());
    if (code == 0)
        return false;
    return SendCustom(OutputPayload(1).Byte(code).Data());
}

bool BLEInterface::ApplyOutputState(OrvikOutput* output)
{
    if (!output || !mDriver)
        return false;
    const int outputType = output->GetOutputID();
    switch (GetType()) {
    case CartDevice:
    case OutputBoardDevice:
    case GeigerCounterDevice:
        return UpdateOutputDcVoltage(output);
    case LightSourceDevice: {
        const quint8 on = 1;
        const bool started = SendLightSource(16, QByteArray(1, char(on)));
        return UpdateOutputDcVoltage(output) && started;
    }
    case AcDcModuleDevice:
    case PowerSupplyDevice: {
        // Every setting goes out even after a failure; the first failure is logged.
        const bool steps[]
            = { UpdateOutputWaveType(output), UpdateOutputDcVoltage(output), UpdateOutputFrequency(output),
                  SendCustom(OutputPayload(4).Byte(output->IsEnabled() ? 1 : 0).Data()) };
        static const char* const names[] = { "waveform", "value", "frequency", "enable" };
        for (int i = 0; i < 4; ++i) {
            if (!steps[i]) {
                qDebug("BLEInterface: starting the output failed at its %s", names[i]);
                return false;
            }
        }
        return true;
    }
    case CodingBoardDevice:
        if (outputType == LevelOutputType)
            return UpdateOutputDcVoltage(output);
        return outputType == ToneOutputType && UpdateOutputFrequency(output);
    case ControlBoardDevice:
        return outputType == ToneOutputType && UpdateOutputFrequency(output);
    case MeltTempDevice:
        return (outputType == HeaterOutputType || outputType == StirrerOutputType
                   || outputType == CoolerOutputType)
            && UpdateOutputDcVoltage(output);
    default:
        return false;
    }
}

bool BLEInterface::SetKiwetLed(int x, int y, int level)
{
    if (x < 0 || x > 4 || y < 0 || y > 4)
        return false;
    return SendCustom(OutputPayload(2).Byte(x + 5 * y).Byte(level).Data());
}

bool BLEInterface::SetRgbLeds(int colour, int extra)
{
    if (GetType() == CodingBoardDevice)
        return SendCustom(OutputPayload(3).Long(colour).Byte(extra).Data());
    if (GetType() == LightSourceDevice) {
        const quint32 bits = quint32(colour);
        const char bytes[] = { char(0xFF), char(0xFF), char(0xFF), char(bits & 0xFF),
            char((bits >> 8) & 0xFF), char((bits >> 16) & 0xFF) };
        return SendLightSource(13, QByteArray(bytes, int(sizeof bytes)));
    }
    return false;
}

bool BLEInterface::SendDeviceCommand(int first, int second)
{
    return SendCustom(OutputPayload(1).Byte(first).Byte(second).Data());
}

bool BLEInterface::ClearKiwetLeds()
{
    return SendCustom(OutputPayload(9).Data());
}

int BLEInterface::GetDeviceStatus()
{
    QByteArray answer;
    if (!SendCustom(OutputPayload(9).Data(), &answer) || answer.isEmpty())
        return -1;
    return quint8(answer[0]);
}

bool BLEInterface::SendAccessoryCommand(int mask, int states)
{
    return mDriver && mDriver->SendAccessoryPortCommand(mask, states);
}

bool BLEInterface::SetActuvoServo(int mode, double value, double seconds)
{
    qint64 time = 0;
    if (seconds > 60)
        time = 60000;
    else if (seconds >= 0)
        time = WholeValue(seconds * 1000);
    qint64 setting = 0;
    qint64 span = 2000;
    switch (mode & 6) {
    case 0:
        setting = WholeValue(150 - ClampValue(value, -90, 90));
        break;
    case 2:
        setting = WholeValue(150 - 0.2 * ClampValue(value, -100, 100));
        break;
    case 4:
        span = 0;
        break;
    default:
        return false;
    }
    const int flags = (mode & 1) ? 2 : 1;
    return SendCustom(OutputPayload(3)
                          .Byte(flags)
                          .Word(setting)
                          .Word(span)
                          .Word(setting)
                          .Word(span)
                          .Word(time)
                          .Word(time)
                          .Data());
}

bool BLEInterface::SetActuvoDualStepper(const std::array<double, 8>& values, int unit)
{
    static const double unitFactors[] = { 1.0, 57.2958, 6.0, 360.0 };
    if (unit < 0 || unit > 3)
        return false;
    qint64 speeds[2] = {};
    qint64 accelerations[2] = {};
    qint64 steps[2] = {};
    int flags = 0;
    for (int motor = 0; motor < 2; ++motor) {
        const double* setting = values.data() + 4 * motor;
        if (setting[0] != 0.0)
            flags |= 1 << motor;
        OrvikSensor* sensor = SensorOnChannel(motor);
        const double factor
            = unitFactors[unit] * (sensor && sensor->GetSensorID() == SpeedSensorId ? 6.0 : 1.0);
        double speed = ClampValue(factor * setting[1] * 10 * 960 / 360, -19200, 19200);
        // The motor does not turn slower than this.
        if (speed != 0.0 && std::abs(speed) < 960)
            speed = speed < 0 ? -960 : 960;
        speeds[motor] = WholeValue(speed);
        accelerations[motor] = WholeValue(ClampValue(factor * setting[2] * 960 / 360, 0, 65535));
        if (accelerations[motor] > 48000)
            accelerations[motor] = 0;
        const double distance
            = ClampValue(factor * setting[3] * 960 / 360 * (unit == 2 ? 60 : 1), 0, 16000000);
        steps[motor] = WholeValue(distance);
        if (steps[motor] == 0 && distance != 0.0)
            steps[motor] = 2;
    }
    return SendCustom(OutputPayload(4)
                          .Byte(flags)
                          .Word(speeds[0])
                          .Word(accelerations[0])
                          .Word(steps[0])
                          .Word(speeds[1])
                          .Word(accelerations[1])
                          .Word(steps[1])
                          .Byte(steps[0] >> 16)
                          .Byte(steps[1] >> 16)
                          .Data());
}

bool BLEInterface::SetActuvoSignals(int mask, int value, const QByteArray& bytes)
{
    QByteArray eight = bytes.left(8);
    eight.append(QByteArray(8 - eight.size(), '\0'));
    return SendCustom(OutputPayload(5).Byte(mask).Word(value).Bytes(eight).Data());
}

bool BLEInterface::GetActuvoStepperInfo(int* first, int* second, int* third, int* fourth)
{
    int fields[4] = {};
    if (!mDriver || !mDriver->GetStepperInfo(fields[0], fields[1], fields[2], fields[3]))
        return false;
    int* outs[] = { first, second, third, fourth };
    for (int i = 0; i < 4; ++i) {
        if (outs[i])
            *outs[i] = fields[i];
    }
    return true;
}

bool BLEInterface::GetActuvoServoInfo(bool* first, bool* second)
{
    bool busy[2] = {};
    if (!mDriver || !mDriver->GetServoInfo(busy[0], busy[1]))
        return false;
    if (first)
        *first = busy[0];
    if (second)
        *second = busy[1];
    return true;
}

bool BLEInterface::ResetAccessory()
{
    if (mDetectedAccessory != 2 && mDetectedAccessory != 5)
        return false;
    return SendCartAccessory(OutputPayload(MotorSpeedCommand).Byte(0).Data());
}

bool BLEInterface::ResetActuvo()
{
    return SendCustom(OutputPayload(9).Data());
}

bool BLEInterface::FireCartAccessory()
{
    if (mDetectedAccessory != 2 && mDetectedAccessory != 5)
        return false;
    return SendCartAccessory(OutputPayload(177).Byte(0).Data());
}

bool BLEInterface::SetAccessorySpeed(int mode, double divisor)
{
    if (GetType() != CartDevice || mDetectedAccessory != ForceAccessory || GetOrvikChannels().size() < 4)
        return false;
    if (mode < 0 || mode > 4 || (mode != 0 && (divisor == 0.0 || !std::isfinite(divisor)))) {
        qWarning("BLEInterface::SetAccessorySpeed : mode %d with value %g refused", mode, divisor);
        return false;
    }
    OrvikSensor* first = SensorOnChannel(0);
    OrvikSensor* second = SensorOnChannel(1);
    if (!first || !second)
        return false;
    if (mode == 0) {
        mode = mForceMode;
        divisor = mForceDivisor;
    }
    if (mode == 0)
        return false;
    mForceMode = mode;
    mForceDivisor = divisor;
    double gain = 1.0;
    double offset = 0.0;
    if (mode == 1 || mode == 2) {
        OrvikMeasurement* points = mode == 1 ? first->FindMeasurementById(1) : second->FindMeasurementById(3);
        OrvikMeasurement* zero = mode == 1 ? first->FindMeasurementById(4) : points;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!points || !zero || !points->GetCalibrationPoint1(x1, y1) || !points->GetCalibrationPoint2(x2, y2)
            || x2 == x1)
            return false;
        gain = (y2 - y1) / (x2 - x1);
        offset = ((y2 + y1) - (x2 + x1) * gain) * 0.5 - zero->GetZeroOffset();
    } else if (mode == 3 || mode == 4) {
        gain = 0.000001;
    }
    if (divisor == 0.0 || std::isnan(divisor))
        return false;
    const float scaledGain = float(gain * 5.5 / divisor);
    const float scaledOffset = float(offset * 5.5 / divisor);
    quint32 gainBits = 0;
    quint32 offsetBits = 0;
    std::memcpy(&gainBits, &scaledGain, sizeof gainBits);
    std::memcpy(&offsetBits, &scaledOffset, sizeof offsetBits);
    return SendCustom(OutputPayload(4).Byte(mode - 1).Long(gainBits).Long(offsetBits).Data());
}
