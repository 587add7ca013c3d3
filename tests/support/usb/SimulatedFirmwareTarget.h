#pragma once
#include "tests/support/usb/SimulatedBtModule.h"
#include "tests/support/usb/SimulatedSensorBusInterface.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <memory>

// A sensor-bus interface as the firmware programmer sees it: sparse device RAM (reads 0), flash that
// erases in 4 KiB blocks to 0xFF and takes pages, a configuration store and records, the status
// register of the interface's own programming from a RAM copy, boot loader rows on the row pipe, its
// USB controller's reset line, and a Bluetooth LE chip whose ROM boot loader answers through the relay
// request (251 at index 0x3200) and keeps what is written into its flash. Every request is in the
// device's request log.
class SimulatedFirmwareTarget : public SimulatedSensorBusInterface
{
public:
    static constexpr qint32 BusyErasing = 0x7FFFFFFF;

    SimulatedFirmwareTarget(int vendorId, int productId = 2);

    // Interface information: the text after the version bytes (its first letter is the mode).
    void SetInfo(int major, int minor, const QByteArray& text);
    // Starts the firmware its flash holds from the last run address: it reports the version that
    // image carries (the text "Version-MMmm" in its first 128 KiB) and the text. False, changing
    // nothing, when it was told to run nothing or the image carries no version.
    bool RunWrittenFlash(const QByteArray& text);
    void SetHardwareVariant(int variant) { mVariant = variant; }
    // True once after a restart request (251 at index 0x2100 with mode 0), after which the interface answers
    // with the mode letter 'B'; whoever holds the bus unplugs and plugs it again, as it re-enumerates.
    bool TakeRestart();
    // The row checksum the interface reports after boot loader rows.
    void SetRowChecksumValid(bool valid) { mRowChecksumValid = valid; }

    QByteArray Ram(quint32 address, int count) const;
    void SetRam(quint32 address, const QByteArray& bytes);
    QByteArray Flash(quint32 address, int count) const;
    void SetFlash(quint32 address, const QByteArray& bytes);
    QByteArray FlashData(quint32 address, int count) const;
    // Erased blocks and written pages, in order: "erase 0x3000", "page 0x3000".
    QStringList FlashLog() const;
    QByteArray ConfigRecord(int record) const;
    // The USB controller's EEPROM (requests 251 at index 0x1000), erased to 0xFF.
    QByteArray Eeprom(int offset, int count) const;
    // Rows written on the row pipe: (array id << 16 | row number) -> bytes, in order.
    QList<QPair<int, QByteArray>> Rows() const;
    bool IsControllerHeld() const;
    QList<quint32> RunAddresses() const;

    // Status words of the programming from RAM, one per read; after the list, 0 (done). The copy into
    // flash happens at the first 0. An empty list: 0 at once.
    void SetStatusScript(const QList<qint32>& statuses);

    // The Bluetooth LE chip. Blank: after a reset into its boot loader it does not answer until it is
    // released once (it stays in its boot loader, having no application).
    void SetBleChip(quint32 chipId, bool blank);
    void SetDownloadStatus(int status) { mDownloadStatus = status; }
    bool IsBleInBootLoader() const;
    QByteArray BleFlash(quint32 address, int count) const;
    // The relay's commands in order ("AutoBaud", "Ping", "Download 0x0 0x100", "SendData 128" ...).
    QStringList BleCommands() const;
    // A reply for the next relay read in place of the chip's own.
    void SetNextBleReply(const QByteArray& reply);

    // Device memory requests inside [first, end) reach the flash (a bridge's flash is memory-mapped).
    void SetFlashWindow(quint32 first, quint32 end);
    void SetEraseBlock(int bytes);
    // Writes into the flash window are refused unless programming was unlocked with this value.
    void SetUnlockValue(int value);
    int LockValue() const;
    // The texts shown on the device's display ("0:Erasing"), the copies started ("0x1100 a b c") and
    // the empty requests 0 sent.
    QStringList Texts() const;
    QStringList Copies() const;
    int EmptyRequests() const;
    // JTAG over the interface: TDO follows TDI; the bit counts of the shifts, in order.
    QList<int> JtagShifts() const;

    // The classic Bluetooth module behind the module relay, with the UART settings and the local
    // pairing table; none by default.
    void AttachBtModule(const std::shared_ptr<SimulatedBtModule>& module);

protected:
    bool AnswerIn(int request, int value, int index, int maxLength, QByteArray& answer) override;
    bool AcceptOut(int request, int value, int index, const QByteArray& data) override;
    bool AcceptBulk(int endpoint, const QByteArray& data) override;

private:
    // Sparse memory of 4 KiB pages that read as the fill byte until written.
    struct Store
    {
        char mFill = 0;
        QHash<quint32, QByteArray> mPages;
        void Write(quint32 address, const QByteArray& bytes);
        QByteArray Read(quint32 address, int count) const;
        void Erase(quint32 address, int count);
        void Clear() { mPages.clear(); }
    };
    bool AcceptRelay(int value, const QByteArray& packet);
    bool InFlashWindow(quint32 address) const { return address >= mFlashFirst && address < mFlashEnd; }
    static QByteArray Reply(const QByteArray& data);

    QByteArray mInfoText = "B simulated firmware target";
    std::atomic<bool> mRestartPending { false };
    int mMajor = 2;
    int mMinor = 0;
    int mVariant = 1;
    bool mRowChecksumValid = true;
    Store mRam;
    Store mFlash { char(0xFF), {} };
    Store mFlashData { char(0xFF), {} };
    Store mEeprom { char(0xFF), {} };
    QStringList mFlashLog;
    QHash<int, QByteArray> mConfigRecords;
    QList<QPair<int, QByteArray>> mRows;
    QByteArray mRowStart;
    QByteArray mRowBytes;
    bool mControllerHeld = false;
    QList<quint32> mRunAddresses;
    QList<qint32> mStatusScript;
    quint32 mCopyTarget = 0;
    quint32 mCopySource = 0;
    quint32 mCopyLength = 0;
    bool mCopyPending = false;

    quint32 mChipId = 0x3102F000;
    bool mBleBlank = false;
    bool mBleInBootLoader = false;
    bool mBleAnswers = false;
    int mDownloadStatus = 0x40;
    int mStatus = 0x40;
    quint32 mDownloadAddress = 0;
    quint32 mDownloadLeft = 0;
    Store mBleFlash { char(0xFF), {} };
    QStringList mBleCommands;
    QByteArray mPendingReply;
    QByteArray mNextReply;
    bool mHasNextReply = false;
    std::shared_ptr<SimulatedBtModule> mBtModule;
    quint32 mFlashFirst = 0;
    quint32 mFlashEnd = 0;
    int mEraseBytes = 4096;
    int mUnlockValue = -1;
    int mLock = 0;
    QStringList mTexts;
    QStringList mCopies;
    int mEmptyRequests = 0;
    QList<int> mJtagShifts;
    QByteArray mJtagTdo;
};
