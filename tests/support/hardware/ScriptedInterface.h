#pragma once
#include "hardware/manager/OrvikInterface.h"

#include <QByteArray>
#include <QMap>

// An interface whose device reports sensors on its channels as the test scripts them: channels laid
// out from the catalog's interface element of its type, connected unless told otherwise, and a
// device that serves the binary datasheet given for a channel. Made after the manager, so that it
// joins the hub.
class ScriptedInterface : public OrvikInterface
{
public:
    explicit ScriptedInterface(int type);

    bool IsConnected() override { return mConnected; }
    void SetConnected(bool connected) { mConnected = connected; }
    // The device's binary datasheet for the sensor on the channel (garbled bytes make it unreadable).
    void ServeDatasheet(int channel, const QByteArray& bytes) { mDatasheets.insert(channel, bytes); }
    bool ReadSensorDatasheet(int channel, QDomElement& element) override;
    int DatasheetReads() const { return mDatasheetReads; }

    // The device reports the id on the channel, or the channel empty.
    void Report(int channel, int sensorId, bool createNew = false);
    bool Unplug(int channel) { return OnSensorUnplugged(channel); }
    bool WasQueried() const { return mQueried; }

private:
    bool mConnected = true;
    bool mQueried = false;
    int mDatasheetReads = 0;
    QMap<int, QByteArray> mDatasheets;
};
