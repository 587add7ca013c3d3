/*
 * Keeps the device lists in step with the system by merging what Listing reports into the records
 * already held. A refresh merges the kinds in turn and then pairs cameras with microphones; a udev
 * event places arrivals or marks records removed. Pairing and event handling look devices up in
 * mInterfaces, a snapshot of the capture interfaces, so its age matters: an arrival needs a new
 * one, a removal needs the one taken while the device was there.
 */
#include "video/services/LinuxAVDeviceEnum.h"

#include "video/services/QtDeviceLister.h"
#include "video/services/UdevDeviceMonitor.h"
#include "video/services/UdevEventSource.h"
#include "video/services/ZAVDeviceNotificationEventArgs.h"

#include <QDebug>

#include <functional>

namespace OrvikVideo {

namespace {

// PulseAudio names the monitor source of an output after that output, with this ending.
const QString MonitorSuffix = QStringLiteral(".monitor");

// Bars gone and ignored records from the pairing by USB device; the one-to-one pairing of absent
// devices does not ask it.
bool TakesNoParentPair(int status)
{
    return ZAVDeviceEnumerator::IsGoneStatus(status) || status == DeviceStatus::Ignored;
}

} // namespace

LinuxAVDeviceEnum::LinuxAVDeviceEnum()
    : QTMAVDeviceEnum(std::make_unique<QtDeviceLister>(), false)
{
    mMonitor = std::make_unique<UdevDeviceMonitor>(*this, std::make_unique<UdevEventSource>());
    // Virtual calls made from this body reach the overrides of this class, such as Listing; made
    // from the base constructor they would not.
    EnumerateDevices(false);
}

LinuxAVDeviceEnum::LinuxAVDeviceEnum(
    std::unique_ptr<IQtDeviceLister> lister, CaptureInterfaceEnumerator interfaces)
    : QTMAVDeviceEnum(std::move(lister), false)
    , mInterfaces(std::move(interfaces))
{
    EnumerateDevices(false);
}

LinuxAVDeviceEnum::~LinuxAVDeviceEnum()
{
    // The monitor raises this enumerator's event: it goes first.
    mMonitor.reset();
}

QVector<ListedDevice> LinuxAVDeviceEnum::Listing(int kind)
{
    QVector<ListedDevice> listed;
    switch (kind) {
    case DeviceType::Video:
        // Scanned again for each camera listing, so that the capture flags belong to the nodes
        // present now.
        mInterfaces.Enumerate();
        for (const ListedDevice& camera : Lister().Cameras()) {
            const auto node = std::find_if(mInterfaces.mVideoInterfaces.cbegin(),
                mInterfaces.mVideoInterfaces.cend(), [&camera](const CaptureInterfaceInfo& entry) {
                    return entry.mInterfacePath == camera.mDeviceString;
                });
            // Only a node known not to capture is dropped. A camera without a matching interface
            // stays, as nothing speaks against it.
            if (node == mInterfaces.mVideoInterfaces.cend() || node->mCanCapture)
                listed.append(camera);
        }
        return listed;
    case DeviceType::Audio: {
        // A monitor source records what the computer plays, not a microphone; it stays when the
        // system was told to take it as its input.
        const QString chosen = Lister().DefaultAudioInput();
        for (const ListedDevice& input : Lister().AudioInputs()) {
            // With the default input "x.monitor", that source is listed and "y.monitor" is not;
            // without a default input no monitor is listed.
            if (!input.mDeviceString.endsWith(MonitorSuffix) || input.mDeviceString == chosen)
                listed.append(input);
        }
        return listed;
    }
    case DeviceType::VCompression:
        return Lister().VideoEncoders();
    case DeviceType::ACompression:
        return Lister().AudioEncoders();
    default:
        return QTMAVDeviceEnum::Listing(kind);
    }
}

// Merges by device string: an unknown device is appended, a connected or ignored one is left
// alone, and a record in another state is replaced by a connected one. Records whose device is not
// in the listing are not touched by this loop.
void LinuxAVDeviceEnum::RefreshDevices()
{
    for (int kind = 0; kind < KindCount; ++kind) {
        // The compressors do not come and go.
        if (mScanned[kind] && (kind == DeviceType::VCompression || kind == DeviceType::ACompression))
            continue;
        AVDeviceList& list = List(kind);
        for (const ListedDevice& device : Listing(kind)) {
            const AVDeviceInfo record = MakeConnectedRecord(device.mDeviceString, device.mName);
            const int index = IndexOfDeviceString(device.mDeviceString, kind);
            if (index < 0) {
                list.append(record);
                continue;
            }
            const int status = list[index].mStatus;
            if (status == DeviceStatus::Connected || status == DeviceStatus::Ignored)
                continue;
            // Read before the replacement and put back after it, so a device held by two users
            // still counts 2 whatever ReplaceDevice leaves there.
            const int useCount = list[index].mUseCount;
            ReplaceDevice(list, index, record);
            list[index].mUseCount = useCount;
        }
        mScanned[kind] = true;
    }
    LoadIgnoreSettings();
    // UpdateDevices finds the USB parents in this snapshot, so it has to be current before the
    // call.
    mInterfaces.Enumerate();
    UpdateDevices();
}

void LinuxAVDeviceEnum::UpdateDevices()
{
    // The base pairs first, so that a shared USB device can then override a pair it chose.
    QTMAVDeviceEnum::UpdateDevices();
    PairByParent();
}

// A camera's device string is its interface path, but a microphone's is a sound name that must
// first be turned into a path. Any kind other than Video is treated as a microphone.
QString LinuxAVDeviceEnum::ParentOf(const AVDeviceInfo& record, int kind) const
{
    if (kind == DeviceType::Video)
        return mInterfaces.ParentOfVideoPath(record.mDeviceString);
    return mInterfaces.ParentOfAudioPath(mInterfaces.FindAudioPathByName(record.mDeviceString));
}

void LinuxAVDeviceEnum::PairByParent()
{
    AVDeviceList& cameras = List(DeviceType::Video);
    AVDeviceList& microphones = List(DeviceType::Audio);
    // The parents are looked up once and share the indexes of the device lists, which must not
    // change size during the pairing.
    QVector<QString> cameraParents;
    QVector<QString> microphoneParents;
    for (const AVDeviceInfo& camera : qAsConst(cameras))
        cameraParents.append(ParentOf(camera, DeviceType::Video));
    for (const AVDeviceInfo& microphone : qAsConst(microphones))
        microphoneParents.append(ParentOf(microphone, DeviceType::Audio));
    // A camera and a microphone on one USB device belong together whatever their names.
    for (int v = 0; v < cameras.size(); ++v) {
        for (int a = 0; a < microphones.size(); ++a) {
            if (TakesNoParentPair(cameras[v].mStatus) || TakesNoParentPair(microphones[a].mStatus))
                continue;
            if (cameras[v].mPairedIndex == a && microphones[a].mPairedIndex == v)
                continue;
            // Without the test for empty, a camera and a microphone of unknown parents would
            // compare equal and be paired.
            if (cameraParents[v].isEmpty() || cameraParents[v] != microphoneParents[a])
                continue;
            // A pair is written on both sides: camera 1 with microphone 0 stores 0 in the camera
            // and 1 in the microphone.
            cameras[v].mPairedIndex = a;
            microphones[a].mPairedIndex = v;
            break;
        }
    }
    // The absent cameras and microphones of an experiment pair one to one in list order.
    QVector<bool> pairedCamera(cameras.size(), false);
    QVector<bool> pairedMicrophone(microphones.size(), false);
    for (int v = 0; v < cameras.size(); ++v) {
        if (cameras[v].mStatus != DeviceStatus::Unconnected)
            continue;
        for (int a = 0; a < microphones.size(); ++a) {
            // The flags let each record pair once in this pass. With cameras 0 and 2 and
            // microphones 1 and 3 unconnected, the pairs are 0 with 1 and 2 with 3; a record left
            // over keeps the index it had.
            if (microphones[a].mStatus != DeviceStatus::Unconnected || pairedCamera[v] || pairedMicrophone[a])
                continue;
            cameras[v].mPairedIndex = a;
            microphones[a].mPairedIndex = v;
            pairedCamera[v] = pairedMicrophone[a] = true;
        }
    }
}

// Compares whole listings with the records rather than looking for the one device of the event, so
// parts that appeared late are placed too. Compressors are left out.
bool LinuxAVDeviceEnum::PlaceArrivals()
{
    bool placed = false;
    for (int kind : { int(DeviceType::Video), int(DeviceType::Audio), int(DeviceType::AudioOutput) }) {
        for (const ListedDevice& device : Listing(kind)) {
            const AVDeviceList& list = List(kind);
            // A gone record does not count as listed, so a device plugged in again is placed, and
            // the index of its old record goes along.
            const bool listed
                = std::any_of(list.cbegin(), list.cend(), [&device](const AVDeviceInfo& record) {
                      return record.mDeviceString == device.mDeviceString && !IsGoneStatus(record.mStatus);
                  });
            if (listed)
                continue;
            PlaceArrivingDevice(MakeConnectedRecord(device.mDeviceString, device.mName),
                IndexOfDeviceString(device.mDeviceString, kind), kind);
            placed = true;
        }
    }
    return placed;
}

bool LinuxAVDeviceEnum::HasUnlistedParts(const QString& device)
{
    const auto listed = [this](int kind, const std::function<bool(const AVDeviceInfo&)>& matches) {
        const AVDeviceList& list = List(kind);
        return std::any_of(list.cbegin(), list.cend(), [&matches](const AVDeviceInfo& record) {
            return !IsGoneStatus(record.mStatus) && matches(record);
        });
    };
    // An interface without a parent stands for itself and is matched by its own syspath.
    const auto ofDevice = [&device](const CaptureInterfaceInfo& entry) {
        return entry.mParentInstance == device
            || (entry.mParentInstance.isEmpty() && entry.mSysPath == device);
    };
    for (const CaptureInterfaceInfo& node : qAsConst(mInterfaces.mVideoInterfaces)) {
        // Nodes that cannot capture are passed over: Listing drops them, so they would count as
        // unlisted for good.
        if (node.mCanCapture && ofDevice(node)
            && !listed(DeviceType::Video,
                [&node](const AVDeviceInfo& record) { return record.mDeviceString == node.mInterfacePath; }))
            return true;
    }
    // A sound card's inputs are named after its udev id.
    for (const CaptureInterfaceInfo& card : qAsConst(mInterfaces.mAudioInterfaces)) {
        if (card.mCanCapture && ofDevice(card) && !card.mDescription.isEmpty()
            && !listed(DeviceType::Audio, [&card](const AVDeviceInfo& record) {
                   return record.mDeviceString.contains(card.mDescription);
               }))
            return true;
    }
    return false;
}

// The flag selects how records are matched: a camera by its exact path, sound devices by the
// card's id within their names, which can hit several inputs and outputs.
bool LinuxAVDeviceEnum::RemoveDeviceOf(const CaptureInterfaceInfo& gone, bool video)
{
    bool removed = false;
    const auto markRemoved
        = [this, &removed](int kind, const std::function<bool(const AVDeviceInfo&)>& matches) {
              const AVDeviceList& list = List(kind);
              for (int index = 0; index < list.size(); ++index) {
                  // Ignored records keep their status. The loop goes on after a match, and
                  // MarkDeviceRemoved stands first in the || so that it runs for each one.
                  if (list[index].mStatus == DeviceStatus::Connected && matches(list[index]))
                      removed = MarkDeviceRemoved(index, kind) || removed;
              }
          };
    if (video) {
        markRemoved(DeviceType::Video,
            [&gone](const AVDeviceInfo& record) { return record.mDeviceString == gone.mInterfacePath; });
    } else if (!gone.mDescription.isEmpty()) {
        // A sound card's inputs and outputs are named after its udev id.
        const auto ofCard = [&gone](const AVDeviceInfo& record) {
            // An empty id is contained in every string and would take all connected sound devices,
            // hence the test before this branch.
            return record.mDeviceString.contains(gone.mDescription);
        };
        markRemoved(DeviceType::Audio, ofCard);
        markRemoved(DeviceType::AudioOutput, ofCard);
    }
    return removed;
}

void LinuxAVDeviceEnum::OnDeviceNotification(IAVDeviceEnumerator&, ZAVDeviceNotificationEventArgs& arguments)
{
    // Set first, so that the early returns and actions other than add and remove report no change.
    arguments.mHandled = false;
    if (arguments.mAction == UdevActions::Add) {
        // The new syspath can only be found after a fresh scan.
        mInterfaces.Enumerate();
        const CaptureInterfaceInfo* arrived = mInterfaces.FindBySysPath(arguments.mSysPath);
        if (!arrived) {
            qDebug().noquote() << QStringLiteral(
                "LinuxAVDeviceEnum: the arrival of %1 is not a capture device; ignored")
                                      .arg(arguments.mSysPath);
            return;
        }
        const QString parent = arrived->mParentInstance;
        // Placing comes before the check for pending parts, which asks what is still unlisted: a
        // camera may be placed while its microphone is not yet among the sound inputs.
        arguments.mHandled = PlaceArrivals();
        arguments.mPartsPending = HasUnlistedParts(parent.isEmpty() ? arrived->mSysPath : parent);
    } else if (arguments.mAction == UdevActions::Remove) {
        // No scan comes first here: the system no longer has the device, and the older snapshot
        // still links its syspath to a path or card id.
        const CaptureInterfaceInfo* gone = mInterfaces.FindBySysPath(arguments.mSysPath);
        if (!gone) {
            qDebug().noquote() << QStringLiteral(
                "LinuxAVDeviceEnum: the removal of %1 names no listed device; ignored")
                                      .arg(arguments.mSysPath);
            return;
        }
        const CaptureInterfaceInfo info = *gone;
        const QVector<CaptureInterfaceInfo>& nodes = mInterfaces.mVideoInterfaces;
        // The entry's address tells which of the two interface lists it lies in, so this must run
        // before the lists are rebuilt.
        const bool video = std::any_of(nodes.cbegin(), nodes.cend(),
            [gone](const CaptureInterfaceInfo& entry) { return &entry == gone; });
        // The lists stay as they were until the next arrival: the burst's other removals name them.
        arguments.mHandled = RemoveDeviceOf(info, video);
    }
}

} // namespace OrvikVideo
