#include "framework/core/threads/_ThreadWithMessageQueueQT.h"

#include "framework/core/logging/ZCrashSignalHandler.h"
#include "framework/core/threads/CallbackEvent.h"
#include "framework/core/threads/QuitCallbackEvent.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMap>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <utility>

namespace {

// Queues register from the threads that own them while workers look up their own queue, so the
// map is locked. Never destroyed: queues that outlive static destruction can still unregister.
struct ThreadRegistry
{
    std::mutex mMutex;
    QMap<QThread*, _ThreadWithMessageQueueQT*> mQueues;
};

ThreadRegistry& Registry()
{
    static ThreadRegistry* registry = new ThreadRegistry;
    return *registry;
}

void Register(QThread* thread, _ThreadWithMessageQueueQT* queue)
{
    ThreadRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mMutex);
    registry.mQueues.insert(thread, queue);
}

// Only this queue's entries go: a later queue registered for the same thread keeps its own.
void Unregister(_ThreadWithMessageQueueQT* queue)
{
    ThreadRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mMutex);
    for (auto it = registry.mQueues.begin(); it != registry.mQueues.end();) {
        if (it.value() == queue)
            it = registry.mQueues.erase(it);
        else
            ++it;
    }
}

quint64 NextSerial()
{
    static std::atomic<quint64> serial { 0 };
    return ++serial;
}

// Work that throws must not take the thread down; the exception is logged and the loop goes on.
void RunCaught(ZCallback& holder)
{
    try {
        holder.Call();
    } catch (const std::exception& exception) {
        qDebug().noquote() << "Exception caught:" << QString::fromLocal8Bit(exception.what());
    } catch (...) {
        qDebug().noquote() << "Exception caught:"
                           << "unknown exception";
    }
}

const char* const NotStartedMessage = "WinThreadWithMessageQueue::PostWork: Error, thread not started";

} // namespace

_ThreadWithMessageQueueQT::_ThreadWithMessageQueueQT()
    : mSerial(NextSerial())
{
}

_ThreadWithMessageQueueQT::~_ThreadWithMessageQueueQT()
{
    QThread* thread = nullptr;
    bool attached = false;
    {
        std::lock_guard<std::mutex> lock(mStateMutex);
        thread = mThread;
        attached = mAttached;
        mQuitting = true;
    }
    if (!thread)
        return;
    Unregister(this);
    if (attached)
        return;
    if (thread == QThread::currentThread()) {
        // Joining itself would never return; the thread is left to end on its own.
        qWarning() << "_ThreadWithMessageQueueQT::~_ThreadWithMessageQueueQT : destroyed on its own thread";
        thread->quit();
        return;
    }
    thread->quit();
    thread->wait();
    delete thread;
    // Work still queued is deleted unrun by the QObject base.
}

void _ThreadWithMessageQueueQT::Start(QThread::Priority priority)
{
    QThread* thread = nullptr;
    {
        std::lock_guard<std::mutex> lock(mStateMutex);
        if (mThread) {
            qWarning() << "_ThreadWithMessageQueueQT::Start : the queue already has a thread";
            return;
        }
        mQuitting = false;
        thread = new QThread;
        mThread = thread;
    }
    moveToThread(thread);
    // Registered before the thread runs, so its first work already finds its queue.
    Register(thread, this);

    // Start returns once the thread has its event dispatcher. Qt sets that up under locks the
    // thread sanitizer cannot see; this hand-over through a standard mutex makes it visible.
    struct Handshake
    {
        std::mutex mMutex;
        std::condition_variable mStarted;
        bool mDone = false;
    };
    auto handshake = std::make_shared<Handshake>();
    QObject::connect(
        thread, &QThread::started, thread,
        [handshake] {
            // Runs on the new thread before any work does.
            ZCrashSignalHandler::PrepareThread();
            std::lock_guard<std::mutex> lock(handshake->mMutex);
            handshake->mDone = true;
            handshake->mStarted.notify_all();
        },
        Qt::DirectConnection);
    thread->start(priority);
    std::unique_lock<std::mutex> lock(handshake->mMutex);
    handshake->mStarted.wait(lock, [&handshake] { return handshake->mDone; });
}

void _ThreadWithMessageQueueQT::Attach(QThread* thread)
{
    if (!thread)
        return;
    {
        std::lock_guard<std::mutex> lock(mStateMutex);
        if (mThread)
            return;
        mAttached = true;
        mThread = thread;
    }
    if (thread != this->thread())
        moveToThread(thread);
    Register(thread, this);
}

bool _ThreadWithMessageQueueQT::PostWork(ZCallback holder)
{
    std::lock_guard<std::mutex> lock(mStateMutex);
    if (!mThread) {
        qDebug("%s", NotStartedMessage);
        return false;
    }
    if (mQuitting)
        return false;
    auto* event = new CallbackEvent(std::move(holder));
    mPublished.fetch_add(1, std::memory_order_release);
    QCoreApplication::postEvent(this, event, Qt::NormalEventPriority);
    return true;
}

bool _ThreadWithMessageQueueQT::PostQuit(ZCallback holder)
{
    std::lock_guard<std::mutex> lock(mStateMutex);
    if (!mThread) {
        qDebug("%s", NotStartedMessage);
        return false;
    }
    // A second quit request would end the loop of nothing; it is dropped like late work.
    if (mQuitting)
        return false;
    mQuitting = true;
    auto* event = new QuitCallbackEvent(std::move(holder));
    mPublished.fetch_add(1, std::memory_order_release);
    QCoreApplication::postEvent(this, event, Qt::NormalEventPriority);
    return true;
}

QThread* _ThreadWithMessageQueueQT::GetThread() const
{
    std::lock_guard<std::mutex> lock(mStateMutex);
    return mThread;
}

bool _ThreadWithMessageQueueQT::IsAttached() const
{
    std::lock_guard<std::mutex> lock(mStateMutex);
    return mAttached;
}

bool _ThreadWithMessageQueueQT::IsQuitting() const
{
    std::lock_guard<std::mutex> lock(mStateMutex);
    return mQuitting;
}

_ThreadWithMessageQueueQT* _ThreadWithMessageQueueQT::GetCurrentThreadQueue()
{
    ThreadRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mMutex);
    return registry.mQueues.value(QThread::currentThread(), nullptr);
}

bool _ThreadWithMessageQueueQT::PostWorkToRegistered(QThread* thread, quint64 serial, ZCallback holder)
{
    ThreadRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mMutex);
    // A registered queue is alive: it unregisters before it is destroyed.
    _ThreadWithMessageQueueQT* queue = registry.mQueues.value(thread, nullptr);
    if (!queue || queue->mSerial != serial)
        return false;
    return queue->PostWork(std::move(holder));
}

bool _ThreadWithMessageQueueQT::event(QEvent* event)
{
    mPublished.load(std::memory_order_acquire);
    if (event->type() == CallbackEvent::EventType) {
        RunCaught(static_cast<CallbackEvent*>(event)->Holder());
        return true;
    }
    if (event->type() == QuitCallbackEvent::EventType) {
        RunCaught(static_cast<QuitCallbackEvent*>(event)->Holder());
        QThread::currentThread()->exit(0);
        return true;
    }
    return QObject::event(event);
}
