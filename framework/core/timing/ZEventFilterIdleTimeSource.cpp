/*
 * Measures idle time by watching the application's events and storing the time of the last input.
 * The filter writes that time and GetIdleMs subtracts it from the current time, both on the
 * ZTimeSource clock. Construction counts as input, so idle time starts near zero.
 */
#include "framework/core/timing/ZEventFilterIdleTimeSource.h"

#include "framework/core/timing/ZTimeSource.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>

ZEventFilterIdleTimeSource::ZEventFilterIdleTimeSource()
    : mLastInputMs(NowMs())
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
    else
        qWarning()
            << "ZEventFilterIdleTimeSource::ZEventFilterIdleTimeSource : no application, no input is seen";
}

ZEventFilterIdleTimeSource::~ZEventFilterIdleTimeSource()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

qint64 ZEventFilterIdleTimeSource::NowMs()
{
    // Whole milliseconds, rounded down: 2,500,000 ns gives 2.
    return ZTimeSource::NowNs() / 1000000;
}

bool ZEventFilterIdleTimeSource::GetIdleMs(qint64& idleMs)
{
    // Read atomically, since the filter may store a new time from another thread.
    idleMs = NowMs() - mLastInputMs.load();
    return true;
}

bool ZEventFilterIdleTimeSource::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
        mLastInputMs.store(NowMs());
        break;
    // Other events, such as timers and repaints, do not reset the idle time.
    default:
        break;
    }
    // The base implementation returns false, so watched events still reach their receivers.
    return QObject::eventFilter(watched, event);
}
