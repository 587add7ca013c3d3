#pragma once
#include "hardware/manager/ZHardwareMatcher.h"

class QString;

// Binds one described wireless device (one recorded interface with its sensors, outputs and
// accessory) to one of the listed interfaces of its type that are not connected. When the
// description alone does not single one out, the hub's interface-match query lets the user pick.
// Makes nothing. Made for one match and dropped after it; main thread.
class ZBLEHardwareMatcher : public ZHardwareMatcher
{
public:
    enum Result { NoCandidate = 0, Matched = 1, Chosen = 6, Declined = 7 };

    explicit ZBLEHardwareMatcher(bool queryValue);

    // Replaces an earlier interface of the EUID; that one's sensors and outputs go with it.
    bool AddSavedInterface(const QUuid& euid, int type, int subType);
    // False when no interface is recorded under interfaceEuid or it lists the sensor already.
    bool AddSavedSensor(const QUuid& interfaceEuid, const QUuid& sensorEuid, int id, int channel);
    void AddSavedOutput(const QUuid& interfaceEuid, const QUuid& outputEuid, int id, int channel);
    bool AddSavedAccessory(const QUuid& euid, int type, int subType, int accessoryDeviceType);

    // One of Result; out (may be null) gets the interface found or chosen, else null.
    int MatchBle(const QString& name, Korvel::IInterface** out);

private:
    void MatchBlePass(ZHardwareMapper& mapper);
    QVector<OrvikInterface*> FilterCandidates(
        const QVector<OrvikInterface*>& candidates, SavedInterface entry) const;

    const bool mQueryValue;
};
