#pragma once
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

// An entry of a zip archive that a test builds, hostile ones included: any name, a link, a folder,
// an encrypted or a stored entry.
struct ZipFixtureEntry
{
    enum Kind { File, Link, Folder };
    QString mName;
    QByteArray mBytes;
    Kind mKind = File;
    bool mStored = false;
    bool mEncrypted = false;
};

// Writes the entries, in order, into a new archive at path through libzip; false when libzip refuses.
inline bool WriteZipFixture(const QString& path, const QList<ZipFixtureEntry>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const ZipFixtureEntry& entry : entries) {
        const QByteArray name = entry.mName.toUtf8();
        zip_int64_t index = -1;
        if (entry.mKind == ZipFixtureEntry::Folder) {
            index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // libzip keeps the pointer until the archive is closed; the entries outlive it.
            zip_source_t* source
                = zip_source_buffer(archive, entry.mBytes.constData(), zip_uint64_t(entry.mBytes.size()), 0);
            index = source
                ? zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                : -1;
            if (index < 0 && source)
                zip_source_free(source);
        }
        if (index < 0) {
            zip_discard(archive);
            return false;
        }
        if (entry.mKind == ZipFixtureEntry::Link)
            zip_file_set_external_attributes(
                archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
        if (entry.mStored)
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        if (entry.mEncrypted
            && zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, "secret") != 0) {
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

// The same archive as bytes.
inline QByteArray ZipFixtureBytes(const QList<ZipFixtureEntry>& entries)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fixture.zip"));
    if (!WriteZipFixture(path, entries))
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
