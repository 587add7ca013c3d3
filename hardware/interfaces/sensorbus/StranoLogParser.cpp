#include "hardware/interfaces/sensorbus/StranoLogParser.h"

#include <QDebug>
#include <QtEndian>

#include <cstring>

namespace {

constexpr quint16 StranoLongLengthBit = 0x8000;
constexpr int StranoTenthsTimeBytes = 5;
constexpr int StranoMillisecondTimeBytes = 6;
// A time record with a millisecond field: tag, 16-bit length and its six bytes.
constexpr int StranoEndRecordBytes = 4 + StranoMillisecondTimeBytes;
// An end further than this from the start is not believed.
constexpr double StranoLongestRunSeconds = 1000000.0;
constexpr double StranoFixedPointScale = 1.0 / 65536.0;

// The time of a time record's body of at least five bytes, in seconds.
double StranoTimeOf(const quint8* body, int size)
{
    const double seconds = qFromLittleEndian<quint32>(body);
    if (size == StranoTenthsTimeBytes)
        return seconds + static_cast<qint8>(body[4]) * 10 / 1000.0;
    return seconds + qFromLittleEndian<quint16>(body + 4) / 1000.0;
}

} // namespace

StranoLogParser::StranoLogParser(Reader& reader)
    : mReader(reader)
{
}

StranoLogParser::Result StranoLogParser::Parse(const quint8* bytes, int length)
{
    Result result;
    if (!bytes || length < 0)
        length = 0;
    int offset = 0;
    while (offset + 4 <= length) {
        const quint16 tag = qFromLittleEndian<quint16>(bytes + offset);
        qint64 size = 0;
        int header = 4;
        if (tag & StranoLongLengthBit) {
            header = 6;
            if (offset + header > length)
                break;
            size = qFromLittleEndian<quint32>(bytes + offset + 2);
        } else {
            size = qFromLittleEndian<quint16>(bytes + offset + 2);
        }
        const int left = length - offset - header;
        if (size > left) {
            qWarning("RetrieveLoggedStranoData: Block count too large.");
            result.mCut = true;
            size = left;
        }
        const quint8* body = bytes + offset + header;
        const int count = static_cast<int>(size);
        switch (tag) {
        case TimeTag:
            ReadTime(bytes, length, body, count);
            break;
        case SensorTag:
            if (count >= 2)
                mReader.OnSensor(qFromLittleEndian<quint16>(body));
            break;
        case PeriodTag:
            if (count >= 4) {
                float period = 0.0f;
                const quint32 word = qFromLittleEndian<quint32>(body);
                std::memcpy(&period, &word, sizeof period);
                mReader.OnPeriod(period);
            }
            break;
        case ValuesTag:
            ReadValues(body, count);
            break;
        case RawTag:
            if (count > 0)
                mReader.OnRawSamples(body, count);
            break;
        default:
            if (tag >= FirstParameterTag && tag <= LastParameterTag)
                ReadParameters(body, count);
            break;
        }
        ++result.mRecords;
        offset += header + count;
    }
    return result;
}

void StranoLogParser::ReadTime(const quint8* bytes, int length, const quint8* body, int size)
{
    if (size < StranoTenthsTimeBytes) {
        qWarning("StranoLogParser: a time record of %d bytes is skipped", size);
        return;
    }
    const double time = StranoTimeOf(body, size);
    if (!mStarted) {
        mStarted = true;
        double end = 0.0;
        if (size != StranoTenthsTimeBytes) {
            end = time;
            const quint8* last = bytes + length - StranoEndRecordBytes;
            if (length >= StranoEndRecordBytes && qFromLittleEndian<quint16>(last) == TimeTag
                && qFromLittleEndian<quint16>(last + 2) == StranoMillisecondTimeBytes) {
                const double logged = StranoTimeOf(last + 4, StranoMillisecondTimeBytes);
                if (logged >= time && logged <= time + StranoLongestRunSeconds)
                    end = logged;
            }
        }
        mStart = time;
        mReader.OnRunStart(time, end);
    }
    mRelative = time - mStart;
}

void StranoLogParser::ReadValues(const quint8* body, int size)
{
    if (size < 1)
        return;
    const bool singles = static_cast<qint8>(body[0]) == 1;
    const int entryBytes = singles ? 6 : 10;
    const int entries = (size - 1) / entryBytes;
    for (int i = 0; i < entries; ++i) {
        const quint8* entry = body + 1 + i * entryBytes;
        const int id = qFromLittleEndian<quint16>(entry);
        double value = 0.0;
        if (singles) {
            float single = 0.0f;
            const quint32 word = qFromLittleEndian<quint32>(entry + 2);
            std::memcpy(&single, &word, sizeof single);
            value = single;
        } else {
            const quint64 word = qFromLittleEndian<quint64>(entry + 2);
            std::memcpy(&value, &word, sizeof value);
        }
        mReader.OnValue(id, mRelative, value);
    }
}

void StranoLogParser::ReadParameters(const quint8* body, int size)
{
    if (size < 2)
        return;
    const int id = qFromLittleEndian<quint16>(body);
    const int count = qMin((size - 2) / 4, static_cast<int>(MaxParameters));
    double values[MaxParameters] = {};
    for (int i = 0; i < count; ++i)
        values[i] = qFromLittleEndian<qint32>(body + 2 + 4 * i) * StranoFixedPointScale;
    mReader.OnParameters(id, values, count);
}
