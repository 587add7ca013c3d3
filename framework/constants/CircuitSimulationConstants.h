#pragma once
#include <QString>

// Netlist lines, vector names, engine words and other texts of the circuit simulation. Placeholders
// are filled in order with QString::arg; numbers from component properties in Qt's general form with
// 6 significant digits.
namespace SpiceNetlistTemplates {
extern const QString SpiceVoltageSourceLine; // v%1 inner node %2, negative node %3, volts %4
extern const QString SpiceResistanceLine; // r%1 between %2 and %3, ohms %4
extern const QString SpiceCapacitorLine; // c%1 between %2 and %3, farads %4, initial volts %5
extern const QString SpiceCapacitorBleedLine; // 9e16 ohm across capacitor %1's nodes %2 and %3
extern const QString SpiceCurrentProbeLine; // zero-volt source vr%1 between %2 and %3
extern const QString SpiceDiodeSubcircuitHead; // subcircuit of diode %1 with pins a and k
extern const QString SpiceDiodeModelInstanceLine; // a%1 %2 %3 model %4
extern const QString SpiceDiodeProbeLine; // zero-volt source from the inner node to the cathode
extern const QString SpiceDiodeModelLine; // model %1, Roff %2, Ron %3, Vfwd %4
extern const QString SpiceSubcircuitEnd;
extern const QString SpiceDiodeInstanceLine; // x%1 anode %2 cathode %3
extern const QString SpiceSaveLine; // vector %1 to keep
extern const QString SpiceDcCommand; // %1 the sweeps of all sources
extern const QString SpiceDcSweep; // source %1, volts %2 %3 %4, each followed by a blank
extern const QString SpiceInnerNodePrefix; // "a" + element number: a source's inner node
extern const QString SpiceDiodeAnodePin;
extern const QString SpiceDiodeInnerNode;
extern const QString SpiceDiodeModelPrefix; // + diode number: its model name
extern const QString SpiceSourceInnerResistance;
extern const QString SpiceVoltmeterResistance;
extern const QString SpiceShortResistance;
}

namespace SpiceVectorTemplates {
extern const QString SpiceCurrentVector; // @%1[i], %1 an element name
extern const QString SpiceNodeVoltage; // V(%1) against ground
extern const QString SpiceNodeVoltageBetween; // v(%1,%2)
extern const QString SpiceDiodeCurrentVector; // v.%1.vrx#branch, %1 the instance name
extern const QString SpiceAltermodCommand; // instance %1, model instance %2, off resistance %3
extern const QString SpiceImpedanceKeyFormat; // output impedance between nodes %1 and %2
}

namespace SpiceParameterValues {
extern const QString SpiceDiodeOffResistance;
extern const QString SpiceDiodeOnResistance;
}

namespace SpiceOutputWords {
extern const QString SpiceResistanceWord;
extern const QString SpiceChargingWord;
extern const QString SpiceSingularMatrixWord;
extern const QString SpiceErrorWord;
extern const QString SpiceErrorLogPrefix;
// The first number of an output line that carries a result.
extern const QString SpiceNumberPattern;
}

// Result keys of the capacitor charge-time analysis, written before its commands are sent.
extern QString SpiceCapacitorKey;
extern QString SpiceImpedanceKey;

extern const QString CircuitElementDragFormat;
extern const QString CircuitHighlightColour;
extern const QString CircuitWireColour;

using namespace SpiceNetlistTemplates;
using namespace SpiceVectorTemplates;
using namespace SpiceParameterValues;
using namespace SpiceOutputWords;
