#pragma once
#include "framework/core/events/ZCallback.h"

#include <QObject>
#include <QThread>
#include <atomic>
#include <mutex>

// The queue object of a message-queue thread: it lives on its thread and runs the callbacks posted
// to it there, one at a time, in posting order. Posting is safe from any thread (the state below is
// guarded by mStateMutex); Start, Attach and destruction happen on the thread that owns the queue,
// never on the queue's own worker thread. The process-wide registry of thread to queue is locked.
class _ThreadWithMessageQueueQT : public QObject
{
public:
    _ThreadWithMessageQueueQT();
    ~_ThreadWithMessageQueueQT() override;

    void Start(QThread::Priority priority);
    void Attach(QThread* thread);
    // Both return false when the callback was dropped (and deleted unrun).
    bool PostWork(ZCallback holder);
    bool PostQuit(ZCallback holder);

    QThread* GetThread() const;
    bool IsAttached() const;
    bool IsQuitting() const;
    // Tells this queue apart from a later one that happens to reuse its address.
    quint64 GetSerial() const noexcept { return mSerial; }
    // Work and quits posted so far, whether run yet or not.
    quint64 GetPostCount() const { return mPublished.load(std::memory_order_acquire); }

    static _ThreadWithMessageQueueQT* GetCurrentThreadQueue();
    // Posts work to the queue registered for the thread if it is still the one with that serial;
    // false, with the callback deleted unrun, when that queue is gone.
    static bool PostWorkToRegistered(QThread* thread, quint64 serial, ZCallback holder);

    bool event(QEvent* event) override;

private:
    mutable std::mutex mStateMutex;
    // Publishes each posted event to the queue's thread: Qt hands events over under its own lock,
    // which the thread sanitizer cannot see.
    std::atomic<quint64> mPublished { 0 };
    bool mQuitting = false;
    QThread* mThread = nullptr;
    bool mAttached = false;
    const quint64 mSerial;
};
