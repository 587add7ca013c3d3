#pragma once
#include <QByteArray>
#include <QString>

class QDomDocument;
class ZZipArchive;
struct ZArchiveLimits;

// Reads an experiment file from outside: unpacks its archive into the staging folder and parses its
// main.xml, both bounded. Failures throw FileException; a progress step may throw
// ProgressCancelException. Stateless; main thread.
class ExperimentFileReader
{
public:
    // ".vlm" or ".kqx" at the end of the path, in any case.
    static bool IsArchivePath(const QString& path);
    // Unpacks every entry of the open archive into folder, one progress step each; main.xml may not
    // exceed the XML reader's limit.
    static void Unpack(ZZipArchive& archive, const QString& folder, const ZArchiveLimits& limits);
    // False, logged "Error opening main.xml", when folder holds no main.xml to open. Throws
    // FileException when it is too large, does not parse, or lacks the root or the header.
    static bool ReadMainXml(const QString& folder, QDomDocument& document);
    // The one entry point from bytes: an archive in memory unpacked into folder and its main.xml
    // parsed, as an open does. False when no main.xml was found.
    static bool ReadBytes(
        const QByteArray& bytes, const QString& folder, const ZArchiveLimits& limits, QDomDocument& document);
};
