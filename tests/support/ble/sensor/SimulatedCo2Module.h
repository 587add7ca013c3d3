#pragma once
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

// The CO2 module inside a simulated wireless sensor, reached through the sensor's raw UART
// pass-through (RW_CO2_RAW_CMD's sub-commands). Sub-command 6 at 115200 baud starts its boot loader
// (at any other rate it leaves it); the boot loader is a YMODEM (CRC) receiver that sends 'C' on every
// read until a block came, takes block 0 (file name and size) and then blocks 1, 2, ... checking each
// block's number, its complement and its CRC (ACK, else NAK), and acknowledges end of transmission.
// The file is kept as received (with its padding). Faults: a block number it always refuses.
// Threading: any thread; one mutex.
class SimulatedCo2Module
{
public:
    // The answer's bytes land in answer (a read); false refuses the sub-command.
    bool Handle(int subCommand, const QByteArray& data, QByteArray& answer);

    // Every copy of this block gets a NAK (-1: none).
    void RefuseBlock(int number);

    bool IsInBootLoader() const;
    QString FileName() const;
    // The size block 0 announced; -1 before it came.
    qint64 AnnouncedSize() const;
    QByteArray File() const;
    // Numbers of the blocks taken, in order.
    QList<int> Blocks() const;
    int EndsOfTransmission() const;
    int Naks() const;
    // "discard", "baud 115200", "five", "six", "eot" and so on, in order.
    QStringList Log() const;

private:
    // Under mMutex.
    void Take();

    mutable std::mutex mMutex;
    int mBaud = 9600;
    bool mBootLoader = false;
    bool mStarted = false;
    int mExpected = 0;
    int mRefused = -1;
    QByteArray mInput;
    QByteArray mOutput;
    QString mFileName;
    qint64 mAnnounced = -1;
    QByteArray mFile;
    QList<int> mBlocks;
    int mEnds = 0;
    int mNaks = 0;
    QStringList mLog;
};
