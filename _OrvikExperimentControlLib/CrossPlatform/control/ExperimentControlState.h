#pragma once

namespace ExperimentControls {
// The experiment controller's states; every change goes through its state table.
enum ExperimentControlState : int {
    Idle = 0,
    WaitingForStart = 1,
    Recording = 2,
    Playback = 3,
    Monitoring = 4
};
constexpr int ExperimentControlStateCount = 5;
} // namespace ExperimentControls
