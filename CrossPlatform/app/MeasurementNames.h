#pragma once

// After an open: the measurements of one sensor that share a long name get names of their own, so that
// no display shows two of them alike. Sensors in the hardware manager's order; nothing without a
// hardware manager or a repository. Main thread.
void MakeMeasurementNamesUnique();
