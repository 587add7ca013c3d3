#pragma once
#include <QVector>

#include <cstdint>

// The row layout of a trial table, from the kinds of source its columns show.
namespace TrialTableAlignment {
// A fixed underlying type: a layout read from a file may hold any number.
enum Enum : int { None = 0, Runs = 1, Trials = 2, RunsAndTrials = 3 };

// Run-level: run parameters and their calculations (1014, 1016) and sensor measurements (1000);
// trial-level: trial parameters and their calculations (1015, 1017); 0 is a column without a token.
inline Enum FromColumnKinds(const QVector<int32_t>& sourceTypes)
{
    bool runs = false;
    bool trials = false;
    for (int32_t type : sourceTypes) {
        runs = runs || type == 1014 || type == 1016 || type == 1000;
        trials = trials || type == 1015 || type == 1017;
    }
    if (runs && trials)
        return RunsAndTrials;
    if (trials)
        return Trials;
    return runs ? Runs : None;
}
} // namespace TrialTableAlignment
