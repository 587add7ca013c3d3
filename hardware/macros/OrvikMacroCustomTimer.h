#pragma once
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/measurements/ICustomTimer.h"

#include <QVector>

class OrvikInterfaceChannel;

// "CustomTimer": the macro of a user-defined timer. It starts with an empty test list, which the timer
// set-up builds test by test through Korvel::ICustomTimer, and yields a value whenever the timing events
// of the digital inputs complete the list. The custom-timer sensor's measurement owns it. Channels list
// the timers that use them; the macro remembers those channels, so that neither outlives the other in
// the other's list. Main thread.
class OrvikMacroCustomTimer : public OrvikMeasurementMacro, public Korvel::ICustomTimer
{
public:
    OrvikMacroCustomTimer();
    ~OrvikMacroCustomTimer() override;

    // Korvel::ICustomTimer
    int GetTestCount() override;
    bool GetTest(int index, Korvel::IInterfaceChannel** channel, int* kind) override;
    bool AddChannelTest(Korvel::IInterfaceChannel* channel, int kind) override;
    bool ClearTests() override;
    Korvel::IMeasurement* GetMeasurement() override;
    void SetChannelByIndex(int index, Korvel::IInterfaceChannel* channel) override;
    bool IsActive() override;

    // The channel added this timer to its list of timers, or took it off.
    void NoteListedOn(OrvikInterfaceChannel* channel);
    void NoteUnlistedFrom(OrvikInterfaceChannel* channel);

private:
    QVector<OrvikInterfaceChannel*> mListedOn;
};
