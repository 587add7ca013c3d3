#pragma once
#include "CrossPlatform/codetool/runner/LuaThread.h"

#include "tests/support/PrintQString.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// The outcome of one run: finished (ProgramFinished) or the error of ExecutionError.
struct ProgramOutcome
{
    bool mFinished = false;
    int mError = -1;
};

// Starts the program and runs an event loop until its outcome arrives (bounded); the run has then
// ended. The loop wakes for every queued call of the program, so a program that makes many of them
// is not slowed down by polling.
inline ProgramOutcome RunProgram(LuaThread& runner, const QString& program, int timeoutMs = 20000)
{
    QSignalSpy finished(&runner, &LuaThread::ProgramFinished);
    QSignalSpy failed(&runner, &LuaThread::ExecutionError);
    ProgramOutcome outcome;
    if (!runner.Start(program)) {
        ADD_FAILURE() << "the runner did not start";
        return outcome;
    }
    QEventLoop loop;
    QObject::connect(&runner, &LuaThread::ProgramFinished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QObject::connect(&runner, &LuaThread::ExecutionError, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (finished.isEmpty() && failed.isEmpty())
        loop.exec();
    QCoreApplication::processEvents();
    const bool ended = finished.count() + failed.count() > 0;
    EXPECT_TRUE(ended) << "no outcome within " << timeoutMs << " ms";
    if (!ended)
        return outcome;
    runner.wait();
    outcome.mFinished = !finished.isEmpty();
    if (!failed.isEmpty())
        outcome.mError = int(failed.first().first().value<LuaThread::Error>());
    return outcome;
}
