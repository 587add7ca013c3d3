#pragma once

// Whether the experiment records with the active settings: their recording mode is Continuous, Manual
// or PreStart (not none, fast monitoring or an empty run). Rows that must not change while a run
// records ask it. Main thread.
class ExperimentRecording
{
public:
    static bool IsRecording();
};
