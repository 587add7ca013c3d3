#pragma once
#include "CrossPlatform/circuit/SpiceEngine.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// A SPICE engine that answers from a script: each command that begins with a scripted prefix runs
// its reply at once, as the engine's analyses do; a background run ends by a queued report, or never.
// It records what it was given. Main thread.
class ScriptedSpiceEngine : public SpiceEngine
{
public:
    using Reply = std::function<void(Listener&)>;

    bool Initialise(Listener* listener) override;
    bool LoadCircuit(const QStringList& lines) override;
    bool Command(const QString& command) override;

    // The first reply whose prefix begins the command answers it; later ones for the same prefix
    // are used once the earlier ones were.
    void Answer(const QString& prefix, Reply reply);
    // Lines the engine prints in answer to the command.
    void AnswerOutput(const QString& prefix, const QStringList& lines);
    // Declares the vectors, then reports one step per entry.
    void AnswerSteps(const QString& prefix, const QList<QList<QPair<QString, double>>>& steps);

    // What the engine does when asked.
    bool mInitialiseResult = true;
    bool mLoadResult = true;
    bool mBackgroundEnds = true;
    // Commands that begin with one of these fail.
    QStringList mFailingCommands;
    // Runs before each command is answered.
    std::function<void(const QString&)> mOnCommand;

    // What it was given.
    int mInitialiseCount = 0;
    QList<QStringList> mCircuits;
    QStringList mCommands;
    Listener* mListener = nullptr;

private:
    struct Scripted
    {
        QString mPrefix;
        Reply mReply;
        bool mUsed = false;
        bool mRepeat = false;
    };
    QList<Scripted> mScript;
};
