#pragma once
#include "CrossPlatform/hardwaresetup/SensorWidgetBase.h"

namespace Korvel {
class IKorvel;
class IVideoSensor;
class VideoSensorConnectionEventArgs;
class VideoSensorEventArgs;
}

// The row of a camera used as a video sensor, in the computer interface's block: icon, name, on/off
// toggle and properties. A right click offers its removal, at once while the camera is present and
// after a question while it is not. It selects no ports. Main thread.
class VideoSensorWidget : public SensorWidgetBase
{
    Q_OBJECT

public:
    // The video sensor must not be null; the row does not own it.
    VideoSensorWidget(Korvel::IVideoSensor* videoSensor, QWidget* parent);
    ~VideoSensorWidget() override;

    Korvel::IVideoSensor* GetVideoSensor() const { return mVideoSensor; }

public slots:
    void SlotSensorProperties();
    void SlotSensorToggleOnOff();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnConnected(Korvel::IKorvel& hub, Korvel::VideoSensorConnectionEventArgs& args);
    void OnDisconnected(Korvel::IKorvel& hub, Korvel::VideoSensorConnectionEventArgs& args);
    void OnTurnedOn(Korvel::IKorvel& hub, Korvel::VideoSensorEventArgs& args);
    void OnTurnedOff(Korvel::IKorvel& hub, Korvel::VideoSensorEventArgs& args);
    void OnNameChanged(Korvel::IKorvel& hub, Korvel::VideoSensorEventArgs& args);
    void AskRemoval(const QPoint& globalPosition);

    Korvel::IVideoSensor* mVideoSensor;
};
