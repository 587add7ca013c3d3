/*
 * Keeps one display, its title and its tool bar together as a single framed item on a page scene.
 * Geometry, title and scale changes lead into LayoutChildren, which divides the item's rectangle
 * among the children. Presses and focus on the children pass through sceneEventFilter, which
 * selects the item; itemChange then turns the new selection state into events and tool bar
 * visibility. Moves and resizes are bracketed by BeginGeometryChange and EndGeometryChange, with
 * the pending command held in between. The frame is stroked by local helpers that limit the work
 * to the exposed pixels near the line.
 */
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/pages/VNDisplayTitle.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/workbook/ChangeItemGeometryCommand.h"
#include "CrossPlatform/workbook/ToolBarProxy.h"
#include "CrossPlatform/workbook/VNDataOptionsProperty.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookItemToolbar.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QApplication>
#include <QDataStream>
#include <QFocusEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <utility>

namespace {

// Compares each coordinate with a tolerance that grows with its size, so rounding left over from a
// drag does not count as a change. Two widths near 200 may differ by 2e-10; below 1 the tolerance
// stays at 1e-12, so values around zero still compare equal.
bool FuzzyEqualRects(const QRectF& a, const QRectF& b)
{
    auto same = [](double x, double y) { return qAbs(x - y) <= 1e-12 * qMax(1.0, qMax(qAbs(x), qAbs(y))); };
    return same(a.x(), b.x()) && same(a.y(), b.y()) && same(a.width(), b.width())
        && same(a.height(), b.height());
}

// The part of a repaint's exposed region, in device pixels, that the item's frame line can reach; false
// when the paint is not one of a widget's region (the whole frame is stroked then). Stroking the frame
// costs more than filling the whole item, and most repaints are of a display's insides (a graph's new
// samples).
bool FrameReach(const QPainter& painter, const QRectF& line, QRegion& reach)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QRegion exposed = engine ? engine->systemClip() : QRegion();
    const QTransform& device = painter.deviceTransform();
    // Under a rotation or shear mapRect gives only the bounding box of the line, so the inner
    // rectangle below could cut away pixels the line touches. Such paints take the full stroke.
    if (exposed.isEmpty() || device.type() > QTransform::TxScale)
        return false;
    // A one-pixel line, antialiased, touches the pixels within one of its path: two are kept clear.
    const QRectF path = device.mapRect(line);
    const QRect outer = path.toAlignedRect().adjusted(-2, -2, 2, 2);
    // A QRect built from two points includes both corners, hence the extra -1. A path from 0.5 to
    // 99.5 gives an inner span of 3 to 96, leaving pixels up to 2 and from 97 for the line. On a
    // tiny item the corners cross, the region is empty and nothing is subtracted.
    const QRect inner(QPoint(int(std::ceil(path.left() + 2)), int(std::ceil(path.top() + 2))),
        QPoint(int(std::floor(path.right() - 2)) - 1, int(std::floor(path.bottom() - 2)) - 1));
    reach = exposed.intersected(outer).subtracted(QRegion(inner));
    return true;
}

// The frame stroked once per rectangle of the region it can reach, clipped to it: under a clip of one
// rectangle the stroker walks only the part of the line inside it, where under the exposed region's
// many rectangles it tests every pixel of the whole line. The rectangles do not overlap, so each pixel
// is drawn once, as one stroke of the whole frame draws it.
void StrokeFrame(QPainter& painter, const QRectF& line)
{
    QRegion reach;
    if (!FrameReach(painter, line, reach)) {
        painter.drawRect(line);
        return;
    }
    // The exposed part lies wholly inside the frame, so there is no line to draw.
    if (reach.isEmpty())
        return;
    // With the world transform reset, deviceTransform holds only what lies beneath it. The region
    // is in device pixels, so the clip has to be set in that plain system and not in item
    // coordinates.
    const QTransform world = painter.worldTransform();
    painter.setWorldTransform(QTransform());
    // What maps the painter's own coordinates to the device's: whole pixels of shift only, or the
    // clip would not land on the region's pixels.
    const QTransform base = painter.deviceTransform();
    if (base.type() > QTransform::TxTranslate || base.dx() != std::round(base.dx())
        || base.dy() != std::round(base.dy())) {
        // The caller's transform has to be back before the line is drawn, since the line is in
        // item coordinates.
        painter.setWorldTransform(world);
        painter.drawRect(line);
        return;
    }
    const QPoint shift(int(base.dx()), int(base.dy()));
    // Each pass sets the clip under the identity transform, then puts the item's transform back
    // for the stroke; restore returns to identity for the next clip. With a shift of (10, 20), a
    // part at device (15, 25) is clipped at (5, 5). IntersectClip keeps a clip the painter already
    // had.
    for (const QRect& part : reach) {
        painter.save();
        painter.setClipRect(part.translated(-shift), Qt::IntersectClip);
        painter.setWorldTransform(world);
        painter.drawRect(line);
        painter.restore();
    }
    painter.setWorldTransform(world);
}

} // namespace

WorkbookItem::WorkbookItem(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
    // Qt's own dragging stays off; mouseMoveEvent hands a drag to the scene instead.
    setFlag(QGraphicsItem::ItemIsMovable, false);
    // Without this flag Qt does not send ItemPositionHasChanged, and PositionChangedEvent would
    // not be raised from itemChange.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
    // Routes the children's events through sceneEventFilter, which is how a press inside the
    // display selects the item.
    setFiltersChildEvents(true);
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        connect(appearance, &IGUIAppearance::UpdateFontAppearance, this, &WorkbookItem::UpdateAppearance);
}

WorkbookItem::~WorkbookItem()
{
    // The guarded pointer reads null when the tool bar has already been destroyed elsewhere, for
    // instance along with the view it was docked on.
    if (mToolBar) {
        mToolBar->ToolBarPressedEvent.RemoveHandler(ZOneArgDelegate(this, &WorkbookItem::OnToolBarPressed));
        delete mToolBar.data();
    }
    // The title goes with the child items, after this part of the item.
    if (mTitle)
        mTitle->removeEventFilter(this);
    // The display outlives this part of the item while the children go.
    if (mContent)
        mContent->SetItemContent(nullptr);
    // Still set only when a geometry change was begun and not ended; an ended one belongs to the
    // caller.
    delete mPendingCommand;
}

// Null while the item has no scene or its scene has no page.
ICanvasListenerService* WorkbookItem::CanvasService() const
{
    WorkbookPage* page = mScene ? mScene->GetPage() : nullptr;
    return page ? page->GetWorkbook() : nullptr;
}

IToolListenerService* WorkbookItem::ToolListenerService() const
{
    WorkbookPage* page = mScene ? mScene->GetPage() : nullptr;
    return page ? page->GetWorkbook() : nullptr;
}

WorkbookPageContentScene* WorkbookItem::GetContentScene() const
{
    return mScene;
}

void WorkbookItem::SetContentScene(WorkbookPageContentScene* scene)
{
    mScene = scene;
}

// Detaches the old display before the new one is recorded, so only one content refers to this item
// as its frame. The new widget takes over the old one's geometry, or fills the item when there was
// none. The widget passed must not be the one already held, because the held one is deleted at the
// end.
void WorkbookItem::SetContentWidget(
    QGraphicsWidget* widget, IEmbeddableContent* content, const QString& className)
{
    QGraphicsWidget* earlier = mContentWidget;
    if (mContent)
        mContent->SetItemContent(nullptr);
    mContentWidget = widget;
    mContent = content;
    mContentClassName = className;
    if (content)
        content->SetItemContent(this);
    if (widget) {
        widget->setParentItem(this);
        widget->setGeometry(earlier ? earlier->geometry() : QRectF(QPointF(), size()));
    }
    // Deleted last, since its geometry is read above.
    delete earlier;
    update();
}

void WorkbookItem::SetTitle(VNDisplayTitle* title)
{
    // Setting the same title again must stop here, or the delete below would destroy the title
    // being set.
    if (mTitle == title)
        return;
    delete mTitle;
    mTitle = title;
    if (!title)
        return;
    title->setParentItem(this);
    title->setVisible(mShowTitle);
    title->installEventFilter(this);
}

ZTextItemWidget* WorkbookItem::GetTitle() const
{
    return mTitle;
}

bool WorkbookItem::IsTitleFocused() const
{
    return mTitle && mTitle->hasFocus();
}

void WorkbookItem::SetShowTitle(bool show)
{
    mShowTitle = show;
    if (mTitle)
        mTitle->setVisible(show);
    LayoutChildren();
}

void WorkbookItem::SetTitlePosition(int position)
{
    // Any value other than 1 means above the display.
    mTitlePosition = position == 1 ? 1 : 0;
    LayoutChildren();
}

void WorkbookItem::UpdateAppearance()
{
    const IGUIAppearance* appearance = VelmarinAppearance::Instance();
    if (mTitle && appearance)
        mTitle->SetTitleFont(appearance->GetDisplayFont());
    LayoutChildren();
}

// Only watches: the event goes on to the title as usual. The running check keeps the setGeometry
// calls of LayoutChildren from starting another layout.
bool WorkbookItem::eventFilter(QObject* watched, QEvent* event)
{
    if (mTitle && watched == mTitle && event->type() == QEvent::GraphicsSceneResize && !mLayoutRunning)
        LayoutChildren();
    return QGraphicsWidget::eventFilter(watched, event);
}

// Cuts strips off the item's rectangle and gives the display what is left. In an item of 400 by
// 300 with a title 20 high and no pinned tool bar, a title above takes 0 to 20 and the display 20
// to 300; a title below takes 280 to 300 and the display 0 to 280. A nested call returns at once,
// because resizing the title comes back here through eventFilter.
void WorkbookItem::LayoutChildren()
{
    if (mLayoutRunning)
        return;
    mLayoutRunning = true;
    QRectF r(QPointF(), size());
    // The title's visibility flag rather than isVisible(): an item not yet shown hides its children too.
    const bool titleShown = mTitle && mShowTitle;
    const double titleHeight = titleShown ? mTitle->effectiveSizeHint(Qt::MinimumSize).height() : 0.0;
    if (titleShown && mTitlePosition == 0) {
        // A title taller than the item is cut to the item's height, so the remaining rectangle
        // does not turn negative here.
        const double band = qMax(qMin(titleHeight, r.height()), 0.0);
        mTitle->setGeometry(QRectF(r.left(), r.top(), r.width(), band));
        r.setTop(r.top() + band);
    }
    if (mFloatingToolBar && mToolBarProxy && mToolBarProxy->widget() && mToolBarProxy->isVisible()) {
        // The proxy ignores the view's transformation: its geometry is in screen pixels.
        const double s = mToolBarProxy->widget()->sizeHint().height();
        // Item units are divided by the view scale to get screen pixels, and multiplied to get
        // back. With the view at half size the scale is 2: an item 400 wide gives a bar 200 pixels
        // wide, and a bar 24 pixels high takes (24 + 1) * 2 = 50 item units, the extra pixel being
        // a gap.
        mToolBarProxy->setGeometry(QRectF(r.left() / mViewScale.x(), r.top(), r.width() / mViewScale.x(),
            qMax(qMin(s, r.height() / mViewScale.y()), 0.0)));
        r.setTop(r.top() + (s + 1) * mViewScale.y());
    }
    if (titleShown && mTitlePosition == 1)
        r.setBottom(r.bottom() - titleHeight);
    if (mContentWidget)
        mContentWidget->setGeometry(QRectF(r.topLeft(), QSizeF(r.width(), qMax(r.height(), 0.0))));
    if (titleShown && mTitlePosition == 1) {
        const QRectF bounds = boundingRect();
        // Puts back the strip taken off for the title, held within the item. In an item 10 high
        // with a title of 20, the bottom had gone to -10; it returns to 10, the top stays at 0,
        // and the title gets the whole height while the display has none.
        r.setBottom(qMax(qMin(bounds.bottom(), r.bottom() + titleHeight), bounds.top()));
        r.setTop(qMax(qMin(bounds.bottom(), r.bottom() - titleHeight), r.top()));
        mTitle->setGeometry(r);
    }
    mLayoutRunning = false;
}

void WorkbookItem::RefreshItem(bool rebuild)
{
    (void)rebuild;
    update();
}

// Makes this the only selected item, then moves the focus to the display. That focus arrives with
// Qt::OtherFocusReason, which sceneEventFilter does not take for a person's action.
void WorkbookItem::ActivateItem()
{
    if (QGraphicsScene* itemScene = scene()) {
        itemScene->clearSelection();
        setSelected(true);
        if (mContentWidget)
            itemScene->setFocusItem(mContentWidget);
    }
}

void WorkbookItem::OfferTypedPair(const QString& horizontalId, const QString& verticalId)
{
    WorkbookPageContentScene* page = GetContentScene();
    if (!page)
        return;
    for (WorkbookItem* other : page->GetItems(Qt::AscendingOrder)) {
        if (other != this && other->mContent)
            other->mContent->TakeTypedPair(horizontalId, verticalId);
    }
}

void WorkbookItem::SetVerticalAxisSource(const QString& sourceId)
{
    if (mContent)
        mContent->SetDataSource(sourceId);
}

void WorkbookItem::SetHorizontalAxisSource(const QString& sourceId)
{
    if (mContent)
        mContent->SetIndependentSource(sourceId);
}

void WorkbookItem::SetItemEnabled(bool enabled)
{
    // Also decides whether GetMetaData reports the properties that follow the tool bar as enabled.
    mToolBarEnabled = enabled;
    if (mContentWidget)
        mContentWidget->setEnabled(enabled);
}

void WorkbookItem::SetContentEmpty(bool empty)
{
    mContentEmpty = empty;
    update();
}

QSizeF WorkbookItem::GetContentSize() const
{
    return mContentWidget ? mContentWidget->size() : size();
}

void WorkbookItem::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    // Raised before the children are laid out, so a handler that looks at the display or title
    // here still finds their earlier geometry.
    GeometryChangedEvent.Raise(*this, geometry());
    LayoutChildren();
}

void WorkbookItem::showEvent(QShowEvent* event)
{
    QGraphicsWidget::showEvent(event);
    LayoutChildren();
}

// Acts on changes that have already happened, so handlers see the new state. Deselecting drops the
// focus held inside the item, hides a docked tool bar without a fade and then emits FocusChanged.
// Selecting makes a pinned tool bar if there is none, or shows a docked one that is not visible,
// both subject to MayShowToolBar.
QVariant WorkbookItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    const QVariant result = QGraphicsWidget::itemChange(change, value);
    if (change == ItemPositionHasChanged) {
        PositionChangedEvent.Raise(*this, value.toPointF());
    } else if (change == ItemSelectedHasChanged) {
        const bool selected = value.toBool();
        SelectionChangedEvent.Raise(*this, selected);
        if (!selected) {
            if (QGraphicsItem* focused = focusItem())
                focused->clearFocus();
            SetToolBarVisible(false);
            emit FocusChanged(this);
        } else if (MayShowToolBar() && mFloatingToolBar)
            EnsureToolBar();
        else if (MayShowToolBar() && (!mToolBar || !mToolBar->isVisible()))
            ShowToolBar();
    }
    return result;
}

// Selects the item on a press or a person's focus change anywhere in its children. Clicking a
// focusable child of an unselected item brings FocusIn first, which selects and sets
// mSelectedByPressFocus; the mouse grab is passed over; the press then finds the item already
// selected but knows from the flag that this same click did it. Returning false lets the child
// have the event.
bool WorkbookItem::sceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A press's focus comes just before the press and selects the item: the press is the one that
    // selects it. Any other event in between ends that.
    // The scene hands the pressed item the mouse grab just before the press itself.
    if (type == QEvent::GrabMouse || type == QEvent::UngrabMouse)
        return QGraphicsWidget::sceneEventFilter(watched, event);
    // The exchange stands before the type test so that the flag is cleared by whatever event comes
    // next, press or not.
    const bool focusedByThisPress
        = std::exchange(mSelectedByPressFocus, false) && type == QEvent::GraphicsSceneMousePress;
    // Focus the program hands on (a display added, the window activated) selects nothing: only a
    // person's press or Tab does.
    const auto byPerson = [event] {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason
            || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    };
    // byPerson casts to a focus event, so it may run only once the type is known to be FocusIn;
    // the order of the tests ensures that.
    if (type != QEvent::GraphicsSceneMousePress && (type != QEvent::FocusIn || !byPerson()))
        return QGraphicsWidget::sceneEventFilter(watched, event);
    // Raised even when the item is already selected. When it was not, setSelected below raises it
    // again through itemChange, so handlers must bear hearing true more than once for one click.
    SelectionChangedEvent.Raise(*this, true);
    // Selected by a press anywhere inside it, not only on its frame: a read item was never selected.
    bool selecting = false;
    if (!isSelected() && (flags() & ItemIsSelectable) && scene()) {
        scene()->clearSelection();
        setSelected(true);
        selecting = true;
    }
    if (type == QEvent::FocusIn) {
        mSelectedByPressFocus
            = selecting && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        return false;
    }
    // The press that selects the item reaches its content only when the content takes it.
    if ((selecting || focusedByThisPress) && mContent
        && static_cast<QGraphicsSceneMouseEvent*>(event)->button() == Qt::LeftButton
        && !mContent->TakesSelectingPress()) {
        // Accepting keeps the scene from offering the press to items beneath; returning true keeps
        // it from the child.
        event->accept();
        return true;
    }
    return false;
}

WorkbookItemToolbar* WorkbookItem::GetToolBar() const
{
    return mToolBar;
}

// The pinned setting is read when the bar is made: a pinned bar is embedded in a proxy inside the
// item, a docked one becomes a child of the page view. Should the bar have been destroyed
// meanwhile, the guarded pointer is null and the next call makes a new one.
WorkbookItemToolbar* WorkbookItem::EnsureToolBar()
{
    if (mToolBar)
        return mToolBar;
    mToolBar = new WorkbookItemToolbar(mScene, this);
    mToolBar->ToolBarPressedEvent.AddHandler(ZOneArgDelegate(this, &WorkbookItem::OnToolBarPressed));
    if (mFloatingToolBar) {
        mToolBarProxy = new ToolBarProxy(this);
        mToolBarProxy->setWidget(mToolBar);
        mToolBarProxy->setFlag(ItemIgnoresTransformations, true);
        // Runs only after the proxy has its widget, since the layout reads the height from the
        // widget's size hint.
        LayoutChildren();
    } else if (QWidget* view = mToolBar->DockingView()) {
        mToolBar->setParent(view);
    }
    mToolBar->SetPinned(mFloatingToolBar);
    return mToolBar;
}

// A docked bar can show on hover over an unselected item, so a press on it has to select the item
// first. An item already selected is left alone, which keeps a selection of several items intact.
void WorkbookItem::OnToolBarPressed(WorkbookItemToolbar*)
{
    if (isSelected() || !scene())
        return;
    scene()->clearSelection();
    setSelected(true);
}

void WorkbookItem::ShowToolBar()
{
    if (!MayShowToolBar() || mFloatingToolBar || !mScene)
        return;
    // A docked tool bar with no page view to dock on stays hidden rather than open a window.
    WorkbookItemToolbar* toolBar = EnsureToolBar();
    if (toolBar->parentWidget())
        toolBar->FadeIn();
}

void WorkbookItem::HideToolBar()
{
    if (mToolBar && !mFloatingToolBar)
        mToolBar->FadeOut();
}

void WorkbookItem::SetToolBarVisible(bool visible)
{
    if (mToolBar && !mFloatingToolBar)
        mToolBar->setVisible(visible);
}

void WorkbookItem::UpdateToolBarPosition()
{
    if (mToolBar)
        mToolBar->UpdatePosition();
}

void WorkbookItem::SetFloatingToolBar(bool floating)
{
    // Only stores the choice; EnsureToolBar acts on it when it makes the bar.
    mFloatingToolBar = floating;
}

void WorkbookItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsWidget::hoverEnterEvent(event);
    // Hovering brings back a bar that exists but does not make one. A selected item is left out
    // because itemChange already governs its bar.
    if (mToolBar && !mFloatingToolBar && !isSelected() && MayShowToolBar())
        mToolBar->FadeIn();
}

void WorkbookItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsWidget::hoverLeaveEvent(event);
    if (mToolBar && mToolBar->isVisible() && !mFloatingToolBar && !isSelected())
        mToolBar->FadeOut();
    if (mContent)
        mContent->HoverLeft();
}

// Drops a change begun earlier and not ended. The present geometry is recorded as both old and
// new; EndGeometryChange reads the old one back as the starting point.
void WorkbookItem::BeginGeometryChange(int kind)
{
    delete mPendingCommand;
    mPendingCommand = new ChangeItemGeometryCommand(GetContentScene());
    mPendingCommand->SetKind(kind);
    mPendingCommand->UpdateText();
    mPendingCommand->AddItem(this, geometry(), geometry());
}

// Gives up the pending command before anything else, so a second call without a new Begin returns
// null. A change within the tolerance of FuzzyEqualRects deletes the command, and no undo step
// results.
QUndoCommand* WorkbookItem::EndGeometryChange()
{
    ChangeItemGeometryCommand* command = mPendingCommand;
    mPendingCommand = nullptr;
    if (!command)
        return nullptr;
    const QRectF before = command->GetOldGeometry(this);
    if (FuzzyEqualRects(before, geometry())) {
        delete command;
        return nullptr;
    }
    command->AddItem(this, before, geometry());
    return command;
}

VNDataOptionsProperty* WorkbookItem::CreateDataOptions()
{
    if (!mDataOptions) {
        mDataOptions = new VNDataOptionsProperty(this);
        connect(mDataOptions, &VNDataOptionsProperty::SignalRespondToNewDataSets, this,
            &WorkbookItem::SlotRespondToNewDataSets);
    }
    return mDataOptions;
}

void WorkbookItem::SlotRespondToNewDataSets(bool respond)
{
    if (mContent)
        mContent->SetRespondToNewDataSets(respond);
}

void WorkbookItem::PageShown()
{
    if (mDataOptions)
        mDataOptions->SetPageShown();
    if (mContent)
        mContent->PageShown();
}

void WorkbookItem::PageHidden(bool pageAfterCurrent)
{
    if (mDataOptions)
        mDataOptions->SetPageHidden(pageAfterCurrent);
    if (mContent)
        mContent->PageHidden(pageAfterCurrent);
}

void WorkbookItem::SetPageAfterCurrent(bool pageAfterCurrent)
{
    if (mDataOptions)
        mDataOptions->SetPageAfterCurrent(pageAfterCurrent);
}

void WorkbookItem::TakeMissedDataSets()
{
    if (mDataOptions)
        mDataOptions->TakeMissedDataSets();
}

void WorkbookItem::SetLocked(bool locked)
{
    mLocked = locked;
    // Unlocking gives the title back its own read-only setting.
    if (mTitle)
        mTitle->SetReadOnly(locked || mTitle->GetTitleReadOnly());
    if (mContent)
        mContent->SetLocked(locked);
    if (mToolBar) {
        mToolBar->SetLocked(locked);
        // The lock state is already stored, so MayShowToolBar refuses from here on. Unlocking does
        // not bring the bar back by itself; the next selection or hover does.
        if (locked && mHideToolBarWhenLocked)
            HideToolBar();
    }
    update();
}

void WorkbookItem::SetDrawBorder(bool draw)
{
    mDrawBorder = draw;
    update();
}

// Shrinks to the limit but does not enlarge: 4096 by 1000 gives a scale of 0.5 and 2048 by 500,
// while 300 by 200 stays as it is. The bounds keep an empty or infinite size from upsetting the
// division, and each side ends at 1 pixel or more, so the image is not null.
QSize WorkbookItem::DragImageSize(const QSizeF& itemSize)
{
    const double w = qBound(1.0, itemSize.width(), 1e9);
    const double h = qBound(1.0, itemSize.height(), 1e9);
    const double scale = qMin(1.0, MaxDragImageSide / qMax(w, h));
    return QSize(qMax(1, int(w * scale)), qMax(1, int(h * scale)));
}

// The caller owns the result. The payload holds the item's address and then the two offsets, and
// must be read back in that order; the address has meaning only within this process and while the
// item lives.
QMimeData* WorkbookItem::MakeItemDragMimeData(const QPointF& pressScenePos) const
{
    auto* mime = new QMimeData;
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    // Where in the item the press fell: a press at (130, 70) on an item at (100, 50) gives (30,
    // 20).
    const QPointF offset = pressScenePos - scenePos();
    stream << static_cast<qint64>(reinterpret_cast<quintptr>(this)) << offset.x() << offset.y();
    mime->setData(QStringLiteral("WorkbookItemDragInfo"), payload);

    QImage image(DragImageSize(geometry().size()), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and the kept aspect ratio can leave a strip that the
    // render does not cover. Without a scene the preview is simply white.
    image.fill(Qt::white);
    if (scene()) {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        // Renders the scene's rectangle, not the item alone, so anything else shown there appears
        // in the preview too.
        scene()->render(&painter, QRectF(image.rect()), sceneBoundingRect(), Qt::KeepAspectRatio);
    }
    mime->setImageData(image);
    return mime;
}

void WorkbookItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF r(QPointF(), size());
    painter->fillRect(r, mBackgroundColor);
    if (!mDrawBorder)
        return;
    QPen pen(mFrameColor);
    // A cosmetic pen stays one pixel wide at any view scale.
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The half-unit inset puts the line on pixel centres at scale 1: an item 100 wide is stroked
    // from 0.5 to 99.5, inside its own bounds.
    StrokeFrame(*painter, r.adjusted(0.5, 0.5, -0.5, -0.5));
}

void WorkbookItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsWidget::mousePressEvent(event);
    // The base handler ignores a press on an item that is neither movable nor selectable.
    // Accepting afterwards keeps the mouse with this item, so that the moves that may start a drag
    // arrive.
    event->accept();
    if (mScene && mScene->AllowsItemEditing())
        mDragArmed = true;
}

void WorkbookItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsWidget::mouseMoveEvent(event);
    if (!mDragArmed || !mScene)
        return;
    // The distance is the sum of both axes: with a start distance of 10, a travel of (6, -5)
    // counts as 11 and starts the drag.
    const QPointF travelled = event->scenePos() - event->buttonDownScenePos(Qt::LeftButton);
    if (int(qAbs(travelled.x()) + qAbs(travelled.y())) >= QApplication::startDragDistance())
        mScene->StartItemDrag(this, event);
}

// Neither value may be zero, since LayoutChildren divides by them.
void WorkbookItem::SetViewScale(double x, double y)
{
    const bool changed = mViewScale != QPointF(x, y);
    mViewScale = QPointF(x, y);
    if (mFloatingToolBar)
        LayoutChildren();
    // A docked tool bar stands where the view shows the item: a page the view shows smaller (a panel
    // opened beside it) moves the item on screen without changing its place on the page.
    else if (changed && mToolBar)
        mToolBar->UpdatePosition();
}

// Describes a property as XML from the table below. A name not in the table yields metadata
// holding nothing beyond the name it was constructed with. The answer for rows marked
// FollowsToolBar depends on the item's present state, so it can change between calls.
QString WorkbookItem::GetMetaData(QString propertyName)
{
    // Bits that combine in one number: Settings carries 2 + 16 = 18.
    enum Extra {
        None = 0,
        Checkable = 1,
        MenuSeparatorBefore = 2,
        MenuSeparatorAfter = 4,
        ToolBarSeparatorBefore = 8,
        FollowsToolBar = 16
    };
    struct PropertyRow
    {
        const char* mName;
        // String resource numbers in the order display name, tool tip, longer help text.
        int mTexts[3];
        int mCategory;
        int mFacing;
        const char* mIcon;
        int mExtras;
    };
    static const PropertyRow rows[] = {
        { "HideToolBarWhenLocked", { 10972, 10973, 10974 }, 11008, 5, nullptr, None },
        { "ShowTitle", { 10975, 10976, 10977 }, 10978, 5, nullptr, None },
        { "ShowPropertiesTool", { 10867, 10868, 10868 }, 0, 1, nullptr, None },
        { "Settings", { 10857, 10857, 10858 }, 0, 6, "general_Options.ico",
            MenuSeparatorBefore | FollowsToolBar },
        { "BorderColor", { 10862, 10863, 10864 }, 11007, 1, nullptr, MenuSeparatorAfter },
        { "DrawBorder", { 10859, 10860, 10861 }, 11007, 5, nullptr, Checkable | MenuSeparatorBefore },
        { "FloatingToolBar", { 10906, 10907, 10908 }, 11008, 2, "general_Pin.ico",
            Checkable | ToolBarSeparatorBefore | FollowsToolBar },
        { "TransparentBackground", { 10870, 10871, 10872 }, 11007, 1, nullptr, None },
        { "BackgroundColor", { 10804, 10805, 10806 }, 11007, 1, nullptr, None },
    };
    ZPropertyMetaData metaData(propertyName);
    for (const PropertyRow& row : rows) {
        if (propertyName != QLatin1String(row.mName))
            continue;
        metaData.SetDisplayName(ZResourceManager::GetString(row.mTexts[0]));
        metaData.SetToolTip(ZResourceManager::GetString(row.mTexts[1]));
        metaData.SetWhatsThis(ZResourceManager::GetString(row.mTexts[2]));
        // Zero stands for no category.
        if (row.mCategory)
            metaData.SetCategory(ZResourceManager::GetString(row.mCategory));
        metaData.SetFacing(row.mFacing);
        if (row.mIcon)
            metaData.SetIcon(QLatin1String(row.mIcon));
        if (row.mExtras & Checkable)
            metaData.SetCheckable(true);
        if (row.mExtras & MenuSeparatorBefore)
            metaData.SetMenuSeparatorBefore(true);
        if (row.mExtras & MenuSeparatorAfter)
            metaData.SetMenuSeperatorAfter(true);
        if (row.mExtras & ToolBarSeparatorBefore)
            metaData.SetToolBarSeparatorBefore(true);
        if (row.mExtras & FollowsToolBar)
            metaData.SetEnabled(mToolBarEnabled);
    }
    return metaData.ToXml();
}
