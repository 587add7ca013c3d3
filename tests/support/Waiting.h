#pragma once
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "framework/core/threads/_ThreadWithMessageQueueQT.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>
#include <thread>

// Waits for the condition without handling events, so that work posted to this thread stays
// queued; false when it did not hold within the time.
inline bool WaitWithoutEvents(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Work posted so far to the message queue of this thread; 0 without one.
inline quint64 PostCountOfThisThread()
{
    const _ThreadWithMessageQueueQT* queue = WinThreadWithMessageQueue::GetCurrentThreadQueue();
    return queue ? queue->GetPostCount() : 0;
}

// Hands out what was posted to this thread so far, and what that posts in turn.
inline void HandOutPostedEvents()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Hands out the results posted to this thread until the condition holds; false when it did not hold
// within the time.
inline bool WaitHandingOutEvents(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    return WaitWithoutEvents(
        [&] {
            HandOutPostedEvents();
            return condition();
        },
        timeoutMs);
}
