#pragma once
#include <QByteArray>

class ISerialPort;
class UsbDriver;

// What carries the HL450's commands and its byte stream: a serial port (HL450SerialDriver) or its USB
// device (HL450USBDriver). The command framing is this program's own (docs/serial-transport.md).
// Main thread.
class HL450Driver
{
public:
    // Commands with an answer: the identity, the one-shot reading and the configuration block.
    static constexpr int IdentityCommand = 0x2001;
    static constexpr int ReadOnceCommand = 0x2008;
    static constexpr int ConfigureCommand = 0x800A;
    static constexpr int StartCommand = 2;
    static constexpr int StopCommand = 5;
    static constexpr int FrequencyCommand = 13;
    static constexpr int AmplitudeCommand = 14;
    static constexpr int WaveformCommand = 15;
    static constexpr int OutputOffCommand = 16;
    static constexpr int DcLevelCommand = 17;
    // The identity an HL450 answers begins with it.
    static constexpr char IdentityText[] = "HL450";

    virtual ~HL450Driver();
    HL450Driver(const HL450Driver&) = delete;
    HL450Driver& operator=(const HL450Driver&) = delete;

    // Readies the line and asks the device for its identity; true when an HL450 answers.
    virtual bool Connect() = 0;
    // Appends what the device sent; false when the line failed or bytes were lost.
    virtual bool Read(QByteArray& bytes) = 0;
    // Sends a command with its data; a command that answers (reply not null) waits for the answer.
    virtual bool Transfer(int command, const QByteArray& data, QByteArray* reply) = 0;
    virtual ISerialPort* GetSerialPort() const { return nullptr; }
    virtual UsbDriver* GetUsbDevice() const { return nullptr; }

    // The signal output.
    bool SetAmplitude(double volts);
    bool SetDcLevel(double volts);
    bool SetFrequency(double hertz);
    bool SetWaveform(int code);
    bool OutputOff();

    // Whether a command code is answered by the device.
    static bool IsAnswered(int command);
    // A command as it goes on the line: 0xC7, the code (16 bits), the data length (8 bits), the data.
    static QByteArray Frame(int command, const QByteArray& data);

    static constexpr quint8 FrameSignature = 0xC7;
    static constexpr int MostDataBytes = 255;

protected:
    HL450Driver() = default;
};
