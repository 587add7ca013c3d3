/*
 * Forwards the cleanup to the registry, so callers need no registry header.
 */
#include "CrossPlatform/circuit/CircuitSimulatorList.h"

#include "CrossPlatform/circuit/SimulatorRegistry.h"

void FreeCircuitSimulatorList()
{
    SimulatorRegistry::Destroy();
}
