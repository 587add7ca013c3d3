// A data token's clipboard and drag forms, as a drop from any program delivers them: the bytes as the
// mime data of both formats and as the stored byte form.
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QMimeData>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QMimeData mime;
    mime.setData(ZDataToken::MimeFormat, bytes);
    mime.setData(ZDataToken::MimeFormatAlt, bytes);

    ZDataToken token;
    if (token.ReadFromMimeData(mime)) {
        // What was read travels on unchanged.
        QMimeData again;
        token.WriteToMimeData(again);
        ZDataToken copy;
        if (!copy.ReadFromMimeData(again) || copy != token)
            __builtin_trap();
    }
    ZDataToken alternative;
    alternative.ReadFromMimeDataAlt(mime);
    ZDataToken::CanDecodeMeasurement(mime);
    ZDataToken fromMime(mime);
    fromMime.GetSourceToken();
    fromMime.SetUnitType(alternative.GetUnitType());

    const ZDataToken stored(bytes);
    if (ZDataToken(stored.ToByteArray()) != stored)
        __builtin_trap();
    return 0;
}
