/*
 * Checks the circuit simulator from a drawn circuit to the values shown on it, in two ways. The
 * first tests run small circuits on the real ngspice engine and compare currents, voltages and
 * charge times with the hand-calculated solution. The later ones mostly put a scripted engine in
 * its place, which records the commands it gets and returns prepared answers, so command order,
 * parsing, thresholds and failures can be checked exactly. A typical test chooses the engine,
 * draws a circuit, runs it and then reads the diagram and its simulator. The engine choice, the
 * simulator registry and the locale are shared by the process, so the order of set-up and clean-up
 * matters.
 */
#include "tests/CrossPlatform/circuit/CircuitNetlistFixture.h"

#include "CrossPlatform/circuit/CircuitSimulatorList.h"
#include "CrossPlatform/circuit/NgspiceEngine.h"
#include "framework/constants/CircuitSimulationConstants.h"
#include "tests/support/LogCapture.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <qpa/qwindowsysteminterface.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

// A 5 V battery, a resistor and a capacitor in one loop: the battery on top, the resistor right of
// it, the capacitor below the resistor.
struct RcCircuit
{
    TestEditableKind* mSource;
    TestEditableKind* mResistor;
    TestEditableKind* mCapacitor;
};

// Counts the key presses that are really delivered, so a test can tell a key still waiting in the
// queue from one that was handled.
class KeyCounter : public QWidget
{
public:
    int mPresses = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++mPresses; }
};

} // namespace

class CircuitSimulatorTest : public CircuitNetlistTest
{
protected:
    // Each component spans 160 units from its left terminal, which is what the wire ends rely on:
    // the source ends at (160, 80), the resistor runs from (320, 80) to (480, 80) and the
    // capacitor from (320, 400) to (480, 400). A changed position needs the wires moved with it,
    // or the loop stays open.
    RcCircuit BuildRc(double volts, double ohms, double farads)
    {
        RcCircuit rc {};
        rc.mSource = Between(CircuitItemSourceType, 0, 80, volts);
        rc.mResistor = Between(CircuitItemResistorType, 320, 80, ohms);
        rc.mCapacitor = Between(CircuitItemCapacitorType, 320, 400, farads);
        Wire(QPointF(160, 80), QPointF(320, 80));
        Wire(QPointF(480, 80), QPointF(480, 400));
        // The way back from the capacitor to the battery has a corner at (0, 400), so it takes two
        // wires.
        Wire(QPointF(0, 80), QPointF(0, 400));
        Wire(QPointF(0, 400), QPointF(320, 400));
        return rc;
    }
    // A 1.5 V battery and a 30 ohm lamp joined by two wires; the lamp.
    TestEditableKind* BuildLampLoop()
    {
        Between(CircuitItemSourceType, 0, 80);
        auto* lamp = Between(CircuitItemLampType, 0, 400);
        Loop(0, 80, 400);
        return lamp;
    }
    // Call this before the first run of a test, as a run goes to whichever engine is set at that
    // time. The pointer refers to the fixture's own member.
    void UseScriptedEngine() { SpiceInput::UseEngine(&mEngine); }
    // The commands after the last background run.
    QStringList CommandsAfterLastLoad() const
    {
        // Each load ends its background run with bg_halt, so what follows the last one belongs to
        // the last circuit loaded. With no bg_halt in the list the index is -1, and mid(0) returns
        // all commands.
        const int last = mEngine.mCommands.lastIndexOf(QStringLiteral("bg_halt"));
        return mEngine.mCommands.mid(last + 1);
    }

    ScriptedSpiceEngine mEngine;
};

// Real engine

TEST_F(CircuitSimulatorTest, TheEngineSolvesABatteryAndLampLoop)
{
    auto* lamp = BuildLampLoop();
    ASSERT_TRUE(Run());
    // The loop is the 30 ohm lamp in series with 0.001 ohm, giving about 0.0499983 A. Without the
    // small resistance it would be 0.05 A, a difference of 1.7e-6, which the tolerance of 1e-7 is
    // fine enough to notice.
    EXPECT_NEAR(CurrentOf(lamp), 1.5 / 30.001, 1e-7);
    // The battery's positive terminal and the lamp's terminal joined to it carry its voltage.
    Connector* positive = mCircuit->GetAllItems().first()->GetFirstConnector();
    // The 0.001 ohm takes about 0.00005 V at this current, so the terminal is at 1.49995 V and not
    // at the full 1.5 V.
    EXPECT_NEAR(positive->GetVoltage(), 1.5 - 1.5 / 30.001 * 0.001, 1e-6);
    EXPECT_DOUBLE_EQ(Simulator().GetTimeStep(), 100.0);
    EXPECT_FALSE(Simulator().HasTransientResults());
}

TEST_F(CircuitSimulatorTest, AnRcCircuitChargesAlongItsExponential)
{
    const double volts = 5;
    const double ohms = 100;
    const double farads = 0.22;
    const RcCircuit rc = BuildRc(volts, ohms, farads);
    ASSERT_TRUE(Run());
    EXPECT_TRUE(rc.mCapacitor->IsCharging());
    // The charge time is capacitance times resistance times 6.93147: 0.22 * 100 * 6.93147 is about
    // 152.49 s. That length also selects the 100 ms step checked next.
    EXPECT_NEAR(Simulator().GetMaxChargeTime(), 152.5, 0.05);
    EXPECT_DOUBLE_EQ(Simulator().GetTimeStep(), 100.0);
    EXPECT_TRUE(Simulator().HasTransientResults());

    const QVector<double> times = mCircuit->GetTransientSeries(rc.mCapacitor).first;
    const QPair<int, int> nets = Simulator().GetComponentNodes(rc.mCapacitor);
    const QVector<double> a = mCircuit->GetNetVoltageSeries().value(nets.first).mValues;
    const QVector<double> b = mCircuit->GetNetVoltageSeries().value(nets.second).mValues;
    // value() returns an empty vector for a net without a series, so the sizes are asserted before
    // the loop indexes all three vectors with the same m.
    ASSERT_GT(times.size(), 20);
    ASSERT_GE(a.size(), times.size());
    ASSERT_GE(b.size(), times.size());
    // The time constant includes the 0.001 ohm in series: 100.001 * 0.22 is about 22 s.
    const double tau = (ohms + 0.001) * farads;
    for (int m = 0; m < times.size(); ++m) {
        SCOPED_TRACE(m);
        // The absolute value makes the check independent of which of the two nets is the positive
        // one.
        const double across = std::abs(a.at(m) - b.at(m));
        // After one time constant, 22 s, the expected voltage is 5 * (1 - 1/e), about 3.16 V; at
        // 150 s it is above 4.99 V.
        EXPECT_NEAR(across, volts * (1 - std::exp(-times.at(m) / tau)), 0.01);
    }
    EXPECT_GT(times.last(), 150);
}

TEST_F(CircuitSimulatorTest, ACapacitorWithoutASourceIsMeasuredThroughItsAveragedCurrent)
{
    // A charged capacitor that discharges through a resistor: no source for the transfer function.
    auto* resistor = Between(CircuitItemResistorType, 0, 80, 100);
    auto* capacitor = Between(CircuitItemCapacitorType, 0, 400, 0.01);
    // The 2 V are the only thing that drives a current in this loop. Without them both averages
    // would be zero and their quotient would give no resistance.
    capacitor->mInitialVoltage = 2;
    Loop(0, 80, 400);
    ASSERT_TRUE(Run());
    // Average voltage over average current of the same exponential: the resistance.
    ASSERT_EQ(mCircuit->mResistances.size(), 1);
    EXPECT_NEAR(mCircuit->mResistances.first(), 100, 0.01);
    // 0.01 F through 100 ohm gives about 6.93 s.
    EXPECT_NEAR(Simulator().GetMaxChargeTime(), 0.01 * 100 * 6.93147, 0.05);
    // The voltage falls from its initial 2 V, so the capacitor counts as discharging.
    EXPECT_FALSE(capacitor->IsCharging());
    (void)resistor;
}

TEST_F(CircuitSimulatorTest, AShortCircuitReachesTheDiagramAndTheRunReturns)
{
    // Two wires straight across a battery's nets: the engine's matrix has no solution.
    Simulator().Reset();
    // The netlist is filled in directly, with no items behind the entries, so the short does not
    // depend on how wires are drawn or merged.
    Simulator().AddSource(1, 0, 5, nullptr);
    Simulator().AddZeroVoltSource(1, 0, nullptr);
    Simulator().AddZeroVoltSource(1, 0, nullptr);
    // The capture has to exist before the run starts, because the netlist is logged while the run
    // fails.
    LogCapture log;
    EXPECT_FALSE(Simulator().StartSimulation());
    EXPECT_TRUE(Simulator().HasError());
    // The tests read the diagram's error state from this flag: a failed run must leave the
    // animations marked as built.
    EXPECT_TRUE(mCircuit->AreAnimationsBuilt());
    EXPECT_TRUE(log.Contains(QStringLiteral("ngspice netlist: ")));
}

TEST_F(CircuitSimulatorTest, TheEnginesBackgroundReportsArriveOnTheMainThread)
{
    // Counts the reports that arrive on a thread other than the application's. Any count above
    // zero at the end means a report reached the listener directly from the engine's background
    // thread.
    struct ThreadListener : SpiceEngine::Listener
    {
        void Note() { mOffThread += QThread::currentThread() != qApp->thread(); }
        void OnOutput(const QString&) override { Note(); }
        void OnStatus(const QString&) override { Note(); }
        void OnControlledExit(int) override { Note(); }
        void OnData(const QVector<QPair<QString, double>>&) override { Note(); }
        void OnInitData(const QStringList&) override { Note(); }
        void OnBackgroundRunning(bool running) override
        {
            Note();
            // Once set, the end of the run stays set, even if a later report says that something
            // is running again.
            mEnded = mEnded || !running;
        }
        int mOffThread = 0;
        bool mEnded = false;
    } listener;
    // The engine is declared after the listener, so it is destroyed first and the listener
    // outlives it.
    NgspiceEngine engine;
    ASSERT_TRUE(engine.Initialise(&listener));
    // By SPICE convention the first line is the title and is not read as a component, hence the
    // "t" before the battery.
    ASSERT_TRUE(engine.LoadCircuit({ QStringLiteral("t"), QStringLiteral("v1 1 0 dc 1"),
        QStringLiteral("r1 1 0 10"), QStringLiteral(".end") }));
    ASSERT_TRUE(engine.Command(QStringLiteral("bg_run")));
    // qWaitFor handles events while it waits, so reports queued for the main thread can be
    // delivered. A plain blocking wait would hold them back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return listener.mEnded; }, 5000));
    engine.Command(QStringLiteral("bg_halt"));
    engine.Command(QStringLiteral("remcirc"));
    EXPECT_EQ(listener.mOffThread, 0);
}

TEST_F(CircuitSimulatorTest, TheEnginesNumbersAreReadInTheCConventionUnderAnyLocale)
{
    // Under the German run the process starts with decimal commas.
    if (qEnvironmentVariableIsSet("VELMARIN_EXPECTED_DECIMAL_POINT"))
        EXPECT_EQ(QLocale::system().decimalPoint(), QLatin1Char(','));
    auto* capacitor = Between(CircuitItemCapacitorType, 0, 400, 0.01);
    Between(CircuitItemResistorType, 0, 80, 2200);
    capacitor->mInitialVoltage = 2;
    Loop(0, 80, 400);
    ASSERT_TRUE(Run());
    // 0.01 F through 2200 ohm gives about 152.5 s. A number read with a decimal comma would break
    // off at the point and miss this by far more than the tolerance of 1.
    EXPECT_NEAR(Simulator().GetMaxChargeTime(), 0.01 * 2200 * 6.93147, 1);
    // With a null argument setlocale asks for the current setting and changes nothing.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST_F(CircuitSimulatorTest, EngineLinesGiveTheirFirstNumberOnlyWhenItIsFinite)
{
    UseScriptedEngine();
    const RcCircuit rc = BuildRc(5, 100, 0.22);
    BuildNetlist();
    // The engine's lines name no component, so this key has to say that they concern the capacitor
    // c0.
    SpiceCapacitorKey = SpiceCurrentVector.arg(QStringLiteral("c0"));
    // A hundred thousand digits exceed the range of a double, just as 1.0e+999 does, so neither
    // may be passed on as a resistance.
    const QString longDigits(100000, QLatin1Char('9'));
    // The sign of the first number decides on charging: 4.5e-02 means charging and -3e-07 does
    // not. The line with "at=" also holds a positive second number, so reading the wrong one would
    // give the opposite answer.
    const struct
    {
        QString mLine;
        double mResistance; // NaN: none reported
        int mCharging; // -1: left as it was
    } cases[] = {
        { QStringLiteral("stdout rcalc = 2.200000e+03"), 2200, -1 },
        { QStringLiteral("rcalc              =  1.000000e+02"), 100, -1 },
        { QStringLiteral("rcalc = nan"), std::nan(""), -1 },
        { QStringLiteral("rcalc = 1.0e+999"), std::nan(""), -1 },
        { QStringLiteral("rcalc = ") + longDigits, std::nan(""), -1 },
        { QStringLiteral("stdout ischarging = 4.500000e-02"), std::nan(""), 1 },
        { QStringLiteral("ischarging          =  -3.000000e-07 at=  1.000000e-02"), std::nan(""), 0 },
        { QStringLiteral("ischarging = 7.1e-3"), std::nan(""), 1 },
        { QStringLiteral("ischarging = failed"), std::nan(""), -1 },
        { QString(), std::nan(""), -1 },
    };
    // Numbers are the engine's, in the C convention, whatever the program's locale is.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mLine.left(60).toStdString());
        mCircuit->mResistances.clear();
        // The capacitor starts in the opposite state to the one expected, so a line that is
        // wrongly ignored fails the test. Lines that should change nothing start from false.
        rc.mCapacitor->mCharging = c.mCharging == 0;
        const bool before = rc.mCapacitor->mCharging;
        SpiceInput::ng_SendChar(c.mLine);
        if (std::isnan(c.mResistance)) {
            EXPECT_TRUE(mCircuit->mResistances.isEmpty());
        } else {
            ASSERT_EQ(mCircuit->mResistances.size(), 1);
            EXPECT_DOUBLE_EQ(mCircuit->mResistances.first(), c.mResistance);
        }
        EXPECT_EQ(rc.mCapacitor->mCharging, c.mCharging == -1 ? before : c.mCharging == 1);
    }
    // The default locale holds for the whole process and would otherwise carry over into later
    // tests.
    QLocale::setDefault(QLocale::c());
}

// The logic around the engine, on a scripted one

TEST_F(CircuitSimulatorTest, TheTimeStepFollowsTheLongestChargeTime)
{
    // The step is in milliseconds and the stop time in seconds. The stop time equals the charge
    // time but is at least 0.05 s, so 0.005 becomes 0.05, while a charge time of 0 gives 0.1. The
    // exponent is the power of ten of the charge time, rounded down: 999 gives 2, 1000 gives 3,
    // and 0 is given 0. The pair 999 and 1000 marks the change from a 100 ms to a 1000 ms step.
    const struct
    {
        double mChargeTime;
        double mStepMs;
        double mStopSeconds;
        int mExponent;
    } cases[] = {
        { 0, 1, 0.1, 0 },
        { 0.005, 1, 0.05, -3 },
        { 0.05, 1, 0.05, -2 },
        { 0.5, 1, 0.5, -1 },
        { 20, 100, 20, 1 },
        { 999, 100, 999, 2 },
        { 1000, 1000, 1000, 3 },
        { 2500, 1000, 2500, 3 },
        { 5e5, 60000, 5e5, 5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mChargeTime);
        double step = 0;
        double stop = 0;
        int exponent = 0;
        CircuitSimulator::ChooseTimeStep(c.mChargeTime, step, stop, exponent);
        EXPECT_DOUBLE_EQ(step, c.mStepMs);
        EXPECT_DOUBLE_EQ(stop, c.mStopSeconds);
        EXPECT_EQ(exponent, c.mExponent);
    }
}

TEST_F(CircuitSimulatorTest, AnRcRunSendsItsCommandsInOrderAndLetsGoOfTheCircuit)
{
    UseScriptedEngine();
    const RcCircuit rc = BuildRc(5, 100, 0.22);
    // A positive maximum, here 0.045, marks the capacitor as charging.
    mEngine.AnswerOutput(QStringLiteral("print ischarging"), { QStringLiteral("ischarging = 4.500000e-02") });
    // The scripted impedance of 2000 ohm differs from the drawn 100 ohm on purpose of the check
    // below: the charge time must come from the engine's answer and not from the resistor in the
    // diagram.
    mEngine.AnswerSteps(
        QStringLiteral("tf "), { { { QStringLiteral("output_impedance_at_V(1,2)"), 2000 } } });
    ASSERT_TRUE(Run());
    EXPECT_TRUE(rc.mCapacitor->IsCharging());
    // 0.22 F through 2000 ohm.
    EXPECT_NEAR(Simulator().GetMaxChargeTime(), 0.22 * 2000 * 6.93147, 1e-6);
    // The charge time of about 3049.85 s is above 1000 s, so the step is 1000 ms. Both numbers
    // return in the last tran command.
    EXPECT_DOUBLE_EQ(Simulator().GetTimeStep(), 1000.0);
    const QPair<int, int> range = mCircuit->GetTerminalNetRange(rc.mCapacitor);
    // Two loads, each starting with bg_run and bg_halt and ending with the circuit removed. The
    // first probes 600 ms for the charging direction and solves the operating point; the second
    // finds the resistance and then runs the transient, whose length depends on it. Within the
    // probe, deltav needs the results of tran, and meas needs deltav. The dc sweep has equal start
    // and stop, so it solves the single point of 5 V.
    const QStringList expected {
        QStringLiteral("bg_run"),
        QStringLiteral("bg_halt"),
        QStringLiteral("tran 10ms 600ms 10ms 10ms uic"),
        QStringLiteral("let deltav=v(1,2)"),
        QStringLiteral("meas tran ischarging MAX deltav from=1ms to=600ms"),
        QStringLiteral("print ischarging"),
        QStringLiteral("dc v1 5 5 5 \n"),
        QStringLiteral("remcirc"),
        QStringLiteral("destroy all"),
        QStringLiteral("bg_run"),
        QStringLiteral("bg_halt"),
        QStringLiteral("tf v(%1,%2) v1").arg(range.first).arg(range.second),
        QStringLiteral("tran 1000ms 3049.85 uic"),
        QStringLiteral("remcirc"),
        QStringLiteral("destroy all"),
    };
    EXPECT_EQ(mEngine.mCommands, expected);
    ASSERT_EQ(mEngine.mCircuits.size(), 2);
    EXPECT_EQ(mEngine.mCircuits.last().last(), QStringLiteral(".end"));
}

TEST_F(CircuitSimulatorTest, DiodesConductBothWaysForTheProbesAndEverySourceIsSwept)
{
    UseScriptedEngine();
    Simulator().Reset();
    Simulator().AddSource(1, 0, 5, nullptr);
    Simulator().AddSource(2, 0, 3, nullptr);
    Simulator().AddLED(1, 3, 1.6, nullptr);
    ASSERT_TRUE(Simulator().StartSimulation());
    // Both sources must appear in one sweep command, each held at its own voltage. Without a
    // capacitor no probe and no transient follow.
    EXPECT_EQ(CommandsAfterLastLoad(),
        QStringList({ QStringLiteral("dc v1 5 5 5 v2 3 3 3 \n"), QStringLiteral("remcirc"),
            QStringLiteral("destroy all") }));

    Simulator().Reset();
    Simulator().AddSource(1, 0, 5, nullptr);
    Simulator().AddLED(1, 2, 1.6, nullptr);
    Simulator().AddCapacitor(2, 0, 0.01, 0, nullptr);
    // The commands of the first circuit are dropped so that the searches below find those of the
    // second.
    mEngine.mCommands.clear();
    Simulator().StartSimulation();
    // The diode's off resistance is lowered to 0.0001 ohm for the probe, which lets it conduct in
    // reverse too, and raised to 1e15 once the result is printed.
    const QString on = QStringLiteral("altermod @a.x1.a1[roff]=0.0001");
    const QString off = QStringLiteral("altermod @a.x1.a1[roff]=1e15");
    const QStringList& commands = mEngine.mCommands;
    const int probe = commands.indexOf(QStringLiteral("tran 10ms 600ms 10ms 10ms uic"));
    // This excludes both a missing probe, with index -1, and a probe in first place, which would
    // have no command before it.
    ASSERT_GT(probe, 0);
    EXPECT_EQ(commands.at(probe - 1), on);
    EXPECT_EQ(commands.at(commands.indexOf(QStringLiteral("print ischarging")) + 1), off);
    // Each lowering needs its raising, or the diode would go on conducting both ways in later
    // analyses.
    EXPECT_EQ(commands.count(on), commands.count(off));
}

TEST_F(CircuitSimulatorTest, EngineFailuresEndTheRunInTheDiagramsErrorState)
{
    // One way for the engine to fail, set up by mScript before the circuit is drawn. mNotSent is
    // compared as a prefix, so "tf " covers that command with any arguments.
    struct Case
    {
        const char* mName;
        std::function<void(ScriptedSpiceEngine&)> mScript;
        bool mWithCapacitor;
        // A command that must not have been sent.
        const char* mNotSent;
    };
    const Case cases[] = {
        { "the engine does not start", [](ScriptedSpiceEngine& e) { e.mInitialiseResult = false; }, false,
            "bg_run" },
        { "the circuit is refused", [](ScriptedSpiceEngine& e) { e.mLoadResult = false; }, false, "bg_run" },
        { "a singular matrix at the operating point",
            [](ScriptedSpiceEngine& e) {
                e.AnswerOutput(QStringLiteral("dc "),
                    { QStringLiteral("stderr Warning: singular matrix:  check node vr2#branch") });
            },
            false, "" },
        { "a singular matrix in the probe stops before the transient",
            [](ScriptedSpiceEngine& e) {
                e.AnswerOutput(QStringLiteral("tran 10ms"),
                    { QStringLiteral("stderr Warning: singular matrix:  check node vr2#branch") });
            },
            true, "tf " },
        { "a failed analysis", [](ScriptedSpiceEngine& e) { e.mFailingCommands << QStringLiteral("dc "); },
            false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ScriptedSpiceEngine engine;
        c.mScript(engine);
        SpiceInput::UseEngine(&engine);
        // Each case gets a new diagram, since the error state of the one before would already
        // satisfy the checks. Deleting a graphics item also takes it out of its scene.
        delete mCircuit;
        mCircuit = new SimulatingCircuitDiagram(nullptr, nullptr);
        mScene.addItem(mCircuit);
        if (c.mWithCapacitor)
            BuildRc(5, 100, 0.22);
        else
            BuildLampLoop();
        EXPECT_FALSE(Run());
        EXPECT_TRUE(Simulator().HasError());
        EXPECT_TRUE(mCircuit->AreAnimationsBuilt());
        if (*c.mNotSent) {
            for (const QString& command : qAsConst(engine.mCommands))
                EXPECT_FALSE(command.startsWith(QLatin1String(c.mNotSent))) << command.toStdString();
        }
        // The engine lives for one pass of the loop, so the pointer to it is withdrawn before it
        // is destroyed.
        SpiceInput::UseEngine(nullptr);
    }
}

TEST_F(CircuitSimulatorTest, ARunThatNeverEndsTimesOutWithoutTakingUserInput)
{
    // The clock is moved by hand, so the timeout can be reached without waiting for it.
    TestClock clock;
    ASSERT_TRUE(clock.IsInstalled());
    UseScriptedEngine();
    mEngine.mBackgroundEnds = false;
    KeyCounter widget;
    widget.resize(50, 50);
    widget.show();
    // A widget has a window handle once its native window exists, and the key event below is
    // addressed to that handle.
    ASSERT_NE(widget.windowHandle(), nullptr);
    // -1 means that the inner timer did not run at all, which the later comparison with 0 tells
    // apart from a wait that kept the key back.
    int pressesDuringWait = -1;
    // The hook is called while bg_run is being sent, before the wait begins. The timers put the
    // work off until the wait handles events.
    mEngine.mOnCommand = [&](const QString& command) {
        if (command != QLatin1String("bg_run"))
            return;
        QTimer::singleShot(0, &widget, [&] {
            // Asynchronous delivery puts the key in the window system's queue. Direct delivery
            // would reach the widget at once, whatever the wait lets through.
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                widget.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
            // A second timer gives the wait another turn in which it could deliver the key. After
            // that the presses are noted and the clock is moved to the timeout.
            QTimer::singleShot(0, &widget, [&] {
                pressesDuringWait = widget.mPresses;
                clock.AdvanceMs(SpiceInput::BackgroundRunTimeoutMs);
            });
        });
    };
    BuildLampLoop();
    QElapsedTimer real;
    real.start();
    EXPECT_FALSE(Run());
    // Less real time than the timeout has passed, so it was the moved clock that ended the run.
    EXPECT_LT(real.elapsed(), SpiceInput::BackgroundRunTimeoutMs);
    EXPECT_EQ(pressesDuringWait, 0);
    EXPECT_TRUE(Simulator().HasError());
    EXPECT_TRUE(mCircuit->AreAnimationsBuilt());
    // The background run is halted even after a timeout, but the operating point is not solved.
    EXPECT_TRUE(mEngine.mCommands.contains(QStringLiteral("bg_halt")));
    EXPECT_FALSE(mEngine.mCommands.contains(QStringLiteral("dc v1 1.5 1.5 1.5 \n")));
    // The key was held back and not lost: it arrives once when events are handled normally again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget.mPresses == 1; }, 2000));
}

TEST_F(CircuitSimulatorTest, AnExitRequestOfTheEngineEndsTheWaitAsAFailure)
{
    UseScriptedEngine();
    mEngine.mBackgroundEnds = false;
    mEngine.mOnCommand = [&](const QString& command) {
        // The timer makes the exit request arrive during the wait, not inside the call that sends
        // bg_run.
        if (command == QLatin1String("bg_run"))
            QTimer::singleShot(0, [&] { mEngine.mListener->OnControlledExit(1); });
    };
    BuildLampLoop();
    EXPECT_FALSE(Run());
    EXPECT_TRUE(mCircuit->AreAnimationsBuilt());
    // An engine that asked to exit is not used again.
    const int sent = mEngine.mCommands.size();
    EXPECT_FALSE(Run());
    EXPECT_EQ(mEngine.mCommands.size(), sent);
}

TEST_F(CircuitSimulatorTest, TheEngineStartsWithTheFirstRunOnceForTheProcess)
{
    UseScriptedEngine();
    // The diagram is created again after the engine is set, so the zero count below shows that
    // creating a diagram does not start the engine.
    delete mCircuit;
    mCircuit = new SimulatingCircuitDiagram(nullptr, nullptr);
    mScene.addItem(mCircuit);
    EXPECT_EQ(mEngine.mInitialiseCount, 0);
    EXPECT_FALSE(SpiceInput::IsEngineInitialised());
    BuildLampLoop();
    ASSERT_TRUE(Run());
    ASSERT_TRUE(Run());
    EXPECT_EQ(mEngine.mInitialiseCount, 1);
}

TEST_F(CircuitSimulatorTest, TheRegistryReachesOnlySimulatingDiagramsAndIsFreedAtExit)
{
    UseScriptedEngine();
    BuildLampLoop();
    BuildNetlist();
    auto* idle = new SimulatingCircuitDiagram(nullptr, nullptr);
    mScene.addItem(idle);
    idle->mSimulatingNow = false;
    // Both diagrams are registered, the fixture's and the idle one; being idle does not remove it
    // from the count.
    EXPECT_EQ(SimulatorRegistry::Count(), 2);
    idle->CreateComponent(CircuitItemSourceType, QPointF(0, 0));
    idle->GetSimulator()->Reset();
    idle->GetSimulator()->AddSource(1, 0, 1.5, idle->GetAllItems().first());
    // The idle diagram gets the same net number as the broadcast names, so that its unchanged
    // voltages are due to its idle state and not to a net that fails to match.
    for (Connector* connector : idle->GetAllConnectors())
        connector->SetNetNumber(1);
    SimulatorRegistry::BroadcastOperatingPointValue(QStringLiteral("V(1)"), 1.25);
    Connector* net = nullptr;
    for (Connector* connector : mCircuit->GetAllConnectors()) {
        if (connector->GetNetNumber() == 1)
            net = connector;
    }
    ASSERT_NE(net, nullptr);
    EXPECT_DOUBLE_EQ(net->GetVoltage(), 1.25);
    for (Connector* connector : idle->GetAllConnectors())
        EXPECT_DOUBLE_EQ(connector->GetVoltage(), 0);
    EXPECT_EQ(SimulatorRegistry::ActivePhase(), static_cast<int>(SimulationPhase::OperatingPoint));
    delete idle;
    EXPECT_EQ(SimulatorRegistry::Count(), 1);

    // The fixture's diagram is still alive here, so its connector can be read after the list is
    // gone.
    FreeCircuitSimulatorList();
    EXPECT_FALSE(SimulatorRegistry::Exists());
    // Without a list the broadcasts reach nobody.
    SimulatorRegistry::BroadcastOperatingPointValue(QStringLiteral("V(1)"), 3);
    EXPECT_DOUBLE_EQ(net->GetVoltage(), 1.25);
}

TEST_F(CircuitSimulatorTest, ALargeCurrentInEitherDirectionIsTheDiagramsErrorState)
{
    // Half the current, 12.5 A, must pass and the full 25 A must not, in both directions, so the
    // limit applies to the magnitude. A new diagram is needed for each direction, because the
    // error state of the first would make the check at half current fail.
    for (const double current : { 25.0, -25.0 }) {
        SCOPED_TRACE(current);
        delete mCircuit;
        mCircuit = new SimulatingCircuitDiagram(nullptr, nullptr);
        mScene.addItem(mCircuit);
        auto* lamp = BuildLampLoop();
        mCircuit->EnsureAnimationEntries(lamp);
        mCircuit->SetComponentCurrent(lamp, current / 2);
        EXPECT_FALSE(mCircuit->AreAnimationsBuilt());
        mCircuit->SetComponentCurrent(lamp, current);
        EXPECT_TRUE(mCircuit->AreAnimationsBuilt());
    }
}

TEST_F(CircuitSimulatorTest, ResultsReachTheDiagramOnlyPastTheirThresholds)
{
    UseScriptedEngine();
    const RcCircuit rc = BuildRc(5, 100, 0.22);
    BuildNetlist();
    // The netlist of the RC circuit: the wire vr1, the battery v1, the resistor r3, the capacitor c0.
    GraphicsComponent* wire = nullptr;
    // Several wires are drawn, but lines whose nodes are (0, 0) are passed over; the first one
    // with real nodes is the vr1 of the netlist.
    for (GraphicsComponent* item : mCircuit->GetAllItems()) {
        if (item->GetComponentType() == CircuitItemLineType && !wire
            && Simulator().GetComponentNodes(item) != qMakePair(0, 0))
            wire = item;
    }
    ASSERT_NE(wire, nullptr);
    for (GraphicsComponent* item : { wire, static_cast<GraphicsComponent*>(rc.mResistor),
             static_cast<GraphicsComponent*>(rc.mCapacitor) })
        mCircuit->EnsureAnimationEntries(item);

    // The threshold is 1e-10 and is itself accepted: 9e-11 leaves the current at 0.
    Simulator().OnOperatingPointValue(QStringLiteral("@r3[i]"), 9e-11);
    EXPECT_EQ(CurrentOf(rc.mResistor), 0);
    Simulator().OnOperatingPointValue(QStringLiteral("@r3[i]"), 1e-10);
    EXPECT_EQ(CurrentOf(rc.mResistor), 1e-10);
    // The sign is kept, as it gives the direction of the current.
    Simulator().OnOperatingPointValue(QStringLiteral("vr1#branch"), -0.05);
    EXPECT_EQ(CurrentOf(wire), -0.05);
    // The threshold applies to the magnitude, so -5e-11 is too small to set the source's flag.
    Simulator().OnOperatingPointValue(QStringLiteral("v1#branch"), -5e-11);
    EXPECT_EQ(Simulator().GetSpiceInput().GetSources().first().mFlag, 0);
    // A value that is not a number leaves the last good current in place.
    Simulator().OnOperatingPointValue(QStringLiteral("@r3[i]"), std::nan(""));
    EXPECT_EQ(CurrentOf(rc.mResistor), 1e-10);
    Simulator().OnOperatingPointValue(QStringLiteral("V(1)"), 1.25);
    EXPECT_EQ(rc.mResistor->GetSecondConnector()->GetVoltage(), 1.25);

    // Samples before the first time after 0 are dropped; later ones carry the time last reported.
    Simulator().OnTransientValue(QStringLiteral("@c0[i]"), 1);
    Simulator().OnTransientValue(QStringLiteral("time"), 0);
    Simulator().OnTransientValue(QStringLiteral("@c0[i]"), 2);
    Simulator().OnTransientValue(QStringLiteral("time"), 0.5);
    Simulator().OnTransientValue(QStringLiteral("@c0[i]"), 3);
    // An infinite sample is dropped, so the series ends with the single pair of 0.5 s and 3 A.
    Simulator().OnTransientValue(QStringLiteral("@c0[i]"), std::numeric_limits<double>::infinity());
    const auto series = mCircuit->GetTransientSeries(rc.mCapacitor);
    EXPECT_EQ(series.first, QVector<double>({ 0.5 }));
    EXPECT_EQ(series.second, QVector<double>({ 3 }));

    // 0.22 F through 100 ohm charges in 152 s; a time of a million seconds or more is not taken.
    Simulator().OnChargeResistance(QStringLiteral("@c0[i]"), 100);
    EXPECT_NEAR(Simulator().GetMaxChargeTime(), 152.49, 0.01);
    // This resistance is worked back from a charge time of 2000000 s, which is over the limit, so
    // the earlier maximum stays.
    Simulator().OnChargeResistance(QStringLiteral("@c0[i]"), 2e6 / (0.22 * 6.93147));
    EXPECT_NEAR(Simulator().GetMaxChargeTime(), 152.49, 0.01);
    // 50 ohm gives about 76 s. That is a valid time but shorter than the 152.49 s already held,
    // and the longest one is kept.
    Simulator().OnChargeResistance(QStringLiteral("@c0[i]"), 50);
    EXPECT_NEAR(Simulator().GetMaxChargeTime(), 152.49, 0.01);
}
