#pragma once

// Deletes the process-wide list of circuit simulators when there is one and clears the pointer to it.
// Main thread, after the event loop has ended.
void FreeCircuitSimulatorList();
