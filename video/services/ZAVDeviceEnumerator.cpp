#include "video/services/ZAVDeviceEnumerator.h"

#include "framework/avdevices/AVDefaults.h"
#include "video/services/ZAVDeviceAddRemoveEventArgs.h"

namespace OrvikVideo {

const QUuid NullDeviceUID(QStringLiteral("{8dff7bf1-ff1e-4f38-b286-11d231bfc796}"));
const QUuid DefaultDeviceUID(QStringLiteral("{8dfe7bf1-ff1e-4f38-b286-11d231bfc796}"));

namespace {

// The record fields that the enumerator gives its own meaning.
int StatusOf(const AVDeviceInfo& record)
{
    return record.mSourceKind;
}

int& UseCountOf(AVDeviceInfo& record)
{
    return record.mSecondValue;
}

bool IsGone(int status)
{
    return status == DeviceStatus::Removed || status == DeviceStatus::UnconnectedRemoved;
}

bool IsPlaceholder(int status)
{
    return status == DeviceStatus::Unconnected || status == DeviceStatus::UnconnectedRemoved;
}

} // namespace

ZAVDeviceEnumerator::ZAVDeviceEnumerator() = default;

ZAVDeviceEnumerator::~ZAVDeviceEnumerator()
{
    for (int kind = 0; kind < KindCount; ++kind)
        ClearDevices(kind);
    mNameToID.clear();
}

QVector<AVDeviceInfo>& ZAVDeviceEnumerator::List(int kind)
{
    return mLists[kind >= 0 && kind < KindCount ? kind : DeviceType::Video];
}

QString ZAVDeviceEnumerator::NoDeviceLabel(int kind)
{
    return kind >= 0 && kind < AVDefaults::DeviceKindCount ? AVDefaults::Instance()->mLeadingEntryNames[kind]
                                                           : QString();
}

QString ZAVDeviceEnumerator::PlaceholderLabel(int kind)
{
    return kind >= 0 && kind < AVDefaults::DeviceKindCount ? AVDefaults::Instance()->mSecondDeviceNames[kind]
                                                           : QString();
}

bool ZAVDeviceEnumerator::IsHiddenDevice(const AVDeviceInfo& record, int kind)
{
    if (StatusOf(record) == DeviceStatus::Ignored)
        return true;
    if ((kind == DeviceType::Video || kind == DeviceType::Audio)
        && record.mDevicePath.contains(QLatin1String("device:sw"))
        && !record.mFriendlyName.contains(QLatin1String("SparkoCam"), Qt::CaseInsensitive))
        return true;
    return kind == DeviceType::VCompression && record.GetName().contains(QLatin1String("DMO"));
}

AVDeviceInfo ZAVDeviceEnumerator::MakeConnectedRecord(const QString& deviceString, const QString& name)
{
    AVDeviceInfo record;
    record.mSourceKind = DeviceStatus::Connected;
    record.mDevicePath = deviceString;
    record.mFriendlyName = name;
    record.SetName(name);
    return record;
}

void ZAVDeviceEnumerator::ClearDevices(int kind)
{
    List(kind).clear();
}

void ZAVDeviceEnumerator::RaiseDeviceEvent(DeviceEvent& event, const QUuid& device, int kind)
{
    ZAVDeviceAddRemoveEventArgs arguments(device, kind);
    event.Raise(*this, arguments);
}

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

QVector<AVDeviceInfo> ZAVDeviceEnumerator::GetConnectedDevices(int kind, bool includeHidden)
{
    QVector<AVDeviceInfo> connected;
    for (const AVDeviceInfo& record : qAsConst(List(kind))) {
        if (StatusOf(record) == DeviceStatus::Connected && (includeHidden || !IsHiddenDevice(record, kind)))
            connected.append(record);
    }
    return connected;
}

QVector<AVDeviceInfo> ZAVDeviceEnumerator::GetDeviceList(int kind, bool includeRemoved)
{
    QVector<AVDeviceInfo> listed;
    for (const AVDeviceInfo& record : qAsConst(List(kind))) {
        const int status = StatusOf(record);
        if (status == DeviceStatus::UnconnectedRemoved)
            continue;
        if (!includeRemoved && (status == DeviceStatus::Removed || status == DeviceStatus::NullDevice))
            continue;
        if (IsHiddenDevice(record, kind))
            continue;
        listed.append(record);
    }
    return listed;
}

QUuid ZAVDeviceEnumerator::GetDefaultDevice(int kind)
{
    const QVector<AVDeviceInfo> connected = GetConnectedDevices(kind, false);
    if (!connected.isEmpty())
        return connected.first().GetUID();
    for (const AVDeviceInfo& record : qAsConst(List(kind))) {
        const int status = StatusOf(record);
        if (status == DeviceStatus::Connected || IsGone(status) || status == DeviceStatus::Unconnected
            || status == DeviceStatus::Busy)
            return record.GetUID();
    }
    return QUuid();
}

QUuid ZAVDeviceEnumerator::AddUnconnectedDevice(int kind, const QString& name, bool withMicrophone)
{
    AVDeviceInfo record;
    record.mSourceKind = DeviceStatus::Unconnected;
    record.SetName(name);
    const QUuid added = record.GetUID();
    List(kind).append(record);
    if (kind == DeviceType::Video && withMicrophone) {
        AVDeviceInfo microphone;
        microphone.mSourceKind = DeviceStatus::Unconnected;
        microphone.SetName(PlaceholderLabel(DeviceType::Audio));
        List(DeviceType::Audio).append(microphone);
    }
    UpdateDevices();
    RaiseDeviceEvent(DeviceAdded, added, kind);
    return added;
}

bool ZAVDeviceEnumerator::RemoveUnconnectedDevice(const QUuid& device, int kind)
{
    QVector<AVDeviceInfo>& list = List(kind);
    for (int index = 0; index < list.size(); ++index) {
        AVDeviceInfo& record = list[index];
        if (record.GetUID() != device || UseCountOf(record) != 0 || !IsPlaceholder(StatusOf(record)))
            continue;
        list.removeAt(index);
        if (device != NullDeviceUID) {
            UpdateDevices();
            RaiseDeviceEvent(DeviceRemoved, device, kind);
        }
        return true;
    }
    return false;
}

QUuid ZAVDeviceEnumerator::FindConnectedDeviceByName(const QString& name, int kind)
{
    if (name.isEmpty())
        return QUuid();
    for (const AVDeviceInfo& record : qAsConst(List(kind))) {
        if (StatusOf(record) == DeviceStatus::Connected && record.mFriendlyName == name)
            return record.GetUID();
    }
    return QUuid();
}

QUuid ZAVDeviceEnumerator::FindOrCreateDeviceByName(const QString& name, int kind)
{
    if (name.isEmpty() || name == NoDeviceLabel(kind))
        return QUuid();
    const auto remembered = mNameToID.constFind(name);
    if (remembered != mNameToID.constEnd())
        return *remembered;
    QUuid device = FindConnectedDeviceByName(name, kind);
    for (int wanted : { int(DeviceStatus::Connected), int(DeviceStatus::Unconnected) }) {
        for (AVDeviceInfo& record : List(kind)) {
            if (!device.isNull())
                break;
            if (UseCountOf(record) == 0 && StatusOf(record) == wanted)
                device = record.GetUID();
        }
    }
    if (device.isNull())
        device = AddUnconnectedDevice(kind, name, false);
    mNameToID.insert(name, device);
    return device;
}

QUuid ZAVDeviceEnumerator::ResolveDevice(const QUuid& saved, const QString& name, int kind)
{
    QUuid device = saved;
    if (device.isNull()) {
        if (name.isEmpty() || name == NoDeviceLabel(kind))
            return QUuid();
        device = FindOrCreateDeviceByName(name, kind);
    }
    if (Find(device, kind))
        return device;
    // A saved device that is not listed takes over a free one, so its holders find it by that id.
    for (int wanted : { int(DeviceStatus::Connected), int(DeviceStatus::Unconnected) }) {
        for (AVDeviceInfo& record : List(kind)) {
            if (StatusOf(record) == wanted && UseCountOf(record) == 0) {
                record.SetUID(device);
                return device;
            }
        }
    }
    const QUuid placeholder = AddUnconnectedDevice(kind, PlaceholderLabel(kind), false);
    if (AVDeviceInfo* record = Find(placeholder, kind))
        record->SetUID(device);
    return device;
}

int ZAVDeviceEnumerator::GetDeviceStatus(const QUuid& device, int kind)
{
    const AVDeviceInfo* record = Find(device, kind);
    return record ? StatusOf(*record) : DeviceStatus::NullDevice;
}

int ZAVDeviceEnumerator::GetUseCount(const QUuid& device, int kind)
{
    AVDeviceInfo* record = Find(device, kind);
    return record ? UseCountOf(*record) : 0;
}

QString ZAVDeviceEnumerator::GetShownName(const QUuid& device, int kind)
{
    if (device.isNull())
        return NoDeviceLabel(kind);
    const AVDeviceInfo* record = Find(device, kind);
    return record ? record->GetName() : QString();
}

void ZAVDeviceEnumerator::SetShownName(const QUuid& device, int kind, const QString& name)
{
    AVDeviceInfo* record = Find(device, kind);
    if (!record || record->GetName() == name)
        return;
    record->SetName(name);
    NumberDuplicateNames(DeviceType::Video);
    NumberDuplicateNames(DeviceType::Audio);
    NumberDuplicateNames(DeviceType::AudioOutput);
    if (DeviceNameChanged.HandlerCount() > 0)
        RaiseDeviceEvent(DeviceNameChanged, device, kind);
}

QString ZAVDeviceEnumerator::GetDeviceName(const QUuid& device, int kind)
{
    if (device.isNull())
        return NoDeviceLabel(kind);
    const AVDeviceInfo* record = Find(device, kind);
    return record ? record->mFriendlyName : QString();
}

QString ZAVDeviceEnumerator::GetDeviceDisplayName(const QUuid& device, int kind)
{
    if (device.isNull())
        return NoDeviceLabel(kind);
    if (device == DefaultDeviceUID)
        return QStringLiteral("Need Default Device ID");
    const AVDeviceInfo* record = Find(device, kind);
    return record ? record->GetDisplayName() : QString();
}

QString ZAVDeviceEnumerator::GetDeviceString(const QUuid& device, int kind)
{
    const AVDeviceInfo* record = Find(device, kind);
    return record ? record->mDevicePath : QString();
}

bool ZAVDeviceEnumerator::IsDeviceConnected(const QUuid& device, int kind)
{
    if (device == NullDeviceUID)
        return false;
    const AVDeviceInfo* record = Find(device, kind);
    return record && StatusOf(*record) == DeviceStatus::Connected;
}

bool ZAVDeviceEnumerator::AcquireDevice(const QUuid& device, int kind)
{
    if (device.isNull() || device == NullDeviceUID)
        return false;
    for (AVDeviceInfo& record : List(kind)) {
        const int status = StatusOf(record);
        const bool takeable
            = status == DeviceStatus::Connected || IsPlaceholder(status) || status == DeviceStatus::External;
        const bool free = kind == DeviceType::VCompression || UseCountOf(record) == 0;
        if (record.GetUID() != device || !takeable || !free)
            continue;
        ++UseCountOf(record);
        if (status == DeviceStatus::UnconnectedRemoved)
            record.mSourceKind = DeviceStatus::Unconnected;
        return true;
    }
    return false;
}

void ZAVDeviceEnumerator::ReleaseDevice(const QUuid& device, int kind)
{
    if (device.isNull() || device == NullDeviceUID)
        return;
    for (AVDeviceInfo& record : List(kind)) {
        if (record.GetUID() != device || UseCountOf(record) <= 0)
            continue;
        if (--UseCountOf(record) == 0 && StatusOf(record) == DeviceStatus::Unconnected)
            record.mSourceKind = DeviceStatus::UnconnectedRemoved;
        return;
    }
}

void ZAVDeviceEnumerator::UpdateDevices()
{
    NumberDuplicateNames(DeviceType::Video);
    NumberDuplicateNames(DeviceType::Audio);
    NumberDuplicateNames(DeviceType::AudioOutput);
}

void ZAVDeviceEnumerator::NumberDuplicateNames(int kind)
{
    QVector<AVDeviceInfo>& list = List(kind);
    for (AVDeviceInfo& record : list)
        record.mDuplicateNumber = 0;
    const auto counts = [](const AVDeviceInfo& record) {
        const int status = StatusOf(record);
        return !IsGone(status) && status != DeviceStatus::Ignored;
    };
    for (int i = 0; i < list.size(); ++i) {
        int counter = 0;
        for (int j = 0; j < list.size(); ++j) {
            if (i == j || !counts(list[i]) || !counts(list[j]) || list[i].GetName() != list[j].GetName())
                continue;
            ++counter;
            if (list[i].mDuplicateNumber == 0)
                list[i].mDuplicateNumber = counter;
            if (list[j].mDuplicateNumber == 0)
                list[j].mDuplicateNumber = counter + 1;
        }
    }
}

} // namespace OrvikVideo
