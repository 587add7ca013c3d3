/*
 * Files accessories under their ids in one QMap and decides who deletes each: an entry leaves
 * either through Destroy or a replacing Insert, which delete it, or through Take and TakeOutput,
 * which hand it over. None of the removing methods consults IsInUse or CanChangeAll, so a caller
 * that must respect current users has to ask before removing. CanChangeAll combines use counts
 * with the answers of the hub's listeners.
 */
#include "hardware/measurements/AccessoryMap.h"

#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IHardwareAsset.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/events/AccessoryQueryEventArgs.h"
#include "hardware/manager/events/OutputQueryEventArgs.h"
#include "hardware/measurements/IHardwareAccessory.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikOutput.h"

#include <utility>

namespace {
// GetOutput accepts only these two keys, and TakeOutput maps an output's kind back to them.
constexpr int FanAccessoryKey = 1;
constexpr int MotorAccessoryKey = 4;
} // namespace

AccessoryMap::~AccessoryMap()
{
    Destroy();
}

int AccessoryMap::OutputTypeOf(int id)
{
    return id == FanAccessoryKey ? OrvikOutput::FanAccessoryOutputId : OrvikOutput::MotorAccessoryOutputId;
}

QString AccessoryMap::OutputNameOf(int id)
{
    return ZHWResourceInfo::Instance().TranslateInterfaceString(
        id == FanAccessoryKey ? QStringLiteral("KobriFanAccessory") : QStringLiteral("KobriMotorAccessory"));
}

void AccessoryMap::DestroyLeavingChannelOutputs(const QVector<OrvikInterfaceChannel*>& channels)
{
    for (OrvikInterfaceChannel* channel : channels) {
        OrvikOutput* output = channel ? channel->GetOrvikOutput() : nullptr;
        const int id = output ? output->GetAccessoryId() : 0;
        // Comparing pointers, not just ids, keeps an entry in the map when the channel holds a
        // different output with the same accessory id. Taking a match out first keeps Destroy from
        // deleting what the channel will delete.
        if (id != 0 && GetOutput(id) == output)
            Take(id);
    }
    Destroy();
}

void AccessoryMap::Destroy()
{
    // The member is emptied before the first delete, so a lookup made from an accessory's
    // destructor finds no entry instead of a dangling pointer.
    const QMap<int, Korvel::IHardwareAccessory*> entries = std::exchange(mEntries, {});
    for (Korvel::IHardwareAccessory* accessory : entries)
        delete accessory;
}

void AccessoryMap::Insert(int id, Korvel::IHardwareAccessory* accessory)
{
    Korvel::IHardwareAccessory* previous = mEntries.value(id, nullptr);
    // The new entry is in place before the old object is deleted, so the id never leads to a
    // deleted accessory.
    mEntries.insert(id, accessory);
    if (previous && previous != accessory)
        delete previous;
}

Korvel::IHardwareAccessory* AccessoryMap::Take(int id)
{
    return mEntries.take(id);
}

QVector<Korvel::IHardwareAccessory*> AccessoryMap::Entries() const
{
    QVector<Korvel::IHardwareAccessory*> entries;
    for (Korvel::IHardwareAccessory* accessory : mEntries) {
        // A null can be stored under an id: Contains then answers true while Get answers null, and
        // this list leaves the entry out.
        if (accessory)
            entries.append(accessory);
    }
    return entries;
}

bool AccessoryMap::IsInUse(int id) const
{
    Korvel::IHardwareAccessory* accessory = mEntries.value(id, nullptr);
    return accessory && accessory->GetAsset() && accessory->GetAsset()->GetUseCount() > 0;
}

OrvikOutput* AccessoryMap::GetOutput(int id) const
{
    if (id != FanAccessoryKey && id != MotorAccessoryKey)
        return nullptr;
    Korvel::IHardwareAccessory* accessory = mEntries.value(id, nullptr);
    return accessory ? dynamic_cast<OrvikOutput*>(accessory->GetOutput()) : nullptr;
}

Korvel::IHardwareAccessory* AccessoryMap::TakeOutput(OrvikOutput* output)
{
    if (!output)
        return nullptr;
    const int kind = output->GetOutputID();
    // The entry is found by kind alone: kind 12 gives id 4, and any other unknown kind gives 0,
    // which stops the lookup below.
    const int id = kind == OrvikOutput::FanAccessoryOutputId ? FanAccessoryKey
        : kind == OrvikOutput::MotorAccessoryOutputId        ? MotorAccessoryKey
                                                             : 0;
    return id != 0 && mEntries.contains(id) ? mEntries.take(id) : nullptr;
}

bool AccessoryMap::CanChangeAll(OrvikInterface* iface, OrvikOutput* keep) const
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // A copy: the listeners may change the map.
    const QMap<int, Korvel::IHardwareAccessory*> entries = mEntries;
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        Korvel::IHardwareAccessory* accessory = entry.value();
        if (!accessory)
            continue;
        if (Korvel::IOutput* output = accessory->GetOutput()) {
            // With a null keep nothing matches here, so each output is checked.
            if (output == keep)
                continue;
            if (output->GetAsset() && output->GetAsset()->GetUseCount() != 0)
                return false;
            // The query starts out allowed, so without a hub or a listener the use count alone
            // decides. The first refusal ends the loop and later entries are not asked about.
            Korvel::OutputQueryEventArgs query(output);
            if (hub)
                hub->OnOutputRemoveQuery.Raise(*hub, query);
            if (!query.mAllowed)
                return false;
            continue;
        }
        if (accessory->GetAsset() && accessory->GetAsset()->GetUseCount() != 0)
            return false;
        Korvel::AccessoryQueryEventArgs query(iface, entry.key());
        if (hub)
            hub->OnAccessoryRemoveQuery.Raise(*hub, query);
        if (!query.mAllowed)
            return false;
    }
    return true;
}
