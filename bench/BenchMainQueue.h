#pragma once

#include "bench/BenchApplication.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

// The main thread's queue, which brings worker threads' results home.
inline void BenchMainQueue()
{
    BenchApplication();
    static WinThreadWithMessageQueue queue;
    static const bool attached = [] {
        queue.Attach(QThread::currentThread());
        return true;
    }();
    (void)attached;
}

// Delivers what the workers posted to the main thread.
inline void BenchHandOut()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Sleeps until a worker posts to the main thread (at most the given time), then delivers it. A wait
// that spins on BenchHandOut takes a processor from the very workers it waits for: on one processor
// the worker ran at half speed.
inline void BenchWaitForHandOut(int milliseconds = 100)
{
    QCoreApplication::sendPostedEvents();
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.processEvents(QEventLoop::WaitForMoreEvents);
}
