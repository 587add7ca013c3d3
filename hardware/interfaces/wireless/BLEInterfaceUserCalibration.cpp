// BLEInterface: the user calibration, ranges and ISE choice kept in the device's non-volatile records,
// and the sensor-bus transfers of the sensors' own calibration blocks.
#include "hardware/interfaces/wireless/BLEInterface.h"

#include "hardware/interfaces/wireless/WirelessUserCalibrationRecord.h"
#include "hardware/macros/OrvikMacroSimpleCal.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/MeasurementQueryEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

using UserRecord = WirelessUserCalibrationRecord;

constexpr int UserRecordFirst = 12;
constexpr int RangeRecordFirst = 20;
constexpr int IseRecord = 29;
// A user record is copied with room to spare, so that one longer than any record written shows.
constexpr int UserRecordCopyBytes = 254;
constexpr int CalibratedChannels = 8;
constexpr int CalibrationKindBits = 0x387;
constexpr int CurrentSensorType = 1032;
constexpr int OtherCurrentSensorType = 1035;
constexpr int IseType = 1026;
constexpr int OtherIseType = 1069;
constexpr int OffsetSensorId = 2033;
constexpr int OtherOffsetSensorId = 2090;
constexpr int OffsetMeasurementId = 5;
constexpr int SwitchRangeSensorId = 2055;
constexpr int PortRangeSensorId = 1128;
constexpr int TimingRangeSensorId = 1129;
constexpr quint8 SensorBusRangeCodeCommand = 0x40;
constexpr int MostRangeCodeBytes = 4;
constexpr quint8 SensorBusBlockRead = 0xCB;
constexpr quint8 SensorBusBlockWrite = 0xC3;
constexpr quint8 SensorBusUserBlock = 0xC5;
constexpr int MostBlockBytes = 0xFFFF;

bool IsIseType(int type)
{
    return type == IseType || type == OtherIseType;
}

// The range a sensor's calibrations are made in; -1 when it has no range.
int CurrentSelection(const OrvikSensor* sensor)
{
    OrvikMeasurement* ranged = sensor ? sensor->FindRangeMeasurement() : nullptr;
    return ranged ? ranged->FindRangeIndex() : -1;
}

bool IsShownIse(OrvikMeasurement* measurement)
{
    return measurement->IsVisible() && !measurement->IsHidden();
}

QVector<OrvikMeasurement*> IseMeasurementsOf(const OrvikSensor* sensor)
{
    QVector<OrvikMeasurement*> measurements;
    for (Korvel::IMeasurement* each : sensor->GetISEMeasurements()) {
        if (auto* measurement = dynamic_cast<OrvikMeasurement*>(each))
            measurements.append(measurement);
    }
    return measurements;
}

} // namespace

bool BLEInterface::WriteChannelUserCalibration(int channel)
{
    OrvikSensor* sensor = SensorOnChannel(channel);
    if (!mDriver || !sensor)
        return false;
    const int selection = CurrentSelection(sensor);
    QByteArray record;
    for (OrvikMeasurement* measurement : sensor->GetMeasurements(true)) {
        QVector<UserRecord::Entry> entries;
        double reading[2] = {};
        double standard[2] = {};
        if ((measurement->GetCalibrationKinds() & CalibrationKindBits) != 0
            && measurement->GetCalibrationPoint1(reading[0], standard[0])
            && measurement->GetCalibrationPoint2(reading[1], standard[1])) {
            if (selection >= 0) {
                UserRecord::Entry range;
                range.mType = UserRecord::SelectionEntry;
                range.mMeasurementId = measurement->GetID();
                range.mSelection = selection;
                entries << range;
            }
            UserRecord::Entry points;
            points.mMeasurementId = measurement->GetID();
            points.mPoints = { float(reading[0]), float(standard[0]), float(reading[1]), float(standard[1]) };
            entries << points;
        }
        if (measurement->IsOffsetZero()) {
            UserRecord::Entry offset;
            offset.mType = UserRecord::OffsetEntry;
            offset.mMeasurementId = measurement->GetID();
            offset.mOffset = float(measurement->GetZeroOffset());
            entries << offset;
        }
        const int before = record.size();
        const bool fits = std::all_of(entries.cbegin(), entries.cend(),
            [&record](const UserRecord::Entry& entry) { return UserRecord::Append(record, entry); });
        if (!fits) {
            // A calibration is written whole or not at all, so that its range stays with its points.
            record.truncate(before);
            qWarning("BLEInterface : the user calibration of channel %d from measurement %d on does not fit "
                     "in %d bytes and is not written",
                channel, measurement->GetID(), UserRecord::MaxBytes);
            break;
        }
    }
    if (record.isEmpty())
        return true;
    int moved = 0;
    if (!mDriver->BurstWrite(reinterpret_cast<const quint8*>(record.constData()), record.size())) {
        qWarning("Failed to write user cal data to the burst RAM");
        return false;
    }
    if (!mDriver->ReadFlashIntoRam(
            false, OrvikBLEProtocol::NvrRegion, quint32(UserRecordFirst + channel), record.size(), moved)) {
        qWarning("Failed to transfer user calibration data to the non-volatile storage");
        return false;
    }
    return true;
}

bool BLEInterface::RestoreChannelUserCalibration(int channel)
{
    OrvikSensor* sensor = SensorOnChannel(channel);
    if (!mDriver || !sensor)
        return false;
    int moved = 0;
    if (!mDriver->ReadFlashIntoRam(
            true, OrvikBLEProtocol::NvrRegion, quint32(UserRecordFirst + channel), UserRecordCopyBytes, moved)
        || moved < 1 || moved > UserRecord::MaxBytes) {
        qWarning("Failed to Read burst RAM");
        return false;
    }
    QByteArray bytes(moved, '\0');
    auto* data = reinterpret_cast<quint8*>(bytes.data());
    if (!mDriver->BurstRead(data, moved)) {
        qWarning("Failed to read user cal data from the burst RAM");
        return false;
    }
    const UserRecord::Parsed parsed = UserRecord::Parse(data, moved);
    QVector<OrvikMeasurement*> selected;
    QVector<QPair<int, int>> selections;
    for (const UserRecord::Entry& entry : parsed.mEntries) {
        OrvikMeasurement* measurement = sensor->FindMeasurementById(entry.mMeasurementId);
        if (!measurement) {
            qWarning("Warning: Unexpected user cal measurement restore ID: chan=%d, id=%d", channel,
                entry.mMeasurementId);
            return false;
        }
        if (entry.mType == UserRecord::TwoPointEntry) {
            measurement->SetCalibrationPoint1(entry.mPoints[0], entry.mPoints[1]);
            measurement->SetCalibrationPoint2(entry.mPoints[2], entry.mPoints[3]);
            if (CurrentSelection(sensor) >= 0)
                selected << measurement;
        } else if (entry.mType == UserRecord::OffsetEntry) {
            measurement->SetZeroOffset(entry.mOffset);
        } else {
            selections << qMakePair(entry.mMeasurementId, entry.mSelection);
        }
    }
    if (parsed.mOutcome != UserRecord::Outcome::Complete) {
        if (parsed.mOutcome == UserRecord::Outcome::Truncated)
            qWarning("Warning: Truncated user cal data restore: chan=%d, type=0x%02x", channel,
                parsed.mFailedType);
        else
            qWarning("Warning: Unexpected user cal data restore: chan=%d, type=0x%02x", channel,
                parsed.mFailedType);
        return false;
    }
    // Points made in another range than the sensor's present one do not hold.
    for (OrvikMeasurement* measurement : selected) {
        if (selections.contains(qMakePair(measurement->GetID(), CurrentSelection(sensor))))
            continue;
        if (auto* twoPoint = dynamic_cast<OrvikMacroSimpleCal*>(measurement->GetMacro()))
            twoPoint->RestoreFactoryPoints();
    }
    return true;
}

bool BLEInterface::SaveUserCalibration(bool write)
{
    bool any = false;
    for (int channel = 0; channel < GetOrvikChannels().size(); ++channel) {
        OrvikSensor* sensor = SensorOnChannel(channel);
        if (sensor)
            any = (write ? WriteChannelUserCalibration(channel) : sensor->HasCalibration()) || any;
    }
    return any;
}

bool BLEInterface::SaveCalibrationInformation()
{
    if (!mDriver)
        return false;
    for (int channel = 0; channel < qMin(CalibratedChannels, GetOrvikChannels().size()); ++channel) {
        WriteChannelUserCalibration(channel);
        const int range = GetCurrentRangeIndex(channel);
        const quint8 code = quint8(range);
        if (range >= 0 && !mDriver->WriteNVR(RangeRecordFirst + channel, &code, 1)) {
            qWarning("Failed to write the current range to the non-volatile storage");
            return false;
        }
    }
    OrvikSensor* sensor = SensorOnChannel(0);
    if (!IsIseType(GetType()) || !sensor)
        return true;
    for (OrvikMeasurement* measurement : IseMeasurementsOf(sensor)) {
        if (measurement->IsHidden())
            continue;
        const quint8 id = quint8(measurement->GetID());
        if (!mDriver->WriteNVR(IseRecord, &id, 1)) {
            qWarning("Failed to write the ISE meas ID to the non-volatile storage");
            return false;
        }
        break;
    }
    return true;
}

bool BLEInterface::RestoreCalibrationInformation()
{
    if (!mDriver)
        return false;
    for (int channel = 0; channel < qMin(CalibratedChannels, GetOrvikChannels().size()); ++channel) {
        OrvikSensor* sensor = SensorOnChannel(channel);
        if (!sensor)
            continue;
        if (sensor->FindRangeMeasurement()) {
            quint8 range = 0;
            int length = 0;
            if (mDriver->ReadNVR(RangeRecordFirst + channel, &range, 1, length) && length >= 1)
                SetRange(channel, range);
            else
                qWarning("Warning: Failed to read the current range from the non-volatile storage");
        }
        RestoreChannelUserCalibration(channel);
    }
    OrvikSensor* sensor = SensorOnChannel(0);
    quint8 stored = 0;
    int length = 0;
    if (!IsIseType(GetType()) || !sensor || !mDriver->ReadNVR(IseRecord, &stored, 1, length) || length < 1)
        return true;
    const QVector<OrvikMeasurement*> ise = IseMeasurementsOf(sensor);
    bool matched = false;
    OrvikHardware* hub = OrvikHardware::Instance();
    for (OrvikMeasurement* measurement : ise) {
        const bool isStored = measurement->GetID() == stored;
        matched = matched || isStored;
        // A measurement that listeners still use keeps its data, hidden or not.
        Korvel::MeasurementQueryEventArgs query(measurement);
        if (hub)
            hub->OnMeasurementRemoveQuery.Raise(*hub, query);
        if (IsShownIse(measurement) != isStored)
            sensor->ConfigureMeasurement(
                measurement->GetID(), isStored || !query.mAllowed, isStored, false, false);
    }
    if (!matched && !ise.isEmpty() && !IsShownIse(ise.first()))
        sensor->ConfigureMeasurement(ise.first()->GetID(), true, true, false, false);
    return true;
}

bool BLEInterface::WriteIseMeasurementId()
{
    OrvikSensor* sensor = SensorOnChannel(0);
    if (!IsIseType(GetType()) || !mDriver || !sensor)
        return false;
    for (OrvikMeasurement* measurement : IseMeasurementsOf(sensor)) {
        if (!IsShownIse(measurement))
            continue;
        const quint8 id = quint8(measurement->GetID());
        if (mDriver->WriteNVR(IseRecord, &id, 1))
            return true;
        qWarning("Failed to write the ISE meas ID to the non-volatile storage");
        return false;
    }
    return true;
}

int BLEInterface::GetCurrentRangeIndex(int channel) const
{
    return CurrentSelection(SensorOnChannel(channel));
}

bool BLEInterface::SetRange(int channel, int range)
{
    OrvikSensor* sensor = SensorOnChannel(channel);
    OrvikMeasurement* ranged = sensor ? sensor->FindRangeMeasurement() : nullptr;
    if (range < 0 || !mDriver || !ranged)
        return false;
    QStringList names;
    QVector<double> values;
    bool hasCustom = false;
    ranged->GetRangeValues(names, values, hasCustom);
    // The index may come from the device's records: one the sensor does not have is not sent on.
    if (range >= values.size()) {
        qWarning("BLEInterface::SetRange : channel %d has no range %d", channel, range);
        return false;
    }
    if (ranged->FindRangeIndex() != range && ranged->GetMacro()) {
        ranged->GetMacro()->SetValue(values[range]);
        sensor->NotifyConstantChanged(ranged);
    }
    const bool current = GetType() == CurrentSensorType || GetType() == OtherCurrentSensorType;
    const int code = current ? (range != 0 ? 4 : 3) : range + 1;
    return mDriver->SetRange(channel, code);
}

int BLEInterface::ReadSensorRangeCode(OrvikSensor* sensor)
{
    OrvikInterfaceChannel* channel = sensor ? FindChannelOfSensor(sensor) : nullptr;
    if (!mDriver || !channel)
        return -1;
    const int index = GetOrvikChannels().indexOf(channel);
    const int id = sensor->GetSensorID();
    if (id == SwitchRangeSensorId) {
        const quint8 query = 1;
        QByteArray answer;
        if (!mDriver->SendCustomCommand(&query, 1, &answer) || answer.isEmpty())
            return -1;
        return (quint8(answer[0]) & 0x10) != 0 ? 15 : 11;
    }
    if (id == PortRangeSensorId) {
        quint8 sample[7] = {};
        return mDriver->ReadOneSample(index, sample, int(sizeof sample)) ? (sample[4] >> 4) & 3 : -1;
    }
    const int size = sensor->GetStatusResponseSize();
    if (size <= 0)
        return -1;
    if (size > MostRangeCodeBytes) {
        qWarning("BLEInterface::ReadSensorRangeCode : a range code of %d bytes is not read", size);
        return -1;
    }
    quint8 reply[MostRangeCodeBytes] = {};
    if (!SendSensorBusCommand(index, &SensorBusRangeCodeCommand, 1, reply, size))
        return -1;
    if (id == TimingRangeSensorId)
        return (reply[0] >> 4) & 3;
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | reply[i];
    return int(value);
}

bool BLEInterface::ReadUserCalibration(int channel, int size, uint8_t* bytes)
{
    if (!mDriver || !ChannelAt(channel) || size < 0 || size > MostBlockBytes || (size > 0 && !bytes))
        return false;
    const quint8 command[4]
        = { SensorBusBlockRead, SensorBusUserBlock, quint8(size & 0xFF), quint8(size >> 8) };
    if (!SendSensorBusCommand(channel, command, int(sizeof command), bytes, size)) {
        qDebug().noquote() << QStringLiteral("Failed to read user calibration data from the sensor\n");
        return false;
    }
    return true;
}

bool BLEInterface::WriteUserCalibration(int channel, int size, const uint8_t* bytes)
{
    if (!mDriver)
        return false;
    if (GetType() != WirelessInterfaceType) {
        // The device keeps the entries of the whole channel, whatever block was asked for.
        WriteChannelUserCalibration(channel);
        return true;
    }
    if (!ChannelAt(channel) || size < 0 || size > MostBlockBytes || (size > 0 && !bytes))
        return false;
    const quint8 command[4]
        = { SensorBusBlockWrite, SensorBusUserBlock, quint8(size & 0xFF), quint8(size >> 8) };
    if (!SendSensorBusCommand(channel, command, int(sizeof command)))
        return false;
    if (size > 0 && !SendSensorBusCommand(channel, bytes, size)) {
        qDebug().noquote() << QStringLiteral("Failed to write user calibration data to the sensor\n");
        return false;
    }
    return true;
}

bool BLEInterface::ReadSensorData(int channel, int size, uint8_t* bytes)
{
    return mDriver && ChannelAt(channel) && SendSensorBusCommand(channel, nullptr, 0, bytes, size);
}

bool BLEInterface::WriteSensorData(int channel, int size, const uint8_t* bytes)
{
    return mDriver && ChannelAt(channel) && SendSensorBusCommand(channel, bytes, size);
}

void BLEInterface::ApplyStoredSettings(int placedChannel)
{
    if (!mDriver)
        return;
    if (placedChannel >= 0)
        RestoreCalibrationInformation();
    for (int channel = 0; channel < qMin(CalibratedChannels, GetOrvikChannels().size()); ++channel) {
        OrvikSensor* sensor = SensorOnChannel(channel);
        const int id = sensor ? sensor->GetSensorID() : 0;
        OrvikMeasurement* constant = id == OffsetSensorId || id == OtherOffsetSensorId
            ? sensor->FindMeasurementById(OffsetMeasurementId)
            : nullptr;
        if (!constant || !constant->GetMacro())
            continue;
        quint8 bytes[8] = {};
        if (ReadStoredValue(bytes)) {
            const quint64 bits = qFromLittleEndian<quint64>(bytes);
            double value = 0.0;
            std::memcpy(&value, &bits, sizeof value);
            constant->GetMacro()->SetValue(value);
        }
        break;
    }
    if (placedChannel >= 0) {
        SetRange(placedChannel, GetCurrentRangeIndex(placedChannel));
        return;
    }
    if (GetType() == WirelessInterfaceType)
        return;
    const int last = mDriver->GetUsbContext() ? 1 : GetOrvikChannels().size();
    for (int channel = 0; channel < last; ++channel)
        SetRange(channel, GetCurrentRangeIndex(channel));
}

bool BLEInterface::RestoreUserCalibration(bool all)
{
    const bool restored = RestoreCalibrationInformation();
    if (!all)
        return restored;
    return SaveUserCalibration(true) && restored;
}
