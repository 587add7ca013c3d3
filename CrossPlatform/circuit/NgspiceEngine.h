#pragma once
#include "CrossPlatform/circuit/SpiceEngine.h"

#include <QMutex>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QThread;
struct vecinfoall;
struct vecvaluesall;

// The SPICE engine over the shared engine library, which keeps one engine per process, started once:
// the object that initialised last hears it. Reports from the engine's background thread are copied under a
// lock and handed to the initialising thread through its event queue; reports raised on that thread reach the
// listener at once. Numbers are printed by the engine in the C convention whatever the user's locale.
class NgspiceEngine : public SpiceEngine
{
public:
    NgspiceEngine();
    ~NgspiceEngine() override;
    NgspiceEngine(const NgspiceEngine&) = delete;
    NgspiceEngine& operator=(const NgspiceEngine&) = delete;

    bool Initialise(Listener* listener) override;
    bool LoadCircuit(const QStringList& lines) override;
    bool Command(const QString& command) override;

private:
    static int SendChar(char* text, int id, void* user);
    static int SendStat(char* text, int id, void* user);
    static int ControlledExit(int status, bool unload, bool quit, int id, void* user);
    static int SendData(struct vecvaluesall* values, int count, int id, void* user);
    static int SendInitData(struct vecinfoall* info, int id, void* user);
    static int BackgroundThreadRunning(bool notRunning, int id, void* user);

    static void DeliverToLive(std::function<void(Listener&)> report);
    // On the initialising thread at once, else queued to it.
    void Deliver(std::function<void(Listener&)> report);
    void DrainPending();

    Listener* mListener = nullptr;
    QThread* mOwnerThread = nullptr;
    // Lives on the initialising thread: the queued hand-overs run in its context.
    QObject mRelay;
    QMutex mPendingLock;
    std::vector<std::function<void(Listener&)>> mPending;
    bool mInitialised = false;
};
