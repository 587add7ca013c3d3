// Experiment files from outside: the archive unpacked into the staging folder within small limits,
// then its main.xml parsed, as an open does; afterwards the staging folder is emptied.
#include "CrossPlatform/app/ExperimentFileReader.h"
#include "CrossPlatform/app/FileException.h"
#include "framework/core/platform/ZArchiveLimits.h"
#include "fuzz/StagedDocumentInput.h"

#include <QDomDocument>
#include <QDomElement>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StagedInputScope scope;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    ZArchiveLimits limits;
    limits.mMaximumEntries = 5000;
    limits.mMaximumTotalBytes = 8 << 20;
    QDomDocument document;
    try {
        if (ExperimentFileReader::ReadBytes(bytes, TemporaryStaging().path(), limits, document)) {
            const QDomElement root = document.documentElement();
            for (QDomElement section = root.firstChildElement(); !section.isNull();
                 section = section.nextSiblingElement())
                section.attribute(QStringLiteral("Version"));
        }
    } catch (const FileException&) {
    }
    return 0;
}
