#pragma once
#include "CrossPlatform/workbook/WorkbookPageTool.h"

#include <QUuid>
#include <QVector>

namespace Korvel {
class ICustomTimer;
class ISensor;
} // namespace Korvel

// The digital timer page tool, shared by every workbook page and owned by the page tool manager,
// which makes it parentless on first use; the palette of the shown page adopts it. It sets up the
// timers that rest on timing sensors; the commands that add a timing sensor tell it, so that an idle
// set-up can take the sensor up. It keeps nothing in the experiment file. Main thread.
class DigitalTimerTool : public WorkbookPageTool
{
    Q_OBJECT

public:
    DigitalTimerTool();
    ~DigitalTimerTool() override;

    // Restarts the set-up.
    void ResetTool() override;
    // The workspace closed.
    void DropWorkspaceTies();

    // A timing sensor was added to the set-up. Only a set-up that exists and is idle (state 0, or
    // state 1 with an empty list) reacts.
    void OnSensorAdded(Korvel::ISensor* sensor);

    // -- Until the timer set-up exists --------------------------------------------------------------
    // There is no set-up yet, so no call changes anything: the tool keeps the EUIDs of the sensors it
    // was told about, in order, for whoever needs to know them; a reset or a closed workspace forgets them.
    const QVector<QUuid>& GetReportedSensors() const { return mReportedSensors; }
    // -----------------------------------------------------------------------------------------------

    // What one timer of the tool's list rests on: a timing sensor (by EUID, with its id) or a
    // user-built timer.
    struct TimerSource
    {
        QUuid mSensor;
        qint32 mSensorId = 0;
        Korvel::ICustomTimer* mUserTimer = nullptr;
    };
    // The timers the set-up offers and the active one (-1: none). Without a set-up the list is empty.
    void SetTimers(const QVector<TimerSource>& timers, int active);
    const QVector<TimerSource>& GetTimers() const { return mTimers; }
    int GetActiveTimer() const { return mActiveTimer; }
    void SetActiveTimer(int index);

    // Hardware is about to go: when the active timer rests on one of the sensors or user-built
    // timers, the tool switches to the first other timer that rests on what stays (a sensor other
    // than the plain timing sensor 21022, or a user-built timer), through an undo command when asked;
    // usable tells whether such a timer was found, and the result is true. When the active timer rests
    // on none of them, usable is true and the result false.
    bool SwapTimerForRemovedInputs(const QVector<Korvel::ISensor*>& sensors,
        const QVector<Korvel::ICustomTimer*>& timers, bool undoable, bool& usable);
    // The same with the sensors named by their EUIDs.
    bool SwapTimerForRemovedIds(const QVector<QUuid>& sensors, const QVector<Korvel::ICustomTimer*>& timers,
        bool undoable, bool& usable);

private:
    QVector<QUuid> mReportedSensors;
    QVector<TimerSource> mTimers;
    int mActiveTimer = -1;
};
