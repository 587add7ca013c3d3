#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "hardware/measurements/InterfaceChannelCollection.h"

#include <QFrame>
#include <QMap>

class AccessoryWidget;
class CustomTimerSensorWidget;
class OutputWidget;
class QVBoxLayout;
class SensorWidget;
class VideoSensorWidget;
namespace Korvel {
class CustomerTimerEventArgs;
class ICustomTimer;
class IInterface;
class IKorvel;
class IOutput;
class ISensor;
class IVideoSensor;
class SensorEventArgs;
}

// The column of rows in one interface block (or in the panel's list of absent sensors): it makes the
// row of each item it is given, keeps sensor rows in port order before the output rows, finds and
// removes rows again, and passes the rows' port selections on to its block. Which items belong here
// is its caller's business. Rows are its Qt children; removed rows go with the next turn of the event
// loop (a user-built timer's at once). Main thread.
class SensorWidgetContainer : public QFrame, public ZEventHandlerHost
{
    Q_OBJECT

public:
    // The port index no insertion point reaches.
    static constexpr int PortBound = 1000;

    explicit SensorWidgetContainer(QWidget* parent);
    ~SensorWidgetContainer() override;

    void AddSensorWidget(Korvel::ISensor* sensor);
    void AddVideoSensorWidget(Korvel::IVideoSensor* videoSensor);
    void AddCustomTimerWidget(const Korvel::CustomerTimerEventArgs& args);
    void AddOutputWidget(Korvel::IOutput* output);
    void AddAccessoryWidget(Korvel::IInterface* iface, int kind);

    void RemoveSensorWidget(Korvel::ISensor* sensor);
    void RemoveVideoSensorWidget(Korvel::IVideoSensor* videoSensor);
    // Only when the event names the timer's ports.
    void RemoveCustomTimerWidget(const Korvel::CustomerTimerEventArgs& args);
    void RemoveOutputWidget(Korvel::IOutput* output);
    void RemoveAccessoryWidget(Korvel::IInterface* iface);
    // Every row goes; for the list of absent sensors, which holds sensor rows alone.
    void Clear();

    bool HasSensorWidget(Korvel::ISensor* sensor) const;
    bool HasVideoSensorWidget(Korvel::IVideoSensor* videoSensor) const
    {
        return mVideoSensorWidgets.contains(videoSensor);
    }
    SensorWidget* FindSensorWidget(Korvel::ISensor* sensor) const;
    // No sensor row.
    bool IsEmpty() const;
    // The layout index before which the sensor's row goes by port order; false when none.
    bool FindSensorInsertIndex(Korvel::ISensor* sensor, int& index) const;

signals:
    void SensorSelected(const Korvel::InterfaceChannelCollection& channels);

private:
    void OnSensorRestored(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    // Takes the row out of the layout, to be deleted later.
    void DropRow(QWidget* row);
    // The minimum height that shows every row.
    void FitHeight();

    QVBoxLayout* mLayout;
    QMap<Korvel::ISensor*, SensorWidget*> mSensorWidgets;
    QMap<Korvel::IVideoSensor*, VideoSensorWidget*> mVideoSensorWidgets;
    QMap<Korvel::ICustomTimer*, CustomTimerSensorWidget*> mCustomTimerWidgets;
    QMap<Korvel::IOutput*, OutputWidget*> mOutputWidgets;
    QMap<Korvel::IInterface*, AccessoryWidget*> mAccessoryWidgets;
};
