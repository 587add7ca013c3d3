#include "CrossPlatform/app/RecoveryCopyWriter.h"

#include "CrossPlatform/app/ExperimentFileNames.h"
#include "CrossPlatform/app/RecoveryJournal.h"
#include "CrossPlatform/app/RecoveryStore.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"

#include <QDebug>
#include <QDomElement>
#include <QFileInfo>
#include <QSet>

RecoveryCopyWriter::Manifest RecoveryCopyWriter::ManifestOf(const VelmarinDocument::GatheredCopy& copy)
{
    Manifest manifest;
    manifest.mMainXml = copy.mDocument.toByteArray(1);
    for (int index = 0; index < copy.mEntryNames.size(); ++index) {
        Stamp stamp;
        stamp.mName = copy.mEntryNames.at(index);
        stamp.mSource = copy.mSourcePaths.value(index);
        const QFileInfo info(stamp.mSource);
        if (info.isFile()) {
            stamp.mSize = info.size();
            stamp.mModified = info.lastModified();
        }
        manifest.mStamps.append(stamp);
    }
    return manifest;
}

RecoveryCopyWriter::Outcome RecoveryCopyWriter::Write(RecoveryStore& store,
    const VelmarinDocument::GatheredCopy& copy, const Manifest& last, Manifest& written, int* reusedCount,
    const std::function<bool()>& cancelled)
{
    Manifest now = ManifestOf(copy);
    const bool hadCopy = store.HasCopy() && !last.mMainXml.isEmpty();
    if (hadCopy && now.mMainXml == last.mMainXml && now.mStamps == last.mStamps) {
        written = last;
        return Outcome::Unchanged;
    }
    // A file whose size and time are those of the last copy is the one that copy holds.
    QSet<QString> reused;
    if (hadCopy) {
        for (const Stamp& stamp : qAsConst(now.mStamps)) {
            if (stamp.mSize >= 0 && last.mStamps.contains(stamp))
                reused.insert(stamp.mName);
        }
    }
    const QString earlier = store.CopyPath();
    const bool ok = store.Write([&](const QString& path) {
        ZZipArchive::CloseWatch watch;
        watch.mCancelled = cancelled;
        VelmarinDocument::WriteGatheredCopy(copy, path, earlier, reused, watch);
        return true;
    });
    if (reusedCount)
        *reusedCount = ok ? reused.size() : 0;
    if (!ok)
        return Outcome::Failed;
    // The whole copy holds what a journal of the one before held.
    RecoveryJournal::Remove(store.CopyPath());
    written = std::move(now);
    return Outcome::Written;
}

namespace {

void CollectValueBytes(const QDomElement& parent, QHash<QString, qint64>& bytes)
{
    for (QDomElement element = parent.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        const qint64 valueBytes = ZDataCache::SavedValueBytes(element);
        if (valueBytes >= 0)
            bytes.insert(element.attribute(FileNameAttribute), valueBytes);
        CollectValueBytes(element, bytes);
    }
}

} // namespace

RecoveryCopyWriter::Held RecoveryCopyWriter::HeldOf(
    const VelmarinDocument::GatheredCopy& copy, const Manifest& manifest)
{
    Held held;
    for (const Stamp& stamp : manifest.mStamps)
        held.mStamps.insert(stamp.mName, stamp);
    CollectValueBytes(copy.mDocument.documentElement(), held.mValueBytes);
    held.mMainXml = manifest.mMainXml;
    return held;
}

RecoveryCopyWriter::Outcome RecoveryCopyWriter::WriteWhileRecording(RecoveryStore& store,
    const VelmarinDocument::GatheredCopy& copy, const QStringList& growing, const Manifest& last,
    Manifest& written, Held& held, qint64* appendedBytes, const std::function<bool()>& cancelled)
{
    if (appendedBytes)
        *appendedBytes = 0;
    const Manifest now = ManifestOf(copy);
    const Held seen = HeldOf(copy, now);
    const QSet<QString> growingNames(growing.begin(), growing.end());
    // Without a copy and what it holds there is nothing to append to.
    bool whole = !store.HasCopy() || last.mMainXml.isEmpty() || held.mStamps.isEmpty();
    QVector<RecoveryJournal::Range> ranges;
    for (int index = 0; index < now.mStamps.size() && !whole; ++index) {
        const Stamp& stamp = now.mStamps.at(index);
        const auto known = held.mStamps.constFind(stamp.mName);
        if (growingNames.contains(stamp.mName) && seen.mValueBytes.contains(stamp.mName)) {
            // A value file the recording appends to: only its bytes past those the copy holds are new.
            const qint64 from
                = known == held.mStamps.constEnd() ? 0 : held.mValueBytes.value(stamp.mName, -1);
            const qint64 to = seen.mValueBytes.value(stamp.mName);
            if (from < 0 || to < from)
                whole = true;
            else if (to > from)
                ranges.append({ stamp.mName, stamp.mSource, from, to });
            continue;
        }
        whole = known == held.mStamps.constEnd() || !(*known == stamp);
    }
    if (!whole) {
        if (ranges.isEmpty() && now.mMainXml == held.mMainXml) {
            written = last;
            return Outcome::Unchanged;
        }
        if (RecoveryJournal::Append(store.CopyPath(), ranges, now.mMainXml, appendedBytes)) {
            held.mStamps = seen.mStamps;
            for (const RecoveryJournal::Range& range : qAsConst(ranges))
                held.mValueBytes.insert(range.mName, range.mTo);
            for (auto entry = seen.mValueBytes.cbegin(); entry != seen.mValueBytes.cend(); ++entry) {
                if (!growingNames.contains(entry.key()))
                    held.mValueBytes.insert(entry.key(), entry.value());
            }
            held.mMainXml = now.mMainXml;
            written = last;
            return Outcome::Appended;
        }
        // A journal that cannot be written: the copy is written whole instead.
    }
    int reused = 0;
    const Outcome outcome = Write(store, copy, last, written, &reused, cancelled);
    if (outcome == Outcome::Written)
        held = seen;
    return outcome;
}
