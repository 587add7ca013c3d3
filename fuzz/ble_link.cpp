// Bytes as they arrive on either connection of the Bluetooth LE bridge link, in reads of a size the
// first byte picks: every cut frame is decoded as a request and as a message, and every record decoded
// must encode again into a frame that cuts and decodes to the same bytes.
#include "bridge/link/Codec.h"
#include "bridge/link/FrameCutter.h"
#include "bridge/link/LinkConstants.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace {

template <typename Any>
void CheckReencoding(const BleLink::Decoded<Any>& decoded, BleLink::Decoded<Any> (*decode)(const QByteArray&))
{
    if (const auto* refusal = std::get_if<BleLink::Refusal>(&decoded)) {
        if (refusal->mReason.isEmpty())
            __builtin_trap();
        return;
    }
    const QByteArray frame = BleLink::EncodeFrame(std::get<Any>(decoded));
    if (frame.isEmpty())
        return; // a record too long to send is refused by its encoder
    BleLink::FrameCutter cutter;
    int frames = 0;
    const auto status = cutter.Read(frame, [&](const QByteArray& payload) {
        ++frames;
        const auto again = decode(payload);
        const auto* record = std::get_if<Any>(&again);
        if (record == nullptr || BleLink::EncodeFrame(*record) != frame)
            __builtin_trap();
    });
    if (status != BleLink::FrameCutter::Status::Ok || frames != 1)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;

    const qint64 readSize = 1 + data[0] * 61;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    qint64 left = qint64(size) - 1;
    BleLink::FrameCutter cutter;
    const auto handle = [](const QByteArray& payload) {
        if (payload.isEmpty() || payload.size() > BleLink::MaxFramePayload)
            __builtin_trap();
        CheckReencoding(BleLink::DecodeRequest(payload), &BleLink::DecodeRequest);
        CheckReencoding(BleLink::DecodeMessage(payload), &BleLink::DecodeMessage);
    };
    while (left > 0) {
        const qint64 take = qMin(left, readSize);
        if (cutter.Read(bytes, take, handle) == BleLink::FrameCutter::Status::BadLength) {
            if (cutter.BufferedBytes() != 0)
                __builtin_trap();
            break; // the connection is closed
        }
        if (cutter.BufferedBytes() > BleLink::FrameLengthBytes + BleLink::MaxFramePayload)
            __builtin_trap();
        bytes += take;
        left -= take;
    }
    return 0;
}
