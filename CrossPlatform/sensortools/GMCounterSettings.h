#pragma once

// The settings of one Geiger counter sensor: its tube-voltage profile (0 none, 1 fixed, 2 sweep), the
// voltages in volts, the two ways a recording ends by itself and the beeper.
struct GMCounterSettings
{
    int Mode = 0;
    double DCValue = 500.58;
    double InitValue = 500.58;
    double FinalValue = 697.86;
    bool StopRec = false;
    bool Record1Interval = false;
    bool BeepsEnabled = true;
};
