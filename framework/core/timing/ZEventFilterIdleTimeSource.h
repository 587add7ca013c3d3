#pragma once
#include "framework/core/timing/IIdleTimeSource.h"

#include <QObject>
#include <atomic>

// Idle time from the input events the application itself receives: the fallback where the display
// tells nothing. Build and destroy on the main thread; GetIdleMs from any thread.
class ZEventFilterIdleTimeSource : public QObject, public IIdleTimeSource
{
    Q_OBJECT
public:
    ZEventFilterIdleTimeSource();
    ~ZEventFilterIdleTimeSource() override;

    bool GetIdleMs(qint64& idleMs) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static qint64 NowMs();

    std::atomic<qint64> mLastInputMs;
};
