#pragma once

#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/xml/ZXmlDocumentReader.h"
#include "tests/support/data/TemporaryStaging.h"

#include <QByteArray>
#include <QDomDocument>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>

// The one value file a fuzz input may fill, in the program's private staging folder.
inline const QString& FuzzValueFilePath()
{
    static const QString path = TemporaryStaging().filePath(QStringLiteral("data/value.tmp"));
    return path;
}

// Held for the time of one input: afterwards the staging folder is emptied, so no value file, under
// whatever name a reader gave it, is left for the next input to find.
class StagedInputScope
{
public:
    StagedInputScope() { TemporaryStaging(); }
    ~StagedInputScope() { ResetStagingFolder(); }
    StagedInputScope(const StagedInputScope&) = delete;
    StagedInputScope& operator=(const StagedInputScope&) = delete;
};

// A fuzz input that stands for a saved document with its value file: the bytes up to the first NUL are
// the XML, the bytes after it the value file. False when the file cannot be written or the XML is refused.
inline bool ReadStagedDocument(const uint8_t* data, size_t size, QDomDocument& document)
{
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    const int split = input.indexOf('\0');
    {
        QFile file(FuzzValueFilePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        if (split >= 0)
            file.write(input.mid(split + 1));
    }
    return ZXmlDocumentReader::Read(split < 0 ? input : input.left(split), 1 << 20, document);
}
