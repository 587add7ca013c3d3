/*
 * Plays the module behind two entry points: AcceptOut takes written bytes and values, and AnswerIn
 * hands back what has gathered in mOut. Until the boot command arrives, the bytes are text that
 * TakeText cuts into lines and Command answers. After it they pass through TakeLinkBytes,
 * TakePacket and AnswerDfu, and Send frames the replies; nothing here leaves boot mode again. Both
 * modes queue into mOut, so answers are read in the order they were made. The pairing table and
 * the UART values work the same in either mode.
 */
#include "tests/support/usb/SimulatedBtModule.h"

#include <QtEndian>

namespace {
const QByteArray SyncMessage("\xDA\xDC\xED\xED", 4);
const QByteArray SyncResponseMessage("\xAC\xAF\xEF\xEE", 4);
const QByteArray ConfMessage("\xAD\xEF\xAC\xED", 4);
const QByteArray ConfResponseMessage("\xDE\xAD\xD0\xD0", 4);
constexpr int LinkChannel = 1;
constexpr int DfuChannel = 12;

// Bit by bit, apart from the program's nibble table.
quint16 Crc(const QByteArray& bytes)
{
    // Shifts low bit first with the polynomial 0x8408, starting from all ones.
    quint16 crc = 0xFFFF;
    for (char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0x8408) : quint16(crc >> 1);
    }
    // The register is mirrored at the end, so 0x0001 becomes 0x8000. Send and TakeLinkBytes both
    // rely on this form, with the high byte first on the wire.
    quint16 reversed = 0;
    for (int bit = 0; bit < 16; ++bit)
        reversed |= ((crc >> bit) & 1) << (15 - bit);
    return reversed;
}
} // namespace

SimulatedBtModule::SimulatedBtModule(quint16 writeGuard)
    : mWriteGuard(writeGuard)
{
}

void SimulatedBtModule::SetLocalTable(
    quint16 signature, quint16 slotCount, quint16 sequence, quint16 nextSlot)
{
    // A fresh header also sets bytes 4 and 5, the entry count that AcceptOut raises, back to zero.
    // Slots already stored stay as they are.
    mHeader = QByteArray(16, '\0');
    qToLittleEndian<quint16>(signature, mHeader.data());
    qToLittleEndian<quint16>(slotCount, mHeader.data() + 2);
    qToLittleEndian<quint16>(sequence, mHeader.data() + 6);
    qToLittleEndian<quint16>(nextSlot, mHeader.data() + 8);
}

bool SimulatedBtModule::AnswerIn(int index, int maxLength, QByteArray& answer)
{
    if (index == 0x1400) {
        // A read takes at most maxLength bytes and leaves the rest for the next one. With nothing
        // queued it still succeeds, with an empty answer.
        answer = mOut.left(maxLength);
        mOut.remove(0, answer.size());
        return true;
    }
    // Slot 256 shares its index with the header: the length asked for tells them apart.
    if (index == 0x3100 && maxLength == mHeader.size()) {
        answer = mHeader;
        return true;
    }
    if (index >= 0x3000 && index < 0x3000 + 500) {
        answer = LocalSlot(index - 0x3000).left(maxLength);
        return true;
    }
    return false;
}

bool SimulatedBtModule::AcceptOut(int value, int index, const QByteArray& data)
{
    switch (index) {
    case 0x1400:
        if (mBoot)
            TakeLinkBytes(data);
        else
            TakeText(data);
        return true;
    case 0x2700:
        mParity = value;
        return true;
    case 0x2800:
        mIap = value;
        return true;
    case 0x2F00:
        if (data.size() != 4)
            return false;
        mUartBaud = int(qFromLittleEndian<quint32>(data.constData()));
        return true;
    default:
        break;
    }
    if (index < 0x3000 || index >= 0x3000 + 500)
        return false;
    const int slot = index - 0x3000;
    // A write needs the guard value and a whole 32-byte entry. It raises the entry count by one,
    // even for a slot that was filled before, and sets the next slot to the following one: writing
    // slot 7 stores 8.
    if (value == mWriteGuard && data.size() == 32) {
        mSlots[slot] = data;
        mWritten << slot;
        const quint16 entries = qFromLittleEndian<quint16>(mHeader.constData() + 4);
        qToLittleEndian<quint16>(quint16(entries + 1), mHeader.data() + 4);
        qToLittleEndian<quint16>(quint16(slot + 1), mHeader.data() + 8);
        return true;
    }
    // The cast is needed because ~ works on an int: for a guard of 0x1234 it brings the complement
    // back to 0xEDCB. A clear leaves the entry count and the list of written slots alone.
    if (value == quint16(~mWriteGuard) && data.isEmpty()) {
        mSlots[slot] = QByteArray(32, '\0');
        return true;
    }
    return false;
}

void SimulatedBtModule::TakeText(const QByteArray& bytes)
{
    // An unfinished line stays in mLine between calls, so a command may arrive in several
    // transfers.
    for (char byte : bytes) {
        if (byte == '\r')
            continue;
        if (byte != '\n') {
            mLine += byte;
            continue;
        }
        const QByteArray line = mLine;
        mLine.clear();
        if (!line.isEmpty())
            Command(line);
        // Once a line has started boot mode, the rest of this transfer is dropped and never
        // reaches the packet link.
        if (mBoot)
            return;
    }
}

void SimulatedBtModule::Command(const QByteArray& line)
{
    mCommands << QString::fromLatin1(line);
    if (line == "BOOT 0001") {
        mBoot = true;
        // Unread text is thrown away first, so that the link's opening frame is at the head of the
        // queue.
        mOut.clear();
        StartLink();
    } else if (line == "INFO") {
        mOut += mInfo;
    } else if (line == "SET") {
        mOut += mSettings + mPairs;
    } else if (line == "SET BT PAIR" || line == "SET BT PAIR KEYTYPE") {
        mOut += mPairs;
    } else if (line == "SET BT PAIR *") {
        mPairs.clear();
    } else if (line == "SET CONTROL") {
        // Splitting at the line feed leaves the carriage return on each piece, so adding the line
        // feed restores the stored ending.
        for (const QByteArray& setting : mSettings.split('\n')) {
            if (setting.startsWith("SET CONTROL"))
                mOut += setting + '\n';
        }
    } else if (line.startsWith("SET ")) {
        // The queries above also begin with SET, so they must be tested before this branch or they
        // would be stored as settings.
        StoreSetting(line);
    }
}

void SimulatedBtModule::StoreSetting(const QByteArray& line)
{
    for (const QByteArray& prefix : qAsConst(mRefused)) {
        if (line.startsWith(prefix))
            return;
    }
    // A setting replaces the stored line of the same key: the name, the baud rate, or the whole line.
    QByteArray key = line;
    for (const char* keyed : { "SET BT NAME ", "SET CONTROL BAUD " }) {
        if (line.startsWith(keyed))
            key = keyed;
    }
    QList<QByteArray> lines = mSettings.split('\n');
    QByteArray kept;
    // Stored lines are matched by prefix: a new "SET CONTROL BAUD 115200" drops "SET CONTROL BAUD
    // 9600" and goes in at the end.
    for (const QByteArray& stored : lines) {
        const QByteArray bare = stored.endsWith('\r') ? stored.chopped(1) : stored;
        if (!bare.isEmpty() && !bare.startsWith(key))
            kept += bare + "\r\n";
    }
    mSettings = kept + line + "\r\n";
}

void SimulatedBtModule::StartLink()
{
    mSequence = 0;
    // No three-bit sequence number equals -1, so the first request after a restart is taken even
    // when its number is 0.
    mLastHostSequence = -1;
    Send({ false, 0, 0, LinkChannel, SyncMessage });
}

void SimulatedBtModule::Send(const Packet& packet)
{
    // Silence stops the output alone; states and sequence numbers still move on.
    if (mSilent)
        return;
    QByteArray bytes(4, '\0');
    const int length = packet.mPayload.size();
    // The length is split, its low four bits beside the channel and the rest in the third byte. A
    // reliable packet with sequence 0, acknowledgement 1, channel 12 and 10 payload bytes gives C8
    // AC 00, and the fourth byte 8B makes the sum end in FF.
    bytes[0] = char(
        (packet.mReliable ? 0x80 : 0) | 0x40 | ((packet.mAcknowledgement & 7) << 3) | (packet.mSequence & 7));
    bytes[1] = char(((length & 0xF) << 4) | (packet.mChannel & 0xF));
    bytes[2] = char((length >> 4) & 0xFF);
    bytes[3] = char(~(quint8(bytes[0]) + quint8(bytes[1]) + quint8(bytes[2])));
    bytes += packet.mPayload;
    const quint16 crc = Crc(bytes);
    bytes += char(crc >> 8);
    bytes += char(crc & 0xFF);
    // Escaping comes after the checksum, which covers the plain bytes. It keeps C0 out of the
    // frame's inside, where it would read as a delimiter.
    QByteArray frame(1, '\xC0');
    for (char byte : bytes) {
        if (byte == '\xC0')
            frame += "\xDB\xDC";
        else if (byte == '\xDB')
            frame += "\xDB\xDD";
        else
            frame += byte;
    }
    frame += '\xC0';
    mOut += frame;
}

void SimulatedBtModule::TakeLinkBytes(const QByteArray& bytes)
{
    for (char byte : bytes) {
        // A delimiter both ends one frame and opens the next, so two in a row merely give an empty
        // frame. Frames that are too short or fail a check are dropped without an answer.
        if (byte == '\xC0') {
            if (mInFrame && mFrame.size() >= 4) {
                const auto* header = reinterpret_cast<const quint8*>(mFrame.constData());
                const int length = (header[1] >> 4) | (header[2] << 4);
                const bool hasCrc = (header[0] & 0x40) != 0;
                const bool sumOk = quint8(header[0] + header[1] + header[2] + header[3]) == 0xFF;
                const int expected = 4 + length + (hasCrc ? 2 : 0);
                // The size is compared before the checksum is read, so that read stays inside the
                // frame. AC 00 in the second and third bytes means 10 payload bytes, or 16 in all
                // with the checksum.
                if (sumOk && mFrame.size() == expected
                    && (!hasCrc
                        || Crc(mFrame.left(4 + length))
                            == qFromBigEndian<quint16>(mFrame.constData() + 4 + length))) {
                    TakePacket({ (header[0] & 0x80) != 0, header[0] & 7, (header[0] >> 3) & 7,
                        header[1] & 0xF, mFrame.mid(4, length) });
                }
            }
            mFrame.clear();
            mInFrame = true;
            mEscape = false;
            continue;
        }
        if (byte == '\xDB') {
            mEscape = true;
            continue;
        }
        if (mEscape) {
            byte = byte == '\xDC' ? '\xC0' : byte == '\xDD' ? '\xDB' : byte;
            mEscape = false;
        }
        mFrame += byte;
    }
}

void SimulatedBtModule::TakePacket(const Packet& packet)
{
    const QByteArray message = packet.mPayload.left(4);
    // Link messages are known by their four bytes, whatever channel they came on.
    if (packet.mPayload.size() == 4 && message == SyncMessage) {
        Send({ false, 0, 0, LinkChannel, SyncResponseMessage });
        Send({ false, 0, 0, LinkChannel, ConfMessage });
        return;
    }
    if (packet.mPayload.size() == 4 && message == ConfMessage) {
        Send({ false, 0, 0, LinkChannel, ConfResponseMessage });
        return;
    }
    if (packet.mChannel == 0) {
        ++mAcksReceived;
        return;
    }
    if (packet.mChannel != DfuChannel || !packet.mReliable)
        return;
    // A request sent again after a lost answer is answered again, but done once.
    if (packet.mSequence == mLastHostSequence)
        return;
    mLastHostSequence = packet.mSequence;
    AnswerDfu(packet);
}

void SimulatedBtModule::AnswerDfu(const Packet& packet)
{
    const auto* request = reinterpret_cast<const quint8*>(packet.mPayload.constData());
    if (packet.mPayload.size() < 8)
        return;
    const int code = request[1];
    const int value = qFromLittleEndian<quint16>(request + 2);
    const QByteArray data = packet.mPayload.mid(8);
    QByteArray reply;
    bool restart = false;
    mDfuRequests << code;
    switch (code) {
    case 0:
        if (mDfuState == 0)
            mDfuState = 1;
        break;
    case 1:
        // Blocks are added to the image in order of arrival; the block number is recorded but not
        // checked. An empty block closes the download.
        mDownloads.append({ value, data.size() });
        if (data.isEmpty()) {
            mStored = true;
            mDfuState = 2;
        } else {
            mImage += data;
            mDfuState = 5;
        }
        break;
    case 3:
        reply = QByteArray(6, '\0');
        reply[4] = char(mDfuState);
        reply.truncate(mStatusLength);
        break;
    case 4:
        if (mDfuState == 10)
            mDfuState = 2;
        break;
    case 6:
        mDfuState = 2;
        break;
    case 7:
        // Only state 1, which request 0 enters from state 0, lets this request restart the module.
        restart = mDfuState == 1;
        break;
    default:
        // An unknown code is recorded but gets no answer and uses up no sequence number.
        return;
    }
    QByteArray payload(4, '\0');
    payload[0] = char(request[0]);
    payload[1] = char(code);
    qToLittleEndian<quint16>(quint16(reply.size()), payload.data() + 2);
    payload += reply;
    // The acknowledgement names the next number expected, so request 7 is answered with 0. A
    // repeated answer keeps the same sequence number.
    const Packet answer { true, mSequence, (packet.mSequence + 1) % 8, DfuChannel, payload };
    mSequence = (mSequence + 1) % 8;
    Send(answer);
    if (mRepeat)
        Send(answer);
    if (restart) {
        // Back in its download mode, the module builds the link again.
        mDfuState = 2;
        // This follows the answer because it sets the sequence back to zero; the answer must still
        // go out under the old link's numbering.
        StartLink();
    }
}
