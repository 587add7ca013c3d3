/*
 * Each ShowFor call restarts one single-shot timer and puts the frame on top of its siblings;
 * OnTimer hides it when the timer fires, so a second call before that prolongs the showing.
 */
#include "CrossPlatform/app/SnapshotOverlay.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"

#include <QLabel>
#include <QVBoxLayout>

SnapshotOverlay::SnapshotOverlay(QWidget* parent)
    : QFrame(parent)
    , mLabel(new QLabel(this))
    , mTimer(std::make_unique<ZTimer>(ZTimer::SingleShot))
{
    auto* layout = new QVBoxLayout(this);
    // The frame follows the label's size hint, so a new picture resizes it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mLabel);
    mTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &SnapshotOverlay::OnTimer));
    hide();
}

SnapshotOverlay::~SnapshotOverlay()
{
    mTimer->Stop();
}

void SnapshotOverlay::ShowFor(int milliseconds)
{
    mTimer->Stop();
    mTimer->SetInterval(milliseconds);
    mTimer->Start();
    show();
    raise();
}

void SnapshotOverlay::OnTimer(ZTimer& timer, ZTimerElapsedEventArgs&)
{
    timer.Stop();
    hide();
}
