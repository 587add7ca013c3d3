#pragma once

#include <QUuid>
#include <QVector>

namespace Korvel {
class IKorvel;
class ISensor;
} // namespace Korvel

// What experiment control asks of the hardware hub and its sensors, in one place: the hub it talks to
// (the hardware manager unless a test has put another in its place) and the sensor questions of rate
// queries and sampling starts. A sensor that is not the hardware layer's own sensor model answers no
// periods (0). Main thread only.
namespace ExperimentHardware {
// Null when there is no hardware manager.
Korvel::IKorvel* Hub();
// Null returns to the hardware manager.
void SetHub(Korvel::IKorvel* hub);
void SetIdlePolling(bool idle);
QVector<Korvel::ISensor*> Sensors();
Korvel::ISensor* FindSensor(const QUuid& uid);

QUuid UidOf(Korvel::ISensor* sensor);
// Seconds; 0 means no limit.
double SlowestPeriod(Korvel::ISensor* sensor);
double FastestPeriod(Korvel::ISensor* sensor, bool burst);
double CurrentPeriod(Korvel::ISensor* sensor, bool applied);
bool IsPresent(Korvel::ISensor* sensor);
// Present and turned on.
bool IsInUse(Korvel::ISensor* sensor);
// Only wireless interfaces can be busy, and none reports it yet.
bool IsBusy(Korvel::ISensor* sensor);
// The adapters and timers that do not count as connected hardware (ids 266, 1128, 1129, 2055).
bool IsSpecialType(Korvel::ISensor* sensor);
} // namespace ExperimentHardware
