#pragma once

class OnBoardSensorDriver;
class OnBoardSoundDriver;

// The drivers of the computer's own sensors that the on-board sensor interface uses; none of them is
// owned by the set.
struct OnBoardDriverSet
{
    OnBoardSensorDriver* mAccelerometer = nullptr;
    OnBoardSensorDriver* mLight = nullptr;
    OnBoardSensorDriver* mTemperature = nullptr;
    OnBoardSoundDriver* mSound = nullptr;

    // The computer's drivers, process-wide: made on the first call once the application object
    // exists (none before) and deleted when it ends. Main thread.
    static OnBoardDriverSet ForComputer();
};
