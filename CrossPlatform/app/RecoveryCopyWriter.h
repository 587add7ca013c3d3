#pragma once
#include "CrossPlatform/app/VelmarinDocument.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class RecoveryStore;

// Writes a gathered experiment as the recovery copy of a store, doing no more than what changed: an
// experiment whose main.xml and files are as they were at the last copy (still in the store) is not
// written again, and a file unchanged since then (a finished run's values, an import) is taken from
// the last copy as it is stored there instead of being compressed again. Any thread, one write at a
// time; the caller keeps what the last write returned for the next one.
class RecoveryCopyWriter
{
public:
    // A copied file as it was when the copy was written.
    struct Stamp
    {
        QString mName;
        QString mSource;
        qint64 mSize = -1;
        QDateTime mModified;
        bool operator==(const Stamp& other) const
        {
            return mName == other.mName && mSource == other.mSource && mSize == other.mSize
                && mModified == other.mModified;
        }
    };
    // What a copy holds; empty before the first.
    struct Manifest
    {
        QByteArray mMainXml;
        QVector<Stamp> mStamps;
    };
    // What the copy and its journal hold together while a recording goes on: each file's stamp and, for
    // a number storage's value file, the bytes its values take.
    struct Held
    {
        QHash<QString, Stamp> mStamps;
        QHash<QString, qint64> mValueBytes;
        QByteArray mMainXml;
    };
    enum class Outcome { Written, Appended, Unchanged, Failed };

    // Writes unless nothing changed since last; written receives what the store's copy now holds
    // (last again when unchanged). reusedCount, when given, receives the files taken as they were.
    // cancelled, looked at while the archive is written, ends the write early: Failed, the old copy kept.
    static Outcome Write(RecoveryStore& store, const VelmarinDocument::GatheredCopy& copy,
        const Manifest& last, Manifest& written, int* reusedCount = nullptr,
        const std::function<bool()>& cancelled = {});
    static Manifest ManifestOf(const VelmarinDocument::GatheredCopy& copy);
    // While recording: the bytes the growing value files (their entry names) gained since held go to the
    // copy's journal with the new main.xml; when anything else changed, or there is no copy yet, the
    // copy is written whole (its journal goes) and written receives what it holds. held receives what
    // copy and journal hold afterwards; appendedBytes what went to the journal.
    static Outcome WriteWhileRecording(RecoveryStore& store, const VelmarinDocument::GatheredCopy& copy,
        const QStringList& growing, const Manifest& last, Manifest& written, Held& held,
        qint64* appendedBytes = nullptr, const std::function<bool()>& cancelled = {});
    // What a copy of the gathered experiment holds.
    static Held HeldOf(const VelmarinDocument::GatheredCopy& copy, const Manifest& manifest);
};
