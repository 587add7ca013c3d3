#pragma once
#include "framework/core/events/ZCallback.h"

#include <QThread>

#include <memory>

class _ThreadWithMessageQueueQT;

// A thread with a message queue: either a worker of its own (Start) or a binding of an existing
// thread (Attach; the application binds the main thread at start-up). Work posted from any thread
// runs on the queue's thread in posting order. Start, Attach and destruction are called by the
// owner on its own thread; destruction stops and joins an owned worker, without a time limit, and
// deletes work still queued unrun.
class WinThreadWithMessageQueue
{
public:
    WinThreadWithMessageQueue();
    WinThreadWithMessageQueue(const WinThreadWithMessageQueue&) = delete;
    WinThreadWithMessageQueue& operator=(const WinThreadWithMessageQueue&) = delete;
    ~WinThreadWithMessageQueue();

    void Start(QThread::Priority priority = QThread::InheritPriority);
    void Attach(QThread* thread);

    // Any thread. Work posted before Start or after PostQuit is deleted unrun; both return false
    // then.
    bool PostWork(ZCallback holder);
    // The callback (may be empty) runs last; then the thread's event loop ends.
    bool PostQuit(ZCallback holder = ZCallback());

    QThread* GetThread() const;
    _ThreadWithMessageQueueQT* GetQueue() const noexcept { return mQueue.get(); }

    // The queue of the calling thread, or null when it has none.
    static _ThreadWithMessageQueueQT* GetCurrentThreadQueue();

private:
    std::unique_ptr<_ThreadWithMessageQueueQT> mQueue;
};
