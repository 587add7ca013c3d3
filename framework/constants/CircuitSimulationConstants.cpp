/*
 * Provides the text templates from which a circuit becomes an ngspice netlist, the commands sent
 * to the engine and the words sought in its output. Element numbers tie the parts together: the
 * name a netlist line gives an element is the one the vector templates later ask for, so both must
 * change together.
 */
#include "framework/constants/CircuitSimulationConstants.h"

namespace SpiceNetlistTemplates {
const QString SpiceVoltageSourceLine = QStringLiteral("v%1 %2 %3 dc %4\n");
const QString SpiceResistanceLine = QStringLiteral("r%1 %2 %3 %4\n");
const QString SpiceCapacitorLine = QStringLiteral("c%1 %2 %3 %4 ic=%5\n");
// A capacitor blocks direct current, so a node reached only through capacitors would have no dc
// path and could make the matrix singular. This resistor gives one while passing almost no
// current.
const QString SpiceCapacitorBleedLine = QStringLiteral("Rbogus%1 %2 %3 9e16\n");
// SPICE reports the current through a voltage source, so a zero-volt source measures a branch
// without altering it.
const QString SpiceCurrentProbeLine = QStringLiteral("vr%1 %2 %3 dc 0\n");
const QString SpiceDiodeSubcircuitHead = QStringLiteral(".subckt diodesubckt%1 a k\n");
const QString SpiceDiodeModelInstanceLine = QStringLiteral("a%1 %2 %3 %4\n");
const QString SpiceDiodeProbeLine = QStringLiteral("vrx in k dc 0\n");
const QString SpiceDiodeModelLine = QStringLiteral(".MODEL %1 sidiode(Roff=%2 Ron=%3 Epsilon=0.2 Vfwd=%4)\n");
const QString SpiceSubcircuitEnd = QStringLiteral(".ends\n");
// %1 occurs twice and one arg call fills both, so diode 3 becomes x3 and refers to diodesubckt3,
// the name its subcircuit head declares.
const QString SpiceDiodeInstanceLine = QStringLiteral("x%1 %2 %3 diodesubckt%1\n");
const QString SpiceSaveLine = QStringLiteral(".save all %1\n");
const QString SpiceDcCommand = QStringLiteral("dc %1\n");
// Source, start, stop and step. The trailing blank lets sweeps be joined before they fill
// SpiceDcCommand.
const QString SpiceDcSweep = QStringLiteral("%1 %2 %3 %4 ");
const QString SpiceInnerNodePrefix = QStringLiteral("a");
const QString SpiceDiodeAnodePin = QStringLiteral("a");
const QString SpiceDiodeInnerNode = QStringLiteral("in");
const QString SpiceDiodeModelPrefix = QStringLiteral("ideal_switch");
const QString SpiceSourceInnerResistance = QStringLiteral("0.001");
const QString SpiceVoltmeterResistance = QStringLiteral("1e11");
const QString SpiceShortResistance = QStringLiteral("0.001");
}

namespace SpiceVectorTemplates {
const QString SpiceCurrentVector = QStringLiteral("@%1[i]");
const QString SpiceNodeVoltage = QStringLiteral("V(%1)");
const QString SpiceNodeVoltageBetween = QStringLiteral("v(%1,%2)");
// ngspice names an element inside a subcircuit by type letter, instance and own name: for instance
// x3 the probe's current is v.x3.vrx#branch.
const QString SpiceDiodeCurrentVector = QStringLiteral("v.%1.vrx#branch");
// altermod changes the model parameter in the loaded circuit, without a new netlist.
const QString SpiceAltermodCommand = QStringLiteral("altermod @a.%1.%2[roff]=%3");
const QString SpiceImpedanceKeyFormat = QStringLiteral("output_impedance_at_V(%1,%2)");
}

namespace SpiceParameterValues {
const QString SpiceDiodeOffResistance = QStringLiteral("1e15");
const QString SpiceDiodeOnResistance = QStringLiteral("0.0001");
}

namespace SpiceOutputWords {
const QString SpiceResistanceWord = QStringLiteral("rcalc");
const QString SpiceChargingWord = QStringLiteral("ischarging");
// Begins with SpiceErrorWord too, so a test for the general word also hits this warning; test for
// this one first to tell them apart.
const QString SpiceSingularMatrixWord = QStringLiteral("stderr Warning: singular matrix");
const QString SpiceErrorWord = QStringLiteral("stderr");
const QString SpiceErrorLogPrefix
    = QStringLiteral("SpiceInput::ng_SendChar: received error from ngspice::: ");
// A match needs at least three digits, with an optional point, exponent letter and sign between
// them: 1.000000e+03 matches whole.
const QString SpiceNumberPattern = QStringLiteral("\\d+\\.?\\d+[eE]*[-+]*\\d+");
}

QString SpiceCapacitorKey;
QString SpiceImpedanceKey;

const QString CircuitElementDragFormat = QStringLiteral("CircuitElementDragInfo");
const QString CircuitHighlightColour = QStringLiteral("#A5CDFF");
const QString CircuitWireColour = QStringLiteral("#404040");
