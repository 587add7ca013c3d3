#pragma once
#include "framework/core/events/ZEvent.h"

#include <QMap>
#include <QUuid>
#include <QVector>

class IHardwareConstructor;
class OrvikInterface;
class OrvikMeasurement;
class OrvikOutput;
class OrvikSensor;
class QByteArray;
class QDomNode;
class ZHardwareMapper;
class ZHardwareMatcherCreateEventArgs;
class ZHardwareMatcherErrorEventArgs;
class ZHardwareMatcherRenameEventArgs;

namespace Korvel {
class IInterface;
} // namespace Korvel

// Decides for recorded hardware (interfaces with their sensors, measurements and outputs, and
// interfaces that carry an accessory, each named by its EUID) which connected object takes its place,
// and has what is missing made through a hardware constructor. Every decision goes into a mapper.
// The passes walk the recorded items in EUID order: that order decides contested matches.
// Synchronous, main thread.
class ZHardwareMatcher
{
public:
    struct SavedMeasurement
    {
        QUuid mEUID;
        int32_t mID = 0;
        OrvikMeasurement* mMatched = nullptr;
    };

    struct SavedSensor
    {
        QUuid mEUID;
        int32_t mID = 0;
        // The channel it sat on; -1 for none.
        int32_t mChannel = -1;
        QVector<SavedMeasurement> mMeasurements;
        OrvikSensor* mMatched = nullptr;

        // The first sensor of the list that passes (id, owner filter, channel, measurements) becomes
        // the partner; its index, or -1.
        int FindIn(const QVector<OrvikSensor*>& sensors, const QUuid& filter, bool channelCheck);
        bool MatchMeasurements(OrvikSensor* sensor);
    };

    struct SavedOutput
    {
        QUuid mEUID;
        int32_t mID = 0;
        int32_t mChannel = -1;
        OrvikOutput* mMatched = nullptr;

        int FindIn(const QVector<OrvikOutput*>& outputs, OrvikInterface* iface);
    };

    struct SavedInterface
    {
        QUuid mEUID;
        int32_t mType = 0;
        int32_t mSubType = 0;
        QVector<SavedSensor> mSensors;
        QVector<SavedOutput> mOutputs;
        // Per sensor-bus port position the recorded sensor id, 0 for none.
        QVector<int32_t> mChannelMap;
        OrvikInterface* mMatched = nullptr;

        bool MatchOutputs(OrvikInterface* iface, bool strict);
        bool AllSensorsPresent(OrvikInterface* iface);
        bool HasControlBoardConflict(OrvikInterface* iface);
        // Kind, strict outputs, the ChannelMap over the candidate's channels and the accessory; the
        // candidate becomes the partner before the later checks.
        bool CheckBleDevice(OrvikInterface* candidate, int wantedAccessoryType);
        // The candidate's channels cannot hold the ChannelMap, or a sensor-bus port of it holds
        // another sensor than recorded.
        bool HasPortConflict(OrvikInterface* candidate) const;
        int Score(OrvikInterface* iface);
        void ClearMatches();
        // The sensor test over the pool for each recorded sensor; partners leave the pool.
        int MatchSensorsInPool(QVector<OrvikSensor*>& pool, const QUuid& filter);
        void RecordMatch(ZHardwareMapper& mapper, QVector<OrvikSensor*>& pool, bool substituted);
        bool AllSensorsMatched() const;
        bool AllOutputsMatched() const;
        void AppendOutputEUIDs(QVector<QUuid>& euids) const;
    };

    struct SavedAccessory
    {
        QUuid mEUID;
        int32_t mType = 0;
        int32_t mSubType = 0;
        int32_t mAccessoryDeviceType = 0;
        OrvikInterface* mMatched = nullptr;
    };

    ZHardwareMatcher();
    virtual ~ZHardwareMatcher();
    ZHardwareMatcher(const ZHardwareMatcher&) = delete;
    ZHardwareMatcher& operator=(const ZHardwareMatcher&) = delete;

    // Adds the recorded hardware listed under the element: interfaces, accessories, then the
    // sensors, measurements and outputs that name a recorded owner. Other elements are skipped.
    void LoadSavedHardware(const QDomNode& element);
    // The same from the bytes of a saved block program's hardware document (its root element);
    // false when they are no XML document.
    bool LoadSavedHardware(const QByteArray& document);
    // 1, 2 or 3: nothing was left after that pass; else 3, 0, 4 or 5 by what the passes and the
    // creation phase did.
    int Match(ZHardwareMapper& mapper);
    // The recorded accessories stay.
    void ClearSavedHardware();
    void AddRefusedInterfaceType(int type) { mRefusedInterfaceTypes.append(type); }
    virtual void OnInterfaceRefused(SavedInterface& entry);

    void SetHardwareConstructor(IHardwareConstructor* constructor) { mHardwareConstructor = constructor; }
    const QMap<QUuid, SavedInterface>& GetSavedInterfaces() const { return mSavedInterfaces; }
    const QMap<QUuid, SavedAccessory>& GetSavedAccessories() const { return mSavedAccessories; }

    ZEvent<ZHardwareMatcher&, const ZHardwareMatcherErrorEventArgs&> mErrorEvent;
    ZEvent<ZHardwareMatcher&, const ZHardwareMatcherCreateEventArgs&> mCreateEvent;
    ZEvent<ZHardwareMatcher&, const ZHardwareMatcherRenameEventArgs&> mRenameEvent;

protected:
    IHardwareConstructor* mHardwareConstructor = nullptr;
    QVector<int32_t> mRefusedInterfaceTypes;
    QMap<QUuid, QUuid> mSensorInterfaces;
    QMap<QUuid, SavedInterface> mSavedInterfaces;
    QMap<QUuid, SavedAccessory> mSavedAccessories;

    // The pools of one Match: interfaces not taken yet, sensors not recorded yet.
    QVector<OrvikInterface*> mInterfacePool;
    QVector<OrvikSensor*> mSensorPool;

    int MatchExact(ZHardwareMapper& mapper);
    int MatchBySensors(ZHardwareMapper& mapper);
    int MatchByScore(ZHardwareMapper& mapper);
    struct CreationReport
    {
        int dealt = 0;
        int lastSensorCount = 0;
        int outputsCreated = 0;
        QVector<OrvikInterface*> created;
    };
    CreationReport CreateMissingHardware(ZHardwareMapper& mapper);
    // An exact or sensor-wise partner: recorded unsubstituted, out of the pool; the entry goes when done.
    void TakeInterface(const QUuid& key, OrvikInterface* chosen, ZHardwareMapper& mapper, bool done);
    // A wireless interface just taken brings its own sensors: they leave the sensor pool.
    void ReleaseOwnSensors(OrvikInterface* iface);
    void RecordAccessory(ZHardwareMapper& mapper, const SavedAccessory& accessory, bool substituted);
    int PlaceSensors(SavedInterface& entry, ZHardwareMapper& mapper);
    int CreateOutputs(SavedInterface& entry);
    // Makes the recorded interface; false when the constructor made nothing.
    bool MakeInterface(SavedInterface& entry, ZHardwareMapper& mapper, CreationReport& report);
};
