/*
 * Carries out the program functions that drive outputs, cart accessories and boards. Arguments are
 * read and brought into range on the calling thread, and one OnMain body then finds the device and
 * sends a single command or a few settings. Output functions go through WithOutput and
 * CheckOutput, most board functions through FindBoard, and the signal functions through
 * SendSignals, which takes a mask and eight bytes. Servo and stepper commands can also wait for
 * the movement: they send first and then poll with WaitWhileBusy. A missing board mostly means
 * that the command is skipped, while a board that is not connected ends the program unless
 * hardware errors are ignored.
 */
#include "CrossPlatform/codetool/runner/KiwetMatrix.h"
#include "CrossPlatform/codetool/runner/LuaBridge.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QByteArray>
#include <QDebug>

#include <lua.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

// The board operations of the programs and the interface operations that carry them out:
//   SetKiwetLED              -> SetKiwetLed (column, row, brightness)
//   SetKiwetLEDs             -> SetRgbLeds (LED word, brightness)
//   SetActuvoAccessoryOutputs -> SendAccessoryCommand (mask, values)
//   SetActuvoExecution       -> ExecuteOrvcode (run, second flag)
//   SetActuvoServo           -> SetActuvoServo
//   SetActuvoDualStepper     -> SetActuvoDualStepper (four values per motor, unit)
//   SetActuvoSignals         -> SetActuvoSignals (mask, parameter, eight bytes)
//   GetActuvoServoStatus     -> GetActuvoServoInfo
//   GetActuvoStepperStatus   -> GetActuvoStepperInfo (two remaining counts, two speeds)
//   ResetActuvo, GetCartAccessoryCode, IsCartAccessoryPresent, FireCartAccessory under their names.

namespace {

constexpr int CartType = 1029;
constexpr int LightSourceType = 1037;
constexpr int KiwetType = KiwetMatrix::BoardType;
constexpr int ActuvoType = 1057;
constexpr int FanCartAccessory = 1;
constexpr int MotorCartAccessory = 4;
constexpr int StatusPollMs = 50;
// Four failed reads in a row are tolerated; the fifth ends the wait.
constexpr int MostFailedReads = 4;
constexpr int SignalCount = 8;

// Whether the output may be driven; with no outcome and no output the caller does nothing.
LuaThread::Error CheckOutput(Korvel::IOutput* output)
{
    // This comes before the null test, so a missing output also passes while errors are ignored;
    // WithOutput then skips the body.
    if (LuaThread::sIgnoreHardwareErrors)
        return LuaThread::NoError;
    if (!output)
        return LuaThread::OutputError;
    auto* iface = dynamic_cast<OrvikInterface*>(output->GetInterface());
    if (!iface || !iface->IsConnected())
        return LuaThread::InterfaceError;
    // Only a cart has exchangeable accessories to check; outputs of other interfaces need no more
    // than the connection.
    if (iface->GetType() != CartType)
        return LuaThread::NoError;
    // The fan output needs accessory code 1 and every other cart output code 4, so an output whose
    // accessory is not the one attached reports OutputError.
    const int needed
        = output->GetOutputID() == OrvikOutput::FanAccessoryOutputId ? FanCartAccessory : MotorCartAccessory;
    return iface->GetCartAccessoryCode() == needed ? LuaThread::NoError : LuaThread::OutputError;
}

// The output function's common part: the id of argument 2 (nothing when its text is empty), the
// output check, then the body on the output.
void WithOutput(lua_State* state, const std::function<void(Korvel::IOutput*)>& body)
{
    const QString text = LuaBridge::Text(state, 2);
    // An empty id is left alone without an error. A text that is no valid id goes on as the null
    // id and gives OutputError, unless hardware errors are ignored.
    if (text.isEmpty())
        return;
    const QUuid id(text);
    LuaBridge::OnMain(state, [&] {
        OrvikHardware* hub = OrvikHardware::Instance();
        Korvel::IOutput* output = hub && !id.isNull() ? hub->FindOutputByEuid(id) : nullptr;
        const LuaThread::Error outcome = CheckOutput(output);
        if (outcome == LuaThread::NoError && output)
            body(output);
        return outcome;
    });
}

// A level as a byte: trunc(value * 255 / 10) limited to 0 to 255.
int LevelByte(double value)
{
    // std::clamp lets NaN through, and casting it to int is undefined. Level 5 gives trunc(127.5)
    // = 127, level 12 gives 255 and level -3 gives 0.
    if (std::isnan(value))
        return 0;
    return int(std::clamp(std::trunc(value * 255.0 / 10.0), 0.0, 255.0));
}

// Mask bit n stands for byte n, so callers set the bits of just those channels that their command
// is meant to change.
void SendSignals(lua_State* state, const QUuid& id, int mask, int parameter, const QByteArray& bytes)
{
    LuaBridge::OnMain(state, [&] {
        OrvikInterface* board = nullptr;
        const LuaThread::Error outcome = LuaBridge::FindBoard(id, { ActuvoType }, &board);
        if (board)
            board->SetActuvoSignals(mask, parameter, bytes);
        return outcome;
    });
}

// The board limits every value itself, but a NaN would pass its limits.
double NotNaN(double value)
{
    return std::isnan(value) ? 0.0 : value;
}

} // namespace

int LuaBridge::SetOutputVoltage(lua_State* state)
{
    const double volts = Number(state, 3);
    // Tested before the output is looked up, so such a value is dropped with a warning and does
    // not end the program, even if the output is missing.
    if (!std::isfinite(volts)) {
        qWarning() << "A block program set an output to a voltage that is not finite: ignored";
        return 0;
    }
    WithOutput(state, [volts](Korvel::IOutput* output) {
        // The output is switched on before the voltage is set. Each setting is sent only when it
        // differs, so a program that repeats the block in a loop does not repeat the commands.
        if (!output->IsEnabled())
            output->SetEnabled(true);
        if (Differs(output->GetDCVoltage(), volts))
            output->SetDCVoltage(volts);
    });
    return 0;
}

int LuaBridge::SetOutputFrequency(lua_State* state)
{
    const double hertz = Number(state, 3);
    if (!std::isfinite(hertz)) {
        qWarning() << "A block program set an output to a frequency that is not finite: ignored";
        return 0;
    }
    WithOutput(state, [hertz](Korvel::IOutput* output) {
        // The frequency is set before the output is switched on, the reverse of the voltage
        // function. The test below reads it back from the output, so a frequency of 0 does not
        // switch on an output that is off; one that is already on stays on.
        if (Differs(output->GetFrequency(), hertz))
            output->SetFrequency(hertz);
        if (!output->IsEnabled() && output->GetFrequency() != 0.0)
            output->SetEnabled(true);
    });
    return 0;
}

int LuaBridge::SetOutputWaveform(lua_State* state)
{
    const int wave = Truncated(state, 3);
    WithOutput(state, [wave](Korvel::IOutput* output) {
        double current = 0.0;
        // When the current waveform cannot be read it is set anyway, since it is not known to
        // match.
        if (!output->GetParameter(OrvikOutput::WaveformParameter, current) || Differs(current, wave))
            output->SetWaveType(wave);
    });
    return 0;
}

int LuaBridge::EnableOutput(lua_State* state)
{
    // Only a true boolean switches on: the number 1 counts as off.
    const bool on = lua_isboolean(state, 3) && lua_toboolean(state, 3);
    // A missing argument also counts as off, and then an enabled output is switched off.
    WithOutput(state, [on](Korvel::IOutput* output) {
        if (on != output->IsEnabled())
            output->SetEnabled(on);
    });
    return 0;
}

// Both fire functions share this path and differ in name only. An empty id, an unknown one or an
// interface that is no cart does nothing.
void LuaBridge::FireCartAccessory(lua_State* state)
{
    const QString text = Text(state, 1);
    if (text.isEmpty())
        return;
    const QUuid id(text);
    OnMain(state, [&] {
        OrvikHardware* hub = OrvikHardware::Instance();
        auto* cart
            = hub && !id.isNull() ? dynamic_cast<OrvikInterface*>(hub->GetInterfaceByEUID(id)) : nullptr;
        // While hardware errors are ignored the cart is not fired at all, even if it is connected.
        // The board functions, by contrast, still send their commands then.
        if (!cart || cart->GetType() != CartType || LuaThread::sIgnoreHardwareErrors)
            return LuaThread::NoError;
        if (!cart->IsConnected())
            return LuaThread::InterfaceError;
        // A cart that refuses to fire ends the program with AccessoryError.
        return cart->FireCartAccessory() ? LuaThread::NoError : LuaThread::AccessoryError;
    });
}

int LuaBridge::FireBallisticCart(lua_State* state)
{
    FireCartAccessory(state);
    return 0;
}

int LuaBridge::FireTriggerDropper(lua_State* state)
{
    FireCartAccessory(state);
    return 0;
}

void LuaBridge::SetKiwetMatrix(
    lua_State* state, const QUuid& id, const QString& text, double level, bool replace)
{
    OnMain(state, [&] {
        OrvikInterface* board = nullptr;
        const LuaThread::Error outcome = FindBoard(id, { KiwetType }, &board);
        // A null board is allowed here, as the callee tests for it. Its result is dropped, so a
        // board that does not take the command does not end the program.
        KiwetMatrix::SetKiwetMatrix(board, text, level, replace);
        return outcome;
    });
}

int LuaBridge::SetKiwetLED(lua_State* state)
{
    const QUuid id = Id(state, 1);
    // The arguments are read before OnMain so that its body works on plain values and leaves the
    // Lua state alone.
    const int column = Truncated(state, 2);
    const int row = Truncated(state, 3);
    const int brightness = KiwetMatrix::LevelToBrightness(Number(state, 4));
    OnMain(state, [&] {
        OrvikInterface* board = nullptr;
        const LuaThread::Error outcome = FindBoard(id, { KiwetType }, &board);
        // The board has columns and rows 0 to 4 only; the page counts rows from the bottom.
        if (board && column >= 0 && column <= 4 && row >= 0 && row <= 4)
            board->SetKiwetLed(column, 4 - row, brightness);
        return outcome;
    });
    return 0;
}

int LuaBridge::SetKiwetLEDs(lua_State* state)
{
    // A missing fourth argument reads as false, so the LEDs are added to those already lit.
    SetKiwetMatrix(state, Id(state, 1), Text(state, 2), Number(state, 3), Boolean(state, 4));
    return 0;
}

// Arguments 3 to 27 are the 25 LEDs, row by row. Column 1 of row 2 is argument 3 + 10 + 1 = 14 and
// becomes the pair "12".
int LuaBridge::SetKiwet5x5LEDs(lua_State* state)
{
    QStringList pairs;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            if (Boolean(state, 3 + 5 * row + column))
                pairs << QStringLiteral("%1%2").arg(column).arg(row);
        }
    }
    // The text describes the whole matrix, so it replaces what is lit. If no LED is set the text
    // is empty and the word is 0, which is still sent.
    SetKiwetMatrix(state, Id(state, 1), pairs.join(QLatin1Char(' ')), Number(state, 2), true);
    return 0;
}

int LuaBridge::SetKiwetRGBLEDs(lua_State* state)
{
    const QUuid id = Id(state, 1);
    // Argument 2 fills bits 0 to 7, argument 3 bits 8 to 15 and argument 4 bits 16 to 23.
    // LevelToBrightness stays within 255, so no colour spills into the next. Levels 10, 0, 0 give
    // 0x800000FF.
    const uint32_t word = KiwetMatrix::ColourLedBit
        | uint32_t(KiwetMatrix::LevelToBrightness(Number(state, 4))) << 16
        | uint32_t(KiwetMatrix::LevelToBrightness(Number(state, 3))) << 8
        | uint32_t(KiwetMatrix::LevelToBrightness(Number(state, 2)));
    OnMain(state, [&] {
        OrvikInterface* board = nullptr;
        const LuaThread::Error outcome = FindBoard(id, { KiwetType, LightSourceType }, &board);
        // The brightness is already in the word, so the separate argument is 0.
        if (board)
            board->SetRgbLeds(int(word), 0);
        return outcome;
    });
    return 0;
}

int LuaBridge::SetActuvoAccessoryLED(lua_State* state)
{
    // Wraps the number into 0 to 31, because a shift by a negative count or by 32 and more is
    // undefined. 33 becomes 1, and -1 becomes (-1 + 32) % 32 = 31.
    const int number = ((Truncated(state, 1) % 32) + 32) % 32;
    const bool on = Boolean(state, 2);
    const QUuid id = Id(state, 3);
    const uint32_t mask = 1u << number;
    OnMain(state, [&] {
        OrvikInterface* board = nullptr;
        const LuaThread::Error outcome = FindBoard(id, { ActuvoType }, &board);
        if (board)
            board->SendAccessoryCommand(int(mask), on ? int(mask) : 0);
        return outcome;
    });
    return 0;
}

int LuaBridge::SetActuvoExecution(lua_State* state)
{
    const QUuid id = Id(state, 1);
    const int run = Truncated(state, 2);
    // Records whether the command went out, since FindBoard can give NoError without a board.
    bool sent = false;
    OnMain(state, [&] {
        OrvikInterface* board = nullptr;
        const LuaThread::Error outcome = FindBoard(id, { ActuvoType }, &board);
        if (board) {
            board->ExecuteOrvcode(run > 0 ? 1 : 0, 1);
            sent = true;
        }
        return outcome;
    });
    if (!sent)
        return 0;
    // The list of running boards is shared between threads and guarded by this mutex. The lock is
    // taken after the visit to the main thread, so it is not held while this thread waits there.
    std::lock_guard<std::mutex> lock(LuaThread::sStopMutex);
    if (run == 0)
        LuaThread::sRunningActuvos.removeAll(id);
    else if (!LuaThread::sRunningActuvos.contains(id))
        LuaThread::sRunningActuvos.append(id);
    return 0;
}

// Ends quietly when the board is idle, on a stop, or when it no longer answers; it raises no Lua
// error itself. The program then goes on from the calling block, and a stop takes effect at its
// next check.
void LuaBridge::WaitWhileBusy(const std::function<bool(OrvikInterface*, bool* busy)>& read, const QUuid& id)
{
    int failed = 0;
    while (!LuaThread::IsStopRequested()) {
        bool answered = false;
        bool busy = false;
        const bool ran = LuaThread::RunOnMainThread([&] {
            OrvikInterface* board = nullptr;
            // The outcome is dropped on purpose of the count below: a board that is gone or not
            // connected is just a failed read.
            FindBoard(id, { ActuvoType }, &board);
            answered = board && read(board, &busy);
        });
        if (!ran)
            return;
        if (answered) {
            // An answer resets the count, so only failures in a row end the wait.
            failed = 0;
            if (!busy)
                return;
        } else if (++failed > MostFailedReads) {
            return;
        }
        // The result can be ignored because the loop condition tests for a stop again.
        SleepMs(StatusPollMs);
    }
}

int LuaBridge::SetActuvoServo(lua_State* state)
{
    const int flags = Truncated(state, 1);
    const double value = NotNaN(Number(state, 2));
    const double seconds = NotNaN(Number(state, 3));
    const QUuid id = Id(state, 4);
    bool sent = false;
    OnMain(state, [&] {
        OrvikInterface* board = nullptr;
        const LuaThread::Error outcome = FindBoard(id, { ActuvoType }, &board);
        if (board) {
            board->SetActuvoServo(flags, value, seconds);
            sent = true;
        }
        return outcome;
    });
    // Bit 3 of the flags asks to wait until the movement is over. Without it, or when no command
    // was sent, there is nothing to poll for.
    if (!sent || !(flags & 8))
        return 0;
    // Bit 0 selects the servo: flags 9 wait for the second one, flags 8 for the first.
    const bool second = flags & 1;
    WaitWhileBusy(
        [second](OrvikInterface* board, bool* busy) {
            bool first = false;
            bool other = false;
            // A failed query is reported as unanswered and not as idle, so it counts towards the
            // failed reads.
            if (!board->GetActuvoServoInfo(&first, &other))
                return false;
            *busy = second ? other : first;
            return true;
        },
        id);
    return 0;
}

int LuaBridge::SetActuvoDualStepper(lua_State* state)
{
    // Arguments 1 to 4 are on, speed, acceleration and distance of the first motor, and 5 to 8 the
    // same for the second.
    bool on[2] = { Boolean(state, 1), Boolean(state, 5) };
    double speed[2] = { NotNaN(Number(state, 2)), NotNaN(Number(state, 6)) };
    double acceleration[2] = { NotNaN(Number(state, 3)), NotNaN(Number(state, 7)) };
    double distance[2] = { NotNaN(Number(state, 4)), NotNaN(Number(state, 8)) };
    const int flags = Truncated(state, 9);
    const int unit = Truncated(state, 10);
    const QUuid id = Id(state, 11);
    bool wait = false;
    for (int motor = 0; motor < 2; ++motor) {
        // Bit 0 of the flags asks to wait, bits 1 and 2 make a motor use its distance, and bits 3
        // and 4 stop it. Flags 11 = 1 + 2 + 8 thus wait for the first motor, with its distance in
        // use and its stop set.
        const bool useDistance = flags & (2 << motor);
        const bool stop = flags & (8 << motor);
        // A motor without a positive acceleration, or without a positive distance when it should
        // use one, cannot make the move. It gets speed and acceleration 0, which also keeps it out
        // of the wait.
        if (acceleration[motor] <= 0.0 || (useDistance && distance[motor] <= 0.0)) {
            speed[motor] = 0.0;
            acceleration[motor] = 0.0;
        }
        if (stop)
            speed[motor] = 0.0;
        // The polling below takes a distance above 0 to mean that the motor has an end to reach,
        // so an unused distance must be cleared.
        if (!useDistance)
            distance[motor] = 0.0;
        // Only a move over a distance or a stop comes to an end. A motor that just keeps turning
        // would never become idle, so it does not ask for a wait.
        wait = wait
            || ((flags & 1) && on[motor] && acceleration[motor] > 0.0
                && ((useDistance && distance[motor] > 0.0) || stop));
    }
    // Tested before anything is sent, so a wrong unit leaves both motors as they were.
    if (unit < 0 || unit > 3) {
        qWarning() << "A block program named the stepper unit" << unit << "which is none of 0 to 3: ignored";
        return 0;
    }
    const std::array<double, 8> values = { on[0] ? 1.0 : 0.0, speed[0], acceleration[0], distance[0],
        on[1] ? 1.0 : 0.0, speed[1], acceleration[1], distance[1] };
    bool sent = false;
    OnMain(state, [&] {
        OrvikInterface* board = nullptr;
        const LuaThread::Error outcome = FindBoard(id, { ActuvoType }, &board);
        if (board) {
            board->SetActuvoDualStepper(values, unit);
            sent = true;
        }
        return outcome;
    });
    if (!sent || !wait)
        return 0;
    WaitWhileBusy(
        [on, distance, flags](OrvikInterface* board, bool* busy) {
            int remaining[2] = {};
            int speeds[2] = {};
            if (!board->GetActuvoStepperInfo(&remaining[0], &remaining[1], &speeds[0], &speeds[1]))
                return false;
            *busy = false;
            // A motor on a distance is busy until both its remaining count and its speed are 0;
            // one that is stopping is busy until its speed is 0. A motor that is not on is left
            // out.
            for (int motor = 0; motor < 2; ++motor) {
                const bool stop = flags & (8 << motor);
                *busy = *busy
                    || (on[motor]
                        && ((distance[motor] > 0.0 && (remaining[motor] != 0 || speeds[motor] != 0))
                            || (stop && speeds[motor] != 0)));
            }
            return true;
        },
        id);
    return 0;
}

// Arguments 1 and 6 say whether channels 0 to 3 and 4 to 7 are addressed; 2 to 5 and 7 to 10 are
// their states.
int LuaBridge::SetActuvoSignals(lua_State* state)
{
    QByteArray bytes(SignalCount, '\0');
    for (int index = 0; index < 4; ++index) {
        bytes[index] = Boolean(state, 2 + index) ? char(255) : char(0);
        bytes[4 + index] = Boolean(state, 7 + index) ? char(255) : char(0);
    }
    // Only argument 1 true gives mask 0x0F, so the states of the upper four are passed along but
    // not marked for change.
    const int mask = (Boolean(state, 1) ? 0x0F : 0) | (Boolean(state, 6) ? 0xF0 : 0);
    SendSignals(state, Id(state, 11), mask, 0, bytes);
    return 0;
}

int LuaBridge::SetActuvoDCMotor(lua_State* state)
{
    const int channel = std::clamp(Integer(state, 1), 0, 3);
    const double x = Number(state, 2) / 100.0;
    // The value is a percentage whose sign gives the direction: -50 gives x = -0.5 and level 127,
    // and 200 is limited to 255.
    const int level = std::isnan(x) || x == 0.0 ? 0 : int(std::min(std::trunc(std::abs(x) * 255.0), 255.0));
    QByteArray bytes(SignalCount, '\0');
    // Each motor has two bytes, one per direction. -50 on channel 1 puts 127 in byte 3 and leaves
    // byte 2 at 0; mask 3 << 2 = 12 covers both, so the opposite direction is cleared by the same
    // command.
    bytes[2 * channel + (x < 0.0 ? 1 : 0)] = char(level);
    SendSignals(state, Id(state, 3), 3 << (2 * channel), 2000, bytes);
    return 0;
}

int LuaBridge::SetActuvoSignal(lua_State* state)
{
    const int channel = Truncated(state, 1);
    // A channel out of range is ignored here, whereas the motor function moves it to the nearest
    // valid one.
    if (channel < 0 || channel > 3)
        return 0;
    QByteArray bytes(SignalCount, '\0');
    // Only the first byte of the pair is used: channel 2 sets byte 4 with mask 16.
    bytes[2 * channel] = Boolean(state, 2) ? char(255) : char(0);
    SendSignals(state, Id(state, 3), 1 << (2 * channel), 0, bytes);
    return 0;
}

int LuaBridge::SetActuvoGrowLight(lua_State* state)
{
    const int side = Integer(state, 1);
    const double red = Number(state, 2);
    const double blue = Number(state, 3);
    const int r = LevelByte(red);
    const int b = LevelByte(blue);
    qDebug() << "Inside LuaBridgeSetActuvoGrowLight(), rVal = " << red << "and bVal = " << blue
             << " which gives us rDutyCycle = " << 255 - r << " and bDutyCycle " << 255 - b;
    QByteArray bytes(SignalCount, '\0');
    // A side above 0 uses bytes 4 to 7 with mask 240, any other bytes 0 to 3 with mask 15.
    const int offset = side > 0 ? 4 : 0;
    // The bytes are inverted: level 0 sends 255 and level 10 sends 0. The other two bytes under
    // the mask stay 0.
    bytes[offset] = char(255 - r);
    bytes[offset + 2] = char(255 - b);
    SendSignals(state, Id(state, 4), side > 0 ? 240 : 15, 2000, bytes);
    return 0;
}
