// Update descriptions from the download server: the bounded reader and the installer file name.
#include "framework/core/update/ZUpdateDescription.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    ZUpdateDescription::Update update;
    VersionNumber lastRevision;
    // A fixed current version keeps the outcome dependent on the input alone.
    const VersionNumber current = ParseVersionText(QStringLiteral("1.2.0.0"));
    ZUpdateDescription::Read(
        bytes, QStringLiteral("Velmarin"), QStringLiteral("Linux64"), current, update, lastRevision);
    // Runs whatever the read above made of the bytes. The cut at 512 may split a UTF-8 sequence,
    // which fromUtf8 turns into replacement characters.
    ZUpdateDescription::InstallerFileName(
        QUrl(QString::fromUtf8(bytes.left(512))), QStringLiteral("Linux64"));
    return 0;
}
