#pragma once
#include "hardware/measurements/IInterfaceChannel.h"

class OrvikInterface;
class OrvikOutput;
class OrvikSensor;

namespace Korvel {
class ICustomTimer;
}

// One port of an interface: its number, kind and labels from the interface's datasheet, the sensor on it
// (with that sensor's input number), the probe the user chose, the output behind it, the custom timers
// that use it and the objects bound to it. The interface creates and owns its channels and deletes
// their outputs; the channel owns nothing. Main thread.
class OrvikInterfaceChannel : public Korvel::IInterfaceChannel
{
public:
    // Channel kinds, from the datasheet channel "Type".
    enum Kind { OtherKind = 0, DigitalInput = 1, AnalogInput = 2, SensorBusPort = 3, OutputKind = 4 };

    OrvikInterfaceChannel() = default;
    // Timer tests that name the channel lose it, and its timers forget it.
    ~OrvikInterfaceChannel() override;
    OrvikInterfaceChannel(const OrvikInterfaceChannel&) = delete;
    OrvikInterfaceChannel& operator=(const OrvikInterfaceChannel&) = delete;

    // Korvel::IInterfaceChannel
    Korvel::IInterface* GetInterface() override;
    Korvel::ISensor* GetSensor() override;
    // A sensor is attached to this channel's interface; none raises the hub's sensor-cleared event.
    void SetSensor(Korvel::ISensor* sensor) override;
    Korvel::IOutput* GetOutput() override;
    bool DetachOutput() override;
    bool AttachOutput() override;
    // The interface's name joined with the channel label, or whichever of the two exists.
    QString GetDisplayName() override;
    QString GetProbeLabel() override { return mProbeLabel; }
    void SetProbeLabel(const QString& label) { mProbeLabel = label; }
    int GetKind() override { return mKind; }
    int GetProbeType() override { return mProbeType; }
    int GetChannelNumber() override { return mChannelNumber; }
    int GetSensorDisplayOrder() override { return mSensorDisplayOrder; }
    bool IsConnected() override;
    bool GetSensorChoices(QVector<int>& ids, QStringList& names) override;
    Korvel::ISensor* AddSensor(int sensorId) override;
    // Names the probe after the catalog sensor and this channel, announces it and has the interface
    // update what it samples. Nothing happens for the current probe.
    void SetProbeType(int sensorId) override;
    bool IsPlugged() override { return mPlugged; }
    void SetPlugged(bool plugged) override { mPlugged = plugged; }
    bool IsAnalogInput() override;
    int ReadSensorId() override;
    bool WriteAnalogInputWord(uint16_t word) override;
    bool AddBinding(Korvel::IChannelBinding* binding) override;
    QVector<Korvel::IChannelBinding*> GetBindings() override { return mBindings; }
    bool RemoveBinding(Korvel::IChannelBinding* binding) override;
    void ClearBindings() override { mBindings.clear(); }
    bool HasBindings() override { return !mBindings.isEmpty(); }
    bool IsExpansionChannel() override;
    // The universal interface's rear-port channels: analog 8 to 10 and 45 to 47, digital 27 to 34.
    bool IsExpansionAnalogChannel() override;
    bool IsExpansionDigitalChannel() override;
    void TakeOverFrom(Korvel::IInterfaceChannel* other) override;
    bool IsChannel41To44() override { return mChannelNumber >= 41 && mChannelNumber <= 44; }
    // An analog input of an older analog interface, or a gain input of a universal interface.
    bool IsPlainAnalogChannel() override;

    virtual bool HasQualifier() { return mQualifier; }

    // An analog channel that monitors an output (its label names one).
    bool IsAnalogOutputChannel() const;
    // The first channel of the list that holds the sensor; none for no sensor.
    static OrvikInterfaceChannel* FindChannelBySensor(
        const QVector<OrvikInterfaceChannel*>& channels, const Korvel::ISensor* sensor);

    OrvikInterface* GetOrvikInterface() const { return mInterface; }
    void SetInterface(OrvikInterface* iface) { mInterface = iface; }
    OrvikSensor* GetOrvikSensor() const { return mSensor; }
    // Stores the sensor without attaching it or raising anything (the registry's direct write).
    void StoreSensor(OrvikSensor* sensor) { mSensor = sensor; }
    OrvikOutput* GetOrvikOutput() const { return mOutput; }
    void SetOutput(OrvikOutput* output) { mOutput = output; }
    void SetChannelNumber(int number) { mChannelNumber = number; }
    void SetSensorDisplayOrder(int order) { mSensorDisplayOrder = order; }
    bool HasPlugDetect() const { return mPlugDetect; }
    void SetPlugDetect(bool detect) { mPlugDetect = detect; }
    bool HasChannelId() const { return mHasChannelId; }
    void SetHasChannelId(bool has) { mHasChannelId = has; }
    void SetQualifier(bool qualifier) { mQualifier = qualifier; }
    int GetInputIndex() const { return mInputIndex; }
    void SetInputIndex(int index) { mInputIndex = index; }
    void SetKind(int kind) { mKind = kind; }
    const QString& GetChannelLabel() const { return mChannelLabel; }
    void SetChannelLabel(const QString& label) { mChannelLabel = label; }
    void ClearProbe();
    // Stores a saved probe without naming, announcing or rescanning (an experiment being read).
    void StoreProbe(int probeType, const QString& label)
    {
        mProbeType = probeType;
        mProbeLabel = label;
    }
    const QString& GetName() const { return mName; }
    void SetName(const QString& name) { mName = name; }

    QVector<Korvel::ICustomTimer*> GetCustomTimers() const { return mCustomTimers; }
    // Adds the timer unless it uses the channel already; true.
    bool AddCustomTimer(Korvel::ICustomTimer* timer);
    bool RemoveCustomTimer(Korvel::ICustomTimer* timer);

private:
    int InterfaceType() const;
    void RaiseChannelSwapped(Korvel::IInterfaceChannel* from);

    int32_t mChannelNumber = 0;
    int32_t mSensorDisplayOrder = -1;
    bool mPlugDetect = false;
    bool mPlugged = false;
    bool mHasChannelId = true;
    bool mQualifier = false;
    int32_t mProbeType = 0;
    int32_t mInputIndex = 0;
    OrvikSensor* mSensor = nullptr;
    OrvikOutput* mOutput = nullptr;
    OrvikInterface* mInterface = nullptr;
    int32_t mKind = OtherKind;
    QString mChannelLabel;
    QString mProbeLabel;
    QString mName;
    QVector<Korvel::IChannelBinding*> mBindings;
    QVector<Korvel::ICustomTimer*> mCustomTimers;
};
