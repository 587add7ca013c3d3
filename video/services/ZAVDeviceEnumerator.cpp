/*
 * Keeps a list of device records for each kind and answers questions about them by identifier,
 * name or device string. Single-device queries mostly go through Find and give a neutral answer
 * for an unknown identifier; they read the lists as they stand, whereas GetDeviceList first runs a
 * pending refresh. A user takes a device with AcquireDevice and hands it back with ReleaseDevice.
 * That pair moves the use count and, for placeholder records, switches the status between
 * Unconnected and UnconnectedRemoved. Reset later clears out the placeholders nobody uses.
 */
#include "video/services/ZAVDeviceEnumerator.h"

#include "framework/avdevices/AVDefaults.h"
#include "video/services/ZAVDeviceAddRemoveEventArgs.h"

#include <QMetaType>

namespace OrvikVideo {

namespace {

// Narrower than what AcquireDevice accepts: External and UnconnectedRemoved records can be taken
// but are not counted as free.
bool IsFree(const AVDeviceInfo& record)
{
    return record.mUseCount == 0
        && (record.mStatus == DeviceStatus::Connected || record.mStatus == DeviceStatus::Unconnected);
}

const QString NeedDefaultDeviceText = QStringLiteral("Need Default Device ID");

} // namespace

ZAVDeviceEnumerator::ZAVDeviceEnumerator()
{
    // The initialiser of a local static runs once, however many enumerators are built. Qt needs
    // the registration to carry these types through queued signals.
    static const bool registered = [] {
        qRegisterMetaType<AVDeviceInfo>("AVDeviceInfo");
        qRegisterMetaType<AVDeviceList>("OrvikVideo::AVDeviceList");
        return true;
    }();
    Q_UNUSED(registered)
}

ZAVDeviceEnumerator::~ZAVDeviceEnumerator()
{
    for (int kind = 0; kind < KindCount; ++kind)
        ClearDevices(kind);
    mNameToID.clear();
}

bool ZAVDeviceEnumerator::IsGoneStatus(int status)
{
    return status == DeviceStatus::Removed || status == DeviceStatus::UnconnectedRemoved;
}

// The two states of a placeholder: ReleaseDevice turns the first into the second when its last use
// ends, and AcquireDevice turns it back.
bool ZAVDeviceEnumerator::IsPlaceholderStatus(int status)
{
    return status == DeviceStatus::Unconnected || status == DeviceStatus::UnconnectedRemoved;
}

// Keeps array indexing in range by treating an unknown kind as Video, so List(-1) is the video
// list.
int ZAVDeviceEnumerator::KindIndex(int kind)
{
    return kind >= 0 && kind < KindCount ? kind : int(DeviceType::Video);
}

AVDeviceList& ZAVDeviceEnumerator::List(int kind)
{
    return mLists[KindIndex(kind)];
}

// Video and audio point at each other; another kind is paired with itself.
int ZAVDeviceEnumerator::PairedKind(int kind)
{
    if (kind == DeviceType::Video)
        return DeviceType::Audio;
    if (kind == DeviceType::Audio)
        return DeviceType::Video;
    return kind;
}

// Checks the range itself instead of using KindIndex, so an unknown kind gets an empty label and
// not the video one.
QString ZAVDeviceEnumerator::NoDeviceLabel(int kind)
{
    return kind >= 0 && kind < AVDefaults::DeviceKindCount ? AVDefaults::Instance()->mLeadingEntryNames[kind]
                                                           : QString();
}

QString ZAVDeviceEnumerator::DefaultDeviceLabel(int kind)
{
    return kind >= 0 && kind < AVDefaults::DeviceKindCount ? AVDefaults::Instance()->mSecondDeviceNames[kind]
                                                           : QString();
}

// Ignored records are hidden for every kind; the other two rules depend on the kind and on text in
// the record.
bool ZAVDeviceEnumerator::IsHiddenDevice(const AVDeviceInfo& record, int kind)
{
    if (record.mStatus == DeviceStatus::Ignored)
        return true;
    // The device string test is case-sensitive, while the name that exempts a device from it
    // matches in any case.
    if ((kind == DeviceType::Video || kind == DeviceType::Audio)
        && record.mDeviceString.contains(QLatin1String("device:sw"))
        && !record.mDeviceName.contains(QLatin1String("SparkoCam"), Qt::CaseInsensitive))
        return true;
    return kind == DeviceType::VCompression && record.mName.contains(QLatin1String("DMO"));
}

// Turns an existing record into the no-device entry. The pairing index and the two short values
// are not touched here.
void ZAVDeviceEnumerator::MakeNullDeviceRecord(AVDeviceInfo& record, const QString& label)
{
    record.mStatus = DeviceStatus::NullDevice;
    record.mUseCount = 0;
    record.mDuplicateNumber = 0;
    record.SetUID(NullDeviceUID);
    record.SetDeviceObject(nullptr);
    record.mDeviceString.clear();
    record.mDeviceName = label;
    record.mName = label;
}

// Both names start out the same. Neither an identifier nor a device object is set here.
AVDeviceInfo ZAVDeviceEnumerator::MakeConnectedRecord(const QString& deviceString, const QString& name)
{
    AVDeviceInfo record;
    record.mStatus = DeviceStatus::Connected;
    record.mDeviceString = deviceString;
    record.mDeviceName = name;
    record.mName = name;
    return record;
}

void ZAVDeviceEnumerator::RaiseDeviceEvent(DeviceEvent& event, const QUuid& device, int kind)
{
    ZAVDeviceAddRemoveEventArgs arguments(device, kind);
    event.Raise(*this, arguments);
}

// The result points into the list itself, so it must not be kept across a change to that list. A
// null identifier matches nothing, even if a record had one.
AVDeviceInfo* ZAVDeviceEnumerator::Find(const QUuid& device, int kind)
{
    if (device.isNull())
        return nullptr;
    for (AVDeviceInfo& record : List(kind)) {
        if (record.GetUID() == device)
            return &record;
    }
    return nullptr;
}

int ZAVDeviceEnumerator::IndexOfDeviceString(const QString& deviceString, int kind)
{
    const AVDeviceList& list = List(kind);
    for (int index = 0; index < list.size(); ++index) {
        if (list[index].mDeviceString == deviceString)
            return index;
    }
    return -1;
}

// Both the string and the handle must match, and handles compare by address: the same string with
// another handle object gives -1.
int ZAVDeviceEnumerator::FindDeviceIndex(
    const QString& deviceString, const std::shared_ptr<const AVDeviceHandle>& device, int kind)
{
    const AVDeviceList& list = List(kind);
    for (int index = 0; index < list.size(); ++index) {
        if (list[index].mDeviceString == deviceString && list[index].GetDeviceObject() == device)
            return index;
    }
    return -1;
}

void ZAVDeviceEnumerator::Rescan()
{
    EnumerateDevices(true);
    RescanFinished();
}

int ZAVDeviceEnumerator::GetBackendType()
{
    return mBackendType;
}

// Rescan calls this after EnumerateDevices has returned; it does nothing in this class.
void ZAVDeviceEnumerator::RescanFinished()
{
}

// Counts with IsFree, so hidden devices are included.
int ZAVDeviceEnumerator::CountFreeDevices(int kind)
{
    const AVDeviceList& list = List(kind);
    return int(std::count_if(list.cbegin(), list.cend(), IsFree));
}

int ZAVDeviceEnumerator::CountExternalDevices(int kind)
{
    const AVDeviceList& list = List(kind);
    return int(std::count_if(list.cbegin(), list.cend(),
        [](const AVDeviceInfo& record) { return record.mStatus == DeviceStatus::External; }));
}

// Returns copies, so later status or use count changes do not show in the result.
AVDeviceList ZAVDeviceEnumerator::GetConnectedDevices(int kind, bool includeHidden)
{
    AVDeviceList connected;
    for (const AVDeviceInfo& record : qAsConst(List(kind))) {
        if (record.mStatus == DeviceStatus::Connected && (includeHidden || !IsHiddenDevice(record, kind)))
            connected.append(record);
    }
    return connected;
}

void ZAVDeviceEnumerator::RefreshIfNeeded(int kind)
{
    // A device change the back end could not resolve at once is read before the lists are.
    if (!mRefreshNeeded || (kind != DeviceType::Video && kind != DeviceType::Audio))
        return;
    // Lowered before the refresh, so a call that comes back here while RefreshDevices runs does
    // not start a second one.
    mRefreshNeeded = false;
    // Audio is marked as not scanned before RefreshDevices runs, even when the request was for
    // video.
    mScanned[DeviceType::Audio] = false;
    RefreshDevices();
}

AVDeviceList ZAVDeviceEnumerator::GetDeviceList(int kind, bool includeRemoved)
{
    RefreshIfNeeded(kind);
    AVDeviceList listed;
    for (const AVDeviceInfo& record : qAsConst(List(kind))) {
        const int status = record.mStatus;
        // Left out whatever the arguments say; includeRemoved brings back just Removed and
        // NullDevice records.
        if (status == DeviceStatus::UnconnectedRemoved)
            continue;
        if (!includeRemoved && (status == DeviceStatus::Removed || status == DeviceStatus::NullDevice))
            continue;
        // The setting is looked up through KindIndex to stay in range, while the hiding rules get
        // the kind as passed.
        if (!mShowIgnored[KindIndex(kind)] && IsHiddenDevice(record, kind))
            continue;
        listed.append(record);
    }
    return listed;
}

// Prefers the first connected device that is not hidden. Failing that, it takes the first record
// in list order with one of the wider statuses, and there hidden devices count too. With a removed
// record followed by a hidden connected one, the removed record is returned.
QUuid ZAVDeviceEnumerator::GetDefaultDevice(int kind)
{
    const AVDeviceList connected = GetConnectedDevices(kind, false);
    if (!connected.isEmpty())
        return connected.first().GetUID();
    for (const AVDeviceInfo& record : qAsConst(List(kind))) {
        const int status = record.mStatus;
        if (status == DeviceStatus::Connected || IsGoneStatus(status) || status == DeviceStatus::Unconnected
            || status == DeviceStatus::Busy)
            return record.GetUID();
    }
    return QUuid();
}

QUuid ZAVDeviceEnumerator::FindConnectedDeviceByName(const QString& name, int kind)
{
    // Without this test an empty name would match a connected record whose device name is empty.
    if (name.isEmpty())
        return QUuid();
    for (const AVDeviceInfo& record : qAsConst(List(kind))) {
        if (record.mStatus == DeviceStatus::Connected && record.mDeviceName == name)
            return record.GetUID();
    }
    return QUuid();
}

// Unlike the search by name, this skips devices in use. Placeholders do not match either, as the
// status must be Connected.
QUuid ZAVDeviceEnumerator::FindFreeDeviceByString(const QString& deviceString, int kind)
{
    for (const AVDeviceInfo& record : qAsConst(List(kind))) {
        if (record.mStatus == DeviceStatus::Connected && record.mUseCount == 0
            && record.mDeviceString == deviceString)
            return record.GetUID();
    }
    return QUuid();
}

// Compares with the text GetDisplayName makes, not with the stored names, and takes the first
// match among records that are neither gone nor ignored.
QUuid ZAVDeviceEnumerator::FindDeviceByDisplayName(const QString& text, int kind)
{
    for (const AVDeviceInfo& record : qAsConst(List(kind))) {
        if (!IsGoneStatus(record.mStatus) && record.mStatus != DeviceStatus::Ignored
            && record.GetDisplayName() == text)
            return record.GetUID();
    }
    return QUuid();
}

// An unknown identifier reports NullDevice, the same answer as for the no-device entry, so the two
// cannot be told apart here.
int ZAVDeviceEnumerator::GetDeviceStatus(const QUuid& device, int kind)
{
    const AVDeviceInfo* record = Find(device, kind);
    return record ? record->mStatus : int(DeviceStatus::NullDevice);
}

int ZAVDeviceEnumerator::GetUseCount(const QUuid& device, int kind)
{
    const AVDeviceInfo* record = Find(device, kind);
    return record ? record->mUseCount : 0;
}

// The pairing is a position in the other kind's list, not an identifier: index 2 on a video record
// means the third audio record. Code that reorders or removes records must therefore keep these
// indexes in step. A negative index or one past the end gives a null identifier.
QUuid ZAVDeviceEnumerator::GetPairedDevice(const QUuid& device, int kind)
{
    const AVDeviceInfo* record = Find(device, kind);
    if (!record)
        return QUuid();
    const AVDeviceList& paired = List(PairedKind(kind));
    const int index = record->mPairedIndex;
    return index >= 0 && index < paired.size() ? paired[index].GetUID() : QUuid();
}

quint16 ZAVDeviceEnumerator::GetShortValue1(const QUuid& device, int kind)
{
    const AVDeviceInfo* record = Find(device, kind);
    return record ? record->mShortValue1 : 0;
}

quint16 ZAVDeviceEnumerator::GetShortValue2(const QUuid& device, int kind)
{
    const AVDeviceInfo* record = Find(device, kind);
    return record ? record->mShortValue2 : 0;
}

std::shared_ptr<const AVDeviceHandle> ZAVDeviceEnumerator::GetDeviceObject(const QUuid& device, int kind)
{
    const AVDeviceInfo* record = Find(device, kind);
    return record ? record->GetDeviceObject() : nullptr;
}

QString ZAVDeviceEnumerator::GetDeviceString(const QUuid& device, int kind)
{
    const AVDeviceInfo* record = Find(device, kind);
    return record ? record->mDeviceString : QString();
}

// Differs from GetDeviceName in the field it reads, mName instead of mDeviceName. For both, a null
// identifier gives the no-device label and an unknown one an empty text.
QString ZAVDeviceEnumerator::GetShownName(const QUuid& device, int kind)
{
    if (device.isNull())
        return NoDeviceLabel(kind);
    const AVDeviceInfo* record = Find(device, kind);
    return record ? record->mName : QString();
}

QString ZAVDeviceEnumerator::GetDeviceName(const QUuid& device, int kind)
{
    if (device.isNull())
        return NoDeviceLabel(kind);
    const AVDeviceInfo* record = Find(device, kind);
    return record ? record->mDeviceName : QString();
}

QString ZAVDeviceEnumerator::GetDeviceDisplayName(const QUuid& device, int kind)
{
    if (device.isNull())
        return NoDeviceLabel(kind);
    // Answered before the lookup, so this fixed text is returned whether or not a record carries
    // that identifier.
    if (device == DefaultDeviceUID)
        return NeedDefaultDeviceText;
    const AVDeviceInfo* record = Find(device, kind);
    return record ? record->GetDisplayName() : QString();
}

bool ZAVDeviceEnumerator::IsDeviceConnected(const QUuid& device, int kind)
{
    if (device == NullDeviceUID)
        return false;
    const AVDeviceInfo* record = Find(device, kind);
    return record && record->mStatus == DeviceStatus::Connected;
}

// Covers the Ignored status alone; a device hidden by its name or device string is not reported
// here.
bool ZAVDeviceEnumerator::IsDeviceIgnored(const QUuid& device, int kind)
{
    const AVDeviceInfo* record = Find(device, kind);
    return record && record->mStatus == DeviceStatus::Ignored;
}

bool ZAVDeviceEnumerator::IsDeviceRemoved(const QUuid& device, int kind)
{
    const AVDeviceInfo* record = Find(device, kind);
    return record && IsGoneStatus(record->mStatus);
}

bool ZAVDeviceEnumerator::IsDeviceInUse(const QUuid& device, int kind)
{
    const AVDeviceInfo* record = Find(device, kind);
    return record && record->mUseCount > 0;
}

bool ZAVDeviceEnumerator::IsDeviceExternal(const QUuid& device, int kind)
{
    const AVDeviceInfo* record = Find(device, kind);
    return record && record->mStatus == DeviceStatus::External;
}

// Walks the list instead of calling Find, because a record with the right identifier that cannot
// be taken is passed over and a later one with the same identifier may still serve.
bool ZAVDeviceEnumerator::AcquireDevice(const QUuid& device, int kind)
{
    if (device.isNull() || device == NullDeviceUID)
        return false;
    for (AVDeviceInfo& record : List(kind)) {
        const int status = record.mStatus;
        // Removed, Busy, Ignored and NullDevice records are refused.
        const bool takeable = status == DeviceStatus::Connected || IsPlaceholderStatus(status)
            || status == DeviceStatus::External;
        // Video compressors can be shared, so their count may go from 1 to 2; a record of another
        // kind has one user at a time.
        const bool free = kind == DeviceType::VCompression || record.mUseCount == 0;
        if (record.GetUID() != device || !takeable || !free)
            continue;
        ++record.mUseCount;
        // Taking a released placeholder brings it back, so GetDeviceList can show it again.
        if (status == DeviceStatus::UnconnectedRemoved)
            record.mStatus = DeviceStatus::Unconnected;
        return true;
    }
    return false;
}

// Picks the first unused connected or placeholder record and leaves the taking to AcquireDevice,
// which changes the count and status. External devices are not picked here, though they can be
// acquired by identifier. A compressor must be unused too, although AcquireDevice would share it.
QUuid ZAVDeviceEnumerator::AcquireFreeDevice(int kind)
{
    for (const AVDeviceInfo& record : qAsConst(List(kind))) {
        const int status = record.mStatus;
        if (record.mUseCount == 0 && (status == DeviceStatus::Connected || IsPlaceholderStatus(status))) {
            // Copied before AcquireDevice changes the list; the loop ends right after, so it does
            // not go on over changed records.
            const QUuid device = record.GetUID();
            return AcquireDevice(device, kind) ? device : QUuid();
        }
    }
    return QUuid();
}

void ZAVDeviceEnumerator::ReleaseDevice(const QUuid& device, int kind)
{
    if (device.isNull() || device == NullDeviceUID)
        return;
    for (AVDeviceInfo& record : List(kind)) {
        // Skipping records with no use keeps an extra release from driving the count below zero.
        if (record.GetUID() != device || record.mUseCount <= 0)
            continue;
        // When the last user lets go of a placeholder it drops out of GetDeviceList. A connected
        // device just becomes free, and a shared compressor going from 2 to 1 keeps its status.
        if (--record.mUseCount == 0 && record.mStatus == DeviceStatus::Unconnected)
            record.mStatus = DeviceStatus::UnconnectedRemoved;
        return;
    }
}

// The no-device entry counts as available and an External device does not. The use count plays no
// part, so a device in use can still be available.
bool ZAVDeviceEnumerator::IsDeviceAvailable(const QUuid& device, int kind)
{
    const AVDeviceInfo* record = Find(device, kind);
    return record
        && (record->mStatus == DeviceStatus::Connected || record->mStatus == DeviceStatus::Unconnected
            || record->mStatus == DeviceStatus::NullDevice);
}

IAVDeviceEnumerator::NativeWindow ZAVDeviceEnumerator::GetNotificationWindow()
{
    return mNotificationWindow;
}

void ZAVDeviceEnumerator::SetNotificationWindow(NativeWindow window)
{
    mNotificationWindow = window;
}

// Use counts go with the records, so a later ReleaseDevice for one of these identifiers finds
// nothing and returns.
void ZAVDeviceEnumerator::ClearDevices(int kind)
{
    List(kind).clear();
}

void ZAVDeviceEnumerator::ChangeDeviceID(const QUuid& oldDevice, const QUuid& newDevice, int kind)
{
    // The no-device entry keeps its fixed id.
    if (oldDevice.isNull() || newDevice.isNull() || oldDevice == NullDeviceUID)
        return;
    for (AVDeviceInfo& record : List(kind)) {
        if (record.GetUID() == oldDevice)
            record.SetUID(newDevice);
    }
    // The kept-apart mark is stored by identifier, so it has to move along or the renamed device
    // would lose it.
    if (mKeptApart.remove(oldDevice))
        mKeptApart.insert(newDevice);
}

// The null, no-device and default identifiers do not name a particular device and are not marked.
void ZAVDeviceEnumerator::KeepApart(const QUuid& device)
{
    if (!device.isNull() && device != NullDeviceUID && device != DefaultDeviceUID)
        mKeptApart.insert(device);
}

// The mark applies whatever the kind, whereas the External status is looked up in the video list
// alone.
bool ZAVDeviceEnumerator::IsStandIn(const QUuid& device)
{
    return IsKeptApart(device) || GetDeviceStatus(device, DeviceType::Video) == DeviceStatus::External;
}

// Forgets the name map and removes unused placeholders of every kind. Connected records and
// placeholders still in use stay.
void ZAVDeviceEnumerator::Reset()
{
    mNameToID.clear();
    for (int kind = 0; kind < KindCount; ++kind) {
        // The identifiers are gathered first, so that removing a record does not change the list
        // while it is being walked.
        QVector<QUuid> placeholders;
        for (const AVDeviceInfo& record : qAsConst(List(kind))) {
            if (record.mUseCount == 0 && IsPlaceholderStatus(record.mStatus))
                placeholders.append(record.GetUID());
        }
        for (const QUuid& device : qAsConst(placeholders)) {
            // The mark is dropped just when the removal succeeded; a record that stays also stays
            // kept apart.
            if (RemoveUnconnectedDevice(device, kind))
                mKeptApart.remove(device);
        }
    }
}

} // namespace OrvikVideo
