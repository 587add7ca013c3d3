#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QtGlobal>

// An interface's classic Bluetooth module as the interface's relay (request 251 at index 0x1400)
// reaches it, with the interface's side of it: the UART's parity, iAP state and baud rate and the
// local pairing table (index 0x3100 and 0x3000 + slot). In command mode it answers INFO, SET, the
// pairing and control queries with its texts and stores the settings it is sent; "BOOT 0001" puts it
// into boot mode, where it speaks the packet link (link establishment, acknowledgements, a download
// machine that keeps the image). Driven under the simulated interface's lock.
class SimulatedBtModule
{
public:
    // The value the local pairing table's writes carry (clears carry its complement).
    explicit SimulatedBtModule(quint16 writeGuard);

    // Command mode.
    void SetInfoText(const QByteArray& text) { mInfo = text; }
    // The stored settings, one "SET ..." line each ending in "\r\n".
    void SetSettings(const QByteArray& lines) { mSettings = lines; }
    QByteArray Settings() const { return mSettings; }
    // Its pairing lines ("SET BT PAIR address key [type]"), answered to the pairing queries and to SET.
    void SetPairLines(const QByteArray& lines) { mPairs = lines; }
    // A setting command with this prefix is taken but not stored.
    void Refuse(const QByteArray& prefix) { mRefused << prefix; }
    QStringList Commands() const { return mCommands; }

    // Boot mode.
    bool IsInBootMode() const { return mBoot; }
    void SetDfuState(int state) { mDfuState = state; }
    int DfuState() const { return mDfuState; }
    void SetStatusReplyLength(int length) { mStatusLength = length; }
    // Every reliable answer goes out twice.
    void SetRepeatAnswers(bool repeat) { mRepeat = repeat; }
    void SetSilent(bool silent) { mSilent = silent; }
    QByteArray Image() const { return mImage; }
    bool IsImageStored() const { return mStored; }
    // (block number, bytes) of each download, the closing one included.
    QList<QPair<int, int>> Downloads() const { return mDownloads; }
    int AcknowledgementsReceived() const { return mAcksReceived; }
    // The codes of the download machine's requests, in order (3 status, 1 download, 0 detach ...).
    QList<int> DfuRequests() const { return mDfuRequests; }
    // Bytes the module sends before anything it answers.
    void InjectBytes(const QByteArray& bytes) { mOut += bytes; }

    // The interface's side.
    int Parity() const { return mParity; }
    int IapState() const { return mIap; }
    int UartBaud() const { return mUartBaud; }
    void SetLocalTable(quint16 signature, quint16 slotCount, quint16 sequence, quint16 nextSlot);
    void SetLocalSlot(int slot, const QByteArray& entry) { mSlots[slot] = entry; }
    QByteArray LocalSlot(int slot) const { return mSlots.value(slot, QByteArray(32, '\0')); }
    QList<int> WrittenSlots() const { return mWritten; }

    // From the simulated interface.
    bool AnswerIn(int index, int maxLength, QByteArray& answer);
    bool AcceptOut(int value, int index, const QByteArray& data);

private:
    struct Packet
    {
        bool mReliable = false;
        int mSequence = 0;
        int mAcknowledgement = 0;
        int mChannel = 0;
        QByteArray mPayload;
    };
    void TakeText(const QByteArray& bytes);
    void Command(const QByteArray& line);
    void StoreSetting(const QByteArray& line);
    void TakeLinkBytes(const QByteArray& bytes);
    void TakePacket(const Packet& packet);
    void AnswerDfu(const Packet& packet);
    void Send(const Packet& packet);
    void StartLink();

    const quint16 mWriteGuard;
    QByteArray mInfo = "WRAP THOR AI (5.0.2 build 901)\r\n";
    QByteArray mSettings;
    QByteArray mPairs;
    QList<QByteArray> mRefused;
    QStringList mCommands;
    QByteArray mLine;
    QByteArray mOut;

    bool mBoot = false;
    QByteArray mFrame;
    bool mInFrame = false;
    bool mEscape = false;
    int mDfuState = 0;
    int mStatusLength = 6;
    bool mRepeat = false;
    bool mSilent = false;
    int mSequence = 0;
    int mLastHostSequence = -1;
    QByteArray mImage;
    bool mStored = false;
    QList<QPair<int, int>> mDownloads;
    int mAcksReceived = 0;
    QList<int> mDfuRequests;

    int mParity = 0;
    int mIap = 1;
    int mUartBaud = 115200;
    QByteArray mHeader = QByteArray(16, '\0');
    QMap<int, QByteArray> mSlots;
    QList<int> mWritten;
};
