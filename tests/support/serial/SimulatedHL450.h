#pragma once
#include <QByteArray>
#include <QVector>

#include <memory>

class ScriptedSerialPeer;

// An HL450 at the far end of an in-memory serial port: it answers the identity and a configuration
// block (taken when its checksum is right, refused otherwise) in the program's command framing, and
// sends the stream records the test gives. Threading: as ScriptedSerialPeer.
class SimulatedHL450
{
public:
    SimulatedHL450();

    const std::shared_ptr<ScriptedSerialPeer>& Peer() const { return mPeer; }
    void AnswerIdentity();
    // Scripts the answer to this block: 0 when its last byte is the complement of the others' sum.
    void AnswerConfiguration(const QByteArray& block);
    // Everything the host sent.
    QByteArray Received() const;
    // Sends records to the host.
    void Stream(const QByteArray& records);

    static bool ChecksumHolds(const QByteArray& block);
    // The records of the stream, big-endian.
    static QByteArray FrameRecord(const QVector<qint16>& values);
    static QByteArray DigitalRecord(int states, quint32 time100us);
    static QByteArray CounterRecord(int bits, quint16 value);
    static QByteArray Answer(const QByteArray& bytes);

private:
    const std::shared_ptr<ScriptedSerialPeer> mPeer;
};
