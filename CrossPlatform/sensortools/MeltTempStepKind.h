#pragma once

// The kinds of a heating profile's steps: the digit that starts a step's text.
namespace MeltTempStepKind {
enum Enum { Unknown = -1, Ramp = 0, Hold = 1, Prompt = 2, SnapshotsOn = 3, SnapshotsOff = 4, HeatTo = 5 };
} // namespace MeltTempStepKind
