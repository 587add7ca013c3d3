#include "CrossPlatform/app/SnapshotOverlay.h"

#include <QLabel>
#include <QTimerEvent>
#include <QVBoxLayout>

SnapshotOverlay::SnapshotOverlay(QWidget* parent)
    : QFrame(parent)
    , mLabel(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mLabel);
    hide();
}

void SnapshotOverlay::ShowFor(int milliseconds)
{
    if (mTimerId)
        killTimer(mTimerId);
    mTimerId = startTimer(milliseconds);
    show();
    raise();
}

void SnapshotOverlay::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mTimerId)
        return;
    killTimer(mTimerId);
    mTimerId = 0;
    hide();
}
