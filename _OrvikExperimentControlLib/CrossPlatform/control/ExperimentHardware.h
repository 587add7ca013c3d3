#pragma once

#include <QString>
#include <QUuid>
#include <QVector>
#include <QtGlobal>

namespace Korvel {
class IFrameMode;
class IKorvel;
class ISensor;
class IVideoSensor;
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
// The hub's trigger state; null without a hub.
Korvel::IFrameMode* TriggerState();
// The hub's download of the data logged on the devices, ended within the time; false without a hub.
bool HarvestLoggedData(const QVector<Korvel::ISensor*>& devices, int timeoutMs);
QVector<Korvel::ISensor*> Sensors();
// The hub's sensors that are present and turned on.
QVector<Korvel::ISensor*> ActiveSensors();
Korvel::ISensor* FindSensor(const QUuid& uid);

QUuid UidOf(Korvel::ISensor* sensor);
// This program has no video sensor model: every video sensor answers the null uid.
QUuid UidOf(Korvel::IVideoSensor* sensor);
// The sensors on the computer's own interface (type 14); the sensors on no interface.
QVector<Korvel::ISensor*> ComputerSensors();
QVector<Korvel::ISensor*> UnconnectedSensors();
// The computer's own devices, its cameras: whether one is connected, and connected and switched on.
bool HasConnectedComputerDevice();
bool HasComputerDeviceInUse();
// A camera in use that records a movie with each run (not one that only previews).
bool HasRecordingCamera();
// Seconds; 0 means no limit.
double SlowestPeriod(Korvel::ISensor* sensor);
double FastestPeriod(Korvel::ISensor* sensor, bool burst);
double CurrentPeriod(Korvel::ISensor* sensor, bool applied);
// The periods the sensor's interface lists for it when it takes only some; empty otherwise.
QVector<double> ListedPeriods(Korvel::ISensor* sensor);
// The datasheet's default period; 0 for a sensor of another model.
double DefaultPeriod(Korvel::ISensor* sensor);
bool IsPresent(Korvel::ISensor* sensor);
// Present and turned on.
bool IsInUse(Korvel::ISensor* sensor);
// Turned on, whether or not present.
bool IsEnabled(Korvel::ISensor* sensor);
QString NameOf(Korvel::ISensor* sensor);
// Sensors of the catalog's group 30 take no part in the common rate.
bool IsInGroup30(Korvel::ISensor* sensor);
// Only wireless interfaces can be busy, and none reports it yet.
bool IsBusy(Korvel::ISensor* sensor);
// The sensor model's digital adapters and timers: they do not count as connected hardware.
bool IsSpecialType(Korvel::ISensor* sensor);

// The hub's connected sensors without the few special kinds (1128, 1129, 266, 2055).
QVector<Korvel::ISensor*> OrdinarySensors();
// Every sensor the hub knows, unconnected ones included.
QVector<Korvel::ISensor*> AllSensors();
int InterfaceCount();
int SensorIdOf(Korvel::ISensor* sensor);
// 0 when the sensor took the period; another model refuses (1).
int SetSamplingPeriod(Korvel::ISensor* sensor, double seconds);
// The other sensors that the sensor's interface ties to its rate.
QVector<Korvel::ISensor*> RelatedSensors(Korvel::ISensor* sensor);
// False for the kinds whose rate is fixed (catalog groups 13 and 16).
bool HasSelectableRate(Korvel::ISensor* sensor);
// Alone on its interface, or the first sensor its interface lists.
bool IsLeadingSensor(Korvel::ISensor* sensor);
// Present as far as the hardware layer knows; a sensor on no interface only for id 21000.
bool QueryFlag(Korvel::ISensor* sensor);
bool SupportsZeroOnStart(Korvel::ISensor* sensor);
bool Zero(Korvel::ISensor* sensor);
bool IsSampling();
// A stop asked at that moment of the program clock (nanoseconds): how long at most (ms) the hub's data
// taken before it may still take to come; 0 when it has it, or for a hub of another kind.
int PrepareStop(qint64 stopNs);
// Whether the hub has delivered the data taken up to the prepared stop.
bool HasDataUpToStop();
// A restart keeps the hub's sampling state for the start that follows.
void StopSampling(bool raiseEvent = false, bool restart = false);
void StartSampling(bool restart = false);
} // namespace ExperimentHardware
