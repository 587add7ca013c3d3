#include "CrossPlatform/journal/VNJournal.h"

#include "CrossPlatform/journal/ChangeSnapshotAnnotationCommand.h"
#include "CrossPlatform/journal/ChangeSnapshotTitleCommand.h"
#include "CrossPlatform/journal/DeleteJournalSnapshotCommand.h"
#include "CrossPlatform/journal/InsertJournalSnapshotCommand.h"
#include "CrossPlatform/journal/MoveJournalSnapshotCommand.h"
#include "CrossPlatform/journal/MoveJournalSnapshotsCommand.h"
#include "CrossPlatform/journal/VNJournalSnapshot.h"
#include "CrossPlatform/journal/VNJournalSnapshotDialog.h"
#include "CrossPlatform/journal/VNJournalThumbnail.h"
#include "CrossPlatform/journal/VNJournalThumbnailFrame.h"
#include "CrossPlatform/journal/VNJournalTitleBar.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/selection/DraggedIndices.h"

#include <QDateTime>
#include <QDomElement>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int JournalSnapshotTextId = 19001;
constexpr int JournalPageSnapshotTextId = 19002;
constexpr int DeleteSeveralTextId = 19035;
const QString SnapshotElement = QStringLiteral("Snapshot");
const QString NextSnapshotIndexAttribute = QStringLiteral("NextSnapshotIndex");
constexpr int MinimumScrollAreaWidth = 135;

} // namespace

VNJournal::VNJournal(VNJournalTitleBar* titleBar, QWidget* parentDock)
    : QFrame(parentDock)
    , mTitleBar(titleBar)
{
    setObjectName(QStringLiteral("VNJournal"));
    mScrollArea = new QScrollArea(this);
    mScrollArea->setObjectName(QStringLiteral("SnapshotGroupBox"));
    mScrollArea->setWidgetResizable(true);
    mScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    mScrollArea->setWidget(mThumbnailFrame);
    connect(mThumbnailFrame, &VNJournalThumbnailFrame::selectThumbnailsViaRect, this,
        &VNJournal::SlotSelectThumbnailsViaRect);
    connect(
        mThumbnailFrame, &VNJournalThumbnailFrame::snapshotsDropped, this, &VNJournal::SlotSnapshotsDropped);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mScrollArea);
    setMinimumWidth(MinimumJournalWidth);
}

VNJournal::~VNJournal()
{
    // The thumbnails point at the snapshots: they go first.
    mThumbnailFrame->RemoveAllThumbnails();
    qDeleteAll(mSnapshots);
    qDeleteAll(mRemoved);
}

QWidget* VNJournal::Dock() const
{
    return parentWidget() ? parentWidget() : const_cast<VNJournal*>(this);
}

void VNJournal::Toggle()
{
    QWidget* dock = Dock();
    const bool visible = !dock->isVisible();
    dock->setVisible(visible);
    setVisible(visible);
    emit JournalVisibilityChanged(visible);
}

bool VNJournal::AddSnapshot(const QImage& picture, const QString& pageName)
{
    const QString title = pageName.isEmpty()
        ? ZResourceManager::GetString(JournalSnapshotTextId)
        : ZResourceManager::GetString(JournalPageSnapshotTextId).arg(pageName);
    auto* snapshot = new VNJournalSnapshot(QPixmap::fromImage(picture), title, QDateTime::currentDateTime());
    ZUndoStack::PushOrRun(new InsertJournalSnapshotCommand(this, snapshot, mSnapshots.size()));
    return true;
}

bool VNJournal::DeleteSnapshot(int index)
{
    VNJournalSnapshot* snapshot = GetSnapshot(index);
    if (!snapshot)
        return false;
    ZUndoStack::PushOrRun(new DeleteJournalSnapshotCommand(this, snapshot, index));
    return true;
}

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

bool VNJournal::DeleteSnapshotRange(int first, int last)
{
    if (last < first)
        return false;
    QList<int> indices;
    for (int index = first; index <= last; ++index)
        indices << index;
    return DeleteSnapshots(indices);
}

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

VNJournalThumbnail* VNJournal::MakeThumbnail(VNJournalSnapshot* snapshot)
{
    return new VNJournalThumbnail(snapshot, mThumbnailWidth, mThumbnailFrame);
}

void VNJournal::AddThumbnail(int position, VNJournalThumbnail* thumbnail)
{
    thumbnail->SetAnnotationVisible(mAnnotationsVisible);
    mThumbnailFrame->InsertThumbnail(position, thumbnail);
    connect(thumbnail, &VNJournalThumbnail::thumbnailPressed, this, &VNJournal::SlotThumbnailPressed);
    connect(thumbnail, &VNJournalThumbnail::thumbnailReleased, this, &VNJournal::SlotThumbnailReleased);
    connect(
        thumbnail, &VNJournalThumbnail::thumbnailDoubleClicked, this, &VNJournal::SlotThumbnailDoubleClicked);
    connect(
        thumbnail, &VNJournalThumbnail::thumbnailTitleChanged, this, &VNJournal::SlotThumbnailTitleChanged);
    connect(thumbnail, &VNJournalThumbnail::thumbnailAnnotationChanged, this,
        &VNJournal::SlotThumbnailAnnotationChanged);
}

void VNJournal::DropThumbnailAt(int index)
{
    if (VNJournalThumbnail* thumbnail = mThumbnailFrame->GetThumbnail(index)) {
        mSelection.ItemRemoved(thumbnail);
        mThumbnailFrame->TakeThumbnail(index, true);
    }
}

bool VNJournal::InsertSnapshot(VNJournalSnapshot* snapshot, int index, bool updateActions)
{
    Q_UNUSED(updateActions);
    if (!snapshot)
        return false;
    const int position = index >= 0 && index < mSnapshots.size() ? index : mSnapshots.size();
    AddThumbnail(position, MakeThumbnail(snapshot));
    mSnapshots.insert(position, snapshot);
    return true;
}

bool VNJournal::RemoveSnapshot(VNJournalSnapshot* snapshot, int index)
{
    if (!snapshot || GetSnapshot(index) != snapshot)
        return false;
    DropThumbnailAt(index);
    mSnapshots.remove(index);
    mRemoved.append(snapshot);
    return true;
}

int VNJournal::IndexOfRemovedSnapshot(const VNJournalSnapshot* snapshot) const
{
    if (mRemoved.isEmpty())
        return -1;
    if (mRemoved.last() == snapshot)
        return mRemoved.size() - 1;
    return mRemoved.indexOf(const_cast<VNJournalSnapshot*>(snapshot));
}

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
    return true;
}

bool VNJournal::RemoveAllSnapshots(int& count)
{
    count = 0;
    mSelection.Reset();
    mThumbnailFrame->RemoveAllThumbnails();
    while (!mSnapshots.isEmpty()) {
        mRemoved.append(mSnapshots.takeFirst());
        ++count;
    }
    return true;
}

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
    return true;
}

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
    return true;
}

void VNJournal::SetSnapshotTitle(int index, const QString& title)
{
    VNJournalSnapshot* snapshot = GetSnapshot(index);
    if (!snapshot)
        return;
    snapshot->mTitle = title;
    if (VNJournalThumbnail* thumbnail = mThumbnailFrame->GetThumbnail(index))
        thumbnail->GetTitleLabel()->setText(title);
}

void VNJournal::SetSnapshotAnnotation(int index, const QString& annotation)
{
    VNJournalSnapshot* snapshot = GetSnapshot(index);
    if (!snapshot)
        return;
    snapshot->mAnnotation = annotation;
    if (VNJournalThumbnail* thumbnail = mThumbnailFrame->GetThumbnail(index))
        thumbnail->SetAnnotationText(annotation);
}

void VNJournal::SetAnnotationsVisible(bool visible)
{
    mAnnotationsVisible = visible;
    for (int index = 0; index < mThumbnailFrame->GetThumbnailCount(); ++index)
        if (VNJournalThumbnail* thumbnail = mThumbnailFrame->GetThumbnail(index))
            thumbnail->SetAnnotationVisible(visible);
}

void VNJournal::CreateThumbnails()
{
    for (VNJournalSnapshot* snapshot : qAsConst(mSnapshots))
        AddThumbnail(mThumbnailFrame->GetThumbnailCount(), MakeThumbnail(snapshot));
}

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

void VNJournal::SlotThumbnailPressed(
    VNJournalThumbnail* thumbnail, bool leftClick, Qt::KeyboardModifiers modFlags)
{
    mSelection.HandleClick(thumbnail, true, leftClick, modFlags, this);
}

void VNJournal::SlotThumbnailReleased(
    VNJournalThumbnail* thumbnail, bool leftClick, Qt::KeyboardModifiers modFlags)
{
    mSelection.HandleClick(thumbnail, false, leftClick, modFlags, this);
}

void VNJournal::SlotThumbnailDoubleClicked(VNJournalThumbnail* thumbnail, Qt::KeyboardModifiers modFlags)
{
    const int index = mThumbnailFrame->GetThumbnailIndex(thumbnail);
    if (index < 0)
        return;
    mSelection.HandleClick(thumbnail, true, false, modFlags, this);
    SlotShowSnapshot(index);
}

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

void VNJournal::SlotSelectThumbnailsViaRect(const QRect& rect, Qt::KeyboardModifiers modFlags)
{
    Q_UNUSED(modFlags);
    mSelection.SelectInRect(rect, this);
}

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
        const int to = AdjustDropIndex(first, gap);
        if (to >= 0 && to < count)
            ZUndoStack::PushOrRun(new MoveJournalSnapshotCommand(this, first, to));
        return;
    }
    ZUndoStack::PushOrRun(new MoveJournalSnapshotsCommand(this, indices, gap));
}

void VNJournal::SlotSnapshotAnnotationChanged(int snapshotIndex, const QString& newAnnotation)
{
    if (VNJournalSnapshot* snapshot = GetSnapshot(snapshotIndex))
        ZUndoStack::PushOrRun(
            new ChangeSnapshotAnnotationCommand(this, snapshotIndex, snapshot->mAnnotation, newAnnotation));
}

void VNJournal::SlotShowSnapshot(int snapshotIndex)
{
    VNJournalSnapshot* snapshot = GetSnapshot(snapshotIndex);
    IWorkspace* workspace = mMainWindow ? GetCurrentWorkspace() : nullptr;
    if (!snapshot || !workspace)
        return;
    VNJournalSnapshotDialog dialog(this, snapshotIndex, snapshot, this);
    VNJournalThumbnail* thumbnail = mThumbnailFrame->GetThumbnail(snapshotIndex);
    workspace->ExecWithSpotlight(&dialog, thumbnail, thumbnail ? QRectF(thumbnail->rect()) : QRectF(), false);
}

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
    VNJournalSnapshot::SetNextSnapshotIndex(next);
}
