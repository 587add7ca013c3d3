#pragma once
#include "CrossPlatform/codetool/runner/LuaThread.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <initializer_list>

class OrvikInterface;
struct lua_State;

// The native functions through which a block program reaches the system, registered as Lua globals
// for every run. They read their arguments leniently (the page writes the calls, but its blocks come
// from files): a missing or unsuitable argument reads as 0, false or the empty text, and no value
// outside an integer's range becomes one. The work on hardware, repository and canvases runs on the
// main thread (LuaThread::RunOnMainThread); a stop meanwhile ends the program.
class LuaBridge
{
public:
    // Registers the functions in the order the page knows them.
    static void Register(lua_State* state);

    // Arguments by position (from 1).
    static QString Text(lua_State* state, int index);
    static double Number(lua_State* state, int index);
    // Cut toward zero and limited to the range of int; NaN gives 0.
    static int Truncated(lua_State* state, int index);
    static int Truncate(double value);
    // An integer value or a float with an exact integer value, limited to int; else 0.
    static int Integer(lua_State* state, int index);
    static bool Boolean(lua_State* state, int index);
    // With or without braces; anything else gives the null id.
    static QUuid Id(lua_State* state, int index);
    // A number that differs from another, also when either is NaN.
    static bool Differs(double first, double second) { return !(first == second); }

    // Records the outcome and ends the program with the break error; does not return.
    [[noreturn]] static void Break(lua_State* state, LuaThread::Error outcome);
    // Runs the body on the main thread; a stop before it began ends the program, an outcome other
    // than NoError breaks with it.
    static void OnMain(lua_State* state, const std::function<LuaThread::Error()>& body);
    // Sleeps in slices, busy only for the last millisecond; false when a stop cut it short.
    static bool SleepMs(double milliseconds);

    // Main thread: the interface of the id when it has one of the types; InterfaceError when it is not
    // connected while hardware errors count, and then no board.
    static LuaThread::Error FindBoard(
        const QUuid& id, std::initializer_list<int> types, OrvikInterface** board);

    static int Print(lua_State* state);
    static int Sleep(lua_State* state);
    static int ReadMeasurement(lua_State* state);
    static int SetOutputVoltage(lua_State* state);
    static int SetOutputFrequency(lua_State* state);
    static int SetOutputWaveform(lua_State* state);
    static int EnableOutput(lua_State* state);
    static int ZeroSensor(lua_State* state);
    static int WriteTextUED(lua_State* state);
    static int WriteNumericUED(lua_State* state);
    static int GetElapsedTime(lua_State* state);
    static int FireBallisticCart(lua_State* state);
    static int FireTriggerDropper(lua_State* state);
    static int SetKiwetLED(lua_State* state);
    static int SetKiwetLEDs(lua_State* state);
    static int SetKiwet5x5LEDs(lua_State* state);
    static int SetKiwetRGBLEDs(lua_State* state);
    static int SetActuvoAccessoryLED(lua_State* state);
    static int SetActuvoExecution(lua_State* state);
    static int SetActuvoServo(lua_State* state);
    static int SetActuvoDualStepper(lua_State* state);
    static int SetActuvoSignals(lua_State* state);
    static int SetActuvoDCMotor(lua_State* state);
    static int SetActuvoSignal(lua_State* state);
    static int SetActuvoGrowLight(lua_State* state);
    static int CreateListFromUEDDataSet(lua_State* state);
    static int GetLastValueFromUEDDataSet(lua_State* state);
    static int CanvasClear(lua_State* state);
    static int CanvasDrawToLayer(lua_State* state);
    static int CanvasMoveDrawTo(lua_State* state);
    static int CanvasSetPenColorWidth(lua_State* state);
    static int CanvasDrawRotatedFigure(lua_State* state);
    static int CanvasDraw5x5Sprite(lua_State* state);
    static int CanvasDrawNamedSprite(lua_State* state);

private:
    static void SetKiwetMatrix(
        lua_State* state, const QUuid& board, const QString& text, double level, bool replace);
    static void FireCartAccessory(lua_State* state);
    static void WaitForFirstValue(const QUuid& measurement, int group);
    // The time of the calling thread's run; 0 off a run thread.
    static double RunElapsedMs();
    // Polls the board's status every 50 ms while it says busy, up to a stop or five failed reads.
    static void WaitWhileBusy(
        const std::function<bool(OrvikInterface*, bool* busy)>& read, const QUuid& board);
};
