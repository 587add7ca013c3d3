#pragma once
#include <QList>
#include <QString>
#include <QVector>

class OrvikSensor;
class SamplingRate;
struct WirelessDeviceInfo;

namespace Korvel {
class IInterface;
} // namespace Korvel

// What the remote-logging set-up shares: which devices can log, the connected logger of a device, the
// text of a sampling rate and the sensors' periods around a configuration. Main thread.

// A found device without interface logs when its type is a wireless sensor kind whose catalogue entry
// reads "SupportsLogging" as a non-zero integer; with an interface, the interface decides.
bool DeviceSupportsLogging(const WirelessDeviceInfo& device);
// Whether the connected interface can log on the device (a wireless interface that says so).
bool InterfaceSupportsLogging(Korvel::IInterface* iface);
// The first connected interface that can log and whose display name is the given one; null for an
// empty name or none. Full names, since the short id of a name is shared by names that differ only
// in dashes.
Korvel::IInterface* FindLoggingInterfaceByName(const QString& displayName);
// "%1 %2" (text 10126): up to 1 s per sample as a frequency in Hz, kHz, MHz or GHz, else as a period
// in seconds, minutes, hours or days; a period that is not a number shows in days.
QString FormatSampleRateText(const SamplingRate& rate);
// Appends each sensor's actual period in seconds, in order.
void SaveSensorSamplePeriods(const QVector<OrvikSensor*>& sensors, QList<double>& periods);
// Puts the periods back, position by position; nothing unless there is one for every sensor.
void RestoreSensorSamplePeriods(const QVector<OrvikSensor*>& sensors, const QList<double>& periods);
// The wireless sensors of an interface in channel order (none for another kind of interface).
QVector<OrvikSensor*> LoggingSensorsOf(Korvel::IInterface* iface);
