/*
 * Carries out the numbered built-ins of a device program that touch the clock, the sensors and the
 * board's outputs or test a number. Call takes a function's arguments from the machine's frame
 * into locals, then hands hardware work to the owner's thread as lambdas that hold copies. There
 * the hub and the board are looked up afresh, so no hardware pointer outlives a lambda. Answers
 * come back through shared cells, whose start value stands if the lambda wrote nothing. The two
 * motion commands can then hold the program by polling the board until it is still.
 */
#include "hardware/measurements/OrvcodeHardwareFunctions.h"

#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvcodeMachine.h"
#include "hardware/measurements/OrvcodeThread.h"

#include <QByteArray>
#include <QVector>

#include <array>
#include <cmath>
#include <memory>

namespace {

enum class OrvcodeConversion { None, ByUnitKind, Length, Acceleration, Temperature, Milli };

struct OrvcodeChannelCode
{
    int mCode;
    QVector<int> mSensorIds;
    int mMeasurementId;
    // -1 no condition; 0 the only channel is numbered 0 or there is not exactly one; 1 the only channel
    // is numbered 1.
    int mChannelCondition;
    OrvcodeConversion mConversion;
};

// Must stay above the table: objects in one source file are initialised in order of definition,
// and the first four rows copy this vector.
const QVector<int> OrvcodeRotarySensors { 2501, 2502, 2503 };

// Rows are found by mCode, so their order is free. Codes 1 and 2 read the same measurement and
// differ in the channel condition.
const OrvcodeChannelCode OrvcodeChannelCodes[] = {
    { 1, OrvcodeRotarySensors, 1, 0, OrvcodeConversion::ByUnitKind },
    { 2, OrvcodeRotarySensors, 1, 1, OrvcodeConversion::ByUnitKind },
    { 3, OrvcodeRotarySensors, 2, 0, OrvcodeConversion::ByUnitKind },
    { 4, OrvcodeRotarySensors, 2, 1, OrvcodeConversion::ByUnitKind },
    { 5, { 2504 }, 0, -1, OrvcodeConversion::None },
    { 6, { 2504 }, 1, -1, OrvcodeConversion::None },
    { 7, { 2504 }, 2, -1, OrvcodeConversion::None },
    { 8, { 2504 }, 3, -1, OrvcodeConversion::None },
    { 9, { 2505 }, 0, -1, OrvcodeConversion::Length },
    { 10, { 2082 }, 3, -1, OrvcodeConversion::Acceleration },
    { 11, { 2082 }, 4, -1, OrvcodeConversion::Acceleration },
    { 12, { 2082 }, 5, -1, OrvcodeConversion::Acceleration },
    { 17, { 2082 }, 14, -1, OrvcodeConversion::None },
    { 18, { 2082 }, 15, -1, OrvcodeConversion::None },
    { 13, { 2507 }, 7, -1, OrvcodeConversion::None },
    { 14, { 2507 }, 4, -1, OrvcodeConversion::Temperature },
    { 15, { 2507 }, 5, -1, OrvcodeConversion::None },
    { 16, { 2507 }, 6, -1, OrvcodeConversion::None },
    { 19, { 2507 }, 8, -1, OrvcodeConversion::None },
    { 20, { 2507 }, 9, -1, OrvcodeConversion::None },
    { 21, { 2509 }, 2, -1, OrvcodeConversion::None },
    { 22, { 2509 }, 3, -1, OrvcodeConversion::None },
    { 23, { 2509 }, 4, -1, OrvcodeConversion::None },
    { 24, { 2509 }, 5, -1, OrvcodeConversion::None },
    { 25, { 2509 }, 6, -1, OrvcodeConversion::Milli },
    { 26, { 2509 }, 3, -1, OrvcodeConversion::Milli },
};

// An entry in these tables is the amount of its unit that equals one of the unit at index 0. The
// index comes from a unit code's low four bits, so entries must keep their places.
const QVector<double> OrvcodeAngleFactors { 1, 57.29578, 0.159155 };
const QVector<double> OrvcodeAngularSpeedFactors { 1, 57.29578, 9.549297, 0.159155 };
const QVector<double> OrvcodeLengthFactors { 1, 100, 1000, 39.37008, 3.28084, 39370.08, 0.001, 1000000,
    1000000000 };
const QVector<double> OrvcodeAccelerationFactors { 1, 0.101972, 3.28084, 100 };
const QVector<double> OrvcodeMilliFactors { 1, 1000 };

constexpr int OrvcodeAngleKind = 0x0A;
constexpr int OrvcodeAngularSpeedKind = 0x0B;

// An index outside the table leaves the value as it is.
double ConvertByFactors(double value, const QVector<double>& factors, int from, int to)
{
    if (from < 0 || from >= factors.size() || to < 0 || to >= factors.size())
        return value;
    // Goes through the unit at index 0: with the length table, 25 from index 1 to index 2 is 25 /
    // 100 * 1000 = 250.
    return value / factors.at(from) * factors.at(to);
}

// In a unit type the low four bits index a table and bits 8 to 15 hold the kind, so 0x0A01 gives
// kind 0x0A and index 1. The kind is taken from the measured unit, not from the requested one.
double ConvertReading(double value, OrvcodeConversion conversion, int unitType, int requested)
{
    const int from = unitType & 0xF;
    const int to = requested & 0xF;
    switch (conversion) {
    case OrvcodeConversion::None:
        return value;
    case OrvcodeConversion::ByUnitKind: {
        const int kind = (unitType >> 8) & 0xFF;
        if (kind == OrvcodeAngleKind)
            return ConvertByFactors(value, OrvcodeAngleFactors, from, to);
        if (kind == OrvcodeAngularSpeedKind)
            return ConvertByFactors(value, OrvcodeAngularSpeedFactors, from, to);
        return value;
    }
    case OrvcodeConversion::Length:
        return ConvertByFactors(value, OrvcodeLengthFactors, from, to);
    case OrvcodeConversion::Acceleration:
        return ConvertByFactors(value, OrvcodeAccelerationFactors, from, to);
    case OrvcodeConversion::Milli:
        return ConvertByFactors(value, OrvcodeMilliFactors, from, to);
    // Here the whole requested code counts, not its low bits: a reading of 25 gives 25 for 512, 77
    // for 513 and 298.15 for 514. Another code gives 0, not the raw reading.
    case OrvcodeConversion::Temperature:
        if (requested == 512)
            return value;
        if (requested == 513)
            return value * 1.8 + 32;
        if (requested == 514)
            return value + 273.15;
        return 0;
    }
    return value;
}

bool ChannelConditionHolds(Korvel::ISensor* sensor, int condition)
{
    if (condition < 0)
        return true;
    const QVector<Korvel::IInterfaceChannel*> channels = sensor->GetChannels();
    if (channels.size() != 1)
        return condition == 0;
    return channels.first() && channels.first()->GetChannelNumber() == condition;
}

// Main thread.
float ReadMeasurementValue(int code, int requested)
{
    const OrvcodeChannelCode* row = nullptr;
    for (const OrvcodeChannelCode& candidate : OrvcodeChannelCodes) {
        if (candidate.mCode == code)
            row = &candidate;
    }
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!row || !hub)
        return 0.0f;
    // The first match in the hub's order supplies the value. A sensor whose channel condition
    // fails is passed over, so two sensors with the same ID on channels 0 and 1 can serve codes 1
    // and 2.
    for (Korvel::ISensor* sensor : hub->GetSensors()) {
        if (!sensor || !row->mSensorIds.contains(sensor->GetSensorID()))
            continue;
        for (Korvel::IMeasurement* measurement : sensor->GetMeasurementList(false)) {
            if (measurement->GetID() != row->mMeasurementId
                || !ChannelConditionHolds(sensor, row->mChannelCondition))
                continue;
            const float value = float(measurement->GetCurrentValue());
            return float(ConvertReading(value, row->mConversion, measurement->GetUnitType(), requested));
        }
    }
    return 0.0f;
}

// Main thread: the first interface of the control board's type, or null.
Korvel::IInterface* ControlBoard()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return nullptr;
    for (Korvel::IInterface* iface : hub->GetInterfaces()) {
        if (iface && iface->GetType() == OrvcodeHardwareFunctions::ControlBoardType)
            return iface;
    }
    return nullptr;
}

Korvel::IOutput* Beeper(Korvel::IInterface* board)
{
    const QVector<Korvel::IOutput*> outputs = board->GetOutputs();
    return outputs.isEmpty() ? nullptr : outputs.first();
}

int ClampedByte(double value)
{
    return qBound(0, OrvcodeMachine::TruncateToInt(value), 255);
}

} // namespace

OrvcodeHardwareFunctions::OrvcodeHardwareFunctions(OrvcodeMachine& machine, OrvcodeThread& thread)
    : mMachine(machine)
    , mThread(thread)
{
}

int OrvcodeHardwareFunctions::IntArg(int k)
{
    return OrvcodeMachine::TruncateToInt(NumberArg(k));
}

bool OrvcodeHardwareFunctions::TruthArg(int k)
{
    return OrvcodeMachine::IsTrue(mMachine.FrameRead(k));
}

double OrvcodeHardwareFunctions::NumberArg(int k)
{
    return double(OrvcodeMachine::ToFloat(mMachine.FrameRead(k)));
}

bool OrvcodeHardwareFunctions::MathTest(double x, int test, double divisor)
{
    const int n = OrvcodeMachine::TruncateToInt(x);
    switch (test) {
    case 0:
        return n % 2 == 0;
    case 1:
        // The remainder of a negative odd number is -1, so a comparison with 1 would miss it.
        return n % 2 != 0;
    case 2: {
        if (n == 2 || n == 3)
            return true;
        if (n <= 1 || n % 2 == 0 || n % 3 == 0)
            return false;
        // Beyond 3 a prime lies next to a multiple of 6, so testing i and i + 2 in steps of 6 is
        // enough: 49 fails at i = 5 because 49 % 7 is 0. The 64-bit counter keeps i * i from
        // overflowing near the top of the int range.
        for (qint64 i = 5; i * i <= n; i += 6) {
            if (n % i == 0 || n % (i + 2) == 0)
                return false;
        }
        return true;
    }
    case 3:
        return x == double(n);
    case 4:
        return n >= 0;
    case 5:
        return n < 0;
    case 6: {
        const int d = OrvcodeMachine::TruncateToInt(divisor);
        // -1 would overflow the remainder of the smallest int; it divides everything.
        return d != 0 && (d == -1 || n % d == 0);
    }
    default:
        return false;
    }
}

// The sign is dropped here; case 8 of Call turns it into a direction. Other speeds than 0 land on
// the upper 80 percent of the range: 1 gives 0.208 * 255 = 53, 50 gives 153, and 200 is capped at
// 255.
int OrvcodeHardwareFunctions::MotorLevel(double percent)
{
    const double p = percent / 100.0;
    // Zero needs its own exit, since the formula would turn it into 51.
    if (p == 0.0 || std::isnan(p))
        return 0;
    return qMin(255, OrvcodeMachine::TruncateToInt((std::fabs(p) * 0.8 + 0.2) * 255));
}

// The poll returns 0 while something moves, 1 when it is still and -1 when the board could not be
// asked.
template <typename Poll> void OrvcodeHardwareFunctions::WaitForBoard(Poll poll)
{
    int failed = 0;
    while (mThread.WaitMs(PollIntervalMs)) {
        // Starting at -1 makes a poll that did not run count as failed. The wait stands before the
        // first poll, so a new command has 50 ms to show in the board's state.
        auto still = std::make_shared<int>(-1);
        mThread.RunOnOwnerThread([poll, still] { *still = poll(); });
        if (*still < 0) {
            if (++failed >= FailedPollLimit)
                return;
            continue;
        }
        // A good answer clears the count, so failures spread over a long move do not end the wait.
        failed = 0;
        if (*still == 1)
            return;
    }
}

// Arguments 0 to 3 belong to the first motor and 4 to 7 to the second. In the flags, bit 0 asks to
// wait, bits 1 and 2 select distance mode per motor, and bits 3 and 4 stop a motor. Flags of 3
// thus wait for a first motor in distance mode.
void OrvcodeHardwareFunctions::SetDualStepper()
{
    std::array<double, 8> values {};
    for (int i = 0; i < 8; ++i)
        values[std::size_t(i)] = NumberArg(i);
    const int flags = IntArg(8);
    const int unit = IntArg(9);
    bool waitFor[2] = { false, false };
    for (int motor = 0; motor < 2; ++motor) {
        const std::size_t base = std::size_t(4 * motor);
        const bool distanceMode = flags & (2 << motor);
        const bool stop = flags & (8 << motor);
        const bool on = values[base] != 0.0;
        const double acceleration = values[base + 2];
        const double distance = values[base + 3];
        if (acceleration <= 0 || (distanceMode && distance <= 0) || stop)
            values[base + 1] = 0;
        if (!distanceMode)
            values[base + 3] = 0;
        // A motor counts for the wait when its motion has an end: a distance to cover or a stop.
        // One that runs on freely would keep the wait from finishing.
        waitFor[motor] = on && acceleration > 0 && ((distanceMode && distance > 0) || stop);
    }
    mThread.RunOnOwnerThread([values, unit] {
        if (Korvel::IInterface* board = ControlBoard())
            board->SetActuvoDualStepper(values, unit);
    });
    if (!(flags & 1) || !(waitFor[0] || waitFor[1]))
        return;
    const bool first = waitFor[0];
    const bool second = waitFor[1];
    // Each motor reports its position and speed; a motor with a speed still moves.
    WaitForBoard([first, second] {
        Korvel::IInterface* board = ControlBoard();
        int fields[4] = {};
        if (!board || !board->GetActuvoStepperInfo(&fields[0], &fields[1], &fields[2], &fields[3]))
            return -1;
        return (first && fields[1] != 0) || (second && fields[3] != 0) ? 0 : 1;
    });
}

// The flags go to the board whole. Here bit 3 asks to wait and bit 0 picks the servo to watch, so
// flags of 9 wait for the second one.
void OrvcodeHardwareFunctions::SetServo()
{
    const int flags = IntArg(0);
    const double value = NumberArg(1);
    const double seconds = NumberArg(2);
    mThread.RunOnOwnerThread([flags, value, seconds] {
        if (Korvel::IInterface* board = ControlBoard())
            board->SetActuvoServo(flags, value, seconds);
    });
    if (!(flags & 8))
        return;
    const bool second = flags & 1;
    WaitForBoard([second] {
        Korvel::IInterface* board = ControlBoard();
        bool busy[2] = {};
        if (!board || !board->GetActuvoServoInfo(&busy[0], &busy[1]))
            return -1;
        return busy[second ? 1 : 0] ? 0 : 1;
    });
}

// Cases 3, 10 and 11 write the result cell; the others leave it as it was, and so does a number
// without a case.
void OrvcodeHardwareFunctions::Call(int number, quint32* t)
{
    auto sendLevels = [this](int mask, int parameter, const QByteArray& levels) {
        mThread.RunOnOwnerThread([mask, parameter, levels] {
            if (Korvel::IInterface* board = ControlBoard())
                board->SetActuvoSignals(mask, parameter, levels);
        });
    };
    switch (number) {
    case 1: {
        const int milliseconds = IntArg(0);
        if (milliseconds > 0)
            mThread.WaitMs(milliseconds);
        return;
    }
    case 2:
        return SetDualStepper();
    case 3: {
        const int code = IntArg(0);
        const int unit = IntArg(1);
        auto value = std::make_shared<float>(0.0f);
        mThread.RunOnOwnerThread([code, unit, value] { *value = ReadMeasurementValue(code, unit); });
        *t = OrvcodeMachine::FromFloat(*value);
        return;
    }
    case 4: {
        // Arguments 0 and 5 select the two groups of four, and the four after each are that
        // group's states. With argument 0 true and 5 false the mask is 0x0F.
        QByteArray levels(8, '\0');
        const bool a = TruthArg(0);
        const bool b = TruthArg(5);
        for (int i = 0; i < 4; ++i) {
            levels[i] = char(TruthArg(1 + i) ? 255 : 0);
            levels[4 + i] = char(TruthArg(6 + i) ? 255 : 0);
        }
        return sendLevels((a ? 0x0F : 0) | (b ? 0xF0 : 0), 0, levels);
    }
    case 5: {
        const int sensorId = IntArg(0);
        mThread.RunOnOwnerThread([sensorId] {
            OrvikHardware* hub = OrvikHardware::AvailableInstance();
            if (!hub)
                return;
            // The loop goes on after a match, so all sensors sharing the ID are zeroed.
            for (Korvel::ISensor* sensor : hub->GetSensors()) {
                if (sensor && sensor->GetSensorID() == sensorId)
                    sensor->Zero();
            }
        });
        return;
    }
    case 6:
        return SetServo();
    case 7: {
        // Unlike IntArg, this accepts a text that spells a number, so "440" works like 440.
        const int frequency
            = OrvcodeMachine::TruncateToInt(mMachine.Heap().NumericValue(mMachine.FrameRead(0)));
        mThread.RunOnOwnerThread([frequency] {
            Korvel::IInterface* board = ControlBoard();
            Korvel::IOutput* beeper = board ? Beeper(board) : nullptr;
            if (!beeper)
                return;
            // The frequency is set before the beeper is switched on, so it does not start with the
            // old one. A frequency of 0 does not switch it on.
            beeper->SetFrequency(frequency);
            if (!beeper->IsEnabled() && beeper->GetFrequency() != 0)
                beeper->SetEnabled(true);
        });
        return;
    }
    case 8: {
        int k = IntArg(0);
        const double percent = NumberArg(1);
        if (k < 0 || k > 3)
            k = 3;
        const int level = MotorLevel(percent);
        QByteArray levels(8, '\0');
        // A motor owns two bytes, one per direction, and both are in the mask, so the opposite one
        // is sent as 0. Motor 1 at -50 gives mask 0x0C, byte 2 as 0 and byte 3 as 153.
        levels[percent / 100.0 >= 0 ? 2 * k : 2 * k + 1] = char(level);
        return sendLevels(3 << (2 * k), 2000, levels);
    }
    case 9: {
        const int k = qBound(0, IntArg(0), 7);
        QByteArray levels(8, '\0');
        // Channels 4 to 7 lie beyond the command's mask byte and level bytes.
        if (2 * k < levels.size())
            levels[2 * k] = char(TruthArg(1) ? 255 : 0);
        return sendLevels((1 << (2 * k)) & 0xFF, 0, levels);
    }
    case 10: {
        const int test = IntArg(1);
        const double divisor = test == 6 ? NumberArg(2) : 0.0;
        *t = OrvcodeMachine::FromFloat(MathTest(NumberArg(0), test, divisor) ? 1.0f : 0.0f);
        return;
    }
    case 11:
        *t = OrvcodeMachine::FromFloat(float(mThread.ElapsedMs()));
        return;
    case 12: {
        const bool on = TruthArg(0);
        mThread.RunOnOwnerThread([on] {
            Korvel::IInterface* board = ControlBoard();
            if (Korvel::IOutput* beeper = board ? Beeper(board) : nullptr)
                beeper->SetEnabled(on);
        });
        return;
    }
    case 13: {
        const int group = IntArg(0);
        // The scale of 0 to 10 is inverted: 0 gives 255, 5 gives 127 and 10 gives 0.
        const int a = ClampedByte(255 - NumberArg(1) * 255 / 10);
        const int b = ClampedByte(255 - NumberArg(2) * 255 / 10);
        QByteArray levels(8, '\0');
        // Both halves get the same levels, and the mask then selects one of them.
        levels[0] = levels[4] = char(a);
        levels[2] = levels[6] = char(b);
        return sendLevels((group & 0xFF) == 0 ? 0x0F : 0xF0, 2000, levels);
    }
    case 14: {
        // The second remainder brings negative numbers into range: -1 becomes 31, and 33 becomes
        // 1.
        const int bit = ((IntArg(0) % 32) + 32) % 32;
        const bool on = TruthArg(1);
        // The shift is unsigned because bit 31 lies outside a signed int's positive range.
        const int mask = int(1u << bit);
        const int states = on ? mask : 0;
        mThread.RunOnOwnerThread([mask, states] {
            if (Korvel::IInterface* board = ControlBoard())
                board->SendAccessoryCommand(mask, states);
        });
        return;
    }
    }
}
