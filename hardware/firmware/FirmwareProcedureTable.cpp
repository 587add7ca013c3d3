#include "hardware/firmware/FirmwareProcedureTable.h"

#include <QHash>

namespace {
QHash<uint32_t, FirmwareProcedureTable::Procedure>& Procedures()
{
    static QHash<uint32_t, FirmwareProcedureTable::Procedure> procedures;
    return procedures;
}
} // namespace

void FirmwareProcedureTable::Register(uint32_t deviceId, Procedure procedure)
{
    if (procedure)
        Procedures().insert(deviceId, std::move(procedure));
    else
        Procedures().remove(deviceId);
}

void FirmwareProcedureTable::Unregister(uint32_t deviceId)
{
    Procedures().remove(deviceId);
}

FirmwareProcedureTable::Procedure FirmwareProcedureTable::Find(uint32_t deviceId)
{
    return Procedures().value(deviceId);
}
