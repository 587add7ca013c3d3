/*
 * Runs a text program on an interpreter in a worker thread. LoadAndRun fills the memory, the code
 * length and the symbol table before the thread starts, and run() then steps the machine over
 * them. One flag, mStop, ends the step loop, the timed waits and the waits for the main thread; it
 * is set from outside and also when the machine stops by itself. CallBuiltIn passes the machine's
 * calls to the hardware, list or text functions by number range. The last store in run() hands the
 * results back to whoever sees IsProgramRunning() turn false.
 */
#include "hardware/measurements/OrvcodeThread.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/measurements/OrvcodeAssembler.h"
#include "hardware/measurements/OrvcodeListFunctions.h"
#include "hardware/measurements/OrvcodeTextFunctions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>

#include <chrono>
#include <memory>

namespace {

struct OrvcodeBuiltInName
{
    int mNumber;
    const char* mName;
};

// LoadAndRun enters these names in the symbol table with the number negated: "CreateText", 200, is
// stored as -200, and SymbolName(-200) finds it again.
const OrvcodeBuiltInName OrvcodeBuiltInNames[] = { { 2, "SetDualStepper" }, { 3, "ReadMeasurement" },
    { 4, "SetSignals" }, { 5, "ZeroSensor" }, { 6, "SetServo" }, { 7, "SetBeeper" }, { 8, "SetDCMotor" },
    { 9, "SetSignal" }, { 10, "MathTest" }, { 11, "GetTimeInMS" }, { 12, "EnableBeeper" },
    { 100, "CreateEmptyList" }, { 101, "CreateListWith" }, { 102, "CreateRepeatedList" },
    { 103, "GetListLength" }, { 104, "IsListEmpty" }, { 105, "ListFindFirst" }, { 106, "ListFindLast" },
    { 107, "ListGetItem" }, { 108, "ListRemoveItem" }, { 109, "ListGetAndRemoveItem" },
    { 110, "ListSetItem" }, { 111, "ListInsertItem" }, { 112, "ListFromText" }, { 113, "ListToText" },
    { 114, "ListMath" }, { 200, "CreateText" }, { 201, "AppendText" }, { 202, "GetTextLength" },
    { 203, "IsTextEmpty" }, { 204, "FindFirstText" }, { 205, "FindLastText" }, { 206, "GetLetterAt" },
    { 207, "GetFirstLetter" }, { 208, "GetLastLetter" }, { 209, "GetRandomLetter" },
    { 210, "GetLetterAtReverse" }, { 211, "ToUpperCase" }, { 212, "ToLowerCase" }, { 213, "ToTitleCase" },
    { 214, "TrimLeft" }, { 215, "TrimRight" }, { 216, "TrimBoth" }, { 217, "CreateJoinedText" },
    { 218, "GetSubString" } };

constexpr int OrvcodeSymbolNameBytes = 31;
// Real time between looks at the time source and the stop flag while waiting.
constexpr std::chrono::milliseconds OrvcodeWaitPoll(2);

// A call handed to the owner's thread: it runs only while the worker still waits for it.
struct OrvcodeOwnerCall
{
    std::function<void()> mCall;
    std::mutex mMutex;
    std::condition_variable mDone;
    bool mFinished = false;
    // Set by the worker when it gives up. The queued lambda looks at it before it starts mCall;
    // both flags are read and written under mMutex.
    bool mAbandoned = false;
};

} // namespace

// The header declares mMemory before mMachine and mMachine before mHardware, so each exists when
// the next one receives it. Keep that order.
OrvcodeThread::OrvcodeThread()
    : mMachine(mMemory, *this)
    , mHardware(mMachine, *this)
{
}

// The join belongs here, while the members that run() uses still exist; the QThread base is
// destroyed only after them.
OrvcodeThread::~OrvcodeThread()
{
    mStop = true;
    mWake.notify_all();
    // Every wait of the worker ends on the stop and an owner call gives up within 2 s, so the join ends.
    wait();
    // Reading the flag orders the worker's last accesses before the members go, also for tools that
    // do not see inside Qt's wait.
    (void)IsProgramRunning();
}

bool OrvcodeThread::LoadAndRun(const QString& text)
{
    // A program that has just ended leaves its thread a moment to return.
    if (isRunning() && !IsProgramRunning())
        wait(QDeadlineTimer(StopWaitMs));
    if (isRunning() || IsProgramRunning()) {
        qWarning() << "An Orvcode program still runs; the new one is not loaded";
        return false;
    }
    mSource = text;
    OrvcodeAssembler assembler;
    // A failed assembly returns before the memory and the symbols change, so the results of the
    // previous run stay readable.
    if (!assembler.Assemble(text)) {
        qWarning() << "Failed to assemble the Orvcode";
        return false;
    }
    mMemory = assembler.mImage;
    // Taken before the padding, else it would be the padded size. An image of 1000 bytes gets
    // 15384 zeros and grows to 16384.
    mCodeLength = mMemory.size();
    mMemory.append(QByteArray(LoadedMemorySize - mMemory.size(), '\0'));
    mSymbols = assembler.mSymbols;
    for (const OrvcodeBuiltInName& builtIn : OrvcodeBuiltInNames)
        mSymbols.insert(QString::fromLatin1(builtIn.mName), -builtIn.mNumber);
    mStop = false;
    // Set before start(), so the program counts as running as soon as LoadAndRun returns, even if
    // the worker has not been scheduled yet.
    mProgramRunning.store(true, std::memory_order_release);
    start(QThread::InheritPriority);
    return true;
}

bool OrvcodeThread::Stop()
{
    mStop = true;
    // Notified without mWaitMutex, so the wake-up can fall between the check in WaitMs and its
    // sleep; the 2 ms poll then ends the wait.
    mWake.notify_all();
    // False after 2 s leaves mStop set, so the worker still ends at its next check. A thread that
    // was never started gives true.
    return wait(QDeadlineTimer(StopWaitMs)) && !IsProgramRunning();
}

void OrvcodeThread::run()
{
    mMemory.append(QByteArray(OrvcodeMachine::MemorySize - mMemory.size(), '\0'));
    const bool loaded = mMachine.Reset(mCodeLength, OrvcodeMachine::StackSize, OrvcodeMachine::MemorySize);
    mMachine.Heap().HeapReset(OrvcodeMachine::HeapStart, OrvcodeMachine::HeapSize);
    mStartTick = ZTimeSource::NowNs() / 1000000;
    // A refused reset skips the loop but still reaches the store at the end, without which the
    // program would count as running for good.
    if (!loaded)
        mStop = true;
    while (!mStop) {
        // The flag is read before each instruction. 1000 steps and then 10 ms of pause allow at
        // most 100000 instructions per second of the time source.
        for (int step = 0; step < SliceSteps && !mStop; ++step) {
            if (!mMachine.Step()) {
                mStop = true;
                break;
            }
        }
        if (!mStop)
            WaitMs(SlicePauseMs);
    }
    mProgramRunning.store(false, std::memory_order_release);
}

bool OrvcodeThread::WaitMs(qint64 milliseconds)
{
    const qint64 deadline = ZTimeSource::NowNs() + milliseconds * 1000000;
    std::unique_lock<std::mutex> lock(mWaitMutex);
    mWaitingUntilNs = deadline;
    bool waited = false;
    // The stop is looked at before the deadline, so a stopped thread gets false even when its time
    // is up. Zero or negative times return true at once otherwise.
    while (!mStop) {
        const qint64 left = deadline - ZTimeSource::NowNs();
        if (left <= 0) {
            waited = true;
            break;
        }
        // The time source may be a test clock: look again shortly rather than sleep it all.
        mWake.wait_for(
            lock, std::min<std::chrono::nanoseconds>(std::chrono::nanoseconds(left), OrvcodeWaitPoll));
    }
    mWaitingUntilNs = -1;
    return waited;
}

bool OrvcodeThread::RunOnOwnerThread(std::function<void()> call)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    // On the main thread a queued call could not be delivered while this method waits for it, so
    // it runs directly.
    if (QThread::currentThread() == application->thread()) {
        call();
        return true;
    }
    // Shared by the worker and the queued lambda, because the lambda may be delivered after the
    // worker has left this method.
    auto pending = std::make_shared<OrvcodeOwnerCall>();
    pending->mCall = std::move(call);
    QMetaObject::invokeMethod(
        application,
        [pending] {
            std::unique_lock<std::mutex> lock(pending->mMutex);
            if (pending->mAbandoned)
                return;
            lock.unlock();
            pending->mCall();
            lock.lock();
            pending->mFinished = true;
            pending->mDone.notify_all();
        },
        Qt::QueuedConnection);
    // This limit runs on the system's clock, not on the time source, so a test clock that stands
    // still cannot hold the worker here.
    const QDeadlineTimer limit(OwnerCallLimitMs);
    std::unique_lock<std::mutex> lock(pending->mMutex);
    while (!pending->mFinished) {
        if (mStop) {
            pending->mAbandoned = true;
            return false;
        }
        if (limit.hasExpired()) {
            pending->mAbandoned = true;
            qWarning() << "An Orvcode hardware call got no answer within" << OwnerCallLimitMs << "ms";
            return false;
        }
        pending->mDone.wait_for(lock, OrvcodeWaitPoll);
    }
    return true;
}

qint64 OrvcodeThread::ElapsedMs() const
{
    constexpr qint64 wrap = 1000000000;
    const qint64 now = ZTimeSource::NowNs() / 1000000;
    // Both ticks are reduced to below 1000000000 ms. A start at 999999500 and now at 1000000200
    // give 200 - 999999500 = -999999300, and adding the wrap gives 700. The count starts again at
    // 0 after 1000000000 ms.
    qint64 elapsed = now % wrap - mStartTick % wrap;
    if (elapsed < 0)
        elapsed += wrap;
    return elapsed;
}

bool OrvcodeThread::CallBuiltIn(int number, quint32* t)
{
    *t = OrvcodeMachine::FromFloat(0.0f);
    if (number >= OrvcodeHardwareFunctions::First && number <= OrvcodeHardwareFunctions::Last) {
        mHardware.Call(number, t);
        return true;
    }
    if (number >= OrvcodeListFunctions::First && number <= OrvcodeListFunctions::Last) {
        OrvcodeListFunctions::Call(mMachine, number, t);
        return true;
    }
    if (number >= OrvcodeTextFunctions::First && number <= OrvcodeTextFunctions::Last) {
        OrvcodeTextFunctions::Call(mMachine, number, t);
        return true;
    }
    return false;
}

QString OrvcodeThread::SymbolName(int number)
{
    // Searches by value in the order of the names, so of several symbols with the same number the
    // first by name is returned.
    for (auto symbol = mSymbols.constBegin(); symbol != mSymbols.constEnd(); ++symbol) {
        if (symbol.value() == number) {
            QByteArray name = symbol.key().toUtf8().left(OrvcodeSymbolNameBytes);
            return QString::fromUtf8(name);
        }
    }
    return QString();
}

QString OrvcodeThread::FormatCell(int address) const
{
    return mMachine.FormatCell(address);
}
