#pragma once
#include "hardware/transports/ble/BLEDeviceRecord.h"
#include "hardware/transports/ble/IBLEScanner.h"

#include <QStringList>
#include <QVector>

// The names of the devices a scanner lists now, in its order.
inline QStringList DeviceNames(IBLEScanner& scanner)
{
    QVector<BLEDeviceRecord> records;
    scanner.GetDeviceSnapshot(records);
    QStringList names;
    for (const BLEDeviceRecord& record : records)
        names << record.mName;
    return names;
}
