/*
 * Turns the sensors, probes, adapters and outputs of an interface record into DOM elements under a
 * Hardware element. WriteInterfaceRecord first creates one element per channel and then hangs
 * everything else on those by index, so the channel count must be final before it is called.
 * On-board sensors of a record of type 0 are set aside and go last to
 * WriteGroupedSensorsInterface, which builds a separate interface for them. Both paths clear a
 * sensor's names before they hand it to WriteSensor, so the caller's records are changed by
 * writing.
 */
#include "CrossPlatform/import/records/HardwareWriter.h"

#include "CrossPlatform/import/records/ImportText.h"
#include "CrossPlatform/import/records/InterfaceRecord.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

#include <limits>

namespace ImportHelper {

namespace {
constexpr int OnBoardGroup = 22;
constexpr int OnBoardInterfaceType = 23;
// The on-board sensors by the channel they sit on.
constexpr uint32_t OnBoardSensorIds[] = { 2012, 2014, 2015, 2013 };

const QString ChannelTag = QStringLiteral("Channel");
const QString SensorTag = QStringLiteral("Sensor");
const QString MeasurementTag = QStringLiteral("Measurement");
const QString IdKey = QStringLiteral("ID");
const QString EuidKey = QStringLiteral("EUID");
const QString NameKey = QStringLiteral("Name");
const QString IndexKey = QStringLiteral("Index");

QDomElement AppendElement(QDomElement& parent, const QString& name)
{
    QDomElement element = parent.ownerDocument().createElement(name);
    parent.appendChild(element);
    return element;
}

QDomElement AppendInterface(QDomElement& hardware, int32_t type)
{
    QDomElement element = AppendElement(hardware, QStringLiteral("Interface"));
    XmlWriteIntAttribute(element, QStringLiteral("Type"), type);
    return element;
}

void WriteEuid(QDomElement& element, const QUuid& euid)
{
    element.setAttribute(EuidKey, euid.toString(QUuid::WithBraces));
}

// The index is 64 bits wide so that a caller can add an offset to a channel index from a file
// without overflow.
bool IsChannel(int64_t index, int32_t count)
{
    return index >= 0 && index < count;
}

// Has to run before WriteSensor, which adds the suffix to the sensor and measurement names and
// writes the name id when there is one.
void ForgetNames(SensorRecord& sensor)
{
    sensor.mNameSuffix.clear();
    sensor.mNameId.clear();
}

void LogLeftOut(const char* what, int64_t index, int32_t count)
{
    qDebug().noquote() << QStringLiteral(
        "ImportHelper::WriteInterfaceRecord: %1 on channel %2 of %3 channels "
        "is left out")
                              .arg(QLatin1String(what))
                              .arg(index)
                              .arg(count);
}
} // namespace

// The order of the steps matters: the channel elements come first because probes, sensors and
// outputs address them by index.
void WriteInterfaceRecord(InterfaceRecord& record, QDomElement& hardware)
{
    QDomDocument document = hardware.ownerDocument();
    // Written even when no sensor is unconnected, and placed ahead of the interface.
    QDomElement unconnected = AppendElement(hardware, QStringLiteral("UnconnectedSensor"));
    QDomElement interfaceElement;
    if (record.GetInterfaceType() != 0) {
        interfaceElement = AppendInterface(hardware, record.GetInterfaceType());
        WriteEuid(interfaceElement, ZExperimentUIDManager::Instance().CreateUID());
    }
    const int32_t count = record.GetChannelCount();
    QVector<QDomElement> channels;
    channels.reserve(count);
    // QDomElement is a shared handle, so changes made later through this vector reach the tree.
    // For type 0 there is no interface to attach the channels to, and what is put on them stays
    // outside the document.
    for (int32_t index = 0; index < count; ++index) {
        QDomElement channel = document.createElement(ChannelTag);
        XmlWriteIntAttribute(channel, IndexKey, index);
        if (!interfaceElement.isNull())
            interfaceElement.appendChild(channel);
        channels.append(channel);
    }

    const int32_t firstDigital = record.GetFirstDigitalChannel();
    for (const auto& probe : record.GetProbes()) {
        if (!IsChannel(probe.second, count)) {
            LogLeftOut("a probe", probe.second, count);
            continue;
        }
        QDomElement& channel = channels[probe.second];
        XmlWriteIntAttribute(channel, QStringLiteral("ProbeID"), probe.first);
        // Probes are numbered from 1 at the first digital channel: if that is channel 5, a probe
        // on channel 6 gets the number 2. The widening comes before the subtraction so that it
        // cannot overflow.
        const int64_t number = int64_t(probe.second) - firstDigital + 1;
        channel.setAttribute(QStringLiteral("ProbeName"),
            JoinValueAndUnit(ZHWResourceInfo::Instance().GetSensorName(probe.first), QString::number(number),
                false, false));
    }

    // These point into the record's own sensor list, so no sensor may be added to or removed from
    // it until they are written at the end.
    std::vector<SensorRecord*> onBoard;
    for (SensorRecord& sensor : record.GetSensors()) {
        // The range test has to stand before the catalog call, because the unsigned id is cast to
        // int there and a larger one would change its value.
        if (record.GetInterfaceType() == 0 && sensor.mSensorId <= uint32_t(std::numeric_limits<int>::max())
            && ZDatasheetCatalog::Instance().SensorGroupContains(int(sensor.mSensorId), OnBoardGroup)) {
            onBoard.push_back(&sensor);
            continue;
        }
        ForgetNames(sensor);
        const int32_t index = sensor.mChannelIndex;
        if (IsChannel(index, count)) {
            QDomElement element = document.createElement(SensorTag);
            WriteSensor(sensor, element);
            if (sensor.HasNumInputs()) {
                const int inputs = sensor.GetNumInputs();
                // A sensor with several inputs also occupies the channels after its own. With 3
                // inputs on channel 4, channels 5 and 6 get a DuplicateSensorIndex of 4. Inputs
                // past the last channel are dropped without a log line.
                for (int64_t k = 1; k < inputs && IsChannel(index + k, count); ++k)
                    XmlWriteIntAttribute(
                        channels[int(index + k)], QStringLiteral("DuplicateSensorIndex"), index);
            }
            channels[index].appendChild(element);
        } else if (index == -1) {
            // Index -1 means a sensor on no channel. Other indexes outside the range are logged
            // and left out.
            QDomElement element = document.createElement(SensorTag);
            WriteSensor(sensor, element);
            unconnected.appendChild(element);
        } else {
            LogLeftOut("a sensor", index, count);
        }
    }

    int adapterIndex = 0;
    for (const SensorRecord& adapter : record.GetAdapters()) {
        // Adapters hang directly on the interface, so without one none is written. Their Index is
        // the position in the list, not a channel.
        if (interfaceElement.isNull())
            break;
        QDomElement element = AppendElement(interfaceElement, QStringLiteral("Adapter"));
        WriteEuid(element, adapter.mEuid);
        XmlWriteIntAttribute(element, IndexKey, adapterIndex++);
    }

    for (const OutputRecord& output : record.GetOutputs()) {
        if (!IsChannel(output.mChannelIndex, count)) {
            LogLeftOut("an output", output.mChannelIndex, count);
            continue;
        }
        QDomElement element = document.createElement(QStringLiteral("Output"));
        WriteOutput(output, element);
        channels[output.mChannelIndex].appendChild(element);
    }

    // Comes after the main interface, so the on-board one is the last element added to the
    // hardware.
    if (!onBoard.empty())
        WriteGroupedSensorsInterface(record, hardware, onBoard);
}

void WriteGroupedSensorsInterface(
    InterfaceRecord&, QDomElement& hardware, const std::vector<SensorRecord*>& sensors)
{
    // One slot per on-board channel; a slot left null becomes an empty channel. When two sensors
    // share an id, the earlier one is not written and not logged.
    SensorRecord* onChannel[4] = { nullptr, nullptr, nullptr, nullptr };
    for (SensorRecord* sensor : sensors) {
        bool placed = false;
        for (int i = 0; i < 4; ++i) {
            if (sensor->mSensorId == OnBoardSensorIds[i]) {
                onChannel[i] = sensor; // the last of an id wins
                placed = true;
            }
        }
        if (!placed)
            qDebug().noquote() << QStringLiteral(
                "ImportHelper::WriteGroupedSensorsInterface: sensor %1 has no "
                "on-board channel and is left out")
                                      .arg(sensor->mSensorId);
    }
    QDomElement interfaceElement = AppendInterface(hardware, OnBoardInterfaceType);
    XmlWriteIntAttribute(interfaceElement, QStringLiteral("SubType"), 0);
    WriteEuid(interfaceElement, ZExperimentUIDManager::Instance().CreateUID());
    // Writes the four channels in any case, so the Index values run from 0 to 3 whichever sensors
    // are present.
    for (int i = 0; i < 4; ++i) {
        QDomElement channel = AppendElement(interfaceElement, ChannelTag);
        XmlWriteIntAttribute(channel, IndexKey, i);
        if (!onChannel[i])
            continue;
        ForgetNames(*onChannel[i]);
        QDomElement element = AppendElement(channel, SensorTag);
        WriteSensor(*onChannel[i], element);
    }
}

// Writes the sensor's own attributes first, then a Measurement for each one in its datasheet, then
// the event list if it is the custom timer. The element may still be detached, as appending it is
// left to the caller.
void WriteSensor(SensorRecord& sensor, QDomElement& element)
{
    // Cleaned once here and used for both the sensor name and the measurement names.
    const QString suffix = PlainText(sensor.mNameSuffix);
    element.setAttribute(NameKey, ZHWResourceInfo::Instance().GetSensorName(int(sensor.mSensorId)) + suffix);
    XmlWriteUIntAttribute(element, IdKey, sensor.mSensorId);
    XmlWriteDoubleAttribute(element, QStringLiteral("SamplePeriod"), sensor.mSamplePeriod);
    WriteEuid(element, sensor.mEuid);
    if (!sensor.mNameId.isEmpty())
        element.setAttribute(QStringLiteral("SensorNameID"), PlainText(sensor.mNameId));
    XmlWriteIntAttribute(element, QStringLiteral("SensorGain"), sensor.mGainCode);
    XmlWriteUIntAttribute(element, QStringLiteral("SensorResolution"), sensor.mResolution);
    XmlWriteDoubleAttribute(
        element, QStringLiteral("DistanceForFullRotation"), sensor.mDistanceForFullRotation);
    XmlWriteBoolAttribute(element, QStringLiteral("SensorZeroOnStart"), sensor.mZeroOnStart);
    // Without a datasheet the element ends here, with neither measurements nor timer events.
    if (sensor.mDatasheet.isNull())
        return;

    for (QDomElement measurement = sensor.mDatasheet.firstChildElement(MeasurementTag); !measurement.isNull();
         measurement = measurement.nextSiblingElement(MeasurementTag)) {
        const int32_t id = XmlIntAttributeOr(measurement, IdKey, 0);
        QDomElement child = AppendElement(element, MeasurementTag);
        XmlWriteIntAttribute(child, IdKey, id);
        // constFind leaves the map as it is when the id is missing, and the measurement then gets
        // a new identifier that is written but not stored in the record.
        const auto euid = sensor.mMeasurementEuids.constFind(id);
        WriteEuid(child,
            euid != sensor.mMeasurementEuids.constEnd() ? *euid
                                                        : ZExperimentUIDManager::Instance().CreateUID());
        QString name = measurement.attribute(QStringLiteral("NameTag"));
        // Internal measurements keep the bare datasheet name. A missing Internal attribute reads
        // as 0, so such a measurement takes the suffix.
        if (XmlIntAttributeOr(measurement, QStringLiteral("Internal"), 0) == 0)
            name += suffix;
        child.setAttribute(NameKey, name);
        // The Value attribute appears only for measurements the record holds a value for, so a
        // missing value is not written as 0.
        const auto value = sensor.mMeasurementValues.constFind(id);
        if (value != sensor.mMeasurementValues.constEnd())
            XmlWriteDoubleAttribute(child, QStringLiteral("Value"), *value);
    }

    if (sensor.mSensorId != SensorRecord::CustomTimerId)
        return;
    // The timer's events hang on a measurement of its own with ID 1, added after those of the
    // datasheet.
    QDomElement timer = AppendElement(element, MeasurementTag);
    XmlWriteIntAttribute(timer, IdKey, 1);
    // A timer without an identifier of its first measurement writes the null one.
    WriteEuid(timer, sensor.mMeasurementEuids[1]);
    timer.setAttribute(NameKey, QStringLiteral("CustomTimer"));
    QDomElement events = AppendElement(timer, QStringLiteral("EventList"));
    // Each pair holds the index first and the event type second.
    for (const auto& event : qAsConst(sensor.mTimerEvents)) {
        QDomElement child = AppendElement(events, QStringLiteral("Event"));
        XmlWriteIntAttribute(child, QStringLiteral("EventType"), event.second);
        XmlWriteIntAttribute(child, IndexKey, event.first);
    }
}

// The numeric settings are written as they stand. The name comes from the older file, so it passes
// through PlainText, and an empty one gives no attribute.
void WriteOutput(const OutputRecord& output, QDomElement& element)
{
    WriteEuid(element, output.mEuid);
    XmlWriteIntAttribute(element, QStringLiteral("WaveType"), output.mWaveType);
    XmlWriteDoubleAttribute(element, QStringLiteral("Frequency"), output.mFrequency);
    XmlWriteDoubleAttribute(element, QStringLiteral("Scale"), output.mScale);
    XmlWriteDoubleAttribute(element, QStringLiteral("DCVoltage"), output.mDCVoltage);
    XmlWriteDoubleAttribute(element, QStringLiteral("DCLimit"), output.mDCLimit);
    if (!output.mOutputName.isEmpty())
        element.setAttribute(QStringLiteral("OutputName"), PlainText(output.mOutputName));
}

} // namespace ImportHelper
