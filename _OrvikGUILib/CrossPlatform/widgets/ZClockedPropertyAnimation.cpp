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
    mOriginMs = currentTime();
    ArmNextStep(mOriginMs);
}

void ZClockedPropertyAnimation::Turn(QAbstractAnimation::Direction direction)
{
    if (direction == this->direction())
        return;
    if (IsRunning()) {
        mStepTimer->Stop();
        mOriginMs = currentTime();
        mStartNs = ZTimeSource::NowNs();
        setDirection(direction);
        ArmNextStep(mOriginMs);
        return;
    }
    setDirection(direction);
}

void ZClockedPropertyAnimation::ArmNextStep(qint64 timeMs)
{
    // The last step lands on the end, not up to a step after it.
    const int total = totalDuration();
    const bool forward = direction() == QAbstractAnimation::Forward;
    const qint64 left = !forward ? timeMs : total >= 0 ? total - timeMs : StepMs;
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
    if (direction() == QAbstractAnimation::Backward) {
        const qint64 timeMs = mOriginMs - elapsedMs;
        // At its start a backward animation ends: Qt stops it and emits finished().
        setCurrentTime(int(std::max<qint64>(timeMs, 0)));
        if (timeMs > 0 && state() != QAbstractAnimation::Stopped)
            ArmNextStep(timeMs);
        return;
    }
    const qint64 timeMs = mOriginMs + elapsedMs;
    if (total >= 0 && timeMs >= total) {
        // The end reached, Qt stops the animation and emits finished().
        setCurrentTime(total);
        return;
    }
    setCurrentTime(int(timeMs));
    if (state() != QAbstractAnimation::Stopped)
        ArmNextStep(timeMs);
}
