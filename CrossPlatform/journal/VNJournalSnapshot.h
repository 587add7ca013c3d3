#pragma once
#include "framework/core/xml/ISavable.h"

#include <QDateTime>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <future>

class QLabel;

// One journal snapshot: the picture taken of the workbook, its title, the moment it was taken and the
// user's annotation. Every snapshot made by the user owns a PNG file "JournalSnapshot<n>.png" in the
// staging folder's images folder; the file stays when the snapshot is deleted. Owned by the journal's
// lists. Main thread only (the file counter is process-wide and not locked); the PNG is encoded on a
// worker of its own, from a copy of the picture, which Save and the destructor wait for.
class VNJournalSnapshot : public ISavable
{
public:
    // Empty record, filled by Load.
    VNJournalSnapshot();
    // Starts with the annotation prompt and writes the picture file.
    VNJournalSnapshot(const QPixmap& picture, const QString& title, const QDateTime& dateTime);
    ~VNJournalSnapshot() override;

    // A new snapshot of the same picture, title and time, with a picture file of its own.
    static VNJournalSnapshot* CopyOf(const VNJournalSnapshot& other);

    // The process-wide counter behind the picture file names; saved with the journal.
    static std::uint32_t GetNextSnapshotIndex();
    static void SetNextSnapshotIndex(std::uint32_t index);
    // The annotation a new snapshot starts with.
    static QString DefaultAnnotation();

    // Chooses a free file name, takes it at once and starts writing the picture there. A failed write is
    // logged, told to the user once, and retried by the next Save; the picture stays in memory. False
    // when the file could not even be made.
    bool SavePictureFile();
    // Waits for the picture's write under way, if any; true when the file holds the picture (written
    // here or read by Load).
    bool WaitForPictureFile();

    void ShowInLabel(QLabel* label) const;
    void GetPixmap(QPixmap& picture) const;
    void GetScaledPixmap(int width, int height, Qt::AspectRatioMode aspectMode,
        Qt::TransformationMode transformMode, QPixmap& picture) const;
    QString GetDateTimeText() const;
    // The annotation as an exported page or a printout shows it: empty while it is still the prompt.
    QString GetWrittenAnnotation() const;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    QPixmap mPicture;
    QString mTitle;
    QDateTime mDateTime;
    QString mAnnotation;
    // Absolute path of the picture file; empty for a loaded snapshot without one.
    QString mPicturePath;

private:
    bool WritePicture();
    void WriteFailed();

    bool mPictureFileWritten = false;
    std::future<bool> mPendingWrite;
};
