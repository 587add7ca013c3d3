#include "CrossPlatform/app/RecoveryCopyWriter.h"

#include "CrossPlatform/app/RecoveryStore.h"

#include <QDebug>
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
    written = std::move(now);
    return Outcome::Written;
}
