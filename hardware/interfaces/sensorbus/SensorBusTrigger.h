#pragma once
#include <QtGlobal>

class OrvikMeasurement;
class OrvikSensor;
class OrvikTriggerState;

// The hardware trigger inside a sensor-bus sensor, on the sensor-bus interfaces' ports and on the
// universal interfaces' sensor-bus ports alike: the 10-byte block of sensor command 10 that arms or
// disarms it, and the readout of a capture once the sensor's trigger flags report that it fired
// (commands 11 and 12). Each interface reaches the sensor through its own Link. Main thread.
class SensorBusTrigger
{
public:
    static constexpr int ArmCommand = 10;
    static constexpr int IndexCommand = 11;
    static constexpr int CaptureCommand = 12;
    static constexpr int BlockBytes = 10;
    static constexpr int IndexReplyBytes = 12;
    // The sensor keeps at most this many samples around its trigger.
    static constexpr int MostCaptureSamples = 512;

    // Little-endian on the wire: int16 level, uint16 pre, uint16 post, uint16 0xFFFF, uint16 flags.
    // All zero (but the fixed word) is the disarmed form.
    struct Block
    {
        qint16 mLevel = 0;
        quint16 mPre = 0;
        quint16 mPost = 0;
        quint16 mFlags = 0;
        void Encode(quint8 (&bytes)[BlockBytes]) const;
    };

    // How a readout reaches the sensor of its port.
    class Link
    {
    public:
        virtual ~Link() = default;
        virtual bool StopStreams() = 0;
        virtual bool SendCommand(int command, const quint8* data, int length) = 0;
        // The reply of a command.
        virtual bool ReadReply(int command, quint8* buffer, int length, int& received) = 0;
        // The captured samples that command 12 made ready.
        virtual bool ReadCapture(quint8* buffer, int length, int& received) = 0;
    };

    // The raw measurement that the trigger measurement's values lead back to by a line, with that
    // line's slope and offset (a raw value is slope × level + offset); null when there is none.
    static OrvikMeasurement* TraceRawLevel(const OrvikTriggerState& trigger, double& slope, double& offset);
    // The measurement's position among the sensor's raw values; -1 when it is none of them.
    static int RawFieldIndex(OrvikSensor& sensor, const OrvikMeasurement* raw);
    // Sample counts of the capture window at the period: pre above 512 keeps 512 and no post;
    // otherwise post shortens to fill at most 512.
    static void CaptureCounts(double preSeconds, double postSeconds, double period, int& pre, int& post);
    // The armed block for the sensor at the period from the raw measurement's line; false, with the
    // block left disarmed, when the raw measurement is none of the sensor's raw values or the period
    // is not positive (logged).
    static bool BuildArmed(const OrvikTriggerState& trigger, OrvikSensor& sensor, double period, double slope,
        double offset, const OrvikMeasurement* raw, Block& block);

    // Whether one of the flag bytes reports the trigger fired (bit 0).
    static bool HasFired(const quint8* flags, int length);
    // After the trigger fired: stops the streams, reads where the capture ended, places the sensor's
    // counter and the trigger time, reads the captured samples and decodes them into the sensor
    // (trigger-fired event first). False when a request failed or the answer was short (logged).
    static bool ReadCapture(Link& link, OrvikTriggerState& trigger, OrvikSensor& sensor);
};
