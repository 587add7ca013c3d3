#include "CrossPlatform/journal/VNJournal.h"

#include "CrossPlatform/journal/AddJournalSnapshotCommand.h"
#include "CrossPlatform/journal/VNJournalSnapshot.h"
#include "CrossPlatform/journal/VNJournalThumbnail.h"
#include "CrossPlatform/journal/VNJournalThumbnailFrame.h"
#include "CrossPlatform/journal/VNJournalTitleBar.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDateTime>
#include <QDomElement>
#include <QImage>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int JournalSnapshotTextId = 19001;
constexpr int JournalPageSnapshotTextId = 19002;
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
}

void VNJournal::AddSnapshot(const QImage& image, const QString& pageName)
{
    const QString title = pageName.isEmpty()
        ? ZResourceManager::GetString(JournalSnapshotTextId)
        : ZResourceManager::GetString(JournalPageSnapshotTextId).arg(pageName);
    auto* snapshot = new VNJournalSnapshot(QPixmap::fromImage(image), title, QDateTime::currentDateTime());
    ZUndoStack::PushOrRun(new AddJournalSnapshotCommand(this, snapshot));
}

VNJournalSnapshot* VNJournal::GetSnapshot(int index) const
{
    return index >= 0 && index < mSnapshots.size() ? mSnapshots.at(index) : nullptr;
}

bool VNJournal::GetThumbnail(int index, const QSize& size, QPixmap& thumbnail) const
{
    if (index < 0)
        index = mSnapshots.size() - 1;
    const VNJournalSnapshot* snapshot = GetSnapshot(index);
    if (!snapshot || snapshot->mPicture.isNull())
        return false;
    snapshot->GetScaledPixmap(
        size.width(), size.height(), Qt::KeepAspectRatio, Qt::SmoothTransformation, thumbnail);
    return true;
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

void VNJournal::AddThumbnail(int position, VNJournalThumbnail* thumbnail)
{
    mThumbnailFrame->InsertThumbnail(position, thumbnail);
}

void VNJournal::InsertSnapshot(int index, VNJournalSnapshot* snapshot)
{
    if (!snapshot)
        return;
    const int at = index >= 0 && index < mSnapshots.size() ? index : mSnapshots.size();
    AddThumbnail(at, new VNJournalThumbnail(snapshot, mThumbnailWidth, mThumbnailFrame));
    mSnapshots.insert(at, snapshot);
}

VNJournalSnapshot* VNJournal::TakeSnapshot(int index)
{
    if (index < 0 || index >= mSnapshots.size())
        return nullptr;
    mThumbnailFrame->TakeThumbnail(index, true);
    return mSnapshots.takeAt(index);
}

void VNJournal::RemoveSnapshot(int index)
{
    delete TakeSnapshot(index);
}

void VNJournal::DeleteAllSnapshots()
{
    mThumbnailFrame->RemoveAllThumbnails();
    qDeleteAll(mSnapshots);
    mSnapshots.clear();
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
    DeleteAllSnapshots();
    for (QDomElement child = element.firstChildElement(SnapshotElement); !child.isNull();
         child = child.nextSiblingElement(SnapshotElement)) {
        auto* snapshot = new VNJournalSnapshot;
        snapshot->Load(child);
        mSnapshots.append(snapshot);
    }
    for (int index = 0; index < mSnapshots.size(); ++index)
        AddThumbnail(index, new VNJournalThumbnail(mSnapshots.at(index), mThumbnailWidth, mThumbnailFrame));
    VNJournalSnapshot::SetNextSnapshotIndex(next);
}
