#pragma once
#include "CrossPlatform/outputs/SignalGeneratorSettings.h"

#include <QVector>

namespace Korvel {
class IOutput;
}

// The signal generator settings of one output on every page of the workbook, one record per page in
// page order, as the hardware set-up carries them across the removal and return of an output.
using SignalGeneratorSettingsList = QVector<SignalGeneratorSettings>;

// For every record: a wave the output does not offer (any wave when it offers none) becomes Sine; the
// frequency, phase, amplitude, DC voltage, offset, limit and, while the output has a sweep, the sweep
// values are brought into the output's ranges; without a sweep the sweep type becomes 0. A value that
// is not a number is left as it is. False only for a null output.
bool ClampListToOutput(SignalGeneratorSettingsList& list, Korvel::IOutput* output);
// What a record must pass before it reaches the output: unusable fields take their defaults, then the
// list is clamped, and the duty cycle and percent go into their ranges too. False for a null output
// (the defaults are taken all the same).
bool FitListToOutput(SignalGeneratorSettingsList& list, Korvel::IOutput* output);
