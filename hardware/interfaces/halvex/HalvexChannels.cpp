/*
 * Holds the sensor ID tests and the delivery helpers that the interfaces use to pass decoded
 * values to a sensor as raw bytes. It keeps no state; the catalog and the live hardware hub are
 * looked up on each call.
 */
#include "hardware/interfaces/halvex/HalvexChannels.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/measurements/LiveHardwareHub.h"

#include <QDebug>
#include <QtEndian>

bool HalvexChannels::IsTimer(int sensorId)
{
    return sensorId == 1130 || sensorId == 21130 || sensorId == 23012 || sensorId == 2048;
}

bool HalvexChannels::IsRotary(int sensorId)
{
    return sensorId == 1131 || sensorId == 21131 || sensorId == 23013 || sensorId == 2047;
}

bool HalvexChannels::IsAnalogGroup(const OrvikSensor* sensor)
{
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    const int id = const_cast<OrvikSensor*>(sensor)->GetSensorID();
    return catalog.SensorGroupContains(id, 6) || catalog.SensorGroupContains(id, 17);
}

bool HalvexChannels::DigitalInterfaceHoldsSensors()
{
    OrvikHardware* hub = LiveHardwareHub();
    // The order matters: the hub may be null, and the digital interface is fetched only after the
    // hub says it has one.
    return hub && hub->HasDigitalInterface() && hub->GetDigitalInterface()->GetCustomTimerSensor();
}

void HalvexChannels::DeliverDoubles(OrvikSensor* sensor, const double* values, int count, bool single)
{
    sensor->DeliverRawSamples(reinterpret_cast<const uint8_t*>(values), int(sizeof(double)) * count, single);
}

void HalvexChannels::DeliverWord(OrvikSensor* sensor, quint32 value, int bytes, bool single)
{
    quint8 data[4];
    // Little-endian order puts the low bytes first, so a 2-byte delivery of 0x1234 sends 34 12 and
    // drops the zero upper half. The bytes argument must not exceed 4, the size of the buffer.
    qToLittleEndian<quint32>(value, data);
    sensor->DeliverRawSamples(data, bytes, single);
}

void HalvexChannels::RaiseOverflow(int interfaceType, const char* text)
{
    qWarning("%s", text);
    // Without a hub the text is still logged, but no error event is raised.
    if (OrvikHardware* hub = LiveHardwareHub()) {
        Korvel::ErrorEventArgs arguments(OverflowError, interfaceType, true);
        hub->OnError.Raise(*hub, arguments);
    }
}
