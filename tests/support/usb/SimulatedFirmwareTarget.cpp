/*
 * Models an interface's memories as sparse stores and lets control requests read, write, erase and
 * copy them. AnswerIn and AcceptOut pick the store by request number and, for the device request,
 * by the high byte of the index; what they do not know goes to the base class, and module indexes
 * go to the attached Bluetooth module. AcceptRelay plays the boot loader of a second chip, and
 * AcceptBulk collects flash rows. The setters and readers for tests lock mMutex, while the request
 * handlers use the same fields without locking it themselves. Copies are two-step: a request
 * records one, and a later status read carries it out.
 */
#include "tests/support/usb/SimulatedFirmwareTarget.h"

#include "hardware/transports/usb/UsbFraming.h"
#include "hardware/transports/usb/VendorRequests.h"

#include <QtEndian>

#include <algorithm>

namespace {
constexpr int PageBytes = 4096;
constexpr int DeviceRequest = 251;
constexpr quint32 RowStartMark = 0xDECACAFE;
constexpr quint32 RowEndMark = 0x0FACE0FF;

quint32 Address(int value, int index)
{
    // Only the low byte of the index belongs to the address, since the high byte selects the
    // operation: value 0x8000 with index 0x0402 gives 0x028000.
    return quint32(value) | (quint32(index & 0xFF) << 16);
}

// The module relay, the UART settings and the local pairing table.
bool IsModuleIndex(int index)
{
    // The slot range ends at 0x31F3, so it takes in the table header at 0x3100 but leaves 0x3200
    // to the relay of the other chip.
    return index == 0x1400 || index == 0x2700 || index == 0x2800 || index == 0x2F00
        || (index >= 0x3000 && index < 0x3000 + 500);
}

QString Hex(quint32 value)
{
    return QStringLiteral("0x%1").arg(value, 0, 16);
}
} // namespace

void SimulatedFirmwareTarget::Store::Write(quint32 address, const QByteArray& bytes)
{
    // Each pass stops at a page border: 100 bytes at 0x0FC0 put 64 into page 0 and 36 into page 1.
    for (int i = 0; i < bytes.size();) {
        const quint32 at = address + quint32(i);
        const quint32 page = at / PageBytes;
        const int offset = int(at % PageBytes);
        const int count = std::min(PageBytes - offset, bytes.size() - i);
        QByteArray& held = mPages[page];
        // A page is made on its first write and filled whole, so the bytes around the written ones
        // read as erased.
        if (held.isEmpty())
            held = QByteArray(PageBytes, mFill);
        std::copy(bytes.constData() + i, bytes.constData() + i + count, held.data() + offset);
        i += count;
    }
}

QByteArray SimulatedFirmwareTarget::Store::Read(quint32 address, int count) const
{
    // The result starts out as fill bytes, so pages never written need no copying and are not
    // created by a read.
    QByteArray bytes(count, mFill);
    for (int i = 0; i < count;) {
        const quint32 at = address + quint32(i);
        const int offset = int(at % PageBytes);
        const int piece = std::min(PageBytes - offset, count - i);
        const auto held = mPages.constFind(at / PageBytes);
        if (held != mPages.constEnd())
            std::copy(held->constData() + offset, held->constData() + offset + piece, bytes.data() + i);
        i += piece;
    }
    return bytes;
}

void SimulatedFirmwareTarget::Store::Erase(quint32 address, int count)
{
    // Erasing writes the fill value, which makes pages for the range if they were missing.
    Write(address, QByteArray(count, mFill));
}

SimulatedFirmwareTarget::SimulatedFirmwareTarget(int vendorId, int productId)
    : SimulatedSensorBusInterface(vendorId, productId)
{
}

void SimulatedFirmwareTarget::SetInfo(int major, int minor, const QByteArray& text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mMajor = major;
    mMinor = minor;
    mInfoText = text;
}

bool SimulatedFirmwareTarget::RunWrittenFlash(const QByteArray& text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mRunAddresses.isEmpty())
        return false;
    // The search covers 128 KiB from the address run last; without a run request there is nothing
    // to search.
    const QByteArray image = mFlash.Read(mRunAddresses.last(), 0x20000);
    const int at = image.indexOf("Version-");
    if (at < 0 || at + 12 > image.size())
        return false;
    // Four digits follow the mark, two for each number: "Version-0312" gives major 3 and minor 12.
    // Nothing is changed until both have parsed, so a failed call leaves the old version and text
    // in place.
    bool majorOk = false, minorOk = false;
    const int major = image.mid(at + 8, 2).toInt(&majorOk);
    const int minor = image.mid(at + 10, 2).toInt(&minorOk);
    if (!majorOk || !minorOk)
        return false;
    mMajor = major;
    mMinor = minor;
    mInfoText = text;
    return true;
}

bool SimulatedFirmwareTarget::TakeRestart()
{
    // Reading and clearing in one step reports a restart once. Several restarts before a call
    // count as one.
    return mRestartPending.exchange(false);
}

QByteArray SimulatedFirmwareTarget::Ram(quint32 address, int count) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mRam.Read(address, count);
}

void SimulatedFirmwareTarget::SetRam(quint32 address, const QByteArray& bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRam.Write(address, bytes);
}

QByteArray SimulatedFirmwareTarget::Flash(quint32 address, int count) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFlash.Read(address, count);
}

void SimulatedFirmwareTarget::SetFlash(quint32 address, const QByteArray& bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mFlash.Write(address, bytes);
}

QByteArray SimulatedFirmwareTarget::FlashData(quint32 address, int count) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFlashData.Read(address, count);
}

QStringList SimulatedFirmwareTarget::FlashLog() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFlashLog;
}

QByteArray SimulatedFirmwareTarget::ConfigRecord(int record) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mConfigRecords.value(record);
}

QByteArray SimulatedFirmwareTarget::Eeprom(int offset, int count) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mEeprom.Read(quint32(offset), count);
}

QList<QPair<int, QByteArray>> SimulatedFirmwareTarget::Rows() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mRows;
}

bool SimulatedFirmwareTarget::IsControllerHeld() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mControllerHeld;
}

QList<quint32> SimulatedFirmwareTarget::RunAddresses() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mRunAddresses;
}

void SimulatedFirmwareTarget::SetStatusScript(const QList<qint32>& statuses)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Each status read uses up one entry; when the list is empty the status is 0.
    mStatusScript = statuses;
}

void SimulatedFirmwareTarget::SetBleChip(quint32 chipId, bool blank)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mChipId = chipId;
    // Takes effect at the next reset or release request, which is where the answering state is
    // worked out.
    mBleBlank = blank;
}

bool SimulatedFirmwareTarget::IsBleInBootLoader() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mBleInBootLoader;
}

QByteArray SimulatedFirmwareTarget::BleFlash(quint32 address, int count) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mBleFlash.Read(address, count);
}

QStringList SimulatedFirmwareTarget::BleCommands() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mBleCommands;
}

void SimulatedFirmwareTarget::SetNextBleReply(const QByteArray& reply)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mNextReply = reply;
    // The flag is separate from the bytes so that an empty reply can be forced too. It serves for
    // one read.
    mHasNextReply = true;
}

void SimulatedFirmwareTarget::SetFlashWindow(quint32 first, quint32 end)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mFlashFirst = first;
    mFlashEnd = end;
}

void SimulatedFirmwareTarget::SetEraseBlock(int bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Must be above zero, because the erase request divides by it.
    mEraseBytes = bytes;
}

void SimulatedFirmwareTarget::SetUnlockValue(int value)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A negative value turns the lock check off for writes to the flash window.
    mUnlockValue = value;
}

int SimulatedFirmwareTarget::LockValue() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLock;
}

QStringList SimulatedFirmwareTarget::Texts() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mTexts;
}

QStringList SimulatedFirmwareTarget::Copies() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mCopies;
}

int SimulatedFirmwareTarget::EmptyRequests() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mEmptyRequests;
}

QList<int> SimulatedFirmwareTarget::JtagShifts() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mJtagShifts;
}

void SimulatedFirmwareTarget::AttachBtModule(const std::shared_ptr<SimulatedBtModule>& module)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mBtModule = module;
}

QByteArray SimulatedFirmwareTarget::Reply(const QByteArray& data)
{
    // The first byte counts the whole reply, itself included, and the second is the low byte of
    // the data's sum: data 40 becomes 03 40 40.
    QByteArray reply(2, '\0');
    reply += data;
    quint32 sum = 0;
    for (char byte : data)
        sum += quint8(byte);
    reply[0] = char(reply.size());
    reply[1] = char(sum);
    return reply;
}

bool SimulatedFirmwareTarget::AnswerIn(int request, int value, int index, int maxLength, QByteArray& answer)
{
    if (request == VendorRequest::Memory) {
        // Here the whole index is the upper half of a 32-bit address, unlike the device request's
        // 24-bit form.
        const quint32 address = quint32(value) | (quint32(index) << 16);
        answer = InFlashWindow(address) ? mFlash.Read(address, maxLength) : mRam.Read(address, maxLength);
        return true;
    }
    if (request == 244) {
        answer = QByteArray(1, char((value & 0x100) ? 1 : 0));
        return true;
    }
    if (request == 246) {
        answer = mJtagTdo.left(maxLength);
        return true;
    }
    if (request == VendorRequest::InterfaceInfo) {
        answer = QByteArray(1, char(mMajor)) + char(mMinor) + mInfoText;
        // The two version bytes come first, so a short read cuts the text before it touches them.
        answer.truncate(maxLength);
        return true;
    }
    if (request == 161) {
        answer = QByteArray(1, char(mRowChecksumValid ? 1 : 0));
        return true;
    }
    if (request == 162) {
        answer = QByteArray(1, char(mVariant));
        return true;
    }
    if (request != DeviceRequest)
        return SimulatedSensorBusInterface::AnswerIn(request, value, index, maxLength, answer);
    // This comes before the switch, so once a module is attached its indexes are settled there,
    // and a refusal does not fall through to the base class.
    if (mBtModule && IsModuleIndex(index))
        return mBtModule->AnswerIn(index, maxLength, answer);
    switch (index & 0xFF00) {
    case 0x0400:
        answer = mFlash.Read(Address(value, index), maxLength);
        return true;
    case 0x0300:
        answer = mFlashData.Read(Address(value, index), maxLength);
        return true;
    case 0x1000:
        if (index != 0x1000)
            break;
        answer = mEeprom.Read(quint32(value), maxLength);
        return true;
    case 0x0B00:
        // The erase happens on an IN request and puts nothing into the answer.
        mFlash.Clear();
        mFlashLog << QStringLiteral("erase all");
        return true;
    case 0x1900: {
        qint32 status = 0;
        if (!mStatusScript.isEmpty())
            status = mStatusScript.takeFirst();
        // The pending copy runs at the first zero status, so scripted nonzero values hold it back.
        // The RAM is read now, not when the copy was requested, so changes made in between are
        // copied too.
        if (status == 0 && mCopyPending) {
            mCopyPending = false;
            mFlash.Write(mCopyTarget, mRam.Read(mCopySource, int(mCopyLength)));
        }
        answer = QByteArray(4, '\0');
        qToLittleEndian<qint32>(status, answer.data());
        return true;
    }
    case 0x3200:
        if (index != 0x3200)
            break;
        if (mHasNextReply) {
            mHasNextReply = false;
            answer = mNextReply;
        } else {
            answer = mPendingReply;
        }
        // The prepared reply is dropped even when a forced one took its place; otherwise it would
        // turn up at the next read. A reply can be read once.
        mPendingReply.clear();
        answer.truncate(maxLength);
        return true;
    default:
        break;
    }
    return SimulatedSensorBusInterface::AnswerIn(request, value, index, maxLength, answer);
}

bool SimulatedFirmwareTarget::AcceptOut(int request, int value, int index, const QByteArray& data)
{
    if (request == VendorRequest::Memory) {
        // Tested ahead of the memory write, so this one byte changes the held state and is not
        // stored in RAM. Writes of another size to the address are ordinary ones.
        if (value == VendorRequest::ControllerResetAddress && index == 0 && data.size() == 1) {
            mControllerHeld = data[0] != 0;
            return true;
        }
        const quint32 address = quint32(value) | (quint32(index) << 16);
        if (!InFlashWindow(address)) {
            mRam.Write(address, data);
            return true;
        }
        // The lock guards this path alone; the page and erase requests below do not look at it.
        if (mUnlockValue >= 0 && mLock != mUnlockValue)
            return false;
        mFlash.Write(address, data);
        return true;
    }
    if (request == 163) {
        mLock = value;
        return true;
    }
    if (request == 0 && value == 0 && index == 0 && data.isEmpty()) {
        ++mEmptyRequests;
        return true;
    }
    if (request == 245) {
        // The value is a bit count from 1 to 128, and the data must be two halves of 16 bytes.
        if (data.size() != 32 || value <= 0 || value > 128)
            return false;
        mJtagShifts << value;
        // The second half is kept for request 246 to return, rounded up to whole bytes: 9 bits
        // keep 2 bytes.
        mJtagTdo = data.mid(16, (value + 7) / 8);
        return true;
    }
    if (request != DeviceRequest)
        return SimulatedSensorBusInterface::AcceptOut(request, value, index, data);
    if (mBtModule && IsModuleIndex(index))
        return mBtModule->AcceptOut(value, index, data);
    switch (index & 0xFF00) {
    case 0x0600: {
        // Dividing and multiplying rounds down to the block's start: with 4096-byte blocks,
        // address 0x1234 erases from 0x1000.
        const quint32 block = Address(value, index) / quint32(mEraseBytes) * quint32(mEraseBytes);
        mFlash.Erase(block, mEraseBytes);
        mFlashLog << QStringLiteral("erase %1").arg(Hex(block));
        return true;
    }
    case 0x0500:
        mFlash.Write(Address(value, index), data);
        // Pages and erases share one log, so a test can check their order as well as their
        // addresses.
        mFlashLog << QStringLiteral("page %1").arg(Hex(Address(value, index)));
        return true;
    case 0x0300:
        mFlashData.Write(Address(value, index), data);
        return true;
    case 0x1000:
        if (index != 0x1000)
            break;
        mEeprom.Write(quint32(value), data);
        return true;
    case 0x1700:
        if (data.size() != 12)
            return false;
        // Target, source and length are little-endian words. There is room for one pending copy,
        // so a second request before a zero status replaces the first.
        mCopyTarget = qFromLittleEndian<quint32>(data.constData());
        mCopySource = qFromLittleEndian<quint32>(data.constData() + 4);
        // The length counts the four bytes of the image's checksum word after it.
        mCopyLength = qFromLittleEndian<quint32>(data.constData() + 8) - 4;
        mCopyPending = true;
        return true;
    case 0x0100:
        mTexts << QStringLiteral("%1:%2").arg(value).arg(QString::fromLatin1(data));
        return true;
    case 0x1100:
    case 0x1B00:
        if (data.size() != 12)
            return false;
        // The log has the whole index, low byte included, and the length as sent: a length of
        // 0x1004 is logged so, while 0x1000 bytes are copied.
        mCopies << QStringLiteral("%1 %2 %3 %4")
                       .arg(Hex(quint32(index)), Hex(qFromLittleEndian<quint32>(data.constData())),
                           Hex(qFromLittleEndian<quint32>(data.constData() + 4)),
                           Hex(qFromLittleEndian<quint32>(data.constData() + 8)));
        mCopyTarget = qFromLittleEndian<quint32>(data.constData());
        mCopySource = qFromLittleEndian<quint32>(data.constData() + 4);
        mCopyLength = qFromLittleEndian<quint32>(data.constData() + 8) - 4;
        mCopyPending = true;
        return true;
    case 0x1800:
        if (data.size() != 4)
            return false;
        // Records the address and starts nothing; RunWrittenFlash later looks for the new version
        // at the last one.
        mRunAddresses << qFromLittleEndian<quint32>(data.constData());
        return true;
    case 0x2400:
        // The low byte of the index is the record number, and a second write to it replaces the
        // first.
        mConfigRecords[index & 0xFF] = data;
        // The interface keeps the identifier record where its identifier is read.
        if ((index & 0xFF) == 0x41 && data.size() >= 4)
            mRam.Write(0x40008010, data.left(4));
        return true;
    case 0x2100:
        if (value == 0) {
            // The interface restarts into its boot loader.
            if (!mInfoText.isEmpty())
                mInfoText[0] = 'B';
            mRestartPending.store(true);
        }
        mBleInBootLoader = value == 1 || value == 2;
        // A blank chip enters its boot loader here but stays mute, so AcceptRelay refuses packets
        // until a release request makes it answer. A chip that is not blank answers at once.
        mBleAnswers = mBleInBootLoader && !mBleBlank;
        mBleCommands << QStringLiteral("Reset %1").arg(value);
        return true;
    case 0x1200:
        // A blank chip has no application to go to: it stays, now answering.
        mBleInBootLoader = mBleBlank;
        mBleAnswers = mBleBlank;
        mBleCommands << QStringLiteral("Release");
        return true;
    case 0x3200:
        if (index == 0x3200)
            return AcceptRelay(value, data);
        break;
    default:
        break;
    }
    return SimulatedSensorBusInterface::AcceptOut(request, value, index, data);
}

bool SimulatedFirmwareTarget::AcceptRelay(int value, const QByteArray& packet)
{
    if (!mBleInBootLoader || !mBleAnswers)
        return false;
    // A new packet discards a reply not yet read, even if the packet then proves bad.
    mPendingReply.clear();
    // This pair has no length or checksum and must be tested first: its leading 0x55 would
    // otherwise be taken as a length of 85 and refused.
    if (packet == QByteArray("\x55\x55", 2)) {
        mBleCommands << QStringLiteral("AutoBaud");
        return true;
    }
    // The first byte must equal the packet's size, and the second the low byte of the sum from the
    // third on; 03 20 20 is the shortest form, a command without data.
    if (packet.size() < 3 || quint8(packet[0]) != packet.size())
        return false;
    quint32 sum = 0;
    for (int i = 2; i < packet.size(); ++i)
        sum += quint8(packet[i]);
    if (quint8(sum) != quint8(packet[1]))
        return false;
    const auto* bytes = reinterpret_cast<const quint8*>(packet.constData());
    switch (bytes[2]) {
    case 0x20:
        mBleCommands << QStringLiteral("Ping");
        break;
    case 0x2C:
        mBleCommands << QStringLiteral("BankErase");
        mBleFlash.Clear();
        break;
    case 0x21:
        // Three leading bytes and two big-endian words, the address and the byte count, make 11.
        if (packet.size() != 11)
            return false;
        mDownloadAddress = qFromBigEndian<quint32>(bytes + 3);
        mDownloadLeft = qFromBigEndian<quint32>(bytes + 7);
        mStatus = mDownloadStatus;
        mBleCommands << QStringLiteral("Download %1 %2").arg(Hex(mDownloadAddress), Hex(mDownloadLeft));
        break;
    case 0x24: {
        const int count = packet.size() - 3;
        // Data beyond the announced count is refused whole, with nothing written. Before any
        // download has been announced, this depends on the count's starting value.
        if (quint32(count) > mDownloadLeft)
            return false;
        mBleFlash.Write(mDownloadAddress, packet.mid(3));
        // Moving the address on lets the next data packet continue where this one ended, since
        // such packets carry no address.
        mDownloadAddress += quint32(count);
        mDownloadLeft -= quint32(count);
        mBleCommands << QStringLiteral("SendData %1").arg(count);
        break;
    }
    case 0x23:
        mBleCommands << QStringLiteral("GetStatus");
        break;
    case 0x28:
        mBleCommands << QStringLiteral("GetChipId");
        break;
    default:
        return false;
    }
    // Replies are prepared for value 1 alone; with another value the command still takes effect
    // but leaves nothing to read.
    if (value == 1) {
        if (bytes[2] == 0x23) {
            mPendingReply = Reply(QByteArray(1, char(mStatus)));
        } else if (bytes[2] == 0x28) {
            QByteArray id(4, '\0');
            // The identifier goes out high byte first, which makes a six-byte reply with its
            // length and sum.
            qToBigEndian<quint32>(mChipId, id.data());
            mPendingReply = Reply(id);
        }
    }
    return true;
}

bool SimulatedFirmwareTarget::AcceptBulk(int endpoint, const QByteArray& data)
{
    if (endpoint != UsbFraming::FlashRowEndpoint)
        return SimulatedSensorBusInterface::AcceptBulk(endpoint, data);
    if (data.size() == 8 && qFromLittleEndian<quint32>(data.constData()) == RowStartMark) {
        // A new start mark drops whatever an unfinished row had gathered.
        mRowStart = data;
        mRowBytes.clear();
        return true;
    }
    // An end mark counts only while a row is open; without one its eight bytes are added like row
    // data.
    if (data.size() == 8 && qFromLittleEndian<quint32>(data.constData()) == RowEndMark
        && !mRowStart.isEmpty()) {
        const int arrayId = qFromLittleEndian<quint16>(data.constData() + 4);
        const int row = qFromLittleEndian<quint16>(data.constData() + 6);
        // Array and row share one key, the array in the upper half: array 1, row 5 gives 0x10005.
        mRows.append({ (arrayId << 16) | row, mRowBytes });
        mRowStart.clear();
        return true;
    }
    // A row may come in several transfers, which are joined in order with no check on their total
    // length.
    mRowBytes += data;
    return true;
}
