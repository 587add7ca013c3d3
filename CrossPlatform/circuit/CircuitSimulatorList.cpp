#include "CrossPlatform/circuit/CircuitSimulatorList.h"

void FreeCircuitSimulatorList()
{
}
