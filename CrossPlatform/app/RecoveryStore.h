#pragma once
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class QLockFile;

// The recovery copy of a modified experiment in a per-user folder, so that work survives a program
// that did not end normally. A copy is written into a temporary file and replaces the old one only
// by an atomic rename, so a crash while writing leaves the previous copy whole. At the next start the
// copy is offered through the user asker; it is deleted on a normal exit and when the teacher
// declines it. Each running window of the program keeps its copy in a slot of its own (its copy's
// name and a lock file that the window holds while it runs), so the copies of several windows that
// ended abnormally are all kept and each is offered at a later start. Main thread, but for Write,
// which a worker may run on a copy of the store, one write at a time.
class RecoveryStore
{
public:
    // Writes a copy into the path it is given; false (or an exception) when it could not.
    using CopyWriter = std::function<bool(const QString& path)>;

    static constexpr const char* OfferQuestionId = "OpenRecoveryCopy";
    static constexpr const char* DamagedQuestionId = "RecoveryCopyDamaged";

    // The most windows that keep copies at once.
    static constexpr int MaxSlots = 16;

    // folder: where the copy lives (made when missing); slot: whose copy (1 is the first window's).
    explicit RecoveryStore(QString folder, int slot = 1);
    // The store of a starting window: the slot of a copy that a window which did not end normally
    // left, else the first slot no running window holds; held until the last copy of this store
    // goes. The temporary files of every slot no window holds (writes cut short) are removed. Not
    // claimed, with a log line, when every slot is held or the folder cannot be made.
    static RecoveryStore Claim(const QString& folder);
    bool IsClaimed() const { return mLock != nullptr; }
    int Slot() const { return mSlot; }

    // The per-user folder of the program's recovery copy.
    static QString DefaultFolder();

    QString CopyPath() const;
    bool HasCopy() const;
    // When the copy was written; invalid without one.
    QDateTime CopyTime() const;

    // Lets the writer fill a temporary file and renames it over the copy. False, with a log line and
    // the old copy kept, when the folder, the writer (also by an exception) or the rename fails.
    bool Write(const CopyWriter& writer);
    // Asks whether the copy is to be opened: its path when the teacher accepts, empty otherwise. A
    // declined copy is deleted; a damaged one is refused with a word and deleted.
    QString Offer();
    // Deletes the copy and any left-over temporary file (normal exit, declined offer).
    void Discard();

private:
    QString TemporaryPath() const;
    // Removes what a write of this slot's copy cut short left (no window may hold the slot).
    void RemoveLeftovers() const;
    bool IsReadable() const;
    static QString LockPath(const QString& folder, int slot);

    QString mFolder;
    int mSlot = 1;
    std::shared_ptr<QLockFile> mLock;
};
