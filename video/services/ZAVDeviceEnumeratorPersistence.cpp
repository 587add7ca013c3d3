/*
 * Writes the devices in use to an experiment file, binds them again on loading, and keeps the
 * ignored devices in the settings. Save and Load share one element per kind and work through
 * SaveDeviceList and LoadDeviceList; LoadSavedDevice then decides which listed record takes over a
 * saved id. Ignore settings travel by device name instead of id: LoadIgnoreSettings turns stored
 * names into Ignored records, and SaveIgnoreSettings merges the current statuses into what is
 * stored. Both directions are capped at MaxSavedDevices entries per list.
 */
#include "video/services/ZAVDeviceEnumerator.h"

#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/settings/ZSettings.h"
#include "video/services/VideoNameTables.h"
#include "video/services/ZAVDeviceSavingEventArgs.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

// The experiment file's "AVDeviceEnumerator" section and the ignored-device settings.

namespace OrvikVideo {

namespace {

// The list elements of the section, in kind order; also the names of the settings arrays.
const QString ListElements[ZAVDeviceEnumerator::KindCount]
    = { QStringLiteral("VideoDevices"), QStringLiteral("AudioDevices"), QStringLiteral("VCompressionDevices"),
          QStringLiteral("ACompressionDevices"), QStringLiteral("AudioOutputDevices") };
// These names are the file format. Saving and loading use the same constants, so a changed one
// hides the data in files already written.
const QString DeviceElement = QStringLiteral("Device");
const QString IDAttribute = QStringLiteral("ID");
const QString NameAttribute = QStringLiteral("Name");
const QString DeviceStatusAttribute = QStringLiteral("DeviceStatus");
const QString DeviceNameAttribute = QStringLiteral("DeviceName");
// Written but not read by LoadSavedDevice; NumberDuplicateNames works the number out from the
// list.
const QString DeviceNumberAttribute = QStringLiteral("DeviceNumber");
const QString DeviceStringAttribute = QStringLiteral("DeviceString");
const QString ReplaceableAttribute = QStringLiteral("Replaceable");

const QString ShowIgnoredDevicesKey = QStringLiteral("ShowIgnoredDevices");
// The suffixes follow the array's name inside each entry, so the cameras' keys are
// "VideoDevicesignore" and "VideoDevicesname".
const QString IgnoreKeySuffix = QStringLiteral("ignore");
const QString NameKeySuffix = QStringLiteral("name");
const QString DevicesGroupSuffix = QStringLiteral("Devices");
// Groups that LoadIgnoreSettingsOfKind empties once into the per-back-end groups. Sound outputs
// have none.
const QString OldVideoGroup = QStringLiteral("DefaultVideoDevices");
const QString OldAudioGroup = QStringLiteral("DefaultAudioDevices");
const QString OldCodecGroup = QStringLiteral("DefaultCodecs");
constexpr int DirectShowBackend = 0;

// An entry takes effect only if mEnabled is set and mBackend is the running back end; the others
// are skipped.
struct IgnoredCodec
{
    int mBackend;
    const char* mName;
    bool mEnabled;
};

// Compressors hidden on a first run, before the user has chosen any.
const IgnoredCodec DefaultIgnoredCodecs[] = { { DirectShowBackend, "WMVideo8 Encoder DMO", true },
    { DirectShowBackend, "WMVideo9 Encoder DMO", true },
    { DirectShowBackend, "MSScreen 9 encoder DMO", true }, { DirectShowBackend, "DV Video Encoder", false },
    { DirectShowBackend, "MJPEG Compressor", false }, { DirectShowBackend, "Cinepak Codec by Radius", true },
    { DirectShowBackend, "Intel IYUV codec", false }, { DirectShowBackend, "Microsoft RLE", true },
    { DirectShowBackend, "Microsoft Video 1", false }, { DirectShowBackend, "Huffyuv v2.1.1", true },
    { DirectShowBackend, "Intel 4:2:0 Video V2.50", true },
    { DirectShowBackend, "Intel Indeo(R) Video R3.2", true }, { DirectShowBackend, "Intel Indeo", true },
    { DirectShowBackend, "Indeo", false }, { DirectShowBackend, "Microsoft H.261 Video Codec", true },
    { DirectShowBackend, "Microsoft H.263 Video Codec", true }, { DirectShowBackend, "", false } };

// One stored choice. Entries with mIgnore false are kept too, so a device that was shown is also
// on record.
struct IgnoreEntry
{
    QString mName;
    bool mIgnore = false;
};

// Each back end and kind has its own group, so a device ignored under one back end is not thereby
// ignored under another.
QString IgnoreGroup(int backend, int kind)
{
    return BackendName(backend) + DeviceKindName(kind) + DevicesGroupSuffix;
}

// The entries of the array in the settings' current group, at most the cap.
QVector<IgnoreEntry> ReadIgnoreEntries(ZSettings& settings, const QString& array)
{
    QVector<IgnoreEntry> entries;
    const int size = settings.beginReadArray(array);
    if (size > ZAVDeviceEnumerator::MaxSavedDevices)
        qWarning().noquote() << QStringLiteral(
            "ZAVDeviceEnumerator: %1/%2 holds %3 entries; the first %4 are read")
                                    .arg(settings.group(), array)
                                    .arg(size)
                                    .arg(ZAVDeviceEnumerator::MaxSavedDevices);
    for (int index = 0; index < std::min(size, int(ZAVDeviceEnumerator::MaxSavedDevices)); ++index) {
        settings.setArrayIndex(index);
        // An entry without the ignore key counts as not ignored.
        entries.append(
            { settings.ReadText(array + NameKeySuffix), settings.ReadBool(array + IgnoreKeySuffix, false) });
    }
    // Leaves the array but not the group, which the caller opened and still works in.
    settings.endArray();
    return entries;
}

// Empty names are left out because MarkIgnored compares device names, and an empty one would match
// a record that has none.
QStringList IgnoredNames(const QVector<IgnoreEntry>& entries)
{
    QStringList names;
    for (const IgnoreEntry& entry : entries) {
        if (entry.mIgnore && !entry.mName.isEmpty())
            names.append(entry.mName);
    }
    return names;
}

// Only these two statuses make LoadSavedDevice look for a present device. A record saved as
// External or Ignored, for instance, gets a new entry.
bool IsSavedBound(int status)
{
    return status == DeviceStatus::Connected || status == DeviceStatus::Unconnected;
}

// A saved status outside the vocabulary stands for a device that is not here.
int ReadSavedStatus(const QDomElement& device)
{
    // A missing or non-numeric status reads as Connected, so such a device is still matched with a
    // present one. A number outside Connected to External reads as Unconnected. The test relies on
    // those two being the ends of the range.
    bool ok = false;
    const int status = device.attribute(DeviceStatusAttribute).toInt(&ok);
    if (!ok)
        return DeviceStatus::Connected;
    return status >= DeviceStatus::Connected && status <= DeviceStatus::External
        ? status
        : int(DeviceStatus::Unconnected);
}

} // namespace

// Appends one list element per kind, empty ones included. A null element is left alone.
void ZAVDeviceEnumerator::Save(QDomElement& element)
{
    if (element.isNull())
        return;
    QDomDocument document = element.ownerDocument();
    for (int kind = 0; kind < KindCount; ++kind) {
        QDomElement list = document.createElement(ListElements[kind]);
        SaveDeviceList(list, kind);
        element.appendChild(list);
    }
}

// Static, so an empty section can be written without making an enumerator.
void ZAVDeviceEnumerator::SaveNoDeviceInUse(QDomElement& element)
{
    if (element.isNull())
        return;
    QDomDocument document = element.ownerDocument();
    for (int kind = 0; kind < KindCount; ++kind)
        element.appendChild(document.createElement(ListElements[kind]));
}

// Writes only records with a use count above zero, and of those neither unplugged devices nor the
// no-device entry.
void ZAVDeviceEnumerator::SaveDeviceList(QDomElement& element, int kind)
{
    QDomDocument document = element.ownerDocument();
    // Copies: a handler of DeviceSaving may change the list.
    const AVDeviceList records = List(kind);
    for (const AVDeviceInfo& record : records) {
        if (record.mUseCount <= 0 || record.mStatus == DeviceStatus::Removed
            || record.mStatus == DeviceStatus::NullDevice)
            continue;
        ZAVDeviceSavingEventArgs saving(record.GetUID(), kind);
        // The starting value comes from KeepApart. It is read again only after DeviceSaving is
        // raised, so a handler's change reaches the file.
        saving.mReplaceable = !IsKeptApart(record.GetUID());
        DeviceSaving.Raise(*this, saving);
        QDomElement device = document.createElement(DeviceElement);
        device.setAttribute(IDAttribute, record.GetUID().toString());
        device.setAttribute(NameAttribute, record.mName);
        device.setAttribute(DeviceStatusAttribute, QString::number(record.mStatus));
        device.setAttribute(DeviceNameAttribute, record.mDeviceName);
        device.setAttribute(DeviceNumberAttribute, QString::number(record.mDuplicateNumber));
        device.setAttribute(DeviceStringAttribute, record.mDeviceString);
        // Written only when the answer is no, since LoadSavedDevice takes a missing attribute as
        // replaceable.
        if (!saving.mReplaceable)
            device.setAttribute(ReplaceableAttribute, QStringLiteral("0"));
        element.appendChild(device);
    }
}

void ZAVDeviceEnumerator::Load(QDomElement& element)
{
    // Remembered names point to ids of the experiment before, and loading hands out ids anew. This
    // happens even if the element is null.
    mNameToID.clear();
    if (element.isNull())
        return;
    for (int kind = 0; kind < KindCount; ++kind) {
        const QDomElement list = element.firstChildElement(ListElements[kind]);
        if (list.isNull())
            continue;
        if (kind == DeviceType::Video)
            qDebug().noquote() << "Video List" << list.tagName();
        LoadDeviceList(list, kind);
    }
}

void ZAVDeviceEnumerator::LoadDeviceList(const QDomElement& element, int kind)
{
    // The list must be current before binding, or a plugged-in camera would be missed and a
    // placeholder made for it.
    RefreshIfNeeded(kind);
    // Each saved device takes a record of its own, so two cameras of one model stay two.
    QSet<int> claimed;
    // Counts the elements read: 256 are taken, and a 257th finds the count at the limit and ends
    // the loop with a warning.
    int read = 0;
    for (QDomElement device = element.firstChildElement(DeviceElement); !device.isNull();
         device = device.nextSiblingElement(DeviceElement)) {
        if (read == MaxSavedDevices) {
            qWarning().noquote() << QStringLiteral(
                "ZAVDeviceEnumerator: %1 names more than %2 devices; the rest are not read")
                                        .arg(element.tagName())
                                        .arg(MaxSavedDevices);
            break;
        }
        ++read;
        LoadSavedDevice(device, kind, claimed);
    }
}

// Binds one saved device in up to three steps: a record that looks the same, then, if it is
// replaceable, an unused present device, and last a new record of its own. In each case a listed
// record ends up with the saved id, or with a newly drawn one if the saved id was unusable. The
// positions in claimed stay valid because records are only appended here.
void ZAVDeviceEnumerator::LoadSavedDevice(const QDomElement& device, int kind, QSet<int>& claimed)
{
    QUuid saved(device.attribute(IDAttribute));
    // The fixed ids belong to the lists' own entries.
    if (saved.isNull() || saved == NullDeviceUID || saved == DefaultDeviceUID) {
        qWarning().noquote() << QStringLiteral(
            "ZAVDeviceEnumerator: a saved device has the id \"%1\"; a new one is drawn")
                                    .arg(device.attribute(IDAttribute));
        saved = ZExperimentUIDManager::Instance().CreateUID();
    }
    const int status = ReadSavedStatus(device);
    const QString name = device.attribute(NameAttribute);
    const QString deviceName = device.attribute(DeviceNameAttribute);
    const QString deviceString = device.attribute(DeviceStringAttribute);
    const QString replaceableText = device.attribute(ReplaceableAttribute);
    // Missing, "TRUE" and "1" mean yes. Other text, such as "0" or a lower-case "true", means no.
    const bool replaceable = replaceableText.isEmpty() || replaceableText == QLatin1String("TRUE")
        || replaceableText == QLatin1String("1");

    AVDeviceList& list = List(kind);
    if (IsSavedBound(status)) {
        for (int index = 0; index < list.size(); ++index) {
            AVDeviceInfo& record = list[index];
            if (claimed.contains(index) || record.mStatus == DeviceStatus::NullDevice)
                continue;
            // One equal field is enough, and the first unclaimed record in list order wins. Empty
            // fields do not count, or two records without a device string would look the same.
            // With two cameras of one model, the first saved device takes position 0 and the
            // second, finding 0 claimed, takes 1.
            const bool same = (!record.mDeviceString.isEmpty() && record.mDeviceString == deviceString)
                || (!record.mDeviceName.isEmpty() && record.mDeviceName == deviceName)
                || (!record.mName.isEmpty() && record.mName == name);
            if (!same)
                continue;
            // The record takes the saved id, so references to that id in the experiment lead to
            // it.
            record.SetUID(saved);
            record.mName = name;
            claimed.insert(index);
            return;
        }
    }
    if (replaceable && IsSavedBound(status)) {
        for (int index = 0; index < list.size(); ++index) {
            AVDeviceInfo& record = list[index];
            // Here a different device stands in, so it must be present, unused and not already
            // bound in this load.
            if (claimed.contains(index) || record.mStatus != DeviceStatus::Connected || record.mUseCount != 0)
                continue;
            record.SetUID(saved);
            if (name == DefaultDeviceLabel(kind))
                record.mName = record.mDeviceName;
            else if (name != deviceName)
                record.mName = name;
            claimed.insert(index);
            return;
        }
    }
    const QUuid made = status == DeviceStatus::External ? AddExternalDevice(kind, name)
                                                        : AddUnconnectedDevice(kind, name, false);
    // The new record starts with an id of its own, which is exchanged for the one the experiment
    // refers to.
    ChangeDeviceID(made, saved, kind);
    // A stand-in saved apart, one that never was a device (a movie's), stays apart for the next save.
    if (!replaceable && status == DeviceStatus::Unconnected && deviceName.isEmpty() && deviceString.isEmpty())
        KeepApart(saved);
    // A later saved device of the same name must not take this placeholder's id.
    for (int index = 0; index < list.size(); ++index) {
        // Looked up by id, since the record's position is not returned by the calls that made it.
        if (list[index].GetUID() == saved)
            claimed.insert(index);
    }
}

// Sound compressors have no ignore settings. The empty group name for sound outputs skips the move
// from an old group.
void ZAVDeviceEnumerator::LoadIgnoreSettings()
{
    LoadIgnoreSettingsOfKind(DeviceType::Video, OldVideoGroup);
    LoadIgnoreSettingsOfKind(DeviceType::Audio, OldAudioGroup);
    LoadIgnoreSettingsOfKind(DeviceType::VCompression, OldCodecGroup);
    LoadIgnoreSettingsOfKind(DeviceType::AudioOutput, QString());
}

// Moves an old group over if it has entries, then applies the entries stored for the running back
// end. The move happens once, because the old group is removed after reading.
void ZAVDeviceEnumerator::LoadIgnoreSettingsOfKind(int kind, const QString& oldGroup)
{
    const QString& array = ListElements[kind];
    if (!oldGroup.isEmpty()) {
        QVector<IgnoreEntry> old;
        {
            // The inner block ends this settings object before SaveIgnoreSettingsOfKind opens
            // another one.
            ZSettings settings;
            settings.beginGroup(oldGroup);
            old = ReadIgnoreEntries(settings, array);
            if (!old.isEmpty())
                mShowIgnored[kind] = settings.ReadBool(ShowIgnoredDevicesKey, false);
            // The group must be closed first: remove takes a key relative to the current group.
            settings.endGroup();
            if (!old.isEmpty()) {
                settings.remove(oldGroup);
                settings.sync();
            }
        }
        // The settings of older versions were the DirectShow back end's.
        if (!old.isEmpty()) {
            // Marking comes before saving, because the save reads the choices from the records'
            // statuses.
            MarkIgnored(IgnoredNames(old), kind);
            qDebug().noquote() << QStringLiteral(
                "ZAVDeviceEnumerator: ignore settings of \"%1\" moved to \"%2\"")
                                      .arg(oldGroup, IgnoreGroup(DirectShowBackend, kind));
            SaveIgnoreSettingsOfKind(DirectShowBackend, kind);
        }
    }
    QVector<IgnoreEntry> entries;
    {
        ZSettings settings;
        settings.beginGroup(IgnoreGroup(GetBackendType(), kind));
        entries = ReadIgnoreEntries(settings, array);
    }
    // The built-in choices apply only while nothing is stored for compressors, so a stored choice
    // is not overridden. They mark listed compressors and add no records for absent ones.
    if (kind == DeviceType::VCompression && entries.isEmpty()) {
        AVDeviceList& list = List(kind);
        for (const IgnoredCodec& codec : DefaultIgnoredCodecs) {
            if (!codec.mEnabled || codec.mBackend != GetBackendType())
                continue;
            const QString name = QString::fromLatin1(codec.mName);
            const auto found = std::find_if(list.begin(), list.end(),
                [&name](const AVDeviceInfo& record) { return record.mDeviceName == name; });
            if (found != list.end())
                found->mStatus = DeviceStatus::Ignored;
        }
    }
    MarkIgnored(IgnoredNames(entries), kind);
}

void ZAVDeviceEnumerator::MarkIgnored(const QStringList& deviceNames, int kind)
{
    AVDeviceList& list = List(kind);
    for (const QString& deviceName : deviceNames) {
        const auto found = std::find_if(list.begin(), list.end(), [&deviceName](const AVDeviceInfo& record) {
            return record.mStatus != DeviceStatus::NullDevice && record.mDeviceName == deviceName;
        });
        if (found != list.end()) {
            found->mStatus = DeviceStatus::Ignored;
            continue;
        }
        // An ignored device that is not here is remembered, so that it is written back.
        AVDeviceInfo remembered;
        remembered.mStatus = DeviceStatus::Ignored;
        remembered.mDeviceName = deviceName;
        remembered.mName = deviceName;
        // A name that occurs twice finds this record the second time, so it is added once.
        list.append(remembered);
    }
}

// Saves the same four kinds that LoadIgnoreSettings reads, under the running back end's group.
void ZAVDeviceEnumerator::SaveIgnoreSettings()
{
    const int backend = GetBackendType();
    for (int kind : { int(DeviceType::Video), int(DeviceType::Audio), int(DeviceType::VCompression),
             int(DeviceType::AudioOutput) })
        SaveIgnoreSettingsOfKind(backend, kind);
}

// Merges the listed devices into the stored entries and writes the array back. Starting from the
// stored entries keeps the choice for a device that is not listed now.
void ZAVDeviceEnumerator::SaveIgnoreSettingsOfKind(int backend, int kind)
{
    const QString& array = ListElements[KindIndex(kind)];
    ZSettings settings;
    settings.beginGroup(IgnoreGroup(backend, kind));
    settings.setValue(ShowIgnoredDevicesKey, settings.ReadBool(ShowIgnoredDevicesKey, false));
    QVector<IgnoreEntry> entries = ReadIgnoreEntries(settings, array);
    for (const AVDeviceInfo& record : qAsConst(List(kind))) {
        const int status = record.mStatus;
        // Unplugged devices and placeholders do not touch their entry, so an earlier choice
        // outlasts the device's absence.
        if (status != DeviceStatus::Connected && status != DeviceStatus::Ignored
            && status != DeviceStatus::Busy)
            continue;
        auto entry = std::find_if(entries.begin(), entries.end(),
            [&record](const IgnoreEntry& candidate) { return candidate.mName == record.mDeviceName; });
        if (entry == entries.end()) {
            // A full array takes no new names, though names already in it are still updated. It
            // thus never grows past what ReadIgnoreEntries reads back.
            if (entries.size() == MaxSavedDevices)
                continue;
            entry = entries.insert(entries.end(), IgnoreEntry());
        }
        entry->mName = record.mDeviceName;
        // A device that is present and no longer ignored overwrites an earlier true with false.
        entry->mIgnore = status == DeviceStatus::Ignored;
    }
    // Entries beyond a cut read are dropped, not left behind the new size.
    settings.remove(array);
    settings.beginWriteArray(array, entries.size());
    for (int index = 0; index < entries.size(); ++index) {
        settings.setArrayIndex(index);
        settings.setValue(array + IgnoreKeySuffix, entries[index].mIgnore);
        settings.setValue(array + NameKeySuffix, entries[index].mName);
    }
    settings.endArray();
    settings.endGroup();
    settings.sync();
}

} // namespace OrvikVideo
