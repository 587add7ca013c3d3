#pragma once
#include "framework/core/selection/ISelectableItemsOwner.h"
#include "framework/core/selection/ItemSelectionTracker.h"
#include "framework/core/xml/ISavable.h"

#include <QFrame>
#include <QList>
#include <QVector>

struct JournalPrintLayout;
struct ProgressSteps;
class QFont;
class QFontMetrics;
class QImage;
class QPainter;
class QPixmap;
class QPrinter;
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

    // Runs the print dialog (pages stand for snapshots, 1-based) and prints what it asks for; for a
    // single snapshot the dialog opens on that one.
    void PrintJournal(
        QWidget* parent, bool allowSelection, bool allowPageRange, bool singleSnapshot, int snapshotIndex);
    // Opens the progress window and the printer with 1-inch margins and measures the page; false, with
    // the progress window closed again, when printing cannot start.
    bool BeginPrinting(
        QPrinter* printer, QPainter* painter, ProgressSteps& steps, JournalPrintLayout& layout);
    void GetPrintPageMetrics(
        QPrinter* printer, const QFont& font, const QFontMetrics& metrics, JournalPrintLayout& layout) const;
    // Fills the block's measures into the layout.
    int GetPrintBlockHeight(
        const VNJournalSnapshot* snapshot, const QFontMetrics& metrics, JournalPrintLayout& layout) const;
    // As many blocks per page as fit; false when nothing was printed.
    virtual bool PrintSnapshotRange(QPrinter* printer, int first, int last);
    virtual bool PrintSnapshotList(QPrinter* printer, const QList<int>& indices);
    void PrintSnapshot(QPrinter* printer, QPainter* painter, const VNJournalSnapshot* snapshot,
        const JournalPrintLayout& layout, int y) const;
    bool PrintSelectedSnapshots(QPrinter* printer);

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
    void SlotThumbnailDoubleClicked(VNJournalThumbnail* thumbnail, Qt::KeyboardModifiers modFlags);
    void SlotThumbnailTitleChanged(VNJournalThumbnail* thumbnail, const QString& newTitle);
    void SlotThumbnailAnnotationChanged(VNJournalThumbnail* thumbnail, const QString& newAnnotation);
    void SlotSelectThumbnailsViaRect(const QRect& rect, Qt::KeyboardModifiers modFlags);
    // A drop of dragged snapshots on the column: indices already checked against the count.
    void SlotSnapshotsDropped(const QList<int>& indices, int gap);
    // The snapshot viewer's edits and steps.
    void SlotSnapshotAnnotationChanged(int snapshotIndex, const QString& newAnnotation);
    void SlotShowSnapshot(int snapshotIndex);

private:
    void AddThumbnail(int position, VNJournalThumbnail* thumbnail);
    VNJournalThumbnail* MakeThumbnail(VNJournalSnapshot* snapshot);
    void DropThumbnailAt(int index);
    QWidget* Dock() const;
    bool PrintSnapshots(QPrinter* printer, const QVector<VNJournalSnapshot*>& snapshots);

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
