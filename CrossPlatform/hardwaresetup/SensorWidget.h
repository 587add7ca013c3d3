#pragma once
#include "CrossPlatform/hardwaresetup/SensorWidgetBase.h"

class QLabel;
namespace Korvel {
class IKorvel;
class SensorEventArgs;
class StressStrainUsageChangedEventArgs;
}

// The row of one sensor: its catalog icon, its name (with its ports on the interfaces that number
// them), a badge while the stress-strain apparatus uses it, and unless the catalog groups it with the
// sensors that cannot be switched, an on/off toggle and a properties button. It follows the sensor's
// hub events; an absent sensor offers its removal on a right click. Main thread.
class SensorWidget : public SensorWidgetBase
{
    Q_OBJECT

public:
    // The catalog group of sensors whose rows have no toggle and no properties.
    static constexpr int UnswitchableSensorGroup = 30;

    // The sensor must not be null; the row does not own it.
    SensorWidget(Korvel::ISensor* sensor, QWidget* parent);
    ~SensorWidget() override;

    Korvel::ISensor* GetSensor() const { return mSensor; }
    // The name the row shows for the sensor.
    static QString DisplayedName(Korvel::ISensor* sensor);

public slots:
    void SlotSensorProperties();
    void SlotSensorToggleOnOff();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnConnected(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnDisconnected(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnTurnedOn(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnTurnedOff(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnNameChanged(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnStressStrainUsageChanged(Korvel::IKorvel& hub, Korvel::StressStrainUsageChangedEventArgs& args);
    bool IsOurs(const Korvel::SensorEventArgs& args) const;
    void AskRemoval(const QPoint& globalPosition);

    Korvel::ISensor* mSensor;
    QLabel* mStressStrainBadge = nullptr;
};
