/*
 * Keeps a list of layout items of which one is current, and bases its preferred size on that one.
 * An insertion makes the new item current by way of setCurrentIndex, where ShowItem swaps the
 * visible page and passes the focus on. ShowItem takes the page to leave from mCurrentIndex, so it
 * has to run before that index is changed. The index is -1 while nothing is current, and changes
 * to the list or index end in invalidate so that the size is asked for again.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZStackedLayout.h"

#include <QFontMetricsF>
#include <QGraphicsWidget>
#include <QtDebug>

#include <algorithm>

namespace {
constexpr qreal MaximumExtent = 16777215;
}

ZStackedLayout::ZStackedLayout(QGraphicsLayoutItem* parent)
    : QGraphicsLayout(parent)
{
}

ZStackedLayout::~ZStackedLayout()
{
    // Taken out last first; no page is shown or hidden on the way.
    mCurrentIndex = -1;
    while (!mItems.isEmpty()) {
        QGraphicsLayoutItem* item = mItems.takeLast();
        // Cleared before the delete, because the destructor of QGraphicsLayoutItem reaches into a
        // parent layout that it still names.
        item->setParentLayoutItem(nullptr);
        // Items owned elsewhere are only let go.
        if (item->ownedByLayout())
            delete item;
    }
}

QGraphicsWidget* ZStackedLayout::AsWidget(QGraphicsLayoutItem* item)
{
    QGraphicsItem* graphics = item ? item->graphicsItem() : nullptr;
    // isWidget makes the static_cast valid; an item without a graphics item, such as a nested
    // layout, gives null.
    return graphics && graphics->isWidget() ? static_cast<QGraphicsWidget*>(graphics) : nullptr;
}

void ZStackedLayout::Insert(int index, QGraphicsLayoutItem* item)
{
    // A negative index inserts at the front and one past the end appends.
    index = std::clamp(index, 0, int(mItems.size()));
    // The current item keeps its place in the list before the new one becomes current.
    if (isValidIndex(mCurrentIndex) && index <= mCurrentIndex)
        ++mCurrentIndex;
    // With A and B in the list and B current at 1, an insertion at 0 has already raised the index
    // to 2, which names B again once the list shifts. ShowItem then finds B as the page to leave.
    mItems.insert(index, item);
    setCurrentIndex(index);
    invalidate();
}

void ZStackedLayout::addItem(QGraphicsLayoutItem* item)
{
    insertItem(count(), item);
}

int ZStackedLayout::addWidget(QGraphicsWidget* widget)
{
    return insertWidget(count(), widget);
}

void ZStackedLayout::insertItem(int index, QGraphicsLayoutItem* item)
{
    if (!item) {
        qDebug() << "ZStackedLayout::insertItem: no item";
        return;
    }
    // Also takes the item out of a layout it was in before, so this comes ahead of the insertion.
    addChildLayoutItem(item);
    Insert(index, item);
}

int ZStackedLayout::insertWidget(int index, QGraphicsWidget* widget)
{
    if (!widget) {
        qDebug() << "ZStackedLayout::insertWidget: no widget";
        return mCurrentIndex;
    }
    Insert(index, widget);
    // Insert has made the new page current, so this is the position it really got after clamping.
    return mCurrentIndex;
}

void ZStackedLayout::removeItem(QGraphicsLayoutItem* item)
{
    const int index = mItems.indexOf(item);
    if (index < 0)
        return;
    removeAt(index);
    invalidate();
}

QGraphicsLayoutItem* ZStackedLayout::itemAt(int index) const
{
    if (!isValidIndex(index)) {
        qDebug() << "ZStackedLayout::itemAt: invalid index " << index;
        return nullptr;
    }
    return mItems.at(index);
}

void ZStackedLayout::removeAt(int index)
{
    if (!isValidIndex(index)) {
        qDebug() << QStringLiteral("ZStackedLayout::removeAt: invalid index %1").arg(index);
        return;
    }
    // The page no longer names the layout: a later deletion of the page must not reach back into it.
    QGraphicsLayoutItem* removed = mItems.takeAt(index);
    // The link is cleared only if it names this layout; an item that has another parent keeps it.
    if (removed->parentLayoutItem() == this)
        removed->setParentLayoutItem(nullptr);
    if (index == mCurrentIndex) {
        // The item that moved into its place becomes current, shown only once it is set.
        mCurrentIndex = mItems.isEmpty() ? -1 : std::min(index, int(mItems.size()) - 1);
        invalidate();
        return;
    }
    // An item removed before the current one moves it up a place: the index follows it, so that it
    // still names the item that is shown.
    if (index < mCurrentIndex)
        --mCurrentIndex;
    // With 2 current and item 0 removed, the index is now 1 and names the same item, so ShowItem
    // finds old and new page equal and changes nothing. The copy is there because clampIndex
    // writes to its argument.
    int current = mCurrentIndex;
    clampIndex(current);
    if (isValidIndex(current)) {
        ShowItem(current);
        mCurrentIndex = current;
    } else {
        qDebug() << "ZStackedLayout: invalid index in setCurrentIndex";
        mCurrentIndex = -1;
    }
    invalidate();
}

void ZStackedLayout::setCurrentIndex(int index)
{
    if (!isValidIndex(index)) {
        qDebug() << "ZStackedLayout: invalid index in setCurrentIndex";
        return;
    }
    // Before the assignment, since ShowItem reads the old page through mCurrentIndex.
    ShowItem(index);
    mCurrentIndex = index;
    invalidate();
}

void ZStackedLayout::setCurrentWidget(QGraphicsWidget* widget)
{
    const int index = widget ? mItems.indexOf(widget) : -1;
    if (index < 0) {
        qDebug() << "ZStackedWidget: invalid widget in setCurrentWidget";
        return;
    }
    setCurrentIndex(index);
}

QGraphicsWidget* ZStackedLayout::currentWidget() const
{
    // Null also when the current item is not a widget.
    return isValidIndex(mCurrentIndex) ? AsWidget(mItems.at(mCurrentIndex)) : nullptr;
}

QGraphicsWidget* ZStackedLayout::widget(int index) const
{
    // An index past the end gives the last page, so widget(7) of three pages is page 2; a negative
    // one gives null.
    clampIndex(index);
    return index >= 0 ? AsWidget(mItems.at(index)) : nullptr;
}

int ZStackedLayout::clampIndex(int& index) const
{
    // Corrects the caller's index in place, to -1 for a negative index or an empty list, and
    // returns the number of items.
    if (mItems.isEmpty() || index < 0)
        index = -1;
    else
        index = std::min(index, int(mItems.size()) - 1);
    return mItems.size();
}

void ZStackedLayout::ShowItem(int index)
{
    QGraphicsWidget* oldWidget = currentWidget();
    QGraphicsWidget* newWidget = widget(index);
    // An item that is no widget, or the page already current, leaves visibility and focus as they
    // are.
    if (!newWidget || newWidget == oldWidget)
        return;
    QGraphicsLayoutItem* parentItem = parentLayoutItem();
    // Focus is carried over only if the layout sits directly on a widget; inside another layout
    // parent stays null.
    QGraphicsWidget* parent = parentItem && !parentItem->isLayout() ? AsWidget(parentItem) : nullptr;
    // Read before clearFocus below, which would lose the answer.
    QGraphicsWidget* focus = parent ? parent->focusWidget() : nullptr;
    if (oldWidget) {
        oldWidget->clearFocus();
        // In mode 0 the page left is hidden; in other modes it stays visible.
        if (mStackingMode == 0)
            oldWidget->hide();
        newWidget->stackBefore(oldWidget);
    }
    newWidget->show();
    // The new page takes the focus only if it was on the old page or inside it, so that a switch
    // does not pull it from a widget elsewhere.
    if (parent && focus && oldWidget && (focus == oldWidget || oldWidget->isAncestorOf(focus)))
        newWidget->setFocus(Qt::OtherFocusReason);
}

QSizeF ZStackedLayout::currentMinimumSize() const
{
    // With no current item this and the two methods below return an invalid size, not a zero one.
    return isValidIndex(mCurrentIndex) ? mItems.at(mCurrentIndex)->minimumSize() : QSizeF();
}

QSizeF ZStackedLayout::currentPreferredSize() const
{
    return isValidIndex(mCurrentIndex) ? mItems.at(mCurrentIndex)->preferredSize() : QSizeF();
}

QSizeF ZStackedLayout::currentMaximumSize() const
{
    return isValidIndex(mCurrentIndex) ? mItems.at(mCurrentIndex)->maximumSize() : QSizeF();
}

void ZStackedLayout::setStackingMode(int mode)
{
    if (mode == mStackingMode)
        return;
    mStackingMode = mode;
    if (isValidIndex(mCurrentIndex))
        ShowItem(mCurrentIndex);
    invalidate();
}

void ZStackedLayout::setGeometry(const QRectF& rect)
{
    QGraphicsLayout::setGeometry(rect);
    // Every page takes the whole rectangle; the margins are not taken off.
    for (QGraphicsLayoutItem* item : qAsConst(mItems)) {
        // Pages that are not current get the rectangle too, so they already fit when shown. Items
        // that are no widgets are passed over.
        if (QGraphicsWidget* page = AsWidget(item))
            page->setGeometry(rect);
    }
}

void ZStackedLayout::updateGeometry()
{
    QGraphicsLayout::updateGeometry();
}

QSizeF ZStackedLayout::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    if (!isValidIndex(mCurrentIndex))
        return QSizeF();
    QGraphicsLayoutItem* current = mItems.at(mCurrentIndex);
    switch (which) {
    case Qt::MinimumSize:
        // The current page's own minimum is not passed on, so the layout can be squeezed below it;
        // currentMinimumSize tells it.
        return QSizeF(0, 0);
    case Qt::PreferredSize:
        // Only the current page counts, so the preferred size can change with each switch.
        return current->effectiveSizeHint(Qt::PreferredSize, constraint);
    case Qt::MaximumSize:
        return QSizeF(MaximumExtent, MaximumExtent);
    case Qt::MinimumDescent:
        // The descent comes from the page's font, paired with its present width; an item that is
        // no widget has no font to ask and gives 1 x 1.
        if (QGraphicsWidget* page = AsWidget(current))
            return QSizeF(page->size().width(), QFontMetricsF(page->font()).descent());
        return QSizeF(1, 1);
    default:
        return QSizeF();
    }
}
