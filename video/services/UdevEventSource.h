#pragma once
#include "video/services/IUdevEventSource.h"

#include <QObject>

#include <memory>

class QSocketNotifier;
struct udev;
struct udev_monitor;

namespace OrvikVideo {

// The system's udev events of the video4linux and sound subsystems, read on the main thread when the
// monitor's socket has one. Properties are cut to 256 characters.
class UdevEventSource : public QObject, public IUdevEventSource
{
    Q_OBJECT

public:
    UdevEventSource();
    ~UdevEventSource() override;

    bool Start(Deliver deliver) override;

private slots:
    void SlotReadEvent();

private:
    udev* mUdev = nullptr;
    udev_monitor* mMonitor = nullptr;
    std::unique_ptr<QSocketNotifier> mNotifier;
    Deliver mDeliver;
};

} // namespace OrvikVideo
