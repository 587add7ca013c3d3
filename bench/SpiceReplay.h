#pragma once
#include "CrossPlatform/circuit/NgspiceEngine.h"
#include "CrossPlatform/circuit/SpiceEngine.h"

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QStringList>

#include <ngspice/sharedspice.h>

#include <vector>

// The real engine, recording what the adapter gives it, so that a baseline can send the same.
class RecordingEngine : public SpiceEngine
{
public:
    bool Initialise(Listener* listener) override { return mReal.Initialise(listener); }
    bool LoadCircuit(const QStringList& lines) override
    {
        if (mRecording)
            mSteps.append({ true, lines });
        return mReal.LoadCircuit(lines);
    }
    bool Command(const QString& command) override
    {
        if (mRecording)
            mSteps.append({ false, { command } });
        return mReal.Command(command);
    }

    NgspiceEngine mReal;
    bool mRecording = false;
    // A circuit (true) or a command, in order.
    QList<QPair<bool, QStringList>> mSteps;
};

// Hears only the end of the engine's background run.
struct EndListener : SpiceEngine::Listener
{
    void OnOutput(const QString&) override { }
    void OnStatus(const QString&) override { }
    void OnControlledExit(int) override { }
    void OnData(const QVector<QPair<QString, double>>&) override { }
    void OnInitData(const QStringList&) override { }
    void OnBackgroundRunning(bool running) override { mEnded = !running; }
    bool mEnded = false;
};

// The steps sent straight to the library; the end of a background run is awaited as the adapter
// does, from the engine's report handed to this thread.
inline void Replay(const QList<QPair<bool, QStringList>>& steps, EndListener& listener)
{
    for (const auto& step : steps) {
        if (step.first) {
            std::vector<QByteArray> texts;
            for (const QString& line : step.second)
                texts.push_back(line.toUtf8());
            std::vector<char*> lines;
            for (QByteArray& text : texts)
                lines.push_back(text.data());
            lines.push_back(nullptr);
            ngSpice_Circ(lines.data());
            continue;
        }
        QByteArray command = step.second.first().toUtf8();
        const bool background = step.second.first() == QLatin1String("bg_run");
        listener.mEnded = false;
        ngSpice_Command(command.data());
        while (background && !listener.mEnded)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
