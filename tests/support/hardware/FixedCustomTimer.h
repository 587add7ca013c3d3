#pragma once
#include "hardware/measurements/ICustomTimer.h"

// A user-built timer of tests that yields a given measurement (null: none) and has no tests of its
// own; the channels it names are the ones a test hands over next to it. Main thread.
class FixedCustomTimer final : public Korvel::ICustomTimer
{
public:
    explicit FixedCustomTimer(Korvel::IMeasurement* measurement = nullptr)
        : mMeasurement(measurement)
    {
    }
    int GetTestCount() override { return 0; }
    bool GetTest(int, Korvel::IInterfaceChannel**, int*) override { return false; }
    bool AddChannelTest(Korvel::IInterfaceChannel*, int) override { return false; }
    bool ClearTests() override { return true; }
    Korvel::IMeasurement* GetMeasurement() override { return mMeasurement; }
    void SetChannelByIndex(int index, Korvel::IInterfaceChannel*) override { mMovedFrom = index; }
    bool IsActive() override { return true; }

    // The channel number the last SetChannelByIndex named; -1 before.
    int mMovedFrom = -1;

private:
    Korvel::IMeasurement* mMeasurement;
};
