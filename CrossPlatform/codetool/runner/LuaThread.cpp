#include "CrossPlatform/codetool/runner/LuaThread.h"

#include "CrossPlatform/codetool/runner/KiwetMatrix.h"
#include "CrossPlatform/codetool/runner/LuaRun.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QThread>

#include <lua.hpp>

#include <clocale>
#include <condition_variable>
#include <memory>
#include <mutex>

std::atomic<bool> LuaThread::sIgnoreHardwareErrors { false };
QVector<QUuid> LuaThread::sRunningActuvos;
int LuaThread::sLastClearedLayer = 0;
QMap<QString, QPixmap> LuaThread::sNamedSprites;
std::mutex LuaThread::sStopMutex;

namespace {

constexpr int KiwetBoardType = KiwetMatrix::BoardType;
constexpr int ActuvoBoardType = 1057;
constexpr std::chrono::milliseconds CallPoll { 10 };

struct MainThreadCall
{
    std::mutex mMutex;
    std::condition_variable mDone;
    bool mStarted = false;
    bool mFinished = false;
    bool mDropped = false;
};

std::function<ICanvasListenerService*()>& CanvasProvider()
{
    static std::function<ICanvasListenerService*()> provider;
    return provider;
}

} // namespace

LuaThread::LuaThread()
    : mRun(new LuaRun())
    , mErrorMessage(mRun->mErrorMessage)
    , mError(mRun->mError)
    , mStopRequested(mRun->mStopRequested)
    , mLuaState(mRun->mLuaState)
{
    static const int registered = qRegisterMetaType<LuaThread::Error>("LuaThread::Error");
    Q_UNUSED(registered);
    // Passed on on the run's thread, so that each receiver's connection type holds as it was made.
    connect(mRun, &LuaRun::WriteTextValueToUED, this, &LuaThread::WriteTextValueToUED, Qt::DirectConnection);
    connect(mRun, &LuaRun::WriteNumericValueToUED, this, &LuaThread::WriteNumericValueToUED,
        Qt::DirectConnection);
    connect(mRun, &LuaRun::ExecutionError, this, &LuaThread::ExecutionError, Qt::DirectConnection);
    connect(mRun, &LuaRun::ProgramFinished, this, &LuaThread::ProgramFinished, Qt::DirectConnection);
}

LuaThread::~LuaThread()
{
    // The program may wait for a call on this thread: keep delivering them while it ends.
    if (!mRun->isRunning() || StopAndWait(ReleaseWaitMs)) {
        mRun->wait();
        delete mRun;
        return;
    }
    // Its state is the run's, which stays stopped, reaches no one and goes when its thread ends.
    qWarning() << "A block program did not end within" << ReleaseWaitMs
               << "ms of its stop; it is left to end";
    mRun->mAbandoned = true;
    disconnect();
    mRun->disconnect();
    connect(mRun, &QThread::finished, mRun, &QObject::deleteLater);
    if (mRun->isFinished())
        mRun->deleteLater();
}

bool LuaThread::isRunning() const
{
    return mRun->isRunning();
}

bool LuaThread::isFinished() const
{
    return mRun->isFinished();
}

bool LuaThread::wait(unsigned long milliseconds)
{
    return mRun->wait(milliseconds);
}

quint64 LuaThread::GetRunNumber() const
{
    return mRun->mRunNumber.load();
}

quint64 LuaThread::GetFinishedRunNumber() const
{
    return mRun->mFinishedRun.load();
}

bool LuaThread::StopAndWait(int milliseconds)
{
    Stop();
    QDeadlineTimer deadline(milliseconds);
    while (mRun->isRunning() && !deadline.hasExpired()) {
        // The program may wait for a call on this thread: keep delivering them.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        mRun->wait(10);
    }
    return !mRun->isRunning();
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
    runner->mRun->mAbandoned = true;
    runner->disconnect();
    runner->setParent(nullptr);
    connect(runner->mRun, &QThread::finished, runner, &QObject::deleteLater);
    if (runner->mRun->isFinished())
        runner->deleteLater();
}

bool LuaThread::Start(const QString& program)
{
    if (mRun->isRunning() || mRun->mAbandoned) {
        qWarning() << "A block program still runs: the new program is not started";
        return false;
    }
    mRun->mProgram = program;
    {
        std::lock_guard<std::mutex> lock(sStopMutex);
        sRunningActuvos.clear();
        // Cleared here rather than by the run itself, so that a stop right after the start is kept.
        mRun->mStopRequested = false;
    }
    // Lua writes numbers through the C library, which follows LC_NUMERIC.
    std::setlocale(LC_NUMERIC, "C");
    ++mRun->mRunNumber;
    mRun->start(QThread::InheritPriority);
    return true;
}

void LuaThread::Stop()
{
    if (!mRun->isRunning())
        return;
    mRun->mStopRequested = true;
    StopActuvoExecution();
}

bool LuaThread::IsStopRequested()
{
    LuaRun* run = LuaRun::Current();
    return run && run->mStopRequested.load();
}

void LuaThread::SetBreakError(Error error)
{
    if (LuaRun* run = LuaRun::Current())
        run->mBreakError = error;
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

void LuaThread::StopActuvoExecution()
{
    QVector<QUuid> boards;
    {
        std::lock_guard<std::mutex> lock(sStopMutex);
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
                if (board && board->IsConnected() && !board->IsUnderUpgrade())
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
                if (!iface || iface->IsUnderUpgrade())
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
