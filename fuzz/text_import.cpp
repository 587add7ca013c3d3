// A data file handed to the text import: the first byte chooses the form (bit 0: comma text read as
// RFC 4180; bit 1: ";" in place of ","), the rest is the file. What the import made is saved with the
// repository's section and then taken back. Each input starts from an emptied repository and leaves it
// empty.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/TextDataImporter.h"
#include "fuzz/StagedDocumentInput.h"

#include <QBuffer>
#include <QDomDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const StagedInputScope staged;
    ZDataRepository::CreateInstance();
    ZDataRepository* repository = ZDataRepository::Instance();
    repository->Reset();

    const bool quoted = (data[0] & 1) != 0;
    const QChar separator
        = !quoted ? QChar(QLatin1Char('\t')) : ((data[0] & 2) ? QLatin1Char(';') : QLatin1Char(','));
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TextDataImporter importer;
    importer.ImportFromDevice(buffer, separator, quoted);

    QDomDocument document;
    QDomElement section = document.createElement(QStringLiteral("DataRepository"));
    document.appendChild(section);
    repository->Save(section);
    importer.RollBack();
    repository->Reset();
    return 0;
}
