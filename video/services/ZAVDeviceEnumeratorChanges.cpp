/*
 * Changes the device lists while the program runs: it adds and drops placeholders and external
 * devices, fits arriving devices in, marks unplugged ones and finds a device for a saved id or
 * name. Holders refer to a device by id, so a record taken over by an arriving device keeps its
 * id. List positions are short-lived: mPairedIndex stores them, and a removal makes them stale
 * until UpdateDevices numbers duplicates and pairs cameras with microphones anew. ResolveDevice
 * falls back on FindOrCreateDeviceByName, and both fall back on AddUnconnectedDevice.
 */
#include "video/services/ZAVDeviceEnumerator.h"

#include <QDebug>

// Placeholders, external devices, arrivals and removals, names, pairs and the binding of saved
// device references.

namespace OrvikVideo {

namespace {

// Keeps unplugged and ignored devices out of the name matching in PairDevices. Unconnected and
// External records still qualify.
bool TakesNoPair(int status)
{
    return ZAVDeviceEnumerator::IsGoneStatus(status) || status == DeviceStatus::Ignored;
}

} // namespace

// Appends a record that has a name but is given no device name or device string. With a camera it
// can append a microphone placeholder too, for UpdateDevices to pair. The event and the returned
// id concern the requested device, not that microphone.
QUuid ZAVDeviceEnumerator::AddUnconnectedDevice(int kind, const QString& name, bool withMicrophone)
{
    AVDeviceInfo record;
    record.mStatus = DeviceStatus::Unconnected;
    record.mName = name;
    const QUuid added = record.GetUID();
    List(kind).append(record);
    if (kind == DeviceType::Video && withMicrophone) {
        AVDeviceInfo microphone;
        microphone.mStatus = DeviceStatus::Unconnected;
        microphone.mName = DefaultDeviceLabel(DeviceType::Audio);
        List(DeviceType::Audio).append(microphone);
    }
    UpdateDevices();
    RaiseDeviceEvent(DeviceAdded, added, kind);
    return added;
}

// Returns false, with the lists untouched, if the id is not listed, is in use or belongs to a real
// device.
bool ZAVDeviceEnumerator::RemoveUnconnectedDevice(const QUuid& device, int kind)
{
    AVDeviceList& list = List(kind);
    const auto found = std::find_if(list.begin(), list.end(), [&device](const AVDeviceInfo& record) {
        return record.GetUID() == device && record.mUseCount == 0 && IsPlaceholderStatus(record.mStatus);
    });
    if (found == list.end())
        return false;
    // Read before the erase, which invalidates found. The value stays usable because it is a
    // position in the other list.
    const int pairedIndex = found->mPairedIndex;
    list.erase(found);
    const int pairedKind = PairedKind(kind);
    AVDeviceList& pairedList = List(pairedKind);
    QUuid paired;
    // Only cameras and microphones have partners in the other list.
    if (pairedIndex >= 0 && pairedIndex < pairedList.size() && &pairedList != &list) {
        const AVDeviceInfo& partner = pairedList[pairedIndex];
        // The partner goes along only if it is an unused placeholder as well; a real microphone,
        // or one in use, stays.
        if (partner.mUseCount == 0 && IsPlaceholderStatus(partner.mStatus)) {
            // The id is needed for the event below, and partner refers into the list that the next
            // step shortens.
            paired = partner.GetUID();
            pairedList.removeAt(pairedIndex);
        }
    }
    if (device != NullDeviceUID) {
        // Numbers and pairs are settled before the events, so handlers do not meet positions from
        // before the removal.
        UpdateDevices();
        RaiseDeviceEvent(DeviceRemoved, device, kind);
        if (!paired.isNull())
            RaiseDeviceEvent(DeviceRemoved, paired, pairedKind);
    }
    return true;
}

// An external device carries its name as the device name too, which a placeholder does not.
// PairDevices matches on that field.
QUuid ZAVDeviceEnumerator::AddExternalDevice(int kind, const QString& name)
{
    AVDeviceInfo record;
    record.mStatus = DeviceStatus::External;
    record.mDeviceName = name;
    record.mName = name;
    const QUuid added = record.GetUID();
    List(kind).append(record);
    RaiseDeviceEvent(DeviceAdded, added, kind);
    return added;
}

bool ZAVDeviceEnumerator::RemoveExternalDevice(const QUuid& device, int kind)
{
    AVDeviceList& list = List(kind);
    const auto found = std::find_if(list.begin(), list.end(), [&device](const AVDeviceInfo& record) {
        return record.GetUID() == device && record.mStatus == DeviceStatus::External && record.mUseCount == 0;
    });
    // Kept as a flag because the iterator is no longer valid for the later test once its record is
    // erased.
    const bool removed = found != list.end();
    if (removed)
        list.erase(found);
    UpdateDevices();
    if (removed)
        RaiseDeviceEvent(DeviceRemoved, device, kind);
    return removed;
}

// Fills a listed record with another's device data but leaves its id alone, so whoever holds that
// id now reaches the new device. A placeholder's name gives way to the arriving one. A present
// "Cam A" that the user renamed "Cage 1" stays "Cage 1". An index outside the list changes
// nothing.
void ZAVDeviceEnumerator::ReplaceDevice(AVDeviceList& list, int index, const AVDeviceInfo& record)
{
    if (index < 0 || index >= list.size())
        return;
    AVDeviceInfo& listed = list[index];
    // A name the user gave a present or unplugged device survives its return.
    const bool userName = listed.mStatus != DeviceStatus::Unconnected && !listed.mDeviceName.isEmpty()
        && listed.mName != listed.mDeviceName;
    if (!userName)
        listed.mName = record.mName;
    listed.mStatus = record.mStatus;
    listed.mUseCount = record.mUseCount;
    listed.mPairedIndex = record.mPairedIndex;
    listed.mDuplicateNumber = record.mDuplicateNumber;
    listed.SetDeviceObject(record.GetDeviceObject());
    listed.mDeviceString = record.mDeviceString;
    listed.mDeviceName = record.mDeviceName;
}

// Chooses a place for an arriving device. A waiting placeholder comes first, then the record at
// the hint, then the first gone record, and otherwise the device is appended. A hint of -1, or one
// outside the list, means no suggestion.
void ZAVDeviceEnumerator::PlaceArrivingDevice(const AVDeviceInfo& record, int hint, int kind)
{
    AVDeviceList& list = List(kind);
    // The no-device entry is never taken over.
    if (hint < 0 || hint >= list.size() || list[hint].mStatus == DeviceStatus::NullDevice)
        hint = -1;
    int removed = -1;
    int placeholder = -1;
    for (int index = 0; index < list.size(); ++index) {
        if (removed < 0 && IsGoneStatus(list[index].mStatus))
            removed = index;
        // A movie's stand-in is no camera waiting to be plugged in.
        if (placeholder < 0 && IsPlaceholderStatus(list[index].mStatus) && !IsKeptApart(list[index].GetUID()))
            placeholder = index;
    }
    int placed = -1;
    if (placeholder < 0) {
        placed = hint >= 0 ? hint : removed;
        if (placed >= 0) {
            ReplaceDevice(list, placed, record);
        } else {
            list.append(record);
            placed = list.size() - 1;
        }
    } else {
        ReplaceDevice(list, placeholder, record);
        // The device now lives in the placeholder's record, so a leftover record is dropped: the
        // first gone one, or the hinted one if none is gone. An UnconnectedRemoved record can be
        // both placeholder and leftover, hence the comparison before the removal.
        const int dropped = removed < 0 ? hint : removed;
        if (dropped >= 0 && dropped != placeholder)
            list.removeAt(dropped);
        // The removal may have shifted the record: with the placeholder at 3 and the dropped
        // record at 1, the device now sits at 2.
        placed = FindDeviceIndex(record.mDeviceString, record.GetDeviceObject(), kind);
    }
    if (placed < 0) {
        qWarning().noquote() << QStringLiteral(
            "ZAVDeviceEnumerator: the arriving %1 device \"%2\" was not placed")
                                    .arg(kind)
                                    .arg(record.mDeviceName);
        return;
    }
    // The listed id, not the one in the arriving record, since ReplaceDevice keeps the id that was
    // there.
    const QUuid device = list[placed].GetUID();
    qDebug().noquote() << QStringLiteral("ZAVDeviceEnumerator: device \"%1\" of kind %2 arrived as %3")
                              .arg(record.mDeviceName)
                              .arg(kind)
                              .arg(device.toString());
    UpdateDevices();
    RaiseDeviceEvent(DeviceAdded, device, kind);
}

// Only a Connected record can be marked. It stays in the list with its id, name and use count, so
// PlaceArrivingDevice can fill it again when a device arrives.
bool ZAVDeviceEnumerator::MarkDeviceRemoved(int index, int kind)
{
    AVDeviceList& list = List(kind);
    if (index < 0 || index >= list.size() || list[index].mStatus != DeviceStatus::Connected)
        return false;
    list[index].mStatus = DeviceStatus::Removed;
    const QUuid device = list[index].GetUID();
    qDebug().noquote() << QStringLiteral("ZAVDeviceEnumerator: device \"%1\" of kind %2 was removed")
                              .arg(list[index].mDeviceName)
                              .arg(kind);
    UpdateDevices();
    RaiseDeviceEvent(DeviceRemoved, device, kind);
    return true;
}

// Renames the record with this id and reports it. A null id, an unknown id or an unchanged name
// raises no event.
void ZAVDeviceEnumerator::SetShownName(const QUuid& device, int kind, const QString& name)
{
    if (device.isNull())
        return;
    for (AVDeviceInfo& record : List(kind)) {
        if (record.GetUID() != device || record.mName == name)
            continue;
        record.mName = name;
        // Duplicate numbers depend on the shown name, while pairs go by the device name, so
        // pairing is not repeated here.
        RenumberDevices();
        if (DeviceNameChanged.HandlerCount() > 0)
            RaiseDeviceEvent(DeviceNameChanged, device, kind);
        return;
    }
}

// Call this after records are removed or change status: mPairedIndex holds positions, which shift,
// and gone records lose their numbers and partners.
void ZAVDeviceEnumerator::UpdateDevices()
{
    RenumberDevices();
    PairDevices();
}

// Covers cameras, microphones and sound outputs; the two compression kinds are not numbered here.
void ZAVDeviceEnumerator::RenumberDevices()
{
    NumberDuplicateNames(DeviceType::Video);
    NumberDuplicateNames(DeviceType::Audio);
    NumberDuplicateNames(DeviceType::AudioOutput);
}

// Numbers records that share a shown name from 1 in list order, and leaves a unique name at 0. For
// three records named "Cam", the pass with i = 0 gives the first 1, the second 1 + 1 = 2 and the
// third 2 + 1 = 3. Later passes find the numbers set and keep them.
void ZAVDeviceEnumerator::NumberDuplicateNames(int kind)
{
    AVDeviceList& list = List(kind);
    for (AVDeviceInfo& record : list)
        record.mDuplicateNumber = 0;
    // Gone and ignored records keep 0 and do not count, so of two "Cam" records with one
    // unplugged, the other needs no number.
    const auto counts = [](const AVDeviceInfo& record) {
        return !IsGoneStatus(record.mStatus) && record.mStatus != DeviceStatus::Ignored;
    };
    for (int i = 0; i < list.size(); ++i) {
        int counter = 0;
        for (int j = 0; j < list.size(); ++j) {
            if (i == j || !counts(list[i]) || !counts(list[j]) || list[i].mName != list[j].mName)
                continue;
            ++counter;
            if (list[i].mDuplicateNumber == 0)
                list[i].mDuplicateNumber = counter;
            if (list[j].mDuplicateNumber == 0)
                list[j].mDuplicateNumber = counter + 1;
        }
    }
}

// Rebuilds the links between cameras and microphones from scratch. Both lists are cleared first,
// because an old position may now name a different record.
void ZAVDeviceEnumerator::PairDevices()
{
    AVDeviceList& cameras = List(DeviceType::Video);
    AVDeviceList& microphones = List(DeviceType::Audio);
    for (AVDeviceInfo& record : cameras)
        record.mPairedIndex = -1;
    for (AVDeviceInfo& record : microphones)
        record.mPairedIndex = -1;

    // One camera and one microphone belong together whatever their names.
    const AVDeviceList usableCameras = GetConnectedDevices(DeviceType::Video, false);
    const AVDeviceList usableMicrophones = GetConnectedDevices(DeviceType::Audio, false);
    if (usableCameras.size() == 1 && usableMicrophones.size() == 1) {
        // The usable lists are filtered copies, so a position in them is not a position in the
        // full lists. The device string leads back to the full one.
        const int camera = IndexOfDeviceString(usableCameras.first().mDeviceString, DeviceType::Video);
        const int microphone
            = IndexOfDeviceString(usableMicrophones.first().mDeviceString, DeviceType::Audio);
        if (camera >= 0 && microphone >= 0) {
            cameras[camera].mPairedIndex = microphone;
            microphones[microphone].mPairedIndex = camera;
        }
        // With exactly one of each, the name matching below is not tried, even if a lookup failed.
        return;
    }

    for (int v = 0; v < cameras.size(); ++v) {
        for (int a = 0; a < microphones.size(); ++a) {
            AVDeviceInfo& camera = cameras[v];
            AVDeviceInfo& microphone = microphones[a];
            if (TakesNoPair(camera.mStatus) || TakesNoPair(microphone.mStatus))
                continue;
            if (camera.mPairedIndex == a && microphone.mPairedIndex == v)
                continue;
            // A microphone's name often contains its camera's: "Cam Model" is found in "Microphone
            // (Cam Model)". The comparison is case-sensitive.
            bool pair = microphone.mDeviceName.contains(camera.mDeviceName);
            // "Cam Model X" also pairs with "Microphone (Cam Model)".
            if (!pair && camera.mDeviceName.count(QLatin1Char(' ')) > 1) {
                // Drops the last word. At least two spaces are required, since cutting "Cam X"
                // would leave just "Cam", which fits too many microphones.
                const QString model
                    = camera.mDeviceName.left(camera.mDeviceName.lastIndexOf(QLatin1Char(' ')));
                pair = microphone.mDeviceName.contains(model);
            }
            if (pair) {
                camera.mPairedIndex = a;
                microphone.mPairedIndex = v;
            }
        }
    }
}

// Gives one name the same device on repeated calls, through mNameToID, until Load clears that map.
// An empty name or the no-device label yields the null id and is not remembered.
QUuid ZAVDeviceEnumerator::FindOrCreateDeviceByName(const QString& name, int kind)
{
    if (name.isEmpty() || name == NoDeviceLabel(kind))
        return QUuid();
    const auto remembered = mNameToID.constFind(name);
    if (remembered != mNameToID.constEnd())
        return *remembered;
    QUuid device = FindConnectedDeviceByName(name, kind);
    // Without a match by name, the first unused present device is taken, then the first unused
    // placeholder. Once device is set, the remaining passes leave it alone.
    for (int wanted : { int(DeviceStatus::Connected), int(DeviceStatus::Unconnected) }) {
        for (const AVDeviceInfo& record : qAsConst(List(kind))) {
            if (!device.isNull())
                break;
            if (record.mUseCount == 0 && record.mStatus == wanted)
                device = record.GetUID();
        }
    }
    if (device.isNull())
        device = AddUnconnectedDevice(kind, name, false);
    mNameToID.insert(name, device);
    return device;
}

// Turns a saved id, or a name if the id is null, into an id that is listed for the kind. The
// result is null only if there is neither an id nor a usable name.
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
            if (record.mStatus == wanted && record.mUseCount == 0) {
                record.SetUID(device);
                return device;
            }
        }
    }
    // Nothing is free, so a new placeholder is made and then given the saved id in place of its
    // own.
    const QUuid placeholder = AddUnconnectedDevice(kind, DefaultDeviceLabel(kind), false);
    ChangeDeviceID(placeholder, device, kind);
    return device;
}

} // namespace OrvikVideo
