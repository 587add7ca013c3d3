#pragma once

#include "bench/BenchApplication.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QThread>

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
