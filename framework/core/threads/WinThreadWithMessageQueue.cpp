/*
 * Passes each call on to the queue object made together with the thread object, which does the
 * actual work and lives exactly as long.
 */
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include "framework/core/threads/_ThreadWithMessageQueueQT.h"

#include <utility>

WinThreadWithMessageQueue::WinThreadWithMessageQueue()
    : mQueue(new _ThreadWithMessageQueueQT)
{
}

// Defaulted here, not in the header, because unique_ptr can delete the queue object only where its
// class is fully known.
WinThreadWithMessageQueue::~WinThreadWithMessageQueue() = default;

void WinThreadWithMessageQueue::Start(QThread::Priority priority)
{
    mQueue->Start(priority);
}

void WinThreadWithMessageQueue::Attach(QThread* thread)
{
    mQueue->Attach(thread);
}

bool WinThreadWithMessageQueue::PostWork(ZCallback holder)
{
    return mQueue->PostWork(std::move(holder));
}

bool WinThreadWithMessageQueue::PostQuit(ZCallback holder)
{
    return mQueue->PostQuit(std::move(holder));
}

QThread* WinThreadWithMessageQueue::GetThread() const
{
    return mQueue->GetThread();
}

_ThreadWithMessageQueueQT* WinThreadWithMessageQueue::GetCurrentThreadQueue()
{
    return _ThreadWithMessageQueueQT::GetCurrentThreadQueue();
}
