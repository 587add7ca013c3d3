/*
 * Checks that a drawn circuit turns into the right SPICE netlist and that simulating it gives the
 * right currents. The diagram tests place components and wires by coordinates, then call
 * BuildNetlist to number the nets and write the text, or Run to simulate as well. CurrentOf reads
 * a component's current back and answers NaN when there is none, so a missing result fails
 * EXPECT_NEAR. Two tests put a scripted engine in place of the real one, and the last of them
 * feeds SpiceInput directly.
 */
#include "tests/CrossPlatform/circuit/CircuitNetlistFixture.h"

#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <limits>

namespace {
const QString Header = QStringLiteral("Spice input string\n.option rshunt = 1.0e13\n");
}

TEST_F(CircuitNetlistTest, ASourceAndAResistorGiveTheSourceBlockAndOneZeroVoltWire)
{
    auto* source = Between(CircuitItemSourceType, 0, 80, 5);
    auto* resistor = Between(CircuitItemResistorType, 0, 400, 100);
    Loop(0, 80, 400);
    EXPECT_EQ(BuildNetlist(), source);
    EXPECT_EQ(source->GetSecondConnector()->GetNetNumber(), 0);
    // The battery is v1 between an inner node a1 and ground, with r2 of 0.001 ohm leading from a1
    // to net 2. The left wire is vr1, a zero-volt source from net 2 to net 1, where r3 begins. The
    // right wire has net 0 at both ends and adds no element. The names vr1, r2 and r3 share one
    // run of numbers.
    EXPECT_EQ(Netlist(),
        Header
            + QStringLiteral("vr1 2 1 dc 0\n.save all i(vr1)\n.save all V(2)\n.save all V(1)\n"
                             "v1 a1 0 dc 5\n.save all i(v1)\nr2 a1 2 0.001\n"
                             "r3 1 0 100\n.save all @r3[i]\n"));
    EXPECT_FALSE(source->mShortCircuitMark);

    // The 0.001 ohm in the source counts: 5 / 100.001 is 0.0499995 A, and the tolerance of 1e-7 is
    // finer than the gap of 5e-7 to 5 / 100.
    ASSERT_TRUE(Simulator().StartSimulation());
    EXPECT_NEAR(CurrentOf(resistor), 5 / 100.001, 1e-7);
}

TEST_F(CircuitNetlistTest, TheFirstCapacitorIsC0WithItsBleedResistorBesideTheSharedResistorCounter)
{
    Between(CircuitItemSourceType, 0, 80, 5);
    Between(CircuitItemResistorType, 320, 80, 100);
    auto* capacitor = Between(CircuitItemCapacitorType, 320, 400, 0.22);
    Wire(QPointF(160, 80), QPointF(320, 80));
    Wire(QPointF(480, 80), QPointF(480, 400));
    Wire(QPointF(0, 80), QPointF(0, 400));
    Wire(QPointF(0, 400), QPointF(320, 400));
    BuildNetlist();
    // Round the loop, the battery lies between 3 and 0, the resistor between 0 and 1, the
    // capacitor between 1 and 2, and vr1 closes it from 2 to 3. The capacitor is numbered from 0
    // on its own, and the parallel Rbogus0 takes that index instead of a resistor number.
    EXPECT_EQ(Netlist(),
        Header
            + QStringLiteral("vr1 3 2 dc 0\n.save all i(vr1)\n.save all V(3)\n.save all V(2)\n"
                             "v1 a1 0 dc 5\n.save all i(v1)\nr2 a1 3 0.001\n"
                             "r3 0 1 100\n.save all @r3[i]\n.save all V(1)\n"
                             "c0 1 2 0.22 ic=0\n.save all @c0[i]\nRbogus0 1 2 9e16\n"));
    EXPECT_EQ(Simulator().GetSpiceInput().CapacitorCount(), 1);
    EXPECT_EQ(Simulator().GetComponentNodes(capacitor), qMakePair(1, 2));
    // Every registered net has its record, made by the connector that registered it.
    const QMap<int, NetVoltageRecord>& records = mCircuit->GetNetVoltageSeries();
    EXPECT_EQ(records.keys(), QList<int>({ 0, 1, 2, 3 }));
    EXPECT_EQ(records.value(2).mNet, 2);
    EXPECT_FALSE(records.value(2).mConnectorUid.isNull());
}

TEST_F(CircuitNetlistTest, TwoLedsGiveTwoSubcircuitsAndTheCodeModelsNeverComeFromTheWorkingFolder)
{
    ScriptedSpiceEngine engine;
    SpiceInput::UseEngine(&engine);
    Between(CircuitItemSourceType, 0, 80, 5);
    Between(CircuitItemLEDType, 320, 80, 1.6);
    Between(CircuitItemLEDType, 320, 400, 2);
    Wire(QPointF(160, 80), QPointF(320, 80));
    Wire(QPointF(480, 80), QPointF(480, 400));
    Wire(QPointF(0, 80), QPointF(0, 400));
    Wire(QPointF(0, 400), QPointF(320, 400));
    BuildNetlist();
    // The forward voltage is part of the model, so 1.6 and 2 need a subcircuit each. The inner vrx
    // is a zero-volt source that makes the LED's current readable as v.x1.vrx#branch.
    const QString elements = Netlist();
    EXPECT_TRUE(
        elements.contains(QStringLiteral(".subckt diodesubckt1 a k\na1 a in ideal_switch1\nvrx in k dc 0\n"
                                         ".MODEL ideal_switch1 sidiode(Roff=1e15 Ron=0.0001 Epsilon=0.2 "
                                         "Vfwd=1.6)\n.ends\nx1 0 1 diodesubckt1\n"
                                         ".save all v.x1.vrx#branch\n")));
    EXPECT_TRUE(elements.contains(QStringLiteral("Vfwd=2)\n.ends\nx2 2 1 diodesubckt2\n")));

    Simulator().StartSimulation();
    ASSERT_FALSE(engine.mCircuits.isEmpty());
    const QString loaded = engine.mCircuits.first().join(QLatin1Char('\n'));
    EXPECT_TRUE(loaded.startsWith(elements));
    EXPECT_TRUE(loaded.endsWith(QStringLiteral("\n.end")));
    EXPECT_FALSE(loaded.contains(QStringLiteral("./")));
    // Either the engine's start-up file loads the models, or one block loads them by full path.
    const int blocks = loaded.count(QStringLiteral(".control\n"));
    EXPECT_LE(blocks, 1);
    if (blocks == 1) {
        // The path must begin with a slash and hold no white space, and the block must stand
        // directly before .end with a single model in it.
        EXPECT_TRUE(loaded.contains(QRegularExpression(
            QStringLiteral("\\.control\\npre_codemodel /\\S+\\.cm\\n\\.endc\\n\\n\\.end$"))));
    }
}

TEST_F(CircuitNetlistTest, TheRealEngineLightsAnLedOnlyTheWayItPoints)
{
    // The battery's positive first terminal reaches the lower component, its second the upper one.
    for (const bool forward : { true, false }) {
        SCOPED_TRACE(forward);
        delete mCircuit;
        mCircuit = new SimulatingCircuitDiagram(nullptr, nullptr);
        mScene.addItem(mCircuit);
        Between(CircuitItemSourceType, 0, 80, 5);
        auto* led = Between(CircuitItemLEDType, 320, forward ? 400 : 80, 1.6);
        Between(CircuitItemResistorType, 320, forward ? 80 : 400, 100);
        Wire(QPointF(160, 80), QPointF(320, 80));
        Wire(QPointF(480, 80), QPointF(480, 400));
        Wire(QPointF(0, 80), QPointF(0, 400));
        Wire(QPointF(0, 400), QPointF(320, 400));
        ASSERT_TRUE(Run());
        // Forward, the LED drops 1.6 V and leaves (5 - 1.6) / 100 = 0.034 A. Turned round, it must
        // still have a current entry, near 0. The absolute value leaves the sign of the current
        // open.
        EXPECT_NEAR(std::abs(CurrentOf(led)), forward ? (5 - 1.6) / 100 : 0, 0.002);
    }
}

TEST_F(CircuitNetlistTest, TwoParallelWiresBetweenTheSameJunctionsBecomeSmallResistors)
{
    Between(CircuitItemSourceType, 0, 80, 5);
    Between(CircuitItemResistorType, 0, 400, 100);
    Wire(QPointF(0, 80), QPointF(0, 400));
    Wire(QPointF(160, 80), QPointF(160, 240));
    // Two zero-volt sources side by side would leave the split of the current between them
    // undetermined, which SPICE cannot solve; a small resistance in each settles it.
    LinePathItem* one = Wire(QPointF(160, 240), QPointF(160, 400));
    LinePathItem* other = Wire(QPointF(160, 240), QPointF(160, 400));
    BuildNetlist();
    EXPECT_EQ(mCircuit->GetLoopWires(), QList<GraphicsComponent*>({ one, other }));
    const QString netlist = Netlist();
    // The third 0.001 is the battery's own series resistor.
    EXPECT_EQ(netlist.count(QStringLiteral(" 0.001\n")), 3) << netlist.toStdString();
    // The wires to the junction and to the battery's other terminal stay zero-volt sources.
    EXPECT_EQ(netlist.count(QStringLiteral(" dc 0\n")), 2) << netlist.toStdString();
    ASSERT_TRUE(Simulator().StartSimulation());
    // The parallel pair adds only 0.0005 ohm, which changes 5 / 100.001 by about 2.5e-7 A, well
    // within 1e-5.
    EXPECT_NEAR(std::abs(CurrentOf(one)) + std::abs(CurrentOf(other)), 5 / 100.001, 1e-5);
}

TEST_F(CircuitNetlistTest, OnlyActiveComponentsOfClosedCircuitsEnterTheNetlist)
{
    struct Case
    {
        const char* mName;
        std::function<void(CircuitNetlistTest&)> mBuild;
        QStringList mContained;
        QStringList mAbsent;
    };
    const auto squareLoop = [](CircuitNetlistTest& t, double x) {
        t.Between(CircuitItemSourceType, x, 80, 5);
        t.Between(CircuitItemResistorType, x, 400, 100);
        t.Loop(x, 80, 400);
    };
    const Case cases[] = {
        { "an open switch",
            [](CircuitNetlistTest& t) {
                t.Between(CircuitItemSourceType, 0, 80, 5);
                // The wires close the ring on the drawing, but the open switch breaks it, so not
                // even the battery is written.
                t.Between<TestPlainKind>(CircuitItemSwitchSPSTType, 0, 400)->SetOpen(true);
                t.Loop(0, 80, 400);
            },
            {}, { QStringLiteral("v1 "), QStringLiteral("vr") } },
        { "a lamp on a dangling wire",
            [&](CircuitNetlistTest& t) {
                squareLoop(t, 0);
                t.Wire(QPointF(160, 400), QPointF(320, 400));
                // The space and the newline around 30 tie the match to a value at the end of a
                // line, not to a net number in the middle.
                t.Between(CircuitItemLampType, 320, 400, 30);
            },
            { QStringLiteral(" 100\n") }, { QStringLiteral(" 30\n") } },
        { "a voltmeter across the resistor",
            [&](CircuitNetlistTest& t) {
                squareLoop(t, 0);
                t.Wire(QPointF(0, 400), QPointF(0, 720));
                t.Wire(QPointF(160, 400), QPointF(160, 720));
                // The voltmeter enters as a resistor of 1e+11 ohms, which takes next to no current
                // beside 100 ohms.
                t.Between(CircuitItemVoltmeterType, 0, 720);
            },
            { QStringLiteral(" 1e+11\n.save all @r") }, {} },
        // Both, each with its own ground.
        { "two separate circuits",
            [&](CircuitNetlistTest& t) {
                // BuildNetlist starts from one component, yet the netlist has to take in the other
                // circuit too.
                squareLoop(t, 0);
                squareLoop(t, 640);
            },
            { QStringLiteral("v1 a1 0 dc 5\n"), QStringLiteral("v2 a2 0 dc 5\n") },
            { QStringLiteral("v3 ") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        delete mCircuit;
        mCircuit = new SimulatingCircuitDiagram(nullptr, nullptr);
        mScene.addItem(mCircuit);
        c.mBuild(*this);
        BuildNetlist();
        const QString netlist = Netlist();
        for (const QString& text : c.mContained)
            EXPECT_TRUE(netlist.contains(text)) << netlist.toStdString();
        for (const QString& text : c.mAbsent)
            EXPECT_FALSE(netlist.contains(text)) << netlist.toStdString();
    }
}

TEST_F(CircuitNetlistTest, ValuesThatAreNoFiniteNumbersAddNoElement)
{
    ScriptedSpiceEngine engine;
    SpiceInput::UseEngine(&engine);
    SpiceInput& input = Simulator().GetSpiceInput();
    input.Reset();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(input.AddResistor(1, 0, std::nan("")).isEmpty());
    EXPECT_TRUE(input.AddVoltageSource(1, 0, inf).isEmpty());
    EXPECT_TRUE(input.AddCapacitor(1, 0, 0.1, -inf, nullptr).isEmpty());
    EXPECT_TRUE(input.AddDiode(1, 0, std::nan("")).isEmpty());
    EXPECT_EQ(input.GetNetlist(), Header);
    EXPECT_EQ(input.CapacitorCount(), 0);
    // The largest doubles are written in six digits.
    EXPECT_EQ(input.AddResistor(1, 0, 1.7976931348623157e308), QStringLiteral("@r1[i]"));
    EXPECT_TRUE(input.GetNetlist().endsWith(QStringLiteral("r1 1 0 1.79769e+308\n.save all @r1[i]\n")));
}
