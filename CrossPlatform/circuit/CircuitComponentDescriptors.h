#pragma once

struct CircuitComponentInfo;

// The records of the eleven component kinds, with their pictures' full paths; the caller owns the
// record until it hands it to the component library.
CircuitComponentInfo* MakeResistorDescriptor();
CircuitComponentInfo* MakeSourceDescriptor();
CircuitComponentInfo* MakeLampDescriptor();
CircuitComponentInfo* MakeLEDDescriptor();
CircuitComponentInfo* MakeMotorDescriptor();
CircuitComponentInfo* MakeCapacitorDescriptor();
// The inductor draws no picture; its record carries the LED's for the palette.
CircuitComponentInfo* MakeInductorDescriptor();
CircuitComponentInfo* MakeSwitchSPSTDescriptor();
CircuitComponentInfo* MakeSwitchSPDTDescriptor();
CircuitComponentInfo* MakeVoltmeterDescriptor();
CircuitComponentInfo* MakeAmmeterDescriptor();
