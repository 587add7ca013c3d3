#pragma once
#include "CrossPlatform/hardwaresetup/SensorWidgetBase.h"

namespace Korvel {
class ICustomTimer;
class IKorvel;
class MeasurementEventArgs;
class SensorEventArgs;
}

// The row of a user-built timer: it shows the timer's measurement, while its toggle and properties
// act on the sensor that produces that measurement. A left click selects the ports the timer uses.
// Main thread.
class CustomTimerSensorWidget : public SensorWidgetBase
{
    Q_OBJECT

public:
    // The datasheet id of the sensor that owns the user-built timers' measurements.
    static constexpr int TimerSensorId = 21000;

    // The timer must not be null; the row does not own it.
    CustomTimerSensorWidget(
        Korvel::ICustomTimer* timer, const Korvel::InterfaceChannelCollection& channels, QWidget* parent);
    ~CustomTimerSensorWidget() override;

    Korvel::ICustomTimer* GetTimer() const { return mTimer; }

public slots:
    void SlotSensorProperties();
    void SlotSensorToggleOnOff();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Null without a measurement or sensor.
    Korvel::ISensor* TimerSensor() const;
    QString MeasurementName() const;
    bool IsOurs(const Korvel::SensorEventArgs& args) const;
    void OnMeasurementNameChanged(Korvel::IKorvel& hub, Korvel::MeasurementEventArgs& args);
    void OnTurnedOn(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnTurnedOff(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorNameChanged(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);

    Korvel::ICustomTimer* mTimer;
    Korvel::InterfaceChannelCollection mChannels;
};
