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
class QAction;
class QDateTime;
class QDir;
class QDockWidget;
class QImage;
class QMenu;
class QMimeData;
class QPainter;
class QPixmap;
class QPrinter;
class QScrollArea;
class QSize;
class QTextStream;
class QToolBar;
class VNJournalSnapshot;
class VNJournalThumbnail;
class VNJournalThumbnailFrame;
class VNJournalTitleBar;

// The journal of page snapshots, in the main window's dock: a tool bar, and a column of thumbnails, one
// per shown snapshot, in a scroll area. Every change is an undo command; the commands change the
// journal only through its list operations, which keep the shown list, the thumbnails, the selection
// and the actions in step.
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

    // The tool bar's actions in their order there.
    enum JournalAction {
        ExportAction,
        PrintAction,
        ReviewAction,
        DeleteAction,
        MoveEarlierAction,
        MoveLaterAction,
        AnnotationsAction,
        JournalActionCount
    };

    // The parent is the dock; a title bar of the journal's kind is connected to it.
    VNJournal(QWidget* titleBarWidget, QWidget* parentDock);
    ~VNJournal() override;

    static int GetMinimumJournalWidth() { return MinimumJournalWidth; }
    void SetMainWindow(QWidget* mainWindow) { mMainWindow = mainWindow; }
    QWidget* GetMainWindow() const { return mMainWindow; }
    // Null when the journal is not in a dock, or the dock's title bar is another one.
    QDockWidget* GetDockWidget() const;
    VNJournalTitleBar* GetTitleBar() const;
    VNJournalThumbnailFrame* GetThumbnailFrame() const { return mThumbnailFrame; }
    QScrollArea* GetScrollArea() const { return mScrollArea; }
    QToolBar* GetToolBar() const { return mToolBar; }
    QAction* GetAction(JournalAction action) const;
    int GetThumbnailWidth() const { return mThumbnailWidth; }
    // The thumbnail width for a panel of that size.
    int GetThumbnailWidthFor(const QSize& size) const;
    bool AreAnnotationsVisible() const { return mAnnotationsVisible; }
    ItemSelectionTracker& GetSelection() { return mSelection; }
    // Hides the dock that holds the journal when it shows, shows it otherwise; the new visibility.
    bool ToggleJournalVisibility();
    void Toggle() { ToggleJournalVisibility(); }
    void UpdateActions();
    void UpdateMoveActions();

    // The drag data of a thumbnail: its picture, its file, the picture display kind naming the file, and
    // the dragged indices (every selected one when the thumbnail is selected). Null for no snapshot.
    QMimeData* CreateDragData(VNJournalThumbnail* thumbnail) const;

    // Writes the page "<name>.html" and its pictures "<name><n>.<extension>" into the folder, or into a
    // sub-folder of that name when one is given (a dated one when it is taken). Only the typed name's
    // file-name part counts. False, after telling the user which file failed, when the page or a
    // picture was not written; an empty name is refused the same way.
    bool ExportJournalToHtml(const QString& folder, const QString& subFolderName, const QString& fileName,
        const QString& pictureExtension);
    // The same at a given moment, which names a dated sub-folder.
    bool ExportJournalToHtml(const QString& folder, const QString& subFolderName, const QString& fileName,
        const QString& pictureExtension, const QDateTime& now);
    // The page the last export that succeeded wrote; empty before one.
    QString GetLastExportedPage() const { return mLastExportedPage; }
    // One table per snapshot, copying its picture beside the page; the pictures that could not be copied
    // are added to failed.
    void WriteHtmlSnapshotTables(const QDir& targetFolder, QTextStream& stream, const QString& fileName,
        const QString& pictureExtension, QStringList& failed);

    QSize sizeHint() const override;

    // Takes a snapshot of the picture, titled after the page (none: the plain title), as an undo step.
    // A picture handed over (moved in) becomes the snapshot's without a copy.
    bool AddSnapshot(QImage picture, const QString& pageName);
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
    void SlotHideJournal();
    void SlotToggleAnnotationVisiblity();
    void SlotReviewSelectedSnapshot();
    void SlotDeleteSelectedSnapshots();
    void SlotMoveSelectedSnapshotEarlier();
    void SlotMoveSelectedSnapshotLater();
    void SlotPrintJournal();
    void SlotExportJournalToHtml();
    void SlotThumbnailPressed(VNJournalThumbnail* thumbnail, bool leftClick, Qt::KeyboardModifiers modFlags);
    void SlotThumbnailReleased(VNJournalThumbnail* thumbnail, bool leftClick, Qt::KeyboardModifiers modFlags);
    void SlotThumbnailDoubleClicked(VNJournalThumbnail* thumbnail, Qt::KeyboardModifiers modFlags);
    void SlotThumbnailDragBegun(VNJournalThumbnail* thumbnail);
    void SlotThumbnailTitleChanged(VNJournalThumbnail* thumbnail, const QString& newTitle);
    void SlotThumbnailAnnotationChanged(VNJournalThumbnail* thumbnail, const QString& newAnnotation);
    // The snapshot viewer's edits.
    void SlotSnapshotAnnotationChanged(int snapshotIndex, const QString& newAnnotation);
    void SlotDeleteAllSnapshots();
    void SlotThumbnailContextMenuInvoked(VNJournalThumbnail* thumbnail, const QPoint& globalPos);
    void SlotSelectThumbnailsViaRect(const QRect& rect, Qt::KeyboardModifiers modFlags);
    // One viewer per showing; its steps to the neighbours arrive here again.
    void SlotShowSnapshot(int snapshotIndex);
    // A drop of dragged snapshots on the column: indices already checked against the count.
    void SlotSnapshotsDropped(const QList<int>& indices, int gap);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CreateUi();
    QAction* AddToolBarAction(
        QToolBar* toolBar, const QString& icon, const QString& text, void (VNJournal::*slot)(), bool enabled);
    // Tells the user which file of the export failed.
    void ReportExportFailure(int textId, const QString& name);
    void AddThumbnail(int position, VNJournalThumbnail* thumbnail);
    VNJournalThumbnail* MakeThumbnail(VNJournalSnapshot* snapshot);
    void DropThumbnailAt(int index);
    QWidget* Dock() const;
    bool PrintSnapshots(QPrinter* printer, const QVector<VNJournalSnapshot*>& snapshots);

    QWidget* mMainWindow = nullptr;
    bool mShownOnce = false;
    QToolBar* mToolBar = nullptr;
    QScrollArea* mScrollArea = nullptr;
    QAction* mActions[JournalActionCount] = {};
    QMenu* mPanelMenu = nullptr;
    QMenu* mThumbnailMenu = nullptr;
    VNJournalThumbnailFrame* mThumbnailFrame = nullptr;
    QVector<VNJournalSnapshot*> mSnapshots;
    QVector<VNJournalSnapshot*> mRemoved;
    ItemSelectionTracker mSelection;
    bool mAnnotationsVisible = true;
    QString mLastExportedPage;
    int mThumbnailWidth = DefaultThumbnailWidth;
};
