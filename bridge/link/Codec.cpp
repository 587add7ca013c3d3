#include "bridge/link/Codec.h"

#include "bridge/link/FieldReader.h"
#include "bridge/link/FrameWriter.h"

#include <QDebug>

#include <type_traits>

namespace BleLink {

namespace {

// One writer and one reader of fields for each record; the two stay side by side so they cannot drift.

void WriteFields(FrameWriter&, const StartScanning&)
{
}
bool ReadFields(FieldReader&, StartScanning&)
{
    return true;
}

void WriteFields(FrameWriter&, const StopScanning&)
{
}
bool ReadFields(FieldReader&, StopScanning&)
{
    return true;
}

void WriteFields(FrameWriter& out, const Connect& record)
{
    out << record.mDeviceName;
}
bool ReadFields(FieldReader& in, Connect& record)
{
    return in.Read("device name", record.mDeviceName);
}

void WriteFields(FrameWriter& out, const Disconnect& record)
{
    out << record.mDeviceName;
}
bool ReadFields(FieldReader& in, Disconnect& record)
{
    return in.Read("device name", record.mDeviceName);
}

void WriteFields(FrameWriter& out, const Notifications& record)
{
    out << record.mDeviceName << record.mCharacteristicId << record.mEnable;
}
bool ReadFields(FieldReader& in, Notifications& record)
{
    return in.Read("device name", record.mDeviceName)
        && in.Read("characteristic identifier", record.mCharacteristicId)
        && in.Read("enable flag", record.mEnable);
}

void WriteFields(FrameWriter& out, const Write& record)
{
    out << record.mDeviceName << record.mCharacteristicId << record.mData << record.mLength
        << record.mWithResponse;
}
bool ReadFields(FieldReader& in, Write& record)
{
    return in.Read("device name", record.mDeviceName)
        && in.Read("characteristic identifier", record.mCharacteristicId) && in.Read("data", record.mData)
        && in.Read("length", record.mLength) && in.Read("with-response flag", record.mWithResponse);
}

void WriteFields(FrameWriter& out, const Language& record)
{
    out << record.mResourceFolder << record.mLanguageAbbreviation;
}
bool ReadFields(FieldReader& in, Language& record)
{
    return in.Read("resource folder", record.mResourceFolder)
        && in.Read("language abbreviation", record.mLanguageAbbreviation);
}

void WriteFields(FrameWriter& out, const Result& record)
{
    out << record.mResult;
}
bool ReadFields(FieldReader& in, Result& record)
{
    return in.Read("result", record.mResult);
}

void WriteFields(FrameWriter& out, const DeviceFound& record)
{
    out << record.mDeviceType << record.mDeviceSubType << record.mSignalStrength << 0.0 << record.mConnected
        << record.mAttached << record.mVariantFlag << record.mDeviceName;
}
bool ReadFields(FieldReader& in, DeviceFound& record)
{
    double reserved = 0.0;
    return in.Read("device type", record.mDeviceType) && in.Read("device sub-type", record.mDeviceSubType)
        && in.Read("signal strength", record.mSignalStrength) && in.Read("reserved double", reserved)
        && in.Read("connected flag", record.mConnected) && in.Read("attached flag", record.mAttached)
        && in.Read("variant flag", record.mVariantFlag) && in.Read("device name", record.mDeviceName);
}

void WriteFields(FrameWriter& out, const Disconnected& record)
{
    out << record.mDeviceName << record.mCode;
}
bool ReadFields(FieldReader& in, Disconnected& record)
{
    return in.Read("device name", record.mDeviceName) && in.Read("code", record.mCode);
}

void WriteFields(FrameWriter& out, const Notification& record)
{
    out << record.mDeviceName << record.mCharacteristicId << record.mData << record.mSize;
}
bool ReadFields(FieldReader& in, Notification& record)
{
    return in.Read("device name", record.mDeviceName)
        && in.Read("characteristic identifier", record.mCharacteristicId) && in.Read("data", record.mData)
        && in.Read("size", record.mSize);
}

void WriteFields(FrameWriter& out, const DeviceError& record)
{
    out << record.mDeviceName << record.mFirstCode << record.mSecondCode;
}
bool ReadFields(FieldReader& in, DeviceError& record)
{
    return in.Read("device name", record.mDeviceName) && in.Read("first code", record.mFirstCode)
        && in.Read("second code", record.mSecondCode);
}

void WriteFields(FrameWriter& out, const DeviceEvent& record)
{
    out << record.mDeviceName << record.mEventValue;
}
bool ReadFields(FieldReader& in, DeviceEvent& record)
{
    return in.Read("device name", record.mDeviceName) && in.Read("event value", record.mEventValue);
}

// A length that picks the first bytes of a data field must lie within that data.
QString PrefixLengthProblem(const char* field, qint32 length, const QByteArray& data)
{
    if (length >= 0 && length <= data.size())
        return QString();
    return QStringLiteral("the %1 %2 lies outside the %3 bytes of data")
        .arg(QLatin1String(field))
        .arg(length)
        .arg(data.size());
}

template <typename Record> QString ConsistencyProblem(const Record&)
{
    return QString();
}
QString ConsistencyProblem(const Write& record)
{
    return PrefixLengthProblem("length", record.mLength, record.mData);
}
QString ConsistencyProblem(const Notification& record)
{
    return PrefixLengthProblem("size", record.mSize, record.mData);
}

// Every request but a write without response is answered by a Result; a refused one by Result false.
template <typename Record> bool ResultOwedAfterFields(const Record&)
{
    return true;
}
bool ResultOwedAfterFields(const Write& record)
{
    return record.mWithResponse;
}

template <typename Record> QByteArray EncodeRecord(const Record& record)
{
    FrameWriter out(Record::Code);
    WriteFields(out, record);
    return out.Frame();
}

// Requests are the bridge's input, messages the main program's.
template <typename Any> constexpr bool IsRequest = std::is_same_v<Any, Request>;

template <typename Any> Refusal Refuse(qint16 code, const QString& reason, bool resultOwed)
{
    qWarning().noquote() << QStringLiteral("BleLink::%1 : code %2 refused: %3")
                                .arg(QLatin1String(IsRequest<Any> ? "DecodeRequest" : "DecodeMessage"))
                                .arg(code)
                                .arg(reason);
    return Refusal { code, reason, resultOwed };
}

// Reads the fields after the code; a request's refusal tells whether its sender awaits a Result.
template <typename Record, typename Any> Decoded<Any> DecodeRecord(FieldReader& in)
{
    const qint16 code = qint16(Record::Code);
    Record record;
    if (!ReadFields(in, record))
        return Refuse<Any>(code, in.Failure(), IsRequest<Any>);
    const QString problem = ConsistencyProblem(record);
    if (!problem.isEmpty())
        return Refuse<Any>(code, problem, IsRequest<Any> && ResultOwedAfterFields(record));
    return Decoded<Any>(std::in_place_index<0>, std::move(record));
}

} // namespace

QByteArray EncodeFrame(const StartScanning& request)
{
    return EncodeRecord(request);
}
QByteArray EncodeFrame(const StopScanning& request)
{
    return EncodeRecord(request);
}
QByteArray EncodeFrame(const Connect& request)
{
    return EncodeRecord(request);
}
QByteArray EncodeFrame(const Disconnect& request)
{
    return EncodeRecord(request);
}
QByteArray EncodeFrame(const Notifications& request)
{
    return EncodeRecord(request);
}
QByteArray EncodeFrame(const Write& request)
{
    return EncodeRecord(request);
}
QByteArray EncodeFrame(const Language& request)
{
    return EncodeRecord(request);
}
QByteArray EncodeFrame(const Request& request)
{
    return std::visit([](const auto& record) { return EncodeRecord(record); }, request);
}

QByteArray EncodeFrame(const Result& message)
{
    return EncodeRecord(message);
}
QByteArray EncodeFrame(const DeviceFound& message)
{
    return EncodeRecord(message);
}
QByteArray EncodeFrame(const Disconnected& message)
{
    return EncodeRecord(message);
}
QByteArray EncodeFrame(const Notification& message)
{
    return EncodeRecord(message);
}
QByteArray EncodeFrame(const DeviceError& message)
{
    return EncodeRecord(message);
}
QByteArray EncodeFrame(const DeviceEvent& message)
{
    return EncodeRecord(message);
}
QByteArray EncodeFrame(const Message& message)
{
    return std::visit([](const auto& record) { return EncodeRecord(record); }, message);
}

Decoded<Request> DecodeRequest(const QByteArray& payload)
{
    FieldReader in(payload);
    qint16 code = 0;
    if (!in.Read("code", code))
        return Refuse<Request>(0, in.Failure(), true);
    switch (LinkCode(code)) {
    case LinkCode::StartScanning:
        return DecodeRecord<StartScanning, Request>(in);
    case LinkCode::StopScanning:
        return DecodeRecord<StopScanning, Request>(in);
    case LinkCode::Connect:
        return DecodeRecord<Connect, Request>(in);
    case LinkCode::Disconnect:
        return DecodeRecord<Disconnect, Request>(in);
    case LinkCode::Notifications:
        return DecodeRecord<Notifications, Request>(in);
    case LinkCode::Write:
        return DecodeRecord<Write, Request>(in);
    case LinkCode::Language:
        return DecodeRecord<Language, Request>(in);
    default:
        return Refuse<Request>(code, QStringLiteral("no request has this code"), true);
    }
}

Decoded<Message> DecodeMessage(const QByteArray& payload)
{
    FieldReader in(payload);
    qint16 code = 0;
    if (!in.Read("code", code))
        return Refuse<Message>(0, in.Failure(), false);
    switch (LinkCode(code)) {
    case LinkCode::Result:
        return DecodeRecord<Result, Message>(in);
    case LinkCode::DeviceFound:
        return DecodeRecord<DeviceFound, Message>(in);
    case LinkCode::Disconnected:
        return DecodeRecord<Disconnected, Message>(in);
    case LinkCode::Notification:
        return DecodeRecord<Notification, Message>(in);
    case LinkCode::DeviceError:
        return DecodeRecord<DeviceError, Message>(in);
    case LinkCode::DeviceEvent:
        return DecodeRecord<DeviceEvent, Message>(in);
    default:
        return Refuse<Message>(code, QStringLiteral("no message has this code"), false);
    }
}

} // namespace BleLink
