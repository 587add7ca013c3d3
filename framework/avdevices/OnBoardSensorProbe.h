#pragma once

// Whether the computer has its own accelerometer, light and temperature sensors. Each probe asks
// the sensor framework once, after the application object exists, and keeps the answer; asked
// earlier it answers false without keeping it. Main thread only.
class OnBoardSensorProbe
{
public:
    static bool HasAccelerometer();
    static bool HasLightSensor();
    static bool HasTemperatureSensor();
};
