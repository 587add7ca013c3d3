/*
 * Keeps one recovery copy per window slot on disk and decides at a start what becomes of a copy
 * left behind. Claim locks a slot and clears its unfinished files, Write replaces the slot's copy,
 * and Offer either returns the copy's path or ends in Discard. Whether a copy exists and how old
 * it is gets read from the disk at each call, so the object holds just the folder, the slot and
 * the shared lock. The journal next to the copy is part of its state: its rows count for the
 * copy's time, and it is deleted along with the copy.
 */
#include "CrossPlatform/app/RecoveryStore.h"

#include "CrossPlatform/app/ExperimentFileNames.h"
#include "CrossPlatform/app/RecoveryJournal.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/ZZipArchive.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QApplication>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>

namespace {

constexpr int RecoveryOfferText = 61940;
constexpr int RecoveryDamagedText = 61941;

// An experiment file's extension, so that the document opens the copy as one of its own. The first
// window's name is the one a single window always had.
QString CopyName(int slot)
{
    // Slot 3 gives the stem with "-3" before the extension, slot 1 the bare stem. Slot 0, the
    // unclaimed store that Claim can return, gets the same name as slot 1, so IsClaimed has to be
    // asked before such a store is used.
    const QString stem = QStringLiteral("recovered-experiment");
    return (slot <= 1 ? stem : stem + QLatin1Char('-') + QString::number(slot)) + ExperimentExtension;
}

// The lock files of the running windows, apart from the copies.
const QString RunningFolderName = QStringLiteral("Running");

// "10:42" for a copy of today, the date before it for an older one.
QString TimeWords(const QDateTime& time)
{
    const QString clock = time.toString(QStringLiteral("HH:mm"));
    if (time.date() == QDate::currentDate())
        return clock;
    return QLocale().toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ') + clock;
}

} // namespace

RecoveryStore::RecoveryStore(QString folder, int slot)
    : mFolder(std::move(folder))
    , mSlot(slot)
{
}

QString RecoveryStore::LockPath(const QString& folder, int slot)
{
    return QDir(folder).filePath(RunningFolderName + QStringLiteral("/window-%1.lock").arg(slot));
}

// Takes the first slot it can lock but goes on looking for one with a copy. With slot 1 running,
// slot 2 free and empty and slot 3 free with a copy, slot 2 is chosen first and then slot 3;
// assigning the new store drops the last hold on slot 2's lock and so frees it.
RecoveryStore RecoveryStore::Claim(const QString& folder)
{
    RecoveryStore chosen(folder, 0);
    if (!QDir().mkpath(QDir(folder).filePath(RunningFolderName))) {
        qWarning().noquote() << "RecoveryStore : could not make the folder" << folder
                             << "; this window keeps no recovery copy";
        return chosen;
    }
    bool chosenHasCopy = false;
    for (int slot = 1; slot <= MaxSlots && !chosenHasCopy; ++slot) {
        auto lock = std::make_shared<QLockFile>(LockPath(folder, slot));
        // Only a window that no longer runs leaves its lock: a running one's is never stale by age.
        lock->setStaleLockTime(0);
        // No waiting: a slot that another window holds is passed over, and its files are not
        // touched.
        if (!lock->tryLock(0))
            continue;
        RecoveryStore store(folder, slot);
        store.RemoveLeftovers();
        const bool hasCopy = store.HasCopy();
        if (!chosen.mLock || hasCopy) {
            chosen = store;
            // The lock is shared, so copies of the store, such as one given to a worker, keep the
            // slot held as well.
            chosen.mLock = lock;
            chosenHasCopy = hasCopy;
        }
    }
    // The slots after the chosen one may hold temporary files too.
    for (int slot = chosen.mSlot + 1; slot <= MaxSlots && chosen.mLock; ++slot) {
        // Held just for this round, so that no window can start writing in the slot while it is
        // cleared. Slots before the chosen one were dealt with in the loop above.
        QLockFile lock(LockPath(folder, slot));
        lock.setStaleLockTime(0);
        if (lock.tryLock(0))
            RecoveryStore(folder, slot).RemoveLeftovers();
    }
    if (!chosen.mLock)
        qWarning().noquote() << "RecoveryStore : all" << MaxSlots << "windows' slots in" << folder
                             << "are held; this window keeps no recovery copy";
    return chosen;
}

QString RecoveryStore::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Recovery");
}

QString RecoveryStore::CopyPath() const
{
    return QDir(mFolder).filePath(CopyName(mSlot));
}

QString RecoveryStore::TemporaryPath() const
{
    // In the same folder as the copy, because a rename replaces a file in one step only within one
    // file system.
    return QDir(mFolder).filePath(CopyName(mSlot) + QStringLiteral(".part"));
}

void RecoveryStore::RemoveLeftovers() const
{
    // The temporary copy, the archive's and main.xml's hidden files beside it, and main.xml files that
    // copies of earlier versions wrote.
    const QString part = QFileInfo(TemporaryPath()).fileName();
    const QDir folder(mFolder);
    // Names that begin with a dot are listed only with QDir::Hidden.
    const QStringList names = folder.entryList(
        { part, QLatin1Char('.') + part + QLatin1Char('*'), QStringLiteral("main-??????.xml") },
        QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        qInfo().noquote() << "RecoveryStore : removing" << folder.filePath(name)
                          << ", left by a write that a window did not finish";
        QFile::remove(folder.filePath(name));
    }
    // A recording's rows without the copy they belong to.
    if (!HasCopy())
        RecoveryJournal::Remove(CopyPath());
}

bool RecoveryStore::HasCopy() const
{
    return QFileInfo(CopyPath()).isFile();
}

QDateTime RecoveryStore::CopyTime() const
{
    const QFileInfo info(CopyPath());
    if (!info.isFile())
        return QDateTime();
    // A recording's rows appended since the copy was written count.
    const QDateTime rows = RecoveryJournal::LastAppendTime(CopyPath());
    // The later of the two counts: a copy of 10:30 with rows appended at 10:42 gives 10:42. A
    // journal of another copy yields an invalid time and is ignored.
    return rows.isValid() && rows > info.lastModified() ? rows : info.lastModified();
}

bool RecoveryStore::Write(const CopyWriter& writer)
{
    if (!QDir().mkpath(mFolder)) {
        qWarning().noquote() << "RecoveryStore : could not make the folder" << mFolder;
        return false;
    }
    const QString temporary = TemporaryPath();
    // With an old file gone, the isFile() test below proves that this writer made the file, not
    // one before it.
    QFile::remove(temporary);
    bool written = false;
    try {
        // The writer's word alone is not enough: a missing file is a failure too, and the old copy
        // is then not touched.
        written = writer(temporary) && QFileInfo(temporary).isFile();
    } catch (const std::exception& error) {
        qWarning().noquote() << "RecoveryStore : writing the recovery copy failed:" << error.what();
    }
    if (!written) {
        qWarning().noquote() << "RecoveryStore : the recovery copy was not written; the previous one stays";
        QFile::remove(temporary);
        return false;
    }
    // rename() replaces the old copy in one step; QFile::rename would remove it first.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(CopyPath()).constData())
        != 0) {
        qWarning().noquote() << "RecoveryStore : could not rename" << temporary << "to" << CopyPath() << ":"
                             << std::strerror(errno);
        QFile::remove(temporary);
        return false;
    }
    // A journal of the replaced copy may still lie beside the new one. Its tag no longer fits, so
    // it is not read as part of this copy.
    return true;
}

bool RecoveryStore::IsReadable() const
{
    ZZipArchive archive;
    if (!archive.OpenForReading(CopyPath()))
        return false;
    // Looks only for the name of main.xml among the entries and unpacks nothing, so the entry's
    // content is not checked here.
    for (qint64 index = 0; index < archive.EntryCount(); ++index) {
        if (archive.EntryName(index) == MainXmlName)
            return true;
    }
    return false;
}

QString RecoveryStore::Offer()
{
    QFile::remove(TemporaryPath());
    if (!HasCopy())
        return QString();
    // Tested before the question, so the user is not asked about a copy that cannot be opened.
    if (!IsReadable()) {
        qWarning().noquote() << "RecoveryStore : the recovery copy" << CopyPath() << "is damaged; deleted";
        ZAskRequest request;
        request.mId = QString::fromLatin1(DamagedQuestionId);
        request.mKind = ZAskKind::Warning;
        request.mText = ZResourceManager::GetString(RecoveryDamagedText);
        request.mButtons = ZAskButton::Ok;
        request.mParent = QApplication::activeWindow();
        IUserAsker::Instance().Ask(request);
        Discard();
        return QString();
    }
    ZAskRequest request;
    request.mId = QString::fromLatin1(OfferQuestionId);
    request.mKind = ZAskKind::Question;
    // CopyTime includes rows still in the journal, so the time shown is that of the last data
    // kept.
    request.mText = ZResourceManager::GetString(RecoveryOfferText).arg(TimeWords(CopyTime()));
    request.mButtons = ZAskButton::Yes | ZAskButton::No;
    request.mDefaultButton = ZAskButton::Yes;
    request.mEscapeButton = ZAskButton::No;
    request.mParent = QApplication::activeWindow();
    // Any answer but Yes, Escape included, goes on to Discard. On Yes the copy and its journal
    // both stay; the rows are not folded in here, so the path leads to the copy without them until
    // RecoveryJournal::FoldInto has run.
    if (IUserAsker::Instance().Ask(request).mButton == ZAskButton::Yes)
        return CopyPath();
    Discard();
    return QString();
}

void RecoveryStore::Discard()
{
    QFile::remove(TemporaryPath());
    // The rows go before the copy, since they are of no use without it. The slot's lock stays
    // held, so the window can write a new copy afterwards.
    RecoveryJournal::Remove(CopyPath());
    if (HasCopy() && !QFile::remove(CopyPath()))
        qWarning().noquote() << "RecoveryStore : could not delete the recovery copy" << CopyPath();
}
