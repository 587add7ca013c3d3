#pragma once
#include <QUuid>

class QDomNode;
class ZNumberFormatter;

// The fixed elements every imported DataRepository section holds besides its data sources, and the two
// identifiers they carry, made on first use and kept for the process so that every import of one run
// of the program refers to the same master time and data timer. Main thread.
namespace ImportHelper {

QUuid MasterTimeEuid();
QUuid DataTimerEuid();

void WriteSelectionManager(QDomNode& parent);
void WriteMasterTimeMeasurement(QDomNode& parent, const ZNumberFormatter* format = nullptr);
void WriteDataTimerMeasurement(QDomNode& parent);
// Filled by the running calculation manager; empty when there is none.
void WriteCalculationManager(QDomNode& parent);

} // namespace ImportHelper
