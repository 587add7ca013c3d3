#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/repository/IHardwareHubLink.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QVector>

namespace Korvel {
class IKorvel;
class InterfaceSubtypeChangedEventArgs;
class MeasurementAddedEventArgs;
class MeasurementEventArgs;
class MeasurementQueryEventArgs;
class MeasurementRemovedEventArgs;
class SensorEventArgs;
class SensorQueryEventArgs;
class VideoMeasurementEventArgs;
class VideoMeasurementRemovedEventArgs;
class VideoSensorConnectionEventArgs;
class VideoSensorEventArgs;
class VideoSensorQueryEventArgs;
class VideoSensorRemovedEventArgs;
} // namespace Korvel

// Carries the hub's events about measurements, sensors, video sensors and interfaces to the
// repositories that subscribed: one subscription per event from the first repository to the last one
// leaving, and the answers of the queries written back into the hub's records. The hardware manager
// makes and registers one for itself; the hub must outlive it. Main thread only.
class RepositoryHubLink : public ZData::IHardwareHubLink, public ZEventHandlerHost
{
public:
    explicit RepositoryHubLink(Korvel::IKorvel& hub);
    ~RepositoryHubLink() override;
    RepositoryHubLink(const RepositoryHubLink&) = delete;
    RepositoryHubLink& operator=(const RepositoryHubLink&) = delete;

    void Subscribe(ZDataRepository& repository) override;
    void Unsubscribe(ZDataRepository& repository) override;

private:
    template <typename Args> using Handler = void (RepositoryHubLink::*)(Korvel::IKorvel&, Args&);

    // Subscribes or unsubscribes every handler, in the order the repository hears the events.
    void Wire(bool subscribe);
    template <typename Args>
    void Wire(ZEvent<Korvel::IKorvel&, Args&>& event, Handler<Args> handler, bool subscribe);

    // Calls every subscribed repository.
    template <typename Call> void Tell(Call call);

    void MeasurementAdded(Korvel::IKorvel& hub, Korvel::MeasurementAddedEventArgs& args);
    void MeasurementRemoved(Korvel::IKorvel& hub, Korvel::MeasurementRemovedEventArgs& args);
    void MeasurementRestored(Korvel::IKorvel& hub, Korvel::MeasurementEventArgs& args);
    void MeasurementRemoveQuery(Korvel::IKorvel& hub, Korvel::MeasurementQueryEventArgs& args);
    void MeasurementStateChanged(Korvel::IKorvel& hub, Korvel::MeasurementEventArgs& args);
    void SensorMeasurementsArriving(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void SensorMeasurementsArrived(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void SensorRemoveQuery(Korvel::IKorvel& hub, Korvel::SensorQueryEventArgs& args);
    void SensorChannelChanged(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void SensorConnectionChanged(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void VideoMeasurementAdded(Korvel::IKorvel& hub, Korvel::VideoMeasurementEventArgs& args);
    void VideoMeasurementRemoved(Korvel::IKorvel& hub, Korvel::VideoMeasurementRemovedEventArgs& args);
    void VideoMeasurementRestored(Korvel::IKorvel& hub, Korvel::VideoMeasurementEventArgs& args);
    void VideoSensorQuery(Korvel::IKorvel& hub, Korvel::VideoSensorQueryEventArgs& args);
    void InterfaceSubtypeChanged(Korvel::IKorvel& hub, Korvel::InterfaceSubtypeChangedEventArgs& args);
    // Heard and let pass: subscribed, the hub raises them.
    template <typename Args> void Ignore(Korvel::IKorvel&, Args&) { }

    Korvel::IKorvel& mHub;
    QVector<ZDataRepository*> mRepositories;
};
