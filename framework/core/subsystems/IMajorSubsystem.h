#pragma once

// A major subsystem of the application: set up once at start-up, reset for every new experiment and
// cleaned up at shut-down. Called on the main thread.
class IMajorSubsystem
{
public:
    virtual void Initialize() = 0;
    virtual void Reset() = 0;
    virtual void Cleanup() = 0;
    virtual ~IMajorSubsystem() = default;
};
