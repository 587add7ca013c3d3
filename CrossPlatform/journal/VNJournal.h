#pragma once
#include "framework/core/selection/ISelectableItemsOwner.h"
#include "framework/core/selection/ItemSelectionTracker.h"
#include "framework/core/xml/ISavable.h"

#include <QFrame>
#include <QList>
#include <QVector>

class QImage;
class QPixmap;
class QScrollArea;
class QSize;
class VNJournalSnapshot;
class VNJournalThumbnail;
class VNJournalThumbnailFrame;
class VNJournalTitleBar;

// The journal of page snapshots, in the main window's dock: a column of thumbnails, one per shown
// snapshot, in a scroll area. Every change is an undo command; the commands change the journal only
// through its list operations, which keep the shown list, the thumbnails and the selection in step.
// Snapshots that a command takes out are parked in the removed list, so that undo brings the very same
// records back. The journal owns the records of both lists. The experiment file keeps the pictures as
// PNG files in the staging folder's images folder and names them in the "Journal" element. Main
// thread.
class VNJournal : public QFrame, public ISelectableItemsOwner, public ISavable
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
    bool AreAnnotationsVisible() const { return mAnnotationsVisible; }
    ItemSelectionTracker& GetSelection() { return mSelection; }
    // Shows the dock that holds the journal when it is hidden, hides it otherwise.
    void Toggle();

    // Takes a snapshot of the picture, titled after the page (none: the plain title), as an undo step.
    bool AddSnapshot(const QImage& picture, const QString& pageName);
    bool DeleteSnapshot(int index);
    // One undo step deleting the snapshots at the ascending indices.
    bool DeleteSnapshots(const QList<int>& indices);
    bool DeleteSnapshotRange(int first, int last);

    int GetSnapshotCount() const { return mSnapshots.size(); }
    // Null for an index outside the shown list.
    VNJournalSnapshot* GetSnapshot(int index) const;
    bool GetSnapshotAnnotation(int index, QString& annotation) const;
    // A negative index is the last snapshot; an empty size gives the picture as it is, any other the
    // picture fitted into it. False when there is no such snapshot.
    bool GetSnapshotPixmap(int index, const QSize& size, QPixmap& picture) const;

    // The list operations of the undo commands. A record not where the call says it is, or an index
    // outside the list, changes nothing and gives false.
    bool InsertSnapshot(VNJournalSnapshot* snapshot, int index, bool updateActions);
    bool RemoveSnapshot(VNJournalSnapshot* snapshot, int index);
    bool RestoreSnapshot(VNJournalSnapshot* snapshot, int index);
    bool DestroySnapshot(VNJournalSnapshot* snapshot);
    bool RemoveAllSnapshots(int& count);
    bool RestoreAllSnapshots(int count);
    bool MoveSnapshot(int from, int to);
    void SetSnapshotTitle(int index, const QString& title);
    void SetSnapshotAnnotation(int index, const QString& annotation);
    void SetAnnotationsVisible(bool visible);
    int IndexOfRemovedSnapshot(const VNJournalSnapshot* snapshot) const;
    int GetRemovedSnapshotCount() const { return mRemoved.size(); }
    void CreateThumbnails();

    int GetItemCount() const override;
    int GetItemIndex(const ISelectableItem* item) const override;
    ISelectableItem* GetItemAt(int index) const override;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

signals:
    void JournalVisibilityChanged(bool visible);

public slots:
    void SlotThumbnailPressed(VNJournalThumbnail* thumbnail, bool leftClick, Qt::KeyboardModifiers modFlags);
    void SlotThumbnailReleased(VNJournalThumbnail* thumbnail, bool leftClick, Qt::KeyboardModifiers modFlags);
    void SlotThumbnailTitleChanged(VNJournalThumbnail* thumbnail, const QString& newTitle);
    void SlotThumbnailAnnotationChanged(VNJournalThumbnail* thumbnail, const QString& newAnnotation);
    void SlotSelectThumbnailsViaRect(const QRect& rect, Qt::KeyboardModifiers modFlags);
    // A drop of dragged snapshots on the column: indices already checked against the count.
    void SlotSnapshotsDropped(const QList<int>& indices, int gap);

private:
    void AddThumbnail(int position, VNJournalThumbnail* thumbnail);
    VNJournalThumbnail* MakeThumbnail(VNJournalSnapshot* snapshot);
    void DropThumbnailAt(int index);
    QWidget* Dock() const;

    VNJournalTitleBar* mTitleBar = nullptr;
    QWidget* mMainWindow = nullptr;
    QScrollArea* mScrollArea = nullptr;
    VNJournalThumbnailFrame* mThumbnailFrame = nullptr;
    QVector<VNJournalSnapshot*> mSnapshots;
    QVector<VNJournalSnapshot*> mRemoved;
    ItemSelectionTracker mSelection;
    bool mAnnotationsVisible = true;
    int mThumbnailWidth = DefaultThumbnailWidth;
};
