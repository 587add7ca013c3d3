#pragma once
#include <QByteArray>
#include <QIODevice>

// The device into which a sound recorder writes the raw samples it captures: it collects them until
// the sound driver drains them on the next data poll. Nothing can be read back. Its buffer keeps the
// largest capacity it reached, so steady writes and drains do not allocate. Main thread only: the
// recorder writes and the poll drains there.
class ComputerSoundSink : public QIODevice
{
public:
    ComputerSoundSink();
    ~ComputerSoundSink() override;

    // Empties the buffer.
    void Clear();
    // Empties the buffer and opens the device for writing unless it is open.
    void Open();
    qint64 GetByteCount() const { return mBuffer.size(); }
    const char* GetData() const { return mBuffer.constData(); }
    // Drops all but the last count bytes, which move to the front: a partial sample waits there for
    // the rest of its bytes.
    void KeepLast(qint64 count);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 length) override;

private:
    QByteArray mBuffer;
    qint64 mWritePosition = 0;
};
