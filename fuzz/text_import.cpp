// A data file handed to the text import: the first byte chooses the form (bit 0: comma text read as
// RFC 4180; bit 1: ";" in place of ","), the rest is the file. What the import made is saved with the
// repository's section and then taken back. The repository is made once, as the program makes it at
// its start; every input finds it as the program's start left it and must leave it so: no source,
// run or value file of its import left behind.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/TextDataImporter.h"
#include "tests/support/data/TemporaryStaging.h"

#include <QBuffer>
#include <QDomDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

ZDataRepository& StartedRepository()
{
    static ZDataRepository* const repository = [] {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZDataRepository::Instance()->Reset();
        return ZDataRepository::Instance();
    }();
    return *repository;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    ZDataRepository& repository = StartedRepository();
    static const QList<ZDataSource*> started = repository.GetSources();
    static const QVector<uint32_t> startedRuns = ZDataParameterManager::Instance()->GetRunNumbers();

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
    repository.Save(section);
    importer.RollBack();
    if (repository.GetSources() != started
        || ZDataParameterManager::Instance()->GetRunNumbers() != startedRuns)
        std::abort();
    return 0;
}
