#pragma once
#include "framework/core/xml/ISavable.h"

#include <QFrame>
#include <QVector>

class QImage;
class QPixmap;
class QScrollArea;
class QShowEvent;
class QSize;
class VNJournalSnapshot;
class VNJournalThumbnail;
class VNJournalThumbnailFrame;
class VNJournalTitleBar;

// The journal of page snapshots, in the main window's dock: a column of thumbnails, one per snapshot,
// in a scroll area. The journal owns its snapshots; adding one is an undo step. The experiment file
// keeps the pictures as PNG files in the staging folder's images folder and names them in the
// "Journal" element. Main thread.
class VNJournal : public QFrame, public ISavable
{
    Q_OBJECT

public:
    static constexpr int DefaultThumbnailWidth = 100;
    static constexpr int MinimumJournalWidth = 145;

    VNJournal(VNJournalTitleBar* titleBar, QWidget* parentDock);
    ~VNJournal() override;

    void SetMainWindow(QWidget* mainWindow) { mMainWindow = mainWindow; }
    QWidget* GetMainWindow() const { return mMainWindow; }
    VNJournalTitleBar* GetTitleBar() const { return mTitleBar; }
    VNJournalThumbnailFrame* GetThumbnailFrame() const { return mThumbnailFrame; }
    QScrollArea* GetScrollArea() const { return mScrollArea; }
    int GetThumbnailWidth() const { return mThumbnailWidth; }
    // Pushes the snapshot as an undo command; pageName empty: the plain title.
    void AddSnapshot(const QImage& image, const QString& pageName);
    int GetSnapshotCount() const { return mSnapshots.size(); }
    // Null for an index outside the journal.
    VNJournalSnapshot* GetSnapshot(int index) const;
    // The snapshot's picture scaled into size; index -1 is the newest. False when there is none.
    bool GetThumbnail(int index, const QSize& size, QPixmap& thumbnail) const;
    // Shows the dock that holds the journal when it is hidden, hides it otherwise.
    void Toggle();

    // Used by the undo command. The journal owns an inserted snapshot; a taken one goes to the caller.
    void InsertSnapshot(int index, VNJournalSnapshot* snapshot);
    VNJournalSnapshot* TakeSnapshot(int index);
    // Takes the snapshot out and deletes it.
    void RemoveSnapshot(int index);

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

signals:
    void JournalVisibilityChanged(bool visible);

private:
    // Makes the snapshot's thumbnail at the current width and puts it into the column at position.
    void AddThumbnail(int position, VNJournalThumbnail* thumbnail);
    void DeleteAllSnapshots();
    QWidget* Dock() const;

    VNJournalTitleBar* mTitleBar = nullptr;
    QWidget* mMainWindow = nullptr;
    QScrollArea* mScrollArea = nullptr;
    VNJournalThumbnailFrame* mThumbnailFrame = nullptr;
    QVector<VNJournalSnapshot*> mSnapshots;
    int mThumbnailWidth = DefaultThumbnailWidth;
};
