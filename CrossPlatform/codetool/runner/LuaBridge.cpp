/*
 * Gives Lua programs their functions for measurements, sensors, user-entered data and time, and
 * holds the argument readers and thread helpers that the board functions share. A function reads
 * its arguments on the calling thread, does its hardware or repository work in a body passed to
 * OnMain, and pushes its result once the body has returned. Bodies report trouble as an outcome,
 * which OnMain turns into a Lua error on the calling thread. Object pointers are not carried from
 * one body to the next; the id is looked up again. The current LuaRun supplies the clock and the
 * first-read window.
 */
#include "CrossPlatform/codetool/runner/LuaBridge.h"

#include "CrossPlatform/codetool/runner/LuaRun.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDebug>
#include <QThread>

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int SensorMeasurementType = 1000;
constexpr int UserEnteredDataType = 1001;
constexpr int RunGroup = 1;
constexpr int UserEnteredGroup = 2;
constexpr int CustomUnit = 0x8000;
constexpr int NoUnit = -1;
// 40 polls of 50 ms make a wait of about 2 s at most, plus the time the main thread takes to
// answer.
constexpr int FirstReadPolls = 40;
constexpr double FirstReadPollMs = 50.0;
constexpr double FirstReadWindowMs = 3000.0;
constexpr uint32_t ListLimit = 1024;
constexpr double SleepSliceMs = 10.0;
// 2^32 - 1 milliseconds, about 49.7 days.
constexpr double LongestSleepMs = 4294967295.0;

// Called from bodies that run on the main thread. The pointer is used only within the body that
// asked for it, because the measurement may be gone by the next one.
ZData::IDataMeasurement* FindMeasurement(const QUuid& id)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && !id.isNull() ? repository->GetMeasurement(id) : nullptr;
}

// A measurement keeps its data per run when it has run data sets; sensor measurements always do.
int DataGroupOf(ZData::IDataMeasurement* measurement)
{
    return measurement->GetSourceType() == SensorMeasurementType || measurement->GetLastDataRead(RunGroup)
        ? RunGroup
        : UserEnteredGroup;
}

// A missing hub, measurement or sensor counts as not connected, so the caller has a single case to
// handle.
bool IsSensorOfMeasurementConnected(const QUuid& id)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    auto* measurement = hub ? dynamic_cast<OrvikMeasurement*>(hub->FindMeasurementByEuid(id)) : nullptr;
    OrvikSensor* sensor = measurement ? measurement->GetOrvikSensor() : nullptr;
    return sensor && sensor->IsConnected();
}

// An imaginary value becomes NaN, which a program can tell from a real result, while an unset
// value reads as 0.
double NumberOf(const ZDataValue& value)
{
    if (value.GetState() == ZDataValue::StateImaginary)
        return std::numeric_limits<double>::quiet_NaN();
    return value.IsUnset() ? 0.0 : value.GetValue();
}

} // namespace

void LuaBridge::Register(lua_State* state)
{
    static const luaL_Reg functions[] = { { "LuaBridgePrint", &LuaBridge::Print },
        { "LuaBridgeSleep", &LuaBridge::Sleep }, { "LuaBridgeReadMeasurement", &LuaBridge::ReadMeasurement },
        { "LuaBridgeSetOutputVoltage", &LuaBridge::SetOutputVoltage },
        { "LuaBridgeSetOutputFrequency", &LuaBridge::SetOutputFrequency },
        { "LuaBridgeSetOutputWaveform", &LuaBridge::SetOutputWaveform },
        { "LuaBridgeEnableOutput", &LuaBridge::EnableOutput },
        { "LuaBridgeZeroSensor", &LuaBridge::ZeroSensor },
        { "LuaBridgeWriteTextUED", &LuaBridge::WriteTextUED },
        { "LuaBridgeWriteNumericUED", &LuaBridge::WriteNumericUED },
        { "LuaBridgeGetElapsedTime", &LuaBridge::GetElapsedTime },
        { "LuaBridgeFireBallisticCart", &LuaBridge::FireBallisticCart },
        { "LuaBridgeFireTriggerDropper", &LuaBridge::FireTriggerDropper },
        { "LuaBridgeSetKiwetLED", &LuaBridge::SetKiwetLED },
        { "LuaBridgeSetKiwetLEDs", &LuaBridge::SetKiwetLEDs },
        { "LuaBridgeSetKiwet5x5LEDs", &LuaBridge::SetKiwet5x5LEDs },
        { "LuaBridgeSetKiwetRGBLEDs", &LuaBridge::SetKiwetRGBLEDs },
        { "LuaBridgeSetActuvoAccessoryLED", &LuaBridge::SetActuvoAccessoryLED },
        { "LuaBridgeSetActuvoExecution", &LuaBridge::SetActuvoExecution },
        { "LuaBridgeSetActuvoServo", &LuaBridge::SetActuvoServo },
        { "LuaBridgeSetActuvoDualStepper", &LuaBridge::SetActuvoDualStepper },
        { "LuaBridgeSetActuvoSignals", &LuaBridge::SetActuvoSignals },
        { "LuaBridgeSetActuvoDCMotor", &LuaBridge::SetActuvoDCMotor },
        { "LuaBridgeSetActuvoSignal", &LuaBridge::SetActuvoSignal },
        { "LuaBridgeSetActuvoGrowLight", &LuaBridge::SetActuvoGrowLight },
        { "LuaBridgeCreateListFromUEDDataSet", &LuaBridge::CreateListFromUEDDataSet },
        { "LuaBridgeGetLastValueFromUEDDataSet", &LuaBridge::GetLastValueFromUEDDataSet },
        { "LuaBridgeCanvasClear", &LuaBridge::CanvasClear },
        { "LuaBridgeCanvasDrawToLayer", &LuaBridge::CanvasDrawToLayer },
        { "LuaBridgeCanvasMoveDrawTo", &LuaBridge::CanvasMoveDrawTo },
        { "LuaBridgeCanvasSetPenColorWidth", &LuaBridge::CanvasSetPenColorWidth },
        { "LuaBridgeCanvasDrawRotatedFigure", &LuaBridge::CanvasDrawRotatedFigure },
        { "LuaBridgeCanvasDraw5x5Sprite", &LuaBridge::CanvasDraw5x5Sprite },
        { "LuaBridgeCanvasDrawNamedSprite", &LuaBridge::CanvasDrawNamedSprite } };
    // Each function becomes a plain global without upvalues, so it can hold no state of its own;
    // what it needs about the run comes from LuaRun::Current and LuaThread.
    for (const luaL_Reg& function : functions) {
        lua_pushcclosure(state, function.func, 0);
        lua_setglobal(state, function.name);
    }
}

QString LuaBridge::Text(lua_State* state, int index)
{
    // Only strings and numbers have a text form; lua_tolstring would turn a number argument into a
    // string in place, which the program does not see.
    const int type = lua_type(state, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return QString();
    // The explicit length keeps text after an embedded zero byte, which a Lua string may contain.
    size_t length = 0;
    const char* text = lua_tolstring(state, index, &length);
    return text ? QString::fromUtf8(text, int(length)) : QString();
}

// Numeric strings are converted too, so "2.5" reads as 2.5. NaN and infinity pass through as they
// are, and callers that cannot use them must check for themselves.
double LuaBridge::Number(lua_State* state, int index)
{
    int converted = 0;
    const double value = double(lua_tonumberx(state, index, &converted));
    return converted ? value : 0.0;
}

int LuaBridge::Truncate(double value)
{
    if (std::isnan(value))
        return 0;
    // The range is checked before the cast, since casting a double outside the range of int is
    // undefined. -2.7 gives -2, and 1e12 gives the largest int.
    const double cut = std::trunc(value);
    if (cut <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (cut >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(cut);
}

int LuaBridge::Truncated(lua_State* state, int index)
{
    return Truncate(Number(state, index));
}

int LuaBridge::Integer(lua_State* state, int index)
{
    // The flag tells a true 0 from a failed conversion: 3.0 and "3" convert, 3.5 does not and
    // gives 0. Use Truncated where a fraction should be cut off instead.
    int converted = 0;
    const lua_Integer value = lua_tointegerx(state, index, &converted);
    if (!converted)
        return 0;
    return int(
        std::clamp<lua_Integer>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool LuaBridge::Boolean(lua_State* state, int index)
{
    return lua_toboolean(state, index) != 0;
}

QUuid LuaBridge::Id(lua_State* state, int index)
{
    return QUuid(Text(state, index));
}

// The outcome is stored before the error is raised, because luaL_error leaves this function at
// once and the message carries no outcome. Call it on the thread that runs the program, not inside
// a body for the main thread.
void LuaBridge::Break(lua_State* state, LuaThread::Error outcome)
{
    LuaThread::SetBreakError(outcome);
    luaL_error(state, "BreakExecution");
    std::abort(); // luaL_error does not return
}

void LuaBridge::OnMain(lua_State* state, const std::function<LuaThread::Error()>& body)
{
    // The body returns its outcome instead of raising it, so that the Lua error unwinds the stack
    // of the calling thread and not that of the main thread.
    LuaThread::Error outcome = LuaThread::NoError;
    // The body did not run, so there is no outcome to report and the program ends with NoError.
    if (!LuaThread::RunOnMainThread([&outcome, &body] { outcome = body(); }))
        Break(state, LuaThread::NoError);
    if (outcome != LuaThread::NoError)
        Break(state, outcome);
}

bool LuaBridge::SleepMs(double milliseconds)
{
    ZStopwatch clock;
    clock.Start();
    for (;;) {
        // The stop is tested before the time, so even a sleep of 0 ms returns false once a stop is
        // requested.
        if (LuaThread::IsStopRequested())
            return false;
        const double left = milliseconds - clock.ElapsedMs();
        if (left <= 0.0)
            return true;
        // Measuring the time left anew in each round keeps late wake-ups from adding up. With 25
        // ms left the thread sleeps 10, 10 and about 4 ms and then spins for the rest; a stop is
        // noticed after roughly one slice.
        if (left > 1.0)
            QThread::msleep(static_cast<unsigned long>(std::min(left - 1.0, SleepSliceMs)));
    }
}

LuaThread::Error LuaBridge::FindBoard(
    const QUuid& id, std::initializer_list<int> types, OrvikInterface** board)
{
    *board = nullptr;
    // Callers must test the board and not only the outcome: an unknown id, a null id or a board of
    // another type gives NoError with a null board, and the command is then silently dropped.
    OrvikHardware* hub = OrvikHardware::Instance();
    auto* iface = hub && !id.isNull() ? dynamic_cast<OrvikInterface*>(hub->GetInterfaceByEUID(id)) : nullptr;
    if (!iface || std::find(types.begin(), types.end(), iface->GetType()) == types.end())
        return LuaThread::NoError;
    // While hardware errors are ignored, a board that is not connected is still handed out.
    if (!iface->IsConnected() && !LuaThread::sIgnoreHardwareErrors)
        return LuaThread::InterfaceError;
    // Its firmware is being written: the program's command waits for no one and goes nowhere.
    if (iface->IsUnderUpgrade()) {
        qWarning("A block program's command to a board whose firmware is being upgraded is not sent");
        return LuaThread::NoError;
    }
    *board = iface;
    return LuaThread::NoError;
}

// Accepts any arguments and discards them, so a program that prints runs on undisturbed.
int LuaBridge::Print(lua_State*)
{
    return 0;
}

int LuaBridge::Sleep(lua_State* state)
{
    // A whole number is taken as it is. For anything else Integer gives 0, and the number is
    // rounded instead: 2.5 becomes trunc(3.0) = 3 and 0.4 becomes trunc(0.9) = 0. NaN is left at
    // 0.
    double duration = Integer(state, 1);
    if (duration == 0.0) {
        const double value = Number(state, 1);
        if (value != 0.0 && !std::isnan(value))
            duration = std::trunc(value + 0.5);
    }
    // A negative duration is no sleep, and none is longer than the longest the page can ask for.
    duration = std::clamp(duration, 0.0, LongestSleepMs);
    // Tested even when there is nothing to sleep, so a loop that sleeps 0 ms can still be stopped.
    if (LuaThread::IsStopRequested())
        Break(state, LuaThread::NoError);
    if (duration > 0.0 && !SleepMs(duration))
        Break(state, LuaThread::NoError);
    return 0;
}

int LuaBridge::GetElapsedTime(lua_State* state)
{
    // In milliseconds, whereas WriteNumericUED passes on the same clock in seconds.
    lua_pushnumber(state, RunElapsedMs());
    return 1;
}

double LuaBridge::RunElapsedMs()
{
    const LuaRun* run = LuaRun::Current();
    return run ? run->mRunClock.ElapsedMs() : 0.0;
}

// Gives a data set that is still empty at the start of a run time to receive its first value. The
// polling thread sleeps between short visits to the main thread, which stays free for other work
// meanwhile. Must not be called from a body that already runs there.
void LuaBridge::WaitForFirstValue(const QUuid& measurement, int group)
{
    LuaRun* run = LuaRun::Current();
    if (!run || !run->mFirstReadWindow)
        return;
    for (int poll = 0; poll < FirstReadPolls; ++poll) {
        // Starting from 1 makes a measurement or data set that has vanished end the wait, as there
        // is nothing left to wait for.
        uint32_t count = 1;
        const bool read = LuaThread::RunOnMainThread([&] {
            ZData::IDataMeasurement* found = FindMeasurement(measurement);
            ZData::IDataRead* data = found ? found->GetLastDataRead(group) : nullptr;
            count = data ? data->GetCount() : 1;
        });
        // A failed visit only ends the wait here; the OnMain call that follows in the callers is
        // what breaks the program.
        if (!read || count != 0)
            break;
        QThread::msleep(static_cast<unsigned long>(FirstReadPollMs));
    }
    // The window belongs to the run and not to one measurement: the first call that ends after 3 s
    // closes it for all later reads, which then take what is there without waiting.
    if (run->mRunClock.ElapsedMs() > FirstReadWindowMs)
        run->mFirstReadWindow = false;
}

// Works in two visits to the main thread with the wait between them. The first checks the sensor
// and picks the data group, the second reads and converts the value. An unknown measurement, or
// one without data, reads as 0.
int LuaBridge::ReadMeasurement(lua_State* state)
{
    const QUuid id = Id(state, 1);
    const int unit = Integer(state, 2);
    int group = 0;
    OnMain(state, [&] {
        ZData::IDataMeasurement* measurement = FindMeasurement(id);
        if (!measurement)
            return LuaThread::NoError;
        // Only sensor measurements need a connected sensor; others are read from their stored
        // data.
        if (measurement->GetSourceType() == SensorMeasurementType && !LuaThread::sIgnoreHardwareErrors
            && !IsSensorOfMeasurementConnected(id))
            return LuaThread::MeasurementError;
        if (measurement->GetLastDataRead(DataGroupOf(measurement)))
            group = DataGroupOf(measurement);
        return LuaThread::NoError;
    });
    // Group 0 means that the first visit found no data set.
    double result = 0.0;
    if (group != 0) {
        WaitForFirstValue(id, group);
        OnMain(state, [&] {
            ZData::IDataMeasurement* measurement = FindMeasurement(id);
            ZData::IDataRead* data = measurement ? measurement->GetLastDataRead(group) : nullptr;
            if (!data)
                return LuaThread::NoError;
            ZDataValue value;
            // A nonzero status means there is no last value, and the current value is asked for
            // instead.
            if (data->GetLastValue(value) != 0)
                data->GetCurrentValue(value);
            const int own = measurement->GetBaseUnit();
            // Conversion needs a real source unit, so values in a custom unit or without one are
            // returned unconverted, whatever unit the program asked for.
            if (unit != own && own != CustomUnit && own != NoUnit) {
                ZUnitConversion conversion;
                conversion.SetSourceUnit(own);
                conversion.SetTargetUnit(unit);
                conversion.Convert(value);
            }
            result = NumberOf(value);
            return LuaThread::NoError;
        });
    }
    lua_pushnumber(state, result);
    return 1;
}

// Finds the sensor, lets its first measurement receive a value, and then zeroes the sensor in a
// second visit. The wait comes first so that early in a run there is a reading to zero on.
int LuaBridge::ZeroSensor(lua_State* state)
{
    const QUuid id = Id(state, 1);
    QUuid firstMeasurement;
    bool found = false;
    OnMain(state, [&] {
        OrvikHardware* hub = OrvikHardware::Instance();
        auto* sensor = hub && !id.isNull() ? dynamic_cast<OrvikSensor*>(hub->FindSensorByEuid(id)) : nullptr;
        // With hardware errors ignored the outcome is NoError, but found stays false and the
        // function ends without zeroing.
        if (!sensor || !sensor->IsConnected())
            return LuaThread::sIgnoreHardwareErrors ? LuaThread::NoError : LuaThread::SensorError;
        found = true;
        const QVector<OrvikMeasurement*> measurements = sensor->GetMeasurements(false);
        if (!measurements.isEmpty())
            firstMeasurement = measurements.first()->GetEUID();
        return LuaThread::NoError;
    });
    if (!found)
        return 0;
    if (!firstMeasurement.isNull())
        WaitForFirstValue(firstMeasurement, RunGroup);
    OnMain(state, [&] {
        OrvikHardware* hub = OrvikHardware::Instance();
        // The sensor is looked up again because it may have disappeared during the wait; in that
        // case nothing happens and no error is raised.
        if (auto* sensor = hub ? dynamic_cast<OrvikSensor*>(hub->FindSensorByEuid(id)) : nullptr)
            sensor->Zero();
        return LuaThread::NoError;
    });
    return 0;
}

int LuaBridge::WriteTextUED(lua_State* state)
{
    const QString id = Text(state, 1);
    // An explicit nil is written as the word "nil". A missing argument is not nil to Lua and gives
    // the empty text, as do a boolean and a table.
    const QString value = lua_isnil(state, 2) ? QStringLiteral("nil") : Text(state, 2);
    // The signal is emitted on the calling thread, and the id goes out as text without being
    // checked here.
    if (LuaRun* runner = LuaRun::Current())
        emit runner->WriteTextValueToUED(id, value);
    return 0;
}

int LuaBridge::WriteNumericUED(lua_State* state)
{
    const QString id = Text(state, 1);
    const double value = Number(state, 2);
    // The time is taken when the program makes the call, not when a receiver handles the signal.
    // 2500 ms is sent as 2.5.
    if (LuaRun* runner = LuaRun::Current())
        emit runner->WriteNumericValueToUED(id, value, runner->mRunClock.ElapsedMs() / 1000.0);
    return 0;
}

// Follows the two visits of ReadMeasurement but accepts only user-entered data and returns the
// display text, also for numbers. Whatever is missing gives the empty text, not nil.
int LuaBridge::GetLastValueFromUEDDataSet(lua_State* state)
{
    const QUuid id = Id(state, 1);
    int group = 0;
    OnMain(state, [&] {
        ZData::IDataMeasurement* measurement = FindMeasurement(id);
        if (measurement && measurement->GetSourceType() == UserEnteredDataType
            && measurement->GetLastDataRead(DataGroupOf(measurement)))
            group = DataGroupOf(measurement);
        return LuaThread::NoError;
    });
    QString result;
    if (group != 0) {
        WaitForFirstValue(id, group);
        OnMain(state, [&] {
            ZData::IDataMeasurement* measurement = FindMeasurement(id);
            ZData::IDataRead* data = measurement ? measurement->GetLastDataRead(group) : nullptr;
            ZTextValue text;
            if (data && data->GetLastDisplayValue(text) == 0)
                result = text.GetText();
            return LuaThread::NoError;
        });
    }
    const QByteArray bytes = result.toUtf8();
    lua_pushlstring(state, bytes.constData(), size_t(bytes.size()));
    return 1;
}

// Copies the values out on the main thread and builds the Lua table afterwards on the calling
// thread, so the Lua state is not touched from the main thread. An unknown id, a null run or a
// failed read gives an empty table.
int LuaBridge::CreateListFromUEDDataSet(lua_State* state)
{
    const QUuid id = Id(state, 1);
    const QUuid run = Id(state, 2);
    QVector<ZDataValue> numbers;
    QVector<ZTextValue> texts;
    bool numeric = false;
    OnMain(state, [&] {
        ZData::IDataMeasurement* measurement = FindMeasurement(id);
        if (!measurement || measurement->GetSourceType() != UserEnteredDataType || run.isNull())
            return LuaThread::NoError;
        ZData::IDataRead* data = measurement->GetDataRead(run);
        if (!data)
            return LuaThread::NoError;
        numeric = measurement->GetDataValueType() == 1;
        // Reading starts at index 0, so a data set of 5000 values yields its first 1024.
        uint32_t count = std::min(data->GetCount(), ListLimit);
        const uint32_t status
            = numeric ? data->GetValues(0, count, numbers) : data->GetDisplayValues(0, count, texts);
        if (status != 0) {
            numbers.clear();
            texts.clear();
        }
        // Cuts the vectors to the count in case more values came back than were asked for; a
        // shorter result stays as it is.
        numbers.resize(std::min<int>(numbers.size(), int(count)));
        texts.resize(std::min<int>(texts.size(), int(count)));
        return LuaThread::NoError;
    });
    lua_createtable(state, numeric ? numbers.size() : texts.size(), 0);
    // Lua lists start at 1. The table lies just below the pushed value, at index -2, and
    // lua_rawseti pops that value again.
    lua_Integer key = 1;
    if (numeric) {
        for (const ZDataValue& value : numbers) {
            lua_pushnumber(state, NumberOf(value));
            lua_rawseti(state, -2, key++);
        }
    } else {
        for (const ZTextValue& text : texts) {
            const QByteArray bytes = text.GetText().toUtf8();
            lua_pushlstring(state, bytes.constData(), size_t(bytes.size()));
            lua_rawseti(state, -2, key++);
        }
    }
    return 1;
}
