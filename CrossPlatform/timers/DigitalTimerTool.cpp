#include "CrossPlatform/timers/DigitalTimerTool.h"

#include "CrossPlatform/timers/DigitalTimerSwapUndoCmd.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/manager/ISensor.h"

#include <algorithm>

namespace {

constexpr qint32 PlainTimingSensorId = 21022;

} // namespace

DigitalTimerTool::DigitalTimerTool()
    : WorkbookPageTool(nullptr)
{
    setObjectName(QStringLiteral("DigitalTimerTool"));
}

DigitalTimerTool::~DigitalTimerTool() = default;

void DigitalTimerTool::ResetTool()
{
    mReportedSensors.clear();
}

void DigitalTimerTool::DropWorkspaceTies()
{
    mReportedSensors.clear();
}

void DigitalTimerTool::OnSensorAdded(Korvel::ISensor* sensor)
{
    if (!sensor)
        return;
    // -- Until the timer set-up exists: no set-up is idle, so nothing reacts. --
    mReportedSensors.append(sensor->GetEUID());
}

void DigitalTimerTool::SetTimers(const QVector<TimerSource>& timers, int active)
{
    mTimers = timers;
    SetActiveTimer(active);
}

void DigitalTimerTool::SetActiveTimer(int index)
{
    mActiveTimer = index >= 0 && index < mTimers.size() ? index : -1;
}

bool DigitalTimerTool::SwapTimerForRemovedInputs(const QVector<Korvel::ISensor*>& sensors,
    const QVector<Korvel::ICustomTimer*>& timers, bool undoable, bool& usable)
{
    QVector<QUuid> gone;
    for (Korvel::ISensor* sensor : sensors) {
        if (sensor)
            gone.append(sensor->GetEUID());
    }
    return SwapTimerForRemovedIds(gone, timers, undoable, usable);
}

bool DigitalTimerTool::SwapTimerForRemovedIds(
    const QVector<QUuid>& gone, const QVector<Korvel::ICustomTimer*>& timers, bool undoable, bool& usable)
{
    const auto removed = [&gone, &timers](const TimerSource& source) {
        if (source.mUserTimer)
            return timers.contains(source.mUserTimer);
        return !source.mSensor.isNull() && gone.contains(source.mSensor);
    };
    usable = true;
    if (mActiveTimer < 0 || !removed(mTimers[mActiveTimer]))
        return false;
    int replacement = -1;
    for (int i = 0; i < mTimers.size(); ++i) {
        const TimerSource& source = mTimers[i];
        const bool stays = source.mUserTimer ? true : source.mSensorId != PlainTimingSensorId;
        if (i != mActiveTimer && stays && !removed(source)) {
            replacement = i;
            break;
        }
    }
    usable = replacement >= 0;
    if (undoable && ZUndoStack::Instance())
        ZUndoStack::Instance()->Push(new DigitalTimerSwapUndoCmd(this, mActiveTimer, replacement));
    else
        SetActiveTimer(replacement);
    return true;
}
