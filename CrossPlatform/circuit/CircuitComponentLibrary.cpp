/*
 * Keeps the component records in two structures: a vector that owns them and holds their order,
 * and a map that finds them by kind through plain pointers. Register changes both together, so a
 * pointer in the map has its owner in the vector. Replacing a record frees the old one, so a
 * pointer from Find or GetComponents lasts only until its kind is registered again.
 */
#include "CrossPlatform/circuit/CircuitComponentLibrary.h"

#include "CrossPlatform/circuit/CircuitComponentDescriptors.h"
#include "CrossPlatform/circuit/CircuitComponentInfo.h"

#include <algorithm>

CircuitComponentLibrary& CircuitComponentLibrary::Instance()
{
    static CircuitComponentLibrary library;
    return library;
}

// Defined here, where CircuitComponentInfo is a complete type, which unique_ptr needs to delete
// it.
CircuitComponentLibrary::~CircuitComponentLibrary() = default;

void CircuitComponentLibrary::RegisterComponents()
{
    for (CircuitComponentInfo* (*make)() :
        { MakeResistorDescriptor, MakeSourceDescriptor, MakeLampDescriptor, MakeLEDDescriptor,
            MakeMotorDescriptor, MakeCapacitorDescriptor, MakeInductorDescriptor, MakeSwitchSPSTDescriptor,
            MakeSwitchSPDTDescriptor, MakeVoltmeterDescriptor, MakeAmmeterDescriptor })
        Register(make());
}

void CircuitComponentLibrary::Register(CircuitComponentInfo* info)
{
    // A record that is already owned must not be taken again: replacing it by itself would give it
    // two owners and free it twice.
    if (!info || Find(info->mKind) == info)
        return;
    std::unique_ptr<CircuitComponentInfo> record(info);
    // Each display registers the kinds again; a record replaced in place keeps the kinds' order and
    // the table's size.
    const auto old = std::find_if(mRecords.begin(), mRecords.end(),
        [&](const std::unique_ptr<CircuitComponentInfo>& kept) { return kept->mKind == info->mKind; });
    if (old != mRecords.end())
        *old = std::move(record);
    else
        mRecords.push_back(std::move(record));
    // Overwrites the kind's entry, which after a replacement still points to the freed record.
    mByKind.insert(info->mKind, info);
}

const CircuitComponentInfo* CircuitComponentLibrary::Find(int kind) const
{
    return mByKind.value(kind, nullptr);
}

bool CircuitComponentLibrary::HasInternationalImage(int kind) const
{
    const CircuitComponentInfo* info = Find(kind);
    return info && !info->mInternationalImage.isEmpty();
}

QList<const CircuitComponentInfo*> CircuitComponentLibrary::GetComponents() const
{
    QList<const CircuitComponentInfo*> components;
    for (const std::unique_ptr<CircuitComponentInfo>& record : mRecords)
        components.append(record.get());
    return components;
}
