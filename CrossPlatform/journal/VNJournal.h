#pragma once
#include "framework/core/xml/ISavable.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QWidget>

class QIcon;
class QListWidget;
class QListWidgetItem;
class QPixmap;
class QShowEvent;
class QSize;
class VNJournalTitleBar;

// The journal of page snapshots, in the main window's dock. Each snapshot keeps its picture, title and
// time; adding one is an undo step. The experiment file keeps the pictures as PNG files in the staging
// folder's images folder and names them in the "Journal" element. Main thread.
class VNJournal : public QWidget, public ISavable
{
    Q_OBJECT

public:
    struct Snapshot
    {
        QImage mImage;
        QString mTitle;
        QDateTime mTime;
    };

    VNJournal(VNJournalTitleBar* titleBar, QWidget* parentDock);
    ~VNJournal() override;

    void SetMainWindow(QWidget* mainWindow) { mMainWindow = mainWindow; }
    QWidget* GetMainWindow() const { return mMainWindow; }
    VNJournalTitleBar* GetTitleBar() const { return mTitleBar; }
    // Pushes the snapshot as an undo command; pageName empty: the plain title.
    void AddSnapshot(const QImage& image, const QString& pageName);
    int GetSnapshotCount() const { return mSnapshots.size(); }
    const Snapshot& GetSnapshot(int index) const { return mSnapshots.at(index); }
    // The snapshot's picture scaled into size; index -1 is the newest. False when there is none.
    bool GetThumbnail(int index, const QSize& size, QPixmap& thumbnail) const;
    // Shows the dock that holds the journal when it is hidden, hides it otherwise.
    void Toggle();

    // Used by the undo command.
    void InsertSnapshot(int index, const Snapshot& snapshot);
    void RemoveSnapshot(int index);

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

signals:
    void JournalVisibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Refill();
    // The strip's picture of a snapshot; scaled only for a strip that shows, the rest when it is shown.
    static QIcon EntryIcon(const Snapshot& snapshot);
    static QListWidgetItem* NewListItem(const Snapshot& snapshot, bool withIcon);
    void GiveIconsToEntries();
    QWidget* Dock() const;

    VNJournalTitleBar* mTitleBar = nullptr;
    QWidget* mMainWindow = nullptr;
    QListWidget* mList = nullptr;
    QList<Snapshot> mSnapshots;
};
