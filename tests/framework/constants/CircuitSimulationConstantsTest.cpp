/*
 * Pins the netlist templates for the circuit simulation and then proves that text built from them
 * is accepted and solved by a real ngspice. The helpers assemble a battery and a DC command, write
 * them to a temporary netlist, run the engine in batch mode and read the printed vectors back by
 * name. Each engine test first compares the assembled text, so that part is checked even where
 * ngspice is not installed and the rest is skipped. The solved currents are then compared with
 * values worked out by hand from Ohm's law.
 */
#include "framework/constants/CircuitSimulationConstants.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CircuitSimulationConstants, TemplatesArePinned)
{
    // The %n markers are part of the pinned text: their numbers decide which argument lands where,
    // so renumbering a template breaks the arg() chains that fill it.
    const struct
    {
        const QString& value;
        const char* expected;
    } cases[] = {
        { SpiceVoltageSourceLine, "v%1 %2 %3 dc %4\n" },
        { SpiceResistanceLine, "r%1 %2 %3 %4\n" },
        { SpiceCapacitorLine, "c%1 %2 %3 %4 ic=%5\n" },
        { SpiceCapacitorBleedLine, "Rbogus%1 %2 %3 9e16\n" },
        { SpiceCurrentProbeLine, "vr%1 %2 %3 dc 0\n" },
        { SpiceDiodeSubcircuitHead, ".subckt diodesubckt%1 a k\n" },
        { SpiceDiodeModelInstanceLine, "a%1 %2 %3 %4\n" },
        { SpiceDiodeProbeLine, "vrx in k dc 0\n" },
        { SpiceDiodeModelLine, ".MODEL %1 sidiode(Roff=%2 Ron=%3 Epsilon=0.2 Vfwd=%4)\n" },
        { SpiceSubcircuitEnd, ".ends\n" },
        { SpiceDiodeInstanceLine, "x%1 %2 %3 diodesubckt%1\n" },
        { SpiceSaveLine, ".save all %1\n" },
        { SpiceDcCommand, "dc %1\n" },
        { SpiceDcSweep, "%1 %2 %3 %4 " },
        { SpiceSourceInnerResistance, "0.001" },
        { SpiceVoltmeterResistance, "1e11" },
        { SpiceCurrentVector, "@%1[i]" },
        { SpiceNodeVoltage, "V(%1)" },
        { SpiceNodeVoltageBetween, "v(%1,%2)" },
        { SpiceDiodeCurrentVector, "v.%1.vrx#branch" },
        { SpiceAltermodCommand, "altermod @a.%1.%2[roff]=%3" },
        { SpiceImpedanceKeyFormat, "output_impedance_at_V(%1,%2)" },
        { SpiceDiodeOffResistance, "1e15" },
        { SpiceDiodeOnResistance, "0.0001" },
        { SpiceResistanceWord, "rcalc" },
        { SpiceChargingWord, "ischarging" },
        { SpiceSingularMatrixWord, "stderr Warning: singular matrix" },
        { SpiceErrorLogPrefix, "SpiceInput::ng_SendChar: received error from ngspice::: " },
        { SpiceNumberPattern, "\\d+\\.?\\d+[eE]*[-+]*\\d+" },
        { CircuitElementDragFormat, "CircuitElementDragInfo" },
        { CircuitHighlightColour, "#A5CDFF" },
        { CircuitWireColour, "#404040" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, QString::fromLatin1(c.expected)) << c.expected;
    // Both keys start out empty, so a reader of them must cope with an empty string.
    EXPECT_TRUE(SpiceCapacitorKey.isEmpty());
    EXPECT_TRUE(SpiceImpedanceKey.isEmpty());
}

TEST(CircuitSimulationConstants, NumberPatternFindsTheFirstResult)
{
    // The pattern needs digits, an optional point, more digits, an optional exponent mark and
    // sign, and digits again, so at least three digits in all. In "1.5e3" the groups take 1, 5 and
    // 3; "15" has one digit too few.
    const QRegularExpression number(SpiceNumberPattern);
    const struct
    {
        const char* line;
        const char* first; // empty: no number
    } cases[] = {
        { "rcalc = 1.234560e+03", "1.234560e+03" },
        { "ischarging = 0.000000e+00 extra 2.5", "0.000000e+00" },
        { "rcalc =", "" },
        // The engine writes results in exponent form; the pattern needs three digit groups.
        { "rcalc = 15", "" },
        { "rcalc = 1.5e3", "1.5e3" },
    };
    for (const auto& c : cases) {
        const QRegularExpressionMatch match = number.match(QString::fromLatin1(c.line));
        // A failed match gives a null QString, which compares equal to the empty expected text.
        EXPECT_EQ(match.hasMatch() ? match.captured(0) : QString(), QLatin1String(c.first)) << c.line;
    }
}

namespace {
QString Number(double value)
{
    return QString::number(value, 'g', 6);
}

// A battery (element 1) between node 1 and ground, as the netlist builder writes it.
QString BatteryLines(double volts)
{
    // The extra node (a1) lies between the ideal source and its inner resistance; node 1 is the
    // terminal that the rest of the circuit connects to.
    const QString inner = SpiceInnerNodePrefix + QLatin1String("1");
    // Each arg() call fills the lowest marker still left, so the calls must follow the order of
    // the marker numbers: element, first node, second node, value.
    return SpiceVoltageSourceLine.arg(1).arg(inner).arg(0).arg(Number(volts))
        + SpiceSaveLine.arg(QStringLiteral("i(v1)"))
        + SpiceResistanceLine.arg(1).arg(inner).arg(1).arg(SpiceSourceInnerResistance)
        + SpiceSaveLine.arg(SpiceCurrentVector.arg(QStringLiteral("r1")));
}

QString DcCommand(double volts)
{
    // Start, stop and step are the same value, so the sweep yields a single point: from 1.5 the
    // next step would be 3, past the stop at 1.5. The template's trailing space stays in the
    // command.
    return SpiceDcCommand.arg(
        SpiceDcSweep.arg(QStringLiteral("v1"), Number(volts), Number(volts), Number(volts)));
}

// Runs the netlist with the DC command and prints the vectors; the value of each printed vector.
QMap<QString, double> RunEngine(
    const QString& ngspice, const QString& elements, const QString& dc, const QStringList& vectors)
{
    // Every failure path returns what has been collected so far, so callers must check the number
    // of entries before they trust a value.
    QMap<QString, double> values;
    QTemporaryDir dir;
    // The directory is declared before the process, so it is destroyed after it and the netlist
    // exists for as long as the engine may read it.
    const QString path = dir.filePath(QStringLiteral("circuit.cir"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return values;
    // SPICE takes the first line of a netlist as its title, so a line is spent on that before the
    // elements. The DC command brings its own line break; the print command needs one added.
    file.write(("* circuit\n" + elements + ".control\n" + dc + "print " + vectors.join(QLatin1Char(' '))
        + "\n.endc\n.end\n")
                   .toUtf8());
    // Closing flushes the text to disk before the engine opens the file.
    file.close();
    QProcess process;
    process.start(ngspice, { QStringLiteral("-b"), path });
    // False covers both an engine that did not start and one still running after 20 seconds.
    if (!process.waitForFinished(20000))
        return values;
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString& vector : vectors) {
        // Names such as @r2[i] and i(v1) contain regex characters and must be escaped. The
        // multiline option lets ^ and $ match at each line of the output, so "i(v1) = -1.5e-01" is
        // found wherever it stands.
        const QRegularExpression line(
            QLatin1Char('^') + QRegularExpression::escape(vector) + QStringLiteral(" = (\\S+)$"),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(output);
        // A vector that was not printed gets no entry, rather than a zero that could pass for a
        // result.
        if (match.hasMatch())
            values.insert(vector, match.captured(1).toDouble());
    }
    return values;
}
}

TEST(CircuitSimulationConstants, BatteryAndResistorNetlistRunsInTheEngine)
{
    // The 10 ohm load joins node 1 to node 0, which is ground, and closes the loop through the
    // battery.
    const QString elements = BatteryLines(1.5) + SpiceResistanceLine.arg(2).arg(1).arg(0).arg(Number(10))
        + SpiceSaveLine.arg(SpiceCurrentVector.arg(QStringLiteral("r2")));
    EXPECT_EQ(elements,
        QStringLiteral("v1 a1 0 dc 1.5\n.save all i(v1)\nr1 a1 1 0.001\n.save all @r1[i]\n"
                       "r2 1 0 10\n.save all @r2[i]\n"));
    EXPECT_EQ(DcCommand(1.5), QStringLiteral("dc v1 1.5 1.5 1.5 \n"));

    const QString ngspice = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
    if (ngspice.isEmpty())
        GTEST_SKIP() << "ngspice not installed";
    const QMap<QString, double> values
        = RunEngine(ngspice, elements, DcCommand(1.5), { QStringLiteral("@r2[i]"), QStringLiteral("i(v1)") });
    // value() would return 0 for a missing vector, so the count is checked first.
    ASSERT_EQ(values.size(), 2) << "engine output not understood";
    // The inner 0.001 ohm is in series with the load: 1.5 V / 10.001 ohm is about 0.149985 A.
    EXPECT_NEAR(values.value(QStringLiteral("@r2[i]")), 1.5 / 10.001, 1e-6);
    // SPICE counts current into the source's positive terminal as positive, so a battery that
    // delivers current reads negative.
    EXPECT_NEAR(values.value(QStringLiteral("i(v1)")), -1.5 / 10.001, 1e-6);
}

TEST(CircuitSimulationConstants, DiodeSubcircuitRunsInTheEngine)
{
    const int diode = 3;
    const QString instance = QStringLiteral("x%1").arg(diode);
    const QString model = SpiceDiodeModelPrefix + QString::number(diode);
    // The loop runs from the 5 V battery at node 1 through 100 ohm to node 2 and through the diode
    // to ground. Inside the subcircuit the switch leads from a to in, and a 0 V source from in to
    // k serves as the current probe.
    const QString elements = BatteryLines(5) + SpiceResistanceLine.arg(2).arg(1).arg(2).arg(Number(100))
        + SpiceSaveLine.arg(SpiceCurrentVector.arg(QStringLiteral("r2")))
        + SpiceDiodeSubcircuitHead.arg(diode)
        + SpiceDiodeModelInstanceLine.arg(diode).arg(SpiceDiodeAnodePin, SpiceDiodeInnerNode, model)
        + SpiceDiodeProbeLine
        + SpiceDiodeModelLine.arg(model, SpiceDiodeOffResistance, SpiceDiodeOnResistance, Number(2))
        + SpiceSubcircuitEnd + SpiceDiodeInstanceLine.arg(diode).arg(2).arg(0)
        + SpiceSaveLine.arg(SpiceDiodeCurrentVector.arg(instance));
    EXPECT_TRUE(
        elements.contains(QStringLiteral(".subckt diodesubckt3 a k\na3 a in ideal_switch3\nvrx in k dc 0\n"
                                         ".MODEL ideal_switch3 sidiode(Roff=1e15 Ron=0.0001 Epsilon=0.2 "
                                         "Vfwd=2)\n.ends\nx3 2 0 diodesubckt3\n")));
    // Devices inside a subcircuit are addressed by type letter, instance and local name, hence
    // a.x3.a3. Only the command text is checked; it is not sent to the engine.
    EXPECT_EQ(SpiceAltermodCommand.arg(instance, QStringLiteral("a3"), SpiceDiodeOnResistance),
        QStringLiteral("altermod @a.x3.a3[roff]=0.0001"));

    const QString ngspice = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
    if (ngspice.isEmpty())
        GTEST_SKIP() << "ngspice not installed";
    // The vector name is v.x3.vrx#branch, the branch current of the probe source within instance
    // x3.
    const QString diodeVector = SpiceDiodeCurrentVector.arg(instance);
    const QMap<QString, double> values
        = RunEngine(ngspice, elements, DcCommand(5), { QStringLiteral("@r2[i]"), diodeVector });
    ASSERT_EQ(values.size(), 2) << "engine output not understood";
    // About (5 V - 2 V) / 100 ohm through the resistor, and the same through the diode.
    EXPECT_NEAR(values.value(QStringLiteral("@r2[i]")), 0.03, 0.0005);
    // Resistor and diode are in series, so the two currents may differ only by solver noise.
    EXPECT_NEAR(values.value(diodeVector), values.value(QStringLiteral("@r2[i]")), 1e-9);
}
