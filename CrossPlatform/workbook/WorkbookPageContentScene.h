#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IControlPointScene.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/xml/ISavable.h"

#include <QExplicitlySharedDataPointer>
#include <QGraphicsScene>
#include <QHash>
#include <QLineF>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QRectF>
#include <QUuid>

class QFocusEvent;
class QGraphicsSceneContextMenuEvent;
class QKeyEvent;
class QGraphicsSceneMouseEvent;
class DisplayPageTemplate;
class QMimeData;
class QTransform;
class QGraphicsSceneDragDropEvent;
class WorkbookItem;
class WorkbookItemEditor;
class WorkbookPage;
class WorkbookPageDropTargetLayer;
class WorkbookPageDynamicEditor;
class WorkbookPageEmptyStartup;
struct DisplayPluginInfo;

// The graphics scene behind one workbook page: it creates its workbook items by class name, adds,
// removes, tiles and stacks them, keeps them inside the margins and on the grid, locks them with the
// page, draws the sheet and saves and loads the items into the page's element. It gives every selected
// item its editor and shows alignment guides while an item moves or resizes. It cuts, copies, pastes,
// deletes and restacks its items, and is the clipboard target while it has the focus. Items are shared
// with undo commands; the scene holds one reference per item. Main thread only.
class WorkbookPageContentScene : public QGraphicsScene,
                                 public ISavable,
                                 public IControlPointScene,
                                 public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(ZCommand BringToFront READ GetCommand NOTIFY SignalBringToFront)
    Q_PROPERTY(ZCommand SendToBack READ GetCommand NOTIFY SignalSendToBack)
    Q_PROPERTY(ZCommand Cut READ GetCommand NOTIFY SignalCut)
    Q_PROPERTY(ZCommand Copy READ GetCommand NOTIFY SignalCopy)
    Q_PROPERTY(ZCommand Paste READ GetCommand NOTIFY SignalPaste)
    Q_PROPERTY(ZCommand Delete READ GetCommand NOTIFY SignalDelete)

public:
    // The most items one page load makes; the rest of a page element is dropped with a log line.
    static constexpr int MaxLoadedItems = 1000;
    // The clipboard is anyone's to fill: one paste makes at most this many items, the rest are dropped
    // with a log line.
    static constexpr int MaxPastedItems = 64;
    // Scene pixels between a layout's panes that meet: one above another leaves room for the lower
    // one's docked tool bar (25 pixels and its gap of 5, on a view that shows the page a little
    // smaller), side by side for a selected display's frame.
    static constexpr double LayoutRowGap = 40.0;
    static constexpr double LayoutColumnGap = 16.0;

    // page may be null (tests, a scene on its own); the master page has no margins.
    WorkbookPageContentScene(WorkbookPage* page, bool isMasterPage, QObject* parent = nullptr);
    ~WorkbookPageContentScene() override;

    WorkbookPage* GetPage() const;
    QUuid GetPageId() const;

    QRectF ContentRect() const;
    bool MarginsEnabled() const;
    void EnableMargins(bool on);
    bool GetSnapToGrid() const { return mSnapToGrid; }
    void SetSnapToGrid(bool on) { mSnapToGrid = on; }
    bool GetSnapToGuides() const { return mSnapToGuides; }
    void SetSnapToGuides(bool on) { mSnapToGuides = on; }
    double GetGridStep() const { return mGridStep; }
    double GetLargeGridStep() const { return 4 * mGridStep; }
    QPointF SnapPoint(const QPointF& p) const;
    QRectF SnapRect(const QRectF& r) const;
    QSizeF SnapSize(const QSizeF& s) const;
    QRectF ConstrainToContent(const QRectF& rect, bool move) const;
    // Where a loaded item goes: snapped (not on a provisional page), moved onto the page and cut to
    // it; the margins hold what they held when saved.
    QRectF PlaceLoadedGeometry(const QRectF& rect) const;

    bool IsLocked() const { return mLocked; }
    void SetLocked(bool locked);
    bool IsLoading() const { return mLoading; }
    // While set, Load adds each item through its own undoable insertion, as a paste does.
    void SetInsertUndoably(bool on) { mInsertUndoably = on; }
    bool GetInsertUndoably() const { return mInsertUndoably; }
    bool AllowsItemEditing() const { return !mLocked; }
    void SetDrawShadow(bool draw) { mDrawShadow = draw; }
    void SetOpaqueSheet(bool opaque) { mOpaqueSheet = opaque; }

    // A new item of the kind over rect (snapped, moved inside), not yet in the scene; null for an
    // unknown item or display class.
    WorkbookItem* CreateItem(const DisplayPluginInfo& kind, const QMimeData* droppedData, const QRectF& rect);
    void AddItem(WorkbookItem* item, bool raise);
    void RemoveItem(WorkbookItem* item);
    // The workbook items, top first or bottom first.
    QList<WorkbookItem*> GetItems(Qt::SortOrder order = Qt::DescendingOrder) const;
    int GetItemCount() const { return mItemSet.size(); }
    // The selected workbook items, as of the last selection change.
    const QList<WorkbookItem*>& GetSelectedItems() const { return mSelectedItems; }
    // The workbook items not selected, top first.
    QList<WorkbookItem*> GetUnselectedItems() const;
    bool HasSelection() const { return !selectedItems().isEmpty(); }
    bool ContainsItemAt(const QPointF& scenePos) const;
    // A new item's place before the page tiles it: the content's top-left corner, sized by the
    // kind's fractions of the content.
    QRectF DefaultItemRect(const DisplayPluginInfo& kind) const;
    // Adds a display of the kind as the user does, in one undo step; with Shift held a display
    // replaces the lowest empty placeholder at its place. Null when the kind is unknown.
    WorkbookItem* AddDisplay(const DisplayPluginInfo& kind, const QMimeData* droppedData);
    WorkbookItem* AddDisplay(const QString& className);
    // A new display of the kind in the placeholder's place, replacing it in one undo step.
    WorkbookItem* FillPlaceholder(
        WorkbookItem& placeholder, const DisplayPluginInfo& kind, const QMimeData* droppedData);
    // Adds the displays of a page layout in one undo step, placed by their fractions of target (of
    // the whole page when target is not valid), snapped but not held inside the margins.
    void AddTemplate(
        const DisplayPageTemplate& pageTemplate, const QMimeData* droppedData, const QRectF& target);
    void ArrangeItems();
    // Constrained, on the grid and, while guides are active, onto the guides; set only when changed.
    void SetItemGeometry(WorkbookItem* item, const QRectF& rect, bool updateGuides = false);

    // IControlPointScene: the resize handles of the item editors. A pull moves only the edges its
    // handle names, and the displays that share such an edge follow with theirs.
    void BeginHandleDrag(QGraphicsItem* item) override;
    void SetItemGeometry(QGraphicsItem* item, const QRectF& rect, int handleType, bool keepInside) override;
    QUndoCommand* EndHandleDrag(QGraphicsItem* item) override;

    // The editors of the selected items, rebuilt at every selection change.
    const QList<WorkbookItemEditor*>& GetSelectionEditors() const { return mEditors; }

    // Alignment guides: full-length lines through the edges of other items that the moving rectangle's
    // edges come within the tolerance of (1 while snapping to guides is off: shown, not pulled).
    static QVector<QLineF> EdgeLines(const QRectF& rect, const QRectF& sceneRect);
    void UpdateGuides(const QRectF& movingRect, WorkbookItem* leftOut);
    QRectF SnapToGuides(const QRectF& rect, bool keepSize) const;
    QRectF AdjustItemRect(const QRectF& rect, bool move, bool updateGuides, WorkbookItem* item);
    const QList<QLineF>& GetGuideLines() const { return mGuideLines; }
    // Set while an item is moved, resized or dragged onto the page; every mouse release clears it.
    bool IsGuidesActive() const { return mGuidesActive; }
    void SetGuidesActive(bool active) { mGuidesActive = active; }
    double GetGuideTolerance() const { return mGuideTolerance; }
    // The item's z-value 0.001 above the highest workbook item, or 0 when all lie below 0.
    void RaiseToTop(QGraphicsItem* item);
    // 0.001 below the lowest workbook item, or 0 when none lies at or below 0.
    void LowerToBottom(QGraphicsItem* item);
    // The page was scaled: items keep their places relative to the page, without undo.
    void ResizeScene(const QSizeF& size, bool scaleItems);
    // A page measured before the window laid it out is sized again later: items read meanwhile are
    // placed unsnapped, so that they are snapped once, at the page's lasting size.
    void SetSizeProvisional(bool provisional) { mSizeProvisional = provisional; }

    // Every item counter-scales by the view's transform.
    void ApplyViewScale(const QTransform& viewTransform);

    void ActivatePage();
    void DeactivatePage(bool pageAfterCurrent);

    // The companion layers made with the scene: above the items the drop-target layer and the start
    // screen, below them the dynamic editor.
    WorkbookPageDropTargetLayer* GetDropTargetLayer() const { return mDropTargetLayer; }
    WorkbookPageDynamicEditor* GetDynamicEditor() const { return mDynamicEditor; }
    WorkbookPageEmptyStartup* GetStartScreen() const { return mStartScreen; }
    // The start screen shows while the page holds no item.
    void UpdateStartScreenVisibility();
    void SetStartScreenEnabled(bool on);
    // The entry form on the only normal page of a workbook, the template form elsewhere; the master
    // page's own form only on the master page's first tab.
    void ChooseStartScreenForm();
    void SetPageAfterCurrent(bool pageAfterCurrent);
    void NotifyPageRemoved();
    void NotifyPageInserted();

    // Starts the drag of an item through the asker; a right-button drag only shows the tool bar.
    void StartItemDrag(WorkbookItem* item, QGraphicsSceneMouseEvent* event);

    // The objects whose properties the context menu at the point offers: the scene, then for the
    // top item there the display's objects, its data options and the item itself; on a locked page
    // an item whose kind is not selectable while locked adds nothing.
    QList<QObject*> ContextMenuObjects(const QPointF& scenePos) const;
    // Runs the context menu of those objects through the asker; nothing for an accepted event or a
    // point off the page.
    void ShowContextMenu(QGraphicsSceneContextMenuEvent* event);

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    // Writes the preview picture into the user-template folder and the items' template entries into
    // element; false, writing nothing, when the name is refused or the picture cannot be written.
    bool SaveAsPageTemplate(QDomElement& element);
    // The preview's file name of a template type: its complete base name and ".png"; empty for a
    // name that would leave the template folder.
    static QString TemplateImageName(const QString& type);

    // The video-analysis displays of the page switch to the camera of that description, or replace
    // their movie by the file; one undo step per display.
    void ChangeCamera(const QString& device);
    void ReplaceVideo(const QString& fileName);

    ZCommand GetCommand() const { return ZCommand(); }
    Q_INVOKABLE QString GetMetaData(QString propertyName);

    // Deletes the selected workbook items in one undo step, after asking when promptUser.
    void DeleteSelected(bool promptUser);
    // The clipboard's form of the selection: a "PasteRoot" document of the selected items and, for a
    // single workbook item, its picture (long side at most WorkbookItem::MaxDragImageSide). Owned by
    // the caller.
    QMimeData* MakeCopyMimeData();
    // Adds the items of a "PasteRoot" document, one undo step each, nothing selected afterwards; the
    // number of items made. Malformed or foreign text adds nothing.
    int PasteItems(const QByteArray& xml);
    // Makes the scene the target of the main window's cut, copy and paste actions.
    void RegisterClipboardTarget();

signals:
    void SignalCut();
    void SignalCopy();
    void SignalPaste();
    void SignalItemAdded(WorkbookItem* item);
    void SignalDelete(bool promptUser = true);
    void SignalBringToFront();
    void SignalSendToBack();
    void SignalCopyAvailable(bool yes);

public slots:
    void OnSelectionChanged();
    void OnFocusItemChanged(WorkbookItem* workbookItem);
    void SlotDelete(bool promptUser = true);
    // The page's display palette chose a display kind or a page layout.
    void OnAddDisplayPaletteItem(const QMimeData& displayData, const QMimeData& tokenData);

private slots:
    void SlotCut();
    void SlotCopy();
    void SlotPaste();
    void SlotBringToFront();
    void SlotSendToBack();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    WorkbookItem* MakeItem(const DisplayPluginInfo& kind);
    void OnItemMoved(WorkbookItem& item, const QPointF& position);
    void OnItemResized(WorkbookItem& item, const QRectF& geometry);
    void RebuildSelectionEditors();
    void DrawGuides(QPainter* painter) const;
    void CreateCompanionLayers(bool isMasterPage);
    void ConnectEditCommands();

    WorkbookPageDropTargetLayer* mDropTargetLayer = nullptr;
    WorkbookPageDynamicEditor* mDynamicEditor = nullptr;
    WorkbookPageEmptyStartup* mStartScreen = nullptr;

    bool mInsertUndoably = false;
    QList<WorkbookItem*> mSelectedItems;
    QPointer<WorkbookPage> mPage;
    QHash<WorkbookItem*, QExplicitlySharedDataPointer<WorkbookItem>> mItemSet;
    double mGridStep = 5.0;
    double mArrangementGap = 15.0;
    double mMargins[4] = { 15.0, 15.0, 15.0, 15.0 };
    bool mLocked = false;
    bool mDrawShadow = true;
    bool mOpaqueSheet = true;
    bool mLoading = false;
    bool mSizeProvisional = false;
    bool mSnapToGrid = true;
    bool mSnapToGuides = true;
    QList<WorkbookItemEditor*> mEditors;
    bool mGuidesActive = true;
    QList<QLineF> mGuideLines;
    double mGuideTolerance = 8.0;
    // While a handle is pulled: the item's geometry when the pull began, and the displays sharing an
    // edge with it then, with theirs.
    QRectF mHandleStart;
    QList<QPair<QPointer<WorkbookItem>, QRectF>> mHandleNeighbours;
};
