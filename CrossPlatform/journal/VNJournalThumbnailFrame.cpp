/*
 * Turns mouse and drag events over the journal's column into two signals, selectThumbnailsViaRect
 * and snapshotsDropped, and changes neither the selection nor the order itself. The layout is the
 * one store of thumbnails: counts, lookups, insertions and removals work on its items, with the
 * last item held back as the stretch. During a drag the enter and move handlers keep mDropIndex up
 * to date through UpdateDropIndex, paintEvent draws that gap, and dropEvent reports and resets it.
 */
#include "CrossPlatform/journal/VNJournalThumbnailFrame.h"

#include "CrossPlatform/journal/VNJournalThumbnail.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "framework/core/selection/DraggedIndices.h"
#include "framework/core/selection/ISelectableItem.h"

#include <QDebug>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

const QString VNJournalThumbnailFrame::DragIndicesFormat = QStringLiteral("JournalItemDragIndices");

VNJournalThumbnailFrame::VNJournalThumbnailFrame(VNJournal* journal, QVBoxLayout* layout, QWidget* parent)
    : QFrame(parent)
    , mJournal(journal)
    , mLayout(layout)
{
    // Qt needs both types registered under these names before a queued connection can carry them.
    // The static initialiser runs once, at the first construction, and the sum only lets one
    // variable hold both calls.
    static const int registered = qRegisterMetaType<Qt::KeyboardModifiers>("Qt::KeyboardModifiers")
        + qRegisterMetaType<QList<int>>("QList<int>");
    Q_UNUSED(registered);
    if (mLayout && !mLayout->parent())
        setLayout(mLayout);
    setAcceptDrops(true);
}

VNJournalThumbnailFrame::~VNJournalThumbnailFrame() = default;

int VNJournalThumbnailFrame::GetThumbnailCount() const
{
    // The trailing stretch is no thumbnail.
    return mLayout ? std::max(0, mLayout->count() - 1) : 0;
}

VNJournalThumbnail* VNJournalThumbnailFrame::GetThumbnail(int index) const
{
    if (index < 0 || index >= GetThumbnailCount())
        return nullptr;
    QLayoutItem* item = mLayout->itemAt(index);
    return item ? qobject_cast<VNJournalThumbnail*>(item->widget()) : nullptr;
}

int VNJournalThumbnailFrame::GetThumbnailIndex(ISelectableItem* item) const
{
    if (!item)
        return -1;
    const QWidget* widget = item->GetWidget();
    const int count = GetThumbnailCount();
    for (int index = 0; index < count; ++index) {
        QLayoutItem* layoutItem = mLayout->itemAt(index);
        if (layoutItem && layoutItem->widget() && layoutItem->widget() == widget)
            return index;
    }
    return -1;
}

bool VNJournalThumbnailFrame::InsertThumbnail(int index, QWidget* thumbnail)
{
    if (!mLayout || !thumbnail || index < 0 || index > GetThumbnailCount())
        return false;
    const int before = mLayout->count();
    // An index equal to the count is allowed and lands just before the stretch: with three
    // thumbnails, index 3 takes slot 3 and the stretch moves to slot 4.
    mLayout->insertWidget(index, thumbnail);
    thumbnail->show();
    return mLayout->count() > before;
}

void VNJournalThumbnailFrame::RemoveAllThumbnails()
{
    // The count is read once and slot 0 is taken that many times, so the stretch is left: a layout
    // of four items gives up three. The widgets are deleted at once, unlike in TakeThumbnail, so
    // no thumbnail's handler may be running.
    for (int count = GetThumbnailCount(); count > 0; --count) {
        QLayoutItem* item = mLayout->takeAt(0);
        if (!item)
            break;
        delete item->widget();
        delete item;
    }
}

QWidget* VNJournalThumbnailFrame::TakeThumbnail(int index, bool destroy)
{
    if (index < 0 || index >= GetThumbnailCount())
        return nullptr;
    QLayoutItem* item = mLayout->itemAt(index);
    QWidget* widget = item ? item->widget() : nullptr;
    if (!widget)
        return nullptr;
    // This frees the layout's item only. The widget lives on and remains a child of the frame
    // until the caller gives it another parent or deletes it.
    delete mLayout->takeAt(index);
    if (destroy) {
        // Its own double-click or menu may be what deletes it: it goes once its handler has returned.
        widget->hide();
        widget->deleteLater();
        return nullptr;
    }
    return widget;
}

bool VNJournalThumbnailFrame::SetDragIndices(QMimeData* data, const QVector<int>& indices) const
{
    if (!data || indices.isEmpty())
        return false;
    data->setData(DragIndicesFormat, EncodeDraggedIndices(indices.toList()));
    return true;
}

bool VNJournalThumbnailFrame::SetDragIndex(QMimeData* data, VNJournalThumbnail* thumbnail) const
{
    const int index = GetThumbnailIndex(thumbnail);
    if (!data || index < 0)
        return false;
    data->setData(DragIndicesFormat, EncodeDraggedIndices({ index }));
    return true;
}

bool VNJournalThumbnailFrame::ReadDragIndices(const QMimeData* data, QList<int>& indices) const
{
    indices.clear();
    if (!data || !data->hasFormat(DragIndicesFormat))
        return false;
    if (!DecodeDraggedIndices(data->data(DragIndicesFormat), GetThumbnailCount(), indices))
        return false;
    // Each index must be greater than the one before it, so duplicates fail too: 1, 3, 3 is
    // refused. The list is emptied so that the refused values do not reach the caller.
    for (int i = 1; i < indices.size(); ++i) {
        if (indices.at(i) <= indices.at(i - 1)) {
            qWarning() << "VNJournalThumbnailFrame : dragged indices" << indices
                       << "are not ascending; ignored";
            indices.clear();
            return false;
        }
    }
    return !indices.isEmpty();
}

int VNJournalThumbnailFrame::GetDropIndex(const QPoint& position) const
{
    const int y = position.y();
    const int count = GetThumbnailCount();
    for (int index = 0; index < count; ++index) {
        QLayoutItem* item = mLayout->itemAt(index);
        if (!item || !item->widget())
            continue;
        const QRect geometry = item->widget()->geometry();
        const int top = geometry.top();
        const int bottom = geometry.bottom();
        if (y < top)
            return index;
        // The two halves of a thumbnail belong to different gaps. With top 100 and bottom 199 the
        // middle is 149, so y 148 gives index and y 149 gives index + 1. At y 199 the loop goes on
        // to the next thumbnail, whose lower top gives index + 1 as well.
        if (y < bottom)
            return y >= (bottom + top) / 2 ? index + 1 : index;
    }
    return -1;
}

void VNJournalThumbnailFrame::UpdateDropIndex(QDropEvent* event)
{
    int gap = GetDropIndex(event->pos());
    // A move that stays in the stored gap ends here, before the drag data is decoded again or a
    // repaint is requested.
    if (gap == mDropIndex)
        return;
    if (gap >= 0) {
        QList<int> indices;
        // A drop just before or after the first dragged snapshot moves nothing.
        if (!ReadDragIndices(event->mimeData(), indices) || gap == indices.first()
            || gap == indices.first() + 1)
            gap = -1;
    }
    mDropIndex = gap;
    update();
}

void VNJournalThumbnailFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData() || !event->mimeData()->hasFormat(DragIndicesFormat)) {
        event->ignore();
        return;
    }
    // Only the format decides acceptance. The indices are checked in UpdateDropIndex, so data that
    // fails there is accepted but gets no gap, and dropEvent then reports nothing.
    event->acceptProposedAction();
    UpdateDropIndex(event);
}

void VNJournalThumbnailFrame::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData() || !event->mimeData()->hasFormat(DragIndicesFormat)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    UpdateDropIndex(event);
}

void VNJournalThumbnailFrame::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void VNJournalThumbnailFrame::dropEvent(QDropEvent* event)
{
    QList<int> indices;
    // The gap is the one the last enter or move stored, while the indices are read again from the
    // drop's own data. The signal goes out before the reset, so a directly connected slot can
    // still read GetCurrentDropIndex.
    if (mDropIndex >= 0 && ReadDragIndices(event->mimeData(), indices)) {
        event->acceptProposedAction();
        emit snapshotsDropped(indices, mDropIndex);
    }
    mDropIndex = -1;
    update();
}

void VNJournalThumbnailFrame::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        mRubberBandOrigin = event->pos();
    event->accept();
}

void VNJournalThumbnailFrame::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->pos();
    // The corners are sorted so that a drag in any direction gives a valid rectangle: from (50,
    // 80) to (20, 100) the corners are (20, 80) and (50, 100).
    mRubberBand = QRect(
        QPoint(std::min(mRubberBandOrigin.x(), position.x()), std::min(mRubberBandOrigin.y(), position.y())),
        QPoint(std::max(mRubberBandOrigin.x(), position.x()), std::max(mRubberBandOrigin.y(), position.y())));
    mRubberBandShown = true;
    update();
    emit selectThumbnailsViaRect(mRubberBand, event->modifiers());
}

void VNJournalThumbnailFrame::mouseReleaseEvent(QMouseEvent* event)
{
    mRubberBandShown = false;
    update();
    event->accept();
}

QRect VNJournalThumbnailFrame::DropIndicatorRect() const
{
    const int count = GetThumbnailCount();
    // Thumbnails can be removed while a gap is stored, so the gap is checked against the present
    // count.
    if (mDropIndex < 0 || mDropIndex > count || count == 0)
        return QRect();
    auto geometryOf = [this](int index) {
        const VNJournalThumbnail* thumbnail = GetThumbnail(index);
        return thumbnail ? thumbnail->geometry() : QRect();
    };
    if (mDropIndex == 0) {
        const QRect first = geometryOf(0);
        return QRect(QPoint(first.left(), 0), QPoint(first.right(), first.top()));
    }
    const QRect above = geometryOf(mDropIndex - 1);
    if (mDropIndex == count)
        return QRect(QPoint(above.left(), above.bottom()), QPoint(above.right(), height() - 1));
    const QRect below = geometryOf(mDropIndex);
    // Between two thumbnails the indicator fills the space from one to the other. QRect counts
    // both corners, so a bottom of 199 and a top of 206 give a height of 8.
    return QRect(QPoint(above.left(), above.bottom()), QPoint(above.right(), below.top()));
}

void VNJournalThumbnailFrame::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const QRect indicator = DropIndicatorRect();
    if (!indicator.isValid() && !mRubberBandShown)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    // Without the appearance object there is no brush: nothing shows, the selection still works.
    const IGUIAppearance* appearance = VelmarinAppearance::Instance();
    painter.setBrush(appearance ? appearance->GetSelectionBrush() : QBrush());
    if (indicator.isValid())
        painter.drawRect(indicator);
    if (mRubberBandShown)
        painter.drawRect(mRubberBand);
}
