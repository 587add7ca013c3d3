#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class GraphicsComponent;
class ISimulationOwner;
class QEventLoop;
class SpiceEngine;
class ZTimerElapsedEventArgs;

// The adapter between one simulator and the SPICE engine: it writes the netlist text of the elements
// the simulator adds, loads it into the engine, sends the commands of the operating point, the
// capacitor probes and the transient, and hands what the engine reports to the simulators through the
// process-wide registry. Every number and name it writes is its own: element names from counters,
// nets as integers, values as finite numbers, so nothing from a file or a label reaches the engine as
// text. The engine is started on first use and shared by the process. Main thread only.
class SpiceInput : public ZEventHandlerHost
{
public:
    // How long a background run of the engine may take before it is halted and reported as failed.
    static constexpr int BackgroundRunTimeoutMs = 5000;

    struct SourceEntry
    {
        QString mName;
        int mNetA;
        int mNetB;
        double mVoltage;
        // 0 once the source was found to deliver no current.
        int mFlag = 1;
    };
    struct CapacitorEntry
    {
        QString mName;
        int mNetA;
        int mNetB;
        double mCapacitance;
        GraphicsComponent* mItem;
    };

    SpiceInput();
    ~SpiceInput() override;
    SpiceInput(const SpiceInput&) = delete;
    SpiceInput& operator=(const SpiceInput&) = delete;

    // The engine the process uses from now on; null returns to the real one. Any run must be over.
    static void UseEngine(SpiceEngine* engine);
    // Starts the engine once per process; false when it cannot be used.
    static bool InitEngine();
    static bool IsEngineInitialised();

    void SetOwner(ISimulationOwner* owner) { mOwner = owner; }
    void Reset();

    // Each appends its element and answers the name under which the engine reports it; a value
    // that is not a finite number adds nothing and answers an empty name.
    QString AddResistor(int netA, int netB, double ohms);
    QString AddMeterResistor(int netA, int netB, double ohms);
    QString AddWireResistor(int netA, int netB);
    QString AddZeroVoltSource(int netA, int netB);
    QString AddVoltageSource(int netA, int netB, double volts);
    // The initial voltage is the capacitor's at the start of a transient.
    QString AddCapacitor(int netA, int netB, double farads, double initialVolts, GraphicsComponent* item);
    // Net A is the anode.
    QString AddDiode(int netA, int netB, double forwardVolts);
    void AddSave(const QString& vector);

    // Finishes the netlist and loads it; returns once the engine's background run has ended, or
    // false after the time-out, a refusal or the engine's exit request.
    bool LoadCircuit();
    bool SendDCCommand();
    // Marks every capacitor charging or not through the owner.
    bool GetIsChargingOrDischarging();
    // Reports every capacitor's charging resistance through the owner.
    bool CalculateTimeToChargeCapacitor();
    bool StartSimulationWithCapacitor(double stepMs, double stopSeconds);
    void SetDiodeOffResistance(const QString& ohms);
    // Drops the loaded circuit and the engine's results, so that runs do not pile up.
    void ReleaseCircuit();
    void LogNetlist() const;

    void SetSourceFlag(const QString& name, int flag);
    int CapacitorCount() const { return mCapacitorCounter; }
    const QString& GetNetlist() const { return mNetlistStr; }
    const QVector<SourceEntry>& GetSources() const { return mSources; }
    const QVector<CapacitorEntry>& GetCapacitors() const { return mCapacitors; }

    // What the engine reports, on the main thread.
    static void ng_SendChar(const QString& text);
    static void ng_SendStat(const QString& text);
    static void ng_ControlledExit(int status);
    static void ng_SendData(const QVector<QPair<QString, double>>& values);
    static void ng_SendInitData(const QStringList& names);
    static void ng_BGThreadRunning(bool running);

private:
    bool RunBackground();
    bool SendCommand(const QString& command);
    // The voltage across the capacitor as the engine writes it.
    static QString NodeExpression(const CapacitorEntry& entry);
    void OnWaitTimeout(ZTimer& timer, ZTimerElapsedEventArgs& arguments);

    QEventLoop* mWaitLoop = nullptr;
    ZTimer mWaitTimer { ZTimer::SingleShot };
    bool mTimedOut = false;
    QVector<SourceEntry> mSources;
    QVector<CapacitorEntry> mCapacitors;
    // Engine instance "a" + k and sub-circuit instance "x" + k of each diode.
    QVector<QPair<QString, QString>> mDiodes;
    int mResistorCounter = 0;
    int mSourceCounter = 0;
    int mCapacitorCounter = 0;
    int mDiodeCounter = 0;
    QString mNetlistStr;
    ISimulationOwner* mOwner = nullptr;
};
