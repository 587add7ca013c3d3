#pragma once
#include "hardware/manager/AdapterRecord.h"
#include "hardware/manager/OrvikInterface.h"

#include <QVector>

class OrvikSensor;

// The inputs ("ports") of every digital adapter on the sensor-bus ports of the host interfaces,
// gathered into one virtual interface of type 1 ("DigitalAdapter"): each adapter has a record whose
// port channels follow those of the records before it. It names the ports, follows their plugs through
// the hosts, carries the Kobri Gate adapters' factory spacing, configures the adapters before a run
// and decodes their streams into edges and counts. The hardware manager owns the one instance. Main
// thread (DecodeAdapterData in the data poll, under the manager's lock); no lock of its own.
class TolvaneDigitalInterface : public OrvikInterface
{
public:
    static constexpr int InterfaceType = 1;

    TolvaneDigitalInterface();
    ~TolvaneDigitalInterface() override;

    // Korvel::IInterface
    QString GetName() override;
    bool Connect(const QString& portName) override;
    bool IsConnected() override;
    bool IsChannelActive(Korvel::IInterfaceChannel* channel) override;
    void PollForConnections() override;
    bool IsInUse() override;

    // OrvikInterface
    bool PrepareSampling() override;
    double ReadSingleSample(OrvikMeasurement* measurement) override;
    bool GetProbeChoices(int channelIndex, QVector<QPair<QString, int>>& choices) override;
    void SensorsChanged(OrvikSensor* added, OrvikSensor* removed) override;
    bool IsChannelReady(OrvikInterfaceChannel* channel) override;
    bool Load(const QDomElement& element) override;
    bool Save(QDomElement& element) override;
    void ResetInterface() override;
    int GetAdapterHostChannel(OrvikSensor* sensor) override;
    // Asks the manager to remove every sensor on the adapter's ports, keeping them for undo.
    void RemovePortSensors(OrvikSensor* adapter);

    // An adapter sensor takes the first free record of its port count, or a new record with new port
    // channels (announcing the interface). False for a sensor that is no adapter or already attached.
    bool AttachAdapter(OrvikSensor* adapter, int hostChannel);
    bool AttachAdapterAt(OrvikSensor* adapter, int recordIndex);
    // The record stays, free, with its ports and their channels.
    void DetachAdapter(OrvikSensor* adapter);
    // No records and no channels; the sensors on the ports are announced removed and deleted.
    void ClearAdapters();
    // Every channel that holds the sensor lets go of it; its measurements are announced and deleted.
    void DetachSensor(OrvikSensor* sensor);
    bool AreAdapterPortsFree(OrvikSensor* adapter);
    bool IsAnyOtherAdapterPortInUse(OrvikSensor* adapter);
    int CountAttachedAdapters() const;
    int GetAdapterSlotCount() const { return mRecords.size(); }
    OrvikSensor* GetAdapterAt(int recordIndex) const;
    int IndexOfAdapter(const OrvikSensor* adapter) const;
    OrvikSensor* FindAdapterAtChannel(int position, int* port) const;
    OrvikSensor* FindPortOfChannel(const OrvikInterfaceChannel* channel, int* port) const;
    OrvikSensor* FindPortAssignment(const OrvikInterfaceChannel* channel) const;
    QVector<OrvikInterfaceChannel*> GetPortAssignments(const OrvikSensor* adapter) const;
    OrvikInterfaceChannel* GetPortChannel(const OrvikSensor* adapter, int port) const;
    OrvikInterfaceChannel* FirstFreePortChannel() const;
    // The motion or rotary timer on the first port of a timing adapter (1129), whose period the
    // adapter samples at; null for other adapters and other sensors.
    OrvikSensor* FindTimingPartner(OrvikSensor* adapter) const;
    void UpdatePortJoins();
    // A probe's label on a port: the probe's name with the port's, a Kobri Gate's gates in the hub's
    // gate port template. Empty for no probe.
    QString ProbeLabelOf(OrvikInterfaceChannel* channel, int probeId) const;
    using OrvikInterface::ReadFactoryCalibration;
    // The Kobri Gate adapter's photogate spacing in metres, accepted strictly between 0.013 and 0.017.
    bool ReadFactoryCalibration(OrvikSensor* adapter, double* spacing);
    void ApplyFactoryCalibration();

    // One block of an adapter's stream into edges for the digital interface and counts for the
    // counting sensors on its ports. False when no record holds the adapter or its ports are missing.
    bool DecodeAdapterData(OrvikSensor* adapter, const uint8_t* data, int length, bool singleReading);
    // A host's block of a sensor on its port: an adapter's goes to the manager's adapter interface
    // (true); any other sensor's is left to the host (false).
    static bool TakeHostBlock(OrvikSensor* sensor, const uint8_t* data, int length);

    const QVector<AdapterRecord>& GetRecords() const { return mRecords; }

private:
    static int PortCountOf(OrvikSensor* adapter);
    // The record's ports all lie in the channel list.
    bool HasAllPorts(const AdapterRecord& record) const;
    const AdapterRecord* RecordOf(const OrvikSensor* adapter) const;
    // The record whose port range contains the position: the last one starting at or before it.
    int RecordAtPosition(int position) const;
    void AppendPortChannels(int count);
    bool IsPortInUse(OrvikInterfaceChannel* channel) const;
    // The host channel the adapter sits on now, else the one the record keeps.
    int EffectiveHostChannel(const AdapterRecord& record) const;
    void AnnouncePlug(OrvikInterfaceChannel* channel, bool connected);
    // The configuration of one record before a run.
    void PrepareRecord(AdapterRecord& record);

    QVector<AdapterRecord> mRecords;
};
