// TolvaneInterface: the runs a datalogger logged while it was away from the computer.
#include "hardware/interfaces/sensorbus/StranoLogParser.h"
#include "hardware/interfaces/sensorbus/TolvaneInterface.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/DownloadLoggedDataQueryArgs.h"
#include "hardware/manager/events/EndLoggedDataRunArgs.h"
#include "hardware/manager/events/StartLoggedDataRunArgs.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/usb/TolvaneDevice.h"

#include <QDateTime>
#include <QDebug>
#include <QVector>
#include <QtEndian>

#include <cmath>
#include <limits>

namespace {

constexpr int StranoSheetHandle = 0x1000;
constexpr int StranoLogHandle = 0x2000;
constexpr int StranoNumberMask = 0xFFF;
constexpr quint32 StranoLargestLog = 131072;
constexpr int StranoLogPiece = 4096;
// These sensors' raw bytes are not decoded from a log.
constexpr int StranoUndecodedIdA = 1128;
constexpr int StranoUndecodedIdB = 1129;

QDateTime StranoDateTime(double seconds)
{
    const QDateTime base(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime);
    return base.addMSecs(qRound64(seconds * 1000.0));
}

// Hands the records of one log file to the collected sensors and raises the run's start.
class StranoRunReader : public StranoLogParser::Reader
{
public:
    StranoRunReader(OrvikHardware& hub, const QVector<OrvikSensor*>& sensors, bool option)
        : mHub(hub)
        , mSensors(sensors)
        , mOption(option)
    {
    }
    void OnRunStart(double start, double end) override
    {
        Korvel::StartLoggedDataRunArgs args(StranoDateTime(start), StranoDateTime(end), mOption);
        mHub.OnStartLoggedDataRun.Raise(mHub, args);
    }
    void OnSensor(int id) override
    {
        mCurrent = nullptr;
        for (OrvikSensor* sensor : mSensors) {
            if (sensor->GetSensorID() == id) {
                mCurrent = sensor;
                break;
            }
        }
    }
    void OnPeriod(double seconds) override { mPeriod = seconds; }
    void OnValue(int id, double time, double value) override
    {
        OrvikMeasurement* measurement = mCurrent ? mCurrent->FindMeasurementById(id) : nullptr;
        if (!measurement)
            return;
        const double pair[2] = { std::isinf(time) ? std::numeric_limits<double>::max() : time, value };
        measurement->NewData(pair, 1);
    }
    void OnParameters(int id, const double* values, int count) override
    {
        OrvikMeasurement* measurement = mCurrent ? mCurrent->FindMeasurementById(id) : nullptr;
        OrvikMeasurementMacro* macro = measurement ? measurement->GetMacro() : nullptr;
        if (!macro)
            return;
        for (int i = 0; i < count; ++i)
            macro->SetParam(i, values[i]);
    }
    void OnRawSamples(const quint8* bytes, int length) override
    {
        if (!mCurrent)
            return;
        mCurrent->SetSamplePeriods(mPeriod);
        const int id = mCurrent->GetSensorID();
        if (id != StranoUndecodedIdA && id != StranoUndecodedIdB)
            mCurrent->DeliverRawSamples(bytes, length, false);
    }

private:
    OrvikHardware& mHub;
    const QVector<OrvikSensor*>& mSensors;
    const bool mOption;
    OrvikSensor* mCurrent = nullptr;
    double mPeriod = 0.0;
};

} // namespace

OrvikSensor* TolvaneInterface::LoggedSensorOfId(int sensorId)
{
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        OrvikSensor* sensor = channel->GetOrvikSensor();
        if (sensor && sensor->GetSensorID() == sensorId)
            return sensor;
    }
    OrvikHardware* hub = LiveHardwareHub();
    OrvikSensor* made = hub ? hub->CreateSensor(sensorId) : nullptr;
    if (made)
        hub->AddToUnconnectedList(made);
    return made;
}

QVector<OrvikSensor*> TolvaneInterface::CollectLoggedSensors(int sheets)
{
    QVector<OrvikSensor*> sensors;
    for (int n = 0; n < sheets; ++n) {
        const int handle = StranoSheetHandle | ((n + 1) & StranoNumberMask);
        if (!mDevice->SeekLogFile(handle, 0)) {
            qWarning("RetrieveLoggedStranoData: failed to set file position for datasheet file %d", n);
            continue;
        }
        quint8 id[2] = {};
        int count = 0;
        if (!mDevice->ReadLogFile(handle, id, 2, count) || count != 2) {
            qWarning("RetrieveLoggedStranoData: Failed to read sensor ID from datasheet file %d", n);
            continue;
        }
        const int sensorId = qFromLittleEndian<quint16>(id);
        OrvikSensor* sensor = sensorId != 0 ? LoggedSensorOfId(sensorId) : nullptr;
        if (sensor)
            sensors.append(sensor);
    }
    return sensors;
}

QByteArray TolvaneInterface::ReadLogFileBytes(int handle)
{
    quint32 size = 0;
    if (!mDevice->GetLogFileSize(handle, size) || size > StranoLargestLog) {
        qWarning("RetrieveLoggedStranoData: Failed to get log file size");
        return QByteArray();
    }
    if (!mDevice->SeekLogFile(handle, 0)) {
        qWarning("RetrieveLoggedStranoData: Failed to set log file position");
        return QByteArray();
    }
    QByteArray bytes(static_cast<int>(size), '\0');
    for (int offset = 0; offset < bytes.size();) {
        const int piece = qMin(bytes.size() - offset, StranoLogPiece);
        int count = 0;
        if (!mDevice->ReadLogFile(handle, reinterpret_cast<quint8*>(bytes.data()) + offset, piece, count)
            || count != piece) {
            qWarning("RetrieveLoggedStranoData: Failed to read log file data");
            return QByteArray();
        }
        offset += piece;
    }
    return bytes;
}

bool TolvaneInterface::RetrieveLoggedStranoData()
{
    OrvikHardware* hub = LiveHardwareHub();
    if (!mDevice || !hub)
        return false;
    quint16 sheets = 0;
    quint16 logs = 0;
    if (!mDevice->ReadLogDirectory(sheets, logs) || sheets == 0 || logs == 0)
        return false;
    const QVector<OrvikSensor*> sensors = CollectLoggedSensors(sheets);
    if (sensors.isEmpty()) {
        qWarning("RetrieveLoggedStranoData: No valid sensors were found");
        return false;
    }
    Korvel::DownloadLoggedDataQueryArgs query;
    hub->OnDownloadLoggedDataQuery.Raise(*hub, query);
    if (!query.mDownloadData)
        return false;
    for (int n = 0; n < logs; ++n) {
        const QByteArray bytes = ReadLogFileBytes(StranoLogHandle | ((n + 1) & StranoNumberMask));
        if (bytes.isEmpty())
            continue;
        StranoRunReader reader(*hub, sensors, query.mOption);
        StranoLogParser parser(reader);
        parser.Parse(reinterpret_cast<const quint8*>(bytes.constData()), bytes.size());
        Korvel::EndLoggedDataRunArgs end;
        hub->OnEndLoggedDataRun.Raise(*hub, end);
    }
    return true;
}
