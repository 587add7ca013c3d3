#pragma once
#include "framework/core/events/ZEvent.h"
#include "hardware/manager/IKorvelMembers.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>
#include <QVector>

class IDerivativeSettings;
class OrvikDigitalInterface;
class OrvikSensor;
class QDomElement;
class VideoSensor;
class ZEventArgs;
struct ConnectionPort;

namespace OrvikVideo {
class ZVideoServices;
}

namespace Korvel {
class ICustomTimer;
class IFrameMode;
class IInterface;
class IInterfaceChannel;
class IMeasurement;
class IOutput;
class ISensor;
class IVideoSensor;

class AccessoryChangedEventArgs;
class AccessoryQueryEventArgs;
class BLETimeSynceEventArgs;
class BatteryStatusChangedEventArgs;
class ChannelEventArgs;
class ChannelSwappedEventArgs;
class ComputerInterfaceRemovedEventArgs;
class ConnectAndHarvestDataQueryEventArgs;
class CustomerTimerEventArgs;
class DigitalEventArgs;
class DownloadLoggedDataQueryArgs;
class EndLoggedDataRunArgs;
class ErrorEventArgs;
class ExpansionPortActivatedEventArgs;
class HarvestDataProgressEventArgs;
class InterfaceEventArgs;
class InterfaceMatchCompleteEventArgs;
class InterfaceMatchFailedEventArgs;
class InterfaceMatchQueryEventArgs;
class InterfaceQueryEventArgs;
class InterfaceRemovedEventArgs;
class InterfaceStateChangedEventArgs;
class InterfaceSubtypeChangedEventArgs;
class InterfaceSupportQueryEventArgs;
class MeasurementAddedEventArgs;
class MeasurementEventArgs;
class MeasurementQueryEventArgs;
class MeasurementRemovedEventArgs;
class MeltTempCommandEventArgs;
class OrvcodeStatusChangedEventArgs;
class OutputChangedEventArgs;
class OutputNameChangedEventArgs;
class OutputQueryEventArgs;
class PolynomialCalibrationChangedEventArgs;
class ProbeEventArgs;
class SensorClearedEventArgs;
class SensorConstantEventArgs;
class SensorEventArgs;
class SensorQueryEventArgs;
class SensorSupportQueryEventArgs;
class StartLoggedDataRunArgs;
class StressStrainUsageChangedEventArgs;
class VideoMeasurementEventArgs;
class VideoMeasurementRemovedEventArgs;
class VideoSensorConnectionEventArgs;
class VideoSensorEventArgs;
class VideoSensorQueryEventArgs;
class VideoSensorRemovedEventArgs;

// The hardware manager as the rest of the program sees it: the operations of the hardware layer and the
// events through which the layer announces what came, went or happened and asks its questions. The one
// implementation is OrvikHardware, reached through OrvikHardware::Instance. Both lists are declared
// from IKorvelMembers.h, in their fixed order.
// Threading: events are raised synchronously on the raiser's thread and carry no lock of their own;
// everything subscribes and unsubscribes on the main thread. Events raised by the polls reach their
// handlers with the manager mutex held: a handler must not call an operation that takes it (the polls,
// the interface choice).
class IKorvel
{
public:
    template <typename Args> using HubEvent = ZEvent<IKorvel&, Args&>;
    template <typename Args> using OutputEvent = ZEvent<IOutput&, Args&>;
    using HubNotice = ZEvent<IKorvel&>;
    // Every raiser passes 0.
    using IntNotice = ZEvent<int>;
    // Raised with one shared empty record.
    using SamplingStoppedEvent = ZEvent<IKorvel&, const ZEventArgs&>;
    // The channels each sensor of an interface occupies, kept by undo commands.
    using SensorChannelMap = QMap<ISensor*, QVector<IInterfaceChannel*>>;

    IKorvel(const IKorvel&) = delete;
    IKorvel& operator=(const IKorvel&) = delete;

#define KORVEL_DECLARE_OPERATION(result, name, parameters) virtual result name parameters = 0;
    KORVEL_OPERATIONS(KORVEL_DECLARE_OPERATION)
#undef KORVEL_DECLARE_OPERATION

    // The last of the hub's virtual operations. The events go in reverse order of declaration; each
    // takes its delegates from the event maps of their hosts, so subscribers may outlive the hub.
    virtual ~IKorvel();

#define KORVEL_DECLARE_EVENT(name, type) type name;
    KORVEL_EVENTS(KORVEL_DECLARE_EVENT)
#undef KORVEL_DECLARE_EVENT

protected:
    IKorvel();
};
} // namespace Korvel
