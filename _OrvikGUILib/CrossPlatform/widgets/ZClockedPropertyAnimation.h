#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QPropertyAnimation>

#include <memory>

class ZTimer;
class ZTimerElapsedEventArgs;

// A property animation whose time comes from the program's time source, so that the fades and slides
// of the graphics controls follow a test clock. Start it with Start (not start), in either direction: it then
// steps every 16 ms (the last step on its end) on a ZTimer; meanwhile Qt sees it as paused. Reaching its end
// stops it as Qt's own would, emitting finished() and honouring the deletion policy. A handler of finished()
// must not delete it at once (deleteLater is fine). Main thread only.
class ZClockedPropertyAnimation : public QPropertyAnimation, public ZEventHandlerHost
{
    Q_OBJECT

public:
    static constexpr int StepMs = 16;

    ZClockedPropertyAnimation(QObject* target, const QByteArray& propertyName, QObject* parent = nullptr);
    ~ZClockedPropertyAnimation() override;
    ZClockedPropertyAnimation(const ZClockedPropertyAnimation&) = delete;
    ZClockedPropertyAnimation& operator=(const ZClockedPropertyAnimation&) = delete;

    // Runs from the beginning, also when it was running.
    void Start(QAbstractAnimation::DeletionPolicy policy = QAbstractAnimation::KeepWhenStopped);
    bool IsRunning() const;
    // Changes the direction; a running animation goes on from where it stands, the other way.
    void Turn(QAbstractAnimation::Direction direction);

protected:
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;

private:
    void ArmNextStep(qint64 timeMs);
    void OnStep(ZTimer& timer, ZTimerElapsedEventArgs& arguments);

    std::unique_ptr<ZTimer> mStepTimer;
    qint64 mStartNs = 0;
    // The animation's time when the clock was last started or turned.
    int mOriginMs = 0;
};
