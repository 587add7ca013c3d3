/*
 * Lists video nodes and sound cards through udev and answers lookups over the two lists. Enumerate
 * empties both and refills them with the walk given at construction, so lookups show the state of
 * the last Enumerate. The USB parent recorded with each entry links the lists: the result of
 * ParentOfVideoPath is the key for FindAudioPathByInstance. FindBySysPath returns a pointer into a
 * list, which must not be kept across the next Enumerate.
 */
#include "video/services/CaptureInterfaceEnumerator.h"

#include "video/services/IUdevEventSource.h"

#include <QDebug>

#include <libudev.h>

#include <memory>

namespace OrvikVideo {

namespace {

// Climbs to the enclosing USB device, so a camera's node and its microphone's card give the same
// string. The parent is owned by the device passed in and must not be released here.
QString UsbParent(udev_device* device)
{
    udev_device* parent = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device");
    return parent ? UdevText(udev_device_get_syspath(parent)) : QString();
}

// Compares exactly, while HasPath ignores case. The pointer is good only as long as the list is
// unchanged.
const CaptureInterfaceInfo* FindPath(const QVector<CaptureInterfaceInfo>& list, const QString& path)
{
    for (const CaptureInterfaceInfo& entry : list) {
        if (entry.mInterfacePath == path)
            return &entry;
    }
    return nullptr;
}

bool HasPath(const QVector<CaptureInterfaceInfo>& list, const QString& path)
{
    return std::any_of(list.cbegin(), list.cend(), [&path](const CaptureInterfaceInfo& entry) {
        return entry.mInterfacePath.compare(path, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

void WalkUdevCaptureInterfaces(QVector<CaptureInterfaceInfo>& video, QVector<CaptureInterfaceInfo>& audio)
{
    // Declared first, so the context is released after the walk and the devices made from it.
    std::unique_ptr<udev, decltype(&udev_unref)> context(udev_new(), &udev_unref);
    if (!context) {
        qDebug().noquote() << "CaptureInterfaceEnumerator: udev is not available";
        return;
    }
    std::unique_ptr<udev_enumerate, decltype(&udev_enumerate_unref)> walk(
        udev_enumerate_new(context.get()), &udev_enumerate_unref);
    if (!walk)
        return;
    // Subsystem matches are alternatives: a device of either one is listed.
    udev_enumerate_add_match_subsystem(walk.get(), "video4linux");
    udev_enumerate_add_match_subsystem(walk.get(), "sound");
    udev_enumerate_scan_devices(walk.get());
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(walk.get()))
    {
        std::unique_ptr<udev_device, decltype(&udev_device_unref)> device(
            udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)), &udev_device_unref);
        // A device can disappear between the scan and this call; the walk goes on with the next.
        if (!device)
            continue;
        CaptureInterfaceInfo info;
        info.mSysPath = UdevText(udev_device_get_syspath(device.get()));
        info.mParentInstance = UsbParent(device.get());
        const QString subsystem = UdevText(udev_device_get_subsystem(device.get()));
        if (subsystem == QLatin1String("video4linux")) {
            const QString node = UdevText(udev_device_get_devnode(device.get()));
            if (node.isEmpty())
                continue;
            info.mInterfacePath = node;
            info.mDescription = UdevText(udev_device_get_sysattr_value(device.get(), "name"));
            // Metadata nodes of a camera deliver no frames.
            info.mCanCapture = UdevText(udev_device_get_property_value(device.get(), "ID_V4L_CAPABILITIES"))
                                   .contains(":capture:");
            // A node without the capture capability is listed too, with mCanCapture false.
            video.append(info);
        } else if (UdevText(udev_device_get_sysname(device.get())).startsWith(QLatin1String("card"))) {
            // The sound subsystem also holds pcm and control devices, which the name test leaves
            // out. A card has no device file, so its syspath serves as its path.
            info.mInterfacePath = info.mSysPath;
            info.mDescription = UdevText(udev_device_get_property_value(device.get(), "ID_ID"));
            if (info.mDescription.isEmpty())
                info.mDescription = UdevText(udev_device_get_sysattr_value(device.get(), "id"));
            audio.append(info);
        }
    }
}

CaptureInterfaceEnumerator::CaptureInterfaceEnumerator()
    : mWalk(&WalkUdevCaptureInterfaces)
{
}

CaptureInterfaceEnumerator::CaptureInterfaceEnumerator(Walk walk)
    : mWalk(std::move(walk))
{
}

void CaptureInterfaceEnumerator::Enumerate()
{
    mVideoInterfaces.clear();
    mAudioInterfaces.clear();
    if (mWalk)
        mWalk(mVideoInterfaces, mAudioInterfaces);
}

bool CaptureInterfaceEnumerator::HasVideoPath(const QString& path) const
{
    return HasPath(mVideoInterfaces, path);
}

bool CaptureInterfaceEnumerator::HasAudioPath(const QString& path) const
{
    return HasPath(mAudioInterfaces, path);
}

QString CaptureInterfaceEnumerator::FindAudioPathByName(const QString& text) const
{
    for (const CaptureInterfaceInfo& entry : mAudioInterfaces) {
        const QString& description = entry.mDescription;
        // An empty description occurs in any text and would match at once.
        if (description.isEmpty())
            continue;
        if (text.contains(description))
            return entry.mInterfacePath;
        // The last word may be absent from the text: "USB Audio Device 2" also matches on "USB
        // Audio Device", whereas "USB Audio", with one blank, must occur whole.
        if (description.count(QLatin1Char(' ')) > 1
            && text.contains(description.left(description.lastIndexOf(QLatin1Char(' ')))))
            return entry.mInterfacePath;
    }
    return QString();
}

QString CaptureInterfaceEnumerator::FindAudioPathByInstance(const QString& parent) const
{
    // Cards that are not on USB have an empty parent too; without this test the first of them
    // would match.
    if (parent.isEmpty())
        return QString();
    for (const CaptureInterfaceInfo& entry : mAudioInterfaces) {
        if (entry.mParentInstance == parent)
            return entry.mInterfacePath;
    }
    return QString();
}

QString CaptureInterfaceEnumerator::ParentOfVideoPath(const QString& path) const
{
    const CaptureInterfaceInfo* entry = FindPath(mVideoInterfaces, path);
    return entry ? entry->mParentInstance : QString();
}

QString CaptureInterfaceEnumerator::ParentOfAudioPath(const QString& path) const
{
    const CaptureInterfaceInfo* entry = FindPath(mAudioInterfaces, path);
    return entry ? entry->mParentInstance : QString();
}

const CaptureInterfaceInfo* CaptureInterfaceEnumerator::FindBySysPath(const QString& sysPath) const
{
    for (const QVector<CaptureInterfaceInfo>* list : { &mVideoInterfaces, &mAudioInterfaces }) {
        for (const CaptureInterfaceInfo& entry : *list) {
            // The added slash keeps a path below card10 from matching card1. An empty syspath
            // would turn the prefix into a lone slash, which begins each absolute path.
            if (!entry.mSysPath.isEmpty()
                && (sysPath == entry.mSysPath || sysPath.startsWith(entry.mSysPath + QLatin1Char('/'))))
                return &entry;
        }
    }
    return nullptr;
}

} // namespace OrvikVideo
