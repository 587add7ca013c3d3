/*
 * Replays scripted replies into the listener, which Initialise must set before any reply can be
 * heard. Command records the text, runs the test's hook, checks for a forced failure, and then
 * either treats it as a background run or looks it up in the script. Replies run inside the
 * Command call; the end of a background run waits for the event loop.
 */
#include "tests/support/circuit/ScriptedSpiceEngine.h"

#include <QCoreApplication>
#include <QMetaObject>

bool ScriptedSpiceEngine::Initialise(Listener* listener)
{
    ++mInitialiseCount;
    mListener = listener;
    return mInitialiseResult;
}

bool ScriptedSpiceEngine::LoadCircuit(const QStringList& lines)
{
    // Recorded even when the load is set to fail.
    mCircuits.append(lines);
    return mLoadResult;
}

bool ScriptedSpiceEngine::Command(const QString& command)
{
    mCommands.append(command);
    // The hook runs before the failure check, so a change it makes to mFailingCommands or the
    // script already applies to this command.
    if (mOnCommand)
        mOnCommand(command);
    for (const QString& failing : qAsConst(mFailingCommands)) {
        if (command.startsWith(failing))
            return false;
    }
    // An exact match that returns before the script is searched, so a reply scripted for "bg_run"
    // is not used.
    if (command == QLatin1String("bg_run")) {
        if (mListener)
            mListener->OnBackgroundRunning(true);
        if (mBackgroundEnds) {
            // The end comes from the engine's thread, after the caller went to wait.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this]() {
                    if (mListener)
                        mListener->OnBackgroundRunning(false);
                },
                Qt::QueuedConnection);
        }
        return true;
    }
    // Replies are taken in the order they were added. With A and then B scripted for one prefix,
    // three matching commands get A, B and B.
    Scripted* answer = nullptr;
    for (Scripted& scripted : mScript) {
        if (command.startsWith(scripted.mPrefix) && !scripted.mUsed) {
            answer = &scripted;
            break;
        }
    }
    if (!answer) {
        // The last reply of a prefix answers every later command too.
        for (int i = mScript.size() - 1; i >= 0; --i) {
            if (command.startsWith(mScript.at(i).mPrefix)) {
                answer = &mScript[i];
                break;
            }
        }
    }
    if (answer) {
        // Marked before the reply runs, so a reply that issues the same command gets the next
        // entry. A command without any match still succeeds, silently.
        answer->mUsed = true;
        if (mListener)
            answer->mReply(*mListener);
    }
    return true;
}

void ScriptedSpiceEngine::Answer(const QString& prefix, Reply reply)
{
    mScript.append({ prefix, std::move(reply) });
}

void ScriptedSpiceEngine::AnswerOutput(const QString& prefix, const QStringList& lines)
{
    Answer(prefix, [lines](Listener& listener) {
        for (const QString& line : lines)
            listener.OnOutput(line);
    });
}

void ScriptedSpiceEngine::AnswerSteps(
    const QString& prefix, const QList<QList<QPair<QString, double>>>& steps)
{
    // The steps are captured by value, so the caller's list may go away. The names come from the
    // first step alone, so later steps should carry the same vectors; with no steps, an empty name
    // list is reported and no data.
    Answer(prefix, [steps](Listener& listener) {
        QStringList names;
        if (!steps.isEmpty()) {
            for (const auto& value : steps.first())
                names.append(value.first);
        }
        listener.OnInitData(names);
        for (const auto& step : steps)
            listener.OnData(QVector<QPair<QString, double>>(step.begin(), step.end()));
    });
}
