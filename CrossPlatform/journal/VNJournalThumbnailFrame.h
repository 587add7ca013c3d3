#pragma once
#include <QFrame>
#include <QList>
#include <QRect>
#include <QVector>

class ISelectableItem;
class QMimeData;
class QVBoxLayout;
class VNJournal;
class VNJournalThumbnail;

// The journal's column of thumbnails. It owns the thumbnails as children of its layout (one item per
// thumbnail in journal order, then a trailing stretch), selects by a rubber band, shows where dragged
// snapshots would land and reports a drop with the dragged indices and the gap. Drag data carries the
// indices as 32-bit numbers and is decoded against the thumbnail count, since it may come from another
// instance of the program. Main thread only.
class VNJournalThumbnailFrame : public QFrame
{
    Q_OBJECT

public:
    static const QString DragIndicesFormat;

    // The layout is the journal's and becomes the frame's layout; it must end with its stretch.
    VNJournalThumbnailFrame(VNJournal* journal, QVBoxLayout* layout, QWidget* parent);
    ~VNJournalThumbnailFrame() override;

    VNJournal* GetJournal() const { return mJournal; }
    int GetThumbnailCount() const;
    VNJournalThumbnail* GetThumbnail(int index) const;
    int GetThumbnailIndex(ISelectableItem* item) const;
    bool InsertThumbnail(int index, QWidget* thumbnail);
    void RemoveAllThumbnails();
    // Without destroy the caller owns the returned thumbnail; with it the thumbnail is hidden and goes
    // once the event loop turns, since its own handler may be what took it.
    QWidget* TakeThumbnail(int index, bool destroy);

    bool SetDragIndices(QMimeData* data, const QVector<int>& indices) const;
    bool SetDragIndex(QMimeData* data, VNJournalThumbnail* thumbnail) const;
    // The gap under a position: 0 before the first thumbnail, n after the last of n, -1 none.
    int GetDropIndex(const QPoint& position) const;
    // The gap of the drag now over the frame; -1 none.
    int GetCurrentDropIndex() const { return mDropIndex; }
    bool IsRubberBandShown() const { return mRubberBandShown; }
    QRect GetRubberBand() const { return mRubberBand; }
    // The drag data's indices, checked against the thumbnail count and ascending; false (logged) when
    // they fail.
    bool ReadDragIndices(const QMimeData* data, QList<int>& indices) const;

signals:
    void selectThumbnailsViaRect(const QRect& rect, Qt::KeyboardModifiers modFlags);
    // Dropped snapshots: ascending valid indices and the gap they are to move to.
    void snapshotsDropped(const QList<int>& indices, int gap);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void UpdateDropIndex(QDropEvent* event);
    QRect DropIndicatorRect() const;

    VNJournal* mJournal = nullptr;
    QVBoxLayout* mLayout = nullptr;
    int mDropIndex = -1;
    bool mRubberBandShown = false;
    QPoint mRubberBandOrigin;
    QRect mRubberBand;
};
