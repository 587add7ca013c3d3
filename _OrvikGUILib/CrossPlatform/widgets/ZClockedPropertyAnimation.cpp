#include "_OrvikGUILib/CrossPlatform/widgets/ZClockedPropertyAnimation.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/timing/ZTimeSource.h"

#include <algorithm>

ZClockedPropertyAnimation::ZClockedPropertyAnimation(
    QObject* target, const QByteArray& propertyName, QObject* parent)
    : QPropertyAnimation(target, propertyName, parent)
    , mStepTimer(std::make_unique<ZTimer>(ZTimer::SingleShot))
{
    mStepTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &ZClockedPropertyAnimation::OnStep));
}

ZClockedPropertyAnimation::~ZClockedPropertyAnimation()
{
    mStepTimer->Stop();
}

void ZClockedPropertyAnimation::Start(QAbstractAnimation::DeletionPolicy policy)
{
    if (state() != QAbstractAnimation::Stopped) {
        mStepTimer->Stop();
        stop();
    }
    start(policy);
    // An animation of no duration has already ended (and may be on its way out).
    if (state() != QAbstractAnimation::Running)
        return;
    // Paused for Qt's own animation timer, which runs on real time.
    pause();
    mStartNs = ZTimeSource::NowNs();
    ArmNextStep(0);
}

void ZClockedPropertyAnimation::ArmNextStep(qint64 elapsedMs)
{
    // The last step lands on the end, not up to a step after it.
    const int total = totalDuration();
    const qint64 left = total >= 0 ? total - elapsedMs : StepMs;
    mStepTimer->SetInterval(int(std::clamp<qint64>(left, 1, StepMs)));
    mStepTimer->Start();
}

bool ZClockedPropertyAnimation::IsRunning() const
{
    return mStepTimer->IsActive();
}

void ZClockedPropertyAnimation::updateState(
    QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    if (newState == QAbstractAnimation::Stopped)
        mStepTimer->Stop();
    QPropertyAnimation::updateState(newState, oldState);
}

void ZClockedPropertyAnimation::OnStep(ZTimer&, ZTimerElapsedEventArgs&)
{
    const qint64 elapsedMs = (ZTimeSource::NowNs() - mStartNs) / 1000000;
    const int total = totalDuration();
    if (total >= 0 && elapsedMs >= total) {
        // The end reached, Qt stops the animation and emits finished().
        setCurrentTime(total);
        return;
    }
    setCurrentTime(int(elapsedMs));
    if (state() != QAbstractAnimation::Stopped)
        ArmNextStep(elapsedMs);
}
