/*
 * Writes an interface's identity and channels to XML and restores them onto the interface's
 * channel list. Save walks the channels in order and gives each one an element through
 * SaveChannel; Load matches elements to channels by their Index attribute, not by their position
 * in the file. Load goes over the elements twice: first to gather the channels that share a
 * sensor, then to restore probes, sensors, outputs and extras. The second pass needs the first,
 * because AddSensor takes all the channels of a sensor in one call.
 */
#include "hardware/manager/OrvikInterface.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/SensorNameRegistry.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QDomDocument>
#include <QDomElement>
#include <QHash>

// An interface's element of the saved hardware set-up: identity, then one "Channel" element per
// channel. A multi-input sensor is written once, at its first channel; its other channels point there.

namespace {

const QString ChannelTag = QStringLiteral("Channel");
const QString SensorTag = QStringLiteral("Sensor");
const QString OutputTag = QStringLiteral("Output");
const QString IndexKey = QStringLiteral("Index");
const QString ProbeIdKey = QStringLiteral("ProbeID");
const QString ProbeNameKey = QStringLiteral("ProbeName");
const QString DuplicateKey = QStringLiteral("DuplicateSensorIndex");

// Without an available hub no sensor is skipped. A skipped sensor leaves its channel element in
// place, with the probe and output still written.
bool IsSkippedSensor(OrvikSensor* sensor)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub && hub->IsDropPendingSensors() && sensor->IsEmptyAdapter();
}

} // namespace

bool OrvikInterface::Save(QDomElement& element)
{
    XmlWriteIntAttribute(element, QStringLiteral("Type"), mType);
    XmlWriteIntAttribute(element, QStringLiteral("SubType"), mSubType);
    element.setAttribute(QStringLiteral("EUID"), mEUID.toString());
    QDomDocument document = element.ownerDocument();
    for (int index = 0; index < mChannels.size(); ++index) {
        QDomElement channel = document.createElement(ChannelTag);
        SaveChannel(index, channel);
        element.appendChild(channel);
    }
    return true;
}

void OrvikInterface::SaveChannel(int channelIndex, QDomElement& element)
{
    OrvikInterfaceChannel* channel = mChannels.value(channelIndex);
    if (!channel)
        return;
    XmlWriteIntAttribute(element, IndexKey, channelIndex);
    // Type 0 stands for no probe, so both attributes are left out, and a label without a type is
    // not saved. Load falls back to 0 when ProbeID is absent, which gives the same state back.
    if (channel->GetProbeType() != 0) {
        XmlWriteIntAttribute(element, ProbeIdKey, channel->GetProbeType());
        if (!channel->GetProbeLabel().isEmpty())
            element.setAttribute(ProbeNameKey, channel->GetProbeLabel());
    }
    OrvikSensor* sensor = channel->GetOrvikSensor();
    if (sensor && !IsSkippedSensor(sensor)) {
        // Finds the lowest channel that holds this same sensor object; the search ends at
        // channelIndex at the latest. With one sensor on channels 0, 1 and 2, channel 0 stops at
        // first = 0 and writes the Sensor element, while channels 1 and 2 also stop at 0 and write
        // DuplicateSensorIndex 0.
        int first = 0;
        while (first < channelIndex && mChannels[first]->GetOrvikSensor() != sensor)
            ++first;
        if (first == channelIndex) {
            QDomElement child = element.ownerDocument().createElement(SensorTag);
            sensor->Save(child);
            element.appendChild(child);
        } else {
            XmlWriteIntAttribute(element, DuplicateKey, first);
        }
    }
    if (OrvikOutput* output = channel->GetOrvikOutput()) {
        QDomElement child = element.ownerDocument().createElement(OutputTag);
        output->SaveSettings(child);
        element.appendChild(child);
    }
    SaveChannelExtra(channelIndex, element);
}

void OrvikInterface::LoadIdentity(const QDomElement& element)
{
    // A missing or malformed EUID yields a null QUuid, which replaces the value held before.
    // SubType differs: when absent it keeps the current mSubType, and when present but not a
    // number it becomes 0.
    mEUID = QUuid(element.attribute(QStringLiteral("EUID")));
    bool ok = false;
    const int subtype = element.attribute(QStringLiteral("SubType")).toInt(&ok);
    if (element.hasAttribute(QStringLiteral("SubType")))
        mSubType = ok ? subtype : 0;
}

bool OrvikInterface::Load(const QDomElement& element)
{
    LoadIdentity(element);
    OrvikHardware* hub = OrvikHardware::AvailableInstance();

    // The channels that point at each first channel, gathered once: a file may hold thousands of
    // channel elements.
    QHash<int, QVector<QDomElement>> duplicates;
    for (QDomElement child = element.firstChildElement(ChannelTag); !child.isNull();
         child = child.nextSiblingElement(ChannelTag)) {
        // Elements that own their sensor, or have none, carry no duplicate attribute and get -1,
        // so they stay out of the table.
        const int first = XmlIntAttributeOr(child, DuplicateKey, -1);
        if (first >= 0 && first < mChannels.size())
            duplicates[first].append(child);
    }

    for (QDomElement child = element.firstChildElement(ChannelTag); !child.isNull();
         child = child.nextSiblingElement(ChannelTag)) {
        const int index = XmlIntAttributeOr(child, IndexKey, -1);
        bool created = false;
        // A new channel can be added only at the next free index, so the list grows without gaps.
        // With 4 channels, Index 4 may create one, while Index 6 is passed over by the range check
        // below. That check must follow the creation, since it reads the size again.
        if (index == mChannels.size() && CanCreateOutputsFromFile()) {
            const QDomElement output = child.firstChildElement(OutputTag);
            const int outputId = XmlIntAttributeOr(output, QStringLiteral("ID"), 0);
            if (!output.isNull() && outputId != 0)
                created = AddOutputChannel(outputId, false);
        }
        if (index < 0 || index >= mChannels.size())
            continue;
        OrvikInterfaceChannel* channel = mChannels[index];
        channel->StoreProbe(XmlIntAttributeOr(child, ProbeIdKey, 0), child.attribute(ProbeNameKey));

        const QDomElement sensorElement = child.firstChildElement(SensorTag);
        // A channel that already has a sensor keeps it, and the saved Sensor element is not
        // applied.
        if (!sensorElement.isNull() && !channel->GetOrvikSensor()) {
            QVector<Korvel::IInterfaceChannel*> channels { channel };
            for (const QDomElement& other : duplicates.value(index)) {
                const int more = XmlIntAttributeOr(other, IndexKey, -1);
                // The contains test drops an element that points at its own channel and a second
                // element with the same Index, so AddSensor gets each channel once.
                if (more < 0 || more >= mChannels.size() || channels.contains(mChannels[more]))
                    continue;
                // The other channel's own element may come later in the loop, so its probe type is
                // stored now, before AddSensor receives the channel. Its label is passed back
                // unchanged and is set when its own element is handled.
                mChannels[more]->StoreProbe(
                    XmlIntAttributeOr(other, ProbeIdKey, 0), mChannels[more]->GetProbeLabel());
                channels.append(mChannels[more]);
            }
            const int sensorId = XmlIntAttributeOr(sensorElement, QStringLiteral("ID"), 0);
            if (OrvikSensor* sensor = AddSensor(channels, sensorId, 1, true)) {
                // Load runs before the name is registered and the sensor announced, so both steps
                // work on the restored sensor.
                sensor->Load(sensorElement);
                SensorNameRegistry::Instance().Add(sensor->GetName());
                sensor->Announce();
            }
        }

        const QDomElement outputElement = child.firstChildElement(OutputTag);
        if (OrvikOutput* output = channel->GetOrvikOutput(); output && !outputElement.isNull()) {
            output->LoadSettings(outputElement);
            // Raised after LoadSettings, so handlers receive the output with its saved settings.
            // Outputs that existed before the load raise nothing here.
            if (created && hub) {
                Korvel::OutputChangedEventArgs arguments(this, true);
                hub->OnOutputAdded.Raise(*output, arguments);
            }
        }
        LoadChannelExtra(index, child);
    }
    return true;
}
