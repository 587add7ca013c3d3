/*
 * Queues framed replies on a scripted peer and builds big-endian stream records. A reply must be
 * scripted before it can be matched; its request is built with the driver's own Frame, so both
 * ends agree on the bytes. Stream records skip that matching and go straight to the port.
 */
#include "tests/support/serial/SimulatedHL450.h"

#include "hardware/transports/halvex/HL450Driver.h"
#include "tests/support/serial/ScriptedSerialPeer.h"

#include <QtEndian>

SimulatedHL450::SimulatedHL450()
    : mPeer(std::make_shared<ScriptedSerialPeer>())
{
}

QByteArray SimulatedHL450::Answer(const QByteArray& bytes)
{
    QByteArray answer;
    answer.append(char(HL450Driver::FrameSignature));
    // The length takes one byte, so a payload must not exceed 255 bytes; "HL450 2.1" gives 9.
    answer.append(char(bytes.size()));
    answer.append(bytes);
    return answer;
}

void SimulatedHL450::AnswerIdentity()
{
    mPeer->Answer(HL450Driver::Frame(HL450Driver::IdentityCommand, QByteArray()), Answer("HL450 2.1"));
}

bool SimulatedHL450::ChecksumHolds(const QByteArray& block)
{
    if (block.size() != 32)
        return false;
    quint8 sum = 0;
    for (int i = 0; i < 31; ++i)
        sum = quint8(sum + quint8(block[i]));
    // If the first 31 bytes add up to 0x10 modulo 256, the last must be 0xEF.
    return quint8(~sum) == quint8(block[31]);
}

void SimulatedHL450::AnswerConfiguration(const QByteArray& block)
{
    mPeer->Answer(HL450Driver::Frame(HL450Driver::ConfigureCommand, block),
        Answer(QByteArray(1, ChecksumHolds(block) ? '\0' : '\1')));
}

QByteArray SimulatedHL450::Received() const
{
    return mPeer->Received();
}

void SimulatedHL450::Stream(const QByteArray& records)
{
    mPeer->Send(records);
}

QByteArray SimulatedHL450::FrameRecord(const QVector<qint16>& values)
{
    QByteArray record(1 + 2 * values.size(), '\0');
    record[0] = char(0x10);
    // Two values make 5 bytes: the tag, then values at offsets 1 and 3.
    for (int i = 0; i < values.size(); ++i)
        qToBigEndian<qint16>(values[i], record.data() + 1 + 2 * i);
    return record;
}

QByteArray SimulatedHL450::DigitalRecord(int states, quint32 time100us)
{
    QByteArray record(5, '\0');
    record[0] = char(0x20 | (states & 0x0F));
    qToBigEndian<quint32>(time100us, record.data() + 1);
    return record;
}

QByteArray SimulatedHL450::CounterRecord(int bits, quint16 value)
{
    QByteArray record(7, '\0');
    record[0] = char(0x50 | (bits & 0x0F));
    // Only the tag and bytes 1 and 2 are filled; the last four stay zero.
    qToBigEndian<quint16>(value, record.data() + 1);
    return record;
}
