// Update descriptions from the download server: the bounded reader and the installer file name.
#include "framework/core/update/ZUpdateDescription.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace {

void NoMessages(QtMsgType, const QMessageLogContext&, const QString&)
{
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (qInstallMessageHandler(NoMessages), true);
    Q_UNUSED(quiet);
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    ZUpdateDescription::Update update;
    VersionNumber lastRevision;
    const VersionNumber current = ParseVersionText(QStringLiteral("1.2.0.0"));
    ZUpdateDescription::Read(
        bytes, QStringLiteral("Velmarin"), QStringLiteral("Linux64"), current, update, lastRevision);
    ZUpdateDescription::InstallerFileName(
        QUrl(QString::fromUtf8(bytes.left(512))), QStringLiteral("Linux64"));
    return 0;
}
