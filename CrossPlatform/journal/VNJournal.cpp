/*
 * Keeps an ordered list of snapshots and shows them as a column of selectable thumbnails under a
 * tool bar. Edits by the user become commands handed to ZUndoStack::PushOrRun, while the methods
 * that change the lists, such as RemoveSnapshot and MoveSnapshot, push nothing themselves.
 * mSnapshots and the thumbnail frame must stay in step, since one index addresses both. A snapshot
 * taken out by RemoveSnapshot or RemoveAllSnapshots moves to mRemoved, from where it can be
 * restored or destroyed. Code that drops thumbnails from a live journal updates the selection
 * first.
 */
#include "CrossPlatform/journal/VNJournal.h"

#include "CrossPlatform/journal/ChangeSnapshotAnnotationCommand.h"
#include "CrossPlatform/journal/ChangeSnapshotTitleCommand.h"
#include "CrossPlatform/journal/DeleteAllJournalSnapshotsCommand.h"
#include "CrossPlatform/journal/DeleteJournalSnapshotCommand.h"
#include "CrossPlatform/journal/InsertJournalSnapshotCommand.h"
#include "CrossPlatform/journal/MoveJournalSnapshotCommand.h"
#include "CrossPlatform/journal/MoveJournalSnapshotsCommand.h"
#include "CrossPlatform/journal/ToggleJournalAnnotationVisibilityCommand.h"
#include "CrossPlatform/journal/VNJournalSnapshot.h"
#include "CrossPlatform/journal/VNJournalSnapshotDialog.h"
#include "CrossPlatform/journal/VNJournalThumbnail.h"
#include "CrossPlatform/journal/VNJournalThumbnailFrame.h"
#include "CrossPlatform/journal/VNJournalTitleBar.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/selection/DraggedIndices.h"
#include "framework/core/ui/IUserAsker.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDockWidget>
#include <QDomElement>
#include <QDrag>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QScrollArea>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int JournalSnapshotTextId = 19001;
constexpr int JournalPageSnapshotTextId = 19002;
constexpr int DeleteSeveralTextId = 19035;
const QString SnapshotElement = QStringLiteral("Snapshot");
const QString NextSnapshotIndexAttribute = QStringLiteral("NextSnapshotIndex");
constexpr int MinimumScrollAreaWidth = 135;
constexpr int JournalReviewTextId = 19005;
constexpr int JournalDeleteTextId = 19006;
constexpr int JournalMoveEarlierTextId = 19007;
constexpr int JournalMoveLaterTextId = 19008;
constexpr int JournalAnnotationsTextId = 19009;
constexpr int JournalPrintTextId = 19010;
constexpr int JournalExportTextId = 19011;
constexpr int JournalDeleteAllTextId = 19012;
constexpr int JournalDragPictureSize = 64;
constexpr int JournalToolBarIconSize = 16;

} // namespace

// The interface is built before the title bar receives this journal, so the bar never sees one
// without its widgets. With a null widget, or one of another class, the journal simply works
// without a title bar.
VNJournal::VNJournal(QWidget* titleBarWidget, QWidget* parentDock)
    : QFrame(parentDock)
{
    setObjectName(QStringLiteral("VNJournal"));
    CreateUi();
    if (auto* titleBar = qobject_cast<VNJournalTitleBar*>(titleBarWidget)) {
        connect(titleBar, &VNJournalTitleBar::JournalHidden, this, &VNJournal::SlotHideJournal);
        titleBar->SetJournal(this);
    }
}

VNJournal::~VNJournal()
{
    // The thumbnails point at the snapshots: they go first.
    mThumbnailFrame->RemoveAllThumbnails();
    qDeleteAll(mSnapshots);
    // A snapshot sits in one of the two lists at a time, because each method that moves it takes
    // it out of one before or while adding it to the other. That is why deleting both lists frees
    // none twice.
    qDeleteAll(mRemoved);
}

void VNJournal::CreateUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mToolBar = new QToolBar(this);
    mToolBar->setObjectName(QStringLiteral("mMainToolBar"));
    mToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Small icons, so that all seven fit the panel's usual width.
    mToolBar->setIconSize(QSize(JournalToolBarIconSize, JournalToolBarIconSize));
    // The actions start disabled. UpdateActions enables them once there are snapshots or a
    // selection, so code that fills the journal has to call it.
    mActions[ExportAction] = AddToolBarAction(mToolBar, QStringLiteral("journal_ExportToHTML.ico"),
        ZResourceManager::GetString(JournalExportTextId), &VNJournal::SlotExportJournalToHtml, false);
    mActions[PrintAction] = AddToolBarAction(mToolBar, QStringLiteral("file_Print.ico"),
        ZResourceManager::GetString(JournalPrintTextId), &VNJournal::SlotPrintJournal, false);
    mToolBar->addSeparator();
    mActions[ReviewAction] = AddToolBarAction(mToolBar, QStringLiteral("journal_ShowFull.ico"),
        ZResourceManager::GetString(JournalReviewTextId), &VNJournal::SlotReviewSelectedSnapshot, false);
    mActions[DeleteAction] = AddToolBarAction(mToolBar, QStringLiteral("journal_DeleteSnap.ico"),
        ZResourceManager::GetString(JournalDeleteTextId), &VNJournal::SlotDeleteSelectedSnapshots, false);
    mActions[MoveEarlierAction] = AddToolBarAction(mToolBar, QStringLiteral("journal_MoveSnapUp.ico"),
        ZResourceManager::GetString(JournalMoveEarlierTextId), &VNJournal::SlotMoveSelectedSnapshotEarlier,
        false);
    mActions[MoveLaterAction] = AddToolBarAction(mToolBar, QStringLiteral("journal_MoveSnapDown.ico"),
        ZResourceManager::GetString(JournalMoveLaterTextId), &VNJournal::SlotMoveSelectedSnapshotLater,
        false);
    mActions[AnnotationsAction] = AddToolBarAction(mToolBar, QStringLiteral("journal_ShowAnnotations.ico"),
        ZResourceManager::GetString(JournalAnnotationsTextId), &VNJournal::SlotToggleAnnotationVisiblity,
        false);
    mActions[AnnotationsAction]->setCheckable(true);
    mActions[AnnotationsAction]->setChecked(true);
    // The names are matched to the actions by position, so this list must follow the numeric order
    // of JournalAction, which differs from nothing but that enum; a new action needs its name at
    // the same place.
    static const char* const actionNames[JournalActionCount]
        = { "mActionExportJournal", "mActionPrintJournal", "mActionReviewSnapshot", "mActionDeleteSnapshots",
              "mActionMoveSnapshotEarlier", "mActionMoveSnapshotLater", "mActionShowAnnotations" };
    for (int action = 0; action < JournalActionCount; ++action)
        mActions[action]->setObjectName(QString::fromLatin1(actionNames[action]));
    layout->addWidget(mToolBar);

    mScrollArea = new QScrollArea(this);
    mScrollArea->setObjectName(QStringLiteral("SnapshotGroupBox"));
    mScrollArea->setWidgetResizable(true);
    mScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Maximum keeps the area from growing past its size hint, so it does not follow a wider panel
    // by itself. resizeEvent makes it follow by raising the minimum width.
    mScrollArea->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    mScrollArea->setMinimumWidth(MinimumScrollAreaWidth);

    auto* column = new QVBoxLayout;
    column->setSpacing(10);
    column->setContentsMargins(5, 5, 5, 5);
    column->setAlignment(Qt::AlignHCenter);
    // Thumbnails stack from the top.
    column->addStretch();
    mThumbnailFrame = new VNJournalThumbnailFrame(this, column, nullptr);
    mThumbnailFrame->setObjectName(QStringLiteral("JournalThumbnailFrame"));
    mThumbnailFrame->setFrameShape(QFrame::NoFrame);
    mThumbnailFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // The scroll area takes ownership of the frame here, which is why the frame is created with a
    // null parent.
    mScrollArea->setWidget(mThumbnailFrame);
    connect(mThumbnailFrame, &VNJournalThumbnailFrame::selectThumbnailsViaRect, this,
        &VNJournal::SlotSelectThumbnailsViaRect);
    connect(
        mThumbnailFrame, &VNJournalThumbnailFrame::snapshotsDropped, this, &VNJournal::SlotSnapshotsDropped);
    layout->addWidget(mScrollArea);
}

QAction* VNJournal::AddToolBarAction(
    QToolBar* toolBar, const QString& icon, const QString& text, void (VNJournal::*slot)(), bool enabled)
{
    QAction* action = toolBar->addAction(QIcon(ZResourceManager::GetImagePath(icon)), text);
    action->setToolTip(text);
    action->setEnabled(enabled);
    // The slot takes no argument, so the checked state that triggered carries is dropped.
    // SlotToggleAnnotationVisiblity therefore works from mAnnotationsVisible instead.
    connect(action, &QAction::triggered, this, slot);
    return action;
}

// Gives null for a value outside the enum's real actions, including JournalActionCount itself.
QAction* VNJournal::GetAction(JournalAction action) const
{
    return action >= 0 && action < JournalActionCount ? mActions[action] : nullptr;
}

// Null while the journal's direct parent is not a dock widget. Callers have to allow for that;
// ToggleJournalVisibility then shows and hides the journal itself.
QDockWidget* VNJournal::GetDockWidget() const
{
    return qobject_cast<QDockWidget*>(parentWidget());
}

VNJournalTitleBar* VNJournal::GetTitleBar() const
{
    QDockWidget* dock = GetDockWidget();
    return dock ? qobject_cast<VNJournalTitleBar*>(dock->titleBarWidget()) : nullptr;
}

bool VNJournal::ToggleJournalVisibility()
{
    QWidget* dock = GetDockWidget();
    if (!dock)
        dock = this;
    // The new state, the first-showing flag and the width are all taken before the dock changes.
    // Showing the journal runs showEvent, which sets mShownOnce, and after that sizeHint no longer
    // offers the wider first width.
    const bool visible = !isVisible();
    const bool firstShowing = visible && !mShownOnce;
    const int width = sizeHint().width();
    dock->setVisible(visible);
    // The main window hides the journal before it docks it.
    if (visible && isHidden())
        show();
    // The window laid the dock out before the journal was in it: the first showing takes the width the
    // journal asks for.
    auto* window = qobject_cast<QMainWindow*>(dock->parentWidget());
    auto* dockWidget = qobject_cast<QDockWidget*>(dock);
    // Only a docked panel is resized: a floating one is not part of the main window's layout, and
    // later showings keep the width the user gave it.
    if (firstShowing && window && dockWidget && !dockWidget->isFloating())
        window->resizeDocks({ dockWidget }, { width }, Qt::Horizontal);
    return visible;
}

// To be called after a change to the number of snapshots or to the selection. Review and Delete
// depend on the selection, whereas annotations, print and export need only one snapshot in the
// journal.
void VNJournal::UpdateActions()
{
    const int count = mThumbnailFrame->GetThumbnailCount();
    const bool selected = mSelection.SelectedCount() > 0;
    mActions[ReviewAction]->setEnabled(selected);
    mActions[DeleteAction]->setEnabled(selected);
    UpdateMoveActions();
    for (JournalAction action : { AnnotationsAction, PrintAction, ExportAction })
        mActions[action]->setEnabled(count > 0);
}

// Moving needs exactly one selected snapshot and a neighbour on that side. With three snapshots,
// index 0 allows only later, index 1 both and index 2 only earlier; with a single snapshot both
// stay off. Split from UpdateActions because a move changes positions but not the count.
void VNJournal::UpdateMoveActions()
{
    const int count = mThumbnailFrame->GetThumbnailCount();
    const int current = mSelection.CurrentIndex();
    const bool single = mSelection.SelectedCount() == 1 && count > 1;
    mActions[MoveEarlierAction]->setEnabled(single && current > 0);
    mActions[MoveLaterAction]->setEnabled(single && current >= 0 && current < count - 1);
}

QSize VNJournal::sizeHint() const
{
    QSize hint = QFrame::sizeHint();
    // The column's policy keeps the layout's hint narrow; the tool bar's seven actions should show.
    hint.setWidth(std::max(hint.width(), mToolBar->sizeHint().width()));
    // Until the first showing the panel also asks for a sixth of the main window: at a window
    // width of 1800 that is 300, used unless the layout or the tool bar wants more.
    if (mMainWindow && !mShownOnce)
        hint.setWidth(std::max(hint.width(), mMainWindow->width() / 6));
    return hint;
}

// Leaves 55 pixels of the panel's width outside the thumbnail, but only when the panel is wide
// enough. A width of 200 gives 145, as 180 exceeds 135; a width of 155 leaves exactly 135, which
// does not exceed it, and gives DefaultThumbnailWidth.
int VNJournal::GetThumbnailWidthFor(const QSize& size) const
{
    const int width = size.width();
    return width - 20 > MinimumScrollAreaWidth ? width - 55 : DefaultThumbnailWidth;
}

void VNJournal::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int width = this->width();
    // The area gets the panel's width less 20, but never under its minimum: a panel of 300 gives
    // 280, one of 150 gives 135.
    mScrollArea->setMinimumWidth(width - 20 > MinimumScrollAreaWidth ? width - 20 : MinimumScrollAreaWidth);
    const int thumbnailWidth = GetThumbnailWidthFor(size());
    // A change of height alone, or between two narrow widths, ends here, which spares setting the
    // width of every thumbnail again. mThumbnailWidth is also what MakeThumbnail uses, so later
    // thumbnails match those already shown.
    if (thumbnailWidth == mThumbnailWidth)
        return;
    mThumbnailWidth = thumbnailWidth;
    for (int index = 0; index < mThumbnailFrame->GetThumbnailCount(); ++index)
        if (VNJournalThumbnail* thumbnail = mThumbnailFrame->GetThumbnail(index))
            thumbnail->SetThumbnailWidth(thumbnailWidth);
}

// The menu is built on first use and kept. It shares the tool bar's action objects, so their
// texts, check mark and enabled state need no upkeep here; only the delete-all entry belongs to
// this menu alone.
void VNJournal::contextMenuEvent(QContextMenuEvent* event)
{
    if (!mPanelMenu) {
        mPanelMenu = new QMenu(this);
        mPanelMenu->setObjectName(QStringLiteral("JournalPanelMenu"));
        mPanelMenu->addAction(mActions[AnnotationsAction]);
        mPanelMenu->addAction(mActions[PrintAction]);
        mPanelMenu->addAction(mActions[ExportAction]);
        mPanelMenu->addSeparator();
        for (JournalAction action : { ReviewAction, DeleteAction, MoveEarlierAction, MoveLaterAction })
            mPanelMenu->addAction(mActions[action]);
        mPanelMenu->addSeparator();
        QAction* deleteAll = mPanelMenu->addAction(ZResourceManager::GetString(JournalDeleteAllTextId));
        deleteAll->setObjectName(QStringLiteral("mActionDeleteAllSnapshots"));
        connect(deleteAll, &QAction::triggered, this, &VNJournal::SlotDeleteAllSnapshots);
    }
    IUserAsker::Instance().ExecMenu(mPanelMenu, event->globalPos());
    event->accept();
}

void VNJournal::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Never reset, so sizeHint and ToggleJournalVisibility treat just the first showing specially,
    // however often the panel is hidden later.
    mShownOnce = true;
    emit JournalVisibilityChanged(true);
}

void VNJournal::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    emit JournalVisibilityChanged(false);
}

// Appends the picture at the end, titled after the page, or with a general title when the page has
// no name. The picture must be made into a pixmap on the GUI thread, and it is moved in because
// the caller's copy is no longer needed.
bool VNJournal::AddSnapshot(QImage picture, const QString& pageName)
{
    const QString title = pageName.isEmpty()
        ? ZResourceManager::GetString(JournalSnapshotTextId)
        : ZResourceManager::GetString(JournalPageSnapshotTextId).arg(pageName);
    auto* snapshot
        = new VNJournalSnapshot(QPixmap::fromImage(std::move(picture)), title, QDateTime::currentDateTime());
    ZUndoStack::PushOrRun(new InsertJournalSnapshotCommand(this, snapshot, mSnapshots.size()));
    return true;
}

// An index without a snapshot returns false before a command is made, so it leaves no empty undo
// step.
bool VNJournal::DeleteSnapshot(int index)
{
    VNJournalSnapshot* snapshot = GetSnapshot(index);
    if (!snapshot)
        return false;
    ZUndoStack::PushOrRun(new DeleteJournalSnapshotCommand(this, snapshot, index));
    return true;
}

// Deletes several snapshots as one undo step. The indices must be in ascending order, because the
// loop runs through the list backwards: for 1, 3, 4 it removes 4, then 3, then 1, and no removal
// shifts an index still to come. Indices without a snapshot are skipped, and true means only that
// the list was not empty.
bool VNJournal::DeleteSnapshots(const QList<int>& indices)
{
    if (indices.isEmpty())
        return false;
    mSelection.Clear(false, this);
    ZUndoStack* stack = ZUndoStack::Instance();
    stack->BeginMacro(ZResourceManager::GetString(DeleteSeveralTextId));
    // From the highest index down, so the lower ones stay where they are.
    for (int i = indices.size() - 1; i >= 0; --i) {
        const int index = indices.at(i);
        if (VNJournalSnapshot* snapshot = GetSnapshot(index))
            ZUndoStack::PushOrRun(new DeleteJournalSnapshotCommand(this, snapshot, index));
    }
    stack->EndMacro();
    return true;
}

// Both ends are included: 2 to 4 gives the ascending list 2, 3, 4 that DeleteSnapshots requires. A
// reversed range returns false.
bool VNJournal::DeleteSnapshotRange(int first, int last)
{
    if (last < first)
        return false;
    QList<int> indices;
    for (int index = first; index <= last; ++index)
        indices << index;
    return DeleteSnapshots(indices);
}

// Gives null for a negative index or one past the end. Many callers rely on this as their only
// range check, including those that pass on the -1 of a failed lookup.
VNJournalSnapshot* VNJournal::GetSnapshot(int index) const
{
    return index >= 0 && index < mSnapshots.size() ? mSnapshots.at(index) : nullptr;
}

bool VNJournal::GetSnapshotAnnotation(int index, QString& annotation) const
{
    const VNJournalSnapshot* snapshot = GetSnapshot(index);
    if (!snapshot)
        return false;
    annotation = snapshot->mAnnotation;
    return true;
}

// A negative index means the newest position, the last in the list: with five snapshots, -1 reads
// index 4. In an empty journal that becomes -1 again, so GetSnapshot gives null and the caller's
// picture is left untouched. An empty size asks for the picture unscaled.
bool VNJournal::GetSnapshotPixmap(int index, const QSize& size, QPixmap& picture) const
{
    const VNJournalSnapshot* snapshot = GetSnapshot(index < 0 ? mSnapshots.size() - 1 : index);
    if (!snapshot)
        return false;
    if (size.isEmpty())
        snapshot->GetPixmap(picture);
    else
        snapshot->GetScaledPixmap(
            size.width(), size.height(), Qt::KeepAspectRatio, Qt::SmoothTransformation, picture);
    return true;
}

// Only builds the widget at the current width; it is neither placed in the column nor connected
// until AddThumbnail gets it.
VNJournalThumbnail* VNJournal::MakeThumbnail(VNJournalSnapshot* snapshot)
{
    return new VNJournalThumbnail(snapshot, mThumbnailWidth, mThumbnailFrame);
}

// Places a thumbnail and wires its signals, but leaves mSnapshots alone: the caller must add the
// snapshot at the same position. The annotation state is set first, so a restored thumbnail
// follows the present setting rather than the one in force when it was removed.
void VNJournal::AddThumbnail(int position, VNJournalThumbnail* thumbnail)
{
    thumbnail->SetAnnotationVisible(mAnnotationsVisible);
    mThumbnailFrame->InsertThumbnail(position, thumbnail);
    // The signals carry the thumbnail and not an index, because inserts, removals and moves shift
    // indices. The slots look up the current one when they need it.
    connect(thumbnail, &VNJournalThumbnail::thumbnailPressed, this, &VNJournal::SlotThumbnailPressed);
    connect(thumbnail, &VNJournalThumbnail::thumbnailReleased, this, &VNJournal::SlotThumbnailReleased);
    connect(
        thumbnail, &VNJournalThumbnail::thumbnailDoubleClicked, this, &VNJournal::SlotThumbnailDoubleClicked);
    connect(
        thumbnail, &VNJournalThumbnail::thumbnailTitleChanged, this, &VNJournal::SlotThumbnailTitleChanged);
    connect(thumbnail, &VNJournalThumbnail::thumbnailAnnotationChanged, this,
        &VNJournal::SlotThumbnailAnnotationChanged);
    connect(thumbnail, &VNJournalThumbnail::thumbnailDragBegun, this, &VNJournal::SlotThumbnailDragBegun);
    connect(thumbnail, &VNJournalThumbnail::thumbnailContextMenuInvoked, this,
        &VNJournal::SlotThumbnailContextMenuInvoked);
}

// The selection is told first, while the thumbnail still exists and is in the frame. The true
// passed to TakeThumbnail marks the widget as finished with, unlike in MoveSnapshot, which passes
// false and puts the same widget back.
void VNJournal::DropThumbnailAt(int index)
{
    if (VNJournalThumbnail* thumbnail = mThumbnailFrame->GetThumbnail(index)) {
        mSelection.ItemRemoved(thumbnail);
        mThumbnailFrame->TakeThumbnail(index, true);
    }
}

// An index outside the list appends: with three snapshots, -1, 3 and 9 all give position 3. The
// position is worked out once, before either list changes, so thumbnail and snapshot land at the
// same place. The journal owns the snapshot from here on.
bool VNJournal::InsertSnapshot(VNJournalSnapshot* snapshot, int index, bool updateActions)
{
    if (!snapshot)
        return false;
    const int position = index >= 0 && index < mSnapshots.size() ? index : mSnapshots.size();
    AddThumbnail(position, MakeThumbnail(snapshot));
    mSnapshots.insert(position, snapshot);
    if (updateActions)
        UpdateActions();
    return true;
}

// Takes the snapshot out of view but keeps it alive in mRemoved, so that undo can show the same
// object again. Index and pointer must agree; if the list has changed since the caller noted them,
// nothing is removed and false comes back.
bool VNJournal::RemoveSnapshot(VNJournalSnapshot* snapshot, int index)
{
    if (!snapshot || GetSnapshot(index) != snapshot)
        return false;
    DropThumbnailAt(index);
    mSnapshots.remove(index);
    mRemoved.append(snapshot);
    UpdateActions();
    return true;
}

// The latest removal is tested first, since undo usually asks for that one, and only otherwise is
// the list searched. The cast merely fits the list's element type; the snapshot is not changed.
int VNJournal::IndexOfRemovedSnapshot(const VNJournalSnapshot* snapshot) const
{
    if (mRemoved.isEmpty())
        return -1;
    if (mRemoved.last() == snapshot)
        return mRemoved.size() - 1;
    return mRemoved.indexOf(const_cast<VNJournalSnapshot*>(snapshot));
}

// Accepts only a snapshot held in mRemoved, so one that is already shown cannot be inserted twice.
// It gets a new thumbnail, as the old one went with the removal, and the selection is rebuilt once
// that thumbnail is in place.
bool VNJournal::RestoreSnapshot(VNJournalSnapshot* snapshot, int index)
{
    const int removed = IndexOfRemovedSnapshot(snapshot);
    if (removed < 0)
        return false;
    mRemoved.remove(removed);
    const bool inserted = InsertSnapshot(snapshot, index, true);
    mSelection.Rebuild(this);
    return inserted;
}

// Ends a snapshot's life whether it is waiting in mRemoved or still shown. A shown one loses its
// thumbnail before it is deleted, because the thumbnail points at it. A pointer found in neither
// list is not deleted and returns false.
bool VNJournal::DestroySnapshot(VNJournalSnapshot* snapshot)
{
    const int removed = IndexOfRemovedSnapshot(snapshot);
    if (removed >= 0) {
        mRemoved.remove(removed);
        delete snapshot;
        return true;
    }
    const int shown = mSnapshots.indexOf(snapshot);
    if (shown < 0)
        return false;
    DropThumbnailAt(shown);
    mSnapshots.remove(shown);
    delete snapshot;
    UpdateActions();
    return true;
}

// Moves the snapshots to the end of mRemoved in their order and reports how many there were.
// RestoreAllSnapshots needs that count, because earlier removals may lie before them in the same
// list.
bool VNJournal::RemoveAllSnapshots(int& count)
{
    count = 0;
    mSelection.Reset();
    mThumbnailFrame->RemoveAllThumbnails();
    while (!mSnapshots.isEmpty()) {
        mRemoved.append(mSnapshots.takeFirst());
        ++count;
    }
    UpdateActions();
    return true;
}

// Undoes RemoveAllSnapshots, provided the last count entries of mRemoved are the ones it put
// there. If X was removed earlier and then A, B, C together, mRemoved is X, A, B, C; a count of 3
// takes C, B, A, each to the front, which gives A, B, C and leaves X.
bool VNJournal::RestoreAllSnapshots(int count)
{
    // Put back last first, each at the front: the earlier order comes back.
    for (int i = 0; i < count && !mRemoved.isEmpty(); ++i) {
        VNJournalSnapshot* snapshot = mRemoved.takeLast();
        AddThumbnail(0, MakeThumbnail(snapshot));
        mSnapshots.prepend(snapshot);
    }
    if (count != 0)
        mSelection.Rebuild(this);
    UpdateActions();
    return true;
}

// The target is the index the snapshot has after the move, not a gap between snapshots. In A, B,
// C, D a move from 0 to 2 first leaves B, C, D and then gives B, C, A, D. Equal or invalid indices
// are refused before anything changes. The widget is kept, so its connections survive and need not
// be made again.
bool VNJournal::MoveSnapshot(int from, int to)
{
    const int count = mThumbnailFrame->GetThumbnailCount();
    if (from == to || from < 0 || to < 0 || from >= count || to >= count || from >= mSnapshots.size()
        || to >= mSnapshots.size())
        return false;
    QWidget* thumbnail = mThumbnailFrame->TakeThumbnail(from, false);
    mThumbnailFrame->InsertThumbnail(to, thumbnail);
    mSnapshots.insert(to, mSnapshots.takeAt(from));
    mSelection.ItemMoved(qobject_cast<VNJournalThumbnail*>(thumbnail), from, to, this);
    // An undone or redone move is no action of the panel, and the selection moved with it.
    UpdateMoveActions();
    return true;
}

// Writes the text to the snapshot and its label without an undo step. Edits by the user arrive
// through SlotThumbnailTitleChanged, which records the old title in a command.
void VNJournal::SetSnapshotTitle(int index, const QString& title)
{
    VNJournalSnapshot* snapshot = GetSnapshot(index);
    if (!snapshot)
        return;
    snapshot->mTitle = title;
    if (VNJournalThumbnail* thumbnail = mThumbnailFrame->GetThumbnail(index))
        thumbnail->GetTitleLabel()->setText(title);
}

// Sets the stored annotation as well as the one on display, so that Save and the thumbnail agree.
// Like SetSnapshotTitle it pushes no command.
void VNJournal::SetSnapshotAnnotation(int index, const QString& annotation)
{
    VNJournalSnapshot* snapshot = GetSnapshot(index);
    if (!snapshot)
        return;
    snapshot->mAnnotation = annotation;
    if (VNJournalThumbnail* thumbnail = mThumbnailFrame->GetThumbnail(index))
        thumbnail->SetAnnotationText(annotation);
}

// Keeps the setting as well as applying it, since AddThumbnail reads it for thumbnails made later.
// Setting the check mark emits toggled and not triggered, so this does not call the toggle slot
// again.
void VNJournal::SetAnnotationsVisible(bool visible)
{
    mAnnotationsVisible = visible;
    // Undo and redo change it too: the check mark must not disagree with what the thumbnails show.
    mActions[AnnotationsAction]->setChecked(visible);
    for (int index = 0; index < mThumbnailFrame->GetThumbnailCount(); ++index)
        if (VNJournalThumbnail* thumbnail = mThumbnailFrame->GetThumbnail(index))
            thumbnail->SetAnnotationVisible(visible);
}

// Adds a thumbnail for each snapshot already in mSnapshots without clearing the column, so the
// frame must be empty beforehand. The position is the current count, which grows with each pass
// and keeps the list's order.
void VNJournal::CreateThumbnails()
{
    for (VNJournalSnapshot* snapshot : qAsConst(mSnapshots))
        AddThumbnail(mThumbnailFrame->GetThumbnailCount(), MakeThumbnail(snapshot));
    UpdateActions();
}

// Together with GetItemIndex and GetItemAt this is how the selection sees the journal. All three
// ask the thumbnail frame, so they speak of thumbnails; their indices fit mSnapshots only while
// both are in step.
int VNJournal::GetItemCount() const
{
    return mThumbnailFrame->GetThumbnailCount();
}

int VNJournal::GetItemIndex(const ISelectableItem* item) const
{
    return mThumbnailFrame->GetThumbnailIndex(const_cast<ISelectableItem*>(item));
}

ISelectableItem* VNJournal::GetItemAt(int index) const
{
    return mThumbnailFrame->GetThumbnail(index);
}

void VNJournal::SlotHideJournal()
{
    if (QDockWidget* dock = GetDockWidget())
        dock->hide();
}

// The target value comes from mAnnotationsVisible, as the click has already flipped the action's
// check mark. SetAnnotationsVisible later sets the mark to the value in force.
void VNJournal::SlotToggleAnnotationVisiblity()
{
    ZUndoStack::PushOrRun(new ToggleJournalAnnotationVisibilityCommand(this, !mAnnotationsVisible));
}

// With several snapshots selected, the current one is opened.
void VNJournal::SlotReviewSelectedSnapshot()
{
    const int current = mSelection.CurrentIndex();
    if (mSelection.SelectedCount() > 0 && GetSnapshot(current))
        SlotShowSnapshot(current);
}

// One selected snapshot is deleted as a plain command, and several as one macro. Scattered
// selections go through DeleteSnapshots with their list of indices. A whole contiguous block is
// handled here by its ends: for 2 to 4 the loop removes 4, 3, 2, so the lower indices stay valid.
void VNJournal::SlotDeleteSelectedSnapshots()
{
    const int selected = mSelection.SelectedCount();
    if (selected == 1) {
        DeleteSnapshot(mSelection.CurrentIndex());
        return;
    }
    if (selected < 2)
        return;
    int first = -1;
    int last = -1;
    bool whole = false;
    if (!mSelection.GetContiguousRange(first, last, whole) || !whole || last - first < 1) {
        DeleteSnapshots(mSelection.GetSelectedIndices(this));
        return;
    }
    // The thumbnails go with their snapshots; only the selection's record of them is dropped.
    mSelection.Reset();
    ZUndoStack* stack = ZUndoStack::Instance();
    stack->BeginMacro(ZResourceManager::GetString(DeleteSeveralTextId));
    for (int index = last; index >= first; --index)
        if (VNJournalSnapshot* snapshot = GetSnapshot(index))
            ZUndoStack::PushOrRun(new DeleteJournalSnapshotCommand(this, snapshot, index));
    stack->EndMacro();
}

// The bounds are tested again although the action is disabled at the top of the list, so a call
// from elsewhere cannot create a command for an impossible move. From index 3 the snapshot goes to
// 2.
void VNJournal::SlotMoveSelectedSnapshotEarlier()
{
    const int current = mSelection.CurrentIndex();
    if (current <= 0 || current >= mSnapshots.size())
        return;
    ZUndoStack::PushOrRun(new MoveJournalSnapshotCommand(this, current, current - 1));
    UpdateMoveActions();
}

void VNJournal::SlotMoveSelectedSnapshotLater()
{
    const int current = mSelection.CurrentIndex();
    // The last snapshot is refused as well: with four, index 3 has no later place. In an empty
    // journal the limit is -1, so no index passes.
    if (current < 0 || current >= mSnapshots.size() - 1)
        return;
    ZUndoStack::PushOrRun(new MoveJournalSnapshotCommand(this, current, current + 1));
    UpdateMoveActions();
}

void VNJournal::SlotPrintJournal()
{
    PrintJournal(this, true, true, false, -1);
}

// Press and release both reach the selection, told apart by the second argument, because either
// may change what is selected. The actions are refreshed after each.
void VNJournal::SlotThumbnailPressed(
    VNJournalThumbnail* thumbnail, bool leftClick, Qt::KeyboardModifiers modFlags)
{
    mSelection.HandleClick(thumbnail, true, leftClick, modFlags, this);
    UpdateActions();
}

void VNJournal::SlotThumbnailReleased(
    VNJournalThumbnail* thumbnail, bool leftClick, Qt::KeyboardModifiers modFlags)
{
    mSelection.HandleClick(thumbnail, false, leftClick, modFlags, this);
    UpdateActions();
}

// A thumbnail that is no longer in the frame is ignored. The selection and actions are brought up
// to date before the viewer opens, since SlotShowSnapshot returns only after the viewer has
// closed.
void VNJournal::SlotThumbnailDoubleClicked(VNJournalThumbnail* thumbnail, Qt::KeyboardModifiers modFlags)
{
    const int index = mThumbnailFrame->GetThumbnailIndex(thumbnail);
    if (index < 0)
        return;
    mSelection.HandleClick(thumbnail, true, false, modFlags, this);
    UpdateActions();
    SlotShowSnapshot(index);
}

// Packs one drag for several kinds of target: the image itself, its file, the display element
// description and the journal's own indices. Null means that the thumbnail has no snapshot or is
// not in the column. Otherwise the caller owns the result.
QMimeData* VNJournal::CreateDragData(VNJournalThumbnail* thumbnail) const
{
    VNJournalSnapshot* snapshot = thumbnail ? thumbnail->GetSnapshot() : nullptr;
    if (!snapshot || mThumbnailFrame->GetThumbnailIndex(thumbnail) < 0)
        return nullptr;
    auto* data = new QMimeData;
    data->setImageData(snapshot->mPicture.toImage());
    // A page reads the picture from its file, which must be complete by the drop.
    if (snapshot->WaitForPictureFile() && !snapshot->mPicturePath.isEmpty())
        data->setUrls({ QUrl::fromLocalFile(snapshot->mPicturePath) });
    DisplayPluginInfo kind;
    if (DisplayPluginDatabase::Instance()->FindDisplay(DisplayClassNames::ImageElementClass, kind)) {
        kind.mIconPath = snapshot->mPicturePath;
        kind.ToMimeData(*data);
    }
    // Dragging a selected thumbnail takes the whole selection along; an unselected one goes alone,
    // whatever else is selected.
    if (thumbnail->IsSelected())
        mThumbnailFrame->SetDragIndices(
            data, mSelection.GetSelectedIndices(const_cast<VNJournal*>(this)).toVector());
    else
        mThumbnailFrame->SetDragIndex(data, thumbnail);
    return data;
}

void VNJournal::SlotThumbnailDragBegun(VNJournalThumbnail* thumbnail)
{
    QMimeData* data = CreateDragData(thumbnail);
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setObjectName(QStringLiteral("JournalSnapshotDrag"));
    // The drag object takes ownership of the data, so it must not be deleted here.
    drag->setMimeData(data);
    drag->setPixmap(thumbnail->GetSnapshot()->mPicture.scaled(
        JournalDragPictureSize, JournalDragPictureSize, Qt::KeepAspectRatio, Qt::FastTransformation));
    IUserAsker::Instance().ExecDrag(drag, Qt::CopyAction, Qt::CopyAction);
    // A drop on the column may have rebuilt the thumbnails; the drag is done with either way.
    drag->deleteLater();
}

// The command gets the old title as well as the new one, so the snapshot must still hold the old
// text at this point. If the thumbnail has left the column, the lookup finds no snapshot and
// nothing is pushed.
void VNJournal::SlotThumbnailTitleChanged(VNJournalThumbnail* thumbnail, const QString& newTitle)
{
    const int index = mThumbnailFrame->GetThumbnailIndex(thumbnail);
    if (VNJournalSnapshot* snapshot = GetSnapshot(index))
        ZUndoStack::PushOrRun(new ChangeSnapshotTitleCommand(this, index, snapshot->mTitle, newTitle));
}

void VNJournal::SlotThumbnailAnnotationChanged(VNJournalThumbnail* thumbnail, const QString& newAnnotation)
{
    const int index = mThumbnailFrame->GetThumbnailIndex(thumbnail);
    if (VNJournalSnapshot* snapshot = GetSnapshot(index))
        ZUndoStack::PushOrRun(
            new ChangeSnapshotAnnotationCommand(this, index, snapshot->mAnnotation, newAnnotation));
}

// Does the same as the thumbnail's slot for a caller that knows the snapshot by its index.
void VNJournal::SlotSnapshotAnnotationChanged(int snapshotIndex, const QString& newAnnotation)
{
    if (VNJournalSnapshot* snapshot = GetSnapshot(snapshotIndex))
        ZUndoStack::PushOrRun(
            new ChangeSnapshotAnnotationCommand(this, snapshotIndex, snapshot->mAnnotation, newAnnotation));
}

void VNJournal::SlotDeleteAllSnapshots()
{
    ZUndoStack::PushOrRun(new DeleteAllJournalSnapshotsCommand(this));
}

// Built once from the tool bar's own actions, which work on the selection and not on the thumbnail
// passed in.
void VNJournal::SlotThumbnailContextMenuInvoked(VNJournalThumbnail* thumbnail, const QPoint& globalPos)
{
    Q_UNUSED(thumbnail);
    if (!mThumbnailMenu) {
        mThumbnailMenu = new QMenu(this);
        mThumbnailMenu->setObjectName(QStringLiteral("JournalThumbnailMenu"));
        for (JournalAction action : { ReviewAction, DeleteAction, MoveEarlierAction, MoveLaterAction })
            mThumbnailMenu->addAction(mActions[action]);
    }
    IUserAsker::Instance().ExecMenu(mThumbnailMenu, globalPos);
}

void VNJournal::SlotSelectThumbnailsViaRect(const QRect& rect, Qt::KeyboardModifiers modFlags)
{
    Q_UNUSED(modFlags);
    if (mSelection.SelectInRect(rect, this))
        UpdateActions();
}

// Shows one viewer after another until GetStepTo gives a negative index. The snapshot is looked up
// anew for each step, and an index without one ends the loop, as does a missing main window or
// workspace. If there is no thumbnail, the spotlight gets an empty rectangle.
void VNJournal::SlotShowSnapshot(int snapshotIndex)
{
    // A step closes its viewer first and the next one opens here, after that one's loop ended: stepping
    // through a long journal never nests one modal loop in another.
    for (int index = snapshotIndex; index >= 0;) {
        VNJournalSnapshot* snapshot = GetSnapshot(index);
        IWorkspace* workspace = mMainWindow ? GetCurrentWorkspace() : nullptr;
        if (!snapshot || !workspace)
            return;
        VNJournalSnapshotDialog dialog(this, index, snapshot, this);
        VNJournalThumbnail* thumbnail = mThumbnailFrame->GetThumbnail(index);
        workspace->ExecWithSpotlight(
            &dialog, thumbnail, thumbnail ? QRectF(thumbnail->rect()) : QRectF(), true);
        index = dialog.GetStepTo();
    }
}

// A gap is a place between snapshots, so with four of them it runs from 0 to 4, one value more
// than the indices. One invalid index rejects the whole drop, so no part of a selection moves
// without the rest.
void VNJournal::SlotSnapshotsDropped(const QList<int>& indices, int gap)
{
    const int count = mSnapshots.size();
    if (indices.isEmpty() || gap < 0 || gap > count)
        return;
    for (int index : indices)
        if (index < 0 || index >= count)
            return;
    // Right before or after the first dragged snapshot nothing moves: no undo step.
    const int first = indices.first();
    if (gap == first || gap == first + 1)
        return;
    if (indices.size() == 1) {
        // MoveSnapshot expects an index and not a gap, so the gap is converted first and the
        // result checked before it reaches the undo stack.
        const int to = AdjustDropIndex(first, gap);
        if (to >= 0 && to < count)
            ZUndoStack::PushOrRun(new MoveJournalSnapshotCommand(this, first, to));
    } else {
        ZUndoStack::PushOrRun(new MoveJournalSnapshotsCommand(this, indices, gap));
    }
    UpdateMoveActions();
}

// Writes the shown snapshots in their order, which is what Load restores. Those in mRemoved are
// left out, so a deletion is final in the saved journal.
void VNJournal::Save(QDomElement& element)
{
    element.setAttribute(
        NextSnapshotIndexAttribute, QString::number(VNJournalSnapshot::GetNextSnapshotIndex()));
    QDomDocument document = element.ownerDocument();
    for (VNJournalSnapshot* snapshot : qAsConst(mSnapshots)) {
        QDomElement child = document.createElement(SnapshotElement);
        snapshot->Save(child);
        element.appendChild(child);
    }
}

void VNJournal::Load(QDomElement& element)
{
    bool ok = false;
    // A missing attribute reads as 0, and so does one that is not a number.
    std::uint32_t next = element.attribute(NextSnapshotIndexAttribute, QStringLiteral("0")).toUInt(&ok);
    if (!ok)
        next = 0;
    // A journal is loaded fresh; anything shown before would otherwise get a second thumbnail.
    mSelection.Reset();
    mThumbnailFrame->RemoveAllThumbnails();
    qDeleteAll(mSnapshots);
    mSnapshots.clear();
    for (QDomElement child = element.firstChildElement(SnapshotElement); !child.isNull();
         child = child.nextSiblingElement(SnapshotElement)) {
        auto* snapshot = new VNJournalSnapshot;
        snapshot->Load(child);
        mSnapshots.append(snapshot);
    }
    for (int index = 0; index < mSnapshots.size(); ++index)
        AddThumbnail(index, MakeThumbnail(mSnapshots.at(index)));
    UpdateActions();
    // Set last, so that the stored number holds whatever creating and loading the snapshots did to
    // the counter.
    VNJournalSnapshot::SetNextSnapshotIndex(next);
}
