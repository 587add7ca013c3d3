/*
 * Holds the display items of one workbook page and does the work of placing, tiling, locking,
 * saving and loading them. MakeItem and CreateItem build an item without putting it in the scene;
 * AddItem puts it there and RemoveItem takes it out, mostly on behalf of undo commands pushed on
 * the shared ZUndoStack. mItemSet keeps a counted reference to each added item, so an item can
 * outlive its time in the scene while a command still holds it. User placement passes through grid
 * snapping and fitting to the content rectangle, while layouts and saved pages may reach into the
 * margins. The lock flag, the selection and the start screen's visibility are kept in step from
 * here as items come and go.
 */
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/pages/PageDisplayPalette.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/workbook/InsertItemCommand.h"
#include "CrossPlatform/workbook/PageVideoServices.h"
#include "CrossPlatform/workbook/ReplaceItemCommand.h"
#include "CrossPlatform/workbook/VNDataOptionsProperty.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookItemEditor.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageDropTargetLayer.h"
#include "CrossPlatform/workbook/WorkbookPageDynamicEditor.h"
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"
#include "CrossPlatform/workbook/WorkbookSceneGeometry.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZClipboardManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ZPathConfinement.h"
#include "framework/core/platform/IModifierSource.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/ui/IUserAsker.h"

#include <QDebug>
#include <QDir>
#include <QDomElement>
#include <QDrag>
#include <QFileInfo>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScopeGuard>
#include <QTransform>
#include <QUndoCommand>

#include <cmath>
#include <iterator>

namespace {

// Takes the result of calls that may have nothing to undo, such as EndGeometryChange in
// ArrangeItems, so that a null adds no step to the undo stack.
void PushIfAny(QUndoCommand* command)
{
    if (command)
        ZUndoStack::Instance()->Push(command);
}

} // namespace

// The page may be null, in which case no palette is connected and GetPageId gives a null
// identifier. A master page gets no margins, so its content rectangle is the whole sheet.
WorkbookPageContentScene::WorkbookPageContentScene(WorkbookPage* page, bool isMasterPage, QObject* parent)
    : QGraphicsScene(parent)
    , mPage(page)
{
    EnableMargins(!isMasterPage);
    connect(this, &QGraphicsScene::selectionChanged, this, &WorkbookPageContentScene::OnSelectionChanged);
    if (page && page->GetDisplayPalette())
        connect(page->GetDisplayPalette(), &PageDisplayPalette::SignalAddPaletteItem, this,
            &WorkbookPageContentScene::OnAddDisplayPaletteItem);
    CreateCompanionLayers(isMasterPage);
    ConnectEditCommands();
    setStickyFocus(true);
}

WorkbookPageContentScene::~WorkbookPageContentScene()
{
    // Taking selected items out of the scene below changes the selection. Without this disconnect
    // OnSelectionChanged would run and rebuild editors in the middle of the teardown.
    disconnect(this, &QGraphicsScene::selectionChanged, this, &WorkbookPageContentScene::OnSelectionChanged);
    qDeleteAll(mEditors);
    mEditors.clear();
    mSelectedItems.clear();
    clearFocus();
    // The copy holds a second reference to each item, so they all live until the destructor
    // returns, even after mItemSet is cleared. They must leave the scene by removeItem, because
    // QGraphicsScene deletes the items it still holds and the counted references would then delete
    // them again.
    const auto items = mItemSet;
    for (WorkbookItem* item : items.keys())
        removeItem(item);
    mItemSet.clear();
}

WorkbookPage* WorkbookPageContentScene::GetPage() const
{
    return mPage;
}

QUuid WorkbookPageContentScene::GetPageId() const
{
    return mPage ? mPage->GetEUID() : QUuid();
}

// The margins are stored as left, top, right and bottom. With 15 on each side, a sheet of 800 by
// 600 leaves a content rectangle at (15, 15) of 770 by 570.
QRectF WorkbookPageContentScene::ContentRect() const
{
    return sceneRect().adjusted(mMargins[0], mMargins[1], -mMargins[2], -mMargins[3]);
}

// True when all four margins are set; a single zero side counts as having no margins.
bool WorkbookPageContentScene::MarginsEnabled() const
{
    return mMargins[0] != 0 && mMargins[1] != 0 && mMargins[2] != 0 && mMargins[3] != 0;
}

void WorkbookPageContentScene::EnableMargins(bool on)
{
    for (double& margin : mMargins)
        margin = on ? 15.0 : 0.0;
}

QPointF WorkbookPageContentScene::SnapPoint(const QPointF& p) const
{
    return WorkbookSceneGeometry::SnapPoint(p, mGridStep, mSnapToGrid);
}

QRectF WorkbookPageContentScene::SnapRect(const QRectF& r) const
{
    return WorkbookSceneGeometry::SnapRect(r, mGridStep, mSnapToGrid);
}

// Snaps the size as a rectangle at the origin, so sizes follow the same grid rule as rectangles.
QSizeF WorkbookPageContentScene::SnapSize(const QSizeF& s) const
{
    return SnapRect(QRectF(QPointF(), s)).size();
}

// With move set, the rectangle is shifted into the content and keeps its size where it fits;
// without it, the parts that stick out are cut off.
QRectF WorkbookPageContentScene::ConstrainToContent(const QRectF& rect, bool move) const
{
    return WorkbookSceneGeometry::ConstrainToContent(rect, ContentRect(), move);
}

QRectF WorkbookPageContentScene::PlaceLoadedGeometry(const QRectF& rect) const
{
    // Kept on the page as it was saved: a layout's panes reach into the margins, and pushed inside
    // the content they would lie over each other. Moved onto the page first, so that an item keeps
    // its size where it fits, then cut to the page.
    const QRectF page = sceneRect();
    // While the page size is provisional the saved rectangle is left off the grid and is just
    // fitted to the sheet.
    const QRectF r = mSizeProvisional ? rect : SnapRect(rect);
    return WorkbookSceneGeometry::ConstrainToContent(
        WorkbookSceneGeometry::ConstrainToContent(r, page, true), page, false);
}

// An unchanged state returns at once, so none of the updates below are repeated. Items that come
// later are not missed: AddItem gives each one the current lock state.
void WorkbookPageContentScene::SetLocked(bool locked)
{
    if (locked == mLocked)
        return;
    mLocked = locked;
    for (WorkbookItem* item : mItemSet.keys())
        item->SetLocked(locked);
    for (WorkbookItemEditor* editor : mEditors)
        editor->SetHandlesVisible(!locked);
    // An empty rectangle with no item clears guide lines left from an earlier move.
    if (locked)
        UpdateGuides(QRectF(), nullptr);
    if (mDynamicEditor)
        mDynamicEditor->setVisible(!locked);
    if (mDropTargetLayer)
        mDropTargetLayer->setVisible(!locked);
    // The start screen belongs to an empty page that can be edited, so unlocking a page that holds
    // items does not bring it back.
    if (mStartScreen)
        mStartScreen->SetVisibleUnlessHidden(!locked && mItemSet.isEmpty());
    RegisterClipboardTarget();
}

// Makes the item by its registered class name and then its content by the kind's own class name.
// Returns null if either fails, with the half-made object deleted. On success the item is in
// neither the scene nor mItemSet, so the caller has to pass it on to AddItem or to a command.
WorkbookItem* WorkbookPageContentScene::MakeItem(const DisplayPluginInfo& kind)
{
    QObject* object = NamedCreatorRegistry::Instance().Create(kind.mItemClassName);
    auto* item = qobject_cast<WorkbookItem*>(object);
    // The registry may give null or an object of another class; both end here, and deleting a null
    // pointer does nothing.
    if (!item) {
        qWarning().noquote() << "No workbook item of the class" << kind.mItemClassName;
        delete object;
        return nullptr;
    }
    // The scene is set before the content is made, so the item already knows it while
    // CreateContent runs.
    item->SetContentScene(this);
    if (!item->CreateContent(kind.mClassName)) {
        delete item;
        return nullptr;
    }
    return item;
}

// Prepares an item for the page but does not add it: the caller hands it to AddItem or to a
// command. A null dropped-data pointer, as Load passes, is handed on to the content unchanged.
WorkbookItem* WorkbookPageContentScene::CreateItem(
    const DisplayPluginInfo& kind, const QMimeData* droppedData, const QRectF& rect)
{
    WorkbookItem* item = MakeItem(kind);
    if (!item)
        return nullptr;
    item->setFlag(QGraphicsItem::ItemIsSelectable, AllowsItemEditing());
    item->setFlag(QGraphicsItem::ItemIsMovable, false);
    connect(item, &WorkbookItem::FocusChanged, this, &WorkbookPageContentScene::OnFocusItemChanged,
        Qt::UniqueConnection);
    if (item->GetContent())
        item->GetContent()->ApplyDroppedData(droppedData);
    // Snapped first and then moved into the content, so the item keeps its size where it fits,
    // although the move may leave it off the grid.
    item->setGeometry(ConstrainToContent(SnapRect(rect), true));
    if (mStartScreen && mStartScreen->isVisible())
        mStartScreen->SetHidden(true);
    qDebug().noquote() << "Add new item:" << item->GetContentClassName();
    return item;
}

// Safe to run again for an item already known, as happens when an insertion is redone: the
// reference is taken once and each handler is attached once. With raise false the item keeps its
// place in the stacking order, which Load relies on.
void WorkbookPageContentScene::AddItem(WorkbookItem* item, bool raise)
{
    if (!item)
        return;
    item->SetContentScene(this);
    if (item->GetContent() && mPage) {
        // Graphs keep the page's fit editor to open fit editing; the master page has none.
        item->GetContent()->SetCurveFitEditor(mPage->GetCurveFitEditor());
        item->GetContent()->SetPageId(GetPageId());
    }
    // The set's counted reference is what keeps the item alive beside those held by commands. A
    // second insert is skipped for an item that is already there.
    if (!mItemSet.contains(item))
        mItemSet.insert(item, QExplicitlySharedDataPointer<WorkbookItem>(item));
    // Each handler is removed before it is added, so an item added twice does not report one move
    // or resize twice.
    item->PositionChangedEvent.RemoveHandler(ZTwoArgDelegate(this, &WorkbookPageContentScene::OnItemMoved));
    item->PositionChangedEvent.AddHandler(ZTwoArgDelegate(this, &WorkbookPageContentScene::OnItemMoved));
    item->GeometryChangedEvent.RemoveHandler(ZTwoArgDelegate(this, &WorkbookPageContentScene::OnItemResized));
    item->GeometryChangedEvent.AddHandler(ZTwoArgDelegate(this, &WorkbookPageContentScene::OnItemResized));
    addItem(item);
    UpdateStartScreenVisibility();
    // SetLocked reaches just the items that were in the set at the time, so a newcomer has to be
    // given the state here.
    item->SetLocked(mLocked);
    item->show();
    if (item->GetContentWidget())
        item->GetContentWidget()->setFocus(Qt::OtherFocusReason);
    if (raise)
        RaiseToTop(item);
    emit SignalItemAdded(item);
}

// Does nothing for an item the set does not hold. The content lets go of the fit editor and is
// told of its removal while the item is still in the scene.
void WorkbookPageContentScene::RemoveItem(WorkbookItem* item)
{
    if (!item || !mItemSet.contains(item))
        return;
    if (IEmbeddableContent* content = item->GetContent()) {
        content->SetCurveFitEditor(nullptr);
        content->OnItemRemoved();
    }
    item->hide();
    item->PositionChangedEvent.RemoveHandler(ZTwoArgDelegate(this, &WorkbookPageContentScene::OnItemMoved));
    item->GeometryChangedEvent.RemoveHandler(ZTwoArgDelegate(this, &WorkbookPageContentScene::OnItemResized));
    // The caller holds its own reference; the set's may be the last one otherwise.
    QExplicitlySharedDataPointer<WorkbookItem> keep = mItemSet.take(item);
    // removeItem gives ownership back to the caller, and the local reference keeps the item valid
    // through this call. When it goes at the end of the method, the item is deleted unless
    // something else, such as an undo command, still refers to it.
    removeItem(item);
    UpdateStartScreenVisibility();
}

// The scene also holds editors and helper layers, so the type number picks out the workbook items
// and makes the static cast valid. Descending order gives the topmost item first.
QList<WorkbookItem*> WorkbookPageContentScene::GetItems(Qt::SortOrder order) const
{
    QList<WorkbookItem*> list;
    for (QGraphicsItem* graphicsItem : items(order)) {
        if (graphicsItem->type() == WorkbookItem::Type)
            list << static_cast<WorkbookItem*>(graphicsItem);
    }
    return list;
}

// Topmost first, with the items of mSelectedItems taken out.
QList<WorkbookItem*> WorkbookPageContentScene::GetUnselectedItems() const
{
    QList<WorkbookItem*> list = GetItems(Qt::DescendingOrder);
    for (WorkbookItem* item : mSelectedItems)
        list.removeAll(item);
    return list;
}

bool WorkbookPageContentScene::ContainsItemAt(const QPointF& scenePos) const
{
    // The point is mapped into each item's own coordinates, since contains tests against the
    // item's local shape.
    for (WorkbookItem* item : GetItems(Qt::DescendingOrder))
        if (item->contains(item->mapFromScene(scenePos)))
            return true;
    return false;
}

// The kind's fractions are taken of the content rectangle and cut to whole units. With a content
// of 770 by 570 and both fractions 0.33, 254.1 by 188.1 becomes 254 by 188, placed at the
// content's top left corner.
QRectF WorkbookPageContentScene::DefaultItemRect(const DisplayPluginInfo& kind) const
{
    const QRectF c = ContentRect();
    return QRectF(c.topLeft(),
        QSizeF(WorkbookSceneGeometry::TruncateToInt32(c.width() * kind.mWidthFraction),
            WorkbookSceneGeometry::TruncateToInt32(c.height() * kind.mHeightFraction)));
}

WorkbookItem* WorkbookPageContentScene::AddDisplay(const QString& className)
{
    DisplayPluginInfo kind;
    if (!DisplayPluginDatabase::Instance()->FindDisplay(className, kind))
        return nullptr;
    return AddDisplay(kind, nullptr);
}

// With Shift down, a new display takes the place of an empty placeholder if the page has one;
// otherwise it is inserted and the whole page is tiled again. An empty placeholder is itself never
// used to fill another one. Returns null, with nothing pushed, when the item cannot be made.
WorkbookItem* WorkbookPageContentScene::AddDisplay(
    const DisplayPluginInfo& kind, const QMimeData* droppedData)
{
    const IModifierSource* modifiers = IModifierSource::Current();
    const bool shift = modifiers && modifiers->IsShiftDown();
    WorkbookItem* placeholder = nullptr;
    if (shift && kind.mClassName != DisplayClassNames::EmptyElementClass) {
        // The search does not stop at the first match, so with several placeholders the last one
        // in the list's order is filled.
        for (WorkbookItem* item : GetItems())
            if (item->GetContentClassName() == DisplayClassNames::EmptyElementClass)
                placeholder = item;
    }
    if (placeholder)
        return FillPlaceholder(*placeholder, kind, droppedData);
    // The full sheet is just a starting size; ArrangeItems gives the item its tile below.
    WorkbookItem* item = CreateItem(kind, droppedData, sceneRect());
    if (!item)
        return nullptr;
    // The macro joins the insertion, the new tiling and whatever OnCreatedByUser pushes into one
    // undo step. It is opened after the item is known to exist, so a failure leaves no macro open.
    ZUndoStack::Instance()->BeginMacro(ZResourceManager::GetString(10128));
    auto* insert = new InsertItemCommand(this);
    insert->AddItem(item);
    ZUndoStack::Instance()->Push(insert);
    // Tiling works on the items found in the scene, so the insertion has to be pushed before it.
    ArrangeItems();
    if (item->GetContent())
        item->GetContent()->OnCreatedByUser(GetPageId());
    ZUndoStack::Instance()->EndMacro();
    return item;
}

WorkbookItem* WorkbookPageContentScene::FillPlaceholder(
    WorkbookItem& placeholder, const DisplayPluginInfo& kind, const QMimeData* droppedData)
{
    WorkbookItem* item = CreateItem(kind, droppedData, placeholder.geometry());
    // The placeholder stays where it is when the new item cannot be made.
    if (!item)
        return nullptr;
    // Exactly the placeholder's place, whatever the kind's margins would make of it.
    item->setGeometry(placeholder.geometry());
    ZUndoStack::Instance()->BeginMacro(ZResourceManager::GetString(10130));
    ZUndoStack::Instance()->Push(new ReplaceItemCommand(this, &placeholder, item));
    if (item->GetContent())
        item->GetContent()->OnCreatedByUser(GetPageId());
    ZUndoStack::Instance()->EndMacro();
    return item;
}

// Template bounds are shares of the target, or of the whole sheet when the target is not valid.
// All the items go into one insert command, so the layout is undone in a single step.
void WorkbookPageContentScene::AddTemplate(
    const DisplayPageTemplate& pageTemplate, const QMimeData* droppedData, const QRectF& target)
{
    auto* insert = new InsertItemCommand(this);
    const QPointF origin = target.isValid() ? target.topLeft() : QPointF();
    const QSizeF size = target.isValid() ? target.size() : sceneRect().size();
    QVector<QRectF> panes;
    for (const DisplayPageTemplateEntry& entry : pageTemplate.mEntries) {
        // For a target at (0, 0) of 800 by 600, bounds of x 0.5, y 0, width 0.5 and height 1 give
        // a pane at (400, 0) of 400 by 600.
        const QRectF& b = entry.mBounds;
        panes << QRectF(origin.x() + b.x() * size.width(), origin.y() + b.y() * size.height(),
            b.width() * size.width(), b.height() * size.height());
    }
    // Panes that meet leave room between them for a selected display's frame and, above a lower pane,
    // its tool bar, so that neither covers the display beside it.
    panes = WorkbookSceneGeometry::SpreadAbuttingPanes(panes, LayoutRowGap, LayoutColumnGap);
    for (int index = 0; index < pageTemplate.mEntries.size(); ++index) {
        const DisplayPageTemplateEntry& entry = pageTemplate.mEntries[index];
        const QRectF& r = panes[index];
        WorkbookItem* item = CreateItem(entry.mInfo, droppedData, r);
        // A kind that cannot be made leaves its pane empty. Panes are looked up by the entry's
        // index, so skipping one does not shift the others.
        if (!item)
            continue;
        // A layout fills the page it was made for, margins included, and no more: a pane's place and
        // size snap to the grid each, which can carry its far side past the page's edge.
        item->setGeometry(SnapRect(r).intersected(sceneRect()));
        insert->AddItem(item);
    }
    qDebug().noquote() << "Add template:" << pageTemplate.mName;
    ZUndoStack::Instance()->Push(insert);
}

// The data is tried as a single display first and as a page template second; data that is neither
// is ignored.
void WorkbookPageContentScene::OnAddDisplayPaletteItem(
    const QMimeData& displayData, const QMimeData& tokenData)
{
    DisplayPluginInfo kind;
    if (kind.FromMimeData(displayData)) {
        AddDisplay(kind, &tokenData);
        return;
    }
    DisplayPageTemplate pageTemplate;
    if (pageTemplate.FromMimeData(displayData))
        AddTemplate(pageTemplate, &tokenData, QRectF());
}

void WorkbookPageContentScene::OnSelectionChanged()
{
    // The editors are rebuilt first, and the code below then reads mSelectedItems.
    RebuildSelectionEditors();
    emit SignalCopyAvailable(!selectedItems().isEmpty());
    UpdateGuides(QRectF(), nullptr);
    Workbook* workbook = mPage ? mPage->GetWorkbook() : nullptr;
    if (!workbook)
        return;
    // On an unlocked page any selected display counts. On a locked page the kind of the first
    // selected item decides, and a kind the database does not know still counts as selected.
    bool hasDisplaySelection = !mSelectedItems.isEmpty();
    DisplayPluginInfo kind;
    if (hasDisplaySelection && mLocked
        && DisplayPluginDatabase::Instance()->FindDisplay(
            mSelectedItems.first()->GetContentClassName(), kind))
        hasDisplaySelection = kind.mSelectableWhenLocked;
    workbook->NotifyPageDisplaySelection(hasDisplaySelection);
}

// Tiles all items over the content rectangle, the topmost taking the first tile. Each item's
// change is bracketed by BeginGeometryChange and EndGeometryChange, and the resulting commands are
// pushed one by one, so a caller wanting a single undo step opens a macro, as AddDisplay does.
void WorkbookPageContentScene::ArrangeItems()
{
    // Guide snapping is off while the tiles are set, so that items are not drawn to the edges of
    // neighbours still on their way; the user's setting is put back at the end.
    const bool snapToGuides = mSnapToGuides;
    mSnapToGuides = false;
    mGuideLines.clear();
    const QList<WorkbookItem*> list = GetItems(Qt::DescendingOrder);
    for (WorkbookItem* item : list)
        item->BeginGeometryChange(0);
    const QVector<QRectF> tiles = WorkbookSceneGeometry::ArrangeItems(
        ContentRect(), list.size(), mArrangementGap, mGridStep, mSnapToGrid);
    for (int i = 0; i < list.size(); ++i)
        SetItemGeometry(list[i], tiles[i]);
    for (WorkbookItem* item : list)
        PushIfAny(item->EndGeometryChange());
    mSnapToGuides = snapToGuides;
}

// Used for interactive moves and for tiling; a locked page ignores it. The rectangle is cut to the
// content, then put on the grid, then drawn to the guides, so a guide has the last word over the
// grid.
void WorkbookPageContentScene::SetItemGeometry(WorkbookItem* item, const QRectF& rect, bool updateGuides)
{
    if (mLocked || !item)
        return;
    QRectF r = ConstrainToContent(rect, false);
    // Both corners are snapped, not the position and the size, so the right and bottom edges land
    // on the grid as well.
    r = QRectF(SnapPoint(r.topLeft()), SnapPoint(r.bottomRight()));
    // A page fitted to its view in half grid steps may end off the grid: an edge rounded past the content
    // takes the grid line inside it, or the frame would move back in when the page is opened again.
    const QRectF content = ContentRect();
    // With a grid step of 10 and a content from 15 to 785, a left edge snapped to 10 moves to 20
    // and a right edge snapped to 790 moves to 780. Without a grid the earlier cut already holds,
    // and a step of zero must not reach the division.
    if (mSnapToGrid && mGridStep > 0) {
        if (r.left() < content.left())
            r.setLeft(std::ceil(content.left() / mGridStep) * mGridStep);
        if (r.top() < content.top())
            r.setTop(std::ceil(content.top() / mGridStep) * mGridStep);
        if (r.right() > content.right())
            r.setRight(std::floor(content.right() / mGridStep) * mGridStep);
        if (r.bottom() > content.bottom())
            r.setBottom(std::floor(content.bottom() / mGridStep) * mGridStep);
    }
    if (mGuidesActive) {
        // The guides are worked out for the rectangle before it is snapped to them.
        if (updateGuides)
            UpdateGuides(r, item);
        r = SnapToGuides(r, false);
    }
    // An unchanged rectangle is not set again, which spares the item a needless geometry change.
    if (r != item->sceneBoundingRect())
        item->setGeometry(r);
}

// The items' shares of the old sheet are measured before the scene rectangle changes. An item at x
// 200 and 400 wide on a sheet 800 wide has the shares 0.25 and 0.5, and on a sheet 1000 wide it
// goes to x 250 with a width of 500.
void WorkbookPageContentScene::ResizeScene(const QSizeF& size, bool scaleItems)
{
    const QRectF old = sceneRect();
    const QList<WorkbookItem*> list = GetItems(Qt::AscendingOrder);
    QList<QRectF> relative;
    for (WorkbookItem* item : list) {
        const QRectF g = item->geometry();
        relative << QRectF(
            g.x() / old.width(), g.y() / old.height(), g.width() / old.width(), g.height() / old.height());
    }
    setSceneRect(QRectF(QPointF(), size));
    // An empty old sheet gives shares divided by zero; they are dropped here and the items keep
    // their geometry.
    if (!scaleItems || old.isEmpty())
        return;
    for (int i = 0; i < list.size(); ++i) {
        const QRectF& f = relative[i];
        const QRectF r(f.x() * size.width(), f.y() * size.height(), f.width() * size.width(),
            f.height() * size.height());
        // Each item keeps its share of the page, the panes of a layout in the margins too.
        list[i]->setGeometry(SnapRect(WorkbookSceneGeometry::ConstrainToContent(r, sceneRect(), false)));
    }
}

// Items receive the inverse of the view's zoom, so a view at scale 2 gives them 0.5 and they can
// undo the zoom for parts that should keep their size on screen.
void WorkbookPageContentScene::ApplyViewScale(const QTransform& viewTransform)
{
    // A degenerate view (no size yet) gives no scale to undo.
    if (viewTransform.m11() == 0 || viewTransform.m22() == 0)
        return;
    for (WorkbookItem* item : GetItems())
        item->SetViewScale(1 / viewTransform.m11(), 1 / viewTransform.m22());
}

// Focus and selection start out empty each time the page is shown, and the start screen's form is
// chosen anew because DeactivatePage put it back to the template form.
void WorkbookPageContentScene::ActivatePage()
{
    clearFocus();
    clearSelection();
    if (mStartScreen)
        mStartScreen->SetPageShown(true);
    ChooseStartScreenForm();
    for (WorkbookItem* item : GetItems())
        item->PageShown();
}

void WorkbookPageContentScene::DeactivatePage(bool pageAfterCurrent)
{
    clearFocus();
    clearSelection();
    if (mStartScreen) {
        mStartScreen->SetPageShown(false);
        mStartScreen->ShowTemplateForm();
    }
    for (WorkbookItem* item : GetItems())
        item->PageHidden(pageAfterCurrent);
}

void WorkbookPageContentScene::SetPageAfterCurrent(bool pageAfterCurrent)
{
    for (WorkbookItem* item : GetItems())
        item->SetPageAfterCurrent(pageAfterCurrent);
}

// The selection is cleared first, so OnSelectionChanged lets go of the editors before the contents
// learn that the page is gone. The items stay in the scene, and NotifyPageInserted tells them when
// the page comes back.
void WorkbookPageContentScene::NotifyPageRemoved()
{
    clearSelection();
    for (WorkbookItem* item : GetItems())
        if (item->GetContent())
            item->GetContent()->OnPageRemoved();
}

void WorkbookPageContentScene::NotifyPageInserted()
{
    for (WorkbookItem* item : GetItems())
        if (item->GetContent())
            item->GetContent()->OnPageInserted();
}

void WorkbookPageContentScene::StartItemDrag(WorkbookItem* item, QGraphicsSceneMouseEvent* event)
{
    if (!item || !event)
        return;
    // The right button is left to the context menu. Both tests are needed, since a move event
    // carries the held buttons but no single button that caused it.
    if (event->button() == Qt::RightButton || event->buttons() == Qt::RightButton)
        return;
    if (mLocked)
        return;
    auto* drag = new QDrag(event->widget());
    drag->setObjectName(QStringLiteral("WorkbookItemDrag"));
    // The mime data gets the point where the left button went down, not where the pointer is now,
    // so the grip on the item does not shift by the distance that started the drag.
    drag->setMimeData(item->MakeItemDragMimeData(event->buttonDownScenePos(Qt::LeftButton)));
    // The item is faded to a quarter while ExecDrag runs and made opaque again afterwards, whether
    // or not the drag ended in a drop.
    item->setOpacity(0.25);
    IUserAsker::Instance().ExecDrag(drag, Qt::MoveAction, Qt::MoveAction);
    item->setOpacity(1.0);
    update(sceneRect());
    delete drag;
}

// Lists the scene first, then for the topmost item under the point its content's objects, its data
// options and the item itself. Items further down are not looked at.
QList<QObject*> WorkbookPageContentScene::ContextMenuObjects(const QPointF& scenePos) const
{
    QList<QObject*> objects { const_cast<WorkbookPageContentScene*>(this) };
    for (QGraphicsItem* graphicsItem : items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        // An item's editor stands for the item it edits.
        if (graphicsItem->type() == WorkbookItemEditor::Type)
            graphicsItem = static_cast<WorkbookItemEditor*>(graphicsItem)->GetItem();
        if (!graphicsItem || graphicsItem->type() != WorkbookItem::Type)
            continue;
        auto* item = static_cast<WorkbookItem*>(graphicsItem);
        DisplayPluginInfo kind;
        // On a locked page an item whose kind may not be selected ends the search, so the menu
        // offers the scene alone and does not reach through to an item below.
        if (mLocked && DisplayPluginDatabase::Instance()->FindDisplay(item->GetContentClassName(), kind)
            && !kind.mSelectableWhenLocked)
            break;
        if (item->GetContent()) {
            QList<QPair<QObject*, bool>> contentObjects;
            item->GetContent()->GetPropertyObjects(contentObjects);
            for (const auto& pair : contentObjects)
                objects << pair.first;
        }
        if (item->GetDataOptions())
            objects << item->GetDataOptions();
        objects << item;
        break;
    }
    return objects;
}

void WorkbookPageContentScene::ShowContextMenu(QGraphicsSceneContextMenuEvent* event)
{
    // No second menu opens when an item has already handled the event, nor for a point beside the
    // sheet.
    if (!event || event->isAccepted() || !sceneRect().contains(event->scenePos()))
        return;
    const QList<QObject*> objects = ContextMenuObjects(event->scenePos());
    // Until the property framework's menu fills it from their properties, the menu names the objects.
    QMenu menu;
    menu.setObjectName(QStringLiteral("PagePropertyContextMenu"));
    for (QObject* object : objects)
        menu.addSection(object->metaObject()->className());
    IUserAsker::Instance().ExecMenu(&menu, event->screenPos());
    event->accept();
}

void WorkbookPageContentScene::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // The event is marked as ignored before the items see it, so that an accepted event afterwards
    // means one of them took it, which ShowContextMenu checks.
    event->ignore();
    QGraphicsScene::contextMenuEvent(event);
    ShowContextMenu(event);
}

// Writes the items topmost first, one element each, and Load makes them in the order of the file.
void WorkbookPageContentScene::Save(QDomElement& element)
{
    for (WorkbookItem* item : GetItems(Qt::DescendingOrder)) {
        QDomElement child = element.ownerDocument().createElement(QStringLiteral("WorkbookItem"));
        item->Save(child);
        element.appendChild(child);
    }
}

// Reads the saved items in file order. An element whose kind is unknown or whose item cannot be
// made is skipped, but still counts towards the limit and the progress.
void WorkbookPageContentScene::Load(QDomElement& element)
{
    mLoading = true;
    // A cancelled progress leaves Load by an exception.
    const auto loaded = qScopeGuard([this] { mLoading = false; });
    int count = 0;
    // Counting stops at the limit, so the number of progress steps matches the number of elements
    // the second loop works through.
    for (QDomElement child = element.firstChildElement(QStringLiteral("WorkbookItem"));
         !child.isNull() && count < MaxLoadedItems;
         child = child.nextSiblingElement(QStringLiteral("WorkbookItem")))
        ++count;
    ProgressSteps progress(count);
    BeginProgressSteps(progress);
    int read = 0;
    int made = 0;
    for (QDomElement child = element.firstChildElement(QStringLiteral("WorkbookItem")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("WorkbookItem"))) {
        // The count is compared before it is raised, so exactly MaxLoadedItems elements are read
        // and the next one ends the loop.
        if (read++ >= MaxLoadedItems) {
            qWarning().noquote() << "The page holds more than" << MaxLoadedItems
                                 << "items; the rest are dropped";
            break;
        }
        QString kindName = child.attribute(QStringLiteral("GUID"));
        // Older files name the image-analysis display by the picture's name; a picture holds its own
        // element and stays a picture.
        if (kindName == DisplayClassNames::ImageElementClass
            && child.firstChildElement(DisplayClassNames::ImageElementClass).isNull())
            kindName = DisplayClassNames::ImageAnalysisClass;
        DisplayPluginInfo kind;
        bool known = DisplayPluginDatabase::Instance()->FindDisplay(kindName, kind);
        // The trial table is the table display's trial form and has no kind of its own.
        if (!known && kindName == DisplayClassNames::TrialTableClass
            && DisplayPluginDatabase::Instance()->FindDisplay(DisplayClassNames::DataTableClass, kind)) {
            // The item is made from the table's kind but with the trial table as its content
            // class, so MakeItem creates the right content.
            kind.mClassName = kindName;
            known = true;
        }
        WorkbookItem* item = known ? CreateItem(kind, nullptr, DefaultItemRect(kind)) : nullptr;
        made += item ? 1 : 0;
        // In both branches the item is handed to the scene before it reads its own settings, so
        // its Load runs with the item in place.
        if (item && mInsertUndoably) {
            auto* insert = new InsertItemCommand(this);
            insert->AddItem(item);
            ZUndoStack::Instance()->Push(insert);
            item->Load(child);
        } else if (item) {
            AddItem(item, false);
            item->Load(child);
            // AddItem gives the focus to the content's widget; a page being opened should not end
            // up with the focus in one of its displays.
            clearFocus();
        }
        AdvanceProgressStep(progress);
    }
    EndProgressSteps(progress);
    clearSelection();
    // CreateItem hides the start screen as soon as it makes an item. Setting it from the count
    // also brings it back on a page where nothing could be made.
    if (mStartScreen)
        mStartScreen->SetHidden(made > 0);
}

// Replaces the last extension by .png, so "Two.Panes.xml" gives "Two.Panes.png" and "Layout" gives
// "Layout.png". A name with separators, one with nothing before its extension such as ".xml", a
// dot name, or one that path cleaning would alter gives an empty string, which the caller takes as
// a refusal.
QString WorkbookPageContentScene::TemplateImageName(const QString& type)
{
    const QString base
        = type.contains(QLatin1Char('.')) ? type.left(type.lastIndexOf(QLatin1Char('.'))) : type;
    const QString name = base + QStringLiteral(".png");
    const bool separators = type.contains(QLatin1Char('/')) || type.contains(QLatin1Char('\\'));
    if (separators || base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..")
        || ZPathConfinement::CleanRelativePath(name) != name) {
        qWarning().noquote() << "Refused page template name" << type;
        return QString();
    }
    return name;
}

// Writes the page's picture into the user's template folder and then describes the displays in the
// element. The picture comes first, so a refused name or a failed write returns false with the
// element untouched.
bool WorkbookPageContentScene::SaveAsPageTemplate(QDomElement& element)
{
    const QString name = TemplateImageName(element.attribute(QStringLiteral("Type")));
    const QString folder = GetApplicationPaths().GetFolder(ApplicationPaths::UserDefinedTemplates);
    const QString path = name.isEmpty() ? QString() : ZPathConfinement::Resolve(folder, name);
    if (path.isEmpty())
        return false;
    QImage image(512, 512, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // The page is stretched to fill the square picture, whatever its proportions.
        render(&painter, QRectF(image.rect()), sceneRect(), Qt::IgnoreAspectRatio);
    }
    if (!image.save(path, "PNG")) {
        qWarning().noquote() << "Cannot write the page template picture" << QDir::toNativeSeparators(path);
        return false;
    }
    QDomDocument document = element.ownerDocument();
    QDomElement picture = document.createElement(QStringLiteral("Image"));
    picture.setAttribute(QStringLiteral("FileName"), name);
    element.appendChild(picture);
    QDomElement displays = document.createElement(QStringLiteral("DisplayElements"));
    element.appendChild(displays);
    const QSizeF page = sceneRect().size();
    for (WorkbookItem* item : GetItems(Qt::AscendingOrder)) {
        // Empty placeholders are left out of the template, though they still show in the picture.
        if (item->GetContentClassName() == QLatin1String("VNEmptyElement"))
            continue;
        const QRectF g = item->geometry();
        QDomElement entry = document.createElement(QStringLiteral("DisplayElement"));
        entry.setAttribute(QStringLiteral("Type"), item->GetContentClassName());
        QDomElement bounds = document.createElement(QStringLiteral("Bounds"));
        // Bounds are stored as shares of the page, so the template fits a sheet of another size:
        // 400 wide on a page of 800 is written as 0.5.
        bounds.setAttribute(QStringLiteral("Left"), g.x() / page.width());
        bounds.setAttribute(QStringLiteral("Top"), g.y() / page.height());
        bounds.setAttribute(QStringLiteral("Width"), g.width() / page.width());
        bounds.setAttribute(QStringLiteral("Height"), g.height() / page.height());
        entry.appendChild(bounds);
        QDomElement order = document.createElement(QStringLiteral("ZOrder"));
        order.setAttribute(QStringLiteral("Value"), item->zValue());
        entry.appendChild(order);
        displays.appendChild(entry);
    }
    return true;
}

// Each video analysis on the page gets a command of its own, so changing the camera for two of
// them takes two undo steps.
void WorkbookPageContentScene::ChangeCamera(const QString& device)
{
    for (WorkbookItem* item : GetItems(Qt::AscendingOrder)) {
        if (!PageVideoServices::HoldsVideoAnalysis(item))
            continue;
        const QUuid camera = PageVideoServices::GetCameraId(device);
        const QString title
            = ZResourceManager::GetString(10308).arg(PageVideoServices::GetCameraName(camera));
        PushIfAny(PageVideoServices::MakeChangeCameraCommand(item->GetContent(), camera, title));
    }
}

void WorkbookPageContentScene::ReplaceVideo(const QString& fileName)
{
    const QString title = ZResourceManager::GetString(10329).arg(ZResourceManager::GetString(10330));
    for (WorkbookItem* item : GetItems(Qt::AscendingOrder)) {
        if (!PageVideoServices::HoldsVideoAnalysis(item))
            continue;
        QUndoCommand* command
            = PageVideoServices::MakeReplaceVideoCommand(item->GetContent(), fileName, title);
        // Skipped before the macro is opened, so an item with nothing to replace leaves no empty
        // step.
        if (!command)
            continue;
        ZUndoStack::Instance()->BeginMacro(title);
        // A false result means the command was not taken over, so it is deleted here. The macro is
        // closed in either case; left open, it would swallow the commands that follow.
        if (!PageVideoServices::ReplaceVideoFile(item->GetContent(), fileName, command))
            delete command;
        ZUndoStack::Instance()->EndMacro();
    }
}

// Describes one edit command to the menu as XML: its text, icon, enabled state and whether a
// separator follows. A name without a row in the table gets the category alone.
QString WorkbookPageContentScene::GetMetaData(QString propertyName)
{
    struct CommandRow
    {
        const char* mName;
        int mDisplayName;
        const char* mIcon;
        bool mSeparatorAfter;
    };
    static const CommandRow rows[] = {
        { "Cut", 12997, "edit_Cut.ico", false },
        { "Copy", 12998, "edit_Copy.ico", false },
        { "Paste", 12999, "edit_Paste.ico", false },
        { "Delete", 10445, "edit_DeleteDisplay.ico", true },
        { "BringToFront", 10855, nullptr, false },
        { "SendToBack", 10856, nullptr, true },
    };
    ZPropertyMetaData metaData(propertyName);
    metaData.SetCategory(ZResourceManager::GetString(11015));
    const bool selection = HasSelection();
    const bool items = !mSelectedItems.isEmpty();
    const bool paste = ZClipboardManager::Instance() && ZClipboardManager::Instance()->IsPasteEnabled();
    // The entries match the rows by position, so a new or moved row needs the same change here.
    // Copy stays enabled on a locked page because it alters nothing, while the stacking commands
    // need a selected workbook item.
    const bool enabled[] = { selection && !mLocked, selection, paste && !mLocked, selection && !mLocked,
        items && !mLocked, items && !mLocked };
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const CommandRow& row = rows[i];
        if (propertyName != QLatin1String(row.mName))
            continue;
        metaData.SetDisplayName(ZResourceManager::GetString(row.mDisplayName));
        if (row.mIcon)
            metaData.SetIcon(QLatin1String(row.mIcon));
        metaData.SetFacing(4);
        metaData.SetEnabled(enabled[i]);
        metaData.SetMenuSeperatorAfter(row.mSeparatorAfter);
    }
    return metaData.ToXml();
}

void WorkbookPageContentScene::drawBackground(QPainter* painter, const QRectF&)
{
    // The sheet's pen and brush must not reach the items painted after it.
    painter->save();
    // The sheet is drawn one unit larger on each side, so its outline lies just outside the area
    // of the items.
    const QRectF r = sceneRect().adjusted(-1, -1, 1, 1);
    if (mDrawShadow) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0x44, 0x44, 0x44));
        // The shadow is two strips, 3 wide and shifted by 3. For a sheet of 800 by 600 the right
        // one spans x 801 to 804 and y 2 to 604, the lower one x 2 to 804 and y 601 to 604, so
        // they meet in the corner.
        painter->drawRect(QRectF(r.right(), r.top() + 3, 3, r.height()));
        painter->drawRect(QRectF(r.left() + 3, r.bottom(), r.width(), 3));
    }
    QPen pen(QColor(0x11, 0x11, 0x11), 1.0);
    if (mOpaqueSheet) {
        // A cosmetic pen keeps the outline one pixel wide at every zoom.
        pen.setCosmetic(true);
        painter->setPen(pen);
        painter->setBrush(Qt::white);
        painter->drawRect(r);
    } else {
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(sceneRect());
    }
    // Drawn after the sheet, which would otherwise cover the guides, and still beneath the items
    // because this is the background layer.
    DrawGuides(painter);
    painter->restore();
}

void WorkbookPageContentScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // Cleared before the event goes on to the items, so geometry set while they handle the release
    // is no longer drawn to the guides. The background is then repainted, since that is the layer
    // the guide lines are drawn in.
    mGuidesActive = false;
    if (!mGuideLines.isEmpty())
        invalidate(sceneRect(), QGraphicsScene::BackgroundLayer);
    QGraphicsScene::mouseReleaseEvent(event);
}
