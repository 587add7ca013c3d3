/*
 * Builds an item's tool bar from the property objects of its content, the item and its title, and
 * keeps it placed and faded. Moves and resizes of the item, as well as the bar's own layout,
 * resize and show events, lead to UpdatePosition, which does nothing for a pinned or hidden bar.
 * Mouse enter and leave start the fades, whose animation drives the Alpha property and so
 * SetAlpha, which rewrites the style sheet. Presses on the bar are passed on through
 * ToolBarPressedEvent, and the choice of visible buttons is saved to XML and loaded from it.
 */
#include "CrossPlatform/workbook/WorkbookItemToolbar.h"
#include "CrossPlatform/pages/VNDisplayTitle.h"
#include "CrossPlatform/properties/ui/ZPropertyToolBar.h"
#include "CrossPlatform/properties/ui/controllers/ZPropertyContextMenu.h"
#include "CrossPlatform/properties/ui/controllers/ZToolBarObjectController.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZClockedPropertyAnimation.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QColor>
#include <QContextMenuEvent>
#include <QDomElement>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

WorkbookItemToolbar::WorkbookItemToolbar(WorkbookPageContentScene* scene, WorkbookItem* item)
    : QWidget(nullptr)
    , mScene(scene)
    , mItem(item)
{
    mPropertyToolBar = new ZPropertyToolBar(QPoint(), false, this);
    mPropertyToolBar->setObjectName(QStringLiteral("ZToolBarPropertyToolBar"));
    mPropertyToolBar->installEventFilter(this);
    connect(mPropertyToolBar, &ZPropertyToolBar::SignalMouseButtonPressed, this,
        &WorkbookItemToolbar::SlotMouseButtonPressed);
    SetLocked(!scene || scene->IsLocked());
    // The same list fills the bar and mShownObjects, so FollowContentObjects can later tell
    // whether anything changed.
    const QList<ObjectEntry> objects = ItemObjects();
    for (const ObjectEntry& entry : objects)
        mShownObjects.append(entry.object);
    mPropertyToolBar->SetObjects(objects);
    // A display whose objects change with its mode (a movie's analysis) says so by rebuilding its
    // browsers: the bar then shows the objects it has now. Queued: the rebuild is often asked for by a
    // command of this very bar, whose editor must not be deleted under its own click.
    QObject* content = item ? item->GetContentWidget() : nullptr;
    // The content is known here only as a QObject, so the signal is looked up by its signature
    // first; contents without it are simply not followed.
    if (content && content->metaObject()->indexOfSignal("RebuildBrowser()") >= 0)
        connect(content, SIGNAL(RebuildBrowser()), this, SLOT(FollowContentObjects()), Qt::QueuedConnection);
    mPropertyToolBar->SetVisibilityButtonToolTip(ZResourceManager::GetString(10073));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mPropertyToolBar);
    if (item) {
        item->PositionChangedEvent.AddHandler(ZTwoArgDelegate(this, &WorkbookItemToolbar::OnItemMoved));
        item->GeometryChangedEvent.AddHandler(ZTwoArgDelegate(this, &WorkbookItemToolbar::OnItemResized));
        connect(item, &QObject::destroyed, this, &WorkbookItemToolbar::ItemDestroyed);
    }
    setObjectName(QStringLiteral("WorkbookItemToolbar"));
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(100, 25);
    // One animation serves both fades: forwards it takes Alpha from 0 to 1, backwards from 1 to 0.
    // A fade can therefore turn round halfway without a jump in opacity.
    mFadeAnimation = new ZClockedPropertyAnimation(this, "Alpha");
    mFadeAnimation->setStartValue(0.0);
    mFadeAnimation->setEndValue(1.0);
    mFadeAnimation->setDuration(FadeMs);
    connect(mFadeAnimation, &QAbstractAnimation::finished, this, &WorkbookItemToolbar::FadeToolBarFinished);
}

// Collects the content's objects first, then the item, then its display title if it has one. The
// order matters, because FollowContentObjects compares the list element by element. The flag that
// the content gives with each object is not used; each entry is made with true.
QList<ObjectEntry> WorkbookItemToolbar::ItemObjects() const
{
    QList<ObjectEntry> objects;
    if (mItem && mItem->GetContent()) {
        QList<QPair<QObject*, bool>> contentObjects;
        mItem->GetContent()->GetPropertyObjects(contentObjects);
        for (const auto& pair : contentObjects)
            objects.append(ObjectEntry { pair.first, true });
    }
    if (mItem)
        objects.append(ObjectEntry { mItem, true });
    if (mItem && mItem->GetDisplayTitle())
        objects.append(ObjectEntry { mItem->GetDisplayTitle(), true });
    return objects;
}

void WorkbookItemToolbar::FollowContentObjects()
{
    const QList<ObjectEntry> objects = ItemObjects();
    QList<QObject*> shown;
    for (const ObjectEntry& entry : objects)
        shown.append(entry.object);
    // The same objects in the same order need no rebuild, so the buttons and any open editor stay
    // as they are.
    if (shown == mShownObjects)
        return;
    mShownObjects = shown;
    mPropertyToolBar->SetObjects(objects);
}

WorkbookItemToolbar::~WorkbookItemToolbar()
{
    // Stopping the animation as it is deleted can send this bar an event; by then the bar must no
    // longer see it as its running fade.
    ZClockedPropertyAnimation* animation = mFadeAnimation;
    mFadeAnimation = nullptr;
    if (animation)
        disconnect(animation, nullptr, this, nullptr);
    delete animation;
}

QWidget* WorkbookItemToolbar::DockingView() const
{
    WorkbookPage* page = mScene ? mScene->GetPage() : nullptr;
    return page ? page->GetPageContent() : nullptr;
}

// Starts a fade-in, or turns a running fade-out round; a fade-in already under way is left to
// finish.
void WorkbookItemToolbar::FadeIn()
{
    // A hidden bar is made transparent before it is shown, or it would appear for a moment with
    // the opacity it had last.
    if (isHidden()) {
        SetAlpha(0);
        show();
    }
    const bool running = mFadeAnimation->IsRunning();
    if (running && mFadeAnimation->direction() == QAbstractAnimation::Backward) {
        // Re-entered while fading out: the same fade turns round.
        mFadeAnimation->Turn(QAbstractAnimation::Forward);
    } else if (!running) {
        mFadeAnimation->Turn(QAbstractAnimation::Forward);
        mFadeAnimation->Start();
    }
}

// The mirror image of FadeIn. The bar stays shown during the fade and is hidden only in
// FadeToolBarFinished.
void WorkbookItemToolbar::FadeOut()
{
    const bool running = mFadeAnimation->IsRunning();
    if (running && mFadeAnimation->direction() == QAbstractAnimation::Forward) {
        mFadeAnimation->Turn(QAbstractAnimation::Backward);
    } else if (!running) {
        mFadeAnimation->Turn(QAbstractAnimation::Backward);
        mFadeAnimation->Start();
    }
}

// Runs at the end of fades in both directions, so the direction decides: only a finished fade-out
// hides the bar. After a turn it is the latest direction that counts.
void WorkbookItemToolbar::FadeToolBarFinished()
{
    if (mFadeAnimation->direction() == QAbstractAnimation::Backward)
        hide();
}

// Called by the animation at each step through the Alpha property. The value is kept as given, but
// clamped to 0..1 for the style sheet, where it becomes a whole number from 0 to 255: 0 gives 0, 1
// gives 255, and 1.5 also gives 255. Neighbouring steps that round to the same number produce the
// same sheet.
void WorkbookItemToolbar::SetAlpha(double alpha)
{
    mAlpha = alpha;
    QColor white(Qt::white);
    white.setAlphaF(qBound(0.0, alpha, 1.0));
    const QString sheet
        = QStringLiteral("#ZToolBarPropertyToolBar { background-color: qlineargradient(spread:pad, x1:0, "
                         "y1:0, x2:0, y2:1, stop:0 rgba(245,245,245,%1), stop:1 "
                         "rgba(221,221,221,%1));border: 1px solid transparent; }")
              .arg(white.alpha());
    // Setting a style sheet polishes every button again, a few milliseconds each time: the same
    // sheet again changes nothing.
    if (sheet != styleSheet())
        setStyleSheet(sheet);
    update();
}

// Sets full opacity whether pinning or unpinning, so a bar that had faded out can be seen again.
void WorkbookItemToolbar::SetPinned(bool pinned)
{
    mPinned = pinned;
    SetAlpha(1);
}

// Places a docked bar above its item. A pinned bar is left to its host, and a hidden one is placed
// by showEvent when it appears.
void WorkbookItemToolbar::UpdatePosition()
{
    if (mPinned || isHidden())
        return;
    auto* view = qobject_cast<WorkbookPageContentView*>(DockingView());
    if (!view || !mItem) {
        mPropertyToolBar->hide();
        return;
    }
    // View coordinates take scrolling and zoom into account.
    const QRectF r = view->mapFromScene(mItem->sceneBoundingRect()).boundingRect();
    // The bar is centred by its present width, though setGeometry below gives it the item's width.
    // For a rectangle with left 100 and width 400, a bar 200 wide first gets x = 100 + 200 - 100 =
    // 200; the resize to 400 then calls this method again through resizeEvent, and x becomes 100 +
    // 200 - 200 = 100.
    QPointF target(r.left() + r.width() * 0.5 - width() * 0.5, r.top() - height() - 5);
    // Where another display ends just above the item (the upper pane of a layout), the bar stands below
    // that display's last rows, in the gutter between the two, and reaches into the item's own top only
    // as far as the gutter is narrower than the bar.
    if (mScene) {
        const QRectF bar(target, QSizeF(r.width(), minimumHeight()));
        for (WorkbookItem* other : mScene->GetItems()) {
            if (other == mItem || !other->isVisible())
                continue;
            const QRectF place = view->mapFromScene(other->mapToScene(other->rect())).boundingRect();
            const QRectF shared = bar.intersected(place);
            // Up to 2 pixels of overlap still count as lying above the item. With the item's top
            // at 300 and a bar 25 high, y starts at 270; a display ending at 290 moves it to 291,
            // and one ending at 301 moves it to 300, never below the item's top. Taking the
            // maximum lets the lowest of several such displays decide.
            if (place.bottom() <= r.top() + 2.0 && shared.width() > 1.0 && shared.height() > 1.0)
                target.setY(std::max(target.y(), std::min(std::ceil(place.bottom()) + 1.0, r.top())));
        }
    }
    QPoint p = view->mapFromScene(view->mapToScene(target.toPoint()));
    // setGeometry expects the coordinates of the bar's parent, so the point is mapped from the
    // view to that parent when there is one.
    p = view->mapTo(parentWidget() ? parentWidget() : view, p);
    // An item at the upper edge leaves no room above it; the bar then stays at the edge and covers
    // the top of the item.
    if (p.y() < 0)
        p.setY(0);
    setGeometry(QRect(p, QSize(int(r.width()), minimumHeight())));
}

ZCheckListType WorkbookItemToolbar::GetVisibleButtons() const
{
    return mPropertyToolBar ? mPropertyToolBar->GetVisibilityState() : ZCheckListType();
}

void WorkbookItemToolbar::SetVisibleButtons(const ZCheckListType& buttons)
{
    if (mPropertyToolBar)
        mPropertyToolBar->SetVisibilityState(buttons);
}

// Takes a snapshot that later changes to the buttons do not touch; GetStoredButtons returns it.
void WorkbookItemToolbar::StoreVisibleButtons()
{
    mStoredButtons = GetVisibleButtons();
}

void WorkbookItemToolbar::SetLocked(bool locked)
{
    if (mPropertyToolBar && mPropertyToolBar->GetController())
        mPropertyToolBar->GetController()->setEnabled(!locked);
}

// Writes the list into a new WorkbookToolBar child of the element. Load searches the element it is
// given, so it has to receive that child and not the parent.
void WorkbookItemToolbar::Save(QDomElement& element)
{
    if (!mPropertyToolBar)
        return;
    const ZCheckListType buttons = GetVisibleButtons();
    CheckedNameList list;
    list.SetNames(buttons.mNames);
    for (int i = 0; i < buttons.mNames.size(); ++i)
        list.SetChecked(i, buttons.mChecks.value(i, false));
    QDomElement own = element.ownerDocument().createElement(QStringLiteral("WorkbookToolBar"));
    element.appendChild(own);
    XmlWriteCheckedNameList(own, QStringLiteral("VisibleButtons"), list);
}

void WorkbookItemToolbar::Load(QDomElement& element)
{
    CheckedNameList list;
    // When the list cannot be read, the buttons stay as they are.
    if (!XmlReadCheckedNameList(element, QStringLiteral("VisibleButtons"), list))
        return;
    ZCheckListType buttons;
    buttons.mNames = list.mNames;
    for (int i = 0; i < list.mNames.size(); ++i)
        buttons.mChecks.insert(i, list.IsChecked(i));
    SetVisibleButtons(buttons);
}

void WorkbookItemToolbar::ItemDestroyed(QObject*)
{
    mItem = nullptr;
}

void WorkbookItemToolbar::SlotMouseButtonPressed()
{
    ToolBarPressedEvent.Raise(this);
}

// Hovering fades only a docked bar whose item is not selected; a pinned bar, or that of a selected
// item, does not react to the mouse.
bool WorkbookItemToolbar::MayFade() const
{
    return !mPinned && mItem && !mItem->isSelected() && mFadeAnimation;
}

bool WorkbookItemToolbar::event(QEvent* event)
{
    // Buttons that come or go can change the bar's size, so it is placed again.
    if (event->type() == QEvent::LayoutRequest && !mPinned)
        UpdatePosition();
    // Hidden at once (not with its parent): a fade still under way would restyle a bar nobody sees, and
    // the next fade-in would resume it half way instead of starting from transparent.
    if (event->type() == QEvent::Hide && isHidden() && mFadeAnimation && mFadeAnimation->IsRunning())
        mFadeAnimation->stop();
    if (event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        if (mPinned || !mItem || (mScene && mScene->IsLocked())) {
            // Ignoring the event lets Qt offer it to the parent widget, whose own menu can then
            // open.
            menuEvent->ignore();
            return false;
        }
        // Unlike the bar, the menu begins with the scene and leaves out the display title.
        QList<ObjectEntry> objects { ObjectEntry { mScene.data(), true } };
        if (mItem->GetContent()) {
            QList<QPair<QObject*, bool>> contentObjects;
            mItem->GetContent()->GetPropertyObjects(contentObjects);
            for (const auto& pair : contentObjects)
                objects.append(ObjectEntry { pair.first, true });
        }
        objects.append(ObjectEntry { mItem.data(), true });
        // The menu lives on the stack and ends with this block, once ExecMenu has returned.
        ZPropertyContextMenu menu;
        menu.SetObjects(objects);
        IUserAsker::Instance().ExecMenu(&menu, menuEvent->globalPos());
        menuEvent->accept();
        return true;
    }
    return QWidget::event(event);
}

// Watches the inner property tool bar, since presses that land there do not reach mousePressEvent
// first. The press is only reported, not consumed, so the inner bar still handles it.
bool WorkbookItemToolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        ToolBarPressedEvent.Raise(this);
    return QWidget::eventFilter(watched, event);
}

void WorkbookItemToolbar::mousePressEvent(QMouseEvent* event)
{
    ToolBarPressedEvent.Raise(this);
    QWidget::mousePressEvent(event);
}

void WorkbookItemToolbar::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    if (MayFade())
        FadeIn();
}

void WorkbookItemToolbar::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (MayFade())
        FadeOut();
}

void WorkbookItemToolbar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!mPinned)
        UpdatePosition();
}

void WorkbookItemToolbar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // UpdatePosition skips hidden bars, so moves of the item made in the meantime are caught up
    // here.
    UpdatePosition();
}

void WorkbookItemToolbar::OnItemMoved(WorkbookItem&, const QPointF&)
{
    UpdatePosition();
}

void WorkbookItemToolbar::OnItemResized(WorkbookItem&, const QRectF&)
{
    UpdatePosition();
}
