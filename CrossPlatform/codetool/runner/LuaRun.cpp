/*
 * Runs one block program in a fresh Lua state and reports how it ended. Setup, seeding, the timed
 * run, reading the error and closing the state follow in that order, and then the hardware is
 * released and one signal is emitted. Memory for the state comes from Allocate, which keeps the
 * total under a limit.
 */
#include "CrossPlatform/codetool/runner/LuaRun.h"

#include "CrossPlatform/codetool/runner/LuaBridge.h"
#include "CrossPlatform/codetool/runner/LuaSafeLibrary.h"

#include <QDebug>

#include <lua.hpp>

#include <cstdlib>

namespace {

// The run whose program runs on this thread.
thread_local LuaRun* tRun = nullptr;

} // namespace

// Gives nullptr on a thread where run() has not begun.
LuaRun* LuaRun::Current()
{
    return tRun;
}

void LuaRun::run()
{
    // Read once at the start, so that mFinishedRun names this run even if the number changes
    // meanwhile.
    const quint64 runNumber = mRunNumber.load();
    tRun = this;
    mBreakError = LuaThread::NoError;
    mErrorMessage.clear();
    mError = LuaThread::NoError;
    const QByteArray program = mProgram.toUtf8();

    // Must come before lua_newstate, which already allocates through Allocate.
    mAllocated = 0;
    lua_State* state = lua_newstate(&LuaRun::Allocate, this);
    mLuaState = state;
    if (!state) {
        qWarning() << "No Lua state for the block program";
        mError = LuaThread::LuaError;
        mErrorMessage = QStringLiteral("not enough memory");
    } else {
        LuaSafeLibrary::Open(state);
        LuaBridge::Register(state);
        lua_sethook(state, &LuaThread::BreakHook, LUA_MASKCOUNT, LuaThread::HookCount);
        if (luaL_loadstring(state, "math.randomseed(os.time())") == LUA_OK)
            lua_pcall(state, 0, LUA_MULTRET, 0);
        // Drops whatever the seeding left, results or an error message.
        lua_settop(state, 0);

        mRunClock.Start();
        mFirstReadWindow = true;
        int status = luaL_loadstring(state, program.constData());
        if (status == LUA_OK)
            status = lua_pcall(state, 0, LUA_MULTRET, 0);
        mRunClock.Stop();

        if (status != LUA_OK) {
            size_t length = 0;
            // An error value that is neither string nor number gives null here and ends as a
            // LuaError with an empty message.
            const char* text = lua_tolstring(state, -1, &length);
            const QByteArray message = text ? QByteArray(text, int(length)) : QByteArray();
            // A requested break is recognised by its text; its cause is then in mBreakError.
            if (message.contains("BreakExecution")) {
                mError = mBreakError;
            } else {
                mErrorMessage = QString::fromUtf8(message);
                mError = LuaThread::LuaError;
                qInfo() << "The block program ended with an error:" << mErrorMessage;
            }
        }
        lua_close(state);
        mLuaState = nullptr;
    }

    // The outcome is taken before the boards are let go under the runners' shared lock, the run's last
    // touch of what a start shares with it: a start once this thread ended takes that lock first.
    const LuaThread::Error error = mError;
    const bool failed
        = error == LuaThread::LuaError || (error != LuaThread::NoError && !LuaThread::sIgnoreHardwareErrors);
    LuaThread::StopActuvoExecution();
    LuaThread::ResetHardware();

    // Set before the signals, so that a directly connected slot already sees it.
    mFinishedRun = runNumber;
    if (failed)
        emit ExecutionError(error);
    else
        emit ProgramFinished();
}

void* LuaRun::Allocate(void* run, void* block, size_t oldSize, size_t newSize)
{
    auto* thread = static_cast<LuaRun*>(run);
    // Without a block the old size names the kind of object.
    const size_t held = block ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        thread->mAllocated -= held;
        return nullptr;
    }
    // Compares the growth with what is left: going from 100 to 300 bytes needs 200 free. Shrinking
    // is not held to the limit.
    if (newSize > held && newSize - held > LuaThread::MemoryLimitBytes - thread->mAllocated)
        return nullptr;
    void* moved = std::realloc(block, newSize);
    // A failed realloc leaves the old block valid, so the count stays as it was.
    if (!moved)
        return nullptr;
    thread->mAllocated = thread->mAllocated - held + newSize;
    return moved;
}
