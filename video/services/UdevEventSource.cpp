/*
 * Wraps a libudev monitor in a Qt socket notifier: Start opens and filters the monitor, and each
 * activation reads one device, copies its properties into a UdevEvent and hands that to the
 * callback.
 */
#include "video/services/UdevEventSource.h"

#include <QDebug>
#include <QSocketNotifier>

#include <libudev.h>

namespace OrvikVideo {

namespace UdevActions {
const QString Add = QStringLiteral("add");
const QString Remove = QStringLiteral("remove");
}

namespace {
constexpr int MaxUdevTextLength = 256;
}

QString UdevText(const char* value)
{
    // The cut is made after decoding, so it counts UTF-16 units, not bytes; a null property
    // becomes a null string.
    return value ? QString::fromUtf8(value).left(MaxUdevTextLength) : QString();
}

UdevEventSource::UdevEventSource() = default;

UdevEventSource::~UdevEventSource()
{
    // The notifier watches the monitor's descriptor, so it goes before the monitor closes it.
    mNotifier.reset();
    if (mMonitor)
        udev_monitor_unref(mMonitor);
    if (mUdev)
        udev_unref(mUdev);
}

bool UdevEventSource::Start(Deliver deliver)
{
    if (mNotifier)
        return true;
    mDeliver = std::move(deliver);
    mUdev = udev_new();
    mMonitor = mUdev ? udev_monitor_new_from_netlink(mUdev, "udev") : nullptr;
    // The filters are set before receiving is enabled, so that other subsystems' events don't
    // queue up; a null device type matches every type.
    if (!mMonitor || udev_monitor_filter_add_match_subsystem_devtype(mMonitor, "video4linux", nullptr) < 0
        || udev_monitor_filter_add_match_subsystem_devtype(mMonitor, "sound", nullptr) < 0
        || udev_monitor_enable_receiving(mMonitor) < 0) {
        qWarning().noquote()
            << "UdevEventSource: no udev monitor; device changes are seen at the next rescan";
        return false;
    }
    mNotifier = std::make_unique<QSocketNotifier>(udev_monitor_get_fd(mMonitor), QSocketNotifier::Read);
    connect(mNotifier.get(), &QSocketNotifier::activated, this, &UdevEventSource::SlotReadEvent);
    return true;
}

void UdevEventSource::SlotReadEvent()
{
    udev_device* device = udev_monitor_receive_device(mMonitor);
    if (!device)
        return;
    const UdevEvent event { UdevText(udev_device_get_action(device)),
        UdevText(udev_device_get_subsystem(device)), UdevText(udev_device_get_syspath(device)) };
    // The property pointers belong to the device, so it is released only after UdevText has copied
    // them.
    udev_device_unref(device);
    if (mDeliver)
        mDeliver(event);
}

} // namespace OrvikVideo
