#pragma once

// Deletes the process-wide list of circuit simulators when there is one. The program has no circuit
// simulation yet, so there is never a list to free. Main thread, after the event loop has ended.
void FreeCircuitSimulatorList();
