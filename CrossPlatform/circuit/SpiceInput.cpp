/*
 * Builds a SPICE netlist as text, runs it through the engine and turns the engine's answers into
 * broadcasts to the simulators. The order is Reset, the Add methods, LoadCircuit, then the
 * analysis commands, and ReleaseCircuit at the end. The Add methods return the names under which
 * results come back. Engine state is static and shared by all adapters, as there is one engine per
 * process. Reports arrive in the static ng_ handlers, which learn the capacitor concerned from
 * SpiceCapacitorKey, set just before the commands that ask about it.
 */
#include "CrossPlatform/circuit/SpiceInput.h"

#include "CrossPlatform/circuit/GraphicsComponent.h"
#include "CrossPlatform/circuit/ISimulationOwner.h"
#include "CrossPlatform/circuit/NgspiceEngine.h"
#include "CrossPlatform/circuit/SimulatorRegistry.h"
#include "framework/constants/CircuitSimulationConstants.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <memory>

namespace {

// Passes the engine's reports to the adapter's handlers.
class SpiceInputListener : public SpiceEngine::Listener
{
public:
    void OnOutput(const QString& line) override { SpiceInput::ng_SendChar(line); }
    void OnStatus(const QString& status) override { SpiceInput::ng_SendStat(status); }
    void OnControlledExit(int status) override { SpiceInput::ng_ControlledExit(status); }
    void OnData(const QVector<QPair<QString, double>>& values) override { SpiceInput::ng_SendData(values); }
    void OnInitData(const QStringList& names) override { SpiceInput::ng_SendInitData(names); }
    void OnBackgroundRunning(bool running) override { SpiceInput::ng_BGThreadRunning(running); }
};

// One listener serves all adapters, so its handlers are static and find the waiting adapter
// through the variables below.
SpiceInputListener sListener;
// Not owned; null selects the ngspice engine that Engine() creates on first use.
SpiceEngine* sEngineInUse = nullptr;
bool sEngineInitialised = false;
// Set by an exit request of the engine: it is not used again in this process.
bool sEngineExited = false;
// While set, ng_SendData drops the computed vectors; printed text still gets through.
bool sSuppressVectorData = false;
// The adapter waiting for the end of a background run; null outside one.
SpiceInput* sWaitingInput = nullptr;
// Borrowed from the waiting adapter, which creates and deletes it.
QEventLoop* sWaitLoop = nullptr;
// Tells a finished run from a loop that was left for another reason.
bool sBackgroundEnded = false;
bool sCircuitLoaded = false;

SpiceEngine& Engine()
{
    if (sEngineInUse)
        return *sEngineInUse;
    static std::unique_ptr<NgspiceEngine> real(new NgspiceEngine);
    return *real;
}

QString Number(double value)
{
    // Six significant digits and a decimal point in every locale: 4700000 becomes 4.7e+06.
    return QString::number(value, 'g', 6);
}

// The first number of an engine line, read in the C convention; none when it is not finite.
bool ParseFirstNumber(const QString& text, double& value)
{
    static const QRegularExpression number(SpiceNumberPattern);
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return false;
    bool ok = false;
    value = QLocale::c().toDouble(match.capturedRef(0), &ok);
    return ok && std::isfinite(value);
}

bool Refused(const char* element, double value)
{
    // The Add methods call this before they touch a counter or the netlist, so a refused element
    // leaves no trace but the empty name returned. Zero and negative values pass.
    if (std::isfinite(value))
        return false;
    qWarning().noquote() << "SpiceInput: no" << element << "with the value" << value;
    return true;
}

// Code models come from the engine's start-up file, or from the installed library, never from the
// working folder.
QString CodeModelLine()
{
    // Worked out once per process, so a library found missing stays missing until a restart.
    static const QString line = []() {
        QFile spinit(QStringLiteral(VELMARIN_NGSPICE_SPINIT));
        // The start-up file already names this library, so the netlist needs no line of its own;
        // empty tells the caller to add nothing.
        if (spinit.open(QIODevice::ReadOnly) && spinit.readAll().contains("xtradev.cm"))
            return QString();
        const QString path = QStringLiteral(VELMARIN_NGSPICE_CODEMODEL);
        if (QFile::exists(path))
            return QStringLiteral("pre_codemodel ") + path;
        qWarning().noquote() << "SpiceInput: no code model library at" << path;
        return QString();
    }();
    return line;
}

} // namespace

SpiceInput::SpiceInput()
{
    mWaitTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &SpiceInput::OnWaitTimeout));
    // SPICE takes the first line as the title, so it must not be an element. The rshunt option
    // ties each node to ground through 1e13 ohms, which gives floating nodes a path for direct
    // current.
    mNetlistStr = QStringLiteral("Spice input string\n.option rshunt = 1.0e13\n");
}

SpiceInput::~SpiceInput()
{
    // If the adapter goes during its wait, the shared pointers must go too, or a late report would
    // call quit on a deleted loop.
    if (sWaitingInput == this) {
        sWaitingInput = nullptr;
        sWaitLoop = nullptr;
    }
    delete mWaitLoop;
}

void SpiceInput::UseEngine(SpiceEngine* engine)
{
    sEngineInUse = engine;
    // Clearing the flags makes the next InitEngine start the new engine, even if the former one
    // had asked to exit.
    sEngineInitialised = false;
    sEngineExited = false;
    sCircuitLoaded = false;
    sSuppressVectorData = false;
}

bool SpiceInput::InitEngine()
{
    if (sEngineExited)
        return false;
    // A failed start is not remembered, so the next call tries again; an exit request, tested
    // above, is final until UseEngine.
    if (!sEngineInitialised) {
        sEngineInitialised = Engine().Initialise(&sListener);
        if (!sEngineInitialised)
            qWarning().noquote() << "SpiceInput::InitEngine: the circuit engine could not be started";
    }
    return sEngineInitialised;
}

bool SpiceInput::IsEngineInitialised()
{
    return sEngineInitialised && !sEngineExited;
}

void SpiceInput::Reset()
{
    // Names are numbered afresh for each netlist, so entries of the former one must go along with
    // their counters.
    mSources.clear();
    mCapacitors.clear();
    mDiodes.clear();
    mResistorCounter = 0;
    mSourceCounter = 0;
    mCapacitorCounter = 0;
    mDiodeCounter = 0;
    InitEngine();
    mNetlistStr = QStringLiteral("Spice input string\n.option rshunt = 1.0e13\n");
}

QString SpiceInput::AddResistor(int netA, int netB, double ohms)
{
    if (Refused("resistor", ohms))
        return {};
    // One counter numbers resistors, wires, current probes and the sources' inner resistances, so
    // their names cannot clash: a resistor r1, a probe vr2, a wire r3.
    const QString name = QStringLiteral("r%1").arg(++mResistorCounter);
    const QString vector = SpiceCurrentVector.arg(name);
    mNetlistStr += SpiceResistanceLine.arg(mResistorCounter).arg(netA).arg(netB).arg(Number(ohms));
    AddSave(vector);
    return vector;
}

QString SpiceInput::AddMeterResistor(int netA, int netB, double ohms)
{
    return AddResistor(netA, netB, ohms);
}

QString SpiceInput::AddWireResistor(int netA, int netB)
{
    const QString name = QStringLiteral("r%1").arg(++mResistorCounter);
    const QString vector = SpiceCurrentVector.arg(name);
    mNetlistStr += SpiceResistanceLine.arg(mResistorCounter).arg(netA).arg(netB).arg(SpiceShortResistance);
    AddSave(vector);
    return vector;
}

QString SpiceInput::AddZeroVoltSource(int netA, int netB)
{
    // The letters vr keep the probe apart from a voltage source such as v2. Unlike the resistor
    // methods, this returns the element's name and not a current vector.
    const QString name = QStringLiteral("vr%1").arg(++mResistorCounter);
    mNetlistStr += SpiceCurrentProbeLine.arg(mResistorCounter).arg(netA).arg(netB);
    AddSave(QStringLiteral("i(%1)").arg(name));
    return name;
}

QString SpiceInput::AddVoltageSource(int netA, int netB, double volts)
{
    if (Refused("voltage source", volts))
        return {};
    const int k = ++mSourceCounter;
    const QString name = QStringLiteral("v%1").arg(k);
    // The source feeds a node of its own, and a resistor leads from there to netA, so a short
    // between the nets draws a limited current. With two resistors present, the first source is v1
    // and its inner resistance r3.
    const QString inner = SpiceInnerNodePrefix + QString::number(k);
    mNetlistStr += SpiceVoltageSourceLine.arg(k).arg(inner).arg(netB).arg(Number(volts));
    AddSave(QStringLiteral("i(%1)").arg(name));
    mNetlistStr
        += SpiceResistanceLine.arg(++mResistorCounter).arg(inner).arg(netA).arg(SpiceSourceInnerResistance);
    mSources.append({ name, netA, netB, volts, 1 });
    return name;
}

QString SpiceInput::AddCapacitor(
    int netA, int netB, double farads, double initialVolts, GraphicsComponent* item)
{
    if (Refused("capacitor", farads) || Refused("capacitor start voltage", initialVolts))
        return {};
    // Capacitors count from 0, the other elements from 1; the number is also the entry's index in
    // mCapacitors.
    const int k = mCapacitorCounter;
    const QString name = QStringLiteral("c%1").arg(k);
    const QString vector = SpiceCurrentVector.arg(name);
    mNetlistStr += SpiceCapacitorLine.arg(k).arg(netA).arg(netB).arg(Number(farads), Number(initialVolts));
    AddSave(vector);
    mNetlistStr += SpiceCapacitorBleedLine.arg(k).arg(netA).arg(netB);
    mCapacitors.append({ name, netA, netB, farads, item });
    ++mCapacitorCounter;
    return vector;
}

QString SpiceInput::AddDiode(int netA, int netB, double forwardVolts)
{
    if (Refused("diode", forwardVolts))
        return {};
    // Each diode gets its own subcircuit and model, because the forward voltage is part of the
    // model. The third one is instance x3, and its returned probe name is v.x3.vrx.
    const int k = ++mDiodeCounter;
    const QString model = SpiceDiodeModelPrefix + QString::number(k);
    const QString instance = QStringLiteral("x%1").arg(k);
    mNetlistStr += SpiceDiodeSubcircuitHead.arg(k);
    mNetlistStr += SpiceDiodeModelInstanceLine.arg(k).arg(SpiceDiodeAnodePin, SpiceDiodeInnerNode, model);
    mNetlistStr += SpiceDiodeProbeLine;
    mNetlistStr += SpiceDiodeModelLine.arg(
        model, SpiceDiodeOffResistance, SpiceDiodeOnResistance, Number(forwardVolts));
    mNetlistStr += SpiceSubcircuitEnd;
    mNetlistStr += SpiceDiodeInstanceLine.arg(k).arg(netA).arg(netB);
    AddSave(SpiceDiodeCurrentVector.arg(instance));
    // The element inside the subcircuit comes first and the instance second; SetDiodeOffResistance
    // relies on this order.
    mDiodes.append({ QStringLiteral("a%1").arg(k), instance });
    return QStringLiteral("v.%1.vrx").arg(instance);
}

void SpiceInput::AddSave(const QString& vector)
{
    mNetlistStr += SpiceSaveLine.arg(vector);
}

void SpiceInput::SetSourceFlag(const QString& name, int flag)
{
    for (SourceEntry& source : mSources) {
        if (source.mName == name) {
            source.mFlag = flag;
            return;
        }
    }
}

bool SpiceInput::LoadCircuit()
{
    // Only diodes need the code model, so a circuit without them loads even where the library is
    // missing.
    if (mDiodeCounter > 0) {
        const QString codeModel = CodeModelLine();
        if (!codeModel.isEmpty())
            mNetlistStr += QStringLiteral(".control\n%1\n.endc\n").arg(codeModel);
    }
    // The text is closed here, so elements added later would stand after the end line; Reset has
    // to come before the next netlist.
    mNetlistStr += QStringLiteral("\n.end");
    qDebug().noquote() << "DEBUG_SHOW_NGSPICE_NETLIST "
                       << "SpiceInput::LoadCircuit"
                       << "mNetlistStr: " << mNetlistStr;
    return RunBackground();
}

bool SpiceInput::RunBackground()
{
    if (!InitEngine())
        return false;
    // The shared wait variables hold one adapter. The event loop below can run code that starts
    // another simulation, which is turned away here.
    if (sWaitingInput) {
        qWarning().noquote() << "SpiceInput::RunBackground: a background run is still awaited";
        return false;
    }
    if (!Engine().LoadCircuit(mNetlistStr.split(QLatin1Char('\n')))) {
        qWarning().noquote() << "SpiceInput::RunBackground: the engine refused the circuit";
        return false;
    }
    sCircuitLoaded = true;
    delete mWaitLoop;
    mWaitLoop = new QEventLoop;
    // Connected before the run starts, so that a quick end is not missed.
    if (mOwner)
        mOwner->ConnectQuitEventLoop(mWaitLoop);
    // Set before bg_run, as the end may be reported while that command is still being sent.
    sWaitingInput = this;
    sWaitLoop = mWaitLoop;
    sBackgroundEnded = false;
    mTimedOut = false;
    bool ok = SendCommand(QStringLiteral("bg_run"));
    // Quitting a loop that is not yet running has no effect, so a run that has already ended must
    // skip the wait or it would last until the timeout.
    if (ok && !sBackgroundEnded && !sEngineExited) {
        mWaitTimer.SetInterval(BackgroundRunTimeoutMs);
        mWaitTimer.Start();
        // User input is held back during the wait, while the engine's queued reports are still
        // delivered.
        mWaitLoop->exec(QEventLoop::ExcludeUserInputEvents);
        mWaitTimer.Stop();
    }
    sWaitingInput = nullptr;
    sWaitLoop = nullptr;
    if (mTimedOut)
        qWarning().noquote() << "SpiceInput::RunBackground: the engine did not finish within"
                             << BackgroundRunTimeoutMs << "ms";
    if (sEngineExited)
        qWarning().noquote() << "SpiceInput::RunBackground: the engine asked to exit";
    // Leaving the loop proves nothing by itself, since the owner, the timer or an exit request can
    // end it too; success needs the reported end of the run.
    ok = ok && sBackgroundEnded && !mTimedOut && !sEngineExited;
    // Sent after a timeout as well, so that the background thread stops before other commands
    // follow. An engine that asked to exit gets no more commands.
    if (!sEngineExited)
        SendCommand(QStringLiteral("bg_halt"));
    delete mWaitLoop;
    mWaitLoop = nullptr;
    return ok;
}

void SpiceInput::OnWaitTimeout(ZTimer&, ZTimerElapsedEventArgs&)
{
    // Noted before the loop ends, so that RunBackground can tell a timeout from a finished run.
    mTimedOut = true;
    if (mWaitLoop)
        mWaitLoop->quit();
}

bool SpiceInput::SendCommand(const QString& command)
{
    // Starts the engine if need be; after an exit request every command fails here without
    // reaching it.
    if (!InitEngine())
        return false;
    const bool ok = Engine().Command(command);
    if (!ok)
        qWarning().noquote() << "SpiceInput: the engine failed the command" << command;
    return ok;
}

bool SpiceInput::SendDCCommand()
{
    QString sweeps;
    for (const SourceEntry& source : qAsConst(mSources)) {
        const QString volts = Number(source.mVoltage);
        // Start, stop and step are all the source's own voltage, so a 9 V source is swept from 9
        // to 9, which is a single point. All sources go into one command.
        sweeps += SpiceDcSweep.arg(source.mName, volts, volts, volts);
    }
    const QString command = mSources.isEmpty() ? QString() : SpiceDcCommand.arg(sweeps);
    qDebug().noquote() << "DEBUG_SHOW_NGSPICE_NETLIST "
                       << "SpiceInput::SendDCCommand"
                       << "command: " << command;
    // Nothing to sweep: no operating point to ask for.
    return command.isEmpty() || SendCommand(command);
}

QString SpiceInput::NodeExpression(const CapacitorEntry& entry)
{
    // Net 0 is ground, so the other net's voltage is enough: nets 0 and 5 give the voltage of 5,
    // not its negative, and nets 3 and 5 give the voltage between them.
    if (entry.mNetA == 0)
        return SpiceNodeVoltage.arg(entry.mNetB);
    if (entry.mNetB == 0)
        return SpiceNodeVoltage.arg(entry.mNetA);
    return SpiceNodeVoltageBetween.arg(entry.mNetA).arg(entry.mNetB);
}

void SpiceInput::SetDiodeOffResistance(const QString& ohms)
{
    if (mDiodeCounter <= 0)
        return;
    for (const auto& diode : qAsConst(mDiodes)) {
        // Instance first, then element, the reverse of the order in which the pair is stored.
        const QString command = SpiceAltermodCommand.arg(diode.second, diode.first, ohms);
        qDebug().noquote() << "DEBUG_SHOW_NGSPICE_NETLIST " << command;
        SendCommand(command);
    }
}

bool SpiceInput::GetIsChargingOrDischarging()
{
    // For the test run the diodes get their on-resistance in place of the off-resistance, so they
    // conduct both ways. A failure breaks out of the loop instead of returning, so the
    // off-resistance is put back in any case.
    SetDiodeOffResistance(SpiceDiodeOnResistance);
    // Step, stop, start of recording and largest step, in that order; uic starts from the
    // capacitors' given voltages.
    bool ok = SendCommand(QStringLiteral("tran 10ms 600ms 10ms 10ms uic"));
    for (const CapacitorEntry& entry : qAsConst(mCapacitors)) {
        if (!ok)
            break;
        // The printed answer does not name its capacitor. ng_SendChar takes the name from this
        // key, so it must be set before the commands and kept until they have reported.
        SpiceCapacitorKey = SpiceCurrentVector.arg(entry.mName);
        SendCommand(QStringLiteral("let deltav=") + NodeExpression(entry));
        SendCommand(QStringLiteral("meas tran ischarging MAX deltav from=1ms to=600ms"));
        // The measurement stores the maximum; printing it is what brings the number to
        // ng_SendChar.
        SendCommand(QStringLiteral("print ischarging"));
    }
    SetDiodeOffResistance(SpiceDiodeOffResistance);
    return ok;
}

bool SpiceInput::CalculateTimeToChargeCapacitor()
{
    // False without capacitors, and a single one that has no item or is not charging sends all of
    // them down the second path.
    bool allCharging = !mCapacitors.isEmpty();
    for (const CapacitorEntry& entry : qAsConst(mCapacitors))
        allCharging = allCharging && entry.mItem && entry.mItem->IsCharging();
    SetDiodeOffResistance(SpiceDiodeOnResistance);
    bool ok = true;
    // With a source and all capacitors charging, the engine works out the resistance seen by each;
    // otherwise it is estimated from average voltage and current.
    if (!mSources.isEmpty() && allCharging) {
        for (const CapacitorEntry& entry : qAsConst(mCapacitors)) {
            QPair<int, int> nets = mOwner ? mOwner->GetCapacitorNodes(entry.mItem) : QPair<int, int>(0, 0);
            // The largest int paired with the smallest counts as no answer from the owner, and the
            // capacitor's own nets are used. The smallest is written as a subtraction because
            // 2147483648 does not fit an int literal.
            if (nets.first == 2147483647 && nets.second == -2147483647 - 1)
                nets = { entry.mNetA, entry.mNetB };
            SpiceCapacitorKey = SpiceCurrentVector.arg(entry.mName);
            SpiceImpedanceKey = SpiceImpedanceKeyFormat.arg(nets.first).arg(nets.second);
            // The transfer function takes the first source as its input, and its output impedance
            // is the resistance wanted.
            const QString command = QStringLiteral("tf v(%1,%2) %3")
                                        .arg(nets.first)
                                        .arg(nets.second)
                                        .arg(mSources.first().mName);
            qDebug().noquote() << "DEBUG_SHOW_NGSPICE_NETLIST "
                               << "SpiceInput::CalculateTimeToChargeCapacitor"
                               << "command: " << command;
            // The command stands first, so a failure for one capacitor does not keep the rest from
            // being asked.
            ok = SendCommand(command) && ok;
        }
    } else {
        // This run only feeds the measurements below; its samples would otherwise reach the
        // simulators as results.
        sSuppressVectorData = true;
        ok = SendCommand(QStringLiteral("tran 10ms 600ms 10ms 10ms uic"));
        sSuppressVectorData = false;
        for (const CapacitorEntry& entry : qAsConst(mCapacitors)) {
            if (!ok)
                break;
            SpiceCapacitorKey = SpiceCurrentVector.arg(entry.mName);
            // Resistance is average voltage over average current, without sign: 2 V and -0.01 A
            // give 200. A zero current takes 100 instead of dividing by zero. The engine reads the
            // if block line by line, so the order and the closing end matter.
            const QStringList commands {
                QStringLiteral("let capNode=") + NodeExpression(entry),
                QStringLiteral("meas tran capVolt AVG capNode from=10ms to=600ms"),
                QStringLiteral("let pvec1=@") + entry.mName + QStringLiteral("[i]"),
                QStringLiteral("meas tran capCurrent1 AVG pvec1 from=10ms to=600ms"),
                QStringLiteral("if capCurrent1 = 0"),
                QStringLiteral("let RCalc=100"),
                QStringLiteral("else"),
                QStringLiteral("let RCalc=abs(capVolt/capCurrent1)"),
                QStringLiteral("end"),
                QStringLiteral("print RCalc"),
            };
            for (const QString& command : commands)
                SendCommand(command);
        }
    }
    SetDiodeOffResistance(SpiceDiodeOffResistance);
    return ok;
}

bool SpiceInput::StartSimulationWithCapacitor(double stepMs, double stopSeconds)
{
    // The step carries the suffix ms and the stop time is in plain seconds: 10 and 5 give "tran
    // 10ms 5 uic".
    const QString command = QStringLiteral("tran ") + Number(stepMs) + QStringLiteral("ms ")
        + Number(stopSeconds) + QStringLiteral(" uic");
    const bool ok = SendCommand(command);
    qDebug().noquote() << "DEBUG_SHOW_NGSPICE_NETLIST "
                       << "SpiceInput::StartSimulationWithCapacitor"
                       << "command: " << command;
    return ok;
}

void SpiceInput::ReleaseCircuit()
{
    // The flag is shared, so a second release, from whichever adapter, does nothing.
    if (!sCircuitLoaded || !IsEngineInitialised())
        return;
    // Takes the circuit out of the engine; the next command frees the results its runs have
    // stored.
    SendCommand(QStringLiteral("remcirc"));
    SendCommand(QStringLiteral("destroy all"));
    sCircuitLoaded = false;
}

void SpiceInput::LogNetlist() const
{
    qDebug().noquote() << "ngspice netlist: " << mNetlistStr;
}

// Reports

void SpiceInput::ng_SendChar(const QString& text)
{
    // The background run only loads the circuit; its analyses are sent after it, so the engine's
    // word that the run itself has none is expected and no error.
    if (text.contains(QLatin1String("No job"))
        || text.contains(QLatin1String("run simulation not started"))) {
        qDebug().noquote() << "SpiceInput::ng_SendChar: circuit loaded:" << text;
        return;
    }
    if (text.contains(SpiceErrorWord))
        qDebug().noquote() << SpiceErrorLogPrefix << text;
    double value = 0;
    // The first matching word decides, so a line is handled as one kind of report at most; a line
    // without a finite number is dropped.
    if (text.contains(SpiceResistanceWord)) {
        if (ParseFirstNumber(text, value))
            SimulatorRegistry::BroadcastChargeResistance(SpiceCapacitorKey, value);
    } else if (text.contains(SpiceChargingWord)) {
        qDebug().noquote() << "test SPICE::: ischarging" << text;
        // The size of the change counts, not its direction: -0.002 means charging, 3e-8 is taken
        // as noise.
        if (ParseFirstNumber(text, value))
            SimulatorRegistry::BroadcastIsCharging(SpiceCapacitorKey, std::abs(value) >= 1e-6);
    } else if (text.contains(SpiceSingularMatrixWord)) {
        SimulatorRegistry::BroadcastEngineError(false);
    }
}

void SpiceInput::ng_SendStat(const QString& text)
{
    qDebug().noquote() << "SpiceInput::ng_SendStat" << text;
}

void SpiceInput::ng_ControlledExit(int status)
{
    qWarning().noquote() << "SpiceInput::ng_ControlledExit" << status;
    sEngineExited = true;
    // Ends the wait at once instead of leaving RunBackground to its timeout.
    if (sWaitLoop)
        sWaitLoop->quit();
}

void SpiceInput::ng_SendData(const QVector<QPair<QString, double>>& values)
{
    if (sSuppressVectorData || !SimulatorRegistry::Exists())
        return;
    // The phase decides how a step is read; in any other phase its values are dropped.
    const int phase = SimulatorRegistry::ActivePhase();
    if (phase == static_cast<int>(SimulationPhase::OperatingPoint)) {
        for (const auto& value : values)
            SimulatorRegistry::BroadcastOperatingPointValue(value.first, value.second);
    } else if (phase == static_cast<int>(SimulationPhase::Transient)) {
        // Runs from the last vector to the first, so the simulators receive the values in the
        // reverse of the engine's order.
        for (int i = values.size() - 1; i >= 0; --i) {
            const QString& name = values.at(i).first;
            const double value = values.at(i).second;
            if (name == QLatin1String("time") || name.endsWith(QLatin1String("#branch"))
                || name.startsWith(QLatin1Char('@'))) {
                SimulatorRegistry::BroadcastTransientValue(name, value);
            } else if (name.startsWith(QLatin1String("V("))) {
                bool ok = false;
                // Cuts out what stands between the brackets: "V(12)" has 5 characters, so 2 are
                // taken from position 2, giving 12. Nodes with names instead of numbers fail the
                // conversion and are skipped.
                const int node = name.midRef(2, name.size() - 3).toInt(&ok);
                if (ok && name.endsWith(QLatin1Char(')')))
                    SimulatorRegistry::BroadcastNodeVoltageSample(node, value);
            } else if (name.startsWith(QLatin1String("output_impedance_at_V"))) {
                // The answer to the tf command; the key still names the capacitor it was sent for.
                SimulatorRegistry::BroadcastChargeResistance(SpiceCapacitorKey, value);
            }
        }
    }
}

void SpiceInput::ng_SendInitData(const QStringList& names)
{
    for (const QString& name : names) {
        // Currents and node voltages are announced; others, such as time, are not.
        if (name.endsWith(QLatin1String("#branch")) || name.startsWith(QLatin1Char('@'))
            || name.startsWith(QLatin1String("V(")))
            SimulatorRegistry::BroadcastVectorDeclared(name);
    }
}

void SpiceInput::ng_BGThreadRunning(bool running)
{
    qDebug().noquote() << "SpiceInput::ng_BGThreadRunning"
                       << "isrunning: " << running;
    if (running)
        return;
    // The flag is set only for an awaited run, and before the loop is told to quit, because
    // RunBackground reads it right after the wait.
    if (sWaitingInput) {
        sBackgroundEnded = true;
        if (sWaitLoop)
            sWaitLoop->quit();
    }
    SimulatorRegistry::BroadcastQuitEventLoop();
}
