#pragma once

// The kinds of items of a circuit diagram: the number a component reports and is saved under.
namespace VNCircuitLibrary {
enum CircuitItemType {
    CircuitItemResistorType = 1,
    CircuitItemSourceType = 2,
    CircuitItemLampType = 3,
    CircuitItemCapacitorType = 4,
    CircuitItemInductorType = 5,
    CircuitItemMotorType = 6,
    CircuitItemLEDType = 7,
    CircuitItemSwitchSPSTType = 8,
    CircuitItemSwitchSPDTType = 9,
    CircuitItemVoltmeterType = 10,
    CircuitItemAmmeterType = 11,
    // A wire; it has no library record.
    CircuitItemLineType = 12,
};
}
