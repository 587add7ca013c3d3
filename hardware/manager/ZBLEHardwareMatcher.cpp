/*
 * Finds the present device that stands for a recorded Bluetooth LE interface. The interface has to
 * be added before its sensors and outputs, which are looked up by its EUID, and MatchBle comes
 * last. It derives a map of the expected sensor on each port and lets MatchBlePass take exact
 * fits. Each match is removed from the saved maps, so empty maps mean success and a matcher serves
 * one match. If something is left over, a looser filter picks the devices offered through the
 * hub's query event.
 */
#include "hardware/manager/ZBLEHardwareMatcher.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/ZHardwareMapper.h"
#include "hardware/manager/events/InterfaceMatchQueryEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <algorithm>

namespace {

constexpr int BleCartType = 1029;

int SensorIdOn(OrvikInterfaceChannel* channel)
{
    OrvikSensor* sensor = channel->GetOrvikSensor();
    return sensor ? sensor->GetSensorID() : 0;
}

} // namespace

// The strict test: type, subtype, outputs, each mapped channel and the accessory type must all
// agree. A failed call can leave mMatched set, so the caller clears the matches before it tries
// the next candidate.
bool ZHardwareMatcher::SavedInterface::CheckBleDevice(OrvikInterface* candidate, int wantedAccessoryType)
{
    if (!candidate || candidate->GetType() != mType || candidate->GetSubType() != mSubType
        || !MatchOutputs(candidate, true))
        return false;
    mMatched = candidate;
    const QVector<OrvikInterfaceChannel*>& channels = candidate->GetOrvikChannels();
    if (channels.size() < mChannelMap.size())
        return false;
    // A 0 in the map demands an empty channel. With the map {0, 5}, channel 0 must hold no sensor
    // and channel 1 must hold sensor 5.
    for (int j = 0; j < mChannelMap.size(); ++j) {
        OrvikSensor* sensor = channels[j]->GetOrvikSensor();
        if (mChannelMap[j] == 0 ? sensor != nullptr : (!sensor || sensor->GetSensorID() != mChannelMap[j]))
            return false;
    }
    return candidate->GetAccessoryType() == wantedAccessoryType;
}

// Looser than CheckBleDevice: only a different sensor on a port with a recorded one is a conflict.
// With the map {5, 0}, port 0 may be empty or hold 5 but not 7, and port 1 may hold anything. Too
// few channels also count as a conflict.
bool ZHardwareMatcher::SavedInterface::HasPortConflict(OrvikInterface* candidate) const
{
    const QVector<OrvikInterfaceChannel*>& channels = candidate->GetOrvikChannels();
    if (channels.size() < mChannelMap.size())
        return true;
    for (int j = 0; j < mChannelMap.size(); ++j) {
        OrvikInterfaceChannel* channel = channels[j];
        if (channel->GetKind() != OrvikInterfaceChannel::SensorBusPort || mChannelMap[j] == 0)
            continue;
        const int present = SensorIdOn(channel);
        if (present != 0 && present != mChannelMap[j])
            return true;
    }
    return false;
}

ZBLEHardwareMatcher::ZBLEHardwareMatcher(bool queryValue)
    : mQueryValue(queryValue)
{
}

bool ZBLEHardwareMatcher::AddSavedInterface(const QUuid& euid, int type, int subType)
{
    SavedInterface entry;
    entry.mEUID = euid;
    entry.mType = type;
    entry.mSubType = subType;
    // Adding the same EUID again replaces the entry, together with the sensors and outputs already
    // recorded in it.
    mSavedInterfaces.insert(euid, entry);
    return true;
}

bool ZBLEHardwareMatcher::AddSavedSensor(
    const QUuid& interfaceEuid, const QUuid& sensorEuid, int id, int channel)
{
    auto entry = mSavedInterfaces.find(interfaceEuid);
    if (entry == mSavedInterfaces.end())
        return false;
    // Duplicates are looked for within this interface only.
    const bool listed = std::any_of(entry->mSensors.begin(), entry->mSensors.end(),
        [&sensorEuid](const SavedSensor& s) { return s.mEUID == sensorEuid; });
    if (listed)
        return false;
    SavedSensor sensor;
    sensor.mEUID = sensorEuid;
    sensor.mID = id;
    sensor.mChannel = channel;
    entry->mSensors.append(sensor);
    mSensorInterfaces.insert(sensorEuid, interfaceEuid);
    return true;
}

void ZBLEHardwareMatcher::AddSavedOutput(
    const QUuid& interfaceEuid, const QUuid& outputEuid, int id, int channel)
{
    // An output of an unknown interface is ignored without notice to the caller.
    auto entry = mSavedInterfaces.find(interfaceEuid);
    if (entry == mSavedInterfaces.end())
        return;
    SavedOutput output;
    output.mEUID = outputEuid;
    output.mID = id;
    output.mChannel = channel;
    entry->mOutputs.append(output);
}

bool ZBLEHardwareMatcher::AddSavedAccessory(const QUuid& euid, int type, int subType, int accessoryDeviceType)
{
    SavedAccessory accessory;
    accessory.mEUID = euid;
    accessory.mType = type;
    accessory.mSubType = subType;
    accessory.mAccessoryDeviceType = accessoryDeviceType;
    // MatchBlePass looks up the interface under the accessory's key, so an accessory has to be
    // saved with its interface's EUID to be paired with it.
    mSavedAccessories.insert(euid, accessory);
    return true;
}

int ZBLEHardwareMatcher::MatchBle(const QString& name, Korvel::IInterface** out)
{
    // Cleared first, so the caller sees null on each path that finds no device.
    if (out)
        *out = nullptr;
    if (mSavedInterfaces.isEmpty())
        return NoCandidate;
    // Callers record one interface; the lowest EUID stands for the device.
    const QUuid recorded = mSavedInterfaces.firstKey();
    // Copied now because the entry may be gone after the pass, while the query still needs both
    // values.
    const int type = mSavedInterfaces.first().mType;
    const int subType = mSavedInterfaces.first().mSubType;
    OrvikHardware* hub = OrvikHardware::Instance();
    const QVector<OrvikInterface*> candidates
        = hub ? hub->GetSavedInterfaces(type, true) : QVector<OrvikInterface*>();
    if (candidates.isEmpty())
        return NoCandidate;

    SavedInterface& entry = mSavedInterfaces.first();
    // The first candidate's count of sensor-bus ports sets the map's length for all candidates.
    const QVector<OrvikInterfaceChannel*>& channels = candidates.first()->GetOrvikChannels();
    const int ports = static_cast<int>(std::count_if(channels.begin(), channels.end(),
        [](OrvikInterfaceChannel* c) { return c->GetKind() == OrvikInterfaceChannel::SensorBusPort; }));
    // With three ports and sensor 5 on channel 1 the map is {0, 5, 0}. Sensors recorded on a
    // channel outside the ports are left out.
    entry.mChannelMap = QVector<int32_t>(ports, 0);
    for (const SavedSensor& sensor : entry.mSensors) {
        if (sensor.mChannel >= 0 && sensor.mChannel < ports)
            entry.mChannelMap[sensor.mChannel] = sensor.mID;
    }
    // Kept for the filter and the query: the pass consumes the entry when it matches.
    const SavedInterface described = entry;

    ZHardwareMapper mapper;
    mInterfacePool = candidates;
    MatchBlePass(mapper);
    // Both maps must be empty: an accessory without a partner leads to the query even when the
    // interface itself was matched.
    if (mSavedInterfaces.isEmpty() && mSavedAccessories.isEmpty()) {
        if (out)
            *out = mapper.GetInterfaces().value(recorded, nullptr);
        return Matched;
    }

    const QVector<OrvikInterface*> offered = FilterCandidates(candidates, described);
    if (offered.isEmpty())
        return NoCandidate;
    QVector<Korvel::IInterface*> choices;
    for (OrvikInterface* iface : offered)
        choices.append(iface);
    // The choices keep the order of the offered list, so the answer can be used as an index into
    // it. The hub is not null here, since without one there are no candidates.
    Korvel::InterfaceMatchQueryEventArgs query(type, subType, name, choices, mQueryValue ? 1 : 0);
    hub->OnInterfaceMatchQuery.Raise(*hub, query);
    // A negative answer declines, an index within the list chooses that device, and a larger one
    // counts as no candidate.
    if (query.mChoice < 0)
        return Declined;
    if (query.mChoice < offered.size()) {
        if (out)
            *out = offered[query.mChoice];
        return Chosen;
    }
    return NoCandidate;
}

// Works in two rounds. Accessories go first and take their device, along with the interface entry
// of the same key; the remaining interfaces then search what is left of the pool.
void ZBLEHardwareMatcher::MatchBlePass(ZHardwareMapper& mapper)
{
    QUuid rememberedEuid;
    int rememberedAccessoryType = 0;
    // The loop runs over a copy of the keys, so entries can be removed on the way.
    for (const QUuid& key : mSavedAccessories.keys()) {
        SavedAccessory& accessory = mSavedAccessories[key];
        const auto partner
            = std::find_if(mInterfacePool.begin(), mInterfacePool.end(), [&accessory](OrvikInterface* c) {
                  return c->GetType() == accessory.mType && c->GetSubType() == accessory.mSubType
                      && c->GetAccessoryType() == accessory.mAccessoryDeviceType;
              });
        if (partner == mInterfacePool.end())
            continue;
        OrvikInterface* chosen = *partner;
        accessory.mMatched = chosen;
        rememberedEuid = accessory.mEUID;
        rememberedAccessoryType = accessory.mAccessoryDeviceType;
        // Must come before the removal below, which ends the life of the referenced entry.
        RecordAccessory(mapper, accessory, false);
        mSavedAccessories.remove(key);
        // A device leaves the pool once taken, so it cannot stand for two entries.
        mInterfacePool.removeOne(chosen);
        auto entry = mSavedInterfaces.find(key);
        if (entry != mSavedInterfaces.end() && chosen->GetType() == entry->mType
            && chosen->GetSubType() == entry->mSubType) {
            entry->mMatched = chosen;
            QVector<OrvikSensor*> noPool;
            entry->RecordMatch(mapper, noPool, false);
            mSavedInterfaces.erase(entry);
        }
    }
    for (const QUuid& key : mSavedInterfaces.keys()) {
        SavedInterface& entry = mSavedInterfaces[key];
        // An accessory still waiting under this key sets the type to demand. If it was matched in
        // the first round, the remembered type applies, but just for the last accessory matched.
        // Otherwise the device must report 0.
        int wanted = 0;
        if (mSavedAccessories.contains(key))
            wanted = mSavedAccessories.value(key).mAccessoryDeviceType;
        else if (key == rememberedEuid)
            wanted = rememberedAccessoryType;
        OrvikInterface* partner = nullptr;
        for (OrvikInterface* candidate : mInterfacePool) {
            if (entry.CheckBleDevice(candidate, wanted)) {
                partner = candidate;
                break;
            }
            // Drops what the failed check stored, so that it does not affect the next candidate.
            entry.ClearMatches();
        }
        if (!partner)
            continue;
        entry.mMatched = partner;
        QVector<OrvikSensor*> noPool;
        entry.RecordMatch(mapper, noPool, false);
        mInterfacePool.removeOne(partner);
        mSavedInterfaces.remove(key);
    }
}

// Takes the entry by value, because checking outputs stores matches in it and the caller's copy
// should stay unchanged.
QVector<OrvikInterface*> ZBLEHardwareMatcher::FilterCandidates(
    const QVector<OrvikInterface*>& candidates, SavedInterface entry) const
{
    const int accessoryType
        = mSavedAccessories.isEmpty() ? 0 : mSavedAccessories.first().mAccessoryDeviceType;
    const auto keep = [&](OrvikInterface* candidate) {
        // For the cart, subtype, outputs and sensors are not compared. Without a saved accessory
        // any cart is kept; with one, a cart carrying the same type or none is kept.
        if (entry.mType == BleCartType) {
            if (candidate->GetType() != BleCartType)
                return false;
            const int carried = candidate->GetAccessoryType();
            return accessoryType == 0 || carried == accessoryType || carried == 0;
        }
        const bool kept = candidate->GetType() == entry.mType && candidate->GetSubType() == entry.mSubType
            && entry.MatchOutputs(candidate, true) && !entry.HasPortConflict(candidate);
        // Each candidate has to start with an entry free of the previous one's matches.
        entry.ClearMatches();
        return kept;
    };
    QVector<OrvikInterface*> kept;
    for (OrvikInterface* candidate : candidates) {
        if (keep(candidate))
            kept.append(candidate);
    }
    return kept;
}
