/*
 * Rebuilds recorded hardware from what the hub lists now and writes each partner found to a
 * ZHardwareMapper. LoadSavedHardware turns XML into entries; Match fills two pools from the hub
 * and runs four stages, from strict to loose: exact, by sensors, by score, by construction.
 * Interfaces a stage takes leave the pool, so a later one cannot hand them out again. An entry
 * matched only in part stays recorded with mMatched set, for construction to see. The FindIn tests
 * write partners into the entries, so a failed try needs ClearMatches before the next.
 */
#include "hardware/manager/ZHardwareMatcher.h"

#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IHardwareConstructor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/ZHardwareMapper.h"
#include "hardware/manager/events/InterfaceMatchFailedEventArgs.h"
#include "hardware/manager/events/ZHardwareMatcherCreateEventArgs.h"
#include "hardware/manager/events/ZHardwareMatcherErrorEventArgs.h"
#include "hardware/manager/events/ZHardwareMatcherRenameEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>

#include <algorithm>

namespace {

constexpr int ControlBoardType = 1057;
constexpr int MatcherCartType = 1029;
constexpr int SmallUniversalType = 22;

QVector<OrvikSensor*> SensorsOf(OrvikInterface* iface)
{
    QVector<OrvikSensor*> sensors;
    if (!iface)
        return sensors;
    for (Korvel::ISensor* sensor : iface->GetSensors()) {
        if (auto* own = dynamic_cast<OrvikSensor*>(sensor))
            sensors.append(own);
    }
    return sensors;
}

QVector<OrvikOutput*> OutputsOf(OrvikInterface* iface)
{
    QVector<OrvikOutput*> outputs;
    if (!iface)
        return outputs;
    for (Korvel::IOutput* output : iface->GetOutputs()) {
        if (auto* own = dynamic_cast<OrvikOutput*>(output))
            outputs.append(own);
    }
    return outputs;
}

// Tells a missing attribute from an unreadable one. With fallback -1, a missing Channel gives -1,
// which SavedSensor::FindIn takes as any channel, while Channel="x" gives 0 and is compared as
// channel 0.
int IntAttribute(const QDomElement& element, const char* key, int fallback = 0)
{
    const QString name = QString::fromLatin1(key);
    bool ok = false;
    const int value = element.attribute(name).toInt(&ok);
    return ok ? value : (element.hasAttribute(name) ? 0 : fallback);
}

QUuid EuidAttribute(const QDomElement& element, const char* key)
{
    return QUuid(element.attribute(QString::fromLatin1(key)));
}

bool SameKind(OrvikInterface* iface, int type, int subtype)
{
    return iface && iface->GetType() == type && iface->GetSubType() == subtype;
}

// FindIn reads a null filter as no filter, so sensors of the whole pool qualify unless the
// interface is a BLE one; then only its own and those without an owner do.
QUuid OwnerFilter(OrvikInterface* iface)
{
    return iface && OrvikHardware::IsBleInterfaceType(iface->GetType()) ? iface->GetEUID() : QUuid();
}

} // namespace

// The tests on one recorded item. Each one that finds a partner keeps it in the item.

int ZHardwareMatcher::SavedSensor::FindIn(
    const QVector<OrvikSensor*>& sensors, const QUuid& filter, bool channelCheck)
{
    // The index refers to the list passed in; callers remove that element so that two recorded
    // sensors with the same ID cannot share a partner. On -1, mMatched keeps its former value.
    for (int i = 0; i < sensors.size(); ++i) {
        OrvikSensor* sensor = sensors[i];
        if (!sensor || sensor->GetSensorID() != mID)
            continue;
        OrvikInterface* owner = sensor->GetOrvikInterface();
        if (!filter.isNull() && owner && owner->GetEUID() != filter)
            continue;
        // With channel 2 recorded, a sensor on channel 2 alone passes; one on channels 1 and 2, or
        // on none, does not. A negative recorded channel switches the test off.
        if (channelCheck && mChannel >= 0) {
            const QVector<OrvikInterfaceChannel*> channels = sensor->GetOrvikChannels();
            if (channels.size() != 1 || channels.first()->GetChannelNumber() != mChannel)
                continue;
        }
        if (!mMeasurements.isEmpty() && !MatchMeasurements(sensor))
            continue;
        mMatched = sensor;
        return i;
    }
    return -1;
}

// Uses up each live measurement once, so two recorded ones with ID 5 need two live ones with ID 5.
// Stops at the first without a partner and leaves the earlier pairs in place; extra live
// measurements do not matter.
bool ZHardwareMatcher::SavedSensor::MatchMeasurements(OrvikSensor* sensor)
{
    QVector<OrvikMeasurement*> remaining = sensor->GetMeasurements(false);
    for (SavedMeasurement& recorded : mMeasurements) {
        const auto partner = std::find_if(remaining.begin(), remaining.end(),
            [&recorded](OrvikMeasurement* measurement) { return measurement->GetID() == recorded.mID; });
        if (partner == remaining.end())
            return false;
        recorded.mMatched = *partner;
        remaining.erase(partner);
    }
    return true;
}

// ID and channel must both agree. Unlike a sensor's, a recorded channel of -1 is no wildcard here
// but is compared like any other number.
int ZHardwareMatcher::SavedOutput::FindIn(const QVector<OrvikOutput*>& outputs, OrvikInterface* iface)
{
    for (int i = 0; i < outputs.size(); ++i) {
        OrvikOutput* output = outputs[i];
        if (!output || output->GetOutputID() != mID || !iface)
            continue;
        OrvikInterfaceChannel* channel = iface->FindChannelOfOutput(output);
        if (channel && channel->GetChannelNumber() == mChannel) {
            mMatched = output;
            return i;
        }
    }
    return -1;
}

// Fills in partners as it goes, and some callers want only that and ignore the result. strict
// matters only when no output is recorded: the interface must then have none. With one recorded,
// an interface with two still passes.
bool ZHardwareMatcher::SavedInterface::MatchOutputs(OrvikInterface* iface, bool strict)
{
    QVector<OrvikOutput*> remaining = OutputsOf(iface);
    if (strict && mOutputs.isEmpty())
        return remaining.isEmpty();
    for (SavedOutput& output : mOutputs) {
        const int found = output.FindIn(remaining, iface);
        if (found < 0)
            return false;
        remaining.remove(found);
    }
    return true;
}

// Searches the interface's own sensors, channels included. True when no sensor is recorded, and
// extra sensors on the interface do not count against it. A false result can leave partners behind
// in the entry.
bool ZHardwareMatcher::SavedInterface::AllSensorsPresent(OrvikInterface* iface)
{
    QVector<OrvikSensor*> remaining = SensorsOf(iface);
    for (SavedSensor& sensor : mSensors) {
        const int found = sensor.FindIn(remaining, QUuid(), true);
        if (found < 0)
            return false;
        remaining.remove(found);
    }
    return true;
}

// A conflict is a recorded channel that now holds a sensor with another ID. For sensor 7 recorded
// on channel 1, a sensor 9 there is a conflict; an empty or missing channel 1 is not. iface must
// not be null.
bool ZHardwareMatcher::SavedInterface::HasControlBoardConflict(OrvikInterface* iface)
{
    QVector<OrvikInterfaceChannel*> remaining = iface->GetOrvikChannels();
    for (const SavedSensor& sensor : mSensors) {
        const auto channel = std::find_if(remaining.begin(), remaining.end(),
            [&sensor](OrvikInterfaceChannel* c) { return c->GetChannelNumber() == sensor.mChannel; });
        if (channel == remaining.end())
            continue;
        OrvikSensor* present = (*channel)->GetOrvikSensor();
        if (present && present->GetSensorID() != sensor.mID)
            return true;
        remaining.erase(channel);
    }
    return false;
}

namespace {

int FreeSensorCapacity(OrvikInterface* iface)
{
    int free = 0;
    for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
        const int kind = channel->GetKind();
        if ((kind == 1 || kind == 2 || kind == 3) && !channel->GetOrvikSensor())
            ++free;
    }
    return free;
}

int FreeOutputCapacity(OrvikInterface* iface)
{
    int free = 0;
    bool anyOutputChannel = false;
    for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
        if (channel->GetKind() != OrvikInterfaceChannel::OutputKind)
            continue;
        anyOutputChannel = true;
        if (!channel->GetOrvikOutput())
            ++free;
    }
    // With no output channel listed and accessory type 0, this type still counts as having room
    // for one output, so Score does not rule it out.
    if (!anyOutputChannel && iface->GetType() == MatcherCartType && iface->GetAccessoryType() == 0)
        return 1;
    return free;
}

} // namespace

// Returns -1 to rule the interface out. Same type and subtype, one of two sensors and one output
// found give 100000 + 10 + 150 + 1500 = 101660; an output weighs as much as ten sensors. Partners
// found stay in the entry, so it must be cleared before the next candidate is scored.
int ZHardwareMatcher::SavedInterface::Score(OrvikInterface* iface)
{
    int score = 0;
    if (iface->GetType() == mType) {
        if (mType == ControlBoardType && HasControlBoardConflict(iface))
            return -1;
        score = 100000;
    }
    if (iface->GetSubType() == mSubType)
        score += 10;
    QVector<OrvikSensor*> sensors = SensorsOf(iface);
    QVector<OrvikOutput*> outputs = OutputsOf(iface);
    int sensorsFound = 0;
    for (SavedSensor& sensor : mSensors) {
        const int found = sensor.FindIn(sensors, QUuid(), true);
        if (found < 0)
            continue;
        score += 150;
        sensors.remove(found);
        ++sensorsFound;
    }
    int outputsFound = 0;
    for (SavedOutput& output : mOutputs) {
        const int found = output.FindIn(outputs, iface);
        if (found < 0)
            continue;
        score += 1500;
        outputs.remove(found);
        ++outputsFound;
    }
    // One sensor found keeps the candidate even if no channel is free for the others; it is ruled
    // out only with none found and no room. Outputs follow the same rule.
    if (!mSensors.isEmpty() && sensorsFound == 0 && FreeSensorCapacity(iface) == 0)
        return -1;
    if (!mOutputs.isEmpty() && outputsFound == 0 && FreeOutputCapacity(iface) == 0)
        return -1;
    return score;
}

void ZHardwareMatcher::SavedInterface::ClearMatches()
{
    mMatched = nullptr;
    for (SavedSensor& sensor : mSensors) {
        sensor.mMatched = nullptr;
        for (SavedMeasurement& measurement : sensor.mMeasurements)
            measurement.mMatched = nullptr;
    }
    for (SavedOutput& output : mOutputs)
        output.mMatched = nullptr;
}

// Unlike AllSensorsPresent, this goes on past a sensor without a partner, so a partial match
// counts. With a null filter, sensors of several interfaces can serve one entry.
int ZHardwareMatcher::SavedInterface::MatchSensorsInPool(QVector<OrvikSensor*>& pool, const QUuid& filter)
{
    int found = 0;
    for (SavedSensor& sensor : mSensors) {
        const int index = sensor.FindIn(pool, filter, true);
        if (index < 0)
            continue;
        pool.remove(index);
        ++found;
    }
    return found;
}

// Outputs are written only with a matched interface, sensors and their measurements even without
// one. Items without a partner are left out. Writing an EUID again replaces its object and flag.
void ZHardwareMatcher::SavedInterface::RecordMatch(
    ZHardwareMapper& mapper, QVector<OrvikSensor*>& pool, bool substituted)
{
    if (mMatched) {
        mapper.SetInterface(mEUID, mMatched);
        mapper.SetSubstituted(mEUID, substituted);
        for (const SavedOutput& output : mOutputs) {
            if (!output.mMatched)
                continue;
            mapper.SetOutput(output.mEUID, output.mMatched);
            mapper.SetSubstituted(output.mEUID, substituted);
        }
    }
    for (const SavedSensor& sensor : mSensors) {
        if (!sensor.mMatched)
            continue;
        // Sensors found in an interface's own list are still in the shared pool; without this
        // another entry could take them.
        pool.removeOne(sensor.mMatched);
        mapper.SetSensor(sensor.mEUID, sensor.mMatched);
        mapper.SetSubstituted(sensor.mEUID, substituted);
        for (const SavedMeasurement& measurement : sensor.mMeasurements) {
            if (!measurement.mMatched)
                continue;
            mapper.SetMeasurement(measurement.mEUID, measurement.mMatched);
            mapper.SetSubstituted(measurement.mEUID, substituted);
        }
    }
}

bool ZHardwareMatcher::SavedInterface::AllSensorsMatched() const
{
    return std::all_of(mSensors.begin(), mSensors.end(), [](const SavedSensor& s) { return s.mMatched; });
}

bool ZHardwareMatcher::SavedInterface::AllOutputsMatched() const
{
    return std::all_of(mOutputs.begin(), mOutputs.end(), [](const SavedOutput& o) { return o.mMatched; });
}

void ZHardwareMatcher::SavedInterface::AppendOutputEUIDs(QVector<QUuid>& euids) const
{
    for (const SavedOutput& output : mOutputs)
        euids.append(output.mEUID);
}

ZHardwareMatcher::ZHardwareMatcher() = default;

ZHardwareMatcher::~ZHardwareMatcher() = default;

void ZHardwareMatcher::OnInterfaceRefused(SavedInterface&)
{
}

void ZHardwareMatcher::ClearSavedHardware()
{
    mSavedInterfaces.clear();
    mSensorInterfaces.clear();
}

bool ZHardwareMatcher::LoadSavedHardware(const QByteArray& bytes)
{
    QDomDocument document;
    QString error;
    if (!document.setContent(bytes, &error)) {
        qDebug().noquote() << QStringLiteral("ZHardwareMatcher::LoadSavedHardware : %1").arg(error);
        return false;
    }
    LoadSavedHardware(document.documentElement());
    return true;
}

// Adds to what is already recorded. Interfaces are read before sensors and sensors before
// measurements, because the later ones look up their owner and are dropped when it is not
// recorded. The order of different tags in the XML therefore does not matter.
void ZHardwareMatcher::LoadSavedHardware(const QDomNode& node)
{
    const QDomElement element = node.toElement();
    const auto children = [&element](const char* tag, auto&& read) {
        const QString name = QString::fromLatin1(tag);
        for (QDomElement child = element.firstChildElement(name); !child.isNull();
             child = child.nextSiblingElement(name))
            read(child);
    };
    children("Interface", [this](const QDomElement& child) {
        SavedInterface entry;
        entry.mEUID = EuidAttribute(child, "EUID");
        entry.mType = IntAttribute(child, "Type");
        entry.mSubType = IntAttribute(child, "SubType");
        mSavedInterfaces.insert(entry.mEUID, entry);
    });
    children("HWAccessory", [this](const QDomElement& child) {
        SavedAccessory accessory;
        accessory.mEUID = EuidAttribute(child, "EUID");
        accessory.mType = IntAttribute(child, "Type");
        accessory.mSubType = IntAttribute(child, "SubType");
        accessory.mAccessoryDeviceType = IntAttribute(child, "AccessoryDeviceType");
        mSavedAccessories.insert(accessory.mEUID, accessory);
    });
    children("Sensor", [this](const QDomElement& child) {
        const QUuid owner = EuidAttribute(child, "IEUID");
        auto entry = mSavedInterfaces.find(owner);
        if (entry == mSavedInterfaces.end())
            return;
        SavedSensor sensor;
        sensor.mEUID = EuidAttribute(child, "EUID");
        sensor.mID = IntAttribute(child, "ID");
        sensor.mChannel = IntAttribute(child, "Channel", -1);
        const bool listed = std::any_of(entry->mSensors.begin(), entry->mSensors.end(),
            [&sensor](const SavedSensor& s) { return s.mEUID == sensor.mEUID; });
        if (listed)
            return;
        entry->mSensors.append(sensor);
        // Measurements name only their sensor; this index leads from there to the owning
        // interface.
        mSensorInterfaces.insert(sensor.mEUID, owner);
    });
    children("Measurement", [this](const QDomElement& child) {
        const QUuid sensorId = EuidAttribute(child, "SEUID");
        if (!mSensorInterfaces.contains(sensorId))
            return;
        auto entry = mSavedInterfaces.find(mSensorInterfaces.value(sensorId));
        // Matching removes interfaces but not their sensors from the index, so a sensor known
        // there may have lost its owner.
        if (entry == mSavedInterfaces.end())
            return;
        for (SavedSensor& sensor : entry->mSensors) {
            if (sensor.mEUID != sensorId)
                continue;
            SavedMeasurement measurement;
            measurement.mEUID = EuidAttribute(child, "EUID");
            measurement.mID = IntAttribute(child, "ID");
            sensor.mMeasurements.append(measurement);
            return;
        }
    });
    children("Output", [this](const QDomElement& child) {
        auto entry = mSavedInterfaces.find(EuidAttribute(child, "IEUID"));
        if (entry == mSavedInterfaces.end())
            return;
        SavedOutput output;
        output.mEUID = EuidAttribute(child, "EUID");
        output.mID = IntAttribute(child, "ID");
        output.mChannel = IntAttribute(child, "Channel", -1);
        entry->mOutputs.append(output);
    });
}

// key must be recorded, since operator[] would otherwise add an empty entry, and the sensor and
// output partners must already be set. With done false the entry stays for the construction stage.
void ZHardwareMatcher::TakeInterface(
    const QUuid& key, OrvikInterface* chosen, ZHardwareMapper& mapper, bool done)
{
    SavedInterface& entry = mSavedInterfaces[key];
    entry.mMatched = chosen;
    entry.RecordMatch(mapper, mSensorPool, false);
    if (done)
        mSavedInterfaces.remove(key);
    mInterfacePool.removeOne(chosen);
    ReleaseOwnSensors(chosen);
}

// A BLE interface takes its sensors along; those of other types stay in the pool, where other
// entries can still find them.
void ZHardwareMatcher::ReleaseOwnSensors(OrvikInterface* iface)
{
    if (!iface || !OrvikHardware::IsBleInterfaceType(iface->GetType()))
        return;
    for (OrvikSensor* sensor : SensorsOf(iface))
        mSensorPool.removeOne(sensor);
}

void ZHardwareMatcher::RecordAccessory(
    ZHardwareMapper& mapper, const SavedAccessory& accessory, bool substituted)
{
    if (!accessory.mMatched)
        return;
    mapper.SetInterface(accessory.mEUID, accessory.mMatched);
    mapper.SetSubstituted(accessory.mEUID, substituted);
}

// Returns 1, 2 or 3 when the exact, sensor or score stage has used up the record; with nothing
// recorded that is 1. After construction, 3 means the exact or score stage counted a match, and 0
// that neither did and construction reported nothing. Otherwise 4 means the sensor stage counted
// one, and 5 that only construction contributed; only then does the hub's event go out.
int ZHardwareMatcher::Match(ZHardwareMapper& mapper)
{
    mInterfacePool.clear();
    mSensorPool.clear();
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        mInterfacePool = hub->GetSavedInterfaces(0, false);
        mSensorPool = hub->GetSavedSensors();
    }
    const auto nothingLeft = [this] { return mSavedInterfaces.isEmpty() && mSavedAccessories.isEmpty(); };
    const int exact = MatchExact(mapper);
    if (nothingLeft())
        return 1;
    const int bySensors = MatchBySensors(mapper);
    if (nothingLeft())
        return 2;
    const int byScore = MatchByScore(mapper);
    if (nothingLeft())
        return 3;
    const CreationReport report = CreateMissingHardware(mapper);
    if (exact > 0 || byScore > 0)
        return 3;
    if (report.dealt == 0 && report.lastSensorCount == 0 && report.outputsCreated == 0)
        return 0;
    if (bySensors > 0)
        return 4;
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        for (OrvikInterface* iface : report.created) {
            Korvel::InterfaceMatchFailedEventArgs arguments(iface->GetType(), iface->GetSubType(),
                ZHWResourceInfo::Instance().GetInterfaceName(iface->GetType()), iface);
            hub->OnInterfaceMatchFailed.Raise(*hub, arguments);
        }
    }
    return 5;
}

int ZHardwareMatcher::MatchExact(ZHardwareMapper& mapper)
{
    int count = 0;
    // keys() returns a copied list, so entries can be removed from the map during the loop. The
    // other stages rely on this too.
    for (const QUuid& key : mSavedAccessories.keys()) {
        SavedAccessory& accessory = mSavedAccessories[key];
        const auto found
            = std::find_if(mInterfacePool.begin(), mInterfacePool.end(), [&accessory](OrvikInterface* i) {
                  return SameKind(i, accessory.mType, accessory.mSubType)
                      && i->GetAccessoryType() == accessory.mAccessoryDeviceType;
              });
        if (found == mInterfacePool.end())
            continue;
        OrvikInterface* iface = *found;
        accessory.mMatched = iface;
        RecordAccessory(mapper, accessory, false);
        mSavedAccessories.remove(key);
        mInterfacePool.removeOne(iface);
        // An interface entry can share the accessory's EUID. Its interface has just left the pool,
        // so the loop below could no longer find it; the entry is settled here instead.
        auto entry = mSavedInterfaces.find(key);
        if (entry != mSavedInterfaces.end() && SameKind(iface, entry->mType, entry->mSubType)) {
            entry->mMatched = iface;
            entry->MatchSensorsInPool(mSensorPool, OwnerFilter(iface));
            entry->RecordMatch(mapper, mSensorPool, false);
            mSavedInterfaces.erase(entry);
        }
        // Must follow MatchSensorsInPool: for a BLE interface this takes out of the pool the very
        // sensors the entry has to find there.
        ReleaseOwnSensors(iface);
        ++count;
    }
    for (const QUuid& key : mSavedInterfaces.keys()) {
        SavedInterface& entry = mSavedInterfaces[key];
        OrvikInterface* chosen = nullptr;
        for (OrvikInterface* candidate : mInterfacePool) {
            if (SameKind(candidate, entry.mType, entry.mSubType) && entry.MatchOutputs(candidate, true)
                && entry.AllSensorsPresent(candidate)) {
                chosen = candidate;
                break;
            }
            // Either test may have set partners before it failed, and they must not carry over to
            // the next candidate.
            entry.ClearMatches();
        }
        if (!chosen)
            continue;
        TakeInterface(key, chosen, mapper, true);
        ++count;
    }
    return count;
}

// Takes the first interface of the same kind that has the recorded outputs and at least one
// recorded sensor, not the one with the most. An entry without sensors never matches here. With
// two of three sensors found the interface is settled, but the entry stays for the third.
int ZHardwareMatcher::MatchBySensors(ZHardwareMapper& mapper)
{
    int count = 0;
    for (const QUuid& key : mSavedInterfaces.keys()) {
        SavedInterface& entry = mSavedInterfaces[key];
        if (OrvikHardware::IsBleTypeOtherThan1024Or1057(entry.mType))
            continue;
        OrvikInterface* chosen = nullptr;
        bool complete = false;
        for (OrvikInterface* candidate : mInterfacePool) {
            if (!SameKind(candidate, entry.mType, entry.mSubType) || !entry.MatchOutputs(candidate, true))
                continue;
            QVector<OrvikSensor*> remaining = SensorsOf(candidate);
            int found = 0;
            for (SavedSensor& sensor : entry.mSensors) {
                const int index = sensor.FindIn(remaining, QUuid(), true);
                if (index >= 0) {
                    remaining.remove(index);
                    ++found;
                }
            }
            // This round ignores channels and serves only what the first left over. Run first, it
            // could give the sensor on channel 1 to the record for channel 2 although the right
            // one is present.
            for (SavedSensor& sensor : entry.mSensors) {
                if (sensor.mMatched)
                    continue;
                const int index = sensor.FindIn(remaining, QUuid(), false);
                if (index >= 0) {
                    remaining.remove(index);
                    ++found;
                }
            }
            if (found > 0) {
                chosen = candidate;
                complete = entry.AllSensorsMatched();
                break;
            }
            entry.ClearMatches();
        }
        if (!chosen)
            continue;
        TakeInterface(key, chosen, mapper, complete);
        ++count;
    }
    return count;
}

// Accessories take their interfaces out of the pool before any interface entry is scored. The
// count covers accessories and completed entries; an interface chosen with a sensor or output
// still missing is not counted.
int ZHardwareMatcher::MatchByScore(ZHardwareMapper& mapper)
{
    int count = 0;
    for (const QUuid& key : mSavedAccessories.keys()) {
        SavedAccessory& accessory = mSavedAccessories[key];
        OrvikInterface* choice = nullptr;
        for (OrvikInterface* iface : mInterfacePool) {
            if (iface->GetType() != accessory.mType)
                continue;
            // An interface that already has the recorded accessory type ends the search. Otherwise
            // the last one in the pool with accessory type 0 is kept, and converted below if there
            // is a constructor.
            if (iface->GetAccessoryType() == accessory.mAccessoryDeviceType) {
                choice = iface;
                break;
            }
            if (iface->GetAccessoryType() == 0)
                choice = iface;
        }
        if (!choice)
            continue;
        mInterfacePool.removeOne(choice);
        accessory.mMatched = choice;
        if (mHardwareConstructor && choice->GetAccessoryType() != accessory.mAccessoryDeviceType)
            mHardwareConstructor->ApplyAccessoryType(choice, accessory.mAccessoryDeviceType);
        RecordAccessory(mapper, accessory, false);
        mSavedAccessories.remove(key);
        ReleaseOwnSensors(choice);
        auto entry = mSavedInterfaces.find(key);
        if (entry != mSavedInterfaces.end() && SameKind(choice, entry->mType, entry->mSubType)) {
            entry->mMatched = choice;
            entry->RecordMatch(mapper, mSensorPool, false);
            mSavedInterfaces.erase(entry);
        }
        ++count;
    }
    for (const QUuid& key : mSavedInterfaces.keys()) {
        SavedInterface& entry = mSavedInterfaces[key];
        if (entry.mMatched)
            continue;
        OrvikInterface* winner = nullptr;
        // Starting at 0 keeps out candidates scored -1, and ties go to the earlier one. The same
        // subtype without a recorded sensor gives 100010, another subtype with one sensor 100150,
        // so the second wins.
        int best = 0;
        for (OrvikInterface* iface : mInterfacePool) {
            if (iface->GetType() != entry.mType)
                continue;
            entry.ClearMatches();
            const int score = entry.Score(iface);
            if (score > best) {
                best = score;
                winner = iface;
            }
        }
        // The entry now holds the partners of the last candidate scored, which need not be the
        // winner.
        entry.ClearMatches();
        if (!winner)
            continue;
        mInterfacePool.removeOne(winner);
        // Scoring the winner again leaves its partners in the entry.
        entry.Score(winner);
        entry.mMatched = winner;
        ReleaseOwnSensors(winner);
        entry.RecordMatch(mapper, mSensorPool, true);
        // An incomplete entry stays recorded with mMatched set, so the construction stage can see
        // which interface it already has.
        if (entry.AllSensorsMatched() && entry.AllOutputsMatched()) {
            mSavedInterfaces.remove(key);
            ++count;
        }
    }
    return count;
}

// Works on what the first three stages left over; without a constructor the report stays empty. An
// interface entry leaves the record only when its accessory settles it or MakeInterface succeeds,
// so some can remain afterwards.
ZHardwareMatcher::CreationReport ZHardwareMatcher::CreateMissingHardware(ZHardwareMapper& mapper)
{
    CreationReport report;
    if (!mHardwareConstructor)
        return report;
    for (const QUuid& key : mSavedAccessories.keys()) {
        SavedAccessory& accessory = mSavedAccessories[key];
        // Set when an interface entry with the same EUID was matched before. If that interface has
        // accessory type 0 it is converted; otherwise a new interface is constructed for the
        // accessory.
        Korvel::IInterface* mapped = mapper.GetInterfaces().value(key, nullptr);
        OrvikInterface* outcome = nullptr;
        if (!mapped || mapped->GetAccessoryType() != 0) {
            if (!accessory.mMatched) {
                auto* made = dynamic_cast<OrvikInterface*>(
                    mHardwareConstructor->ConstructInterface(accessory.mType, accessory.mSubType));
                if (made)
                    made->PollForConnections();
                accessory.mMatched = made;
            }
            if (accessory.mMatched)
                outcome = dynamic_cast<OrvikInterface*>(mHardwareConstructor->ApplyAccessoryType(
                    accessory.mMatched, accessory.mAccessoryDeviceType));
        } else {
            if (!accessory.mMatched)
                accessory.mMatched = dynamic_cast<OrvikInterface*>(mapped);
            if (accessory.mMatched
                && accessory.mMatched->GetAccessoryType() != accessory.mAccessoryDeviceType) {
                mHardwareConstructor->ApplyAccessoryType(accessory.mMatched, accessory.mAccessoryDeviceType);
                outcome = accessory.mMatched;
            }
        }
        if (!outcome)
            continue;
        accessory.mMatched = outcome;
        RecordAccessory(mapper, accessory, true);
        mSavedAccessories.remove(key);
        auto entry = mSavedInterfaces.find(key);
        if (entry != mSavedInterfaces.end() && SameKind(outcome, entry->mType, entry->mSubType)) {
            entry->RecordMatch(mapper, mSensorPool, false);
            mSavedInterfaces.erase(entry);
        }
        ++report.dealt;
    }
    for (const QUuid& key : mSavedInterfaces.keys()) {
        SavedInterface& entry = mSavedInterfaces[key];
        const bool wireless = OrvikHardware::IsBleInterfaceType(entry.mType);
        const bool refused = mRefusedInterfaceTypes.contains(entry.mType);
        // Without recorded outputs, a matched control board gets its missing sensors, and an
        // interface is constructed only for wireless types that are not refused. Wired entries get
        // just their sensors, from the pool first and then from PlaceSensors; other refused
        // wireless ones get only what the pool has.
        if (entry.mOutputs.isEmpty()) {
            if (entry.mType == ControlBoardType && entry.mMatched) {
                report.lastSensorCount = PlaceSensors(entry, mapper);
            } else if (wireless && !refused) {
                MakeInterface(entry, mapper, report);
            } else if (!entry.mSensors.isEmpty()) {
                if (entry.MatchSensorsInPool(mSensorPool, OwnerFilter(entry.mMatched)) > 0)
                    entry.RecordMatch(mapper, mSensorPool, false);
                if (!entry.AllSensorsMatched() && !wireless)
                    report.lastSensorCount = PlaceSensors(entry, mapper);
            }
        } else if (entry.mMatched) {
            if (!entry.AllSensorsMatched() && (!wireless || entry.mType == ControlBoardType))
                report.lastSensorCount = PlaceSensors(entry, mapper);
            report.outputsCreated += CreateOutputs(entry);
        } else if (refused) {
            if (mErrorEvent.HandlerCount() > 0)
                mErrorEvent.Raise(*this, ZHardwareMatcherErrorEventArgs(0, entry.mType));
            OnInterfaceRefused(entry);
        } else {
            MakeInterface(entry, mapper, report);
        }
    }
    return report;
}

// Returns false with the entry untouched when construction gives no OrvikInterface. On success the
// entry is erased from mSavedInterfaces, so the caller must not use its reference afterwards.
// mHardwareConstructor must be set.
bool ZHardwareMatcher::MakeInterface(SavedInterface& entry, ZHardwareMapper& mapper, CreationReport& report)
{
    auto* made = dynamic_cast<OrvikInterface*>(
        mHardwareConstructor->ConstructInterface(entry.mType, entry.mSubType));
    if (!made)
        return false;
    made->PollForConnections();
    const bool wireless = OrvikHardware::IsBleInterfaceType(entry.mType);
    QVector<OrvikSensor*> own = SensorsOf(made);
    for (SavedSensor& sensor : entry.mSensors) {
        if (sensor.mMatched)
            continue;
        const int index = sensor.FindIn(own, wireless ? made->GetEUID() : QUuid(), true);
        if (index >= 0)
            own.remove(index);
    }
    if (wireless) {
        if (entry.mType == ControlBoardType) {
            // PlaceSensors reads the channels from mMatched, so it has to be set before the call.
            entry.mMatched = made;
            PlaceSensors(entry, mapper);
        }
        // Both are called for the partners they write into the entry; the results are not needed.
        entry.AllSensorsPresent(made);
        entry.MatchOutputs(made, false);
    }
    entry.mMatched = made;
    report.created.append(made);
    // Handlers run before the sensors of a wired interface and the missing outputs are
    // constructed.
    if (mCreateEvent.HandlerCount() > 0)
        mCreateEvent.Raise(*this, ZHardwareMatcherCreateEventArgs(0, made->GetType(), made->GetEUID()));
    if (!wireless)
        PlaceSensors(entry, mapper);
    report.outputsCreated += CreateOutputs(entry);
    // Has to follow CreateOutputs, which pairs the new outputs; one without a partner is not
    // written.
    entry.RecordMatch(mapper, mSensorPool, true);
    mSavedInterfaces.remove(entry.mEUID);
    ++report.dealt;
    return true;
}

// Tries up to three ways for an unmatched sensor: its recorded channel, a free channel of the same
// map, or no interface at all. Partners go to the mapper at once, since not every caller runs
// RecordMatch afterwards. The result leaves out sensors made by the last resort, so it is 0 when
// the entry has no interface.
int ZHardwareMatcher::PlaceSensors(SavedInterface& entry, ZHardwareMapper& mapper)
{
    QMap<int, OrvikInterfaceChannel*> digital;
    QMap<int, OrvikInterfaceChannel*> analog;
    QMap<int, OrvikInterfaceChannel*> bus;
    if (entry.mMatched) {
        // The limit holds per kind, and bus ports have none. For type 22 with digital inputs
        // listed as 1, 2 and 3, only 1 and 2 enter the digital map.
        const int limit = entry.mMatched->GetType() == SmallUniversalType ? 2 : 4;
        for (OrvikInterfaceChannel* channel : entry.mMatched->GetOrvikChannels()) {
            const int number = channel->GetChannelNumber();
            if (channel->GetKind() == OrvikInterfaceChannel::DigitalInput && digital.size() < limit)
                digital.insert(number, channel);
            else if (channel->GetKind() == OrvikInterfaceChannel::AnalogInput && analog.size() < limit)
                analog.insert(number, channel);
            else if (channel->GetKind() == OrvikInterfaceChannel::SensorBusPort)
                bus.insert(number, channel);
        }
    }
    int made = 0;
    // A null result, or one that is not an OrvikSensor, leaves the sensor unmatched so that
    // another way can be tried. A measurement without a partner does not undo the placement; it is
    // just not written.
    const auto take = [&](SavedSensor& sensor, Korvel::ISensor* result, bool counted) {
        auto* own = dynamic_cast<OrvikSensor*>(result);
        if (!own)
            return false;
        sensor.mMatched = own;
        sensor.MatchMeasurements(own);
        mapper.SetSensor(sensor.mEUID, own);
        mapper.SetSubstituted(sensor.mEUID, true);
        for (const SavedMeasurement& measurement : sensor.mMeasurements) {
            if (!measurement.mMatched)
                continue;
            mapper.SetMeasurement(measurement.mEUID, measurement.mMatched);
            mapper.SetSubstituted(measurement.mEUID, true);
        }
        if (counted)
            ++made;
        return true;
    };
    const auto mapOf = [&](int channel) -> QMap<int, OrvikInterfaceChannel*>* {
        for (QMap<int, OrvikInterfaceChannel*>* map : { &digital, &analog, &bus }) {
            if (map->contains(channel))
                return map;
        }
        return nullptr;
    };
    bool waiting = false;
    // Recorded channels are served for the whole entry before any sensor is moved. Say A is
    // recorded on channel 1, now occupied, and B on the free channel 2: B gets 2, and A then moves
    // to a free 3. In a single round A could take 2 from B.
    for (SavedSensor& sensor : entry.mSensors) {
        if (sensor.mMatched)
            continue;
        QMap<int, OrvikInterfaceChannel*>* map = mapOf(sensor.mChannel);
        OrvikInterfaceChannel* channel = map ? map->value(sensor.mChannel) : nullptr;
        if (channel && !channel->GetOrvikSensor()
            && take(sensor,
                mHardwareConstructor->ConstructSensor(entry.mMatched, sensor.mID, sensor.mChannel), true))
            continue;
        waiting = true;
    }
    if (waiting) {
        for (SavedSensor& sensor : entry.mSensors) {
            if (sensor.mMatched)
                continue;
            QMap<int, OrvikInterfaceChannel*>* map = mapOf(sensor.mChannel);
            bool placed = false;
            if (map) {
                OrvikInterfaceChannel* target = nullptr;
                // QMap iterates by ascending key, so this finds the lowest free channel number.
                for (OrvikInterfaceChannel* channel : *map) {
                    if (!channel->GetOrvikSensor()) {
                        target = channel;
                        break;
                    }
                }
                Korvel::ISensor* result = target
                    ? mHardwareConstructor->ConstructSensor(
                        entry.mMatched, sensor.mID, target->GetChannelNumber())
                    : mHardwareConstructor->ConstructSensor(nullptr, sensor.mID, -1);
                placed = take(sensor, result, true);
            }
            // Last resort when no map has the recorded channel or the construction above failed:
            // no interface, channel 0, not counted.
            if (!placed)
                take(sensor, mHardwareConstructor->ConstructSensor(nullptr, sensor.mID, 0), false);
        }
    }
    // AllSensorsPresent searches by recorded channel, so a sensor just moved elsewhere does not
    // pass as present. Where it finds sensors, it also sets them as partners again.
    if (entry.mMatched && entry.AllSensorsMatched() && entry.AllSensorsPresent(entry.mMatched))
        entry.MatchOutputs(entry.mMatched, false);
    return made;
}

// A non-zero result from ConstructOutput counts as made. Returns 0 without a constructor or a
// matched interface.
int ZHardwareMatcher::CreateOutputs(SavedInterface& entry)
{
    if (!mHardwareConstructor || !entry.mMatched)
        return 0;
    int created = 0;
    bool everyOne = true;
    for (const SavedOutput& output : entry.mOutputs) {
        if (output.mMatched)
            continue;
        if (mHardwareConstructor->ConstructOutput(entry.mMatched, output.mID) != 0)
            ++created;
        else
            everyOne = false;
    }
    // New outputs get their partners only here, by ID and channel. A single failed construction
    // skips the step; with nothing to construct it still runs and pairs the existing outputs
    // again.
    if (everyOne)
        entry.MatchOutputs(entry.mMatched, false);
    return created;
}
