#pragma once
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// The SPICE engine as the adapter uses it: load a circuit, run commands, and hear what the engine
// prints and computes. Analysis commands run to the end in the calling thread and report in it; a
// background run ("bg_run") reports from the engine's own thread, which an implementation must hand
// over to the thread that initialised it. Commands and loading: that thread only.
class SpiceEngine
{
public:
    // Reached on the thread that initialised the engine, in the order the engine reported.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void OnOutput(const QString& line) = 0;
        virtual void OnStatus(const QString& status) = 0;
        virtual void OnControlledExit(int status) = 0;
        // The values of one step, in the engine's order.
        virtual void OnData(const QVector<QPair<QString, double>>& values) = 0;
        // The vectors the coming run reports.
        virtual void OnInitData(const QStringList& names) = 0;
        virtual void OnBackgroundRunning(bool running) = 0;
    };

    virtual ~SpiceEngine() = default;

    // False when the engine cannot be used; the listener stays in use until the engine goes.
    virtual bool Initialise(Listener* listener) = 0;
    // The netlist, one line per entry; false when the engine refuses it.
    virtual bool LoadCircuit(const QStringList& lines) = 0;
    // False when the engine reports the command as failed.
    virtual bool Command(const QString& command) = 0;
};
