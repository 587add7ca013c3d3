#include "CrossPlatform/journal/VNJournal.h"

#include "CrossPlatform/journal/AddJournalSnapshotCommand.h"
#include "CrossPlatform/journal/VNJournalTitleBar.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QDebug>
#include <QDomElement>
#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int JournalSnapshotTextId = 19001;
constexpr int JournalPageSnapshotTextId = 19002;
const QString JournalSnapshotElement = QStringLiteral("Snapshot");
const QString JournalTitleAttribute = QStringLiteral("Title");
const QString JournalTimeAttribute = QStringLiteral("Time");
const QString JournalImageAttribute = QStringLiteral("Image");
// The experiment file's writer packs every file a "FileName" attribute names, and only those.
const QString JournalPictureElement = QStringLiteral("SnapshotImage");
const QString JournalFileNameAttribute = QStringLiteral("FileName");
const QString JournalFilePattern = QStringLiteral("JournalSnapshot%1.png");
const QSize JournalIconSize(160, 120);

} // namespace

VNJournal::VNJournal(VNJournalTitleBar* titleBar, QWidget* parentDock)
    : QWidget(parentDock)
    , mTitleBar(titleBar)
    , mList(new QListWidget(this))
{
    setObjectName(QStringLiteral("VNJournal"));
    mList->setViewMode(QListView::IconMode);
    mList->setIconSize(JournalIconSize);
    mList->setFlow(QListView::TopToBottom);
    mList->setWrapping(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mList);
    setMinimumWidth(JournalIconSize.width() + 20);
}

VNJournal::~VNJournal() = default;

void VNJournal::AddSnapshot(const QImage& image, const QString& pageName)
{
    Snapshot snapshot;
    snapshot.mImage = image;
    snapshot.mTitle = pageName.isEmpty()
        ? ZResourceManager::GetString(JournalSnapshotTextId)
        : ZResourceManager::GetString(JournalPageSnapshotTextId).arg(pageName);
    snapshot.mTime = QDateTime::currentDateTime();
    auto* command = new AddJournalSnapshotCommand(this, snapshot);
    ZUndoStack::PushOrRun(command);
}

bool VNJournal::GetThumbnail(int index, const QSize& size, QPixmap& thumbnail) const
{
    if (index == -1)
        index = mSnapshots.size() - 1;
    if (index < 0 || index >= mSnapshots.size() || mSnapshots.at(index).mImage.isNull())
        return false;
    thumbnail = QPixmap::fromImage(
        mSnapshots.at(index).mImage.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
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

void VNJournal::InsertSnapshot(int index, const Snapshot& snapshot)
{
    const int at = qBound(0, index, mSnapshots.size());
    mSnapshots.insert(at, snapshot);
    // Only the new entry's picture is scaled, and only once the strip shows; the others keep theirs.
    mList->insertItem(at, NewListItem(snapshot, isVisible()));
}

void VNJournal::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    GiveIconsToEntries();
}

void VNJournal::GiveIconsToEntries()
{
    const int count = std::min(mList->count(), mSnapshots.size());
    for (int index = 0; index < count; ++index) {
        QListWidgetItem* item = mList->item(index);
        if (item->icon().isNull())
            item->setIcon(EntryIcon(mSnapshots.at(index)));
    }
}

void VNJournal::RemoveSnapshot(int index)
{
    if (index < 0 || index >= mSnapshots.size())
        return;
    mSnapshots.removeAt(index);
    delete mList->takeItem(index);
}

QIcon VNJournal::EntryIcon(const Snapshot& snapshot)
{
    return QIcon(QPixmap::fromImage(
        snapshot.mImage.scaled(JournalIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

QListWidgetItem* VNJournal::NewListItem(const Snapshot& snapshot, bool withIcon)
{
    return new QListWidgetItem(withIcon ? EntryIcon(snapshot) : QIcon(), snapshot.mTitle);
}

void VNJournal::Refill()
{
    mList->clear();
    for (const Snapshot& snapshot : qAsConst(mSnapshots))
        mList->addItem(NewListItem(snapshot, isVisible()));
}

void VNJournal::Save(QDomElement& element)
{
    QDomDocument document = element.ownerDocument();
    for (int index = 0; index < mSnapshots.size(); ++index) {
        const Snapshot& snapshot = mSnapshots.at(index);
        const QString relative = BuildContentPath(ContentImages, JournalFilePattern.arg(index + 1));
        const QString path = AbsoluteFilePath(relative);
        if (path.isEmpty() || !snapshot.mImage.save(path, "PNG")) {
            qWarning().noquote() << "VNJournal::Save : cannot write the snapshot" << relative;
            continue;
        }
        QDomElement child = document.createElement(JournalSnapshotElement);
        child.setAttribute(JournalTitleAttribute, snapshot.mTitle);
        child.setAttribute(JournalTimeAttribute, snapshot.mTime.toString(Qt::ISODate));
        child.setAttribute(JournalImageAttribute, relative);
        QDomElement picture = document.createElement(JournalPictureElement);
        picture.setAttribute(JournalFileNameAttribute, relative);
        child.appendChild(picture);
        element.appendChild(child);
    }
}

void VNJournal::Load(QDomElement& element)
{
    mSnapshots.clear();
    for (QDomElement child = element.firstChildElement(JournalSnapshotElement); !child.isNull();
         child = child.nextSiblingElement(JournalSnapshotElement)) {
        // The stored name is confined to the staging folder; anything else reads as missing.
        const QString path = AbsoluteFilePath(child.attribute(JournalImageAttribute));
        Snapshot snapshot;
        if (path.isEmpty() || !snapshot.mImage.load(path, "PNG")) {
            qWarning().noquote() << "VNJournal::Load : snapshot not readable:"
                                 << child.attribute(JournalImageAttribute);
            continue;
        }
        snapshot.mTitle = child.attribute(JournalTitleAttribute);
        snapshot.mTime = QDateTime::fromString(child.attribute(JournalTimeAttribute), Qt::ISODate);
        mSnapshots.append(snapshot);
    }
    Refill();
}
