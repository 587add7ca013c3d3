#pragma once

// The application object's busy flag: set while the program does something long that page activity
// must wait for, such as reading an experiment file. Displays that would start playing on their own
// ask it first and try again later. Main thread only.
bool IsApplicationBusy();
void SetApplicationBusy(bool busy);

// Sets the flag for its lifetime and puts back the value from before.
class ZApplicationBusyScope
{
public:
    ZApplicationBusyScope();
    ~ZApplicationBusyScope();
    ZApplicationBusyScope(const ZApplicationBusyScope&) = delete;
    ZApplicationBusyScope& operator=(const ZApplicationBusyScope&) = delete;

private:
    bool mWasBusy;
};
