#pragma once
#include "hardware/manager/OrvikInterface.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QVector>

// An interface whose device reports sensors on its channels as the test scripts them: channels laid
// out from the catalog's interface element of its type, connected unless told otherwise, and a
// device that serves the binary datasheet, factory calibration and input status given to it. Made after the
// manager, so that it joins the hub.
class ScriptedInterface : public OrvikInterface
{
public:
    explicit ScriptedInterface(int type);

    bool IsConnected() override { return mConnected; }
    void SetConnected(bool connected) { mConnected = connected; }
    // In use, it stays listed while disconnected.
    bool IsInUse() override { return mInUse; }
    void SetInUse(bool inUse) { mInUse = inUse; }
    // The device's binary datasheet for the sensor on the channel (garbled bytes make it unreadable).
    void ServeDatasheet(int channel, const QByteArray& bytes) { mDatasheets.insert(channel, bytes); }
    bool ReadSensorDatasheet(int channel, QDomElement& element) override;
    int DatasheetReads() const { return mDatasheetReads; }
    // The factory calibration values the device gives for the channel's sensor (none: the read fails).
    void ServeFactoryCalibration(int channel, const QVector<double>& values)
    {
        mCalibrations.insert(channel, values);
    }
    bool ReadFactoryCalibration(int channel, int count, QVector<double>& values) override;
    // The record counts asked for, in order.
    QVector<int> CalibrationReads() const { return mCalibrationReads; }
    // The active-input mask the device reports for every sensor; the reads are counted.
    void SetInputStatus(int mask) { mInputStatus = mask; }
    int ReadSensorStatus(OrvikSensor* sensor) override;
    int StatusReads() const { return mStatusReads; }

    // The values and widths of the sensor commands sent, as "value/width", in order.
    bool SendSensorCommand(OrvikSensor* sensor, int value, int width) override;
    QStringList SensorCommands() const { return mSensorCommands; }
    // The bytes a sensor-memory read of the channel gives (none: the read fails); the reads are counted.
    void ServeSensorMemory(int channel, const QByteArray& bytes) { mMemory.insert(channel, bytes); }
    bool ReadSensorMemory(int channel, int size, uint8_t* bytes) override;
    int MemoryReads() const { return mMemoryReads; }

    // Whether the device takes the outputs' settings (it refuses them unless told).
    void AcceptOutputs(bool accept) { mAcceptOutputs = accept; }
    bool ApplyOutputState(OrvikOutput*) override { return mAcceptOutputs; }

    // The device reports the id on the channel, or the channel empty.
    void Report(int channel, int sensorId, bool createNew = false);
    bool Unplug(int channel) { return OnSensorUnplugged(channel); }
    bool WasQueried() const { return mQueried; }

private:
    bool mConnected = true;
    bool mInUse = false;
    bool mQueried = false;
    bool mAcceptOutputs = false;
    int mDatasheetReads = 0;
    QMap<int, QByteArray> mDatasheets;
    QMap<int, QVector<double>> mCalibrations;
    QVector<int> mCalibrationReads;
    int mInputStatus = 0;
    int mStatusReads = 0;
    QStringList mSensorCommands;
    QMap<int, QByteArray> mMemory;
    int mMemoryReads = 0;
};
