#pragma once
#include "CrossPlatform/codetool/runner/LuaThread.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// The outcome of one run: finished (ProgramFinished) or the error of ExecutionError.
struct ProgramOutcome
{
    bool mFinished = false;
    int mError = -1;
};

// Starts the program and handles events until its outcome arrives (bounded); the run has then ended.
inline ProgramOutcome RunProgram(LuaThread& runner, const QString& program, int timeoutMs = 20000)
{
    QSignalSpy finished(&runner, &LuaThread::ProgramFinished);
    QSignalSpy failed(&runner, &LuaThread::ExecutionError);
    ProgramOutcome outcome;
    if (!runner.Start(program)) {
        ADD_FAILURE() << "the runner did not start";
        return outcome;
    }
    const bool ended = QTest::qWaitFor([&] { return finished.count() + failed.count() > 0; }, timeoutMs);
    EXPECT_TRUE(ended) << "no outcome within " << timeoutMs << " ms";
    if (!ended)
        return outcome;
    runner.wait();
    outcome.mFinished = !finished.isEmpty();
    if (!failed.isEmpty())
        outcome.mError = int(failed.first().first().value<LuaThread::Error>());
    return outcome;
}
