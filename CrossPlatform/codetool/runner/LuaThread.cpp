#include "CrossPlatform/codetool/runner/LuaThread.h"

#include "CrossPlatform/codetool/runner/KiwetMatrix.h"
#include "CrossPlatform/codetool/runner/LuaBridge.h"
#include "CrossPlatform/codetool/runner/LuaSafeLibrary.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QMutexLocker>

#include <lua.hpp>

#include <clocale>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>

std::atomic<bool> LuaThread::sIgnoreHardwareErrors { false };
bool LuaThread::sFirstReadWindow = true;
ZStopwatch LuaThread::sRunClock;
QVector<QUuid> LuaThread::sRunningActuvos;
int LuaThread::sLastClearedLayer = 0;
QMap<QString, QPixmap> LuaThread::sNamedSprites;
QMutex LuaThread::sStopMutex;
QWaitCondition LuaThread::sStopCondition;

namespace {

constexpr int KiwetBoardType = KiwetMatrix::BoardType;
constexpr int ActuvoBoardType = 1057;
constexpr std::chrono::milliseconds CallPoll { 10 };

// The runner whose program runs on this thread.
thread_local LuaThread* tRunner = nullptr;

struct MainThreadCall
{
    std::mutex mMutex;
    std::condition_variable mDone;
    bool mStarted = false;
    bool mFinished = false;
    bool mDropped = false;
};

// An interface whose firmware a running upgrade step writes: nothing else may write to it meanwhile.
bool IsUnderUpgrade(OrvikInterface& iface)
{
    FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Existing();
    UsbDriver* upgrading = firmware ? firmware->GetStepUsbDriver() : nullptr;
    return upgrading && iface.GetUsbDriver() == upgrading;
}

std::function<ICanvasListenerService*()>& CanvasProvider()
{
    static std::function<ICanvasListenerService*()> provider;
    return provider;
}

} // namespace

LuaThread::LuaThread()
{
    static const int registered = qRegisterMetaType<LuaThread::Error>("LuaThread::Error");
    Q_UNUSED(registered);
}

LuaThread::~LuaThread()
{
    // The program may wait for a call on this thread: keep delivering them while it ends.
    if (isRunning() && !StopAndWait(ReleaseWaitMs)) {
        // Its state is this object's: it cannot be left to end alone as Release leaves it.
        qWarning() << "A block program did not end within" << ReleaseWaitMs
                   << "ms of its stop; its runner waits for it";
        while (!wait(10))
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    wait();
}

bool LuaThread::StopAndWait(int milliseconds)
{
    Stop();
    QDeadlineTimer deadline(milliseconds);
    while (isRunning() && !deadline.hasExpired()) {
        // The program may wait for a call on this thread: keep delivering them.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        wait(10);
    }
    return !isRunning();
}

void LuaThread::Release(LuaThread* runner)
{
    if (!runner)
        return;
    if (runner->StopAndWait(ReleaseWaitMs)) {
        delete runner;
        return;
    }
    // Never reached by the programs the libraries allow; kept so that nothing can hold the window or
    // the program's exit. Its outcome reaches no one, and it goes when its thread ends.
    qWarning() << "A block program did not end within" << ReleaseWaitMs
               << "ms of its stop; it is left to end";
    runner->mAbandoned = true;
    runner->disconnect();
    runner->setParent(nullptr);
    connect(runner, &QThread::finished, runner, &QObject::deleteLater);
    if (runner->isFinished())
        runner->deleteLater();
}

bool LuaThread::Start(const QString& program)
{
    if (isRunning() || mAbandoned) {
        qWarning() << "A block program still runs: the new program is not started";
        return false;
    }
    mProgram = program;
    {
        QMutexLocker lock(&sStopMutex);
        sRunningActuvos.clear();
        // Cleared here rather than by the run itself, so that a stop right after the start is kept.
        mStopRequested = false;
    }
    // Lua writes numbers through the C library, which follows LC_NUMERIC.
    std::setlocale(LC_NUMERIC, "C");
    ++mRunNumber;
    start(QThread::InheritPriority);
    return true;
}

void LuaThread::Stop()
{
    if (!isRunning())
        return;
    mStopRequested = true;
    StopActuvoExecution();
    QMutexLocker lock(&sStopMutex);
    sStopCondition.wakeAll();
}

bool LuaThread::IsStopRequested()
{
    return tRunner && tRunner->mStopRequested.load();
}

void LuaThread::SetBreakError(Error error)
{
    if (tRunner)
        tRunner->mBreakError = error;
}

void LuaThread::SetIgnoreHardwareErrors(bool ignore)
{
    sIgnoreHardwareErrors = ignore;
}

bool LuaThread::RunOnMainThread(const std::function<void()>& call, bool evenWhenStopping)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        qWarning() << "A block program reached for the hardware without an application";
        return false;
    }
    if (QThread::currentThread() == application->thread()) {
        call();
        return true;
    }
    auto pending = std::make_shared<MainThreadCall>();
    // The call is only referenced: once it has begun this thread waits for its end.
    QMetaObject::invokeMethod(
        application,
        [pending, &call] {
            std::unique_lock<std::mutex> lock(pending->mMutex);
            if (pending->mDropped)
                return;
            pending->mStarted = true;
            lock.unlock();
            call();
            lock.lock();
            pending->mFinished = true;
            pending->mDone.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(pending->mMutex);
    while (!pending->mFinished) {
        if (!pending->mStarted && !evenWhenStopping && IsStopRequested()) {
            pending->mDropped = true;
            return false;
        }
        pending->mDone.wait_for(lock, CallPoll);
    }
    return true;
}

void LuaThread::SetCanvasServiceProvider(std::function<ICanvasListenerService*()> provider)
{
    CanvasProvider() = std::move(provider);
}

ICanvasListenerService* LuaThread::CanvasService()
{
    const auto& provider = CanvasProvider();
    return provider ? provider() : nullptr;
}

void LuaThread::run()
{
    const quint64 runNumber = mRunNumber.load();
    tRunner = this;
    mBreakError = NoError;
    mErrorMessage.clear();
    mError = NoError;
    const QByteArray program = mProgram.toUtf8();

    mAllocated = 0;
    lua_State* state = lua_newstate(&LuaThread::Allocate, this);
    mLuaState = state;
    if (!state) {
        qWarning() << "No Lua state for the block program";
        mError = LuaError;
        mErrorMessage = QStringLiteral("not enough memory");
    } else {
        LuaSafeLibrary::Open(state);
        LuaBridge::Register(state);
        lua_sethook(state, &LuaThread::BreakHook, LUA_MASKCOUNT, HookCount);
        if (luaL_loadstring(state, "math.randomseed(os.time())") == LUA_OK)
            lua_pcall(state, 0, LUA_MULTRET, 0);
        lua_settop(state, 0);

        sRunClock.Start();
        sFirstReadWindow = true;
        int status = luaL_loadstring(state, program.constData());
        if (status == LUA_OK)
            status = lua_pcall(state, 0, LUA_MULTRET, 0);
        sRunClock.Stop();

        if (status != LUA_OK) {
            size_t length = 0;
            const char* text = lua_tolstring(state, -1, &length);
            const QByteArray message = text ? QByteArray(text, int(length)) : QByteArray();
            if (message.contains("BreakExecution")) {
                mError = mBreakError;
            } else {
                mErrorMessage = QString::fromUtf8(message);
                mError = LuaError;
                qInfo() << "The block program ended with an error:" << mErrorMessage;
            }
        }
        lua_close(state);
        mLuaState = nullptr;
    }

    StopActuvoExecution();
    ResetHardware();

    mFinishedRun = runNumber;
    if (mError == LuaError || (mError != NoError && !sIgnoreHardwareErrors))
        emit ExecutionError(mError);
    else
        emit ProgramFinished();
}

void LuaThread::BreakHook(lua_State* state, lua_Debug*)
{
    BreakIfStopRequested(state);
}

void LuaThread::BreakIfStopRequested(lua_State* state)
{
    if (IsStopRequested()) {
        SetBreakError(NoError);
        // From now on every instruction breaks, so that a program catching the break with pcall
        // meets it again as soon as the catch returns, and cannot keep running.
        lua_sethook(state, &LuaThread::BreakHook, LUA_MASKCOUNT, 1);
        luaL_error(state, "BreakExecution");
    }
}

void* LuaThread::Allocate(void* runner, void* block, size_t oldSize, size_t newSize)
{
    auto* thread = static_cast<LuaThread*>(runner);
    // Without a block the old size names the kind of object.
    const size_t held = block ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        thread->mAllocated -= held;
        return nullptr;
    }
    if (newSize > held && newSize - held > MemoryLimitBytes - thread->mAllocated)
        return nullptr;
    void* moved = std::realloc(block, newSize);
    if (!moved)
        return nullptr;
    thread->mAllocated = thread->mAllocated - held + newSize;
    return moved;
}

void LuaThread::StopActuvoExecution()
{
    QVector<QUuid> boards;
    {
        QMutexLocker lock(&sStopMutex);
        boards.swap(sRunningActuvos);
    }
    if (boards.isEmpty())
        return;
    RunOnMainThread(
        [&boards] {
            OrvikHardware* hub = OrvikHardware::Instance();
            if (!hub)
                return;
            for (const QUuid& id : boards) {
                auto* board = dynamic_cast<OrvikInterface*>(hub->GetInterfaceByEUID(id));
                if (board && board->IsConnected() && !IsUnderUpgrade(*board))
                    board->ExecuteOrvcode(0, 0);
            }
        },
        true);
}

void LuaThread::ResetHardware()
{
    RunOnMainThread(
        [] {
            OrvikHardware* hub = OrvikHardware::Instance();
            if (!hub)
                return;
            for (Korvel::IInterface* face : hub->GetInterfaces()) {
                auto* iface = dynamic_cast<OrvikInterface*>(face);
                if (!iface || IsUnderUpgrade(*iface))
                    continue;
                if (iface->GetType() == KiwetBoardType) {
                    iface->SetRgbLeds(0, 0);
                    iface->SetRgbLeds(int(KiwetMatrix::ColourLedBit), 0);
                } else if (iface->GetType() == ActuvoBoardType) {
                    iface->ResetActuvo();
                }
                for (Korvel::IInterfaceChannel* channel : iface->GetChannels()) {
                    Korvel::IOutput* output
                        = channel && channel->GetKind() == OrvikInterfaceChannel::OutputKind
                        ? channel->GetOutput()
                        : nullptr;
                    if (!output)
                        continue;
                    output->SetDCVoltage(0.0);
                    output->SetEnabled(false);
                }
            }
        },
        true);
}
