#pragma once
#include <QMap>
#include <QString>
#include <QVector>

class OrvikInterface;
class OrvikInterfaceChannel;
class OrvikOutput;

namespace Korvel {
class IHardwareAccessory;
}

// An interface's accessories by accessory id: outputs under ids 1 and 4, plain accessories under the
// others. The map owns them and destroys them with itself. Main thread.
class AccessoryMap
{
public:
    AccessoryMap() = default;
    ~AccessoryMap();
    AccessoryMap(const AccessoryMap&) = delete;
    AccessoryMap& operator=(const AccessoryMap&) = delete;

    // The output kind of the fan (1, kind 7) or otherwise the motor (4, kind 12), and its catalog name.
    static int OutputTypeOf(int id);
    static QString OutputNameOf(int id);

    // Deletes every accessory and empties the map.
    void Destroy();
    // As Destroy, but an output that one of the channels holds is left to that channel, which deletes it.
    void DestroyLeavingChannelOutputs(const QVector<OrvikInterfaceChannel*>& channels);
    bool Contains(int id) const { return mEntries.contains(id); }
    // None when the map has no entry for the id.
    Korvel::IHardwareAccessory* Get(int id) const { return mEntries.value(id, nullptr); }
    // Takes ownership; an entry already there under the id is deleted unless it is the same object.
    void Insert(int id, Korvel::IHardwareAccessory* accessory);
    // Takes the entry out without deleting it (none when missing).
    Korvel::IHardwareAccessory* Take(int id);
    // The entries in id order.
    QVector<Korvel::IHardwareAccessory*> Entries() const;
    bool IsEmpty() const { return mEntries.isEmpty(); }
    // The entry exists and its users hold it.
    bool IsInUse(int id) const;
    // Ids 1 and 4 only: the entry as an output.
    OrvikOutput* GetOutput(int id) const;
    // Takes out the entry of the output by its kind (7 the fan under 1, 12 the motor under 4); the
    // caller owns it. None for another kind or a missing entry.
    Korvel::IHardwareAccessory* TakeOutput(OrvikOutput* output);
    // Whether every entry may go: none is in use and no listener of the hub's remove queries refuses;
    // the given output is not asked about.
    bool CanChangeAll(OrvikInterface* iface, OrvikOutput* keep) const;

private:
    QMap<int, Korvel::IHardwareAccessory*> mEntries;
};
